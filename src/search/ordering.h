#pragma once
// Move ordering: the capture sort and the two killer moves per ply.
#include "board/move.h"

struct T_SearchControl;

// Descending keys over the capture part of the list, by a plain exchange sort.
void SortCaptures(T_MoveList* list);
// Forgets the killers of every ply.
void ClearKillers(T_SearchControl* control);
// Records move[i], which cut off at ply, as the first killer there.
void StoreKiller(T_SearchControl* control, const T_MoveList* list, int i, int ply);
// Brings the first killer of ply to index start and the second to start + 1.
void KillersToFront(const T_SearchControl* control, T_MoveList* list, int start, int ply);
