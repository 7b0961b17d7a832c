// The page's console for the program (console/platform_web.cpp): the
// program's output as text in the page, a line typed after the prompt and
// sent with Enter as at a terminal, and the key that ends a run, after which
// the next run starts below. A typed or pasted line is shown in the
// transcript when the program reads it, as a Windows console shows it; lines
// typed or pasted ahead wait in a queue, which a fault in the input empties.
// The switches above the transcript show the steps of the elimination and
// the exact fractions for the run whose matrix is not yet complete; after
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
  const decoder = new TextDecoder('utf-8');
  const encoder = new TextEncoder();

  // The line being typed; it always stands at the end of the current run.
  const field = document.createElement('input');
  field.type = 'text';
  field.autocomplete = 'off';
  field.spellcheck = false;
  field.setAttribute('autocapitalize', 'off');
  field.setAttribute('aria-label', 'Ввод');

  let run = null; // the <pre> of the current run
  let queued = []; // lines typed or pasted and not yet read; null ends the input
  let lineRest = null; // the bytes of a line the program has begun to read
  let reader = null; // the program's read that waits for a line
  let keyWaiter = null; // ends the key wait
  let unshown = ''; // output written and not yet put on the page
  let lastPause = performance.now(); // when the program last let the page draw
  let runViews = null; // the views of the current run, once its matrix is complete
  let runMatrix = null; // the current run's matrix as the program took it

  function startRun() {
    run = document.createElement('pre');
    run.className = 'run';
    log.appendChild(run);
    run.appendChild(field);
    fitField();
    field.focus();
  }

  // Text reaches the page in pieces, at most every few hundredths of a
  // second and whenever the program waits, so that a long output (the steps
  // of a large matrix run to megabytes) neither redraws the page at every
  // line nor holds it still.
  function show(text) {
    unshown += text;
  }

  function showUnshown() {
    if (unshown === '') return;
    run.insertBefore(document.createTextNode(unshown), field);
    unshown = '';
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
    params.set('matrix', runMatrix);
    if (runViews.steps) params.set('steps', '1');
    if (runViews.exact) params.set('exact', '1');
    const link = document.createElement('a');
    link.href = '#' + params.toString();
    link.target = '_blank';
    link.rel = 'noopener';
    link.textContent = 'Ссылка на этот пример';
    const paragraph = document.createElement('p');
    paragraph.className = 'example';
    paragraph.appendChild(link);
    run.after(paragraph);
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
    const matrix = params.get('matrix');
    if (matrix !== null) typeAsPaste(matrix);
  }

  function fitField() {
    field.style.width = Math.max(20, field.value.length + 2) + 'ch';
  }

  // Hands the program the next piece of input, once it asks and a line is
  // there.
  function serve() {
    if (reader === null) return;
    if (lineRest === null) {
      if (queued.length === 0) return;
      const line = queued.shift();
      if (line === null) {
        finishRead(new Uint8Array(0));
        return;
      }
      show(line + '\n');
      lineRest = encoder.encode(line + '\n');
    }
    const piece = lineRest.subarray(0, reader.size);
    lineRest = lineRest.length > reader.size ? lineRest.subarray(reader.size) : null;
    finishRead(piece);
  }

  function finishRead(bytes) {
    const resolve = reader.resolve;
    reader = null;
    resolve(bytes);
  }

  function queue(lines) {
    for (const line of lines) queued.push(line);
    serve();
  }

  const modifierKeys = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock']);

  function endKeyWait() {
    const resolve = keyWaiter;
    keyWaiter = null;
    // Nothing of this run's input is left to the next one.
    queued = [];
    lineRest = null;
    field.value = '';
    runViews = null;
    runMatrix = null;
    startRun();
    resolve();
  }

  // At the key prompt any key ends the run, wherever the focus is.
  document.addEventListener(
    'keydown',
    (event) => {
      if (keyWaiter === null || modifierKeys.has(event.key)) return;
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
    if (keyWaiter !== null) {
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
          reader = { size, resolve };
          serve();
        }),
      write: (bytes) => {
        show(decoder.decode(bytes, { stream: true }));
        return pauseNowAndThen();
      },
      views: () => {
        runViews = { steps: stepsSwitch.checked, exact: exactSwitch.checked };
        return runViews;
      },
      matrixTaken: (bytes) => {
        runMatrix = new TextDecoder('utf-8').decode(bytes);
      },
      dropTypedAhead: () => {
        queued = [];
        field.value = '';
        fitField();
      },
      waitKey: () =>
        new Promise((resolve) => {
          showUnshown();
          if (runMatrix !== null && runViews !== null) addExampleLink();
          keyWaiter = resolve;
        }),
    },
    onAbort: () => {
      show('\n\nПрограмма остановилась из-за внутренней ошибки; обновите страницу.\n');
      showUnshown();
    },
  };
})();
