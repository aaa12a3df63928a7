#include "board/bittables.h"
#include "eval/eval.h"
#include "search/hash_table.h"
#include "search/ordering.h"
#include "search/search_internal.h"

namespace {

// The null move with a verification search when much depth remains; its
// subtree is not counted. True when the node is done, with its value.
template <int C>
bool NullMoveCutoff(T_SearchControl* control, T_Bitboard* board, int alpha, int beta, int depth_limit, int ply,
                    int prev_move_type, int* value) {
  constexpr int O = T_Side<C>::kEnemy;
  constexpr bool kW = T_Side<C>::kIsWhite;
  T_NullUndo null_undo;
  MakeNullMove(board, &null_undo);
  control->eval_state[ply + 1] = control->eval_state[ply];
  const u64 saved_nodes = control->nodes;
  const int v = kW ? AlphaBeta<O>(control, board, alpha, alpha + 1, depth_limit - 4, ply + 1, prev_move_type, 0, 0, 1)
                   : AlphaBeta<O>(control, board, beta - 1, beta, depth_limit - 4, ply + 1, prev_move_type, 0, 0, 1);
  control->nodes = saved_nodes;
  UnmakeNullMove(board, &null_undo);
  if (kW ? v < beta : v > alpha) return false;
  if (depth_limit - ply < 6) {
    *value = v;
    return true;
  }
  if constexpr (kW) {
    const int w = AlphaBeta<C>(control, board, beta - 1, beta, depth_limit - 5, ply, prev_move_type, 0, 0, 1);
    *value = beta;
    return w >= beta;
  } else {
    const int w = AlphaBeta<C>(control, board, alpha, alpha + 1, depth_limit - 5, ply, prev_move_type, 0, 0, 1);
    *value = alpha;
    return w <= alpha;
  }
}

// The child after move i of side C's node: in a PV node the first move gets
// the window, the others a null window and a re-search when they land inside
// it; elsewhere late quiet moves are first searched one ply shallower.
template <int C>
int SearchChild(T_SearchControl* control, T_Bitboard* board, int alpha, int beta, int child_limit, int ply, int type,
                u8 pv_node, bool first, bool late, u8 gives_check, u8 in_check, u8 null_done) {
  constexpr int O = T_Side<C>::kEnemy;
  constexpr bool kW = T_Side<C>::kIsWhite;
  const int lo = kW ? alpha : beta - 1;  // the null window (lo, lo + 1)
  if (pv_node) {
    if (first) return AlphaBeta<O>(control, board, alpha, beta, child_limit, ply + 1, type, 1, gives_check, null_done);
    const int v = AlphaBeta<O>(control, board, lo, lo + 1, child_limit, ply + 1, type, 0, gives_check, null_done);
    if (kW ? v <= alpha : v >= beta) return v;
    return AlphaBeta<O>(control, board, alpha, beta, child_limit, ply + 1, type, 1, gives_check, null_done);
  }
  if (late && !gives_check && !in_check && child_limit - ply >= 3) {
    const int v = AlphaBeta<O>(control, board, lo, lo + 1, child_limit - 1, ply + 1, type, 0, 0, null_done);
    if (kW ? v < beta : v > alpha) return v;
  }
  return AlphaBeta<O>(control, board, lo, lo + 1, child_limit, ply + 1, type, 0, gives_check, null_done);
}

}  // namespace

int PlyLimitScore(T_SearchControl* control, T_Bitboard* board, int ply, u8 pv_node) {
  const int v = Evaluate(board, &control->eval_cache, &control->eval_state[ply]) + board->eval;
  if (pv_node) SetPVFromLine(control, ply, v);
  return v;
}

