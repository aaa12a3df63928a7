#include "board/makemove.h"
#include "movegen/movegen.h"

namespace {

// The tree is walked with the engine's own generators, make, unmake and
// legality test. The last ply is counted by CountLegalMoves unless kFull asks
// for every move of it to be made and tested as well.
template <int C, bool kFull>
u64 PerftColour(T_Bitboard* board, int depth) {
  if (!kFull && depth == 1) return static_cast<u64>(CountLegalMoves<C>(board));
  T_MoveList list;
  GenerateCaptures<C>(board, &list);
  GenerateQuiet<C>(board, &list);
  u64 nodes = 0;
  T_Undo undo;
  if (depth == 1) {
    for (int i = 0; i < list.count; ++i) {
      MakeMove<C>(board, &list, i, &undo);
      nodes += KingAttacked<C>(board) == 0;
      UnmakeMove<C>(board, &list, i, &undo);
    }
    return nodes;
  }
  for (int i = 0; i < list.count; ++i) {
    MakeMove<C>(board, &list, i, &undo);
    if (!KingAttacked<C>(board)) nodes += PerftColour<T_Side<C>::kEnemy, kFull>(board, depth - 1);
    UnmakeMove<C>(board, &list, i, &undo);
  }
  return nodes;
}

template <bool kFull>
u64 PerftOf(T_Bitboard* board, int depth) {
  if (depth <= 0) return 1;
  return ForSide(board->colour_move, [&]<int C>(T_Side<C>) { return PerftColour<C, kFull>(board, depth); });
}

}  // namespace

u64 Perft(T_Bitboard* board, int depth) { return PerftOf<false>(board, depth); }
u64 PerftFull(T_Bitboard* board, int depth) { return PerftOf<true>(board, depth); }

u64 PerftDivide(T_Bitboard* board, int depth, T_MoveList* legal, u64 leaves[kMaxMoves], bool full) {
  legal->count = legal->capture_count = 0;
  if (depth <= 0) return 1;
  GenerateLegalMoves(board, legal);
  return ForSide(board->colour_move, [&]<int C>(T_Side<C>) {
    u64 total = 0;
    T_Undo undo;
    for (int i = 0; i < legal->count; ++i) {
      MakeMove<C>(board, legal, i, &undo);
      leaves[i] = full ? PerftOf<true>(board, depth - 1) : PerftOf<false>(board, depth - 1);
      UnmakeMove<C>(board, legal, i, &undo);
      total += leaves[i];
    }
    return total;
  });
}
