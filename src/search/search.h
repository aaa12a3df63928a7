#pragma once
// The search: iterative deepening over a principal-variation alpha-beta search
// with a capture-only search below it. It keeps no state of its own: one
// T_SearchControl, owned by the caller, holds everything a search changes, and
// the search tells the caller what it finds, and asks about its input, through
// the callbacks of T_SearchReports.
#include "board/board.h"
#include "board/move.h"
#include "eval/eval.h"
#include "search/pv.h"
#include "search/repetition.h"

// The limits of one "go": depth -1, infinite false and times (seconds) -1.0
// when not given.
struct T_GoLimits {
  int depth;
  bool infinite;
  double wtime;
  double btime;
  double movetime;
};

// How the search reports. Every call is made from inside Deepening.
struct T_SearchReports {
  // Before each legal root move; number counts the root moves searched so far, plus one.
  void (*current_move)(int move, int move_number, int depth);
  // After each root move searched to its end: the best value so far (White's
  // view), the root's line and the nodes and seconds of the move.
  void (*search_line)(int value, int depth, const T_PV_point* pv, u64 nodes, double seconds, int white_flag);
  // After each iteration, stopped or not.
  void (*iteration_line)(u64 nodes, double seconds, int depth, int score, int root_white, const T_PV_point* pv);
  // Once, at the end; squares -1 when the root had no legal move.
  void (*best_move)(int best_from, int best_to, int promotion_move);
  // A self-test that failed: the text, then index when it is not negative.
  void (*diagnostic)(const char* text, int index);
  // Asked at the input-poll interval: non-zero makes the search stop.
  int (*poll)();
};

// Figures of the searches since the last reset (the bench command's totals).
struct T_SearchTotals {
  u64 main_nodes;     // sum of the iteration lines' node counts
  u64 quiesce_moves;  // moves made in the capture-only search
};

// Everything a search reads and writes besides the board, the game history
// and the transposition table: the control fields, the clocks and the per-ply
// stack. The front end keeps one; ResetSearch makes it as new.
struct T_SearchControl {
  int node_counter;       // horizon calls since the last poll
  int iteration_depth;    // nominal depth of the running iteration
  u8 stop;                // the search must unwind
  u64 nodes;              // legal moves made in the main search this iteration
  int best_from;          // squares of the root's best move so far
  int best_to;
  u8 null_move_enabled;
  double max_time;        // seconds an iteration may run; 0 or less: no limit
  int quiesce_counter;    // capture-search nodes since the last poll
  u64 quiesce_moves;      // moves made in the capture-only search (statistics only)
  int root_moves_completed;   // root moves of this iteration searched to the end before stop
  int first_legal_root_move;  // move word of the first legal root move of this iteration, 0 if none

  // Clock readings (milliseconds since the process started) and the elapsed
  // time at the last check, never below 0.01 s.
  int start_clock;
  int now_clock;
  double elapsed_seconds;

  // A move time limits the whole search: it stops once aim_ms have passed
  // since go_clock, the clock being read every kClockCheckInterval nodes.
  u8 deadline_set;
  int go_clock;
  int aim_ms;
  int clock_countdown;

  // The per-ply stack, indexed by ply 0 .. kPlyLimit.
  u64 search_keys[kPlySlots];   // the key of the position at each ply of the current line
  int current_line[kPlySlots];  // the moves of the current line (written by PV nodes)
  int first_killer[kPlySlots];
  int second_killer[kPlySlots];
  T_PV_point PV_saved[kPlySlots];  // the line of a PV node's best move so far
  T_PV_point p_PV_best_point;      // the line last completed or restored

  // The evaluation's cache and values for this search, and the evaluation
  // terms of the position at each ply of the current line.
  T_EvalCache eval_cache;
  T_EvalState eval_state[kPlySlots];

  // What the running search was given.
  const T_GameHistory* history;
  const T_SearchReports* reports;

  T_SearchTotals totals;
};

// Zero-fills the record, as at process start.
void ResetSearch(T_SearchControl* control);

// Searches the board within the limits, reporting as it goes; the board is
// given back unchanged apart from eval and hash_key, which it recomputes.
void Deepening(T_SearchControl* control, T_Bitboard* board, const T_GameHistory* history, const T_GoLimits* limits,
               const T_SearchReports* reports);

// Wall-clock milliseconds since the process started.
int Clock();
// later - earlier in milliseconds, correct across the wrap of Clock().
int ClockDifference(int later, int earlier);
