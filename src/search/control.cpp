#include <chrono>
#include <cstring>

#include "search/search_internal.h"

namespace {
const std::chrono::steady_clock::time_point process_start = std::chrono::steady_clock::now();
}

int Clock() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - process_start);
  // Wraps after 24.8 days; ClockDifference keeps durations right across the wrap.
  return static_cast<int>(static_cast<u32>(ms.count()));
}

int ClockDifference(int later, int earlier) {
  return static_cast<int>(static_cast<u32>(later) - static_cast<u32>(earlier));
}

double SecondsSince(int start) {
  double seconds = ClockDifference(Clock(), start) / 1000.0;
  return seconds < 0.01 ? 0.01 : seconds;
}

void ResetSearch(T_SearchControl* control) { std::memset(control, 0, sizeof(*control)); }

// A tenth of the move time, at least 5 ms and at most 50 ms: room for the
// last stretch between two clock readings, the unwinding, the reply, and a
// time slice lost to other processes on a busy machine.
int MoveTimeReserveMs(int movetime_ms) {
  const int reserve = movetime_ms / 10;
  return reserve < 5 ? 5 : (reserve > 50 ? 50 : reserve);
}

void CheckDeadline(T_SearchControl* control) {
  control->clock_countdown = kClockCheckInterval;
  if (ClockDifference(Clock(), control->go_clock) >= control->aim_ms) control->stop = 1;
}

// The one place where the search looks at its input and the clock while it
// thinks: the caller's poll decides what a waiting line means.
void PollAndClock(T_SearchControl* control) {
  if (control->reports->poll()) control->stop = 1;
  control->now_clock = Clock();
  control->elapsed_seconds = ClockDifference(control->now_clock, control->start_clock) / 1000.0;
  if (control->elapsed_seconds < 0.01) control->elapsed_seconds = 0.01;
  if (control->max_time > 0 && control->elapsed_seconds > control->max_time) control->stop = 1;
}
