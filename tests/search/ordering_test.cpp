#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "board/makemove.h"
#include "board_support.h"
#include "movegen/movegen.h"
#include "search/hash_table.h"
#include "search/ordering.h"
#include "search/search.h"

namespace {

// Entry i of a test list holds the move word 100 + i, so an expected order can be
// written as the original indices. Captures come first with the given keys.
T_MoveList MakeList(const std::vector<int>& capture_keys, int quiet_count) {
  T_MoveList list{};
  int n = 0;
  for (int key : capture_keys) {
    list.move[n] = 100 + n;
    list.sort_key[n] = key;
    ++n;
  }
  list.capture_count = n;
  for (int q = 0; q < quiet_count; ++q) {
    list.move[n] = 100 + n;
    list.sort_key[n] = 0;
    ++n;
  }
  list.count = n;
  return list;
}

int Id(int index) { return 100 + index; }

// The killers live in a search record, as in a search.
T_SearchControl control;

// The order of the list as original indices; each key must still travel with its move.
std::vector<int> Order(const T_MoveList& list, const T_MoveList& original) {
  std::vector<int> order;
  for (int i = 0; i < list.count; ++i) {
    int from = list.move[i] - 100;
    EXPECT_EQ(list.sort_key[i], original.sort_key[from]) << "key parted from its move at " << i;
    order.push_back(from);
  }
  return order;
}

TEST(SortCaptures, ExchangePatternAndQuietPartUntouched) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    std::vector<int> expected;
  } cases[] = {
      {"pawn takes pawn, knight takes rook", {9, 38}, {1, 0, 2, 3}},
      {"equal keys carried past each other", {2, 2, 3}, {2, 1, 0, 3, 4}},
      {"ascending", {1, 2, 3}, {2, 1, 0, 3, 4}},
      {"equal keys behind a higher one", {5, 5, 5, 7}, {3, 1, 2, 0, 4, 5}},
      {"already descending", {40, 22, 9, 5}, {0, 1, 2, 3, 4, 5}},
      {"single capture", {9}, {0, 1, 2}},
      {"no capture", {}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T_MoveList original = MakeList(c.keys, 2);
    // Quiet keys that would sort differently prove that only the captures are sorted.
    original.sort_key[original.count - 1] = 99;
    T_MoveList list = original;
    SortCaptures(&list);
    EXPECT_EQ(Order(list, original), c.expected);
  }
}

TEST(Killers, StoreShiftsAndClearSparesTheLastPly) {
  ClearKillers(&control);
  T_MoveList list = MakeList({}, 3);
  StoreKiller(&control, &list, 0, 7);
  EXPECT_EQ(control.first_killer[7], Id(0));
  EXPECT_EQ(control.second_killer[7], 0);
  StoreKiller(&control, &list, 1, 7);
  EXPECT_EQ(control.first_killer[7], Id(1));
  EXPECT_EQ(control.second_killer[7], Id(0));
  StoreKiller(&control, &list, 1, 7);  // already the first killer: nothing changes
  EXPECT_EQ(control.first_killer[7], Id(1));
  EXPECT_EQ(control.second_killer[7], Id(0));
  StoreKiller(&control, &list, 0, 7);  // the old second comes back in front
  EXPECT_EQ(control.first_killer[7], Id(0));
  EXPECT_EQ(control.second_killer[7], Id(1));
  EXPECT_EQ(control.first_killer[6], 0);

  StoreKiller(&control, &list, 2, 99);
  StoreKiller(&control, &list, 2, 100);
  StoreKiller(&control, &list, 1, 100);
  ClearKillers(&control);
  EXPECT_EQ(control.first_killer[7], 0);
  EXPECT_EQ(control.second_killer[7], 0);
  EXPECT_EQ(control.first_killer[99], 0);
  EXPECT_EQ(control.first_killer[100], Id(1));
  EXPECT_EQ(control.second_killer[100], Id(2));
  control.first_killer[100] = control.second_killer[100] = 0;
}

// Killers are given as list indices (-1: a move word that is not in the list).
TEST(Killers, KillersToFront) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    int quiet_count;
    int first, second;
    std::vector<int> expected;
  } cases[] = {
      // Keys 9 and 38 sort to 38, 9; the killers land between them.
      {"killers behind the best capture", {9, 38}, 6, 5, 3, {1, 5, 3, 0, 2, 4, 6, 7}},
      {"no capture: killers at 0 and 1", {}, 5, 3, 4, {3, 4, 0, 1, 2}},
      {"first absent: second to start + 1", {30}, 8, -1, 7, {0, 1, 7, 2, 3, 4, 5, 6, 8}},
      {"second absent", {30}, 4, 3, -1, {0, 3, 1, 2, 4}},
      {"killers already in place", {}, 4, 0, 1, {0, 1, 2, 3}},
      {"second before its target stays", {}, 4, -1, 0, {0, 1, 2, 3}},
      {"both absent", {12}, 3, -1, -1, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T_MoveList original = MakeList(c.keys, c.quiet_count);
    T_MoveList list = original;
    const int ply = 9;
    control.first_killer[ply] = c.first < 0 ? Id(90) : Id(c.first);
    control.second_killer[ply] = c.second < 0 ? Id(91) : Id(c.second);
    SortCaptures(&list);
    int start = (list.capture_count > 0 && list.sort_key[0] >= 0) ? 1 : 0;
    KillersToFront(&control, &list, start, ply);
    EXPECT_EQ(Order(list, original), c.expected);
  }
  ClearKillers(&control);
}

