#pragma once
// Move generation: pseudo-legal captures and quiet moves in the engine's fixed
// list order, the attack tests that decide legality, check and castling, the
// legal list for tools, and perft counting.
#include "board/bittables.h"
#include "board/board.h"
#include "board/move.h"
#include "board/side.h"

// Pseudo-legal captures, en-passant captures and all promotions of colour C,
// written from index 0; sets capture_count and count.
template <int C> void GenerateCaptures(const T_Bitboard* board, T_MoveList* list);
// Quiet moves and castling of colour C, appended from index count.
template <int C> void GenerateQuiet(const T_Bitboard* board, T_MoveList* list);
// Whether GenerateQuiet<C> writes this move word on this board (its list
// having room): a test for one move, for moves met elsewhere (killers, the
// table's move) before the quiet moves are generated.
template <int C> bool GeneratesQuiet(const T_Bitboard* board, int move);
// At least as many moves as the two generators together write for C here
// (every piece counted at its widest reach).
template <int C> int MoveCountBound(const T_Bitboard* board);
// Everything the king test's first, quick step reads about a king square,
// side by side: the squares each family of attackers could attack it from.
struct T_KingZone {
  u64 rook_lines, bishop_lines, knights, kings, pawns;
};
struct T_KingZones {
  T_KingZone zone[2][64];  // by the king's colour, then square
};
extern const T_KingZones king_zones;
// The attacker's code once some family has a candidate: the rays walked in
// their fixed order, then knight, king and pawn.
template <int C> int KingAttackerCode(const T_Bitboard* board, int k, u64 straight, u64 diagonal);

// Code of a piece of the other colour attacking colour C's king, 0 if none
// (also 0 when C has no king). It runs after every move made in a search and
// almost always finds nothing: one test for every family at once decides
// that, inline; only a candidate costs the walk.
template <int C>
inline int KingAttacked(const T_Bitboard* board) {
  const u64 king = OwnPieces<C>(board)[kKing];
  if (!king) return 0;
  const int k = BitScanForward(king);
  const u64* enemy = OwnPieces<T_Side<C>::kEnemy>(board);
  const u64 straight = enemy[kRook] | enemy[kQueen];
  const u64 diagonal = enemy[kBishop] | enemy[kQueen];
  const T_KingZone& z = king_zones.zone[C][k];
  const u64 candidates = (z.rook_lines & straight) | (z.bishop_lines & diagonal) | (z.knights & enemy[kKnight]) |
                         (z.kings & enemy[kKing]) | (z.pawns & enemy[kPawn]);
  if (!candidates) return 0;
  return KingAttackerCode<C>(board, k, straight, diagonal);
}
// Where a move of a piece other than C's king must land for the king to be
// out of check: the checking piece's square and, for a slider, the squares
// between it and the king; nothing under two checks, every square when the
// king is not attacked (or C has none). A move of another piece landing
// elsewhere, en passant aside, leaves KingAttacked<C> true.
template <int C> u64 EvasionSquares(const T_Bitboard* board);
// Code of a piece of the other colour attacking a castling square of C's back rank.
template <int C> int CastlingSquareAttacked(const T_Bitboard* board, int square);

extern template void GenerateCaptures<kWhite>(const T_Bitboard*, T_MoveList*);
extern template void GenerateCaptures<kBlack>(const T_Bitboard*, T_MoveList*);
extern template void GenerateQuiet<kWhite>(const T_Bitboard*, T_MoveList*);
extern template void GenerateQuiet<kBlack>(const T_Bitboard*, T_MoveList*);
extern template bool GeneratesQuiet<kWhite>(const T_Bitboard*, int);
extern template bool GeneratesQuiet<kBlack>(const T_Bitboard*, int);
extern template int MoveCountBound<kWhite>(const T_Bitboard*);
extern template int MoveCountBound<kBlack>(const T_Bitboard*);
extern template int KingAttackerCode<kWhite>(const T_Bitboard*, int, u64, u64);
extern template int KingAttackerCode<kBlack>(const T_Bitboard*, int, u64, u64);
extern template u64 EvasionSquares<kWhite>(const T_Bitboard*);
extern template u64 EvasionSquares<kBlack>(const T_Bitboard*);
extern template int CastlingSquareAttacked<kWhite>(const T_Bitboard*, int);
extern template int CastlingSquareAttacked<kBlack>(const T_Bitboard*, int);

inline void GenerateCapturesWhite(const T_Bitboard* b, T_MoveList* l) { GenerateCaptures<kWhite>(b, l); }
inline void GenerateCapturesBlack(const T_Bitboard* b, T_MoveList* l) { GenerateCaptures<kBlack>(b, l); }
inline void GenerateQuietWhite(const T_Bitboard* b, T_MoveList* l) { GenerateQuiet<kWhite>(b, l); }
inline void GenerateQuietBlack(const T_Bitboard* b, T_MoveList* l) { GenerateQuiet<kBlack>(b, l); }
inline int WhiteKingAttacked(const T_Bitboard* b) { return KingAttacked<kWhite>(b); }
inline int BlackKingAttacked(const T_Bitboard* b) { return KingAttacked<kBlack>(b); }
inline int WhiteCastlingSquareAttacked(const T_Bitboard* b, int s) { return CastlingSquareAttacked<kWhite>(b, s); }
inline int BlackCastlingSquareAttacked(const T_Bitboard* b, int s) { return CastlingSquareAttacked<kBlack>(b, s); }

// The legal moves of the side to move, in generation order (the board is
// restored). For tools and tests; the search filters its own lists as it goes.
void GenerateLegalMoves(T_Bitboard* board, T_MoveList* legal);

// The number of legal moves of colour C (to move): always the number of
// generated moves that make and the king-attack test accept, counted without
// making them where the board allows. The board is restored.
template <int C> int CountLegalMoves(T_Bitboard* board);
extern template int CountLegalMoves<kWhite>(T_Bitboard*);
extern template int CountLegalMoves<kBlack>(T_Bitboard*);

// Leaves of the legal move tree below the board: generators, make, king-attack
// legality test and unmake, with the last ply counted by CountLegalMoves. The
// board is restored.
u64 Perft(T_Bitboard* board, int depth);
// The same with every move of the last ply made and tested as well.
u64 PerftFull(T_Bitboard* board, int depth);
// Either count per legal root move: legal receives the root moves in
// generation order and leaves[i] the count below legal->move[i] (1 each at
// depth 1). Returns the total; depth 0 counts the position itself and lists
// nothing. full picks the walk of PerftFull.
u64 PerftDivide(T_Bitboard* board, int depth, T_MoveList* legal, u64 leaves[kMaxMoves], bool full);
