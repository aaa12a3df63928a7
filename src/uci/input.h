#pragma once
// Line input from standard input: the command loop's blocking read, the
// search's poll that never blocks, and the test whether input waits.
#include <cstddef>

constexpr size_t kLineSize = 65536;

// Reads one line from standard input into buf (kLineSize bytes): the characters
// up to a line feed, which is consumed and not stored, and a carriage return
// before it removed. Returns false at end of input, on a read error, and for a
// line of kLineSize or more characters without a line feed. A last line
// without its line feed still counts.
bool ReadLine(char* buf);

enum class T_Poll { kNothing, kLine, kEnded };
// Never blocks: takes what standard input holds now and returns the next
// complete line in buf (kLine), or kNothing while no complete line is there
// (the bytes of an unfinished one are kept for the next read, whether by this
// poll or by ReadLine), or kEnded once the input has ended and every line is
// handed out. A line that is too long is dropped: it comes as an empty line.
T_Poll PollLine(char* buf);

// Bytes read from standard input but not yet handed out.
size_t BufferedInputBytes();
// Non-blocking: non-zero when something waits to be read (bytes of a line, or
// the end of the input).
int InputAvailable();
// Forgets everything read and not handed out, and the end of input (for tests
// that swap standard input).
void ResetInputBuffer();
