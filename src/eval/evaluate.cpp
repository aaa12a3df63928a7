#include <array>
#include <cstring>
#include <initializer_list>

#include "board/bittables.h"
#include "board/side.h"
#include "eval/eval.h"

namespace {

// The three squares in front of a king: k + 7, k + 8, k + 9 for White and
// k - 7, k - 8, k - 9 for Black, by plain arithmetic (so a king on a1 is
// sheltered by h1, a2, b2). Squares off the board are left out of the mask; the
// caller counts them as holding none of the king's pieces.
constexpr std::array<u64, 64> ShelterMasks(int direction) {
  std::array<u64, 64> t{};
  for (int k = 0; k < 64; ++k)
    for (int d = 7; d <= 9; ++d) {
      int s = k + direction * d;
      if (s >= 0 && s < 64) t[k] |= 1ull << s;
    }
  return t;
}

constexpr std::array<u64, 64> kShelter[2] = {ShelterMasks(-1), ShelterMasks(1)};

constexpr u64 NorthFill(u64 x) {
  x |= x << 8;
  x |= x << 16;
  return x | x << 32;
}

constexpr u64 SouthFill(u64 x) {
  x |= x >> 8;
  x |= x >> 16;
  return x | x >> 32;
}

// One bit per file (bits 0-7) that holds any square of x.
constexpr u64 Files(u64 x) {
  x |= x >> 32;
  x |= x >> 16;
  x |= x >> 8;
  return x & 0xFF;
}

}  // namespace

// Up to and including the nearest blocker each way, an own blocker not
// counted. Defined before its use below, where it is inlined.
int FileMobility(int s, u64 occupied, u64 own) {
  u64 up = ray_north[s];
  if (u64 blockers = up & occupied) up ^= ray_north[BitScanForward(blockers)];
  u64 down = ray_south[s];
  if (u64 blockers = down & occupied) down ^= ray_south[BitScanReverse(blockers)];
  return PopCount((up | down) & ~own);
}

namespace {

// Pawns and kings carry no phase value.
int PhaseSum(const u64* piece) {
  int sum = 0;
  for (int c = kKnight; c <= kQueen; ++c) sum += phase_value[c] * PopCount(piece[c]);
  return sum;
}

// The pawn terms of side C, from its own point of view: [0] with the endgame
// tables and the passed-pawn bonus, [1] with the middlegame tables. Black's
// pawns read the pawn tables turned round.
struct T_PawnTerms {
  int score[2];
};
template <int C>
T_PawnTerms PawnTerms(u64 pawns, u64 enemy_pawns) {
  using S = T_Side<C>;
  if (!pawns) return {{0, 0}};
  // Squares with an enemy pawn ahead on their own file.
  const u64 blocked = C ? SouthFill(enemy_pawns >> 8) : NorthFill(enemy_pawns << 8);
  const u64 open = pawns & ~blocked;
  // Neighbouring files count only for a pawn whose own file is clear.
  const u64 right_clear = open & ~kFileH & ~(blocked >> 1);
  const u64 left_clear = open & ~kFileA & ~(blocked << 1);
  int common = passed_pawn_unit * (2 * PopCount(open) + PopCount(right_clear) + PopCount(left_clear));
  // Files with two or more pawns: those holding a pawn with another behind it.
  common -= doubled_pawn_penalty * PopCount(Files(pawns & NorthFill(pawns << 8)));

  int endgame = common, middlegame = common;
  for (u64 m = pawns; m; m &= m - 1) {
    const int s = S::PawnTableSquare(BitScanForward(m));
    endgame += pawn_endgame_table[s];
    middlegame += pawn_middlegame_table[s];
  }
  // A board edge stands in for a clear neighbouring file.
  const u64 passed = (right_clear | (open & kFileH)) & (left_clear | (open & kFileA));
  for (u64 m = passed; m; m &= m - 1) endgame += passed_pawn_table[S::PawnTableSquare(BitScanForward(m))];
  return {{endgame, middlegame}};
}

// The king and rook terms of one side, from its own point of view. The king
// tables are symmetric top to bottom and take the plain square.
template <int C>
[[gnu::always_inline]] inline int KingRookScore(const T_Bitboard* board, bool middlegame) {
  const u64* own = OwnPieces<C>(board);
  const u64 own_all = OwnAll<C>(board);
  int score = 0;

  if (own[kKing]) {
    int k = BitScanForward(own[kKing]);
    if (middlegame) {
      int bare = 3 - PopCount(kShelter[C][k] & own_all);
      score += king_middlegame_table[k] - king_shelter_penalty * bare;
    } else {
      score += king_endgame_table[k];
    }
  }

  for (u64 m = own[kRook]; m; m &= m - 1)
    score += rook_mobility_weight * FileMobility(BitScanForward(m), board->all_piece, own_all);
  return score;
}

// The knight and bishop tables over a side's pieces; both tables are
// symmetric top to bottom and take the plain square.
template <int C>
int MinorScore(const T_Bitboard* board) {
  const u64* own = OwnPieces<C>(board);
  int score = 0;
  for (u64 m = own[kBishop]; m; m &= m - 1) score += bishop_table[BitScanForward(m)];
  for (u64 m = own[kKnight]; m; m &= m - 1) score += knight_table[BitScanForward(m)];
  return score;
}

// Each side's terms use its opponent's non-pawn material to pick middlegame or
// endgame values.
struct T_Phases {
  bool white_middlegame;
  bool black_middlegame;
};
T_Phases Phases(const T_Bitboard* board) {
  return {PhaseSum(board->black_piece) > endgame_material_limit, PhaseSum(board->white_piece) > endgame_material_limit};
}

inline u64 WhitePawns(const T_Bitboard* board) { return board->white_piece[kPawn]; }
inline u64 BlackPawns(const T_Bitboard* board) { return board->black_piece[kPawn]; }

// The slot of a pawn structure: both sets mixed by multiplication, the top bits taken.
inline u64 PawnSlot(u64 white_pawns, u64 black_pawns) {
  return ((white_pawns * 0x9E3779B97F4A7C15ull) ^ (black_pawns * 0xC2B2AE3D27D4EB4Full)) >> (64 - kPawnCacheBits);
}

}  // namespace

