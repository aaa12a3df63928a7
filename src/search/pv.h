#pragma once
// The principal-variation record, the one ply bound of the search, and the
// three operations that move lines between a search's current line, its
// best line and a node's save.

// Deepest ply a node is searched at: a node there returns its static score.
constexpr int kPlyLimit = 100;
// Entries of every ply-indexed line and table.
constexpr int kPlySlots = kPlyLimit + 1;

struct T_PV_point {
  int move_line[kPlySlots];
  int score_move;   // White's view
  int length_line;  // moves in the line, 0 .. kPlySlots
};

struct T_SearchControl;

// p_PV_best_point = the first ply moves of current_line, with score.
void SetPVFromLine(T_SearchControl* control, int ply, int score);
// save = p_PV_best_point, and back.
void CopyPV(const T_SearchControl* control, T_PV_point* save);
void RestorePV(T_SearchControl* control, const T_PV_point* save);
