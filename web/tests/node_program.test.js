// The program under Node.js against the output corpus: every dialogue of
// tests/corpus, its input piped in, must give the recorded bytes (the texts
// in UTF-8) and the recorded exit status. PROGRAM names the script and
// CORPUS_DIR the corpus.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawn } = require('node:child_process');

const program = process.env.PROGRAM;
const corpusDir = process.env.CORPUS_DIR;

function corpus() {
  return fs
    .readFileSync(path.join(corpusDir, 'index'), 'utf8')
    .split('\n')
    .filter((line) => line.trim() !== '')
    .map((line) => {
      const [name, status, ...args] = line.trim().split(/\s+/);
      return {
        name,
        status: Number(status),
        args,
        input: fs.readFileSync(path.join(corpusDir, name + '.in')),
        output: fs.readFileSync(path.join(corpusDir, name + '.out')),
      };
    });
}

// Runs the program with the input piped in; answers its status and output.
function runProgram(input, args = []) {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [program, ...args]);
    const output = [];
    child.stdout.on('data', (chunk) => output.push(chunk));
    child.on('close', (status) => resolve({ status, output: Buffer.concat(output) }));
    child.stdin.end(input);
  });
}

test('every dialogue of the corpus gives its bytes and its status', async () => {
  const entries = corpus();
  assert.ok(entries.length > 100, 'the corpus is missing');
  // A few runs at a time, each a process of its own.
  const next = entries.values();
  const worker = async () => {
    for (const entry of next) {
      const run = await runProgram(entry.input, entry.args);
      assert.strictEqual(run.status, entry.status, entry.name);
      assert.ok(run.output.equals(entry.output), entry.name + ':\n' + run.output.toString());
    }
  };
  await Promise.all(Array.from({ length: 6 }, worker));
});

// Input from a writer slower than the program: the program waits for it.
// Each piece ends inside a row, and the next one is written only once the
// program has asked for that row, so it has to wait for the rest of it.
test('input that arrives in pieces is waited for', async () => {
  const child = spawn(process.execPath, [program]);
  const output = [];
  let asked = () => {};
  child.stdout.on('data', (chunk) => {
    output.push(chunk);
    asked();
  });
  // Resolves once the output ends with the prompt, or the program has ended.
  const prompted = (prompt) =>
    new Promise((resolve) => {
      asked = () => {
        if (Buffer.concat(output).toString().endsWith(prompt)) resolve();
      };
      child.once('close', resolve);
      asked();
    });
  const ended = new Promise((resolve) => child.on('close', resolve));
  for (const [piece, next] of [['2\n1 ', 'A[1,j]= '], ['2\n3', 'A[2,j]= '], [' 4\n', null]]) {
    child.stdin.write(piece);
    if (next !== null) await prompted(next);
  }
  child.stdin.end();
  assert.strictEqual(await ended, 0);
  const twoByTwo = corpus().find((entry) => entry.name === 'dialogue_two_by_two');
  assert.ok(Buffer.concat(output).equals(twoByTwo.output), Buffer.concat(output).toString());
});

// The command line as the Linux program takes it.
test('the options, the version and a bad argument', async () => {
  const run = (args) =>
    new Promise((resolve) => {
      const child = spawn(process.execPath, [program, ...args]);
      const output = [], error = [];
      child.stdout.on('data', (chunk) => output.push(chunk));
      child.stderr.on('data', (chunk) => error.push(chunk));
      child.on('close', (status) =>
        resolve({ status, output: Buffer.concat(output).toString(), error: Buffer.concat(error).toString() })
      );
      child.stdin.end('1\n4\n');
    });
  assert.deepStrictEqual(await run(['--version']), { status: 0, output: 'matrix_inversion 1.0\n', error: '' });
  const help = await run(['-h']);
  assert.strictEqual(help.status, 0);
  assert.ok(help.output.startsWith('Использование: matrix_inversion [ПАРАМЕТР]...\n'), help.output);
  assert.deepStrictEqual(await run(['--stop']), {
    status: 2,
    output: '',
    error: 'Неизвестный параметр: --stop\nСправка: matrix_inversion --help\n',
  });
  const steps = await run(['-se']);
  assert.strictEqual(steps.status, 0);
  assert.ok(steps.output.includes('Прямой ход, столбец 1: ведущий элемент 4'), steps.output);
  assert.ok(steps.output.includes('Точная обратная матрица'), steps.output);
});

// --latex: the worked example's file in the working folder, written whole
// once the run ends, the dialogue on standard output as without it; a file
// that cannot be made is named before the dialogue, with status 2.
test('the worked example as a LaTeX file in the working folder', async () => {
  const os = require('node:os');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'matrix_inversion_latex_'));
  const run = (args, input) =>
    new Promise((resolve) => {
      const child = spawn(process.execPath, [program, ...args], { cwd: folder });
      const output = [], error = [];
      child.stdout.on('data', (chunk) => output.push(chunk));
      child.stderr.on('data', (chunk) => error.push(chunk));
      child.on('close', (status) =>
        resolve({ status, output: Buffer.concat(output), error: Buffer.concat(error).toString() })
      );
      child.stdin.end(input);
    });
  try {
    const input = '2\n0 1\n1 0\n';
    const plain = await run(['-p'], input);
    fs.writeFileSync(path.join(folder, 'example.tex'), 'old');
    const withLatex = await run(['-p', '--latex', 'example.tex'], input);
    assert.strictEqual(withLatex.status, 0, withLatex.error);
    assert.ok(withLatex.output.equals(plain.output), withLatex.output.toString());
    const document = fs.readFileSync(path.join(folder, 'example.tex'), 'utf8');
    assert.ok(document.startsWith('\\documentclass'), document);
    assert.ok(document.includes('Строки $1$ и $2$ переставляются'), document);
    assert.ok(document.endsWith('\\end{document}\n'), document);
    assert.deepStrictEqual(fs.readdirSync(folder), ['example.tex']);
    assert.deepStrictEqual(await run(['-l', 'missing/example.tex'], input), {
      status: 2,
      output: Buffer.alloc(0),
      error: 'Не удалось создать файл missing/example.tex\n',
    });
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
