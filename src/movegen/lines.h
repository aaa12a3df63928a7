#pragma once
// Lines of the board that move generation shares: the squares between two
// squares, and the squares from which an enemy pawn reaches a king, which the
// king-attack test, the evasion squares and the legal-move count must agree on.
#include "board/bittables.h"

namespace lines_detail {

using bittables_detail::Table;

// Squares strictly between two squares of one rank, file or diagonal; 0 for
// neighbours and for squares on no common line.
struct T_Between {
  u64 square[64][64];
};
constexpr T_Between MakeBetween() {
  T_Between b{};
  constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  for (int s = 0; s < 64; ++s) {
    for (const auto& step : kSteps) {
      u64 passed = 0;
      int f = s % 8 + step[0], r = s / 8 + step[1];
      while (f >= 0 && f < 8 && r >= 0 && r < 8) {
        b.square[s][r * 8 + f] = passed;
        passed |= 1ull << (r * 8 + f);
        f += step[0];
        r += step[1];
      }
    }
  }
  return b;
}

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
inline constexpr Table king_pawn_attackers[2] = {KingPawnAttackers(0), KingPawnAttackers(1)};

}  // namespace lines_detail

inline constexpr lines_detail::T_Between between = lines_detail::MakeBetween();
using lines_detail::king_pawn_attackers;
