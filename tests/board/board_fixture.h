#pragma once
// The board tests' fixture: evaluation values and the first set of Zobrist
// keys, as after one "uci" and "isready".
#include <gtest/gtest.h>

#include <string>

#include "board/bittables.h"
#include "board/zobrist.h"
#include "board_assertions.h"
#include "eval/eval.h"

// The self-test's lines for the pair, each with its line feed, or "" when equal.
inline std::string BoardDiff(const T_Bitboard& test, const T_Bitboard& live) {
  std::string text;
  for (const std::string& line : BoardDifferences(test, live)) text += line + "\n";
  return text;
}

class BoardTest : public testing::Test {
 protected:
  void SetUp() override {
    InitEvalTables();
    ResetZobristRandom();
    InitZobrist();
  }
};
