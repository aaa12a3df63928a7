#pragma once
// Boards for tests and tools: set up from FEN text, compared field by field
// with the engine's own self-test.
#include <cstring>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/notation.h"
#include "board/zobrist.h"
#include "eval/eval.h"
#include "search/repetition.h"
#include "uci/commands.h"
#include "uci/output.h"

// A zero-filled record (so that two records of one position compare equal
// byte for byte) read from the FEN fields, with its key and material counted.
inline T_Bitboard BoardFromFen(const std::string& fen) {
  T_Bitboard board;
  std::memset(&board, 0, sizeof(board));
  ReadFen(&board, ("fen " + fen).c_str());
  HashKeyFromScratch(&board);
  board.eval = MaterialFromScratch(&board);
  return board;
}

// Runs a "position ..." command line on board as the engine does (a FEN
// without a side letter keeps the side of the board before); its warnings are
// not written.
inline void PlayPositionLine(T_Bitboard* board, const std::string& line) {
  static T_GameHistory history;
  output_muted = true;
  PositionCommand(board, &history, line.c_str());
  output_muted = false;
}

// The board that a "position ..." line sets up on the engine's first board.
inline T_Bitboard BoardFromPositionLine(const std::string& line) {
  T_Bitboard board;
  std::memset(&board, 0, sizeof(board));
  PlayPositionLine(&board, line);
  return board;
}

// The self-test's lines for every field in which actual differs from expected.
inline std::vector<std::string> BoardDifferences(const T_Bitboard& expected, const T_Bitboard& actual) {
  T_BoardFindings findings;
  std::vector<std::string> lines;
  for (int k = 0, n = TestBoard(&expected, &actual, &findings); k < n; ++k) {
    std::string line = findings.finding[k].text;
    if (findings.finding[k].index >= 0) line += std::to_string(findings.finding[k].index);
    lines.push_back(line);
  }
  return lines;
}

// The same for the position alone: eval (which only a search recounts) and an
// en-passant square that no capture can use are left out, and so is the key
// unless with_key.
inline std::vector<std::string> PositionDifferences(const T_Bitboard& expected, const T_Bitboard& actual,
                                                    bool with_key) {
  T_Bitboard a = expected, b = actual;
  a.eval = b.eval = 0;
  if (!with_key) a.hash_key = b.hash_key = 0;
  if (!a.taking_passage_yes && !b.taking_passage_yes) {
    a.taking_passage_x = b.taking_passage_x = 0;
    a.taking_passage_y = b.taking_passage_y = 0;
  }
  return BoardDifferences(a, b);
}
