#pragma once
// Repetition: the game's key history, which the position command writes, and
// the test of a search node against it and against the search path.
#include "board/types.h"

constexpr int kKeyHistory = 1000;

// Entry 0 is the key of the position the game starts from, entry n the key
// after the n-th move; entry key_history_count is the current position.
// Entries past the game hold their own index, which no real key equals.
struct T_GameHistory {
  u64 key_history[kKeyHistory];
  int key_history_count;
};

// Empties the history and records key as its start position.
void StartGameHistory(T_GameHistory* history, u64 key);
// Records the key after one more move; past 999 moves the oldest key makes
// room, so the history holds the most recent positions.
void AppendGameKey(T_GameHistory* history, u64 key);

struct T_SearchControl;

// True when the position at ply of the search path repeats an earlier one
// with the same side to move.
bool IsRepetition(const T_SearchControl* control, int ply);
