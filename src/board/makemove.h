#pragma once
// Make and unmake: a move of a list played on the board and taken back, every
// field kept exact except hash_key (UpdateHashKey follows a move); and the
// null move, which hands the move over with its key.
#include "board/board.h"
#include "board/move.h"
#include "board/side.h"

// C = kWhite plays a White move, kBlack a Black one.
template <int C> void MakeMove(T_Bitboard* board, const T_MoveList* list, int index, T_Undo* undo);
template <int C> void UnmakeMove(T_Bitboard* board, const T_MoveList* list, int index, const T_Undo* undo);
extern template void MakeMove<kWhite>(T_Bitboard*, const T_MoveList*, int, T_Undo*);
extern template void MakeMove<kBlack>(T_Bitboard*, const T_MoveList*, int, T_Undo*);
extern template void UnmakeMove<kWhite>(T_Bitboard*, const T_MoveList*, int, const T_Undo*);
extern template void UnmakeMove<kBlack>(T_Bitboard*, const T_MoveList*, int, const T_Undo*);

inline void MakeMoveWhite(T_Bitboard* b, const T_MoveList* l, int i, T_Undo* u) { MakeMove<kWhite>(b, l, i, u); }
inline void MakeMoveBlack(T_Bitboard* b, const T_MoveList* l, int i, T_Undo* u) { MakeMove<kBlack>(b, l, i, u); }
inline void UnmakeMoveWhite(T_Bitboard* b, const T_MoveList* l, int i, const T_Undo* u) { UnmakeMove<kWhite>(b, l, i, u); }
inline void UnmakeMoveBlack(T_Bitboard* b, const T_MoveList* l, int i, const T_Undo* u) { UnmakeMove<kBlack>(b, l, i, u); }

// What the null move changes besides the side: the en-passant state and the key.
struct T_NullUndo {
  u8 taking_passage_yes;
  int taking_passage_x;
  int taking_passage_y;
  u64 hash_key;
};
// Hands the move to the other side in place: the en-passant state is cleared
// and the key loses its en-passant term and toggles the side term.
void MakeNullMove(T_Bitboard* board, T_NullUndo* undo);
void UnmakeNullMove(T_Bitboard* board, const T_NullUndo* undo);
