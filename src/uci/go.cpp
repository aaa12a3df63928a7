#include <cstring>

#include "search/hash_table.h"
#include "uci/commands.h"
#include "uci/input.h"
#include "uci/output.h"
#include "uci/report.h"
#include "uci/system_io.h"

namespace {

// The tokens of the "go" line, cut in place.
char go_line[kLineSize];
// A line read while the search runs.
char poll_line[kLineSize];

// The next token of go_line, cut off in place; nullptr after the last one.
// A run of spaces is one separator.
char* NextToken(char** cursor) {
  char* p = *cursor;
  while (*p == ' ') ++p;
  if (*p == 0) {
    *cursor = p;
    return nullptr;
  }
  char* token = p;
  while (*p && *p != ' ') ++p;
  if (*p) *p++ = 0;
  *cursor = p;
  return token;
}

// Whether the running search is "go infinite", which only "stop", "quit" or
// the end of the input ends.
bool infinite_search = false;

// Input that arrives while the search runs: "isready" is answered at once (a
// GUI may wait for it during a search), "stop" unwinds the search, "quit"
// ends the process, and the end of the input stops an infinite search (its
// GUI has gone); any other line is dropped. An unfinished line waits for its
// line feed without holding the search up.
int PollDuringSearch() {
  switch (PollLine(poll_line)) {
    case T_Poll::kNothing:
      return 0;
    case T_Poll::kEnded:
      return infinite_search ? 1 : 0;
    case T_Poll::kLine:
      break;
  }
  if (std::strcmp(poll_line, "quit") == 0) {
    ReleaseHashTable();
    EndProcess(1);
  }
  if (std::strcmp(poll_line, "stop") == 0) return 1;
  if (std::strcmp(poll_line, "isready") == 0) Emit("readyok \n\n");
  return 0;
}

}  // namespace

void ReadGoLimits(const char* line, T_GoLimits* limits) {
  size_t length = strnlen(line, sizeof(go_line) - 1);
  std::memcpy(go_line, line, length);
  go_line[length] = 0;

  limits->depth = -1;
  limits->infinite = false;
  limits->wtime = limits->btime = limits->movetime = -1.0;

  char* cursor = go_line;
  NextToken(&cursor);  // the command word
  // A parameter word without a value after it is ignored.
  while (char* word = NextToken(&cursor)) {
    if (std::strcmp(word, "infinite") == 0) {
      limits->infinite = true;
      continue;
    }
    bool depth = std::strcmp(word, "depth") == 0;
    bool wtime = std::strcmp(word, "wtime") == 0;
    bool btime = std::strcmp(word, "btime") == 0;
    bool movetime = std::strcmp(word, "movetime") == 0;
    bool skipped = std::strcmp(word, "winc") == 0 || std::strcmp(word, "binc") == 0 ||
                   std::strcmp(word, "movestogo") == 0;
    if (!(depth || wtime || btime || movetime || skipped)) continue;
    char* value = NextToken(&cursor);
    if (value == nullptr) break;
    int number = ReadDecimal(value);
    if (depth) limits->depth = number;
    if (wtime) limits->wtime = number / 1000.0;
    if (btime) limits->btime = number / 1000.0;
    if (movetime) limits->movetime = number / 1000.0;
  }
}

void GoCommand(T_Bitboard* board, const T_GameHistory* history, T_SearchControl* search, const char* line) {
  T_GoLimits limits;
  ReadGoLimits(line, &limits);
  const T_SearchReports reports = UciReports(PollDuringSearch);
  infinite_search = limits.infinite;
  Deepening(search, board, history, &limits, &reports);
  infinite_search = false;
}
