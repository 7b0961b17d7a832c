// The page's console for the program (console/platform_web.cpp): the
// program's output as text in the page, a line typed after the prompt and
// sent with Enter as at a terminal, and the key that ends a run, after which
// the next run starts below. A typed or pasted line is shown in the
// transcript when the program reads it, as a Windows console shows it; lines
// typed or pasted ahead wait in a queue, which a fault in the input empties.
// The switches above the transcript show the steps of the elimination and
// the exact fractions, and choose the pivots in their columns, for the run
// whose matrix is not yet complete; after
// each finished run a link holds its matrix and its switches, and opening
// such a link types that matrix into the first run as a paste, with the
// switches set: only ever as input to
// the program, never as markup. This script puts Module.console in place
// before the program's own script loads and starts the first run.
'use strict';

var Module = (() => {
  const log = document.getElementById('console');
  const stepsSwitch = document.getElementById('steps');
  const exactSwitch = document.getElementById('exact');
  const pivotingSwitch = document.getElementById('pivoting');
  const decoder = new TextDecoder('utf-8');
  const encoder = new TextEncoder();

  // The line being typed; it always stands at the end of the current run.
  const field = document.createElement('input');
  field.type = 'text';
  field.autocomplete = 'off';
  field.spellcheck = false;
  field.setAttribute('autocapitalize', 'off');
  field.setAttribute('aria-label', 'Ввод');

  let lastPause = performance.now(); // when the program last let the page draw

  // Everything of one run, replaced whole when the next one starts, so that
  // nothing of a run is left to the next.
  function newRun() {
    const pre = document.createElement('pre');
    pre.className = 'run';
    return {
      pre, // the run's transcript
      queued: [], // lines typed or pasted and not yet read; null ends the input
      lineRest: null, // the bytes of a line the program has begun to read
      reader: null, // the program's read that waits for a line
      keyWaiter: null, // ends the key wait
      unshown: '', // output written and not yet put on the page
      views: null, // the views, once the matrix is complete
      matrix: null, // the matrix as the program took it
    };
  }

  let run = null;

  function startRun() {
    run = newRun();
    log.appendChild(run.pre);
    field.value = '';
    run.pre.appendChild(field);
    fitField();
    field.focus();
  }

  // Text reaches the page in pieces, at most every few hundredths of a
  // second and whenever the program waits, so that a long output (the steps
  // of a large matrix run to megabytes) neither redraws the page at every
  // line nor holds it still.
  function show(text) {
    run.unshown += text;
  }

  function showUnshown() {
    if (run.unshown === '') return;
    run.pre.insertBefore(document.createTextNode(run.unshown), field);
    run.unshown = '';
    field.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }

  // Lets the page draw and answer now and then while the program writes.
  function pauseNowAndThen() {
    if (performance.now() - lastPause < 40) return true;
    showUnshown();
    return new Promise((resolve) =>
      setTimeout(() => {
        lastPause = performance.now();
        resolve(true);
      }, 0)
    );
  }

  // The link to a finished run's example: its matrix and its switch in the
  // address's fragment, which no web host sees.
  function addExampleLink() {
    const params = new URLSearchParams();
    params.set('matrix', run.matrix);
    if (run.views.steps) params.set('steps', '1');
    if (run.views.exact) params.set('exact', '1');
    if (run.views.pivoting) params.set('pivoting', '1');
    const link = document.createElement('a');
    link.href = '#' + params.toString();
    link.target = '_blank';
    link.rel = 'noopener';
    link.textContent = 'Ссылка на этот пример';
    const paragraph = document.createElement('p');
    paragraph.className = 'example';
    paragraph.appendChild(link);
    run.pre.after(paragraph);
  }

  // Types a text into the line being typed as a paste: its lines are taken
  // one by one, and its last piece, without a line end, stays in the line.
  function typeAsPaste(text) {
    const before = field.value.slice(0, field.selectionStart);
    const after = field.value.slice(field.selectionEnd);
    const lines = (before + text + after).split(/\r\n|\r|\n/);
    field.value = lines.pop();
    fitField();
    queue(lines);
  }

  // An example opened from its link.
  function openExample() {
    const params = new URLSearchParams(location.hash.slice(1));
    stepsSwitch.checked = params.get('steps') === '1';
    exactSwitch.checked = params.get('exact') === '1';
    pivotingSwitch.checked = params.get('pivoting') === '1';
    const matrix = params.get('matrix');
    if (matrix !== null) typeAsPaste(matrix);
  }

  function fitField() {
    field.style.width = Math.max(20, field.value.length + 2) + 'ch';
  }

  // Hands the program the next piece of input, once it asks and a line is
  // there.
  function serve() {
    if (run.reader === null) return;
    if (run.lineRest === null) {
      if (run.queued.length === 0) return;
      const line = run.queued.shift();
      if (line === null) {
        finishRead(new Uint8Array(0));
        return;
      }
      show(line + '\n');
      run.lineRest = encoder.encode(line + '\n');
    }
    const size = run.reader.size;
    const piece = run.lineRest.subarray(0, size);
    run.lineRest = run.lineRest.length > size ? run.lineRest.subarray(size) : null;
    finishRead(piece);
  }

  function finishRead(bytes) {
    const resolve = run.reader.resolve;
    run.reader = null;
    resolve(bytes);
  }

  function queue(lines) {
    for (const line of lines) run.queued.push(line);
    serve();
  }

  const modifierKeys = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock']);

  function endKeyWait() {
    const resolve = run.keyWaiter;
    startRun();
    resolve();
  }

  // At the key prompt any key ends the run, wherever the focus is.
  document.addEventListener(
    'keydown',
    (event) => {
      if (run.keyWaiter === null || modifierKeys.has(event.key)) return;
      event.preventDefault();
      event.stopPropagation();
      endKeyWait();
    },
    true
  );

  field.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      const line = field.value;
      field.value = '';
      fitField();
      queue([line]);
    } else if (event.ctrlKey && event.code === 'KeyD') {
      // Ctrl+D on an empty line ends the input, as at a terminal.
      event.preventDefault();
      if (field.value === '') queue([null]);
    }
  });

  field.addEventListener('input', fitField);

  // A pasted block of several lines is taken line by line; its last piece,
  // without a line end, stays in the line being typed.
  field.addEventListener('paste', (event) => {
    const text = event.clipboardData ? event.clipboardData.getData('text') : '';
    if (!/[\r\n]/.test(text)) return;
    event.preventDefault();
    typeAsPaste(text);
  });

  // A click or a tap gives the line the focus back (unless text is being
  // selected for copying); at the key prompt it is the key.
  document.addEventListener('click', (event) => {
    // The switches and the links are for themselves.
    if (event.target.closest('a, .switches')) return;
    if (run.keyWaiter !== null) {
      endKeyWait();
      return;
    }
    if (String(window.getSelection()) === '') field.focus();
  });

  startRun();
  openExample();
  // An example's address typed or changed in the same tab starts afresh.
  window.addEventListener('hashchange', () => location.reload());

  return {
    console: {
      isTerminal: () => true,
      read: (size) =>
        new Promise((resolve) => {
          showUnshown();
          run.reader = { size, resolve };
          serve();
        }),
      write: (bytes) => {
        show(decoder.decode(bytes, { stream: true }));
        return pauseNowAndThen();
      },
      views: () => {
        run.views = {
          steps: stepsSwitch.checked,
          exact: exactSwitch.checked,
          pivoting: pivotingSwitch.checked,
        };
        return run.views;
      },
      matrixTaken: (bytes) => {
        run.matrix = new TextDecoder('utf-8').decode(bytes);
      },
      dropTypedAhead: () => {
        run.queued = [];
        field.value = '';
        fitField();
      },
      waitKey: () =>
        new Promise((resolve) => {
          showUnshown();
          if (run.matrix !== null && run.views !== null) addExampleLink();
          run.keyWaiter = resolve;
        }),
    },
    onAbort: () => {
      show('\n\nПрограмма остановилась из-за внутренней ошибки; обновите страницу.\n');
      showUnshown();
    },
  };
})();
