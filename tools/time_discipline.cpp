// Time discipline through the real binary: one engine process, as a GUI keeps
// it, is given "go movetime M" for move times from 20 ms to 1 s on quiet,
// tactical and crowded positions. The time from writing the "go" line to
// reading "bestmove" is measured; the overrun is that time minus M. Prints the
// overruns per move time and over all, and fails (status 1) only when the
// largest overrun exceeds --fail-over-ms (when given), or when an answer is
// missing or illegal.
//
//   ombrix_timing [--engine PATH] [--short] [--repeat N] [--fail-over-ms N]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board_support.h"
#include "arguments.h"
#include "legal_moves.h"
#include "uci_process.h"

namespace {

struct T_Position {
  const char* name;
  const char* fen;
};

const T_Position kPositions[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
    {"quiet endgame", "8/5pk1/6p1/8/3R4/6P1/5PK1/1r6 b - - 0 45"},
    {"tactical", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
    {"sharp middlegame", "r1b2rk1/2q1bppp/p2ppn2/1p6/3BPP2/2N2B2/PPPQ2PP/R4R1K b - - 0 14"},
    {"many queens", "1k6/1pp5/8/QQQQQQQQ/qqqqqqqq/8/5PP1/6K1 w - - 0 1"},
};

struct T_Options {
  std::string engine = OMBRIX_BINARY;
  bool short_run = false;
  int repeat = 2;
  long long fail_over_ms = -1;
};

long long Median(std::vector<long long> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}


}  // namespace

int main(int argc, char** argv) {
  T_Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    long long v = 0;
    bool ok = true;
    if (a == "--short") options.short_run = true;
    else if (a == "--engine" && i + 1 < argc) options.engine = argv[++i];
    else if (a == "--repeat" && i + 1 < argc && (ok = ReadNumber(argv[++i], 1, &v))) options.repeat = static_cast<int>(v);
    else if (a == "--fail-over-ms" && i + 1 < argc && (ok = ReadNumber(argv[++i], 0, &v))) options.fail_over_ms = v;
    else ok = false;
    if (!ok) {
      std::fprintf(stderr, "usage: ombrix_timing [--engine PATH] [--short] [--repeat N] [--fail-over-ms N]\n");
      return 2;
    }
  }
  const std::vector<int> movetimes = options.short_run ? std::vector<int>{20, 100, 200}
                                                       : std::vector<int>{20, 50, 100, 200, 500, 1000};
  const int repeat = options.short_run ? 1 : options.repeat;

  InitZobrist();
  T_Process engine;
  std::string line;
  if (!ProcessStart(&engine, {}, options.engine) || !ProcessWriteLine(&engine, "uci") ||
      !ProcessReadUntil(&engine, "uciok", &line, 10000)) {
    std::fprintf(stderr, "the engine did not start: %s\n", options.engine.c_str());
    return 1;
  }

  bool failed = false;
  std::vector<long long> all;
  std::printf("%9s %8s %8s %8s   (overrun: ms after the move time; negative: early)\n", "movetime", "median",
              "largest", "searches");
  for (int movetime : movetimes) {
    std::vector<long long> overruns;
    for (int r = 0; r < repeat; ++r) {
      for (const T_Position& p : kPositions) {
        const std::string position = std::string("position fen ") + p.fen;
        // "isready" first, so that the clock starts with the engine waiting for "go".
        if (!ProcessWriteLine(&engine, position) || !ProcessWriteLine(&engine, "isready") ||
            !ProcessReadUntil(&engine, "readyok", &line, 10000)) {
          std::fprintf(stderr, "no readyok before the search on %s\n", p.name);
          return 1;
        }
        const long long sent = ProcessNowMs();
        if (!ProcessWriteLine(&engine, "go movetime " + std::to_string(movetime)) ||
            !ProcessReadUntil(&engine, "bestmove ", &line, movetime + 30000)) {
          std::fprintf(stderr, "no bestmove for movetime %d on %s\n", movetime, p.name);
          return 1;
        }
        const long long overrun = ProcessNowMs() - sent - movetime;
        overruns.push_back(overrun);
        all.push_back(overrun);
        const T_Bitboard board = BoardFromFen(p.fen);
        bool legal = false;
        for (const std::string& m : LegalMoveTexts(&board)) legal = legal || line == "bestmove " + m;
        if (!legal) {
          std::fprintf(stderr, "illegal answer \"%s\" on %s\n", line.c_str(), p.name);
          failed = true;
        }
      }
    }
    std::printf("%9d %8lld %8lld %8zu\n", movetime, Median(overruns),
                *std::max_element(overruns.begin(), overruns.end()), overruns.size());
  }
  const long long largest = *std::max_element(all.begin(), all.end());
  std::printf("all: %zu searches, median overrun %lld ms, largest overrun %lld ms\n", all.size(), Median(all), largest);
  ProcessWriteLine(&engine, "quit");
  ProcessWait(&engine);
  if (options.fail_over_ms >= 0 && largest > options.fail_over_ms) {
    std::printf("FAIL: an answer came %lld ms after its move time (allowed: %lld ms)\n", largest,
                options.fail_over_ms);
    failed = true;
  }
  return failed ? 1 : 0;
}
