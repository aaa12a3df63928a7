#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "board/makemove.h"
#include "board/notation.h"
#include "movegen_fixture.h"

// The counted last ply of perft against the walk that makes and tests every
// move: node by node over whole trees, root move by root move, on the
// published positions, on positions reached by random play from them and on
// random boards that the FEN reader accepts however odd they are.

namespace {

int CountFor(T_Bitboard* board) {
  return ForSide(board->colour_move, [&]<int C>(T_Side<C>) { return CountLegalMoves<C>(board); });
}

void MakeAny(T_Bitboard* board, const T_MoveList* list, int i, T_Undo* undo) {
  ForSide(board->colour_move, [&]<int C>(T_Side<C>) { MakeMove<C>(board, list, i, undo); });
}

// After make the mover is the side not to move.
void UnmakeAny(T_Bitboard* board, const T_MoveList* list, int i, const T_Undo* undo) {
  ForSide(board->colour_move, [&]<int C>(T_Side<C>) { UnmakeMove<T_Side<C>::kEnemy>(board, list, i, undo); });
}

std::string Text(int move) {
  char text[8];
  MoveText(move, text);
  return text;
}

// The path with one more move appended, " e2e4" style.
std::string Extended(const std::string& path, int move) {
  std::string longer = path;
  longer += ' ';
  longer += Text(move);
  return longer;
}

// Compares the count with the legal list at every node down to depth plies
// (the board is left as it was); the first difference is reported with the
// moves that lead to it.
bool SameCountEverywhere(T_Bitboard* board, int depth, const std::string& path, std::string* failure) {
  T_MoveList legal;
  GenerateLegalMoves(board, &legal);
  T_Bitboard before;
  std::memcpy(&before, board, sizeof before);
  const int counted = CountFor(board);
  if (std::memcmp(&before, board, sizeof before) != 0) {
    *failure = "board changed by the count after" + path;
    return false;
  }
  if (counted != legal.count) {
    *failure = "after" + path + ": counted " + std::to_string(counted) + ", made and tested " +
               std::to_string(legal.count);
    return false;
  }
  if (depth <= 1) return true;
  for (int i = 0; i < legal.count; ++i) {
    T_Undo undo;
    MakeAny(board, &legal, i, &undo);
    const bool same = SameCountEverywhere(board, depth - 1, Extended(path, legal.move[i]), failure);
    UnmakeAny(board, &legal, i, &undo);
    if (!same) return false;
  }
  return true;
}

void ExpectSameCountEverywhere(const char* fen, int depth) {
  T_Bitboard board = BoardFromFen(fen);
  std::string failure;
  EXPECT_TRUE(SameCountEverywhere(&board, depth, "", &failure)) << fen << "\n" << failure;
}

// Leaves below each legal root move, by the counted and by the full walk.
void ExpectSameDivide(const char* fen, int depth) {
  T_Bitboard board = BoardFromFen(fen);
  T_MoveList legal;
  GenerateLegalMoves(&board, &legal);
  for (int i = 0; i < legal.count; ++i) {
    T_Undo undo;
    MakeAny(&board, &legal, i, &undo);
    const u64 counted = Perft(&board, depth - 1);
    const u64 full = PerftFull(&board, depth - 1);
    UnmakeAny(&board, &legal, i, &undo);
    EXPECT_EQ(counted, full) << fen << " " << Text(legal.move[i]) << " depth " << depth;
  }
}

// The published positions (and the fourth one mirrored, for the Black twins).
const char* const kPublished[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
};

TEST(CountLegalMoves, EveryNodeOfThePublishedTrees) {
  for (const char* fen : kPublished) ExpectSameCountEverywhere(fen, 3);
}

TEST(CountLegalMoves, DivideOfThePublishedPositions) {
  for (const char* fen : kPublished) ExpectSameDivide(fen, 3);
  // Deeper where the tree is narrow: en passant along the king's rank.
  ExpectSameDivide("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5);
}

// Each rule of the count on a board built to exercise it.
TEST(CountLegalMoves, BoardsThatExerciseEachRule) {
  const char* fens[] = {
      // Pins of every piece kind along files, ranks and diagonals; a pinned
      // pawn that may only push, one that may only take its pinner.
      "4r3/8/8/1q2P3/4N3/2B5/r1RK2Pr/8 w - - 0 1",
      "7k/8/8/4q3/8/2P5/1K6/8 w - - 0 1",
      "7k/8/8/8/2b5/1P6/K7/8 w - - 0 1",
      "k7/4r3/8/8/8/8/4P3/4K3 w - - 0 1",
      // Check by a slider (block or capture), by a knight, by a pawn; double check.
      "4k3/8/8/8/8/8/3PPP2/r3K2R w K - 0 1",
      "4k3/8/8/8/8/5n2/3P4/R3K2R w KQ - 0 1",
      "4k3/8/8/8/8/8/3p4/4K3 w - - 0 1",
      "4k3/8/8/8/8/5n2/8/4K2r w - - 0 1",
      // Castling: through an attacked square, with b1 attacked (allowed), out of check.
      "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
      "4k3/8/8/8/8/8/8/Rr2K2R w KQ - 0 1",
      "1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1",
      "4k3/8/8/8/2b5/8/8/R3K2R w KQ - 0 1",
      // En passant: legal, exposing the king along the rank, evading a pawn check.
      "8/8/8/KPp4r/8/8/8/7k w - c6 0 1",
      "8/8/8/8/k1pP3R/8/8/7K b - d3 0 1",
      "8/8/8/2k5/3Pp3/8/8/7K b - d3 0 1",
      // The king steps into lines its own body was blocking.
      "8/8/8/8/8/8/r2K4/7k w - - 0 1",
      // Kings next to each other: either side may take the other's king.
      "8/8/8/3kK3/8/8/8/8 w - - 0 1",
      // A black king on a2..f2 is not attacked by white pawns on rank 1.
      "8/8/8/8/8/8/3k4/2P1P2K b - - 0 1",
      "8/8/8/8/8/8/6k1/5P1K b - - 0 1",
      // Boards the direct count leaves to make and test: no king, two kings,
      // pawns on the mover's first or last rank, more moves than a list holds.
      "8/8/8/8/8/8/8/R7 w - - 0 1",
      "k7/8/8/8/8/8/8/K3K2R w K - 0 1",
      "k6P/8/8/8/8/8/8/P3K3 w - - 0 1",
      "k7/8/8/8/8/8/8/p3K2p b - - 0 1",
      "QQQQQQQQ/Q6Q/Q6Q/Q6Q/Q6Q/n1Q4Q/Q3QQ1Q/KQQQ1nnQ w - - 0 1",
      "QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/8/8/8/K6k w - - 0 1",
  };
  for (const char* fen : fens) ExpectSameCountEverywhere(fen, 3);
}

// A board of random pieces, read by the FEN reader as any text would be. Most
// have one king a side and no pawn on the first or last rank, so that the
// direct count has to answer; the others (no king, extra kings, pawns where
// no game puts them) go to make and test, or, for the enemy's pawns on those
// ranks, test the king's own pawn rule. Some have king and rooks at home
// for castling and a pawn that has just passed an en-passant square.
std::string RandomFen(std::mt19937* rng) {
  const char kPieces[] = "PPPPNNBBRRQpppppnnbbrrq";
  char board[64];
  std::uniform_int_distribution<int> any(0, 99);
  const int density = 5 + any(*rng) % 40;
  const bool odd_pawns = any(*rng) < 30;
  for (int s = 0; s < 64; ++s) {
    char c = any(*rng) < density ? kPieces[any(*rng) % (sizeof kPieces - 1)] : '.';
    if ((c == 'P' || c == 'p') && (s < 8 || s >= 56) && !odd_pawns) c = '.';
    board[s] = c;
  }
  if (any(*rng) < 50) {
    board[4] = 'K', board[0] = 'R', board[7] = 'R';
    board[60] = 'k', board[56] = 'r', board[63] = 'r';
  } else {
    board[any(*rng) % 64] = 'K';
    board[any(*rng) % 64] = 'k';
  }
  if (any(*rng) < 10) board[any(*rng) % 64] = any(*rng) < 50 ? 'K' : 'k';  // maybe a second king
  if (any(*rng) < 5) {  // or none
    for (char& c : board)
      if (c == 'K') c = '.';
  }
  const bool white = any(*rng) < 50;
  // A pawn that has just passed the square, and one beside it to take it.
  std::string passant = "-";
  const int file = any(*rng) % 8;
  if (any(*rng) < 40) {
    const int pushed = white ? 32 + file : 24 + file;
    const int neighbour = pushed + (file == 0 ? 1 : file == 7 ? -1 : (any(*rng) < 50 ? 1 : -1));
    board[pushed] = white ? 'p' : 'P';
    board[neighbour] = white ? 'P' : 'p';
    board[white ? pushed + 8 : pushed - 8] = '.';
    passant = std::string(1, static_cast<char>('a' + file)) + (white ? '6' : '3');
  }
  std::string fen;
  for (int rank = 7; rank >= 0; --rank) {
    int gap = 0;
    for (int f = 0; f < 8; ++f) {
      char c = board[rank * 8 + f];
      if (c == '.') {
        ++gap;
        continue;
      }
      if (gap) fen += static_cast<char>('0' + gap);
      gap = 0;
      fen += c;
    }
    if (gap) fen += static_cast<char>('0' + gap);
    if (rank) fen += '/';
  }
  fen += white ? " w " : " b ";
  std::string rights;
  for (char r : {'K', 'Q', 'k', 'q'})
    if (any(*rng) < 70) rights += r;
  fen += rights.empty() ? "-" : rights;
  return fen + " " + passant + " 0 1";
}

TEST(CountLegalMoves, RandomBoardsOfAnyMaterial) {
  std::mt19937 rng(20240611);
  for (int i = 0; i < 1000; ++i) {
    const std::string fen = RandomFen(&rng);
    ExpectSameCountEverywhere(fen.c_str(), 2);
    if (i % 8 == 0) ExpectSameDivide(fen.c_str(), 3);
  }
}

// Random games from the published positions: every position on the way, and
// the two plies below it, counted both ways.
TEST(CountLegalMoves, RandomPlayFromThePublishedPositions) {
  std::mt19937 rng(7);
  for (const char* fen : kPublished) {
    for (int game = 0; game < 6; ++game) {
      T_Bitboard board = BoardFromFen(fen);
      std::string path;
      for (int ply = 0; ply < 80; ++ply) {
        std::string failure;
        ASSERT_TRUE(SameCountEverywhere(&board, 2, "", &failure)) << fen << " then" << path << "\n" << failure;
        T_MoveList legal;
        GenerateLegalMoves(&board, &legal);
        if (legal.count == 0) break;
        const int pick = std::uniform_int_distribution<int>(0, legal.count - 1)(rng);
        T_Undo undo;
        path = Extended(path, legal.move[pick]);
        MakeAny(&board, &legal, pick, &undo);
      }
    }
  }
}

}  // namespace
