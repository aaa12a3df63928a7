#pragma once
// Move ordering: the capture sort, the two killer moves per ply, and the
// order of an alpha-beta node's moves with its quiet moves generated late.
#include "board/board.h"
#include "board/move.h"
#include "board/side.h"

struct T_SearchControl;

// Descending keys over the capture part of the list, by a plain exchange sort.
void SortCaptures(T_MoveList* list);
// Pass i of that sort: every later capture with a higher key than the one at
// i is exchanged with it, in index order. Passes 0 to i - 1 must have run.
inline void CaptureSortPass(T_MoveList* list, int i) {
  int* move = list->move;
  int* key = list->sort_key;
  int held_move = move[i], held_key = key[i];
  for (int j = i + 1; j < list->capture_count; ++j) {
    if (held_key < key[j]) {
      const int m = move[j], k = key[j];
      move[j] = held_move;
      key[j] = held_key;
      held_move = m;
      held_key = k;
    }
  }
  move[i] = held_move;
  key[i] = held_key;
}
// Forgets the killers of every ply.
void ClearKillers(T_SearchControl* control);
// Records move[i], which cut off at ply, as the first killer there.
void StoreKiller(T_SearchControl* control, const T_MoveList* list, int i, int ply);
// Brings the first killer of ply to index start and the second to start + 1.
void KillersToFront(const T_SearchControl* control, T_MoveList* list, int start, int ply);

// The moves of an alpha-beta node in the order it tries them: the table's
// move, the best capture, the first and second killer, the other captures by
// key, then the quiet moves in generation order. Most nodes cut off before
// they reach their quiet moves, so those are generated only then; a killer or
// the table's move that is a quiet move stands in front already and is left
// out of them. Every move keeps the index it has in the fully generated and
// ordered list.
struct T_NodeMoves {
  T_MoveList list;
  int placed[3];  // quiet moves placed in front of the quiet part (0: none)
  bool quiets_pending;
};

// Generates the captures and puts the front of the list in order.
template <int C> void OrderNodeMoves(const T_SearchControl* control, const T_Bitboard* board, T_NodeMoves* moves, int ply);
// Appends the quiet moves (those not placed in front).
template <int C> void AddQuietMoves(const T_Bitboard* board, T_NodeMoves* moves);
extern template void OrderNodeMoves<kWhite>(const T_SearchControl*, const T_Bitboard*, T_NodeMoves*, int);
extern template void OrderNodeMoves<kBlack>(const T_SearchControl*, const T_Bitboard*, T_NodeMoves*, int);
extern template void AddQuietMoves<kWhite>(const T_Bitboard*, T_NodeMoves*);
extern template void AddQuietMoves<kBlack>(const T_Bitboard*, T_NodeMoves*);

// Whether the node has a move at index i; the board must be the node's.
template <int C>
inline bool HasMove(const T_Bitboard* board, T_NodeMoves* moves, int i) {
  if (i < moves->list.count) return true;
  if (!moves->quiets_pending) return false;
  AddQuietMoves<C>(board, moves);
  return i < moves->list.count;
}
