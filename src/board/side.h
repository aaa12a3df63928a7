#pragma once
// The colour convention: every White/Black twin is one template over C (1 White,
// 0 Black) that reads its mirrored constants from T_Side<C>, and the one
// helper that turns the side to move, a run-time value, into that argument.
#include "board/types.h"

template <int C>
struct T_Side {
  static constexpr int kColour = C;
  static constexpr int kEnemy = 1 - C;
  static constexpr bool kIsWhite = C == kWhite;
  static constexpr int kSign = C ? 1 : -1;  // scores are kept from White's side

  // Pawns.
  static constexpr int kUp = C ? 8 : -8;  // one step forward
  static constexpr int kDoublePush = 2 * kUp;
  static constexpr int kPromotionRank = C ? 6 : 1;  // the rank a pawn promotes from
  static constexpr int kPassantRank = C ? 4 : 3;    // the rank an en-passant capturer stands on
  static constexpr u64 kPromotionRow = 0xFFull << (8 * kPromotionRank);
  static constexpr u64 kPassantRow = 0xFFull << (8 * kPassantRank);
  // En passant is tried towards the larger step first: White s + 9 then s + 7,
  // Black s - 9 then s - 7. Seen from each side that is east first for White
  // and west first for Black, so this order is not a mirror image. A capturer
  // on the file named beside a step cannot take that way.
  static constexpr int kPassantFirst = C ? 9 : -9;
  static constexpr u64 kPassantFirstFile = C ? 0x8080808080808080ull : 0x0101010101010101ull;  // h / a
  static constexpr int kPassantSecond = C ? 7 : -7;
  static constexpr u64 kPassantSecondFile = C ? 0x0101010101010101ull : 0x8080808080808080ull;  // a / h
  // The pawn tables are written for White; Black reads them turned round.
  static constexpr int PawnTableSquare(int s) { return C ? s : 63 - s; }

  // The back rank and castling.
  static constexpr int kBack = C ? 0 : 56;  // a1 / a8
  static constexpr int kKingHome = kBack + 4;
  static constexpr int kLongCorner = kBack;       // a1 / a8
  static constexpr int kShortCorner = kBack + 7;  // h1 / h8
  static constexpr int kLongKingTo = kBack + 2;   // c1 / c8
  static constexpr int kShortKingTo = kBack + 6;  // g1 / g8
  static constexpr int kLongRookTo = kBack + 3;   // d1 / d8
  static constexpr int kShortRookTo = kBack + 5;  // f1 / f8
  static constexpr u64 kLongEmpty = 0x0Eull << kBack;   // b, c, d of the back rank
  static constexpr u64 kShortEmpty = 0x60ull << kBack;  // f, g
  static constexpr int kEnemyLongCorner = C ? 56 : 0;
  static constexpr int kEnemyShortCorner = C ? 63 : 7;
};

using T_White = T_Side<kWhite>;
using T_Black = T_Side<kBlack>;

// The one place where the side to move picks a colour template:
//   ForSide(board->colour_move, [&]<int C>(T_Side<C>) { GenerateCaptures<C>(board, &list); });
// colour_move 1 is White, anything else Black.
template <class F>
inline decltype(auto) ForSide(int colour_move, F&& f) {
  if (colour_move == kWhite) return f(T_White{});
  return f(T_Black{});
}
