// The console of the program under Node.js: the process's standard input and
// output through Node's own streams, so a writer slower than the program is
// waited for and output waits for a reader slower than the program. Each
// write is awaited, so its failure (a full disk, a closed pipe) is the
// program's to report and nothing is lost at exit. The program does not wait
// for a key.
Module['console'] = (() => {
  const tty = require('tty');
  const chunks = []; // input read and not yet handed to the program
  let ended = false; // the input has ended, or failed
  let reader = null; // the program's read that waits for input
  let listening = false;

  function serve() {
    if (reader === null || (chunks.length === 0 && !ended)) return;
    // No destructuring here: Emscripten's minifier of this version drops it.
    const size = reader.size;
    const resolve = reader.resolve;
    reader = null;
    if (chunks.length === 0) {
      resolve(ended === 'failed' ? null : new Uint8Array(0));
      return;
    }
    const chunk = chunks[0];
    if (chunk.length <= size) chunks.shift();
    else chunks[0] = chunk.subarray(size);
    resolve(new Uint8Array(chunk.buffer, chunk.byteOffset, Math.min(size, chunk.length)));
  }

  // Input is taken from the first read on, not before. Where standard input
  // is nothing Node.js can read (a directory, say), it stands in an empty
  // stream of the plain kind: that is a failed read, not an empty input.
  function listen() {
    if (listening) return;
    listening = true;
    if (Object.getPrototypeOf(process.stdin) === require('stream').Readable.prototype) {
      ended = 'failed';
      return;
    }
    process.stdin.on('data', (chunk) => {
      chunks.push(chunk);
      serve();
    });
    process.stdin.on('end', () => {
      ended = ended || 'ended';
      serve();
    });
    process.stdin.on('error', () => {
      ended = 'failed';
      serve();
    });
  }

  // A failed write is answered to the program, not thrown.
  process.stdout.on('error', () => {});

  return {
    isTerminal: () => tty.isatty(0),
    read: (size) =>
      new Promise((resolve) => {
        reader = { size, resolve };
        listen();
        serve();
      }),
    write: (bytes) =>
      new Promise((resolve) => {
        process.stdout.write(bytes, (error) => resolve(!error));
      }),
    // What the terminal handed over and the program has not read.
    dropTypedAhead: () => {
      chunks.length = 0;
    },
    waitKey: async () => {},
  };
})();
