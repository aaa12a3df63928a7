#include "uci/uci.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "board/zobrist.h"
#include "eval/eval.h"
#include "search/hash_table.h"
#include "uci/commands.h"
#include "uci/input.h"
#include "uci/output.h"
#include "uci/report.h"
#include "uci/system_io.h"

const char kEngineName[] = "Ombrix_r5_1_Beta_14_02_2010";
const char kEngineAuthor[] = "Quillon88";

namespace {

// The two messages of the table allocation are single-byte Windows-1251 text.
constexpr char kNoMemory[] = "\xEF\xE0\xEC\xFF\xF2\xE8 \xED\xE5\xF2 \n";
constexpr char kNothingToRelease[] = "\xEE\xF1\xE2\xEE\xE1\xEE\xE6\xE4\xE0\xF2\xFC \xED\xE5\xF7\xE5\xE3\xEE \n";

[[noreturn]] void Fail(const char* message, size_t length) {
  Emit(message, length);
  EndProcess(1);
}

// Every new table is cleared; without the memory for it the process ends.
void ClearNewTable(bool created) {
  if (!created) Fail(kNoMemory, sizeof kNoMemory - 1);
  ClearHashTable();
}

bool StartsWith(const char* line, const char* prefix) {
  return std::strncmp(line, prefix, std::strlen(prefix)) == 0;
}

void SetOptionCommand(const char* line) {
  const char* found = std::strstr(line, "Hash value ");
  if (found == nullptr) return;
  const int megabytes = ReadDecimal(found + 11);
  if (megabytes == -1) return;
  if (!HashTableExists()) Fail(kNothingToRelease, sizeof kNothingToRelease - 1);
  ClearNewTable(ResizeHashTable(megabytes));
}

}  // namespace

int ReadDecimal(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // Accumulate the magnitude and stop growing it once it is past the range.
  long long magnitude = 0;
  const long long limit = static_cast<long long>(INT_MAX) + 1;
  while (*p >= '0' && *p <= '9') {
    if (magnitude <= limit) magnitude = magnitude * 10 + (*p - '0');
    ++p;
  }
  if (negative) return magnitude >= limit ? INT_MIN : static_cast<int>(-magnitude);
  return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

void ResetEngine(T_Engine* engine) {
  std::memset(&engine->board, 0, sizeof(engine->board));
  std::memset(&engine->history, 0, sizeof(engine->history));
  ResetSearch(&engine->search);
  ResetReports();
  ResetInputBuffer();
}

void HandleCommand(T_Engine* engine, const char* line) {
  if (std::strcmp(line, "uci") == 0) {
    T_OutLine out;
    OutStart(&out);
    OutText(&out, "id name ");
    OutText(&out, kEngineName);
    OutText(&out, "\nid author ");
    OutText(&out, kEngineAuthor);
    OutText(&out, "\noption name Hash type spin default 1 min 1 max 1024\n");
    OutFlush(&out);
    InitZobrist();
    ClearNewTable(CreateHashTable());
    Emit("uciok \n");
  } else if (std::strcmp(line, "isready") == 0) {
    InitEvalTables();
    Emit("readyok \n\n");
  } else if (StartsWith(line, "setoption ")) {
    SetOptionCommand(line);
  } else if (StartsWith(line, "position ")) {
    PositionCommand(&engine->board, &engine->history, line);
  } else if (StartsWith(line, "go")) {
    // A search needs keys and a table even when no "uci" came first.
    if (!HashTableExists()) {
      if (!ZobristKeysDrawn()) InitZobrist();
      ClearNewTable(CreateHashTable());
    }
    GoCommand(&engine->board, &engine->history, &engine->search, line);
  } else if (std::strcmp(line, "quit") == 0) {
    ReleaseHashTable();
    EndProcess(1);
  } else if (std::strcmp(line, "ucinewgame") == 0 || StartsWith(line, "debug ") ||
             std::strcmp(line, "ponderhit") == 0 || std::strcmp(line, "stop") == 0) {
    // Accepted and ignored: no search is running while the loop reads.
  } else {
    Emit("WARNING ! Unknown command\n");
  }
}

int UciLoop() {
  // The one engine record; zero-filled, its board is an empty board with Black to move.
  static T_Engine engine;
  static char input_line[kLineSize];
  ResetEngine(&engine);
  // Nothing of the engine goes through stdio buffers; this is for anything that might.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  // The evaluation values are there even for a "go" that no "isready" preceded.
  InitEvalTables();
  while (ReadLine(input_line)) HandleCommand(&engine, input_line);
  return 0;
}
