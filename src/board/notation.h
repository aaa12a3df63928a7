#pragma once
// Positions and moves as text: the FEN reader and coordinate move notation.
#include "board/board.h"

// The built-in start position, in the form ReadFen takes (a leading word, then the FEN).
extern const char start_fen[];

// Reads placement, side, castling and en passant after a leading word (normally
// "fen"); never reads past the text's end nor places outside the board.
void ReadFen(T_Bitboard* board, const char* fen);

// "e2" into text (3 bytes at least); a number that is no square is written "00".
// Returns the length written.
int SquareText(int square, char* text);
// A move in coordinate notation with its promotion letter ("e7e8q"); text
// holds 6 bytes. Returns the length written.
int MoveText(int move, char* text);
// The promotion letter of a move word ('n', 'b', 'r', 'q'), 0 for other moves.
char PromotionLetter(int move);
