#pragma once
// The texts of everything the engine writes while it searches, and the
// T_SearchReports that hands them to standard output.
#include "board/move.h"
#include "board/types.h"
#include "search/search.h"

// The score and depth of the last full line PrintSearchLine wrote; they carry
// over from one search to the next.
extern int last_reported_score;
extern int last_reported_depth;
// As at process start.
void ResetReports();

void PrintCurrentMove(int move, int move_number, int depth);
void PrintSearchLine(int value, int depth, const T_PV_point* pv, u64 nodes, double seconds, int white_flag);
// root_white: 1 when White is to move at the root.
void PrintIterationLine(u64 nodes, double seconds, int depth, int score, int root_white, const T_PV_point* pv);
// Squares that are none (a root without a legal move) write the null move "0000".
void PrintBestMove(int best_from, int best_to, int promotion_move);
// A self-test line: the text, the index when not negative, a line feed.
void PrintDiagnostic(const char* text, int index);

// The reports of a search under the command loop, with the given input poll,
// and the silent ones of the bench command (which never stop).
T_SearchReports UciReports(int (*poll)());
extern const T_SearchReports silent_reports;
