// The engine's standard input between threads: a byte ring in a
// SharedArrayBuffer. One thread (the page, or the Node.js host) writes and
// never blocks; the engine's worker reads, blocking in Atomics.wait when it
// has nothing, and can count the waiting bytes at any time without blocking,
// which is what its poll during a search needs.
//
// Layout: five Int32 words, then the data bytes.
//   WRITTEN / TAKEN  bytes written and read so far (mod 2^32; the difference
//                    is what waits and never exceeds the capacity)
//   CLOSED           1 once the writer has ended the input
//   CHANGES          bumped by the writer after every change: the reader
//                    sleeps on it, so no change can slip past between its
//                    check and its wait
//   DRAINS           bumped by the reader after it takes bytes: a writer
//                    with a full ring waits on it
// Loaded as a classic script (page, browser worker) or with require (Node.js).
(function (root) {
  'use strict';

  const WRITTEN = 0;
  const TAKEN = 1;
  const CLOSED = 2;
  const CHANGES = 3;
  const DRAINS = 4;
  const HEADER_BYTES = 4 * 5;
  const DEFAULT_CAPACITY = 1 << 20;

  function create(capacity = DEFAULT_CAPACITY) {
    // A power of two divides 2^32, so slots stay contiguous when the
    // counters wrap.
    if (!Number.isInteger(capacity) || capacity < 1 || capacity > (1 << 30) ||
        (capacity & (capacity - 1)) !== 0) {
      throw new RangeError('ring capacity must be a power of two from 1 byte to 1 GiB');
    }
    return new SharedArrayBuffer(HEADER_BYTES + capacity);
  }

  function views(buffer) {
    return {
      control: new Int32Array(buffer, 0, 5),
      data: new Uint8Array(buffer, HEADER_BYTES),
    };
  }

  function pending(control) {
    return (Atomics.load(control, WRITTEN) - Atomics.load(control, TAKEN)) >>> 0;
  }

  // The writing end. write() copies what fits at once and keeps the rest in a
  // queue that it moves on as the reader makes room; it never blocks.
  // options.onDrain is called when a queue that had formed has emptied.
  function writer(buffer, options = {}) {
    const { control, data } = views(buffer);
    const capacity = data.length;
    const queue = [];
    let waitingForRoom = false;
    let closeRequested = false;
    let hadQueue = false;

    function commit() {
      Atomics.add(control, CHANGES, 1);
      Atomics.notify(control, CHANGES);
    }

    // Copies queued bytes while there is room; true when the queue is empty.
    function pump() {
      let moved = false;
      // Read before the room is measured: a drain after that changes it, so
      // the wait below cannot miss the reader's last drain.
      let drains = Atomics.load(control, DRAINS);
      while (queue.length > 0) {
        drains = Atomics.load(control, DRAINS);
        const room = capacity - pending(control);
        if (room === 0) break;
        const chunk = queue[0];
        const n = Math.min(room, chunk.length);
        const written = Atomics.load(control, WRITTEN) >>> 0;
        const start = written % capacity;
        const first = Math.min(n, capacity - start);
        data.set(chunk.subarray(0, first), start);
        if (n > first) data.set(chunk.subarray(first, n), 0);
        Atomics.store(control, WRITTEN, (written + n) | 0);
        moved = true;
        if (n === chunk.length) queue.shift();
        else queue[0] = chunk.subarray(n);
      }
      if (queue.length === 0 && closeRequested) Atomics.store(control, CLOSED, 1);
      if (moved || (queue.length === 0 && closeRequested)) commit();
      if (queue.length > 0) waitForRoom(drains);
      else if (moved && hadQueue && options.onDrain) options.onDrain();
      hadQueue = queue.length > 0;
      return queue.length === 0;
    }

    function waitForRoom(drains) {
      if (waitingForRoom) return;
      waitingForRoom = true;
      const again = () => { waitingForRoom = false; pump(); };
      if (typeof Atomics.waitAsync === 'function') {
        const result = Atomics.waitAsync(control, DRAINS, drains);
        if (result.async) result.value.then(again);
        else queueMicrotask(again);
      } else {
        setTimeout(again, 5);
      }
    }

    return {
      // Bytes (Uint8Array) or text (UTF-8 encoded). False once closed.
      write(bytes) {
        if (closeRequested) return false;
        if (typeof bytes === 'string') bytes = new TextEncoder().encode(bytes);
        if (bytes.length === 0) return true;
        queue.push(new Uint8Array(bytes));  // a copy: the caller may reuse its buffer
        pump();
        return true;
      },
      // End of input, after everything written before it has been read.
      close() {
        if (closeRequested) return;
        closeRequested = true;
        pump();
      },
      // Bytes accepted by write() but not yet in the ring.
      queued() {
        return queue.reduce((sum, chunk) => sum + chunk.length, 0);
      },
    };
  }

  // The reading end, for the engine's worker.
  function reader(buffer) {
    const { control, data } = views(buffer);
    const capacity = data.length;
    return {
      // Never blocks: the bytes not yet read, or 1 once the input has ended
      // and only its end is left to read (read then returns 0 at once).
      waiting() {
        const available = pending(control);
        if (available > 0) return available;
        return Atomics.load(control, CLOSED) === 1 ? 1 : 0;
      },
      // Blocks until bytes or the end of input come; fills target
      // (Uint8Array) with what there is and returns the count, 0 at the end.
      read(target) {
        if (target.length === 0) return 0;
        for (;;) {
          const changes = Atomics.load(control, CHANGES);
          const available = pending(control);
          if (available > 0) {
            const taken = Atomics.load(control, TAKEN) >>> 0;
            const n = Math.min(available, target.length);
            const start = taken % capacity;
            const first = Math.min(n, capacity - start);
            target.set(data.subarray(start, start + first), 0);
            if (n > first) target.set(data.subarray(0, n - first), first);
            Atomics.store(control, TAKEN, (taken + n) | 0);
            Atomics.add(control, DRAINS, 1);
            Atomics.notify(control, DRAINS);
            return n;
          }
          if (Atomics.load(control, CLOSED) === 1) return 0;
          Atomics.wait(control, CHANGES, changes);
        }
      },
    };
  }

  const api = { create, writer, reader, DEFAULT_CAPACITY };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.OmbrixRing = api;
})(typeof self !== 'undefined' ? self : globalThis);
