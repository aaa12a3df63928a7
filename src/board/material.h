#pragma once
// The piece values that make and unmake keep the board's material balance
// with. Process-wide and zero until the evaluation's InitEvalTables fills them
// (the command loop does so at start and on every "isready").
extern int pawn_value, knight_value, bishop_value, rook_value, queen_value, king_value;
extern int material_value[7];  // by piece code, king included
