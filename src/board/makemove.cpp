/*
 * Makes and unmakes the moves that leave the header's short path (castling, en passant and the
 * eight promotion types) and the null move. MakeOther saves the undo record, hands the turn over,
 * moves pieces in both colours' sets and name arrays, adjusts the material balance and rebuilds
 * all_piece from the two colour sets. UnmakeOther reverses each case from the move word and the
 * undo record. MakeOther and UnmakeOther leave hash_key alone; the null move saves and restores it
 * itself. Unmake needs the undo record that the matching make filled and the board exactly as make
 * left it.
 */
#include "board/makemove.h"

#include "board/zobrist.h"

// The short path of make and unmake is in the header; here are the moves
// that leave it.

namespace {

// Moves the piece on from to the empty square to within one colour's sets.
inline void ShiftPiece(u64& all, u64* pieces, int* names, int from, int to) {
  // One XOR clears from and sets to because to is empty; the name is copied before from is
  // cleared.
  const u64 from_to = square_mask[from] | square_mask[to];
  const int piece = names[from];
  all ^= from_to;
  pieces[piece] ^= from_to;
  names[to] = piece;
  names[from] = 0;
}

}  // namespace

namespace makemove_detail {

// C must be the side to move. A type outside the cases returns after saving the undo record,
// clearing en passant and passing the turn, before all_piece is rebuilt.
template <int C>
void MakeOther(T_Bitboard* board, int m, T_Undo* undo) {
  using S = T_Side<C>;

  // These are references into the board, so assigning 0 clears a right in place; long is the Q/q
  // side, short the K/k side.
  u8& own_long = C ? board->castling_Q : board->castling_q;
  u8& own_short = C ? board->castling_K : board->castling_k;
  u8& enemy_long = C ? board->castling_q : board->castling_Q;
  u8& enemy_short = C ? board->castling_k : board->castling_K;
  u64& own_all = OwnAll<C>(board);
  u64* own = OwnPieces<C>(board);
  int* own_names = OwnNames<C>(board);
  u64& enemy_all = OwnAll<S::kEnemy>(board);
  u64* enemy = OwnPieces<S::kEnemy>(board);
  int* enemy_names = OwnNames<S::kEnemy>(board);

  const int v = MoveCapture(m), type = MoveType(m), f = MoveFrom(m), t = MoveTo(m);
  // Saved before any field changes, so the undo record holds the en-passant state and rights from
  // before the move.
  SaveUndo(board, undo);
  // None of these moves is a double pawn step, so no new en-passant square arises.
  board->taking_passage_yes = 0;
  board->colour_move = C ? 0 : 1;

  const u64 from_to = square_mask[f] | square_mask[t];
  switch (type) {
    case move_castling_long:
    case move_castling_short: {
      const int rook_from = type == move_castling_long ? S::kLongCorner : S::kShortCorner;
      const int rook_to = type == move_castling_long ? S::kLongRookTo : S::kShortRookTo;
      ShiftPiece(own_all, own, own_names, f, t);
      ShiftPiece(own_all, own, own_names, rook_from, rook_to);
      // Castling ends both of the mover's rights at once.
      own_long = 0;
      own_short = 0;
      break;
    }
    case move_taking_passage: {
      ShiftPiece(own_all, own, own_names, f, t);
      // The captured pawn is not on t but one step back from it against the mover's direction.
      const int captured = t - S::kUp;
      enemy_all ^= square_mask[captured];
      // The enemy's name at that square is read before it is cleared below.
      enemy[enemy_names[captured]] ^= square_mask[captured];
      // kSign turns the mover's gain into the white's-view balance that eval holds.
      board->eval += S::kSign * pawn_value;
      enemy_names[captured] = 0;
      break;
    }
    case 12: case 13: case 14: case 15:
    case 22: case 23: case 24: case 25: {
      // The named piece values and material_value hold the same numbers.
      const int promoted = PromotedPiece(type);
      int gain = material_value[promoted] - pawn_value;
      // The capturing promotion types are the ones ordered at or above
      // move_capture_promotion_knight.
      if (type >= move_capture_promotion_knight) {
        const int victim = enemy_names[t];
        enemy_all ^= square_mask[t];
        enemy[victim] ^= square_mask[t];
        gain += material_value[victim];
        enemy_names[t] = 0;
        // A rook taken on its home corner ends that enemy castling right; a rook captured
        // elsewhere leaves the rights alone.
        if (v == kRook) {
          if (t == S::kEnemyLongCorner) enemy_long = 0;
          else if (t == S::kEnemyShortCorner) enemy_short = 0;
        }
      }
      own_all ^= from_to;
      // The pawn bit leaves the set named at f, and the promoted piece's set gains t.
      own[own_names[f]] ^= square_mask[f];
      own[promoted] ^= square_mask[t];
      own_names[t] = promoted;
      own_names[f] = 0;
      board->eval += S::kSign * gain;
      break;
    }
    default:
      // Never generated: the move only hands the turn over.
      return;
  }
  // Rebuilt from the colour sets, so it covers both the moved pieces and any removed victim.
  board->all_piece = board->all_white_piece | board->all_black_piece;
}

// Expects the board as MakeOther<C> left it with the same m and undo; the turn goes back to C.
template <int C>
void UnmakeOther(T_Bitboard* board, int m, const T_Undo* undo) {
  using S = T_Side<C>;

  u8& own_long = C ? board->castling_Q : board->castling_q;
  u8& own_short = C ? board->castling_K : board->castling_k;
  u8& enemy_long = C ? board->castling_q : board->castling_Q;
  u8& enemy_short = C ? board->castling_k : board->castling_K;
  const u8 undo_own_long = C ? undo->castling_Q : undo->castling_q;
  const u8 undo_own_short = C ? undo->castling_K : undo->castling_k;
  const u8 undo_enemy_long = C ? undo->castling_q : undo->castling_Q;
  const u8 undo_enemy_short = C ? undo->castling_k : undo->castling_K;
  u64& own_all = OwnAll<C>(board);
  u64* own = OwnPieces<C>(board);
  int* own_names = OwnNames<C>(board);
  u64& enemy_all = OwnAll<S::kEnemy>(board);
  u64* enemy = OwnPieces<S::kEnemy>(board);
  int* enemy_names = OwnNames<S::kEnemy>(board);

  const int v = MoveCapture(m), type = MoveType(m), f = MoveFrom(m), t = MoveTo(m);
  // Only the flag needs restoring, since make never changes the en-passant coordinates.
  board->taking_passage_yes = undo->taking_passage_yes;
  board->colour_move = C;

  const u64 from_to = square_mask[f] | square_mask[t];
  switch (type) {
    case move_castling_long:
    case move_castling_short: {
      const int rook_from = type == move_castling_long ? S::kLongCorner : S::kShortCorner;
      const int rook_to = type == move_castling_long ? S::kLongRookTo : S::kShortRookTo;
      own_long = undo_own_long;
      own_short = undo_own_short;
      ShiftPiece(own_all, own, own_names, t, f);
      ShiftPiece(own_all, own, own_names, rook_to, rook_from);
      break;
    }
    case move_taking_passage: {
      ShiftPiece(own_all, own, own_names, t, f);
      const int captured = t - S::kUp;
      // Make cleared this name, so the captured piece code comes back from the move word's capture
      // field v.
      enemy_names[captured] = v;
      board->eval -= S::kSign * pawn_value;
      enemy_all ^= square_mask[captured];
      enemy[v] ^= square_mask[captured];
      break;
    }
    case 12: case 13: case 14: case 15:
    case 22: case 23: case 24: case 25: {
      // The promoted piece is read from the board at t, so the move word need not carry it.
      const int promoted = own_names[t];
      int loss = material_value[promoted] - pawn_value;
      own_all ^= from_to;
      own[promoted] ^= square_mask[t];
      own[kPawn] ^= square_mask[f];
      own_names[f] = kPawn;
      own_names[t] = 0;
      if (type >= move_capture_promotion_knight) {
        // The right comes from the undo record, so one already lost before the capture stays lost.
        if (v == kRook) {
          if (t == S::kEnemyLongCorner) enemy_long = undo_enemy_long;
          else if (t == S::kEnemyShortCorner) enemy_short = undo_enemy_short;
        }
        loss += material_value[v];
        enemy_names[t] = v;
        enemy_all ^= square_mask[t];
        enemy[v] ^= square_mask[t];
      }
      board->eval -= S::kSign * loss;
      break;
    }
    default:
      return;
  }
  board->all_piece = board->all_white_piece | board->all_black_piece;
}

}  // namespace makemove_detail

