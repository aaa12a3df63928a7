#include "board/bittables.h"
#include "board/makemove.h"
#include "movegen/lines.h"
#include "movegen/movegen.h"

// The number of legal moves of the side to move without making them, for the
// last ply of perft. "Legal" is what make, the king-attack test and unmake
// decide for each generated move, so the count follows the generators exactly:
// pieces move as they generate them, the king is attacked when the king test
// would say so (its pawn rule included), and castling is counted under the
// generator's own conditions. Where the board is outside what the direct count
// reproduces - no king or several kings for the mover, a pawn of the mover on
// its first or last rank, more pseudo-legal moves than a list holds - every
// move is made and tested instead.
//
// The direct count: pieces pinned to the king (found from the enemy sliders on
// the king's lines) move only along the segment to their pinner; in check,
// the other pieces must land on the check squares (the checker or a square
// between it and the king); every target set is counted with one population
// count. King steps are tested square by square with the king lifted from the
// board, and en passant, whose captured pawn can open a line that no pin test
// sees, is made and tested.

namespace {

using bittables_detail::Table;

// The squares of ray[s] up to and including the first occupied one. A
// sentinel bit on the far corner stands in for an empty ray: the forward rays
// (north, east, north-east, north-west) have nothing beyond h8 and the others
// nothing beyond a1, so the subtraction then removes nothing.
template <bool kForward>
inline u64 RayAttacks(const Table& ray, int s, u64 occupied) {
  const u64 line = ray[s];
  const u64 blockers = line & occupied;
  const int b = kForward ? BitScanForward(blockers | (1ull << 63)) : BitScanReverse(blockers | 1);
  return line ^ ray[b];
}

inline u64 RookAttacks(int s, u64 occupied) {
  return RayAttacks<true>(ray_north, s, occupied) | RayAttacks<false>(ray_south, s, occupied) |
         RayAttacks<true>(ray_east, s, occupied) | RayAttacks<false>(ray_west, s, occupied);
}

inline u64 BishopAttacks(int s, u64 occupied) {
  return RayAttacks<true>(ray_north_east, s, occupied) | RayAttacks<true>(ray_north_west, s, occupied) |
         RayAttacks<false>(ray_south_east, s, occupied) | RayAttacks<false>(ray_south_west, s, occupied);
}

// Whether the king test would find an enemy attacker of a C king standing on
// s, with the given occupancy (the mover's king already lifted from it). An
// enemy piece on s itself, about to be captured, attacks nothing from there.
template <int C>
inline bool KingSquareAttacked(int s, u64 occupied, const u64* enemy, u64 straight, u64 diagonal) {
  if ((knight_attacks[s] & enemy[kKnight]) | (king_attacks[s] & enemy[kKing]) |
      (king_pawn_attackers[C][s] & enemy[kPawn]))
    return true;
  if ((straight_lines[s] & straight) && (RookAttacks(s, occupied) & straight)) return true;
  return (diagonal_lines[s] & diagonal) && (BishopAttacks(s, occupied) & diagonal);
}

// The moves of the list that leave the mover's king unattacked, each made,
// tested and taken back.
template <int C>
int CountMadeAndTested(T_Bitboard* board, const T_MoveList* list, int begin, int end) {
  int legal = 0;
  T_Undo undo;
  for (int i = begin; i < end; ++i) {
    MakeMove<C>(board, list, i, &undo);
    legal += KingAttacked<C>(board) == 0;
    UnmakeMove<C>(board, list, i, &undo);
  }
  return legal;
}

// The whole list generated, made and tested: the count for boards outside the
// direct count's reach.
template <int C>
[[gnu::noinline]] int CountByMaking(T_Bitboard* board) {
  T_MoveList list;
  GenerateCaptures<C>(board, &list);
  GenerateQuiet<C>(board, &list);
  return CountMadeAndTested<C>(board, &list, 0, list.count);
}

// The en-passant captures the capture generator writes, made and tested: the
// captured pawn leaves a square of a line that may run to the king.
template <int C>
[[gnu::noinline]] int CountPassant(T_Bitboard* board) {
  using S = T_Side<C>;
  const u64 pawns = OwnPieces<C>(board)[kPawn];
  const int e = board->taking_passage_x + 8 * board->taking_passage_y;
  T_MoveList list;
  int n = 0;
  const int steps[2] = {S::kPassantFirst, S::kPassantSecond};
  const u64 files[2] = {S::kPassantFirstFile, S::kPassantSecondFile};
  for (int i = 0; i < 2; ++i) {
    const int s = e - steps[i];
    if (s < 0 || s > 63 || s / 8 != S::kPassantRank || !(pawns & square_mask[s]) || (square_mask[s] & files[i]))
      continue;
    list.move[n++] = MakeMoveWord(OwnNames<S::kEnemy>(board)[e - S::kUp], move_taking_passage, s, e, kPawn);
  }
  return CountMadeAndTested<C>(board, &list, 0, n);
}

// Moves of a pawn on s restricted to the squares in allowed.
template <int C>
inline int PawnMovesWithin(int s, u64 occupied, u64 enemy_all, u64 allowed) {
  using S = T_Side<C>;
  constexpr int kUp = S::kUp;
  constexpr u64 kDoubleRow = C ? kRank2 : kRank7;
  const Table& pawn_attacks = C ? white_pawn_attacks : black_pawn_attacks;
  const u64 empty = ~occupied;
  const u64 captures = pawn_attacks[s] & enemy_all & allowed;
  u64 pushes = square_mask[s + kUp] & empty;
  if ((square_mask[s] & kDoubleRow) && pushes) pushes |= square_mask[s + 2 * kUp] & empty;
  const int n = PopCount((pushes & allowed) | captures);
  return (square_mask[s] & S::kPromotionRow) ? 4 * n : n;
}

}  // namespace

