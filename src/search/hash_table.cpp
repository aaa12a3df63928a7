#include "search/hash_table.h"

#include <cstdlib>

T_HashEntry* hash_table = nullptr;
u64 hash_mask = 0;
u32 hash_stamp = 0;

// Entry counts are reckoned at 40 bytes an entry, the record itself is smaller.
static_assert(sizeof(T_HashEntry) <= 32, "the 1024-MB table must fit in 512 MiB");

namespace {

constexpr u64 kEmptyKey = ~0ull;
constexpr u64 kDefaultEntries = 16384;  // the 1-megabyte table

bool Allocate(u64 entries) {
  hash_table = static_cast<T_HashEntry*>(std::calloc(entries, sizeof(T_HashEntry)));
  hash_mask = hash_table ? entries - 1 : 0;
  hash_stamp = 0;
  return hash_table != nullptr;
}

inline T_HashEntry& Slot(u64 key) { return hash_table[key & hash_mask]; }

}  // namespace

bool HashTableExists() { return hash_table != nullptr; }

u64 HashEntryCount(int megabytes) {
  if (megabytes < 1) megabytes = 1;
  if (megabytes > 1024) megabytes = 1024;
  const u32 budget = static_cast<u32>(megabytes) * 1048576u / 40u;
  u32 n = 2;
  while (n <= budget) n *= 2;
  return n / 2;
}

bool CreateHashTable() {
  ReleaseHashTable();
  return Allocate(kDefaultEntries);
}

bool ResizeHashTable(int megabytes) {
  ReleaseHashTable();
  return Allocate(HashEntryCount(megabytes));
}

// A new stamp empties every entry at once; the other fields are never read
// behind an empty key. Only when the stamp comes round again (once in 2^32
// clears) are the entries visited, so that none of them can carry it.
void ClearHashTable() {
  if (hash_table == nullptr) return;
  if (++hash_stamp != 0) return;
  hash_stamp = 1;
  for (u64 i = 0; i <= hash_mask; ++i) {
    hash_table[i].key = kEmptyKey;
    hash_table[i].stamp = hash_stamp;
  }
}

void ReleaseHashTable() {
  std::free(hash_table);
  hash_table = nullptr;
  hash_mask = 0;
}

// White's cut entries prove value >= beta and its other entries value < alpha;
// Black's are the mirror image.
template <int C>
int ProbeHash(int iteration_depth, u64 key, int ply, int alpha, int beta) {
  const T_HashEntry& e = Slot(key);
  if (EntryKey(e) != key) return kNoHashValue;
  if (e.stored_depth - e.stored_ply < iteration_depth - ply) return kNoHashValue;
  const int v = e.value;
  bool usable;
  if (e.bound == kBoundCut) usable = T_Side<C>::kIsWhite ? v >= beta : v <= alpha;
  else usable = T_Side<C>::kIsWhite ? v < alpha : v > beta;
  return usable ? v : kNoHashValue;
}

template int ProbeHash<kWhite>(int, u64, int, int, int);
template int ProbeHash<kBlack>(int, u64, int, int, int);

// One slot per key and no check that the slot holds the same position: a stored
// entry gives way to one of an equal or better bound kind with at least its draft.
// Plies below 100 and depths up to 50 fit the entry's bytes.
void StoreHash(int bound, int iteration_depth, int ply, const T_MoveList* list, int i, u64 key, int value) {
  T_HashEntry& e = Slot(key);
  if (EntryKey(e) != kEmptyKey) {
    if (bound > e.bound) return;
    if (iteration_depth - ply < e.stored_depth - e.stored_ply) return;
  }
  e.key = key;
  e.best_move = list->move[i];
  e.value = value;
  e.bound = static_cast<u8>(bound);
  e.stored_ply = static_cast<u8>(ply);
  e.stored_depth = static_cast<u8>(iteration_depth);
  e.stamp = hash_stamp;
}

int StoredMove(u64 key) {
  const T_HashEntry& e = Slot(key);
  return EntryKey(e) == key ? e.best_move : 0;
}

void HashMoveToFront(T_MoveList* list, u64 key) { MoveForward(list, StoredMove(key), 0); }
