#!/usr/bin/env node
// Runs the WebAssembly build as a console program, with the native binary's
// arguments, standard input and output, and exit status:
//   node web/ombrix-node.js bench 5
//   node web/ombrix-node.js            (UCI on standard input and output)
// The engine lives on a worker thread and blocks there while it waits for
// input; this main thread moves standard input into the shared ring, so the
// engine's poll sees "stop", "quit" and "isready" while it searches.
// The engine file is ../build-wasm/ombrix.js, or the path in OMBRIX_WASM.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { Worker, isMainThread, parentPort, workerData } = require('node:worker_threads');
const Ring = require('./ring.js');

if (isMainThread) {
  const engine = path.resolve(process.env.OMBRIX_WASM || path.join(__dirname, '..', 'build-wasm', 'ombrix.js'));
  if (!fs.existsSync(engine)) {
    process.stderr.write(`ombrix-node: no engine at ${engine}; build it (README, WebAssembly) or set OMBRIX_WASM\n`);
    process.exit(2);
  }
  const ring = Ring.create();
  // A large input is held back in the pipe rather than in memory.
  const input = Ring.writer(ring, { onDrain: () => process.stdin.resume() });
  process.stdin.on('data', (chunk) => {
    input.write(chunk);
    if (input.queued() > 0) process.stdin.pause();
  });
  process.stdin.on('end', () => input.close());
  process.stdin.on('error', () => input.close());

  const worker = new Worker(__filename, {
    workerData: { engine, ring, args: process.argv.slice(2) },
  });
  worker.on('message', (message) => {
    // The engine has ended; its output is already written.
    if (message.type === 'exit') process.exit(message.status);
  });
  worker.on('error', (error) => {
    process.stderr.write(`ombrix-node: the engine failed: ${error && error.stack ? error.stack : error}\n`);
    process.exit(1);
  });
  worker.on('exit', (code) => process.exit(code));
} else {
  const { engine, ring, args } = workerData;
  const input = Ring.reader(ring);
  const pause = new Int32Array(new SharedArrayBuffer(4));

  // Synchronous writes keep the engine's order and timing: a line is out
  // before the engine goes on. Standard output may be non-blocking when the
  // main thread shares its file description (a terminal), so a full buffer
  // is waited out rather than lost.
  function writeAll(fd, bytes) {
    let done = 0;
    while (done < bytes.length) {
      try {
        done += fs.writeSync(fd, bytes, done, bytes.length - done);
      } catch (error) {
        if (error.code !== 'EAGAIN') return false;  // EPIPE: the reader has gone
        Atomics.wait(pause, 0, 0, 2);
      }
    }
    return true;
  }
  const encoder = new TextEncoder();

  const createOmbrix = require(engine);
  createOmbrix({
    arguments: args,
    ombrixIO: {
      read: (bytes) => input.read(bytes),
      waiting: () => input.waiting(),
      write: (bytes) => writeAll(1, bytes),
    },
    // The engine writes through ombrixIO; the runtime's own messages (usage
    // text, aborts) come here.
    print: (text) => writeAll(1, encoder.encode(text + '\n')),
    printErr: (text) => writeAll(2, encoder.encode(text + '\n')),
    quit: (status, toThrow) => {
      parentPort.postMessage({ type: 'exit', status });
      throw toThrow;
    },
    onAbort: () => parentPort.postMessage({ type: 'exit', status: 134 }),
  });
}
