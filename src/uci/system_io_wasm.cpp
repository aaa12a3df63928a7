#if defined(__EMSCRIPTEN__)

#include "uci/system_io.h"

#include <emscripten.h>

#include <climits>

// WebAssembly: the engine runs on a worker of its own (a browser Web Worker or
// a Node.js worker thread) and has no standard streams. The host that starts
// it hands the module an object `ombrixIO`:
//   read(bytes)  blocks until input arrives, copies at most bytes.length bytes
//                into the Uint8Array and returns the count, 0 at end of input;
//   waiting()    never blocks: the number of input bytes not yet read, or 1
//                once only the end of the input is left (read returns 0);
//   write(bytes) passes the output bytes on, false once nobody listens.
// Input lives in a SharedArrayBuffer that the host fills from its own thread,
// so it grows while the search runs and the poll sees it (web/ring.js).
// The views are taken per call: memory growth replaces HEAPU8, and nothing
// can grow it while a call is in progress.

EM_JS(int, OmbrixHostRead, (char* buffer, int size), {
  return Module["ombrixIO"]["read"](HEAPU8.subarray(buffer, buffer + size));
});

EM_JS(int, OmbrixHostWaiting, (), {
  return Module["ombrixIO"]["waiting"]();
});

EM_JS(int, OmbrixHostWrite, (const char* text, int length), {
  return Module["ombrixIO"]["write"](HEAPU8.subarray(text, text + length)) ? 1 : 0;
});

void PrepareStandardStreams() {}

size_t SystemRead(char* buffer, size_t size) {
  const int chunk = size > INT_MAX ? INT_MAX : static_cast<int>(size);
  const int n = OmbrixHostRead(buffer, chunk);
  return n > 0 ? static_cast<size_t>(n) : 0;
}

bool SystemWrite(const char* text, size_t length) {
  while (length > 0) {
    const int chunk = length > INT_MAX ? INT_MAX : static_cast<int>(length);
    if (!OmbrixHostWrite(text, chunk)) return false;
    text += chunk;
    length -= static_cast<size_t>(chunk);
  }
  return true;
}

int SystemInputWaiting() { return OmbrixHostWaiting(); }

#endif
