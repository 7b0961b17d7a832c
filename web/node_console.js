// The console of the program under Node.js: the process's standard input and
// output, read and written as the Linux program reads and writes them. Input
// is read asynchronously, so a writer slower than the program is waited for;
// the program does not wait for a key.
Module['console'] = (() => {
  const fs = require('fs');
  const tty = require('tty');
  const retry = 10; // milliseconds before reading again where no data is ready yet
  return {
    isTerminal: () => tty.isatty(0),
    read: (size) =>
      new Promise((resolve) => {
        const buffer = Buffer.alloc(size);
        const attempt = () =>
          fs.read(0, buffer, 0, size, null, (error, count) => {
            if (error && error.code === 'EAGAIN') setTimeout(attempt, retry);
            else if (error) resolve(null);
            else resolve(new Uint8Array(buffer.buffer, buffer.byteOffset, count));
          });
        attempt();
      }),
    write: (bytes) => {
      for (let done = 0; done < bytes.length;) {
        try {
          done += fs.writeSync(1, bytes, done);
        } catch (error) {
          if (error.code !== 'EAGAIN') return false;
        }
      }
      return true;
    },
    dropTypedAhead: () => {},
    waitKey: async () => {},
  };
})();
