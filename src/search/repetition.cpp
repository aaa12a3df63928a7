#include "search/repetition.h"

#include <cstring>

#include "search/search.h"

void StartGameHistory(T_GameHistory* history, u64 key) {
  for (int i = 0; i < kKeyHistory; ++i) history->key_history[i] = static_cast<u64>(i);
  history->key_history[0] = key;
  history->key_history_count = 0;
}

void AppendGameKey(T_GameHistory* history, u64 key) {
  if (history->key_history_count < kKeyHistory - 1) {
    history->key_history[++history->key_history_count] = key;
  } else {
    std::memmove(history->key_history, history->key_history + 1, (kKeyHistory - 1) * sizeof(u64));
    history->key_history[kKeyHistory - 1] = key;
  }
}

// A single earlier occurrence at an even distance of at least four plies is a draw.
// Deep in the tree only the search path is compared; near the root the path is too
// short to hold such a position, so the game before the root is compared instead.
bool IsRepetition(const T_SearchControl* control, int ply) {
  if (ply < 0 || ply >= kPlySlots) return false;
  const u64 key = control->search_keys[ply];
  if (ply > 3) {
    for (int i = ply - 4; i >= 0; i -= 2) {
      if (control->search_keys[i] == key) return true;
    }
    return false;
  }
  const T_GameHistory* history = control->history;
  int n = history->key_history_count + ply - 4;
  if (n >= kKeyHistory) n -= ((n - kKeyHistory) / 2 + 1) * 2;  // keep the parity, stay inside the history
  for (int i = n; i >= 0; i -= 2) {
    if (history->key_history[i] == key) return true;
  }
  return false;
}
