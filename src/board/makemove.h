#pragma once
// Make and unmake: a move of a list played on the board and taken back, every
// field kept exact except hash_key (UpdateHashKey follows a move); and the
// null move, which hands the move over with its key.
#include <cstddef>
#include <cstring>

#include "board/bittables.h"
#include "board/board.h"
#include "board/material.h"
#include "board/move.h"
#include "board/side.h"

// Make and unmake run at every node. Quiet moves and plain captures are nearly
// all of them, so those two take a short path of their own, with one
// well-predicted test instead of a jump table and with no branch on the piece;
// castling, en passant and promotions go to an out-of-line routine with one
// dispatch on the move type. Only the squares of the move are touched, and
// all_piece is rebuilt with one OR at the end. A piece that moves from f to t
// toggles both squares in one XOR, which is what lifting it from f and
// dropping it on t amounts to. The short path is written here, inline where
// the search makes its moves.

namespace makemove_detail {

// The en-passant square and the four castling rights lie in the same order in
// the board and in the undo record, so make saves them as one block (the
// en-passant flag sits elsewhere in the board and is copied on its own).
constexpr std::size_t kBlockBoard = offsetof(T_Bitboard, taking_passage_x);
constexpr std::size_t kBlockUndo = offsetof(T_Undo, taking_passage_x);
constexpr std::size_t kBlockSize = offsetof(T_Bitboard, castling_k) + 1 - kBlockBoard;
static_assert(offsetof(T_Bitboard, taking_passage_y) - kBlockBoard == offsetof(T_Undo, taking_passage_y) - kBlockUndo);
static_assert(offsetof(T_Bitboard, castling_Q) - kBlockBoard == offsetof(T_Undo, castling_Q) - kBlockUndo);
static_assert(offsetof(T_Bitboard, castling_K) - kBlockBoard == offsetof(T_Undo, castling_K) - kBlockUndo);
static_assert(offsetof(T_Bitboard, castling_q) - kBlockBoard == offsetof(T_Undo, castling_q) - kBlockUndo);
static_assert(offsetof(T_Bitboard, castling_k) - kBlockBoard == offsetof(T_Undo, castling_k) - kBlockUndo);
static_assert(offsetof(T_Undo, castling_k) + 1 - kBlockUndo == kBlockSize);

inline void SaveUndo(const T_Bitboard* board, T_Undo* undo) {
  undo->taking_passage_yes = board->taking_passage_yes;
  std::memcpy(reinterpret_cast<unsigned char*>(undo) + kBlockUndo,
              reinterpret_cast<const unsigned char*>(board) + kBlockBoard, kBlockSize);
}

inline void RestoreUndo(T_Bitboard* board, const T_Undo* undo) {
  board->taking_passage_yes = undo->taking_passage_yes;
  std::memcpy(reinterpret_cast<unsigned char*>(board) + kBlockBoard,
              reinterpret_cast<const unsigned char*>(undo) + kBlockUndo, kBlockSize);
}

// The en-passant square (x and y side by side) is read and written as one word.
constexpr std::size_t kPassageAt = offsetof(T_Bitboard, taking_passage_x);
static_assert(offsetof(T_Bitboard, taking_passage_y) == kPassageAt + 4 &&
              offsetof(T_Bitboard, castling_Q) == kPassageAt + 8);
static_assert(offsetof(T_Undo, castling_Q) == kBlockUndo + 8 && kBlockSize == 12);
typedef u32 Rights;

// Byte index of each right in the word.
constexpr int kRightQ = 0, kRightK = 1, kRightq = 2, kRightk = 3;

// Built from shifts on a little-endian word: byte i of the word is the right
// at field offset i.
constexpr Rights Clearing(int a, int b = -1) {
  Rights mask = ~Rights{0};
  mask &= ~(Rights{0xFF} << (8 * a));
  if (b >= 0) mask &= ~(Rights{0xFF} << (8 * b));
  return mask;
}
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the rights word is read byte by byte from the record");
constexpr Rights kKeepAll = ~Rights{0};

// The rights that survive a quiet move or capture of colour C: by the moving
// piece and its origin (king anywhere, rook leaving its corner), and by the
// captured piece and its square (rook taken in its corner).
struct T_RightsMasks {
  Rights leaving[64][8];  // by origin, then moving piece
  Rights taken[7][64];
};

template <int C>
constexpr T_RightsMasks RightsMasks() {
  using S = T_Side<C>;
  const int own_long = C ? kRightQ : kRightq, own_short = C ? kRightK : kRightk;
  const int enemy_long = C ? kRightq : kRightQ, enemy_short = C ? kRightk : kRightK;
  T_RightsMasks r{};
  for (int s = 0; s < 64; ++s) {
    for (int p = 0; p < 8; ++p) r.leaving[s][p] = kKeepAll;
    for (int p = 0; p < 7; ++p) r.taken[p][s] = kKeepAll;
    r.leaving[s][kKing] = Clearing(own_long, own_short);
  }
  r.leaving[S::kLongCorner][kRook] = Clearing(own_long);
  r.leaving[S::kShortCorner][kRook] = Clearing(own_short);
  r.taken[kRook][S::kEnemyLongCorner] = Clearing(enemy_long);
  r.taken[kRook][S::kEnemyShortCorner] = Clearing(enemy_short);
  return r;
}
inline constexpr T_RightsMasks rights_masks[2] = {RightsMasks<kBlack>(), RightsMasks<kWhite>()};

// The en-passant square (x, then y in the high half) that a double push of
// colour c from square s passes over.
struct T_PassedSquares {
  u64 square[64];
};
template <int C>
constexpr T_PassedSquares PassedSquares() {
  T_PassedSquares p{};
  for (int s = 0; s < 64; ++s) {
    const int passed = s + T_Side<C>::kUp;
    if (passed >= 0 && passed < 64) p.square[s] = static_cast<u64>(passed % 8) | static_cast<u64>(passed / 8) << 32;
  }
  return p;
}
inline constexpr T_PassedSquares passed_squares[2] = {PassedSquares<kBlack>(), PassedSquares<kWhite>()};

// Castling, en passant and promotions (and the never-generated types, which
// only hand the turn over).
template <int C> [[gnu::noinline]] void MakeOther(T_Bitboard* board, int m, T_Undo* undo);
template <int C> [[gnu::noinline]] void UnmakeOther(T_Bitboard* board, int m, const T_Undo* undo);
extern template void MakeOther<kWhite>(T_Bitboard*, int, T_Undo*);
extern template void MakeOther<kBlack>(T_Bitboard*, int, T_Undo*);
extern template void UnmakeOther<kWhite>(T_Bitboard*, int, const T_Undo*);
extern template void UnmakeOther<kBlack>(T_Bitboard*, int, const T_Undo*);

}  // namespace makemove_detail