// Principal-variation alpha-beta in plain minimax form: White's nodes raise
// alpha, Black's lower beta, the window is handed down unnegated, and the
// value returned is fail-soft, from White's point of view. AlphaBeta<C> has
// already dealt with stop, the ply limit and the horizon.
template <int C>
int AlphaBetaNode(T_SearchControl* control, T_Bitboard* board, int alpha, int beta, int depth_limit, int ply,
                  int prev_move_type, u8 pv_node, u8 in_check, u8 null_done) {
  constexpr bool kW = T_Side<C>::kIsWhite;

  if (IsRepetition(control, ply)) {
    if (pv_node) SetPVFromLine(control, ply, 0);
    return 0;
  }
  if (!pv_node) {
    const int v = ProbeHash<C>(control->iteration_depth, board->hash_key, ply, alpha, beta);
    if (v != kNoHashValue) return v;
    int null_value;
    if (control->null_move_enabled && !null_done && depth_limit - ply >= 2 && prev_move_type != move_capture &&
        !in_check && NullMoveCutoff<C>(control, board, alpha, beta, depth_limit, ply, prev_move_type, &null_value))
      return null_value;
  }

  T_NodeMoves moves;
  OrderNodeMoves<C>(control, board, &moves, ply);
  T_MoveList& list = moves.list;
  const int late_threshold = list.capture_count + 2;

  int best = kW ? -kInfinity : kInfinity;
  int best_index = 0;
  int improving_index = 0;
  bool legal_move = false;
  bool improved = false;
  const u64 saved_key = board->hash_key;
  T_Undo undo;
  T_PV_point* const PV_saved = &control->PV_saved[ply];
  // In check, a move that neither takes the checking piece nor steps in
  // between (the king's own moves and en passant aside) is one the legality
  // test would reject: it is passed over without being made.
  const u64 evasions = in_check ? EvasionSquares<C>(board) : ~0ull;

  for (int i = 0; HasMove<C>(board, &moves, i); ++i) {
    const int move = list.move[i];
    if (in_check && !(evasions & square_mask[MoveTo(move)]) && MovePiece(move) != kKing &&
        MoveType(move) != move_taking_passage)
      continue;
    if (!EnterChild<C>(control, board, &list, i, &undo, ply)) continue;
    legal_move = true;
    if (pv_node) control->current_line[ply] = move;

    // A check extends by one ply; in a PV node so does a capture of a piece
    // worth at least the capturer. The two do not add up.
    const u8 gives_check = GivesCheck<C>(board);
    const int type = MoveType(move);
    const bool extend = gives_check || (pv_node && type == move_capture && MovePiece(move) <= MoveCapture(move));
    const int child_limit = extend ? depth_limit + 1 : depth_limit;
    if (ply + 1 < child_limit) EnterChildKey<C>(control, board, &list, i, &undo, ply);
    const int v = SearchChild<C>(control, board, alpha, beta, child_limit, ply, type, pv_node, i == 0,
                                 i > late_threshold, gives_check, in_check, null_done);
    LeaveChild<C>(board, &list, i, &undo, saved_key);

    if (kW ? v > best : v < best) {
      if (kW ? (v > alpha && v >= beta) : (v < beta && v <= alpha)) {
        if (type != move_capture) StoreKiller(control, &list, i, ply);
        StoreHash(kBoundCut, control->iteration_depth, ply, &list, i, board->hash_key, v);
        return v;
      }
      if (kW ? v > alpha : v < beta) {
        if constexpr (kW) alpha = v;
        else beta = v;
        improved = true;
        improving_index = i;
        if (pv_node) CopyPV(control, PV_saved);
      }
      best = v;
      best_index = i;
    }
  }

  if (legal_move && improved) {
    if (pv_node) RestorePV(control, PV_saved);
    StoreHash(kBoundExact, control->iteration_depth, ply, &list, improving_index, board->hash_key, kW ? alpha : beta);
    return best;
  }
  if (legal_move) {
    StoreHash(kBoundFailLow, control->iteration_depth, ply, &list, best_index, board->hash_key, best);
    return best;
  }
  const int v = KingAttacked<C>(board) ? MatedScore<C>(ply) : 0;
  if (pv_node) SetPVFromLine(control, ply, v);
  return v;
}

template int AlphaBetaNode<kWhite>(T_SearchControl*, T_Bitboard*, int, int, int, int, int, u8, u8, u8);
template int AlphaBetaNode<kBlack>(T_SearchControl*, T_Bitboard*, int, int, int, int, int, u8, u8, u8);
