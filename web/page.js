// The page's console for the program (console/platform/platform_web.cpp):
// the program's output as text in the page, a line typed after the prompt
// and sent with Enter as at a terminal, and the key that ends a run, after
// which the next run starts below. A typed or pasted line is shown in the
// transcript when the program reads it, as a Windows console shows it; lines
// typed or pasted ahead wait in a queue, which a fault in the input empties.
// The switches above the transcript show the steps of the elimination and
// the exact fractions, and choose the pivots in their columns, for the run
// whose matrix is not yet complete, or make the run a practice, where the
// student does the row operations (which greys out the steps and the exact
// fractions, since a practice shows neither); after
// each finished run a link holds its matrix and its switches, and opening
// such a link types that matrix into the first run as a paste, with the
// switches set: only ever as input to
// the program, never as markup. Beside it the link «LaTeX» downloads the
// run's worked example, the document that --latex writes, which the program
// makes only when the link is followed. The page prints
// as a handout: the finished runs without the controls, each matrix in a
// type small enough for the paper's width, a matrix written as text in
// aligned columns with a rule between its blocks, as the tables have. This
// script puts Module.console in place before the program's own script loads
// and starts the first run. The switch «Задание от программы» has the
// program choose the matrix, of the kind chosen beside it, once the order is
// read; «Другой вариант» draws another variant, at once after a finished
// exercise, whose link holds its kind and variant; with more than one
// variant asked for the LaTeX, its link downloads their task sheet.
'use strict';

