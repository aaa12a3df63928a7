#pragma once
// The generators' way of appending to a move list. Only boards set up from
// text with many extra pieces can reach 256 pseudo-legal moves; past that the
// moves are dropped rather than written beyond the list.
#include "board/move.h"

struct T_ListWriter {
  T_MoveList* list;
  int n;  // the next free index
  // A quiet move: its key slot keeps whatever the list held.
  void Add(int word) {
    if (n < kMaxMoves) list->move[n++] = word;
  }
  void Add(int word, int key) {
    if (n < kMaxMoves) {
      list->move[n] = word;
      list->sort_key[n] = key;
      ++n;
    }
  }
};
