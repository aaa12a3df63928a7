#include <gtest/gtest.h>

#include <random>

#include "board/makemove.h"
#include "movegen_fixture.h"

namespace {

TEST(KingAttacked, FirstAttackerInTestOrder) {
  // Rays north, west, south, east, then the diagonals, then knight, king, pawn.
  struct Case {
    const char* fen;
    int white, black;  // WhiteKingAttacked, BlackKingAttacked
  } cases[] = {
      {"k3r3/8/8/8/8/8/8/4K3 w - - 0 1", 4, 0},
      {"k3r3/8/8/8/8/8/4P3/4K3 w - - 0 1", 0, 0},  // first blocker is white
      {"k3r3/8/8/8/8/8/4n3/4K3 w - - 0 1", 0, 0},  // first blocker black but no slider
      {"k7/8/8/8/7q/8/8/4K3 w - - 0 1", 5, 0},
      {"k7/8/8/8/7b/8/5P2/4K3 w - - 0 1", 0, 0},
      {"k3r3/8/8/8/1b6/8/8/4K3 w - - 0 1", 4, 0},  // rook before bishop
      {"k7/8/8/8/1b6/8/8/r3K3 w - - 0 1", 4, 0},   // along the rank
      {"k7/8/8/8/8/8/8/1K1r4 w - - 0 1", 4, 0},    // east ray
      {"k7/8/8/8/8/8/8/4K2r w - - 0 1", 4, 0},
      {"k7/8/8/8/8/8/3p4/4K3 w - - 0 1", 1, 0},
      {"k7/8/8/8/8/6p1/7K/8 w - - 0 1", 1, 0},
      {"k7/8/8/8/p7/8/7K/8 w - - 0 1", 0, 0},      // h2 + 9 wraps to a4: no attack
      {"k7/8/8/8/8/8/7p/6K1 w - - 0 1", 1, 0},
      {"k7/8/8/8/8/8/5p2/4K3 w - - 0 1", 1, 0},
      {"k7/8/8/8/8/8/4p3/4K3 w - - 0 1", 0, 0},    // straight ahead is no attack
      {"k7/8/8/8/8/5n2/3p4/4K3 w - - 0 1", 2, 0},  // knight before pawn
      {"8/8/8/8/8/8/3pk3/4K3 w - - 0 1", 6, 6},    // king before pawn
      {"K6p/8/8/8/8/8/8/k7 w - - 0 1", 0, 0},      // rank 8: no pawn test, no wrap to h8
      {"4k3/8/8/8/8/8/8/4R3 b - - 0 1", 0, 4},
      {"4k3/3P4/8/8/8/8/8/K7 b - - 0 1", 0, 1},
      {"4k3/5P2/8/8/8/8/8/K7 b - - 0 1", 0, 1},
      {"P6k/8/8/8/8/8/8/K7 b - - 0 1", 0, 0},      // h8 - 7 wraps to a8: no attack
      {"4k3/8/3N4/8/8/8/8/K7 b - - 0 1", 0, 2},
      {"4k3/8/8/8/B7/8/8/K7 b - - 0 1", 0, 3},
      {"4k3/8/8/8/Q7/8/8/K7 b - - 0 1", 0, 5},
      {"8/8/8/8/8/8/6k1/5P2 b - - 0 1", 0, 1},     // from g2 on a rank-1 pawn is seen
      {"8/8/8/8/8/8/1k6/2P4K b - - 0 1", 0, 0},    // but not below a2..f2
      {"8/8/8/8/8/8/8/4K3 w - - 0 1", 0, 0},       // no black king: never attacked
      {"8/8/8/8/8/8/8/4k2R b - - 0 1", 0, 4},      // no white king
  };
  for (const Case& c : cases) {
    T_Bitboard b = BoardFromFen(c.fen);
    EXPECT_EQ(WhiteKingAttacked(&b), c.white) << c.fen;
    EXPECT_EQ(BlackKingAttacked(&b), c.black) << c.fen;
  }
}

TEST(CastlingSquareAttacked, BackRankSquares) {
  struct Case {
    const char* fen;
    int colour, square, expected;
  } cases[] = {
      {"4k3/8/8/8/8/2n5/8/4K3 w - - 0 1", 1, 3, 2},   // d1 by a knight
      {"4k3/8/b7/8/8/8/8/4K3 w - - 0 1", 1, 5, 3},    // f1 by a bishop
      {"4k3/8/b7/8/8/8/4P3/4K3 w - - 0 1", 1, 5, 0},  // blocked on e2
      {"4k3/8/8/8/8/8/8/r3K3 w - - 0 1", 1, 2, 4},    // along the rank
      {"4k3/8/8/8/8/8/8/4K2r w - - 0 1", 1, 6, 4},
      {"4k3/8/8/8/8/8/8/4K2r w - - 0 1", 1, 2, 0},    // the king stands between
      {"4k3/8/8/8/8/8/8/4K2r w - - 0 1", 1, 4, 4},
      {"2q1k3/8/8/8/8/8/8/4K3 w - - 0 1", 1, 2, 5},
      {"4k3/8/8/8/8/8/1p6/4K3 w - - 0 1", 1, 2, 1},   // c1 from b2
      {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", 1, 2, 1},   // c1 from d2
      {"4k3/8/8/8/8/8/2p5/4K3 w - - 0 1", 1, 2, 0},
      {"4k3/8/8/8/8/8/5k2/4K3 w - - 0 1", 1, 6, 6},
      {"4k3/8/8/8/8/3n4/3p4/4K3 w - - 0 1", 1, 2, 2}, // knight before pawn
      {"4k3/8/2N5/8/8/8/8/4K3 b - - 0 1", 0, 59, 2},  // d8
      {"4k3/8/8/8/8/B7/8/4K3 b - - 0 1", 0, 61, 3},   // f8
      {"R3k3/8/8/8/8/8/8/4K3 b - - 0 1", 0, 58, 4},
      {"4k3/8/8/8/8/8/8/4K1R1 b - - 0 1", 0, 62, 4},
      {"4k3/6P1/8/8/8/8/8/4K3 b - - 0 1", 0, 61, 1},
      {"4k3/6P1/8/8/8/8/8/4K3 b - - 0 1", 0, 62, 0},
      {"4k3/2K5/8/8/8/8/8/8 b - - 0 1", 0, 59, 6},
  };
  for (const Case& c : cases) {
    T_Bitboard b = BoardFromFen(c.fen);
    int got = c.colour ? WhiteCastlingSquareAttacked(&b, c.square) : BlackCastlingSquareAttacked(&b, c.square);
    EXPECT_EQ(got, c.expected) << c.fen << " square " << c.square;
  }
}

// A move that EvasionSquares rules out (a piece other than the king, not en
// passant, landing off those squares) leaves the king attacked, by the
// legality test's own rules: checked on every such move of positions in check
// along random games, and on hand-made checks (double checks, a check by a
// pawn the black king sees only from g2 up, a rank-1 pawn, two kings). Out of
// check every square is allowed.
TEST(EvasionSquares, RuledOutMovesLeaveTheKingAttacked) {
  const char* fens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "4k3/8/8/8/8/8/8/R2QK2R b - - 0 1",
      "4k3/8/3N4/8/8/8/8/4R1K1 b - - 0 1",           // double check
      "8/8/8/8/8/8/6k1/5P1R b - - 0 1",              // pawn seen from g2
      "8/8/8/8/8/8/1k6/2P1R2K b - - 0 1",            // a pawn not seen below g2
      "4k3/8/8/8/1b6/8/3P4/K3K3 w - - 0 1",          // two kings: the lowest counts
      "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3",
      "8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1",           // checked by the pawn en passant takes
  };
  std::mt19937 rng(3);
  int in_check = 0, ruled_out = 0;
  for (int game = 0; game < 66; ++game) {
    const char* fen = fens[game % std::size(fens)];
    T_Bitboard b = BoardFromFen(fen);
    for (int ply = 0; ply < 40; ++ply) {
      ForSide(b.colour_move, [&]<int C>(T_Side<C>) {
        const u64 evasions = EvasionSquares<C>(&b);
        if (!KingAttacked<C>(&b)) {
          EXPECT_EQ(evasions, ~0ull) << fen << " ply " << ply;
          return;
        }
        ++in_check;
        T_MoveList list;
        GenerateCaptures<C>(&b, &list);
        GenerateQuiet<C>(&b, &list);
        for (int i = 0; i < list.count; ++i) {
          const int m = list.move[i];
          if ((evasions >> MoveTo(m) & 1) || MovePiece(m) == kKing || MoveType(m) == move_taking_passage) continue;
          ++ruled_out;
          T_Undo undo;
          MakeMove<C>(&b, &list, i, &undo);
          EXPECT_NE(KingAttacked<C>(&b), 0) << fen << " ply " << ply << ": " << Describe(list, i);
          UnmakeMove<C>(&b, &list, i, &undo);
        }
      });
      // Random games, steered towards checks: a checking move is taken when there is one.
      T_MoveList legal;
      GenerateLegalMoves(&b, &legal);
      if (legal.count == 0) break;
      int pick = static_cast<int>(rng() % static_cast<unsigned>(legal.count));
      for (int i = 0; i < legal.count; ++i) {
        T_Bitboard after = b;
        T_Undo undo;
        ForSide(b.colour_move, [&]<int C>(T_Side<C>) { MakeMove<C>(&after, &legal, i, &undo); });
        const bool checks = after.colour_move ? WhiteKingAttacked(&after) : BlackKingAttacked(&after);
        if (checks && rng() % 2) pick = i;
      }
      T_Undo undo;
      ForSide(b.colour_move, [&]<int C>(T_Side<C>) { MakeMove<C>(&b, &legal, pick, &undo); });
    }
  }
  EXPECT_GT(in_check, 400);
  EXPECT_GT(ruled_out, 4000);
}

}  // namespace