// C = kWhite plays a White move, kBlack a Black one.
template <int C>
inline void MakeMove(T_Bitboard* board, const T_MoveList* list, int index, T_Undo* undo) {
  using S = T_Side<C>;

  // Decoded into 64-bit values, which index the tables without extensions.
  const u64 m = static_cast<u32>(list->move[index]);
  const u64 type = (m >> 6) & 0x3f;
  if (type - move_quiet > move_capture - move_quiet) {
    makemove_detail::MakeOther<C>(board, list->move[index], undo);
    return;
  }
  // The word names the mover and the victim: a generated move agrees with the
  // name arrays, and reading the word saves two dependent loads.
  const u64 f = (m >> 12) & 0x3f, t = (m >> 18) & 0x3f, piece = (m >> 24) & 7;
  unsigned char* const raw = reinterpret_cast<unsigned char*>(board);
  const makemove_detail::T_RightsMasks& masks = makemove_detail::rights_masks[C];

  // The saved block, read once: the en-passant square (x and y side by side)
  // and the rights word. Each is finished and stored before the pieces move,
  // so that few values are live at once.
  u64 passage;
  std::memcpy(&passage, raw + makemove_detail::kPassageAt, sizeof passage);
  const makemove_detail::Rights rights = RightsWord(board);
  undo->taking_passage_yes = board->taking_passage_yes;
  std::memcpy(reinterpret_cast<unsigned char*>(undo) + makemove_detail::kBlockUndo, &passage, sizeof passage);
  std::memcpy(reinterpret_cast<unsigned char*>(undo) + makemove_detail::kBlockUndo + sizeof passage, &rights, sizeof rights);
  SetRightsWord(board, rights & masks.leaving[f][piece]);
  // Without a branch: pawn moves and double pushes come and go unpredictably.
  const u64 double_push = (piece == kPawn) & (t - f == static_cast<u64>(S::kDoublePush));
  passage ^= (passage ^ makemove_detail::passed_squares[C].square[f]) & (0 - double_push);
  board->colour_move = C ? 0 : 1;
  board->taking_passage_yes = static_cast<u8>(double_push);
  std::memcpy(raw + makemove_detail::kPassageAt, &passage, sizeof passage);

  const u64 to_mask = square_mask[t];
  const u64 from_to = square_mask[f] | to_mask;
  const u64 own_all = OwnAll<C>(board) ^ from_to;
  u64 enemy_all = OwnAll<S::kEnemy>(board);
  if (type == move_capture) {
    const u64 v = m & 0x3f;
    enemy_all ^= to_mask;
    OwnAll<S::kEnemy>(board) = enemy_all;
    OwnPieces<S::kEnemy>(board)[v] ^= to_mask;
    OwnNames<S::kEnemy>(board)[t] = 0;
    board->eval += S::kSign * material_value[v];
    SetRightsWord(board, RightsWord(board) & masks.taken[v][t]);
  }
  OwnAll<C>(board) = own_all;
  OwnPieces<C>(board)[piece] ^= from_to;
  OwnNames<C>(board)[t] = static_cast<int>(piece);
  OwnNames<C>(board)[f] = 0;
  board->all_piece = own_all | enemy_all;
}

