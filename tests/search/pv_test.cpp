#include <gtest/gtest.h>

#include "search/pv.h"
#include "search/search.h"

namespace {

constexpr int kStale = 0x5EED;

// The lines live in a search record, as in a search.
T_SearchControl control;

void FillLine(T_PV_point* line, int first_move, int score, int length) {
  for (int i = 0; i < kPlySlots; ++i) line->move_line[i] = first_move + i;
  line->score_move = score;
  line->length_line = length;
}

TEST(PvStore, LeafSetsExactlyItsPlyOfMoves) {
  for (int i = 0; i < kPlySlots; ++i) control.current_line[i] = 1000 + i;
  FillLine(&control.p_PV_best_point, kStale, 555, 40);

  SetPVFromLine(&control, 3, -77);
  EXPECT_EQ(control.p_PV_best_point.length_line, 3);
  EXPECT_EQ(control.p_PV_best_point.score_move, -77);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(control.p_PV_best_point.move_line[i], 1000 + i) << i;

  SetPVFromLine(&control, 0, 12);  // a root without moves: only the score
  EXPECT_EQ(control.p_PV_best_point.length_line, 0);
  EXPECT_EQ(control.p_PV_best_point.score_move, 12);
}

TEST(PvStore, CopyAndRestoreMoveOnlyTheLineLength) {
  struct Case {
    int length;
  } cases[] = {{0}, {1}, {5}, {kPlySlots}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    FillLine(&control.p_PV_best_point, 2000, 31, c.length);
    T_PV_point save;
    FillLine(&save, kStale, 0, 0);
    CopyPV(&control, &save);
    EXPECT_EQ(save.score_move, 31);
    EXPECT_EQ(save.length_line, c.length);
    for (int i = 0; i < kPlySlots; ++i) EXPECT_EQ(save.move_line[i], i < c.length ? 2000 + i : kStale + i) << i;

    // Restoring over a different line brings back the saved one and nothing beyond it.
    FillLine(&control.p_PV_best_point, 3000, -8, 60);
    RestorePV(&control, &save);
    EXPECT_EQ(control.p_PV_best_point.score_move, 31);
    EXPECT_EQ(control.p_PV_best_point.length_line, c.length);
    for (int i = 0; i < kPlySlots; ++i)
      EXPECT_EQ(control.p_PV_best_point.move_line[i], i < c.length ? 2000 + i : 3000 + i) << i;
  }
}

// A leaf deeper than the line can hold keeps the first kPlySlots moves instead of
// writing past the record.
TEST(PvStore, OverlongLeafIsCutToTheRecord) {
  for (int i = 0; i < kPlySlots; ++i) control.current_line[i] = 4000 + i;
  SetPVFromLine(&control, kPlySlots + 20, 5);
  EXPECT_EQ(control.p_PV_best_point.length_line, kPlySlots);
  EXPECT_EQ(control.p_PV_best_point.move_line[kPlySlots - 1], 4000 + kPlySlots - 1);

  T_PV_point save;
  CopyPV(&control, &save);
  EXPECT_EQ(save.length_line, kPlySlots);
  EXPECT_EQ(save.move_line[kPlySlots - 1], 4000 + kPlySlots - 1);
}

}  // namespace
