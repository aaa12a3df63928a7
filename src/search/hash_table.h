#pragma once
// The transposition table: one process-wide array of entries, one slot per
// key, created by the front end, cleared before every search, probed and
// stored by the search.
#include "board/move.h"
#include "board/side.h"
#include "board/types.h"

constexpr int kNoHashValue = -1000000000;  // a probe's answer without a usable entry; never a score

// Bound kinds, relative to the side to move at the storing node.
constexpr int kBoundExact = 1;     // a move improved the window and none cut off
constexpr int kBoundCut = 2;       // a move reached the cutoff bound
constexpr int kBoundFailLow = 3;   // no move improved the window

struct T_HashEntry {
  u64 key;           // all ones: empty
  int best_move;
  int value;
  u8 bound;
  u8 stored_ply;
  u8 stored_depth;
};

extern T_HashEntry* hash_table;
extern u64 hash_mask;

bool HashTableExists();
// Entry count of a table of megabytes M (limited to 1..1024).
u64 HashEntryCount(int megabytes);
// Replace the table by a new zero-filled one (1 MB, or the size asked); false
// when the memory cannot be had, and then no table exists.
bool CreateHashTable();
bool ResizeHashTable(int megabytes);
void ClearHashTable();
void ReleaseHashTable();

// The stored value when it proves a cutoff for side C's node, else kNoHashValue.
template <int C> int ProbeHash(int iteration_depth, u64 key, int ply, int alpha, int beta);
extern template int ProbeHash<kWhite>(int, u64, int, int, int);
extern template int ProbeHash<kBlack>(int, u64, int, int, int);
inline int ProbeHashWhite(int d, u64 key, int ply, int alpha, int beta) { return ProbeHash<kWhite>(d, key, ply, alpha, beta); }
inline int ProbeHashBlack(int d, u64 key, int ply, int alpha, int beta) { return ProbeHash<kBlack>(d, key, ply, alpha, beta); }

void StoreHash(int bound, int iteration_depth, int ply, const T_MoveList* list, int i, u64 key, int value);
// Brings the stored move of the key's slot, when the slot holds this key, to the front.
void HashMoveToFront(T_MoveList* list, u64 key);
