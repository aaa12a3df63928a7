#pragma once
// The squares from which each family of attackers reaches a king, shared by
// the king-attack test and the legal-move count, which must agree on them.
#include "board/bittables.h"

namespace king_lines_detail {

using bittables_detail::Table;

// Every square a rook (queen) or a bishop (queen) could attack s from.
inline constexpr const Table& rook_lines = straight_lines;
inline constexpr const Table& bishop_lines = diagonal_lines;

// Squares from which an enemy pawn attacks a king of colour C on s.
// White: s + 7 and s + 9 (no wrap), for a king on ranks 1 to 7.
// Black: s - 7 and s - 9 (no wrap), but only for a king from g2 (14) up: a
// black king on a2..f2 is never tested against pawns. This is not the mirror
// of White (that would start at a2, 8) but the engine's rule; it only matters
// for white pawns on rank 1, which no game can produce.
constexpr Table KingPawnAttackers(int c) {
  Table t{};
  for (int s = 0; s < 64; ++s) {
    int file = s % 8;
    if (c == 1 && s <= 55) {
      if (file != 0) t[s] |= 1ull << (s + 7);
      if (file != 7) t[s] |= 1ull << (s + 9);
    }
    if (c == 0 && s >= 14) {
      if (file != 7) t[s] |= 1ull << (s - 7);
      if (file != 0) t[s] |= 1ull << (s - 9);
    }
  }
  return t;
}
constexpr Table king_pawn_attackers[2] = {KingPawnAttackers(0), KingPawnAttackers(1)};

}  // namespace king_lines_detail

using king_lines_detail::bishop_lines;
using king_lines_detail::king_pawn_attackers;
using king_lines_detail::rook_lines;
