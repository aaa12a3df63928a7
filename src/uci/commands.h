#pragma once
// The commands of the loop that take arguments: "position" and "go", and the
// number reading they share.
#include "board/board.h"
#include "search/search.h"

// Sets up the board from the line's FEN (or the start position) and plays its
// moves, recording every key in the history.
void PositionCommand(T_Bitboard* board, T_GameHistory* history, const char* line);
// Plays one move given in coordinate text; on failure writes the warning and
// leaves the board as it was.
void PlayTextMove(T_Bitboard* board, char from_file, char from_rank, char to_file, char to_rank, char promotion);

// Reads the limits of a "go" line.
void ReadGoLimits(const char* line, T_GoLimits* limits);
// Runs the search of a "go" line, answering the input that arrives meanwhile.
void GoCommand(T_Bitboard* board, const T_GameHistory* history, T_SearchControl* search, const char* line);

// Decimal reading shared by the commands: optional white space and sign,
// digits up to the first non-digit, 0 without digits, saturated to 32 bits.
int ReadDecimal(const char* text);