int Evaluate(const T_Bitboard* board) {
  const T_Phases phases = Phases(board);
  const u64 white_pawns = WhitePawns(board), black_pawns = BlackPawns(board);
  return KingRookScore<kWhite>(board, phases.white_middlegame) + MinorScore<kWhite>(board) +
         PawnTerms<kWhite>(white_pawns, black_pawns).score[phases.white_middlegame] -
         KingRookScore<kBlack>(board, phases.black_middlegame) - MinorScore<kBlack>(board) -
         PawnTerms<kBlack>(black_pawns, white_pawns).score[phases.black_middlegame];
}

void PrepareEvalCache(T_EvalCache* cache) {
  std::memset(cache, 0, sizeof(*cache));
  for (int c = kKnight; c <= kQueen; ++c) cache->phase[c] = phase_value[c];
  for (int s = 0; s < 64; ++s) {
    cache->minor_square[kKnight * 64 + s] = knight_table[s];
    cache->minor_square[kBishop * 64 + s] = bishop_table[s];
  }
}

// With the cache's values, which are the ones its moves follow.
void EvalStateFromScratch(const T_EvalCache* cache, const T_Bitboard* board, T_EvalState* state) {
  state->white_phase = 0;
  state->black_phase = 0;
  state->minors = 0;
  for (int c = kKnight; c <= kQueen; ++c) {
    state->white_phase += cache->phase[c] * PopCount(board->white_piece[c]);
    state->black_phase += cache->phase[c] * PopCount(board->black_piece[c]);
  }
  for (int c : {kKnight, kBishop}) {
    for (u64 m = board->white_piece[c]; m; m &= m - 1) state->minors += cache->minor_square[c * 64 + BitScanForward(m)];
    for (u64 m = board->black_piece[c]; m; m &= m - 1) state->minors -= cache->minor_square[c * 64 + BitScanForward(m)];
  }
}

int Evaluate(const T_Bitboard* board, T_EvalCache* cache, const T_EvalState* state) {
  const bool white_middlegame = state->black_phase > endgame_material_limit;
  const bool black_middlegame = state->white_phase > endgame_material_limit;
  const u64 white_pawns = WhitePawns(board), black_pawns = BlackPawns(board);
  T_PawnEntry& e = cache->pawns[PawnSlot(white_pawns, black_pawns)];
  if (e.white_pawns != white_pawns || e.black_pawns != black_pawns) {
    e.white_pawns = white_pawns;
    e.black_pawns = black_pawns;
    const T_PawnTerms white = PawnTerms<kWhite>(white_pawns, black_pawns);
    const T_PawnTerms black = PawnTerms<kBlack>(black_pawns, white_pawns);
    for (int phase = 0; phase < 2; ++phase) {
      e.white[phase] = white.score[phase];
      e.black[phase] = black.score[phase];
    }
  }
  return KingRookScore<kWhite>(board, white_middlegame) + e.white[white_middlegame] -
         KingRookScore<kBlack>(board, black_middlegame) - e.black[black_middlegame] + state->minors;
}
