// The engine's Web Worker. The page sends one message, {ring, engineUrl}:
// the shared input ring and the address of ombrix.js. The engine then runs
// here until it ends, reading its input from the ring (blocking this worker,
// never the page) and posting its output back as it writes it:
//   {type: 'output', text}   engine output, in pieces that need not be lines
//   {type: 'exit', status}   the engine has ended (1 after "quit")
//   {type: 'failed', message} it could not start or stopped abnormally
'use strict';
importScripts('ring.js');

self.onmessage = (event) => {
  self.onmessage = null;
  const { ring, engineUrl } = event.data;
  const input = OmbrixRing.reader(ring);
  const decoder = new TextDecoder();
  try {
    importScripts(engineUrl);
  } catch (error) {
    postMessage({ type: 'failed', message: `could not load ${engineUrl} (${error.message})` });
    return;
  }
  createOmbrix({
    ombrixIO: {
      read: (bytes) => input.read(bytes),
      waiting: () => input.waiting(),
      write: (bytes) => {
        postMessage({ type: 'output', text: decoder.decode(bytes, { stream: true }) });
        return true;
      },
    },
    // The engine writes through ombrixIO only; the runtime's own messages
    // are shown as they are.
    print: (text) => postMessage({ type: 'output', text: `${text}\n` }),
    printErr: (text) => postMessage({ type: 'output', text: `${text}\n` }),
    quit: (status, toThrow) => {
      postMessage({ type: 'exit', status });
      throw toThrow;
    },
    onAbort: (what) => postMessage({ type: 'failed', message: `the engine stopped: ${what}` }),
  }).catch((error) => postMessage({ type: 'failed', message: String(error && error.message || error) }));
};
