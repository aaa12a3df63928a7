#pragma once
// The transposition table: one process-wide array of entries, one slot per
// key, created by the front end, cleared before every search, probed and
// stored by the search. A clear costs the same at every size: it starts a new
// search stamp, and an entry stamped by an earlier one reads as empty.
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
  u32 stamp;         // the clear it was written after; another clear's entry is empty
};

extern T_HashEntry* hash_table;
extern u64 hash_mask;
// The stamp of the entries written since the last clear. A new table starts
// at 0, the stamp its zero-filled entries carry, so that they read as written
// (key 0) until the first clear, as a zero-filled table would.
extern u32 hash_stamp;

// The key an entry stands for: its own when it was written since the last
// clear, all ones (empty) when it is older.
// (Without a branch: whether an entry is old follows the keys.)
inline u64 EntryKey(const T_HashEntry& e) { return e.key | (0 - static_cast<u64>(e.stamp != hash_stamp)); }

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
// The move stored for the key when its slot holds that key, else 0 (no move word is 0).
int StoredMove(u64 key);
// Starts loading the key's slot, so that the probe or store that follows finds it in the cache.
inline void PrefetchHashEntry(u64 key) { __builtin_prefetch(&hash_table[key & hash_mask]); }
// Brings the stored move of the key's slot, when the slot holds this key, to the front.
void HashMoveToFront(T_MoveList* list, u64 key);
