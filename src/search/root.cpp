#include "search/hash_table.h"
#include "search/ordering.h"
#include "search/search_internal.h"

namespace {

// Writes what the root's self-test found through the caller's diagnostics.
void ReportBoardFindings(const T_SearchControl* control, const T_Bitboard* test, const T_Bitboard* live) {
  T_BoardFindings findings;
  for (int k = 0, n = TestBoard(test, live, &findings); k < n; ++k)
    control->reports->diagnostic(findings.finding[k].text, findings.finding[k].index);
}

}  // namespace

// One iteration at the root. The first legal move gets the open window, the
// others a null window bounded by the best value so far and a full re-search
// when they land inside it. The root list's keys become the values of this
// iteration, so the next iteration's sort sees them.
template <int C>
int RootSearch(T_SearchControl* control, T_Bitboard* board, T_MoveList* root_list, int depth, u64* start_nodes) {
  using S = T_Side<C>;
  constexpr int O = S::kEnemy;
  constexpr bool kW = S::kIsWhite;
  const T_SearchReports* reports = control->reports;

  control->nodes = *start_nodes;
  control->iteration_depth = depth;
  control->node_counter = 0;
  control->quiesce_counter = 0;
  control->stop = 0;
  control->root_moves_completed = 0;
  control->first_legal_root_move = 0;
  ClearKillers(control);
  SortCaptures(root_list);
  HashMoveToFront(root_list, board->hash_key);

  T_Bitboard test_board;
  CopyBoard(&test_board, board);
  const u64 saved_key = board->hash_key;
  control->null_move_enabled = 1;

  int best = kW ? -kInfinity : kInfinity;
  bool legal_move = false;
  bool improved = false;
  int move_number = 1;
  T_Undo undo;
  T_PV_point root_best_line;
  root_best_line.score_move = 0;
  root_best_line.length_line = 0;

  for (int i = 0; i < root_list->count; ++i) {
    if (!EnterChild<C>(control, board, root_list, i, &undo, 0)) {
      root_list->sort_key[i] = kW ? -kMate : kMate;
      continue;
    }
    EnterChildKey<C>(control, board, root_list, i, &undo, 0);
    const int move = root_list->move[i];
    if (!legal_move) control->first_legal_root_move = move;
    legal_move = true;
    reports->current_move(move, move_number, depth);
    control->current_line[0] = move;
    const int move_start = Clock();

    const u8 gives_check = GivesCheck<C>(board);
    const int child_limit = gives_check ? depth + 1 : depth;
    const int type = MoveType(move);
    int v;
    if constexpr (kW) {
      if (i == 0) {
        v = AlphaBeta<O>(control, board, best, kInfinity, child_limit, 1, type, 1, gives_check, 0);
      } else {
        v = AlphaBeta<O>(control, board, best, best + 1, child_limit, 1, type, 0, gives_check, 0);
        if (best < v && v < kInfinity) v = AlphaBeta<O>(control, board, best, kInfinity, child_limit, 1, type, 1, gives_check, 0);
      }
    } else {
      if (i == 0) {
        v = AlphaBeta<O>(control, board, -kInfinity, best, child_limit, 1, type, 1, gives_check, 0);
      } else {
        v = AlphaBeta<O>(control, board, best - 1, best, child_limit, 1, type, 0, gives_check, 0);
        if (-kInfinity < v && v < best) v = AlphaBeta<O>(control, board, -kInfinity, best, child_limit, 1, type, 1, gives_check, 0);
      }
    }
    const double seconds = SecondsSince(move_start);
    LeaveChild<C>(board, root_list, i, &undo, saved_key);
    root_list->sort_key[i] = v;

    // A move whose search was cut short by stop (or began after it) has no
    // value: it must not become the best move.
    if (control->stop) continue;
    control->root_moves_completed++;
    if (kW ? v > best : v < best) {
      control->best_from = MoveFrom(move);
      control->best_to = MoveTo(move);
      best = v;
      root_best_line = control->p_PV_best_point;
      improved = true;
      if (control->p_PV_best_point.score_move != v) reports->diagnostic(kW ? "ERROR white value " : "ERROR black value ", -1);
      StoreHash(kBoundExact, control->iteration_depth, 0, root_list, i, board->hash_key, v);
    }
    ++move_number;
    reports->search_line(best, depth, &root_best_line, control->nodes, seconds, kW ? 1 : 0);
  }

  ReportBoardFindings(control, &test_board, board);
  if (!legal_move) {
    const int v = KingAttacked<C>(board) ? MatedScore<C>(0) : 0;
    SetPVFromLine(control, 0, v);
    return v;
  }
  if (improved) control->p_PV_best_point = root_best_line;
  return best;
}

template int RootSearch<kWhite>(T_SearchControl*, T_Bitboard*, T_MoveList*, int, u64*);
template int RootSearch<kBlack>(T_SearchControl*, T_Bitboard*, T_MoveList*, int, u64*);
