#pragma once
#include <cstddef>

// The platform layer: the engine's only contact with the operating system's
// standard streams, and the end of the process.
// Each platform has its own file (system_io_posix.cpp, system_io_windows.cpp,
// and system_io_wasm.cpp for WebAssembly hosts); the compiler picks one of
// them and the others compile to nothing.

// Standard input and output as raw bytes: no line-end translation, no buffering.
void PrepareStandardStreams();
// Waits for input and reads up to size bytes of it. Returns the count, or 0 at
// end of input and on a read error.
size_t SystemRead(char* buffer, size_t size);
// Writes all of text to standard output; false once the reader has gone.
bool SystemWrite(const char* text, size_t length);
// Never blocks: how much input the system holds for standard input beyond what
// SystemRead has returned. 0 means nothing; a positive value promises that
// SystemRead returns at once, with bytes or with 0 at the end of the input
// (the end itself counts as waiting). Its size is the platform's: bytes of a
// pipe or file, events of a console, 1 for "read now".
int SystemInputWaiting();

// Ends the process with status (in a file of its own, end_process.cpp, so that
// a harness can link its own version).
[[noreturn]] void EndProcess(int status);