template <int C>
int CountLegalMoves(T_Bitboard* board) {
  using S = T_Side<C>;
  constexpr int kBack = S::kBack;
  constexpr u64 kPromotionRow = S::kPromotionRow;
  constexpr u64 kLastRow = C ? kRank8 : kRank1;
  constexpr u64 kThirdRow = C ? kRank2 << 8 : kRank7 >> 8;

  const u64* own = OwnPieces<C>(board);
  const u64* enemy = OwnPieces<S::kEnemy>(board);
  const u64 king = own[kKing];
  if (!king || (king & (king - 1)) || (own[kPawn] & (kRank1 | kRank8)) || MoveCountBound<C>(board) > kMaxMoves)
    return CountByMaking<C>(board);

  const int k = BitScanForward(king);
  const u64 occupied = board->all_piece;
  const u64 own_all = OwnAll<C>(board);
  const u64 enemy_all = OwnAll<S::kEnemy>(board);
  const u64 straight = enemy[kRook] | enemy[kQueen];
  const u64 diagonal = enemy[kBishop] | enemy[kQueen];

  // Checkers and pins: every enemy slider on one of the king's lines either
  // checks (nothing between), pins the one own piece between, or does nothing.
  u64 checkers = (knight_attacks[k] & enemy[kKnight]) | (king_attacks[k] & enemy[kKing]) |
                 (king_pawn_attackers[C][k] & enemy[kPawn]);
  u64 pinned = 0;
  int pinned_moves = 0;
  for (u64 snipers = (straight_lines[k] & straight) | (diagonal_lines[k] & diagonal); snipers; snipers &= snipers - 1) {
    const int x = BitScanForward(snipers);
    const u64 gap = between.square[k][x];
    const u64 blockers = gap & occupied;
    if (!blockers) {
      checkers |= square_mask[x];
      continue;
    }
    if ((blockers & (blockers - 1)) || !(blockers & own_all)) continue;
    pinned |= blockers;
    // The pinned piece may go anywhere from the king to the pinner, capture
    // included, when it moves along that line at all.
    const int p = BitScanForward(blockers);
    const bool straight_line = straight_lines[k] & square_mask[x];
    switch (OwnNames<C>(board)[p]) {
      case kPawn:
        pinned_moves += PawnMovesWithin<C>(p, occupied, enemy_all, gap | square_mask[x]);
        break;
      case kBishop:
        pinned_moves += straight_line ? 0 : PopCount(gap);
        break;
      case kRook:
        pinned_moves += straight_line ? PopCount(gap) : 0;
        break;
      case kQueen:
        pinned_moves += PopCount(gap);
        break;
      default:
        break;  // a pinned knight has no move
    }
  }

  int count = 0;
  if (!(checkers & (checkers - 1))) {
    // Not in check, or one checker to capture or block. A pinned piece can do
    // neither: its line and the checker's meet only at the king.
    u64 allowed = ~own_all;
    if (checkers) allowed &= between.square[k][BitScanForward(checkers)] | checkers;
    else count += pinned_moves;

    for (u64 knights = own[kKnight] & ~pinned; knights; knights &= knights - 1)
      count += PopCount(knight_attacks[BitScanForward(knights)] & allowed);
    for (u64 pieces = (own[kBishop] | own[kQueen]) & ~pinned; pieces; pieces &= pieces - 1)
      count += PopCount(BishopAttacks(BitScanForward(pieces), occupied) & allowed);
    for (u64 pieces = (own[kRook] | own[kQueen]) & ~pinned; pieces; pieces &= pieces - 1)
      count += PopCount(RookAttacks(BitScanForward(pieces), occupied) & allowed);

    // Pawns, all at once: pushes by shifting the set, captures towards each
    // side counted by their targets (two pawns taking one piece are two
    // moves); a move onto the last rank counts four promotions.
    const u64 pawns = own[kPawn] & ~pinned;
    const u64 empty = ~occupied;
    const u64 rest = pawns & ~kPromotionRow;
    const u64 promoting = pawns & kPromotionRow;
    u64 single, twice, promotion_pushes;
    if constexpr (C) {
      single = (rest << 8) & empty;
      twice = ((single & kThirdRow) << 8) & empty;
      promotion_pushes = (promoting << 8) & empty;
    } else {
      single = (rest >> 8) & empty;
      twice = ((single & kThirdRow) >> 8) & empty;
      promotion_pushes = (promoting >> 8) & empty;
    }
    const u64 west = (C ? (pawns & ~kFileA) << 7 : (pawns & ~kFileA) >> 9) & enemy_all & allowed;
    const u64 east = (C ? (pawns & ~kFileH) << 9 : (pawns & ~kFileH) >> 7) & enemy_all & allowed;
    count += PopCount(single & allowed) + PopCount(twice & allowed) + PopCount(west & ~kLastRow) +
             PopCount(east & ~kLastRow) +
             4 * (PopCount(promotion_pushes & allowed) + PopCount(west & kLastRow) + PopCount(east & kLastRow));
  }

  const u64 lifted = occupied ^ king;
  for (u64 steps = king_attacks[k] & ~own_all; steps; steps &= steps - 1)
    count += !KingSquareAttacked<C>(BitScanForward(steps), lifted, enemy, straight, diagonal);

  // Castling under the generator's conditions. Its three squares are tested
  // as they stand, and with nothing but the king and the rook changing places
  // on the back rank, a king that lands on an unattacked square is not
  // attacked there: every castling the generator writes is legal.
  if (k == S::kKingHome) {
    const u8 right_long = C ? board->castling_Q : board->castling_q;
    const u8 right_short = C ? board->castling_K : board->castling_k;
    if (right_long && !(occupied & S::kLongEmpty) && (own[kRook] & square_mask[S::kLongCorner]) &&
        !CastlingSquareAttacked<C>(board, kBack + 2) && !CastlingSquareAttacked<C>(board, kBack + 3) &&
        !CastlingSquareAttacked<C>(board, kBack + 4))
      ++count;
    if (right_short && !(occupied & S::kShortEmpty) && (own[kRook] & square_mask[S::kShortCorner]) &&
        !CastlingSquareAttacked<C>(board, kBack + 4) && !CastlingSquareAttacked<C>(board, kBack + 5) &&
        !CastlingSquareAttacked<C>(board, kBack + 6))
      ++count;
  }

  if (board->taking_passage_yes == 1) count += CountPassant<C>(board);
  return count;
}

template int CountLegalMoves<kWhite>(T_Bitboard*);
template int CountLegalMoves<kBlack>(T_Bitboard*);