template <int C>
inline void UnmakeMove(T_Bitboard* board, const T_MoveList* list, int index, const T_Undo* undo) {
  using S = T_Side<C>;

  const u64 m = static_cast<u32>(list->move[index]);
  const u64 type = (m >> 6) & 0x3f;
  if (type - move_quiet > move_capture - move_quiet) {
    makemove_detail::UnmakeOther<C>(board, list->move[index], undo);
    return;
  }
  const u64 v = m & 0x3f, f = (m >> 12) & 0x3f, t = (m >> 18) & 0x3f, piece = (m >> 24) & 7;
  // Make changed the en-passant square and the rights only where the undo
  // record holds their old values, so all of them come back in one copy.
  makemove_detail::RestoreUndo(board, undo);
  board->colour_move = C;

  u64* own = OwnPieces<C>(board);
  int* own_names = OwnNames<C>(board);
  const u64 to_mask = square_mask[t];
  const u64 from_to = square_mask[f] | to_mask;
  const u64 own_all = OwnAll<C>(board) ^ from_to;
  u64 enemy_all = OwnAll<S::kEnemy>(board);
  OwnAll<C>(board) = own_all;
  own[piece] ^= from_to;
  own_names[f] = static_cast<int>(piece);
  own_names[t] = 0;
  if (type == move_capture) {
    OwnNames<S::kEnemy>(board)[t] = static_cast<int>(v);
    board->eval -= S::kSign * material_value[v];
    enemy_all ^= to_mask;
    OwnAll<S::kEnemy>(board) = enemy_all;
    OwnPieces<S::kEnemy>(board)[v] ^= to_mask;
  }
  board->all_piece = own_all | enemy_all;
}

inline void MakeMoveWhite(T_Bitboard* b, const T_MoveList* l, int i, T_Undo* u) { MakeMove<kWhite>(b, l, i, u); }
inline void MakeMoveBlack(T_Bitboard* b, const T_MoveList* l, int i, T_Undo* u) { MakeMove<kBlack>(b, l, i, u); }
inline void UnmakeMoveWhite(T_Bitboard* b, const T_MoveList* l, int i, const T_Undo* u) { UnmakeMove<kWhite>(b, l, i, u); }
inline void UnmakeMoveBlack(T_Bitboard* b, const T_MoveList* l, int i, const T_Undo* u) { UnmakeMove<kBlack>(b, l, i, u); }

// What the null move changes besides the side: the en-passant state and the key.
struct T_NullUndo {
  u8 taking_passage_yes;
  int taking_passage_x;
  int taking_passage_y;
  u64 hash_key;
};
// Hands the move to the other side in place: the en-passant state is cleared
// and the key loses its en-passant term and toggles the side term.
void MakeNullMove(T_Bitboard* board, T_NullUndo* undo);
void UnmakeNullMove(T_Bitboard* board, const T_NullUndo* undo);
