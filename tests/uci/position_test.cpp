/*
 * Checks that PositionCommand sets a board from a "position" line and records keys in a game
 * history. Each moves token, played or failed, appends one hash key; a token that cannot be played
 * prints a warning and leaves the board as it was. Boards are compared with boards built from FEN,
 * and Run captures whatever the command prints. The board and the history persist across Run calls
 * within one test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/zobrist.h"
#include "board_assertions.h"
#include "search/repetition.h"
#include "uci/commands.h"
#include "uci/output.h"

namespace {

// "position startpos" and any second word other than "fen" both set this position.
const char kStart[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

class PositionTest : public testing::Test {
 protected:
  // Hash keys are compared throughout the suite, so the Zobrist tables must be ready before any
  // board is built.
  static void SetUpTestSuite() { InitZobrist(); }
  // Output is unmuted before each test so that warnings reach standard output, where Run captures
  // them.
  void SetUp() override { output_muted = false; }

  // Runs the command and returns what it wrote.
  std::string Run(const std::string& line) {
    testing::internal::CaptureStdout();
    PositionCommand(&board_, &history_, line.c_str());
    return testing::internal::GetCapturedStdout();
  }

  // Both members start zeroed; the key history therefore shows which slots PositionCommand wrote.
  T_Bitboard board_{};
  T_GameHistory history_{};
};

// key_history[0] holds the start key and entry i holds the key after the i-th token, so two moves
// give a count of 2 and three keys.
TEST_F(PositionTest, StartPositionAndTwoMovesFillTheKeyHistory) {
  EXPECT_EQ(Run("position startpos moves e2e4 e7e5"), "");
  const T_Bitboard after[] = {
      BoardFromFen(kStart),
      BoardFromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"),
      BoardFromFen("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2"),
  };
  EXPECT_TRUE(SamePosition(board_, after[2]));
  ASSERT_EQ(history_.key_history_count, 2);
  for (int i = 0; i <= 2; ++i) EXPECT_EQ(history_.key_history[i], after[i].hash_key) << i;
  // These slots were zero before the command, so holding their own index shows PositionCommand
  // filled the slots past the count.
  EXPECT_EQ(history_.key_history[3], 3u);  // entries past the count hold their index
  EXPECT_EQ(history_.key_history[999], 999u);

  // A new command starts the history afresh.
  EXPECT_EQ(Run("position startpos"), "");
  EXPECT_TRUE(SamePosition(board_, after[0]));
  EXPECT_EQ(history_.key_history_count, 0);
  EXPECT_EQ(history_.key_history[1], 1u);
}

// The board is first set to a lone king so that a board left over from a previous command would
// show. A "moves" word with no tokens after it adds no key.
TEST_F(PositionTest, StartPositionForms) {
  const T_Bitboard start = BoardFromFen(kStart);
  const char* lines[] = {"position startpos", "position anything", "position startpos moves",
                         "position startpos moves ", "position startpos moves    "};
  for (const char* line : lines) {
    board_ = BoardFromFen("8/8/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_EQ(Run(line), "") << line;
    EXPECT_TRUE(SamePosition(board_, start)) << line;
    EXPECT_EQ(history_.key_history_count, 0) << line;
  }
}

TEST_F(PositionTest, FenWithMovesAndSpacing) {
  // Runs of spaces between tokens are skipped. After castling and one king move, the halfmove
  // clock reaches 2 and the game reaches move 2.
  EXPECT_EQ(Run("position fen 4k3/8/8/8/8/8/8/4K2R w K - 0 1 moves    e1g1   e8d8  "), "");
  EXPECT_TRUE(SamePosition(board_, BoardFromFen("3k4/8/8/8/8/8/8/5RK1 w - - 2 2")));
  EXPECT_EQ(history_.key_history_count, 2);
}

TEST_F(PositionTest, CastlingMovesKingAndRook) {
  const std::string fen = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
  // A king moving two squares also moves the rook and clears that side's castling rights, as the
  // rights field of each expected FEN shows.
  struct Case { const char* moves; const char* after; } cases[] = {
      {"e1g1", "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 1 1"},
      {"e1c1", "r3k2r/8/8/8/8/8/8/2KR3R b kq - 1 1"},
      {"e1c1 e8g8", "r4rk1/8/8/8/8/8/8/2KR3R w - - 2 2"},
      {"e1g1 e8c8", "2kr3r/8/8/8/8/8/8/R4RK1 w - - 2 2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run("position fen " + fen + " moves " + c.moves), "") << c.moves;
    EXPECT_TRUE(SamePosition(board_, BoardFromFen(c.after))) << c.moves;
  }
}

TEST_F(PositionTest, PromotionLetters) {
  const std::string fen = "position fen 1r5k/4P3/8/8/8/8/8/4K3 w - - 0 1 moves ";
  // Only lowercase q, r, b and n are taken, and a missing letter promotes to a queen. A failed
  // token prints the warning and leaves the FEN unchanged.
  struct Case { const char* token; const char* warning; const char* after; } cases[] = {
      {"e7e8", "", "1r2Q2k/8/8/8/8/8/8/4K3 b - - 0 1"},
      {"e7e8q", "", "1r2Q2k/8/8/8/8/8/8/4K3 b - - 0 1"},
      {"e7e8r", "", "1r2R2k/8/8/8/8/8/8/4K3 b - - 0 1"},
      {"e7e8b", "", "1r2B2k/8/8/8/8/8/8/4K3 b - - 0 1"},
      {"e7e8n", "", "1r2N2k/8/8/8/8/8/8/4K3 b - - 0 1"},
      {"e7e8x", "WARNING ! moves error\n", "1r5k/4P3/8/8/8/8/8/4K3 w - - 0 1"},
      {"e7e8Q", "WARNING ! moves error\n", "1r5k/4P3/8/8/8/8/8/4K3 w - - 0 1"},
      // A non-promotion takes "q" or no letter only.
      {"e1d2q", "", "1r5k/4P3/8/8/8/8/3K4/8 b - - 1 1"},
      {"e1d2r", "WARNING ! moves error\n", "1r5k/4P3/8/8/8/8/8/4K3 w - - 0 1"},
      {"e1d2n", "WARNING ! moves error\n", "1r5k/4P3/8/8/8/8/8/4K3 w - - 0 1"},
      {"e1f1b", "WARNING ! moves error\n", "1r5k/4P3/8/8/8/8/8/4K3 w - - 0 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(fen + c.token), c.warning) << c.token;
    EXPECT_TRUE(SamePosition(board_, BoardFromFen(c.after))) << c.token;
    // Played or failed, the single token adds one key, and that key is the key of the final board.
    EXPECT_EQ(history_.key_history_count, 1) << c.token;
    EXPECT_EQ(history_.key_history[1], board_.hash_key) << c.token;
  }
  // Black promotes by capture, the last of a pawn's eight promotions.
  EXPECT_EQ(Run("position fen 4k3/8/8/8/8/8/1p6/R3K3 b - - 0 1 moves b2a1n"), "");
  EXPECT_TRUE(SamePosition(board_, BoardFromFen("4k3/8/8/8/8/8/8/n3K3 w - - 0 1")));
}

TEST_F(PositionTest, FailedTokensLeaveTheBoardAndAppendItsKey) {
  const T_Bitboard start = BoardFromFen(kStart);
  const T_Bitboard e4 = BoardFromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
  // The bad tokens are an illegal pawn push, tokens that are too short or too long, squares off
  // the board, capitals and a trailing tab. The e2e4 after each bad token is still played, so a
  // failure does not stop the tokens that follow it.
  const char* bad[] = {"e2e5", "e2", "e2e", "e2e4qq", "e2e45", "i2i4", "e0e4", "E2E4", "e2e4\t"};
  for (const char* token : bad) {
    EXPECT_EQ(Run(std::string("position startpos moves ") + token + " e2e4"), "WARNING ! moves error\n") << token;
    EXPECT_TRUE(SamePosition(board_, e4)) << token;
    ASSERT_EQ(history_.key_history_count, 2) << token;
    EXPECT_EQ(history_.key_history[1], start.hash_key) << token;
    EXPECT_EQ(history_.key_history[2], e4.hash_key) << token;
  }
  // A move of the wrong side is no move either.
  EXPECT_EQ(Run("position startpos moves e7e5"), "WARNING ! moves error\n");
  EXPECT_TRUE(SamePosition(board_, start));
}

TEST_F(PositionTest, EnPassantCapture) {
  EXPECT_EQ(Run("position startpos moves e2e4 a7a6 e4e5 d7d5 e5d6"), "");
  EXPECT_TRUE(SamePosition(board_, BoardFromFen("rnbqkbnr/1pp1pppp/p2P4/8/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3")));
}

// The history keeps at most 999 keys, those of the most recent positions. The four-move cycle
// returns to the start, so the board is positions[tokens % 4]. For 1001 tokens the count is 999,
// entry 999 holds positions[1], and entry 0 holds positions[(1001 - 999) % 4], which is
// positions[2].
TEST_F(PositionTest, MoreThan999TokensKeepTheMostRecentKeys) {
  const char* cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  const T_Bitboard positions[] = {
      BoardFromFen(kStart),
      BoardFromFen("rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 1 1"),
      BoardFromFen("rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 2 2"),
      BoardFromFen("rnbqkb1r/pppppppp/5n2/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 3 2"),
  };
  for (int tokens : {998, 999, 1000, 1001, 1003, 2500}) {
    std::string line = "position startpos moves";
    for (int i = 0; i < tokens; ++i) line += std::string(" ") + cycle[i % 4];
    EXPECT_EQ(Run(line), "") << tokens;
    EXPECT_TRUE(SamePosition(board_, positions[tokens % 4])) << tokens;
    int count = tokens < 999 ? tokens : 999;
    ASSERT_EQ(history_.key_history_count, count) << tokens;
    for (int j = 0; j <= count; ++j) {
      // Entry count - j is the position j tokens before the last.
      ASSERT_EQ(history_.key_history[count - j], positions[((tokens - j) % 4 + 4) % 4].hash_key) << tokens << " " << j;
    }
  }
}

}  // namespace
