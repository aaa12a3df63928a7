#pragma once
// Move generation: pseudo-legal captures and quiet moves in the engine's fixed
// list order, the attack tests that decide legality, check and castling, the
// legal list for tools, and perft counting.
#include "board/board.h"
#include "board/move.h"
#include "board/side.h"

// Pseudo-legal captures, en-passant captures and all promotions of colour C,
// written from index 0; sets capture_count and count.
template <int C> void GenerateCaptures(const T_Bitboard* board, T_MoveList* list);
// Quiet moves and castling of colour C, appended from index count.
template <int C> void GenerateQuiet(const T_Bitboard* board, T_MoveList* list);
// Code of a piece of the other colour attacking colour C's king, 0 if none
// (also 0 when C has no king).
template <int C> int KingAttacked(const T_Bitboard* board);
// Code of a piece of the other colour attacking a castling square of C's back rank.
template <int C> int CastlingSquareAttacked(const T_Bitboard* board, int square);

extern template void GenerateCaptures<kWhite>(const T_Bitboard*, T_MoveList*);
extern template void GenerateCaptures<kBlack>(const T_Bitboard*, T_MoveList*);
extern template void GenerateQuiet<kWhite>(const T_Bitboard*, T_MoveList*);
extern template void GenerateQuiet<kBlack>(const T_Bitboard*, T_MoveList*);
extern template int KingAttacked<kWhite>(const T_Bitboard*);
extern template int KingAttacked<kBlack>(const T_Bitboard*);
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
