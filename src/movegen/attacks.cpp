#include "board/bittables.h"
#include "movegen/lines.h"
#include "movegen/movegen.h"

// The attack tests run after every move made in a search, and almost always
// find nothing. So the king test (inline, in movegen.h) first masks every
// family of attackers with the squares it could attack from, all in one test;
// only when a candidate exists are the rays walked here in their fixed order,
// which decides the code returned.

namespace {

using bittables_detail::Table;

constexpr T_KingZones MakeKingZones() {
  T_KingZones z{};
  for (int c = 0; c < 2; ++c)
    for (int s = 0; s < 64; ++s)
      z.zone[c][s] = {straight_lines[s], diagonal_lines[s], knight_attacks[s], king_attacks[s], king_pawn_attackers[c][s]};
  return z;
}

// One ray test: the first piece on ray[s] seen from s, reported when it is one
// of the enemy sliders given. Forward rays (north, east, north-east,
// north-west) meet their first blocker at the lowest bit, the others at the
// highest.
template <bool kForward>
inline int RayTest(const Table& ray, int s, u64 occupied, u64 sliders, const int* enemy_names) {
  u64 line = ray[s];
  if (!(line & sliders)) return 0;
  u64 blockers = line & occupied;  // not empty: it holds a slider
  int first = kForward ? BitScanForward(blockers) : BitScanReverse(blockers);
  return ((sliders >> first) & 1) ? enemy_names[first] : 0;
}

}  // namespace

constinit const T_KingZones king_zones = MakeKingZones();

// The walk in test order, once some family has a candidate; kept out of line
// so that the common answer 0 needs no saved registers.
template <int C>
int KingAttackerCode(const T_Bitboard* board, int k, u64 straight, u64 diagonal) {
  const u64* enemy = OwnPieces<T_Side<C>::kEnemy>(board);
  const int* names = OwnNames<T_Side<C>::kEnemy>(board);
  const u64 occupied = board->all_piece;
  if (straight_lines[k] & straight) {
    if (int code = RayTest<true>(ray_north, k, occupied, straight, names)) return code;
    if (int code = RayTest<false>(ray_west, k, occupied, straight, names)) return code;
    if (int code = RayTest<false>(ray_south, k, occupied, straight, names)) return code;
    if (int code = RayTest<true>(ray_east, k, occupied, straight, names)) return code;
  }
  if (diagonal_lines[k] & diagonal) {
    if (int code = RayTest<true>(ray_north_east, k, occupied, diagonal, names)) return code;
    if (int code = RayTest<true>(ray_north_west, k, occupied, diagonal, names)) return code;
    if (int code = RayTest<false>(ray_south_west, k, occupied, diagonal, names)) return code;
    if (int code = RayTest<false>(ray_south_east, k, occupied, diagonal, names)) return code;
  }
  if (knight_attacks[k] & enemy[kKnight]) return kKnight;
  if (king_attacks[k] & enemy[kKing]) return kKing;
  if (king_pawn_attackers[C][k] & enemy[kPawn]) return kPawn;
  return 0;
}

// The checking pieces are those KingAttackerCode would find: the first piece
// on each ray when it is a slider of that ray's kind, and the knights, kings
// and pawns on the squares the king test looks at. A piece that steps can
// only be taken; a slider can be taken or blocked, which is its square and the
// squares between it and the king (the king's ray up to it).
template <int C>
u64 EvasionSquares(const T_Bitboard* board) {
  const u64 king = OwnPieces<C>(board)[kKing];
  if (!king) return ~0ull;
  const int k = BitScanForward(king);
  const u64* enemy = OwnPieces<T_Side<C>::kEnemy>(board);
  const u64 occupied = board->all_piece;
  u64 squares = ~0ull;
  for (u64 steppers = (knight_attacks[k] & enemy[kKnight]) | (king_attacks[k] & enemy[kKing]) |
                      (king_pawn_attackers[C][k] & enemy[kPawn]);
       steppers; steppers &= steppers - 1)
    squares &= steppers & (0 - steppers);

  const u64 straight = enemy[kRook] | enemy[kQueen];
  const u64 diagonal = enemy[kBishop] | enemy[kQueen];
  auto ray_check = [&]<bool kForward>(const Table& ray, u64 sliders) {
    if (!(ray[k] & sliders)) return;
    const u64 blockers = ray[k] & occupied;
    const int first = kForward ? BitScanForward(blockers) : BitScanReverse(blockers);
    if ((sliders >> first) & 1) squares &= ray[k] ^ ray[first];
  };
  if (straight_lines[k] & straight) {
    ray_check.template operator()<true>(ray_north, straight);
    ray_check.template operator()<false>(ray_west, straight);
    ray_check.template operator()<false>(ray_south, straight);
    ray_check.template operator()<true>(ray_east, straight);
  }
  if (diagonal_lines[k] & diagonal) {
    ray_check.template operator()<true>(ray_north_east, diagonal);
    ray_check.template operator()<true>(ray_north_west, diagonal);
    ray_check.template operator()<false>(ray_south_west, diagonal);
    ray_check.template operator()<false>(ray_south_east, diagonal);
  }
  return squares;
}

// Only the squares c..g of C's back rank are asked about, so the rays that
// leave the board behind the back rank are not tested and the pawn squares
// need no edge guards.
template <int C>
int CastlingSquareAttacked(const T_Bitboard* board, int square) {
  constexpr int kEnemy = 1 - C;
  const u64* enemy = OwnPieces<kEnemy>(board);
  const int* names = OwnNames<kEnemy>(board);
  const u64 occupied = board->all_piece;
  const int s = square;

  const u64 straight = enemy[kRook] | enemy[kQueen];
  const u64 diagonal = enemy[kBishop] | enemy[kQueen];
  if (C) {
    if (int code = RayTest<true>(ray_north, s, occupied, straight, names)) return code;
    if (int code = RayTest<false>(ray_west, s, occupied, straight, names)) return code;
    if (int code = RayTest<true>(ray_east, s, occupied, straight, names)) return code;
    if (int code = RayTest<true>(ray_north_east, s, occupied, diagonal, names)) return code;
    if (int code = RayTest<true>(ray_north_west, s, occupied, diagonal, names)) return code;
  } else {
    if (int code = RayTest<false>(ray_west, s, occupied, straight, names)) return code;
    if (int code = RayTest<false>(ray_south, s, occupied, straight, names)) return code;
    if (int code = RayTest<true>(ray_east, s, occupied, straight, names)) return code;
    if (int code = RayTest<false>(ray_south_west, s, occupied, diagonal, names)) return code;
    if (int code = RayTest<false>(ray_south_east, s, occupied, diagonal, names)) return code;
  }
  if (knight_attacks[s] & enemy[kKnight]) return kKnight;
  if (king_attacks[s] & enemy[kKing]) return kKing;
  const u64 m = square_mask[s];
  const u64 pawn_squares = C ? (m << 7) | (m << 9) : (m >> 7) | (m >> 9);
  if (pawn_squares & enemy[kPawn]) return kPawn;
  return 0;
}

template u64 EvasionSquares<kWhite>(const T_Bitboard*);
template u64 EvasionSquares<kBlack>(const T_Bitboard*);
template int KingAttackerCode<kWhite>(const T_Bitboard*, int, u64, u64);
template int KingAttackerCode<kBlack>(const T_Bitboard*, int, u64, u64);
template int CastlingSquareAttacked<kWhite>(const T_Bitboard*, int);
template int CastlingSquareAttacked<kBlack>(const T_Bitboard*, int);
