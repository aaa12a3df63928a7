#include "search/ordering.h"

#include <initializer_list>

#include "movegen/movegen.h"
#include "search/hash_table.h"
#include "search/search.h"

namespace {

// Whether move stands at index from or later.
inline bool InListFrom(const T_MoveList* list, int move, int from) {
  for (int i = from; i < list->count; ++i)
    if (list->move[i] == move) return true;
  return false;
}

inline bool IsPlaced(const T_NodeMoves* moves, int move) {
  return move == moves->placed[0] || move == moves->placed[1] || move == moves->placed[2];
}

}  // namespace

// Plain exchange sort over the captures: the list part is short, and the exact
// exchange order decides how equal keys end up (2, 2', 3 becomes 3, 2', 2).
void SortCaptures(T_MoveList* list) {
  for (int i = 0; i < list->capture_count - 1; ++i) CaptureSortPass(list, i);
}

// The slot of the last ply is left alone: no node stores a killer there (it
// returns its static score first).
void ClearKillers(T_SearchControl* control) {
  for (int p = 0; p < kPlyLimit; ++p) {
    control->first_killer[p] = 0;
    control->second_killer[p] = 0;
  }
}

void StoreKiller(T_SearchControl* control, const T_MoveList* list, int i, int ply) {
  if (ply < 0 || ply >= kPlySlots) return;  // beyond the tables no killers are kept
  const int m = list->move[i];
  if (control->first_killer[ply] != m) {
    control->second_killer[ply] = control->first_killer[ply];
    control->first_killer[ply] = m;
  }
}

void KillersToFront(const T_SearchControl* control, T_MoveList* list, int start, int ply) {
  if (ply < 0 || ply >= kPlySlots) return;
  MoveForward(list, control->first_killer[ply], start);
  // The second killer goes behind the first one's place even when the first is absent.
  MoveForward(list, control->second_killer[ply], start + 1);
}

// The order of a full list is: SortCaptures, KillersToFront, HashMoveToFront.
// The same steps run here on the captures and on those quiet moves that they
// bring forward, which gives the same front: a killer or the table's move
// found among the quiet moves of the full list is brought forward from there
// too, and nothing else of the quiet part can come before them. One case
// needs the quiet part itself: without a capture behind the best one and
// without the first killer, the second killer goes to start + 1 only from
// behind that place, which then holds the first quiet move. Such nodes, and
// boards with so many pieces that the list could overflow, generate all
// their moves at once.
template <int C>
void OrderNodeMoves(const T_SearchControl* control, const T_Bitboard* board, T_NodeMoves* moves, int ply) {
  T_MoveList* list = &moves->list;
  GenerateCaptures<C>(board, list);
  SortCaptures(list);
  const int captures = list->capture_count;
  const int start = (captures > 0 && list->sort_key[0] >= 0) ? 1 : 0;
  const bool has_killers = ply >= 0 && ply < kPlySlots;
  const int first = has_killers ? control->first_killer[ply] : 0;
  const int second = has_killers ? control->second_killer[ply] : 0;
  const int table_move = StoredMove(board->hash_key);

  moves->placed[0] = moves->placed[1] = moves->placed[2] = 0;
  int n = 0;
  for (int m : {first, second, table_move}) {
    if (m == 0 || IsPlaced(moves, m) || !GeneratesQuiet<C>(board, m)) continue;
    moves->placed[n++] = m;
    list->move[list->count] = m;
    list->sort_key[list->count] = MoveType(m) == move_quiet ? 0 : MoveType(m);  // castling keys 3 and 4
    list->count++;
  }
  // With nothing placed the quiet part is written later where it would be
  // written now. Placed moves take room: the list must not fill up before all
  // the quiet moves are in.
  moves->quiets_pending =
      n == 0 || (MoveCountBound<C>(board) <= kMaxMoves - n &&
                 !(captures == start && IsPlaced(moves, second) && !InListFrom(list, first, start)));
  if (moves->quiets_pending) {
    // KillersToFront over the front, which holds no quiet move but the placed
    // ones: another quiet killer is not there to be looked for.
    auto may_be_listed = [&](int m) {
      const int type = MoveType(m);
      const bool quiet_kind = type == move_quiet || type == move_castling_long || type == move_castling_short;
      return m != 0 && (!quiet_kind || IsPlaced(moves, m));
    };
    if (may_be_listed(first)) MoveForward(list, first, start);
    if (may_be_listed(second)) MoveForward(list, second, start + 1);
  } else {
    list->count = captures;
    moves->placed[0] = moves->placed[1] = moves->placed[2] = 0;
    GenerateQuiet<C>(board, list);
    KillersToFront(control, list, start, ply);
  }
  // HashMoveToFront, with the move read above.
  MoveForward(list, table_move, 0);
}

template <int C>
void AddQuietMoves(const T_Bitboard* board, T_NodeMoves* moves) {
  T_MoveList* list = &moves->list;
  const int front = list->count;
  GenerateQuiet<C>(board, list);
  moves->quiets_pending = false;
  if (moves->placed[0] == 0) return;
  int kept = front;
  for (int i = front; i < list->count; ++i) {
    if (IsPlaced(moves, list->move[i])) continue;
    list->move[kept] = list->move[i];
    list->sort_key[kept] = list->sort_key[i];
    ++kept;
  }
  list->count = kept;
}

template void OrderNodeMoves<kWhite>(const T_SearchControl*, const T_Bitboard*, T_NodeMoves*, int);
template void OrderNodeMoves<kBlack>(const T_SearchControl*, const T_Bitboard*, T_NodeMoves*, int);
template void AddQuietMoves<kWhite>(const T_Bitboard*, T_NodeMoves*);
template void AddQuietMoves<kBlack>(const T_Bitboard*, T_NodeMoves*);
