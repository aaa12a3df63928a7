#pragma once
// The board record that every layer shares, the undo record of make, and the
// two checks of a record: against a copy (the root's self-test) and against
// its own invariants.
#include <cstddef>
#include <cstring>

#include "board/types.h"

// The one record that describes a position. Field order and names are part of
// the engine's vocabulary (the diagnostics of TestBoard name them).
struct T_Bitboard {
  u64 all_piece;
  u64 all_white_piece;
  u64 all_black_piece;
  u64 white_piece[7];
  u64 black_piece[7];
  int white_name_from_coord[64];
  int black_name_from_coord[64];
  u8 colour_move;          // 1 white, 0 black
  u8 taking_passage_yes;   // en passant possible this move
  int taking_passage_x;    // file of the square passed over
  int taking_passage_y;    // rank of the square passed over
  u8 castling_Q;
  u8 castling_K;
  u8 castling_q;
  u8 castling_k;
  u64 hash_key;
  int eval;                // material balance, white's view
};

// What make saves for unmake and for the key update.
struct T_Undo {
  u8 taking_passage_yes;
  int taking_passage_x;
  int taking_passage_y;
  u8 castling_Q;
  u8 castling_K;
  u8 castling_q;
  u8 castling_k;
};

// The four castling rights of the board or of the undo record as one word
// (bytes Q, K, q, k in field order): a move nearly always leaves them all
// alone, which one comparison tells, and clearing some is one AND.
static_assert(offsetof(T_Bitboard, castling_K) == offsetof(T_Bitboard, castling_Q) + 1 &&
              offsetof(T_Bitboard, castling_q) == offsetof(T_Bitboard, castling_Q) + 2 &&
              offsetof(T_Bitboard, castling_k) == offsetof(T_Bitboard, castling_Q) + 3);
static_assert(offsetof(T_Undo, castling_K) == offsetof(T_Undo, castling_Q) + 1 &&
              offsetof(T_Undo, castling_q) == offsetof(T_Undo, castling_Q) + 2 &&
              offsetof(T_Undo, castling_k) == offsetof(T_Undo, castling_Q) + 3);
template <class T>
inline u32 RightsWord(const T* record) {
  u32 word;
  std::memcpy(&word, &record->castling_Q, sizeof word);
  return word;
}
inline void SetRightsWord(T_Bitboard* board, u32 word) { std::memcpy(&board->castling_Q, &word, sizeof word); }

// Colour-indexed views of the record, so that colour templates can name
// "own" and "enemy" sets once.
template <int C> inline u64* OwnPieces(T_Bitboard* b) { return C ? b->white_piece : b->black_piece; }
template <int C> inline const u64* OwnPieces(const T_Bitboard* b) { return C ? b->white_piece : b->black_piece; }
template <int C> inline u64& OwnAll(T_Bitboard* b) { return C ? b->all_white_piece : b->all_black_piece; }
template <int C> inline u64 OwnAll(const T_Bitboard* b) { return C ? b->all_white_piece : b->all_black_piece; }
template <int C> inline int* OwnNames(T_Bitboard* b) { return C ? b->white_name_from_coord : b->black_name_from_coord; }
template <int C> inline const int* OwnNames(const T_Bitboard* b) { return C ? b->white_name_from_coord : b->black_name_from_coord; }

// Copies every field of src into dst.
void CopyBoard(T_Bitboard* dst, const T_Bitboard* src);

// A field in which two records differ, named as the root's self-test writes it:
// the text, and the index for an array field (-1 for the others).
struct T_BoardFinding {
  const char* text;
  int index;
};
constexpr int kMaxBoardFindings = 13 + 2 * 7 + 2 * 64;  // every field and array entry
struct T_BoardFindings {
  int count;
  T_BoardFinding finding[kMaxBoardFindings];
};
// Compares live with test field by field, in a fixed order; returns the number of findings.
int TestBoard(const T_Bitboard* test, const T_Bitboard* live, T_BoardFindings* findings);

// nullptr when the record keeps its invariants (the piece sets, the colour
// sets and the name arrays describe the same placement; flags are flags and
// an en-passant square is a square), otherwise what is wrong.
const char* BoardInconsistency(const T_Bitboard* board);
