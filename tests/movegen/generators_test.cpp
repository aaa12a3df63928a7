/*
 * Pins down the move generators' output for hand-made positions: the order of pieces, rays and
 * targets, the split of the list into a capture part and a quiet part, the type, victim and sort
 * key of each move word, castling conditions, list overflow, and GeneratesQuiet's single-word
 * answer against a full generation. The Captures and Quiet helpers run a generator on a list
 * prefilled with sentinels, check every word against the board, and render the part under test as
 * text. In the expected texts a move shows its squares, then where present its type (t), victim
 * (x) and sort key (k).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "board/makemove.h"
#include "movegen_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Sentinel for sort keys and guard cells; a slot that still holds it was never written.
constexpr int kUntouched = -31337;

// Every word describes the board it came from: the mover is the own piece on
// `from`, the victim the enemy piece on `to` (behind it for en passant), and
// nothing else captures.
void ExpectWordsMatchBoard(const T_Bitboard& b, const T_MoveList& list) {
  // colour_move nonzero means White to move, so the own and enemy piece-code arrays swap with the
  // side.
  const int* own = b.colour_move ? b.white_name_from_coord : b.black_name_from_coord;
  const int* enemy = b.colour_move ? b.black_name_from_coord : b.white_name_from_coord;
  for (int i = 0; i < list.count; ++i) {
    int m = list.move[i], type = MoveType(m), from = MoveFrom(m), to = MoveTo(m);
    SCOPED_TRACE(Describe(list, i));
    EXPECT_GT(m, 0);
    EXPECT_EQ(MovePiece(m), own[from]);
    // No word may land on a square held by one of the mover's own pieces.
    EXPECT_EQ(own[to], 0);
    int victim = 0;
    // Ordinary captures and the capture promotions (types 22 and up) take their victim from the
    // target square.
    if (type == move_capture || type >= 22) victim = enemy[to];
    // The pawn taken en passant stands one rank behind the target: for White, e5d6 lands on 43 and
    // takes the pawn on 35, d5.
    if (type == move_taking_passage) victim = enemy[b.colour_move ? to - 8 : to + 8];
    EXPECT_EQ(MoveCapture(m), victim);
    // Quiet moves, both castlings and push promotions (types 12 to 15) must land on empty squares.
    if (type == move_quiet || type == move_castling_long || type == move_castling_short || (type >= 12 && type <= 15)) {
      EXPECT_EQ(enemy[to], 0);
    }
    // The first capture_count entries hold exactly the captures, en passant moves and promotions,
    // push promotions included; everything after them is quiet.
    EXPECT_EQ(i < list.capture_count, type == move_capture || type == move_taking_passage || IsPromotion(type));
  }
}

// Every move and key slot gets a sentinel and both counts are -1, so the checks see what the
// generator wrote and whether it set the counts itself.
T_MoveList FreshList() {
  T_MoveList list;
  for (int i = 0; i < kMaxMoves; ++i) list.move[i] = 0, list.sort_key[i] = kUntouched;
  list.capture_count = list.count = -1;
  return list;
}

// A capture-only generation must leave both counts equal, since it adds no quiet part.
Texts Captures(const char* fen) {
  T_Bitboard b = BoardFromFen(fen);
  T_MoveList list = FreshList();
  GenerateCapturesOnly(b, &list);
  EXPECT_EQ(list.capture_count, list.count);
  ExpectWordsMatchBoard(b, list);
  return Describe(list, 0, list.count);
}

// The quiet part of a full generation; its keys must be untouched but for castling.
Texts Quiet(const char* fen) {
  T_Bitboard b = BoardFromFen(fen);
  T_MoveList list = FreshList();
  // A full generation fills the capture part first; only the entries from capture_count on are
  // returned.
  GenerateAll(b, &list);
  ExpectWordsMatchBoard(b, list);
  for (int i = list.capture_count; i < list.count; ++i) {
    if (MoveType(list.move[i]) == move_quiet) {
      // The generator sets no sort key on a plain quiet move; castlings and the capture part carry
      // keys.
      EXPECT_EQ(list.sort_key[i], kUntouched) << Describe(list, i);
    }
  }
  return Describe(list, list.capture_count, list.count);
}

Texts Castlings(const char* fen) {
  Texts out;
  for (const std::string& m : Quiet(fen))
    if (m.find(" t3") != std::string::npos || m.find(" t4") != std::string::npos) out.push_back(m);
  return out;
}

TEST(QuietGeneration, StartPositionKnightsThenPawnsSinglePushFirst) {
  T_Bitboard b = BoardFromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  T_MoveList list = FreshList();
  // The capture generator sets both counts on a fresh list even when it finds nothing, so the
  // quiet generator below appends at index 0.
  GenerateCapturesWhite(&b, &list);
  EXPECT_EQ(list.capture_count, 0);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(Quiet("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"),
            (Texts{"b1a3", "b1c3", "g1f3", "g1h3", "a2a3", "a2a4", "b2b3", "b2b4", "c2c3", "c2c4",
                   "d2d3", "d2d4", "e2e3", "e2e4", "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4"}));
  GenerateQuietWhite(&b, &list);
  // Four knight moves come first, then two pushes per pawn from a2 on, so e2e4 is entry 13.
  EXPECT_EQ(list.move[13], MakeMoveWord(0, move_quiet, 12, 28, kPawn));  // e2e4
}

TEST(QuietGeneration, BlackDoublePushComesFirst) {
  // Targets ascend within a piece, so for Black the double push (a7a5, square 32) comes before the
  // single push (a7a6, square 40).
  EXPECT_EQ(Quiet("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"),
            (Texts{"b8a6", "b8c6", "g8f6", "g8h6", "a7a5", "a7a6", "b7b5", "b7b6", "c7c5", "c7c6",
                   "d7d5", "d7d6", "e7e5", "e7e6", "f7f5", "f7f6", "g7g5", "g7g6", "h7h5", "h7h6"}));
}

TEST(QuietGeneration, PieceOrderAndRayOrder) {
  // King, queen (N W S E NE NW SW SE), rook (N W S E), bishop, knight, pawn;
  // each ray's targets ascending, up to the first blocker.
  EXPECT_EQ(Quiet("N6k/8/3p4/8/1P1Q4/7R/8/5B1K w - - 0 1"),
            (Texts{"h1g1", "h1g2", "h1h2",
                   "d4d5", "d4c4", "d4d1", "d4d2", "d4d3", "d4e4", "d4f4", "d4g4", "d4h4",
                   "d4e5", "d4f6", "d4g7", "d4c5", "d4b6", "d4a7", "d4a1", "d4b2", "d4c3",
                   "d4g1", "d4f2", "d4e3",
                   "h3h4", "h3h5", "h3h6", "h3h7", "h3a3", "h3b3", "h3c3", "h3d3", "h3e3", "h3f3", "h3g3", "h3h2",
                   "f1g2", "f1e2", "f1d3", "f1c4", "f1b5", "f1a6",
                   "a8b6", "a8c7",
                   "b4b5"}));
}

TEST(QuietGeneration, CastlingFollowsKingStepsLongBeforeShort) {
  // Castlings come right after the king's steps, long before short, and their keys equal their
  // types, 3 and 4.
  EXPECT_EQ(Quiet("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1"),
            (Texts{"e1d1", "e1f1", "e1d2", "e1e2", "e1f2", "e1c1 t3 k3", "e1g1 t4 k4",
                   "a1a2", "a1a3", "a1a4", "a1a5", "a1a6", "a1a7", "a1a8", "a1b1", "a1c1", "a1d1",
                   "h1h2", "h1h3", "h1h4", "h1h5", "h1h6", "h1h7", "h1h8", "h1f1", "h1g1"}));
}

TEST(QuietGeneration, CastlingNeedsRightsEmptySquaresAndSafeKingPath) {
  struct Case {
    const char* fen;
    Texts castlings;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"e1c1 t3 k3", "e1g1 t4 k4"}},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", {"e8c8 t3 k3", "e8g8 t4 k4"}},
      {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", {}},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", {"e1g1 t4 k4"}},
      {"r3k2r/8/8/8/8/8/8/RN2K1NR w KQkq - 0 1", {}},            // b1 and g1 occupied
      {"4k3/8/8/8/2b5/8/8/4K2R w K - 0 1", {}},                 // f1 attacked by the bishop
      {"1r2k3/8/8/8/8/8/8/R3K3 w Q - 0 1", {"e1c1 t3 k3"}},     // b1 attacked does not matter
      {"k3r3/8/8/8/8/8/8/R3K2R w KQ - 0 1", {}},                // in check
      {"k1r5/8/8/8/8/8/8/R3K2R w KQ - 0 1", {"e1g1 t4 k4"}},    // c1 attacked
      {"k7/8/8/8/8/8/1n6/R3K2R w KQ - 0 1", {"e1g1 t4 k4"}},    // d1 attacked by a knight
      {"k7/8/8/8/8/8/7p/R3K2R w KQ - 0 1", {"e1c1 t3 k3"}},     // g1 attacked by a pawn
      {"r3k2r/8/8/8/8/B7/8/4K3 b kq - 0 1", {"e8c8 t3 k3"}},    // f8 attacked
      {"r3k2r/2P5/8/8/8/8/8/4K3 b kq - 0 1", {"e8g8 t4 k4"}},   // d8 attacked by a pawn
      {"r3k2r/8/8/8/8/8/8/1R2K3 b kq - 0 1", {"e8c8 t3 k3", "e8g8 t4 k4"}},  // b8 attacked
      {"r3k2r/8/8/8/8/8/8/4R1K1 b kq - 0 1", {}},               // in check
  };
  // By these cases a castling needs the right, empty squares between king and rook, a king not in
  // check, and no attack on the squares the king crosses or lands on; b1 or b8 under attack does
  // not stop the long castling.
  for (const Case& c : cases) EXPECT_EQ(Castlings(c.fen), c.castlings) << c.fen;
}

TEST(QuietGeneration, StrayRightsWithoutKingOrRookGiveNoCastling) {
  // A board whose rights do not match the pieces (made by hand, not by the FEN
  // reader, which drops such rights): castling would move absent pieces.
  T_Bitboard b = BoardFromFen("4k3/8/8/8/8/8/8/3K3R w - - 0 1");
  // The rights are set after reading, so the generator meets rights with no king on e1, or no
  // rooks, and must give only plain quiet moves.
  b.castling_K = b.castling_Q = 1;
  T_MoveList list = FreshList();
  GenerateCapturesWhite(&b, &list);
  GenerateQuietWhite(&b, &list);
  for (int i = 0; i < list.count; ++i) EXPECT_EQ(MoveType(list.move[i]), move_quiet) << Describe(list, i);

  b = BoardFromFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  b.castling_K = b.castling_Q = 1;
  list = FreshList();
  GenerateCapturesWhite(&b, &list);
  GenerateQuietWhite(&b, &list);
  for (int i = 0; i < list.count; ++i) EXPECT_EQ(MoveType(list.move[i]), move_quiet) << Describe(list, i);
}

TEST(QuietGeneration, PawnPushes) {
  struct Case {
    const char* fen;
    Texts pushes;
  } cases[] = {
      {"k7/4P3/8/8/8/8/8/K7 w - - 0 1", {}},  // a push to rank 8 is a promotion
      {"k7/8/8/8/8/4n3/4P3/K7 w - - 0 1", {}},
      {"k7/8/8/8/4n3/8/4P3/K7 w - - 0 1", {"e2e3"}},
      {"k7/8/8/8/8/8/4P3/K7 w - - 0 1", {"e2e3", "e2e4"}},
      {"k7/8/8/8/8/4P3/8/K7 w - - 0 1", {"e3e4"}},
      {"k7/4p3/8/8/8/8/8/K7 b - - 0 1", {"e7e5", "e7e6"}},
      {"k7/4p3/8/4N3/8/8/8/K7 b - - 0 1", {"e7e6"}},
      {"k7/4p3/4N3/8/8/8/8/K7 b - - 0 1", {}},
      {"k7/8/8/8/8/4p3/8/K7 b - - 0 1", {"e3e2"}},
      {"k7/8/8/8/8/8/4p3/K7 b - - 0 1", {}},  // a push to rank 1 is a promotion
  };
  for (const Case& c : cases) {
    Texts pushes;
    // Only moves from the e-file are kept, which leaves out the kings on the a-file.
    for (const std::string& m : Quiet(c.fen))
      if (m[0] == 'e') pushes.push_back(m);
    EXPECT_EQ(pushes, c.pushes) << c.fen;
  }
}

TEST(CaptureGeneration, PieceOrderRayOrderAndKeys) {
  // Captures run pawn, knight, bishop, rook, queen, king, the reverse of the quiet order. Each key
  // is ten times the victim code minus the mover code: pawn takes knight gives 10 * 2 - 1 = 19,
  // queen takes pawn 10 - 5 = 5.
  EXPECT_EQ(Captures("7k/8/8/3p1qr1/n2RP1p1/2n4b/1P3p2/2BQK1N1 w - - 0 1"),
            (Texts{"b2c3 t2 x2 k19", "e4d5 t2 x1 k9", "e4f5 t2 x5 k49", "g1h3 t2 x3 k28", "c1g5 t2 x4 k37",
                   "d4d5 t2 x1 k6", "d4a4 t2 x2 k16", "d1g4 t2 x1 k5", "d1a4 t2 x2 k15", "e1f2 t2 x1 k4"}));
  // Black's pawn captures also come first, and the rook's rays keep the north, west, south order.
  EXPECT_EQ(Captures("1n2k3/3N4/8/P2rp3/3Q1P2/8/8/7K b - - 0 1"),
            (Texts{"e5d4 t2 x5 k49", "e5f4 t2 x1 k9", "b8d7 t2 x2 k18", "d5d7 t2 x2 k16", "d5a5 t2 x1 k6",
                   "d5d4 t2 x5 k46", "e8d7 t2 x2 k14"}));
}

TEST(CaptureGeneration, VictimsAndKeys) {
  struct Case {
    const char* fen;
    Texts captures;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {}},
      {"q3k3/8/8/p7/8/8/8/R3K3 w - - 0 1", {"a1a5 t2 x1 k6"}},  // only the first piece on the ray
      {"4k3/8/8/8/8/8/8/R2QK3 w - - 0 1", {}},                  // own blockers
      {"8/8/8/8/8/2k5/8/Q3K3 w - - 0 1", {"a1c3 t2 x6 k55"}},   // kings are ordinary victims
      {"8/8/8/8/8/2k5/1P6/4K3 w - - 0 1", {"b2c3 t2 x6 k59"}},
      {"8/8/8/8/8/8/3k4/4K3 w - - 0 1", {"e1d2 t2 x6 k54"}},
      {"8/8/8/8/8/8/3k4/4K3 b - - 0 1", {"d2e1 t2 x6 k54"}},
      {"k7/8/8/8/8/8/P6n/1r2K3 w - - 0 1", {}},                 // no pawn capture wraps or goes back
  };
  // A king is an ordinary victim with an ordinary key: a queen taking it gives 60 - 5 = 55, a king
  // 60 - 6 = 54.
  for (const Case& c : cases) EXPECT_EQ(Captures(c.fen), c.captures) << c.fen;
}

TEST(CaptureGeneration, PromotionsQueenRookBishopKnight) {
  struct Case {
    const char* fen;
    Texts captures;
  } cases[] = {
      {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1",
       {"a7a8 t15 k15", "a7a8 t14 k14", "a7a8 t13 k13", "a7a8 t12 k12",
        "a7b8 t25 x2 k25", "a7b8 t24 x2 k24", "a7b8 t23 x2 k23", "a7b8 t22 x2 k22"}},
      {"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1",
       {"b7b8 t15 k15", "b7b8 t14 k14", "b7b8 t13 k13", "b7b8 t12 k12",
        "b7a8 t25 x4 k25", "b7a8 t24 x4 k24", "b7a8 t23 x4 k23", "b7a8 t22 x4 k22"}},
      {"2brn3/3P4/8/8/8/8/8/k3K3 w - - 0 1",  // push blocked, two victims ascending
       {"d7c8 t25 x3 k25", "d7c8 t24 x3 k24", "d7c8 t23 x3 k23", "d7c8 t22 x3 k22",
        "d7e8 t25 x2 k25", "d7e8 t24 x2 k24", "d7e8 t23 x2 k23", "d7e8 t22 x2 k22"}},
      {"4k3/8/8/8/8/8/4p3/K7 b - - 0 1", {"e2e1 t15 k15", "e2e1 t14 k14", "e2e1 t13 k13", "e2e1 t12 k12"}},
      {"4k3/8/8/8/8/8/1p6/R1N1K3 b - - 0 1",
       {"b2b1 t15 k15", "b2b1 t14 k14", "b2b1 t13 k13", "b2b1 t12 k12",
        "b2a1 t25 x4 k25", "b2a1 t24 x4 k24", "b2a1 t23 x4 k23", "b2a1 t22 x4 k22",
        "b2c1 t25 x2 k25", "b2c1 t24 x2 k24", "b2c1 t23 x2 k23", "b2c1 t22 x2 k22"}},
  };
  // The push promotions come before the capture promotions, which follow in ascending target
  // order; within a square the types run 15 down to 12 or 25 down to 22, and each key equals its
  // type.
  for (const Case& c : cases) EXPECT_EQ(Captures(c.fen), c.captures) << c.fen;
}

TEST(CaptureGeneration, EnPassantFollowsThePawnsOrdinaryCaptures) {
  struct Case {
    const char* fen;
    Texts captures;
  } cases[] = {
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", {"e5d6 t5 x1 k5"}},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", {}},
      {"4k3/7r/5nP1/3pP3/8/8/8/4K3 w - d6 0 1", {"e5f6 t2 x2 k19", "e5d6 t5 x1 k5", "g6h7 t2 x4 k39"}},
      {"4k3/8/8/3PpP2/8/8/8/4K3 w - e6 0 1", {"d5e6 t5 x1 k5", "f5e6 t5 x1 k5"}},
      {"4k3/8/8/8/3pPp2/8/8/4K3 b - e3 0 1", {"d4e3 t5 x1 k5", "f4e3 t5 x1 k5"}},
      {"4k3/8/8/8/Pp6/8/8/4K3 b - a3 0 1", {"b4a3 t5 x1 k5"}},
      {"4k3/8/8/8/6pP/8/8/4K3 b - h3 0 1", {"g4h3 t5 x1 k5"}},
  };
  // An en passant capture needs the FEN's target square, carries type 5, a pawn victim and key 5,
  // and follows that pawn's ordinary captures, ahead of the next piece's.
  for (const Case& c : cases) EXPECT_EQ(Captures(c.fen), c.captures) << c.fen;
}

// A list with room behind it, to see that nothing is written past its end.
struct GuardedList {
  T_MoveList list;
  // Members lie in declaration order, so a write past the end of the list would land in these
  // cells.
  int guard[64];
};

TEST(MoveList, FullListDropsFurtherMovesAndWritesNothingPastIt) {
  GuardedList g;
  for (int& x : g.guard) x = kUntouched;
  T_Bitboard start = BoardFromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  g.list = FreshList();
  g.list.capture_count = 0;
  // With six free slots only the first six quiet moves in generation order are stored; the rest
  // are dropped and count stops at kMaxMoves.
  g.list.count = kMaxMoves - 6;
  GenerateQuietWhite(&start, &g.list);
  EXPECT_EQ(g.list.count, kMaxMoves);
  EXPECT_EQ(Describe(g.list, kMaxMoves - 6, kMaxMoves), (Texts{"b1a3", "b1c3", "g1f3", "g1h3", "a2a3", "a2a4"}));
  for (int x : g.guard) ASSERT_EQ(x, kUntouched);

  // 267 pseudo-legal moves, set up from text; and the same for Black.
  for (const char* fen : {"QQQQQQQQ/Q6Q/Q6Q/Q6Q/Q6Q/n1Q4Q/Q3QQ1Q/KQQQ1nnQ w - - 0 1",
                          "kqqq1NNq/q3qq1q/N1q4q/q6q/q6q/q6q/q6q/qqqqqqqq b - - 0 1"}) {
    T_Bitboard crowded = BoardFromFen(fen);
    g.list = FreshList();
    GenerateAll(crowded, &g.list);
    // Only 13 captures are counted although the position has more moves than the list holds; the
    // quiet moves fill it up to kMaxMoves and the surplus is dropped.
    EXPECT_EQ(g.list.capture_count, 13) << fen;
    EXPECT_EQ(g.list.count, kMaxMoves) << fen;
    for (int x : g.guard) ASSERT_EQ(x, kUntouched) << fen;
  }
}

// GeneratesQuiet answers for one word what the generator writes: checked for
// every word of quiet or castling type (any piece, any two squares) along
// random games from positions with castling, en passant and promotions, and
// from hand-made boards (pawns on their back ranks, two kings).
TEST(QuietGeneration, OneWordTestAgreesWithTheGenerator) {
  const char* fens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
      "4k3/1P6/8/8/8/8/6p1/4K3 w - - 0 1",
      "p3k2P/8/8/8/8/8/8/P3K2K w - - 0 1",
      "3k3k/p7/8/8/8/8/P6p/4K3 b - - 0 1",
  };
  std::mt19937 rng(7);
  int positions = 0, generated = 0;
  for (const char* fen : fens) {
    T_Bitboard b = BoardFromFen(fen);
    for (int ply = 0; ply < 24; ++ply) {
      T_MoveList list;
      GenerateAll(b, &list);
      // The sorted quiet part is the reference, holding the castlings but not the push promotions,
      // which the capture part lists.
      std::vector<int> quiet(list.move + list.capture_count, list.move + list.count);
      std::sort(quiet.begin(), quiet.end());
      generated += static_cast<int>(quiet.size());
      ++positions;
      auto one_word = [&](int word) {
        return b.colour_move ? GeneratesQuiet<kWhite>(&b, word) : GeneratesQuiet<kBlack>(&b, word);
      };
      // Every word of a quiet or castling type with victim 0, for each piece and each pair of
      // squares, must be accepted exactly when the full generation wrote it.
      for (int type : {move_quiet, move_castling_long, move_castling_short})
        for (int piece = kPawn; piece <= kKing; ++piece)
          for (int from = 0; from < 64; ++from)
            for (int to = 0; to < 64; ++to) {
              const int word = MakeMoveWord(0, type, from, to, piece);
              const bool expected = std::binary_search(quiet.begin(), quiet.end(), word);
              ASSERT_EQ(one_word(word), expected) << fen << " ply " << ply << ": " << SquareName(from)
                                                  << SquareName(to) << " type " << type << " piece " << piece;
            }
      // Words the generator never writes, though their squares are right.
      for (int word : quiet) {
        // Each generated quiet word with a victim added, piece code 7 or bit 28 set must be
        // refused, though its squares are right.
        EXPECT_FALSE(one_word(word | kPawn)) << "with a victim";
        EXPECT_FALSE(one_word(word | (7 << 24))) << "piece 7";
        EXPECT_FALSE(one_word(word | (1 << 28))) << "a stray bit";
      }
      // Capture-part words, push promotions included, are never accepted as quiet words.
      for (int i = 0; i < list.capture_count; ++i) EXPECT_FALSE(one_word(list.move[i])) << Describe(list, i);

      T_MoveList legal;
      GenerateLegalMoves(&b, &legal);
      if (legal.count == 0) break;
      const int i = static_cast<int>(rng() % static_cast<unsigned>(legal.count));
      T_Undo undo;
      // A random legal move leads to the next position; a game ends early when no legal move is
      // left.
      if (b.colour_move) MakeMoveWhite(&b, &legal, i, &undo);
      else MakeMoveBlack(&b, &legal, i, &undo);
    }
  }
  // Lower bounds on positions and on generated quiet words, so the comparison covers more than a
  // handful of positions.
  EXPECT_GT(positions, 150);
  EXPECT_GT(generated, 3000);
}

}  // namespace
