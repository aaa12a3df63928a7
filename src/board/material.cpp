/*
 * Storage for the piece values and their by-code table, all starting at zero.
 */
#include "board/material.h"

int pawn_value, knight_value, bishop_value, rook_value, queen_value, king_value;
int material_value[7];
