/*
 * Pins down the exact text of the engine's board self-test, as returned by BoardDiff. A copy of a
 * middlegame record gives no lines, and changing one field of the copy gives exactly that field's
 * line. Several changes come out in a fixed order, and a record with every byte overwritten gives
 * one line per scalar field, per piece set and per square entry. Strings are matched character for
 * character, including index suffixes and spacing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board_fixture.h"

namespace {

constexpr char kMiddlegame[] = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -";

class TestBoardCheck : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    test_ = BoardFromFen(kMiddlegame);
    // test_ is read from the FEN and live_ is a copy; the later tests change further copies of
    // test_ instead.
    CopyBoard(&live_, &test_);
  }
  T_Bitboard test_, live_;
};

TEST_F(TestBoardCheck, CopyIsIdenticalAndSilent) {
  EXPECT_EQ(std::memcmp(&test_, &live_, sizeof(T_Bitboard)), 0);
  EXPECT_EQ(BoardDiff(test_, live_), "");
}

// Each case changes one field of a fresh copy; BoardDifferences appends an array entry's index
// directly after the self-test's text.
TEST_F(TestBoardCheck, OneLinePerDifferingField) {
  struct Case { std::function<void(T_Bitboard*)> change; const char* output; };
  // The key is changed once in its top bit and once in its bottom bit, so both ends of the 64-bit
  // value must be compared.
  const Case cases[] = {
      {[](T_Bitboard* b) { b->all_piece ^= 1; }, "white test_all_piece != bitboard->all_piece\n"},
      {[](T_Bitboard* b) { b->all_white_piece ^= 1ull << 40; }, "white test_all_white_piece != bitboard->all_white_piece\n"},
      {[](T_Bitboard* b) { b->all_black_piece = 0; }, "white test_all_black_piece != bitboard->all_black_piece\n"},
      {[](T_Bitboard* b) { b->colour_move = 0; }, "white test_colour_move != bitboard->colour_move\n"},
      {[](T_Bitboard* b) { b->taking_passage_yes = 1; }, "white test_taking_passage_yes != bitboard->taking_passage_yes\n"},
      {[](T_Bitboard* b) { b->taking_passage_x = 7; }, "white test_taking_passage_x != bitboard->taking_passage_x\n"},
      {[](T_Bitboard* b) { b->taking_passage_y = -1; }, "white test_taking_passage_y != bitboard->taking_passage_y\n"},
      {[](T_Bitboard* b) { b->castling_Q = 0; }, "white test_castling_Q != bitboard->castling_Q\n"},
      {[](T_Bitboard* b) { b->castling_K = 0; }, "white test_castling_K != bitboard->castling_K\n"},
      {[](T_Bitboard* b) { b->castling_q = 0; }, "white test_castling_q != bitboard->castling_q\n"},
      {[](T_Bitboard* b) { b->castling_k = 0; }, "white test_castling_k != bitboard->castling_k\n"},
      {[](T_Bitboard* b) { b->hash_key ^= 1ull << 63; }, "white test_hash_key !=  bitboard->hash_key\n"},
      {[](T_Bitboard* b) { b->hash_key ^= 1; }, "white test_hash_key !=  bitboard->hash_key\n"},
      {[](T_Bitboard* b) { b->eval += 1; }, "white test_eval != bitboard->eval\n"},
      {[](T_Bitboard* b) { b->black_piece[3] ^= 1; }, "white test_black_piece[n] = bitboard->black_piece[n]3\n"},
      {[](T_Bitboard* b) { b->white_piece[0] = 1; }, "white test_white_piece[n] = bitboard->white_piece[n]0\n"},
      {[](T_Bitboard* b) { b->black_name_from_coord[63] = 0; },
       "white test_black_name_from_coord[k] = bitboard->black_name_from_coord[k]63\n"},
      // Several differences come in the order of the fields, piece sets by index before colour.
      {[](T_Bitboard* b) {
         // White square 60 and the all-white set differ here; the set line is expected before the
         // square line.
         b->white_name_from_coord[60] = 2;
         b->all_white_piece ^= 1ull << 60;
       },
       "white test_all_white_piece != bitboard->all_white_piece\n"
       "white test_white_name_from_coord[k] = bitboard->white_name_from_coord[k]60\n"},
      {[](T_Bitboard* b) {
         // Expected order: black_piece[1] before white_piece[2], then squares in ascending order,
         // with white before black at square 5.
         b->white_piece[2] = 0;
         b->black_piece[1] = 0;
         b->white_name_from_coord[6] = 1;
         b->black_name_from_coord[5] = 1;
         b->white_name_from_coord[5] = 1;
       },
       "white test_black_piece[n] = bitboard->black_piece[n]1\n"
       "white test_white_piece[n] = bitboard->white_piece[n]2\n"
       "white test_white_name_from_coord[k] = bitboard->white_name_from_coord[k]5\n"
       "white test_black_name_from_coord[k] = bitboard->black_name_from_coord[k]5\n"
       "white test_white_name_from_coord[k] = bitboard->white_name_from_coord[k]6\n"},
  };
  for (const Case& c : cases) {
    T_Bitboard live;
    CopyBoard(&live, &test_);
    c.change(&live);
    EXPECT_EQ(BoardDiff(test_, live), c.output);
  }
}

// Each difference is its own complete line, the last square array entry last.
TEST_F(TestBoardCheck, EveryFieldDifferentGivesEveryLine) {
  T_Bitboard live;
  // Filling every byte with 0xA5 is meant to make each field differ from the middlegame record, as
  // the line count below expects.
  std::memset(&live, 0xA5, sizeof(live));
  std::string out = BoardDiff(test_, live);
  int lines = 0;
  for (char ch : out) lines += ch == '\n';
  // 13 scalar fields, 14 piece-set entries, and 64 squares in each of the two square arrays.
  EXPECT_EQ(lines, 13 + 14 + 128);
  // The black square array is reported last, so the output ends with its line for square 63.
  EXPECT_EQ(out.rfind("white test_black_name_from_coord[k] = bitboard->black_name_from_coord[k]63\n"),
            out.size() - std::string("white test_black_name_from_coord[k] = bitboard->black_name_from_coord[k]63\n").size());
}

}  // namespace
