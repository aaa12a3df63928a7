/*
 * Copies a board record whole and checks records two ways. TestBoard compares a live record with a
 * saved copy field by field, in a fixed order, and fills a caller-owned findings list with one
 * text per differing field or array entry. BoardInconsistency checks a single record against its
 * own invariants and returns the first broken rule as a fixed text, or nullptr. Neither check
 * allocates or changes the records it reads.
 */
#include "board/board.h"

#include <cstring>

void CopyBoard(T_Bitboard* dst, const T_Bitboard* src) {
  // A byte copy also carries the padding, so a copy compares equal byte for byte.
  std::memcpy(dst, src, sizeof(T_Bitboard));
}

namespace {

// Appends without a bounds check; TestBoard adds at most one finding per field or array entry, and
// kMaxBoardFindings counts exactly those (13 + 2 * 7 + 2 * 64 = 155).
inline void Add(T_BoardFindings* f, const char* text, int index = -1) { f->finding[f->count++] = {text, index}; }

}  // namespace

// Every text says "white" whichever side's root search asks: the texts are fixed.
int TestBoard(const T_Bitboard* test, const T_Bitboard* live, T_BoardFindings* f) {
  // Reset first so one findings record can be reused across calls; a result of 0 means every
  // compared field agrees.
  f->count = 0;
  if (test->all_piece != live->all_piece) Add(f, "white test_all_piece != bitboard->all_piece");
  if (test->all_white_piece != live->all_white_piece) Add(f, "white test_all_white_piece != bitboard->all_white_piece");
  if (test->all_black_piece != live->all_black_piece) Add(f, "white test_all_black_piece != bitboard->all_black_piece");
  if (test->colour_move != live->colour_move) Add(f, "white test_colour_move != bitboard->colour_move");
  if (test->taking_passage_yes != live->taking_passage_yes)
    Add(f, "white test_taking_passage_yes != bitboard->taking_passage_yes");
  if (test->taking_passage_x != live->taking_passage_x) Add(f, "white test_taking_passage_x != bitboard->taking_passage_x");
  if (test->taking_passage_y != live->taking_passage_y) Add(f, "white test_taking_passage_y != bitboard->taking_passage_y");
  if (test->castling_Q != live->castling_Q) Add(f, "white test_castling_Q != bitboard->castling_Q");
  if (test->castling_K != live->castling_K) Add(f, "white test_castling_K != bitboard->castling_K");
  if (test->castling_q != live->castling_q) Add(f, "white test_castling_q != bitboard->castling_q");
  if (test->castling_k != live->castling_k) Add(f, "white test_castling_k != bitboard->castling_k");
  if (test->hash_key != live->hash_key) Add(f, "white test_hash_key !=  bitboard->hash_key");
  if (test->eval != live->eval) Add(f, "white test_eval != bitboard->eval");
  // All seven slots are compared, slot 0 included, which BoardInconsistency requires to be empty.
  for (int n = 0; n < 7; ++n) {
    if (test->white_piece[n] != live->white_piece[n]) Add(f, "white test_white_piece[n] = bitboard->white_piece[n]", n);
    if (test->black_piece[n] != live->black_piece[n]) Add(f, "white test_black_piece[n] = bitboard->black_piece[n]", n);
  }
  for (int k = 0; k < 64; ++k) {
    if (test->white_name_from_coord[k] != live->white_name_from_coord[k])
      Add(f, "white test_white_name_from_coord[k] = bitboard->white_name_from_coord[k]", k);
    if (test->black_name_from_coord[k] != live->black_name_from_coord[k])
      Add(f, "white test_black_name_from_coord[k] = bitboard->black_name_from_coord[k]", k);
  }
  return f->count;
}

const char* BoardInconsistency(const T_Bitboard* b) {
  u64 all[2] = {0, 0};
  // c = 1 is white and c = 0 black, matching colour_move, so all[1] ends as the white union and
  // all[0] as the black one.
  for (int c = 0; c < 2; ++c) {
    const u64* pieces = c ? b->white_piece : b->black_piece;
    const int* names = c ? b->white_name_from_coord : b->black_name_from_coord;
    if (pieces[0] != 0) return "piece set 0 not empty";
    // Overlap is tested before the union grows, so a square held by two piece sets of one colour
    // is caught rather than merged.
    for (int p = 1; p <= 6; ++p) {
      if (all[c] & pieces[p]) return "two pieces of one colour on one square";
      all[c] |= pieces[p];
    }
    // The name array is checked both ways: a non-zero code needs its bit in that piece set, and
    // code 0 needs the square empty in the colour's union. With the disjoint piece sets, this
    // makes the two descriptions match exactly.
    for (int s = 0; s < 64; ++s) {
      const int code = names[s];
      if (code < 0 || code > 6) return "piece code out of range";
      if (code != 0 && !((pieces[code] >> s) & 1)) return "name array and piece set disagree";
      if (code == 0 && ((all[c] >> s) & 1)) return "piece set square without a name";
    }
  }
  // Compared only after both colours' loops, because all[] is built there.
  if (all[1] != b->all_white_piece) return "all_white_piece is not the union of the white pieces";
  if (all[0] != b->all_black_piece) return "all_black_piece is not the union of the black pieces";
  if (all[0] & all[1]) return "a square of both colours";
  if (b->all_piece != (all[0] | all[1])) return "all_piece is not the union of both colours";
  // The flags are u8, so only values above 1 can be out of range.
  if (b->colour_move > 1 || b->taking_passage_yes > 1) return "side or en-passant flag out of range";
  if (b->castling_K > 1 || b->castling_Q > 1 || b->castling_k > 1 || b->castling_q > 1)
    return "castling flag out of range";
  // Coordinates are checked only while the flag is set; with it clear, any stale x and y pass.
  if (b->taking_passage_yes &&
      (b->taking_passage_x < 0 || b->taking_passage_x > 7 || b->taking_passage_y < 0 || b->taking_passage_y > 7))
    return "en-passant square off the board";
  return nullptr;
}