// The whole key is saved, so unmake restores it without recomputing the en-passant and side terms.
void MakeNullMove(T_Bitboard* board, T_NullUndo* undo) {
  undo->taking_passage_yes = board->taking_passage_yes;
  undo->taking_passage_x = board->taking_passage_x;
  undo->taking_passage_y = board->taking_passage_y;
  undo->hash_key = board->hash_key;
  // The en-passant term is removed from the key only when one was present.
  if (board->taking_passage_yes) board->hash_key ^= PassageKey(board->taking_passage_x, board->taking_passage_y);
  board->hash_key ^= side_key;
  board->taking_passage_x = 0;
  board->taking_passage_y = 0;
  board->taking_passage_yes = 0;
  board->colour_move ^= 1;
}

// Reverses MakeNullMove field by field, with the turn toggled back.
void UnmakeNullMove(T_Bitboard* board, const T_NullUndo* undo) {
  board->taking_passage_yes = undo->taking_passage_yes;
  board->taking_passage_x = undo->taking_passage_x;
  board->taking_passage_y = undo->taking_passage_y;
  board->colour_move ^= 1;
  board->hash_key = undo->hash_key;
}

namespace makemove_detail {
// The templates are defined only in this file, so both colours are instantiated here for callers
// in other files to link against.
template void MakeOther<kWhite>(T_Bitboard*, int, T_Undo*);
template void MakeOther<kBlack>(T_Bitboard*, int, T_Undo*);
template void UnmakeOther<kWhite>(T_Bitboard*, int, const T_Undo*);
template void UnmakeOther<kBlack>(T_Bitboard*, int, const T_Undo*);
}  // namespace makemove_detail
