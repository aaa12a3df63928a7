#pragma once
// The evaluation: its values and square tables (filled by InitEvalTables),
// the material recount and the static evaluation without material; and for a
// search, the same evaluation with a cache of its pawn terms and with the
// terms that follow the pieces kept along the line of play.
#include "board/board.h"
#include "board/material.h"
#include "board/move.h"

// Evaluation values: process-wide, zero until InitEvalTables fills them (the
// piece values with them, which make and unmake also use).
extern int phase_value[7];
extern int king_shelter_penalty, doubled_pawn_penalty, passed_pawn_unit, rook_mobility_weight,
    endgame_material_limit;
extern int king_middlegame_table[64];
extern int king_endgame_table[64];
extern int knight_table[64];
extern int bishop_table[64];
extern int pawn_middlegame_table[64];
extern int pawn_endgame_table[64];
extern int passed_pawn_table[64];

void InitEvalTables();
// White's material minus Black's, from the piece bitboards.
int MaterialFromScratch(const T_Bitboard* board);
// Positional score, white's view, without material.
int Evaluate(const T_Bitboard* board);

// The pawn terms of a pawn structure (tables, passed and doubled pawns), for
// each side with the middlegame and with the endgame tables. They depend on
// the two pawn sets alone, and a search meets the same few structures again
// and again.
struct T_PawnEntry {
  u64 white_pawns;
  u64 black_pawns;
  int white[2];  // [0] endgame, [1] middlegame
  int black[2];
};
constexpr int kPawnCacheBits = 12;

// What the evaluations of one search keep: a fixed-size cache of the pawn
// terms, one slot per structure (a zero-filled entry is right as it stands:
// no pawns, no terms), and the values of the terms that follow the pieces a
// move places or takes, by piece code. All of it holds for the evaluation
// values it was prepared under: the search prepares it before each search.
struct T_EvalCache {
  T_PawnEntry pawns[1 << kPawnCacheBits];
  int phase[8];              // phase_value of knights to queens, 0 for the other codes
  int minor_square[8 * 64];  // [code * 64 + square]: the knight and bishop tables, 0 for the other codes
};
// Empties the cache and takes the evaluation values as they are now.
void PrepareEvalCache(T_EvalCache* cache);

// The terms that change only with the pieces a move places, takes or
// promotes, kept along the search path instead of counted at every
// evaluation: each side's phase sum and the knight and bishop tables.
struct T_EvalState {
  int white_phase;  // White's non-pawn, non-king material by phase_value
  int black_phase;
  int minors;       // White's knight and bishop table sums minus Black's
};
void EvalStateFromScratch(const T_EvalCache* cache, const T_Bitboard* board, T_EvalState* state);

// The state after side C plays move (a word the generators made) on the
// position of before. A promotion places its new piece; an en-passant victim,
// a pawn, counts in none of the terms.
template <int C>
inline void EvalStateAfterMove(const T_EvalCache* cache, const T_EvalState* before, int move, T_EvalState* after) {
  const u32 m = static_cast<u32>(move);  // unsigned fields index without sign extension
  const u32 victim = m & 0x3f, type = (m >> 6) & 0x3f, from = (m >> 12) & 0x3f, to = (m >> 18) & 0x3f;
  const u32 piece = (m >> 24) & 7;
  const int* const minor = cache->minor_square;
  const int taken = cache->phase[victim];
  int own = 0;
  int minors = minor[victim * 64 + to] - minor[piece * 64 + from];
  if (IsPromotion(static_cast<int>(type))) [[unlikely]] {
    const u32 placed = static_cast<u32>(PromotedPiece(static_cast<int>(type)));
    own = cache->phase[placed];  // a pawn leaves, with no phase value
    minors += minor[placed * 64 + to];
  } else {
    minors += minor[piece * 64 + to];
  }
  if constexpr (C == kWhite) {
    after->white_phase = before->white_phase + own;
    after->black_phase = before->black_phase - taken;
    after->minors = before->minors + minors;
  } else {
    after->black_phase = before->black_phase + own;
    after->white_phase = before->white_phase - taken;
    after->minors = before->minors - minors;
  }
}

// The same score as Evaluate(board), for the position the state describes,
// the pawn terms taken from the cache.
int Evaluate(const T_Bitboard* board, T_EvalCache* cache, const T_EvalState* state);
// Squares a rook on s reaches along its file (an enemy blocker counts, an own one not).
int FileMobility(int s, u64 occupied, u64 own);
