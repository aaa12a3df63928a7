#pragma once
// Inside the search: the score scale, the node procedures' White/Black twins,
// the limits of one "go" and the steps that the root and the alpha-beta nodes
// share for each child move.
#include "board/makemove.h"
#include "board/zobrist.h"
#include "eval/eval.h"
#include "movegen/movegen.h"
#include "search/hash_table.h"
#include "search/search.h"

constexpr int kInfinity = 9999999;
constexpr int kMate = 1000000;
constexpr int kPollInterval = 50000;  // a poll every 50,001 calls

// The score of side C being mated at ply (White's view).
template <int C> constexpr int MatedScore(int ply) { return T_Side<C>::kIsWhite ? ply * 1000 - kMate : kMate - ply * 1000; }

// The depth limit and the time rules of one "go".
struct T_Budget {
  int max_depth;
  double time_budget;  // seconds an iteration may take for another to start; -1: none
};
T_Budget ComputeLimits(const T_Bitboard* board, const T_GoLimits* limits);

// Asks the caller about its input and applies the in-search time limit.
void PollAndClock(T_SearchControl* control);

// Nodes of the alpha-beta and capture searches between two readings of the
// clock under a move time: a fraction of a millisecond.
constexpr int kClockCheckInterval = 1024;
// The reserve kept from a move time for unwinding and the reply.
int MoveTimeReserveMs(int movetime_ms);
void CheckDeadline(T_SearchControl* control);
// Counts a node toward the next reading of the clock under a move time.
inline void TickClock(T_SearchControl* control) {
  if (control->deadline_set && --control->clock_countdown <= 0) CheckDeadline(control);
}
// Seconds since a Clock() reading, never below 0.01.
double SecondsSince(int start);

// Counts one call toward the next input poll: the counter is tested before
// it grows, so the first poll comes at call kPollInterval + 2 and the later
// ones every kPollInterval + 1 calls.
inline void CountTowardPoll(T_SearchControl* control, int* counter) {
  if (*counter > kPollInterval) {
    PollAndClock(control);
    *counter = 0;
  }
  ++*counter;
}

template <int C> int QuiesceMoves(T_SearchControl* control, T_Bitboard* board, int alpha, int beta, int ply, u8 pv_node,
                                  int stand, bool improved);

// Capture-only search, fail-soft, White maximising and Black minimising over
// the same window, with the static score as the stand-pat value. Its own poll
// keeps "stop" and the clock working when one capture search is huge
// (positions set up with many queens). Most nodes end on their stand-pat
// value, here, without the frame of a node with moves.
template <int C>
inline int Quiesce(T_SearchControl* control, T_Bitboard* board, int alpha, int beta, int ply, u8 pv_node) {
  CountTowardPoll(control, &control->quiesce_counter);
  TickClock(control);

  const int stand = Evaluate(board, &control->eval_cache, &control->eval_state[ply]) + board->eval;
  if (control->stop) return stand;
  if (ply >= kPlyLimit) {
    if (pv_node) SetPVFromLine(control, ply, stand);
    return stand;
  }
  if constexpr (T_Side<C>::kIsWhite) {
    if (stand <= alpha) return QuiesceMoves<C>(control, board, alpha, beta, ply, pv_node, stand, false);
    if (stand >= beta) return stand;
    return QuiesceMoves<C>(control, board, stand, beta, ply, pv_node, stand, true);
  } else {
    if (stand >= beta) return QuiesceMoves<C>(control, board, alpha, beta, ply, pv_node, stand, false);
    if (stand <= alpha) return stand;
    return QuiesceMoves<C>(control, board, alpha, stand, ply, pv_node, stand, true);
  }
}

template <int C> int AlphaBetaNode(T_SearchControl* control, T_Bitboard* board, int alpha, int beta, int depth_limit,
                                   int ply, int prev_move_type, u8 pv_node, u8 in_check, u8 null_done);
// The static score where the ply-indexed stack ends.
int PlyLimitScore(T_SearchControl* control, T_Bitboard* board, int ply, u8 pv_node);

// The horizon: the input and the clock every 50,001 calls, then the capture search.
template <int C>
inline int Horizon(T_SearchControl* control, T_Bitboard* board, int alpha, int beta, u8 pv_node, int ply) {
  CountTowardPoll(control, &control->node_counter);
  return Quiesce<C>(control, board, alpha, beta, ply, pv_node);
}

