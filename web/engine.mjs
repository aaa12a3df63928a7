// Starts the engine in a Web Worker and talks UCI to it: send() puts a line
// into the shared input ring, which the engine reads even while it searches;
// every line it writes comes back through onLine.

// Why the engine cannot run here, or null when it can.
export function engineUnavailableReason() {
  if (typeof WebAssembly !== 'object') return 'this browser does not run WebAssembly.';
  if (typeof Worker !== 'function') return 'this browser does not run Web Workers.';
  if (!globalThis.crossOriginIsolated || typeof SharedArrayBuffer !== 'function') {
    return 'the page is not cross-origin isolated, so the engine cannot receive input while it thinks. ' +
      'Serve it with the repository\'s server: node web/serve.js';
  }
  if (typeof globalThis.OmbrixRing !== 'object') return 'ring.js did not load.';
  return null;
}

// handlers: onLine(line), onExit(status), onFailure(message).
// Returns {send(line), stop()} or null after calling onFailure.
export function startEngine({ workerUrl, engineUrl, onLine, onExit, onFailure }) {
  const reason = engineUnavailableReason();
  if (reason) {
    onFailure(reason);
    return null;
  }
  const ring = OmbrixRing.create();
  const input = OmbrixRing.writer(ring);
  const worker = new Worker(workerUrl);
  let partial = '';
  let ended = false;
  const end = () => {
    ended = true;
    input.close();
    worker.terminate();
  };
  worker.onmessage = (event) => {
    const message = event.data;
    if (message.type === 'output') {
      const lines = (partial + message.text).split('\n');
      partial = lines.pop();
      for (const line of lines) onLine(line);
    } else if (message.type === 'exit') {
      end();
      onExit(message.status);
    } else if (message.type === 'failed') {
      end();
      onFailure(message.message);
    }
  };
  worker.onerror = (event) => {
    event.preventDefault();
    end();
    onFailure(event.message || 'the engine worker failed to start');
  };
  worker.postMessage({ ring, engineUrl: new URL(engineUrl, location.href).href });
  return {
    send(line) {
      if (!ended) input.write(`${line}\n`);
    },
    stop: end,
  };
}
