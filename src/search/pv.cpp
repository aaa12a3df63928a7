#include "search/pv.h"

#include <cstring>

#include "search/search.h"

namespace {

// A line cannot hold more than kPlySlots moves; a deeper leaf keeps the first
// kPlySlots, so that no copy ever runs past the arrays.
inline int StoredLength(int length) { return length < 0 ? 0 : (length > kPlySlots ? kPlySlots : length); }

}  // namespace

void SetPVFromLine(T_SearchControl* control, int ply, int score) {
  T_PV_point& best = control->p_PV_best_point;
  const int length = StoredLength(ply);
  std::memcpy(best.move_line, control->current_line, static_cast<size_t>(length) * sizeof(int));
  best.score_move = score;
  best.length_line = length;
}

// Only the meaningful part of the line is copied: the nodes on the principal
// variation copy a line after every improvement.
void CopyPV(const T_SearchControl* control, T_PV_point* save) {
  const T_PV_point& best = control->p_PV_best_point;
  const int length = StoredLength(best.length_line);
  std::memcpy(save->move_line, best.move_line, static_cast<size_t>(length) * sizeof(int));
  save->score_move = best.score_move;
  save->length_line = best.length_line;
}

void RestorePV(T_SearchControl* control, const T_PV_point* save) {
  T_PV_point& best = control->p_PV_best_point;
  const int length = StoredLength(save->length_line);
  std::memcpy(best.move_line, save->move_line, static_cast<size_t>(length) * sizeof(int));
  best.score_move = save->score_move;
  best.length_line = save->length_line;
}