var Module = (() => {
  const log = document.getElementById('console');
  const stepsSwitch = document.getElementById('steps');
  const exactSwitch = document.getElementById('exact');
  const pivotingSwitch = document.getElementById('pivoting');
  const practiceSwitch = document.getElementById('practice');
  const tablesSwitch = document.getElementById('tables');
  const exerciseSwitch = document.getElementById('exercise');
  const exerciseKind = document.getElementById('exercise-kind');
  const anotherVariant = document.getElementById('another-variant');
  const sheetVariants = document.getElementById('sheet-variants');
  // The exercises' kinds, in the program's order of them.
  const kindNames = ['integer', 'fraction', 'swap', 'singular'];
  const randomVariant = () => 1 + Math.floor(Math.random() * 999999);
  let nextVariant = randomVariant(); // the variant of the next exercise
  let lastExerciseOrder = null; // the order of the last finished exercise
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
  let runs = 0; // the runs started, for the names of their links

  // Everything of one run, replaced whole when the next one starts, so that
  // nothing of a run is left to the next.
  function newRun() {
    const pre = document.createElement('pre');
    pre.className = 'run';
    return {
      pre, // the run's transcript
      number: ++runs,
      sink: null, // the block of a matrix being written, or null: the run itself
      table: null, // that matrix drawn as a table, whose text is not shown
      text: null, // or that matrix as text, with what the program told of it
      workspace: null, // the last float workspace drawn or to be drawn, for its pivot's mark
      queued: [], // lines typed or pasted and not yet read; null ends the input
      lineRest: null, // the bytes of a line the program has begun to read
      reader: null, // the program's read that waits for a line
      keyWaiter: null, // ends the key wait
      unshown: '', // output written and not yet put on the page
      views: null, // the views, once the matrix is complete
      matrix: null, // the matrix as the program took it
      latex: null, // the number the program knows the run's worked example by
      exercise: null, // the exercise's kind and variant, once the order is read
    };
  }

  let run = null;

  function startRun() {
    run = newRun();
    // The run being typed in is no part of a printed handout.
    run.pre.classList.add('current');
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

  // New output is followed down the page, unless the reader has scrolled up
  // from its end: then the page stays where they scrolled, until they
  // scroll back down to the end. The page's own scrolling does not count.
  let following = true;
  let ownTop = -1; // where the page's own last scroll left it
  function noteReadersScroll() {
    const page = document.scrollingElement;
    if (page.scrollTop === ownTop) return;
    following = page.scrollTop + page.clientHeight >= page.scrollHeight - 48;
  }
  window.addEventListener('scroll', noteReadersScroll);
  // A matrix that is laid out only once it comes near the screen may grow
  // or shrink then; the page keeps following the output's end through it.
  new ResizeObserver(() => {
    if (following) follow();
  }).observe(log);

  function follow() {
    // The scroll event comes only when the page is next drawn; a scroll the
    // reader has made before it must not be undone here.
    noteReadersScroll();
    if (!following) return;
    field.scrollIntoView({ block: 'nearest' });
    ownTop = document.scrollingElement.scrollTop;
  }

  // A matrix's text goes into its block whole, once the matrix has ended
  // (ended): put in a piece at a time, a large one near the screen (the
  // exact inverse of a 50 x 50 matrix of fractions runs to megabytes) was
  // laid out again with every piece.
  function showUnshown(ended = false) {
    if (run.unshown === '') return;
    if (run.sink !== null && !ended) return;
    if (run.table === null) {
      const text = document.createTextNode(run.unshown);
      if (run.sink === null) run.pre.insertBefore(text, field);
      else run.sink.appendChild(text);
    }
    run.unshown = '';
  }

  // A matrix's lines go into a block of their own, which scrolls sideways
  // by itself where it is wider than the page; with «Матрицы таблицами» the
  // block holds the matrix as a table instead, from the elements the
  // program hands over with it.
  function matrixBegins(matrix) {
    showUnshown();
    const block = document.createElement('div');
    block.className = 'matrix ' + matrix.kind;
    run.pre.insertBefore(block, field);
    run.sink = block;
    if (!drawsTables()) {
      run.text = { matrix, block };
      return;
    }
    // A small matrix is drawn at once; a large one (the steps of a 50 x 50
    // run to a hundred tables of 5000 numbers) keeps its text until it
    // comes near the screen, and is drawn then.
    const drawn = { matrix, block, table: null, mark: null };
    if (matrix.rows * matrix.columns <= 400) {
      draw(drawn);
      run.table = drawn.table;
    } else {
      drawLater.observe(block);
      waiting.set(block, drawn);
      // Laid out only near the screen (page.css), meanwhile as tall as its
      // lines would be.
      block.classList.add('waiting');
      block.style.containIntrinsicSize = `auto ${(matrix.rows * 1.35).toFixed(2)}em`;
    }
    if (matrix.kind === 'workspace') run.workspace = drawn;
  }

  // The large matrices waiting to be drawn, by their blocks, and those of
  // them near the screen. While the program writes, the screen follows the
  // output past them: they are drawn once it has finished, where they are
  // still near the screen, and from then on as they come near it.
  const waiting = new WeakMap();
  const nearScreen = new Set();
  let writing = false;
  const drawLater = new IntersectionObserver(
    (entries) => {
      for (const entry of entries) {
        if (entry.isIntersecting) nearScreen.add(entry.target);
        else nearScreen.delete(entry.target);
      }
      if (!writing) drawNearScreen();
    },
    { rootMargin: '800px 0px' }
  );

  function drawNearScreen() {
    for (const block of nearScreen) {
      drawLater.unobserve(block);
      draw(waiting.get(block));
      waiting.delete(block);
    }
    nearScreen.clear();
  }

  function draw(drawn) {
    drawn.table = drawnTable(drawn.matrix);
    drawn.block.replaceChildren(drawn.table);
    drawn.block.classList.remove('waiting');
    drawn.block.style.containIntrinsicSize = '';
    if (drawn.mark !== null) markCell(drawn.table, drawn.mark[0], drawn.mark[1]);
  }

  function markCell(table, row, column) {
    const cell = table.rows[row].cells[column];
    const mark = document.createElement('mark');
    mark.textContent = cell.textContent;
    cell.replaceChildren(mark);
  }

  const unaligned = []; // the large text matrices not yet taken apart

  function matrixEnds() {
    showUnshown(true);
    if (run.text !== null) {
      // A large matrix (the steps of a 50 x 50 write a hundred of them)
      // stays plain text until the page is printed.
      if (run.text.matrix.rows * run.text.matrix.columns <= 400) alignText(run.text);
      else unaligned.push(run.text);
    }
    run.sink = null;
    run.table = null;
    run.text = null;
  }

  // A matrix's text taken apart into its lines, each element in a cell of
  // its own and the spaces around it in gaps, from the elements the program
  // told with it: on the screen these read as the text itself, letter for
  // letter, but in print they stand as a table, its columns aligned
  // however wide the numbers, with a rule before the right block
  // (page.css). A text that is not those elements in their rows, with
  // nothing but spaces between them, stays as it is.
  function alignText(shown) {
    const { matrix, block } = shown;
    const lines = block.textContent.split('\n');
    const rows = matrix.elements.split('\n');
    if (lines.length !== matrix.rows + 1 || lines[matrix.rows] !== '' || rows.length < matrix.rows) return;
    const blank = (text) => /^ *$/.test(text);
    let html = '<span class="lines">';
    for (let i = 0; i < matrix.rows; ++i) {
      const line = lines[i];
      const texts = rows[i].split(' ');
      if (texts.length !== matrix.columns) return;
      html += '<span class="line">';
      let at = 0;
      for (let j = 0; j < texts.length; ++j) {
        const start = texts[j] === '' ? -1 : line.indexOf(texts[j], at);
        if (start < 0 || !blank(line.slice(at, start))) return;
        const safe = texts[j].replace(/[&<>]/g, (c) => escaped[c]);
        let classes = 'cell';
        if (matrix.left > 0 && j === matrix.left) classes += ' rule';
        if (matrix.left > 0 && j + 1 === matrix.left) classes += ' before-rule';
        html += '<span class="gap">' + line.slice(at, start) + '</span>';
        html += '<span class="' + classes + '">' + safe + '</span>';
        at = start + texts[j].length;
      }
      if (!blank(line.slice(at))) return;
      html += '<span class="gap">' + line.slice(at) + '\n</span></span>';
    }
    block.innerHTML = html + '</span>';
  }

  function alignAllText() {
    for (const shown of unaligned) alignText(shown);
    unaligned.length = 0;
  }

  function pivotTaken(row, column) {
    const drawn = run.workspace;
    if (drawn === null) return;
    drawn.mark = [row, column];
    if (drawn.table !== null) markCell(drawn.table, row, column);
  }

  function drawsTables() {
    return run.views !== null && run.views.tables;
  }

  const escaped = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };

  // The mark that ends an element of an exact workspace whose float the
  // workspace above rounded.
  const roundedMark = '~';

  // The matrix as a table: its numbers as the program writes them, right
  // aligned in their columns, a rule before the right block, the rows the
  // step changed set apart and, in a practice, the cells of the typed row
  // that were named wrong. In an exact workspace a column that holds the
  // mark of a rounded element keeps its place in the other cells too (an
  // empty place drawn by the style sheet, which the copied text leaves
  // out), so that its numbers stay aligned, as in the program's text.
  // Built as one piece of markup, which a large matrix's steps need for
  // speed.
  function drawnTable(matrix) {
    const rows = matrix.elements.split('\n').map((row) => row.split(' '));
    const wrong = new Set(matrix.marked);
    const markColumns = new Set();
    if (matrix.kind === 'exact-workspace')
      for (let i = 0; i < matrix.rows; ++i)
        rows[i].forEach((text, j) => {
          if (text.endsWith(roundedMark)) markColumns.add(j);
        });
    let html = '<table><tbody>';
    for (let i = 0; i < matrix.rows; ++i) {
      html += matrix.changed.includes(i) ? '<tr class="changed">' : '<tr>';
      rows[i].forEach((text, j) => {
        const safe = text.replace(/[&<>]/g, (c) => escaped[c]);
        const classes = [];
        if (matrix.left > 0 && j === matrix.left) classes.push('rule');
        if (wrong.has(i * matrix.columns + j)) classes.push('wrong');
        if (markColumns.has(j) && !text.endsWith(roundedMark)) classes.push('mark-place');
        html += classes.length > 0 ? '<td class="' + classes.join(' ') + '">' : '<td>';
        html += safe + '</td>';
      });
      html += '</tr>';
    }
    const holder = document.createElement('div');
    holder.innerHTML = html + '</tbody></table>';
    return holder.firstChild;
  }

  // Lets the page draw and answer now and then while the program writes or
  // computes at length.
  function pauseNowAndThen() {
    if (performance.now() - lastPause < 40) return true;
    showUnshown();
    follow();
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
    if (run.exercise !== null) {
      // The order alone: the program chooses the rest again.
      params.set('matrix', run.matrix.split('\n')[0] + '\n');
      params.set('exercise', kindNames[run.exercise.kind]);
      params.set('variant', String(run.exercise.variant));
      if (run.exercise.sheet > 1) params.set('variants', String(run.exercise.sheet));
    } else {
      params.set('matrix', run.matrix);
    }
    if (run.views.steps) params.set('steps', '1');
    if (run.views.exact) params.set('exact', '1');
    if (run.views.pivoting) params.set('pivoting', '1');
    if (run.views.practice) params.set('practice', '1');
    if (run.views.tables) params.set('tables', '1');
    const link = document.createElement('a');
    link.href = '#' + params.toString();
    link.target = '_blank';
    link.rel = 'noopener';
    link.textContent = 'Ссылка на этот пример';
    // The name begins with the visible text, which voice control is told
    // to follow, and says which run it is.
    link.setAttribute('aria-label', link.textContent + ', запуск ' + run.number);
    const paragraph = document.createElement('p');
    paragraph.className = 'example';
    paragraph.appendChild(link);
    if (run.latex !== null) paragraph.append(' ', latexLink());
    run.pre.after(paragraph);
  }

  // The download of the run's worked example, the same bytes as the
  // console program's --latex file for the same matrix and switches. A
  // large matrix's document runs to megabytes, so the program makes it only
  // as the link is first pressed, tapped, opened from the keyboard or given
  // a context menu, before the browser follows it.
  function latexLink() {
    const example = run.latex;
    const link = document.createElement('a');
    link.href = 'data:application/x-tex,';
    let made = false;
    const make = () => {
      if (made) return;
      made = true;
      link.href = URL.createObjectURL(new Blob([madeDocument(example)], { type: 'application/x-tex' }));
    };
    for (const type of ['pointerdown', 'contextmenu', 'click']) link.addEventListener(type, make);
    link.download = 'matrix_inversion_' + run.number + '.tex';
    link.className = 'latex';
    link.textContent = 'LaTeX';
    // Its accessible name begins with its visible text, as voice control
    // expects.
    link.setAttribute('aria-label', 'LaTeX, запуск ' + run.number);
    return link;
  }

  // The program makes a worked example's document when asked, whether it
  // waits or is between two steps of a run, and hands it over at once
  // (latexMade).
  let handedDocument = null;
  function madeDocument(example) {
    Module._page_make_latex(example);
    const bytes = handedDocument;
    handedDocument = null;
    return bytes;
  }

  // The key prompt at the end of a finished run, in an element of its own,
  // which a printed handout leaves out.
  function setKeyPromptApart() {
    const before = field.previousSibling;
    const prompt = 'Нажмите любую клавишу';
    if (!before || before.nodeType !== Node.TEXT_NODE || !before.data.endsWith(prompt)) return;
    const span = document.createElement('span');
    span.className = 'key-prompt';
    span.appendChild(before.splitText(before.data.length - prompt.length));
    run.pre.insertBefore(span, field);
  }

  // In print, the large text matrices are taken apart too, and a matrix
  // wider than the paper gets a type small enough to fit it; on the screen
  // it scrolls sideways in its block as before.
  const printing = window.matchMedia('print');
  function fitMatricesToPaper() {
    for (const block of log.querySelectorAll('pre.run div.matrix')) {
      block.style.fontSize = '';
      if (!printing.matches || block.scrollWidth <= block.clientWidth) continue;
      const size = parseFloat(getComputedStyle(block).fontSize);
      block.style.fontSize = Math.floor((size * block.clientWidth * 10) / block.scrollWidth) / 10 + 'px';
    }
  }
  printing.addEventListener('change', () => {
    if (printing.matches) alignAllText();
    fitMatricesToPaper();
  });
  window.addEventListener('beforeprint', () => {
    drawNearScreen();
    alignAllText();
    fitMatricesToPaper();
  });
  window.addEventListener('afterprint', fitMatricesToPaper);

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
    practiceSwitch.checked = params.get('practice') === '1';
    greyOutForPractice();
    tablesSwitch.checked = params.get('tables') === '1';
    const kind = kindNames.indexOf(params.get('exercise'));
    exerciseSwitch.checked = kind >= 0;
    if (kind >= 0) {
      exerciseKind.selectedIndex = kind;
      const variant = Number(params.get('variant'));
      if (Number.isInteger(variant) && variant >= 1 && variant <= 999999) nextVariant = variant;
      const sheet = Number(params.get('variants'));
      if (Number.isInteger(sheet) && sheet >= 1 && sheet <= 100) sheetVariants.value = String(sheet);
    }
    greyOutForExercise();
    const matrix = params.get('matrix');
    if (matrix !== null) typeAsPaste(matrix);
  }

  // The line's name, for a screen reader, is the prompt it answers: the
  // text of the line it stands on.
  function nameField() {
    // The text before it, or the key prompt set apart in an element.
    const before = field.previousSibling;
    const text = before ? before.textContent : '';
    const prompt = text.slice(text.lastIndexOf('\n') + 1).trim();
    field.setAttribute('aria-label', prompt === '' ? 'Ввод' : prompt);
  }

  function fitField() {
    field.style.width = Math.max(8, field.value.length + 2) + 'ch';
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

  // A practice shows neither the steps nor the exact fractions: their
  // switches are greyed out while it is chosen.
  function greyOutForPractice() {
    for (const other of [stepsSwitch, exactSwitch]) {
      other.disabled = practiceSwitch.checked;
      other.parentElement.classList.toggle('off', practiceSwitch.checked);
    }
  }
  practiceSwitch.addEventListener('change', greyOutForPractice);

  // The kind and «Другой вариант» are for an exercise alone.
  function greyOutForExercise() {
    exerciseKind.disabled = !exerciseSwitch.checked;
    anotherVariant.disabled = !exerciseSwitch.checked;
    sheetVariants.disabled = !exerciseSwitch.checked;
  }
  exerciseSwitch.addEventListener('change', greyOutForExercise);
  // Another variant for the next exercise; after a finished one, at once,
  // with its order typed again.
  anotherVariant.addEventListener('click', () => {
    nextVariant = randomVariant();
    if (run.keyWaiter !== null && lastExerciseOrder !== null) {
      endKeyWait();
      typeAsPaste(lastExerciseOrder + '\n');
    }
  });

  const modifierKeys = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock']);

  function endKeyWait() {
    const resolve = run.keyWaiter;
    startRun();
    resolve();
  }

  // At the key prompt a key in the line, or where nothing else has the
  // focus, ends the run; Tab and Shift+Tab move the focus as on any page,
  // and a key on a switch or a link is that control's.
  document.addEventListener(
    'keydown',
    (event) => {
      if (run.keyWaiter === null || modifierKeys.has(event.key) || event.key === 'Tab') return;
      // Ctrl+C (Cmd+C) over a selection copies it, as on any page.
      if ((event.ctrlKey || event.metaKey) && String(window.getSelection()) !== '') return;
      if (event.target.closest && event.target.closest('a, .switches, .exercise')) return;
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
  // selected for copying); at the key prompt it is the key, but a drag that
  // selected text for copying is not: the run and its selection stay.
  let pressedAt = null; // where the last press of the button began
  document.addEventListener('mousedown', (event) => {
    pressedAt = [event.clientX, event.clientY];
  });
  const dragged = (event) =>
    pressedAt !== null && Math.hypot(event.clientX - pressedAt[0], event.clientY - pressedAt[1]) > 4;
  document.addEventListener('click', (event) => {
    // The switches and the links are for themselves.
    if (event.target.closest('a, .switches, .exercise')) return;
    if (run.keyWaiter !== null && dragged(event)) return;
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
          follow();
          nameField();
          run.reader = { size, resolve };
          serve();
        }),
      write: (bytes) => {
        show(decoder.decode(bytes, { stream: true }));
        return pauseNowAndThen();
      },
      pause: pauseNowAndThen,
      views: () => {
        writing = true;
        const practice = practiceSwitch.checked;
        run.views = {
          steps: stepsSwitch.checked && !practice,
          exact: exactSwitch.checked && !practice,
          pivoting: pivotingSwitch.checked,
          practice,
          tables: tablesSwitch.checked,
        };
        return run.views;
      },
      // Asked once the order is read: the exercise, or null for none; the
      // same for the rest of the run once chosen.
      exercise: () => {
        if (run.exercise === null && exerciseSwitch.checked) {
          const sheet = Math.trunc(Number(sheetVariants.value));
          run.exercise = {
            kind: exerciseKind.selectedIndex,
            variant: nextVariant,
            sheet: sheet >= 1 && sheet <= 100 ? sheet : 1,
          };
          nextVariant = randomVariant();
        }
        return run.exercise;
      },
      matrixBegins,
      matrixEnds,
      pivotTaken,
      matrixTaken: (bytes) => {
        run.matrix = new TextDecoder('utf-8').decode(bytes);
      },
      latexReady: (example) => {
        run.latex = example;
      },
      latexMade: (bytes) => {
        handedDocument = bytes;
      },
      dropTypedAhead: () => {
        run.queued = [];
        field.value = '';
        fitField();
      },
      waitKey: () =>
        new Promise((resolve) => {
          showUnshown();
          run.pre.classList.remove('current');
          setKeyPromptApart();
          if (run.matrix !== null && run.views !== null) addExampleLink();
          if (run.exercise !== null && run.matrix !== null)
            lastExerciseOrder = run.matrix.split('\n')[0];
          follow();
          writing = false;
          drawNearScreen();
          nameField();
          run.keyWaiter = resolve;
        }),
    },
    onAbort: () => {
      show('\n\nПрограмма остановилась из-за внутренней ошибки; обновите страницу.\n');
      showUnshown();
    },
  };
})();
