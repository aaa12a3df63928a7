// The input ring between the page (or the Node.js host) and the engine's worker.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Worker } from 'node:worker_threads';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const ringPath = require.resolve('../ring.js');
const Ring = require(ringPath);

// A reader on its own thread, as the engine has: it reads in pieces of
// readSize until the end of input and sends back all it got.
function readAllOnWorker(buffer, readSize) {
  const worker = new Worker(`
    const { workerData, parentPort } = require('node:worker_threads');
    const reader = require(workerData.ringPath).reader(workerData.buffer);
    const parts = [];
    const piece = new Uint8Array(workerData.readSize);
    for (;;) {
      const n = reader.read(piece);
      if (n === 0) break;
      parts.push(Buffer.from(piece.subarray(0, n)));
    }
    parentPort.postMessage(Buffer.concat(parts));
  `, { eval: true, workerData: { buffer, readSize, ringPath } });
  return new Promise((resolve, reject) => {
    worker.on('message', (bytes) => resolve(Buffer.from(bytes)));
    worker.on('error', reject);
  });
}

function bytes(count, seed) {
  const out = Buffer.alloc(count);
  let x = seed;
  for (let i = 0; i < count; ++i) {
    x = (x * 1103515245 + 12345) >>> 0;
    out[i] = x >>> 24;
  }
  return out;
}

test('everything written arrives once, in order, through a ring far smaller than the input', { timeout: 60000 }, async () => {
  // Each byte through a one-byte ring is a round trip between the threads.
  for (const [capacity, readSize, size] of [[64, 7, 100000], [64, 1000, 100000], [1, 3, 5000], [1 << 16, 1 << 16, 100000]]) {
    const buffer = Ring.create(capacity);
    const done = readAllOnWorker(buffer, readSize);
    const writer = Ring.writer(buffer);
    const input = bytes(size, capacity);
    for (let at = 0; at < input.length;) {
      const size = 1 + (at % 997);
      assert.equal(writer.write(input.subarray(at, at + size)), true);
      at += size;
    }
    writer.close();
    assert.equal(writer.write('late'), false, 'nothing is accepted after the end');
    const got = await done;
    assert.equal(got.length, input.length, `capacity ${capacity}`);
    assert.ok(got.equals(input), `capacity ${capacity}: the bytes differ`);
  }
});

test('the counters wrap past 2^32 without losing a byte', { timeout: 10000 }, async () => {
  const buffer = Ring.create(8);
  // Written and taken both 16 bytes short of the wrap.
  const control = new Int32Array(buffer, 0, 5);
  control[0] = control[1] = -16;
  const done = readAllOnWorker(buffer, 5);
  const writer = Ring.writer(buffer);
  const input = bytes(64, 7);
  writer.write(input);
  writer.close();
  assert.ok((await done).equals(input));
});

test('the waiting count is what has been written and not read, and reading never waits for more', () => {
  const buffer = Ring.create(16);
  const writer = Ring.writer(buffer);
  const reader = Ring.reader(buffer);
  assert.equal(reader.waiting(), 0);
  writer.write('stop\n');
  assert.equal(reader.waiting(), 5);
  const target = new Uint8Array(3);
  assert.equal(reader.read(target), 3);
  assert.equal(Buffer.from(target).toString(), 'sto');
  assert.equal(reader.waiting(), 2);
  assert.equal(reader.read(new Uint8Array(100)), 2);
  // More than fits waits in the writer's queue, counted there.
  writer.write('x'.repeat(40));
  assert.equal(reader.waiting(), 16);
  assert.equal(writer.queued(), 24);
  writer.close();
  assert.equal(reader.read(new Uint8Array(16)), 16);
});

test('once only the end of the input is left, it counts as waiting and the read finds it at once', () => {
  const buffer = Ring.create(16);
  const writer = Ring.writer(buffer);
  const reader = Ring.reader(buffer);
  writer.write('go\n');
  writer.close();
  assert.equal(reader.waiting(), 3);
  assert.equal(reader.read(new Uint8Array(100)), 3);
  assert.equal(reader.waiting(), 1);
  assert.equal(reader.read(new Uint8Array(100)), 0);
});

test('only power-of-two capacities are accepted', () => {
  for (const capacity of [0, 3, 100, 1.5, 2 ** 31]) assert.throws(() => Ring.create(capacity), RangeError, String(capacity));
  assert.equal(Ring.create(1024).byteLength, 20 + 1024);
});
