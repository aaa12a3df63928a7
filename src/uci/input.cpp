#include "uci/input.h"

#include <climits>
#include <cstring>

#include "uci/system_io.h"

// Standard input is read by SystemRead into chunk only; stdio never touches
// it, so the poller can count every byte not yet handed out. The line being
// assembled is kept in partial between reads, so that the search's poll can
// leave an unfinished line for later without blocking on it.
namespace {

char chunk[1 << 16];
size_t chunk_pos = 0;
size_t chunk_end = 0;

// Up to kLineSize characters are kept: the last one may still be a carriage
// return that the line feed turns out to follow.
char partial[kLineSize];
size_t partial_length = 0;
bool partial_too_long = false;
bool input_ended = false;

// Moves the bytes of the line being assembled from chunk to partial; true
// when its line feed was among them (it is consumed).
bool TakeFromChunk() {
  const char* start = chunk + chunk_pos;
  const size_t available = chunk_end - chunk_pos;
  const char* lf = static_cast<const char*>(std::memchr(start, '\n', available));
  const size_t take = lf ? static_cast<size_t>(lf - start) : available;
  if (!partial_too_long) {
    const size_t room = kLineSize - partial_length;
    if (take > room) {
      partial_too_long = true;
    } else {
      std::memcpy(partial + partial_length, start, take);
      partial_length += take;
    }
  }
  chunk_pos += take;
  if (lf == nullptr) return false;
  ++chunk_pos;
  return true;
}

// Reads more of standard input into the empty chunk; false at its end.
bool Refill() {
  chunk_pos = 0;
  chunk_end = SystemRead(chunk, sizeof(chunk));
  if (chunk_end == 0) input_ended = true;
  return chunk_end > 0;
}

// Hands the assembled line out: false when it is too long (kLineSize
// characters or more once one trailing carriage return is removed).
bool FinishLine(char* buf) {
  size_t length = partial_length;
  bool too_long = partial_too_long;
  if (!too_long && length > 0 && partial[length - 1] == '\r') --length;
  else if (length == kLineSize) too_long = true;
  partial_length = 0;
  partial_too_long = false;
  if (too_long) {
    buf[0] = 0;
    return false;
  }
  std::memcpy(buf, partial, length);
  buf[length] = 0;
  return true;
}

}  // namespace

bool ReadLine(char* buf) {
  for (;;) {
    if (chunk_pos < chunk_end) {
      const bool complete = TakeFromChunk();
      // kLineSize characters without a carriage return last cannot end well.
      if (!complete && partial_length == kLineSize && partial[kLineSize - 1] != '\r') partial_too_long = true;
      if (partial_too_long) {
        // The loop stops at such a line at once, without waiting for its end.
        partial_length = 0;
        buf[0] = 0;
        return false;
      }
      if (complete) return FinishLine(buf);
      continue;
    }
    if (input_ended || !Refill()) break;
  }
  if (partial_length == 0) {
    buf[0] = 0;
    return false;
  }
  return FinishLine(buf);
}

T_Poll PollLine(char* buf) {
  for (;;) {
    if (chunk_pos < chunk_end) {
      if (TakeFromChunk()) {
        FinishLine(buf);  // a line too long comes out empty
        return T_Poll::kLine;
      }
      continue;
    }
    if (!input_ended) {
      if (SystemInputWaiting() > 0 && Refill()) continue;
      if (!input_ended) return T_Poll::kNothing;
    }
    // The end of the input ends its last line too (one too long is dropped).
    if (partial_length > 0 && FinishLine(buf)) return T_Poll::kLine;
    partial_length = 0;
    partial_too_long = false;
    buf[0] = 0;
    return T_Poll::kEnded;
  }
}

size_t BufferedInputBytes() { return (chunk_end - chunk_pos) + partial_length; }

void ResetInputBuffer() {
  chunk_pos = chunk_end = 0;
  partial_length = 0;
  partial_too_long = false;
  input_ended = false;
}

int InputAvailable() {
  // The system is asked even when the buffer answers: its first call sets up
  // the console, and that must not wait for the buffer to run dry.
  const int waiting = SystemInputWaiting();
  const size_t buffered = chunk_end - chunk_pos;
  if (buffered > 0) return buffered > INT_MAX ? INT_MAX : static_cast<int>(buffered);
  if (input_ended) return 1;
  return waiting;
}
