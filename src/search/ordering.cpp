#include "search/ordering.h"

#include "search/search.h"

namespace {

// Brings the first occurrence of move at or after target to target. Move words are
// never 0, so an empty killer slot matches nothing.
inline void KillerTo(T_MoveList* list, int move, int target) {
  if (move == 0) return;
  for (int i = target; i < list->count; ++i) {
    if (list->move[i] == move) {
      BringForward(list, i, target);
      return;
    }
  }
}

}  // namespace

// Plain exchange sort over the captures: the list part is short, and the exact
// exchange order decides how equal keys end up (2, 2', 3 becomes 3, 2', 2).
void SortCaptures(T_MoveList* list) {
  int n = list->capture_count;
  int* move = list->move;
  int* key = list->sort_key;
  for (int i = 0; i < n - 1; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (key[i] < key[j]) {
        int m = move[i];
        move[i] = move[j];
        move[j] = m;
        int k = key[i];
        key[i] = key[j];
        key[j] = k;
      }
    }
  }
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
  KillerTo(list, control->first_killer[ply], start);
  // The second killer goes behind the first one's place even when the first is absent.
  KillerTo(list, control->second_killer[ply], start + 1);
}