// An alpha-beta node of side C. The steps before the node's own work are
// taken in the caller, so that the many nodes that end at once (stopped, or at
// the horizon) cost no frame of a full node.
template <int C>
inline int AlphaBeta(T_SearchControl* control, T_Bitboard* board, int alpha, int beta, int depth_limit, int ply,
                     int prev_move_type, u8 pv_node, u8 in_check, u8 null_done) {
  if (control->stop) return 0;
  TickClock(control);
  if (ply >= kPlyLimit) return PlyLimitScore(control, board, ply, pv_node);
  if (ply >= depth_limit) return Horizon<C>(control, board, alpha, beta, pv_node, ply);
  return AlphaBetaNode<C>(control, board, alpha, beta, depth_limit, ply, prev_move_type, pv_node, in_check, null_done);
}

template <int C> int RootSearch(T_SearchControl* control, T_Bitboard* board, T_MoveList* root_list, int depth,
                                u64* start_nodes);

inline int HorizonWhite(T_SearchControl* c, T_Bitboard* b, int alpha, int beta, u8 pv, int ply) {
  return Horizon<kWhite>(c, b, alpha, beta, pv, ply);
}
inline int HorizonBlack(T_SearchControl* c, T_Bitboard* b, int alpha, int beta, u8 pv, int ply) {
  return Horizon<kBlack>(c, b, alpha, beta, pv, ply);
}
inline int QuiesceWhite(T_SearchControl* c, T_Bitboard* b, int alpha, int beta, int ply, u8 pv) {
  return Quiesce<kWhite>(c, b, alpha, beta, ply, pv);
}
inline int QuiesceBlack(T_SearchControl* c, T_Bitboard* b, int alpha, int beta, int ply, u8 pv) {
  return Quiesce<kBlack>(c, b, alpha, beta, ply, pv);
}
inline int AlphaBetaWhite(T_SearchControl* c, T_Bitboard* b, int alpha, int beta, int depth_limit, int ply,
                          int prev_move_type, u8 pv_node, u8 in_check, u8 null_done) {
  return AlphaBeta<kWhite>(c, b, alpha, beta, depth_limit, ply, prev_move_type, pv_node, in_check, null_done);
}
inline int AlphaBetaBlack(T_SearchControl* c, T_Bitboard* b, int alpha, int beta, int depth_limit, int ply,
                          int prev_move_type, u8 pv_node, u8 in_check, u8 null_done) {
  return AlphaBeta<kBlack>(c, b, alpha, beta, depth_limit, ply, prev_move_type, pv_node, in_check, null_done);
}
inline int RootSearchWhite(T_SearchControl* c, T_Bitboard* b, T_MoveList* list, int depth, u64* start_nodes) {
  return RootSearch<kWhite>(c, b, list, depth, start_nodes);
}
inline int RootSearchBlack(T_SearchControl* c, T_Bitboard* b, T_MoveList* list, int depth, u64* start_nodes) {
  return RootSearch<kBlack>(c, b, list, depth, start_nodes);
}

// The first steps of every child of a node at ply: make, the legality test
// (an illegal move is taken back at once and false returned), the node count
// and the evaluation terms.
template <int C>
inline bool EnterChild(T_SearchControl* control, T_Bitboard* board, const T_MoveList* list, int i, T_Undo* undo,
                       int ply) {
  MakeMove<C>(board, list, i, undo);
  if (KingAttacked<C>(board)) {
    UnmakeMove<C>(board, list, i, undo);
    return false;
  }
  control->nodes++;
  EvalStateAfterMove<C>(&control->eval_cache, &control->eval_state[ply], list->move[i], &control->eval_state[ply + 1]);
  return true;
}

// The child's key and its place in the search path. Only a child that is a
// full node reads them (the capture search keeps no key), so a child at its
// horizon goes without; the caller keeps hash_key from before.
template <int C>
inline void EnterChildKey(T_SearchControl* control, T_Bitboard* board, const T_MoveList* list, int i,
                          const T_Undo* undo, int ply) {
  UpdateHashKey<C>(list, i, board, undo);
  // The child reads its table slot first thing: start the load now.
  PrefetchHashEntry(board->hash_key);
  control->search_keys[ply + 1] = board->hash_key;
}

// Whether the move side C has just made checks the other king.
template <int C> inline u8 GivesCheck(const T_Bitboard* board) { return KingAttacked<T_Side<C>::kEnemy>(board) != 0; }

// The last step: the move taken back and the key as it was.
template <int C>
inline void LeaveChild(T_Bitboard* board, const T_MoveList* list, int i, const T_Undo* undo, u64 saved_key) {
  UnmakeMove<C>(board, list, i, undo);
  board->hash_key = saved_key;
}