// The whole node ordering: the table's move runs last and wins first place even
// when it was also a killer.
TEST(Killers, TableMoveThatIsAKillerEndsFirst) {
  CreateHashTable();
  ClearHashTable();
  const u64 key = 0x1234'5678'9ABC'DEF0ull;
  T_MoveList original = MakeList({9, 38}, 4);
  const int ply = 4;
  ClearKillers(&control);
  control.first_killer[ply] = Id(4);
  control.second_killer[ply] = Id(3);
  StoreHash(1, 5, ply, &original, 4, key, 10);

  T_MoveList list = original;
  SortCaptures(&list);
  KillersToFront(&control, &list, 1, ply);
  HashMoveToFront(&list, key);
  EXPECT_EQ(Order(list, original), (std::vector<int>{4, 1, 3, 0, 2, 5}));

  ClearKillers(&control);
  ReleaseHashTable();
}

// The node's list with its quiet moves generated late is the fully generated
// list in the full order (capture sort, killers, table move), index for
// index. Killers and table moves are drawn from the position's quiet moves
// (castling included), its captures, promotions and en-passant captures,
// moves of other positions and none, so that every place a killer can take,
// and each case where the quiet part must be generated at once, is met.
TEST(NodeMoves, LateQuietMovesKeepTheFullOrder) {
  CreateHashTable();
  const char* fens[] = {
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "4k3/1P6/8/8/8/8/6p1/4K3 w - - 0 1",
      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
      "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
      // More pseudo-legal moves than a list holds: the quiet part is cut short.
      "QQQQQQQQ/Q6Q/Q6Q/Q6Q/Q6Q/n1Q4Q/Q3QQ1Q/KQQQ1nnQ w - - 0 1",
  };
  std::mt19937 rng(11);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<int> elsewhere;  // moves seen in other positions
  int nodes = 0, late = 0, placed_quiet = 0;
  const int ply = 5;
  for (const char* fen : fens) {
    T_Bitboard b = BoardFromFen(fen);
    for (int step = 0; step < 30; ++step) {
      T_MoveList full;
      ForSide(b.colour_move, [&]<int C>(T_Side<C>) {
        GenerateCaptures<C>(&b, &full);
        GenerateQuiet<C>(&b, &full);
      });
      // A quiet word for one of the mover's pieces to any square, generated or not.
      auto any_quiet = [&]() {
        const u64 own = b.colour_move ? b.all_white_piece : b.all_black_piece;
        const int n = __builtin_popcountll(own);
        u64 m = own;
        for (int skip = pick(n); skip > 0; --skip) m &= m - 1;
        const int from = __builtin_ctzll(m);
        const int piece = (b.colour_move ? b.white_name_from_coord : b.black_name_from_coord)[from];
        return MakeMoveWord(0, move_quiet, from, pick(64), piece);
      };
      auto draw = [&]() {
        switch (pick(6)) {
          case 5: return any_quiet();
          case 0: return 0;
          case 1: return full.capture_count ? full.move[pick(full.capture_count)] : 0;
          case 2: return elsewhere.empty() ? 0 : elsewhere[static_cast<size_t>(pick(static_cast<int>(elsewhere.size())))];
          default: return full.count > full.capture_count ? full.move[full.capture_count + pick(full.count - full.capture_count)] : 0;
        }
      };
      for (int trial = 0; trial < 40; ++trial) {
        control.first_killer[ply] = draw();
        control.second_killer[ply] = draw();
        if (control.second_killer[ply] == control.first_killer[ply]) control.second_killer[ply] = 0;
        ClearHashTable();
        const int table_move = draw();
        if (table_move != 0) {
          T_MoveList one{};
          one.move[0] = table_move;
          one.count = 1;
          StoreHash(kBoundExact, 5, ply, &one, 0, b.hash_key, 0);
        }

        T_MoveList expected = full;
        SortCaptures(&expected);
        KillersToFront(&control, &expected, (expected.capture_count > 0 && expected.sort_key[0] >= 0) ? 1 : 0, ply);
        HashMoveToFront(&expected, b.hash_key);

        T_NodeMoves moves;
        ForSide(b.colour_move, [&]<int C>(T_Side<C>) { OrderNodeMoves<C>(&control, &b, &moves, ply); });
        ASSERT_EQ(moves.list.capture_count, expected.capture_count);
        if (moves.quiets_pending) ++late;
        if (moves.placed[0] != 0) ++placed_quiet;
        int i = 0;
        for (;; ++i) {
          const bool has = ForSide(b.colour_move, [&]<int C>(T_Side<C>) { return HasMove<C>(&b, &moves, i); });
          if (!has) break;
          ASSERT_LT(i, expected.count) << fen << " step " << step;
          ASSERT_EQ(moves.list.move[i], expected.move[i]) << fen << " step " << step << " index " << i;
        }
        ASSERT_EQ(i, expected.count) << fen << " step " << step;
        ++nodes;
      }
      for (int k = 0; k < full.count; k += 7) elsewhere.push_back(full.move[k]);

      T_MoveList legal;
      GenerateLegalMoves(&b, &legal);
      if (legal.count == 0) break;
      const int k = pick(legal.count);
      T_Undo undo;
      ForSide(b.colour_move, [&]<int C>(T_Side<C>) { MakeMove<C>(&b, &legal, k, &undo); });
      HashKeyFromScratch(&b);
    }
  }
  EXPECT_GT(nodes, 4000);
  EXPECT_GT(late, nodes / 2);           // most nodes leave their quiet moves for later
  EXPECT_GT(placed_quiet, nodes / 4);   // and many bring quiet killers or table moves forward
  EXPECT_LT(late, nodes);               // some must generate them at once
  ClearKillers(&control);
  ReleaseHashTable();
}

}  // namespace
