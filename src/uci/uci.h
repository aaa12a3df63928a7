#pragma once
// The command loop and what it owns for the life of the process: the live
// board, the game history of the last "position" command and the search's
// record.
#include "board/board.h"
#include "search/search.h"

// The identity the engine gives in its reply to "uci".
extern const char kEngineName[];
extern const char kEngineAuthor[];

struct T_Engine {
  T_Bitboard board;
  T_GameHistory history;
  T_SearchControl search;
};

// As at process start: an empty board with Black to move, no history, a fresh
// search record and report state, and no input waiting in the reader.
void ResetEngine(T_Engine* engine);

// Runs one command line against the engine.
void HandleCommand(T_Engine* engine, const char* line);

// The UCI loop on standard input; returns the exit status (0 at end of input).
int UciLoop();
