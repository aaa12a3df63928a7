/*
 * Builds position keys: InitZobrist fills the piece-square table from the file's own generator,
 * HashKeyFromScratch XORs every term of a board, and UpdateHashKey<C> turns the key before a move
 * into the key after it. The generator state, the drawn flag and the table are process-wide. The
 * table is all zero until InitZobrist runs, so both key functions need it first. UpdateHashKey
 * reads the board after the move together with the undo record that holds the values from before
 * it.
 */
#include "board/zobrist.h"

#include <cstddef>
#include <cstring>

u64 zobrist[2][7][64];

namespace {

// The generator is carried by the engine itself so that the keys are the same
// on every platform and in every run.
u32 random_state = 1;

}  // namespace

int ZobristRandom() {
  // The state wraps modulo 2^32 as a u32, and bits 16..30 are returned, so every output lies in
  // 0..32767.
  random_state = random_state * 214013u + 2531011u;
  return static_cast<int>((random_state >> 16) & 0x7FFF);
}

void ResetZobristRandom() { random_state = 1; }

static bool keys_drawn = false;

bool ZobristKeysDrawn() { return keys_drawn; }

void InitZobrist() {
  keys_drawn = true;
  // Piece 0 is never drawn, so row 0 of each block stays zero for empty squares and quiet-move
  // victims.
  for (int block = 0; block < 2; ++block)
    for (int piece = 1; piece < 7; ++piece)
      for (int s = 0; s < 64; ++s) {
        u64 key = static_cast<u64>(ZobristRandom());
        key = (key << 12) ^ static_cast<u64>(ZobristRandom());
        key = (key << 16) ^ static_cast<u64>(ZobristRandom());
        key = (key << 16) ^ static_cast<u64>(ZobristRandom());
        key = (key << 15) ^ static_cast<u64>(ZobristRandom());
        zobrist[block][piece][s] = key;
      }
}

void HashKeyFromScratch(T_Bitboard* board) {
  u64 key = 0;
  for (int s = 0; s < 64; ++s) {
    // Name 0 selects row 0, which is all zero.
    key ^= zobrist[1][board->white_name_from_coord[s]][s];
    key ^= zobrist[0][board->black_name_from_coord[s]][s];
  }
  if (board->colour_move) key ^= side_key;
  if (board->castling_K) key ^= castling_K_key;
  if (board->castling_Q) key ^= castling_Q_key;
  if (board->castling_k) key ^= castling_k_key;
  if (board->castling_q) key ^= castling_q_key;
  if (board->taking_passage_yes) key ^= PassageKey(board->taking_passage_x, board->taking_passage_y);
  board->hash_key = key;
}

// Quiet moves and plain captures, nearly every move, take a path of their
// own: a quiet move's victim row is row 0, which is all zero.
template <int C>
void UpdateHashKey(const T_MoveList* list, int index, T_Bitboard* board, const T_Undo* undo) {
  using S = T_Side<C>;
  const int m = list->move[index];
  const int p = MovePiece(m), f = MoveFrom(m), t = MoveTo(m), v = MoveCapture(m), type = MoveType(m);
  const u64(*own)[64] = zobrist[C];
  const u64(*enemy)[64] = zobrist[S::kEnemy];
  u64 key = board->hash_key ^ side_key;
  // Unsigned subtraction makes this one range test: types 1 and 2 give 0 and 1, while type 0 wraps
  // to 0xFFFFFFFF and fails.
  if (static_cast<unsigned>(type - move_quiet) <= move_capture - move_quiet) {
    key ^= own[p][t] ^ own[p][f] ^ enemy[v][t];
  } else {
    switch (type) {
      case move_castling_long:
        key ^= own[p][t] ^ own[p][f] ^ own[kRook][S::kLongCorner] ^ own[kRook][S::kLongRookTo];
        break;
      case move_castling_short:
        key ^= own[p][t] ^ own[p][f] ^ own[kRook][S::kShortCorner] ^ own[kRook][S::kShortRookTo];
        break;
      case move_taking_passage:
        // The captured pawn stands one step behind t from the mover's side: a White capture onto
        // e6 (44) removes the pawn on e5 (36).
        key ^= own[p][t] ^ own[p][f] ^ enemy[v][t - S::kUp];
        break;
      case 12: case 13: case 14: case 15:
        // Types 12..15 minus 10 give piece codes 2..5 (15 gives 5, a queen); the pawn leaves f and
        // the new piece appears on t.
        key ^= own[type - 10][t] ^ own[p][f];
        break;
      case 22: case 23: case 24: case 25:
        key ^= enemy[v][t] ^ own[type - 20][t] ^ own[p][f];
        break;
      default:
        break;
    }
  }
  // A single comparison of the whole rights word skips the four tests when a move changes no
  // right.
  if (RightsWord(board) != RightsWord(undo)) {
    if (board->castling_K != undo->castling_K) key ^= castling_K_key;
    if (board->castling_Q != undo->castling_Q) key ^= castling_Q_key;
    if (board->castling_k != undo->castling_k) key ^= castling_k_key;
    if (board->castling_q != undo->castling_q) key ^= castling_q_key;
  }
  // The old term is removed and the new one added, so two double pushes in a row swap one square's
  // term for another.
  if (undo->taking_passage_yes | board->taking_passage_yes) {
    if (undo->taking_passage_yes) key ^= PassageKey(undo->taking_passage_x, undo->taking_passage_y);
    if (board->taking_passage_yes) key ^= PassageKey(board->taking_passage_x, board->taking_passage_y);
  }
  board->hash_key = key;
}

template void UpdateHashKey<kWhite>(const T_MoveList*, int, T_Bitboard*, const T_Undo*);
template void UpdateHashKey<kBlack>(const T_MoveList*, int, T_Bitboard*, const T_Undo*);
