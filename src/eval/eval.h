#pragma once
// The evaluation: its values and square tables (filled by InitEvalTables),
// the material recount and the static evaluation without material.
#include "board/board.h"
#include "board/material.h"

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
// A fixed-size cache of those terms, one slot per structure. It is only valid
// for the evaluation values it was filled under: the search clears it before
// each search. A zero-filled entry is right as it stands (no pawns, no terms).
struct T_PawnCache {
  T_PawnEntry entry[1 << kPawnCacheBits];
};
void ClearPawnCache(T_PawnCache* cache);
// The same score as Evaluate(board), the pawn terms taken from the cache.
int Evaluate(const T_Bitboard* board, T_PawnCache* cache);
// Squares a rook on s reaches along its file (an enemy blocker counts, an own one not).
int FileMobility(int s, u64 occupied, u64 own);
