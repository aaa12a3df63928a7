#pragma once
// Zobrist keys: the engine's own random sequence, the key of a board from
// scratch and its update after a move.
#include "board/board.h"
#include "board/move.h"
#include "board/side.h"

// [colour block: 0 black, 1 white][piece code][square]; row 0 stays 0.
extern u64 zobrist[2][7][64];

constexpr u64 side_key = 0x7C0228DD624EC390ull;
constexpr u64 castling_K_key = 0xB3598055CE64A656ull;
constexpr u64 castling_Q_key = 0x12A8F886AF9418C2ull;
constexpr u64 castling_k_key = 0x1877B67E57A764D5ull;
constexpr u64 castling_q_key = 0xD4490AD346F14431ull;
constexpr u64 taking_passage_key = 0x6BE8C34538F83F11ull;

// The engine's own linear congruential generator (15-bit outputs).
int ZobristRandom();
// Restarts the generator at its process-start state (tests only).
void ResetZobristRandom();

void InitZobrist();
// True once InitZobrist has run in this process.
bool ZobristKeysDrawn();
void HashKeyFromScratch(T_Bitboard* board);
// After MakeMove<C> of move[index], with the undo record it filled.
template <int C> void UpdateHashKey(const T_MoveList* list, int index, T_Bitboard* board, const T_Undo* undo);
extern template void UpdateHashKey<kWhite>(const T_MoveList*, int, T_Bitboard*, const T_Undo*);
extern template void UpdateHashKey<kBlack>(const T_MoveList*, int, T_Bitboard*, const T_Undo*);

// The en-passant term of the key: x XOR y of the target, widened with sign extension.
inline u64 PassageKey(int x, int y) { return taking_passage_key ^ static_cast<u64>(static_cast<int64_t>(x ^ y)); }
