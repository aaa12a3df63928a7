#include "eval/eval.h"
#include "search/ordering.h"
#include "search/search_internal.h"

template <int C>
int Horizon(T_SearchControl* control, T_Bitboard* board, int alpha, int beta, u8 pv_node, int ply) {
  if (control->node_counter > kPollInterval) {
    PollAndClock(control);
    control->node_counter = 0;
  }
  control->node_counter++;
  return Quiesce<C>(control, board, alpha, beta, ply, pv_node);
}

// Capture-only search, fail-soft, White maximising and Black minimising over
// the same window. Its own poll keeps "stop" and the clock working when one
// capture search is huge (positions set up with many queens).
template <int C>
int Quiesce(T_SearchControl* control, T_Bitboard* board, int alpha, int beta, int ply, u8 pv_node) {
  using S = T_Side<C>;
  constexpr int O = S::kEnemy;
  if (control->quiesce_counter > kPollInterval) {
    PollAndClock(control);
    control->quiesce_counter = 0;
  }
  control->quiesce_counter++;
  TickClock(control);

  const int stand = Evaluate(board, &control->pawn_cache) + board->eval;
  if (control->stop) return stand;
  if (ply >= kPlyLimit) {
    if (pv_node) SetPVFromLine(control, ply, stand);
    return stand;
  }

  bool improved = false;
  if constexpr (S::kIsWhite) {
    if (stand > alpha) {
      if (stand >= beta) return stand;
      alpha = stand;
      improved = true;
    }
  } else {
    if (stand < beta) {
      if (stand <= alpha) return stand;
      beta = stand;
      improved = true;
    }
  }
  int best = stand;

  // Delta pruning: victims that cannot lift the score back to the window are
  // taken out of the generator's target set; sliders are still blocked by them.
  u64& victims = OwnAll<O>(board);
  const u64* enemy = OwnPieces<O>(board);
  const u64 saved_victims = victims;
  const int deficit = S::kIsWhite ? alpha - stand : stand - beta;
  if (deficit > 160) victims ^= enemy[kPawn];
  if (deficit > 500) victims ^= enemy[kKnight] | enemy[kBishop];
  if (deficit > 700) victims ^= enemy[kRook];

  T_MoveList list;
  GenerateCaptures<C>(board, &list);
  SortCaptures(&list);
  victims = saved_victims;

  T_Undo undo;
  T_PV_point* const PV_saved = &control->PV_saved[ply];
  for (int i = 0; i < list.count; ++i) {
    MakeMove<C>(board, &list, i, &undo);
    control->quiesce_moves++;
    if (pv_node) control->current_line[ply] = list.move[i];
    if (MoveCapture(list.move[i]) == kKing) {
      const int v = MatedScore<O>(ply);
      UnmakeMove<C>(board, &list, i, &undo);
      if (pv_node) SetPVFromLine(control, ply, v);
      return v;
    }
    const int v = Quiesce<O>(control, board, alpha, beta, ply + 1, pv_node);
    UnmakeMove<C>(board, &list, i, &undo);
    if constexpr (S::kIsWhite) {
      if (v > best) {
        best = v;
        if (v > alpha) {
          if (v >= beta) return v;
          alpha = v;
          improved = true;
          if (pv_node) CopyPV(control, PV_saved);
        }
      }
    } else {
      if (v < best) {
        best = v;
        if (v < beta) {
          if (v <= alpha) return v;
          beta = v;
          improved = true;
          if (pv_node) CopyPV(control, PV_saved);
        }
      }
    }
  }

  if (!improved) return best;
  if (best == stand) {
    if (pv_node) SetPVFromLine(control, ply, stand);
    return best;
  }
  if (pv_node) RestorePV(control, PV_saved);
  return best;
}

template int Horizon<kWhite>(T_SearchControl*, T_Bitboard*, int, int, u8, int);
template int Horizon<kBlack>(T_SearchControl*, T_Bitboard*, int, int, u8, int);
template int Quiesce<kWhite>(T_SearchControl*, T_Bitboard*, int, int, int, u8);
template int Quiesce<kBlack>(T_SearchControl*, T_Bitboard*, int, int, int, u8);
