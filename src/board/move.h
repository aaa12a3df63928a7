#pragma once
// The move word (one int per move) and the move list that the generators fill
// and the search reorders.
#include "board/types.h"

// Move word: name_capture | move_type << 6 | from << 12 | to << 18 | name_piece << 24.
constexpr int move_quiet = 1;
constexpr int move_capture = 2;
constexpr int move_castling_long = 3;
constexpr int move_castling_short = 4;
constexpr int move_taking_passage = 5;
// move_promotion: 12..15 (knight, bishop, rook, queen); move_capture_promotion: 22..25.
constexpr int move_promotion_knight = 12, move_promotion_queen = 15;
constexpr int move_capture_promotion_knight = 22, move_capture_promotion_queen = 25;

constexpr int kMaxMoves = 256;

inline constexpr int MakeMoveWord(int name_capture, int move_type, int from, int to, int name_piece) {
  return name_capture | (move_type << 6) | (from << 12) | (to << 18) | (name_piece << 24);
}
inline constexpr int MoveCapture(int m) { return m & 0x3f; }
inline constexpr int MoveType(int m) { return (m >> 6) & 0x3f; }
inline constexpr int MoveFrom(int m) { return (m >> 12) & 0x3f; }
inline constexpr int MoveTo(int m) { return (m >> 18) & 0x3f; }
inline constexpr int MovePiece(int m) { return (m >> 24) & 7; }
inline constexpr bool IsPromotion(int type) { return (type >= 12 && type <= 15) || (type >= 22 && type <= 25); }
// Code of the piece a promotion type makes (2..5); only meaningful when IsPromotion(type).
inline constexpr int PromotedPiece(int type) { return type >= 22 ? type - 20 : type - 10; }

struct T_MoveList {
  int move[kMaxMoves];
  int sort_key[kMaxMoves];
  int capture_count;
  int count;
};

// Takes entry from out of the list and puts it back at to (to <= from), the
// entries in between moving one place towards the end; its key goes with it.
// The distance is short in the search (a few places): each entry is carried
// one place on in a plain loop, where a call to memmove would cost more.
inline void BringForward(T_MoveList* list, int from, int to) {
  int carried_move = list->move[from];
  int carried_key = list->sort_key[from];
  for (int i = to; i <= from; ++i) {
    const int move = list->move[i], key = list->sort_key[i];
    list->move[i] = carried_move;
    list->sort_key[i] = carried_key;
    carried_move = move;
    carried_key = key;
  }
}

// Brings the first occurrence of move at index target or later to target.
// Move words are never 0, so 0 is found nowhere.
inline void MoveForward(T_MoveList* list, int move, int target) {
  if (move == 0) return;
  for (int i = target; i < list->count; ++i) {
    if (list->move[i] == move) {
      BringForward(list, i, target);
      return;
    }
  }
}
