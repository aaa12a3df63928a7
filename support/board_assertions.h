#pragma once
// GoogleTest assertions over board records; the failure message names the
// fields as the engine's self-test does.
#include <gtest/gtest.h>

#include <cstring>

#include "board_support.h"

inline testing::AssertionResult Listed(const std::vector<std::string>& differences) {
  if (differences.empty()) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure();
  for (const std::string& d : differences) failure << d << "\n";
  return failure;
}

// Every byte of the record, padding included (which only a byte copy keeps).
inline testing::AssertionResult SameBoard(const T_Bitboard& expected, const T_Bitboard& actual) {
  if (std::memcmp(&expected, &actual, sizeof(T_Bitboard)) == 0) return testing::AssertionSuccess();
  const std::vector<std::string> differences = BoardDifferences(expected, actual);
  if (differences.empty()) return testing::AssertionFailure() << "records differ in padding only";
  return Listed(differences);
}

// The position the records describe, with its key.
inline testing::AssertionResult SamePosition(const T_Bitboard& expected, const T_Bitboard& actual) {
  return Listed(PositionDifferences(expected, actual, true));
}

// The record keeps its invariants.
inline testing::AssertionResult Consistent(const T_Bitboard& board) {
  if (const char* fault = BoardInconsistency(&board)) return testing::AssertionFailure() << fault;
  return testing::AssertionSuccess();
}
