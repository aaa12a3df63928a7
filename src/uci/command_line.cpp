#include "uci/command_line.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "board/notation.h"
#include "movegen/movegen.h"
#include "uci/output.h"
#include "uci/uci.h"

namespace {

// Deep enough for any count that can finish, shallow enough that the frames
// (one move list each) always fit on the stack.
constexpr int kMaxPerftDepth = 64;

}  // namespace

bool ParseArgumentNumber(const char* text, int min, int max, int* value) {
  if (text == nullptr || *text == 0) return false;
  long long n = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    n = n * 10 + (*p - '0');
    if (n > max) return false;
  }
  if (n < min) return false;
  *value = static_cast<int>(n);
  return true;
}

int PerftCommand(int argc, char** argv) {
  // "--full" only right after "perft", so that a FEN never loses a word.
  const bool full = argc >= 3 && std::strcmp(argv[2], "--full") == 0;
  const int first = full ? 3 : 2;  // the depth's argument
  int depth = 0;
  if (argc <= first || !ParseArgumentNumber(argv[first], 0, kMaxPerftDepth, &depth)) {
    std::fprintf(stderr,
                 "usage: ombrix perft DEPTH [FEN...]  (DEPTH: 0 to %d)\n"
                 "       ombrix perft --full DEPTH [FEN...]  (every move of the last ply made and tested)\n",
                 kMaxPerftDepth);
    std::fflush(stderr);
    return 2;
  }
  std::string fen = "fen";
  for (int i = first + 1; i < argc; ++i) {
    fen += ' ';
    fen += argv[i];
  }
  T_Bitboard board{};
  ReadFen(&board, argc > first + 1 ? fen.c_str() : start_fen);

  // One line per legal root move, in generation order, with its leaf count.
  T_MoveList legal;
  static u64 leaves[kMaxMoves];
  const u64 total = PerftDivide(&board, depth, &legal, leaves, full);
  T_OutLine out;
  OutStart(&out);
  for (int i = 0; i < legal.count; ++i) {
    char text[8];
    MoveText(legal.move[i], text);
    OutText(&out, text);
    OutText(&out, ": ");
    OutUnsigned(&out, leaves[i]);
    OutChar(&out, '\n');
  }
  OutText(&out, "\nNodes searched: ");
  OutUnsigned(&out, total);
  OutChar(&out, '\n');
  OutFlush(&out);
  return 0;
}

int HelpCommand() {
  Emit("usage: ombrix                      the UCI engine on standard input and output (what a GUI starts)\n"
       "       ombrix bench [DEPTH]        search a fixed set of positions (default depth 10) and print\n"
       "                                   the node counts, the time and the nodes per second\n"
       "       ombrix perft DEPTH [FEN...] count the leaves of the legal move tree, per root move\n"
       "       ombrix --version            print the engine's name\n"
       "       ombrix --help               print this text\n");
  return 0;
}

int VersionCommand() {
  T_OutLine out;
  OutStart(&out);
  OutText(&out, kEngineName);
  OutText(&out, " by ");
  OutText(&out, kEngineAuthor);
  OutChar(&out, '\n');
  OutFlush(&out);
  return 0;
}
