/*
 * Runs an iterative-deepening search and reports its result. ComputeLimits turns the go limits
 * into a time budget and a depth cap. Deepening then fills the shared control block with the
 * deadline, counters, history and report callbacks, rebuilds the evaluation, hash key and
 * evaluation state from scratch, clears the table and generates the root moves once. It calls
 * RootSearch at depths 1, 2, ... until mate, a stop, the budget or the depth cap, and keeps the
 * last completed result so that a stopped iteration can fall back on it.
 */
#include "eval/eval.h"
#include "search/hash_table.h"
#include "search/search_internal.h"

T_Budget ComputeLimits(const T_Bitboard* board, const T_GoLimits* go) {
  T_Budget limits;
  limits.time_budget = -1;
  // A nonzero colour_move selects White's clock; the budget is a hundredth of it, so wtime 30
  // gives 0.3, and a move time replaces it.
  const double clock_time = board->colour_move ? go->wtime : go->btime;
  if (clock_time != -1) limits.time_budget = clock_time / 100;
  if (go->movetime != -1) limits.time_budget = go->movetime;
  limits.max_depth = go->depth;
  // With any time budget or an infinite search, the go depth is ignored and the cap is 50.
  if (limits.time_budget != -1 || go->infinite) limits.max_depth = 50;
  // A bare "go", and a depth below 1, search one ply.
  if (limits.max_depth < 1) limits.max_depth = 1;
  return limits;
}

namespace {

void SetSingleMoveLine(T_PV_point* line, int move, int score) {
  line->move_line[0] = move;
  line->length_line = 1;
  line->score_move = score;
}

}  // namespace

void Deepening(T_SearchControl* control, T_Bitboard* board, const T_GameHistory* history, const T_GoLimits* go,
               const T_SearchReports* reports) {
  const T_Budget limits = ComputeLimits(board, go);
  // A move time (above 0) is the whole search's: the clock starts now.
  control->go_clock = Clock();
  control->deadline_set = go->movetime > 0;
  if (control->deadline_set) {
    const double ms = go->movetime * 1000.0;
    // Seconds to rounded milliseconds, capped to stay in int: movetime 2.0 gives 2000 ms, a
    // reserve of 50 and an aim of 1950 ms.
    const int movetime_ms = ms > 1e9 ? 1000000000 : static_cast<int>(ms + 0.5);
    control->aim_ms = movetime_ms - MoveTimeReserveMs(movetime_ms);
    control->clock_countdown = kClockCheckInterval;
  }
  control->history = history;
  control->reports = reports;
  // PollAndClock stops once one iteration's elapsed time exceeds this; a budget of 0.3 allows 15
  // seconds.
  control->max_time = 50 * limits.time_budget;
  control->node_counter = 0;
  control->quiesce_counter = 0;
  control->quiesce_moves = 0;
  control->stop = 0;

  board->eval = MaterialFromScratch(board);
  // The eval and hash key are checked again after each iteration, so a make/unmake pair that fails
  // to restore them is reported.
  const int test_eval = board->eval;
  HashKeyFromScratch(board);
  const u64 test_key = board->hash_key;
  // Slot 0 ends up with the root key and every other slot with its own index.
  for (int i = 0; i < kPlySlots; ++i) control->search_keys[i] = static_cast<u64>(i);
  control->search_keys[0] = board->hash_key;
  ClearHashTable();
  // The evaluation values may have been filled again since the last search.
  PrepareEvalCache(&control->eval_cache);
  EvalStateFromScratch(&control->eval_cache, board, &control->eval_state[0]);

  const int root_colour = board->colour_move ? kWhite : kBlack;
  T_MoveList root_list;
  ForSide(root_colour, [&]<int C>(T_Side<C>) {
    GenerateCaptures<C>(board, &root_list);
    GenerateQuiet<C>(board, &root_list);
  });
  T_PV_point& best_line = control->p_PV_best_point;

  bool mate_found = false;
  bool have_completed = false;  // some iteration completed a root move
  int completed_score = 0;
  T_PV_point completed_line;
  bool any_legal = false;

  // At most 50 iterations, matching the depth cap.
  for (int d = 1; !mate_found && d < 51 && !control->stop;) {
    // Under a move time, no iteration after the first starts once it is up.
    if (d > 1 && control->deadline_set && ClockDifference(Clock(), control->go_clock) >= control->aim_ms) break;
    control->start_clock = Clock();
    u64 start_nodes = 0;
    int score = ForSide(root_colour, [&]<int C>(T_Side<C>) {
      return RootSearch<C>(control, board, &root_list, d, &start_nodes);
    });
    control->now_clock = Clock();
    double elapsed_seconds = ClockDifference(control->now_clock, control->start_clock) / 1000.0;
    if (elapsed_seconds < 0.01) elapsed_seconds = 0.01;
    control->elapsed_seconds = elapsed_seconds;
    const u64 iteration_nodes = control->nodes;
    if (control->first_legal_root_move != 0) any_legal = true;

    // A stopped iteration that finished no root move reports the last
    // completed result; before any, the first legal move it tried.
    if (control->first_legal_root_move != 0 && control->root_moves_completed == 0) {
      if (have_completed) {
        score = completed_score;
        best_line = completed_line;
      } else {
        score = 0;
        SetSingleMoveLine(&best_line, control->first_legal_root_move, 0);
        control->best_from = MoveFrom(control->first_legal_root_move);
        control->best_to = MoveTo(control->first_legal_root_move);
      }
    } else if (control->first_legal_root_move != 0) {
      have_completed = true;
      completed_score = score;
      completed_line = best_line;
    }

    if (board->eval != test_eval) reports->diagnostic("ERROR test_eval != bitboard->eval", -1);
    if (board->hash_key != test_key) reports->diagnostic("\nERROR HESH Test_Deepening ", -1);
    const int mover_score = root_colour == kWhite ? score : -score;
    // The score is turned to the mover's view; beyond 900000 it is taken as a mate, and deepening
    // stops.
    if (mover_score > 900000 || mover_score < -900000) mate_found = true;
    reports->iteration_line(iteration_nodes, elapsed_seconds, d, score, root_colour == kWhite ? 1 : 0, &best_line);
    control->totals.main_nodes += iteration_nodes;

    // An iteration that alone used more than the budget ends the search before a deeper one
    // starts.
    if (limits.time_budget != -1 && elapsed_seconds > limits.time_budget) break;
    ++d;
    if (d > limits.max_depth) break;
  }
  control->totals.quiesce_moves += control->quiesce_moves;

  if (board->hash_key != test_key) reports->diagnostic("\nERROR HESH Test_Deepening ", -1);
  if (!any_legal) {
    // No legal move at the root: squares that are none, the null move "0000".
    reports->best_move(-1, -1, 0);
    return;
  }
  // The reported line's first move must agree with best_from and best_to kept by the root search,
  // or a diagnostic is sent.
  const int first = best_line.move_line[0];
  reports->best_move(control->best_from, control->best_to, first);
  if (MoveFrom(first) != control->best_from) reports->diagnostic("ERROR from(Deepening)", -1);
  if (MoveTo(first) != control->best_to) reports->diagnostic("ERROR to(Deepening)", -1);
}
