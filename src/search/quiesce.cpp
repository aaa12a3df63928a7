#include "eval/eval.h"
#include "search/ordering.h"
#include "search/search_internal.h"

// The capture-only search's moves, once the stand-pat value (Quiesce, inline)
// has neither cut off nor ended the node. The capture sort runs pass by pass,
// each one just before its index is searched: a pass only touches its index
// and those behind it, so the order is the full sort's, and a node that cuts
// off early skips the rest.
template <int C>
int QuiesceMoves(T_SearchControl* control, T_Bitboard* board, int alpha, int beta, int ply, u8 pv_node, int stand,
                 bool improved) {
  using S = T_Side<C>;
  constexpr int O = S::kEnemy;
  int best = stand;

  // Delta pruning: victims that cannot lift the score back to the window are
  // taken out of the generator's target set; sliders are still blocked by them.
  // The classes are chosen by masks rather than branches, which the deficit
  // would make hard to foresee.
  u64& victims = OwnAll<O>(board);
  const u64* enemy = OwnPieces<O>(board);
  const u64 saved_victims = victims;
  const int deficit = S::kIsWhite ? alpha - stand : stand - beta;
  const u64 beyond_pawns = 0 - static_cast<u64>(deficit > 160);
  const u64 beyond_minors = 0 - static_cast<u64>(deficit > 500);
  const u64 beyond_rooks = 0 - static_cast<u64>(deficit > 700);
  victims ^= (enemy[kPawn] & beyond_pawns) | ((enemy[kKnight] | enemy[kBishop]) & beyond_minors) |
             (enemy[kRook] & beyond_rooks);

  T_MoveList list;
  GenerateCaptures<C>(board, &list);
  victims = saved_victims;

  T_Undo undo;
  T_PV_point* const PV_saved = &control->PV_saved[ply];
  for (int i = 0; i < list.count; ++i) {
    CaptureSortPass(&list, i);
    MakeMove<C>(board, &list, i, &undo);
    control->quiesce_moves++;
    if (pv_node) control->current_line[ply] = list.move[i];
    if (MoveCapture(list.move[i]) == kKing) {
      const int v = MatedScore<O>(ply);
      UnmakeMove<C>(board, &list, i, &undo);
      if (pv_node) SetPVFromLine(control, ply, v);
      return v;
    }
    EvalStateAfterMove<C>(&control->eval_cache, &control->eval_state[ply], list.move[i], &control->eval_state[ply + 1]);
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

template int QuiesceMoves<kWhite>(T_SearchControl*, T_Bitboard*, int, int, int, u8, int, bool);
template int QuiesceMoves<kBlack>(T_SearchControl*, T_Bitboard*, int, int, int, u8, int, bool);
