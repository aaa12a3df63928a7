// The command loop's handling of single lines, in this process.
#include <gtest/gtest.h>
#include <unistd.h>

#include "search/hash_table.h"
#include "uci/uci.h"

namespace {

// A Hash size before any "uci" has no table to replace: the message (in
// Windows-1251) and exit status 1.
TEST(SetOptionDeathTest, HashBeforeUciEndsWithStatusOne) {
  ReleaseHashTable();
  static T_Engine engine;
  ResetEngine(&engine);
  EXPECT_EXIT(
      {
        dup2(2, 1);
        HandleCommand(&engine, "setoption name Hash value 5");
      },
      ::testing::ExitedWithCode(1), "^\xEE\xF1\xE2\xEE\xE1\xEE\xE6\xE4\xE0\xF2\xFC \xED\xE5\xF7\xE5\xE3\xEE \n$");
}

}  // namespace
