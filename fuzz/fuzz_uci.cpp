// libFuzzer target: the bytes are a UCI conversation. Its lines (made small by
// fuzz_script.h) reach the command loop through standard input, a pipe, so
// that the search's input poll reads the lines that wait behind a "go". The
// engine's output goes to an in-memory file and is checked after each command:
// every "go" answers one "bestmove" that is legal on the board it searched (or
// "0000" when there is none), no self-test line appears, the board stays a
// consistent record and a search gives it back unchanged.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "board/zobrist.h"
#include "board_support.h"
#include "eval/eval.h"
#include "fuzz_script.h"
#include "legal_moves.h"
#include "lines.h"
#include "search/hash_table.h"
#include "uci/commands.h"
#include "uci/input.h"
#include "uci/output.h"
#include "uci/system_io.h"
#include "uci/uci.h"

namespace {

std::jmp_buf end_of_process;
int output_fd = -1;   // the in-memory file behind fd 1
off_t output_read = 0;

[[noreturn]] void Finding(const char* what, const std::string& detail) {
  std::fprintf(stderr, "FINDING: %s\n%s\n", what, detail.c_str());
  std::abort();
}

std::string NewOutput() {
  off_t end = lseek(output_fd, 0, SEEK_END);
  std::string text(static_cast<size_t>(end - output_read), '\0');
  if (!text.empty() && pread(output_fd, text.data(), text.size(), output_read) != static_cast<ssize_t>(text.size()))
    Finding("cannot read the output", "");
  output_read = end;
  return text;
}

void CheckNoSelfTestLines(const std::string& output) {
  for (const std::string& line : SplitLines(output))
    if (line.compare(0, 5, "ERROR") == 0 || line.compare(0, 11, "white test_") == 0) Finding("self-test line", output);
}

// The record is what make and the FEN reader must always leave.
void CheckConsistent(const T_Bitboard* b, const char* where) {
  if (const char* fault = BoardInconsistency(b)) Finding(fault, where);
}

void CheckBestMove(const T_Bitboard* before, const std::string& output) {
  std::string best;
  int count = 0;
  for (const std::string& line : SplitLines(output)) {
    if (line.compare(0, 9, "bestmove ") == 0) {
      best = line.substr(9);
      ++count;
    }
  }
  if (count != 1) Finding("a go without exactly one bestmove", output);
  const std::vector<std::string> legal = LegalMoveTexts(before);
  if (legal.empty()) {
    if (best != "0000") Finding("bestmove without a legal move", output);
    return;
  }
  for (const std::string& m : legal)
    if (m == best) return;
  Finding("illegal bestmove", output);
}

// As a new process would start, except that the keys are drawn at once (the
// drawn flag cannot be taken back): the same keys for every input, no table.
void ResetProcess(T_Engine* engine) {
  ReleaseHashTable();
  ResetZobristRandom();
  InitZobrist();
  ResetEngine(engine);
  output_muted = false;
}

// The loop of UciLoop with the checks around each command.
void RunLoop(T_Engine* engine) {
  T_Bitboard* board = &engine->board;
  static char input_line[kLineSize];
  InitEvalTables();
  while (ReadLine(input_line)) {
    const bool go = std::strncmp(input_line, "go", 2) == 0;
    static T_Bitboard before;
    before = *board;
    if (go) {
      // The reader must accept every line (the rewritten one is what runs).
      T_GoLimits limits;
      ReadGoLimits(input_line, &limits);
    }
    HandleCommand(engine, input_line);
    const std::string output = NewOutput();
    CheckNoSelfTestLines(output);
    CheckConsistent(board, input_line);
    if (go) {
      if (!PositionDifferences(before, *board, false).empty()) Finding("the search changed the board", input_line);
      CheckBestMove(&before, output);
    }
  }
}

}  // namespace

// The process exits of the engine ("quit", a failed table allocation) come back here.
void EndProcess(int) { std::longjmp(end_of_process, 1); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script = FuzzScript(reinterpret_cast<const char*>(data), size);

  // Mostly a pipe, as under a GUI; every fourth input size a file, whose
  // bytes the poll counts differently (and a pipe holds only 64 KiB unread).
  int in_fd;
  int fds[2];
  if (script.size() < 60000 && size % 4 != 0 && pipe(fds) == 0) {
    if (write(fds[1], script.data(), script.size()) != static_cast<ssize_t>(script.size())) std::abort();
    close(fds[1]);
    in_fd = fds[0];
  } else {
    in_fd = memfd_create("fuzz-input", 0);
    if (in_fd < 0 || write(in_fd, script.data(), script.size()) != static_cast<ssize_t>(script.size())) std::abort();
    lseek(in_fd, 0, SEEK_SET);
  }
  const int saved_in = dup(STDIN_FILENO), saved_out = dup(STDOUT_FILENO);
  output_fd = memfd_create("fuzz-output", 0);
  output_read = 0;
  dup2(in_fd, STDIN_FILENO);
  dup2(output_fd, STDOUT_FILENO);
  close(in_fd);

  static T_Engine engine;
  ResetProcess(&engine);
  if (setjmp(end_of_process) == 0) RunLoop(&engine);
  // Whatever came before the end (a "quit" in the middle of a search) is checked too.
  CheckNoSelfTestLines(NewOutput());

  dup2(saved_in, STDIN_FILENO);
  dup2(saved_out, STDOUT_FILENO);
  close(saved_in);
  close(saved_out);
  close(output_fd);
  ReleaseHashTable();
  return 0;
}
