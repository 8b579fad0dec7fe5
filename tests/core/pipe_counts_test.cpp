// Counting a stage's pieces for the classic and the rotation tray.
#include "core/pipe_counts.h"

#include <gtest/gtest.h>

namespace {
// Only the type of the listed cells is set; the rest of the map keeps its defaults. The index
// counts through PIPE_ARRAY_, so it must stay within 0 to 48.
JSON_MapData_Root Map_With(std::initializer_list<std::pair<int, PIPE_TYPE>> cells) {
  JSON_MapData_Root map;
  for (const auto& [index, type] : cells) map.PIPE_ARRAY_[index].PIPE_TYPE_ = type;
  return map;
}
}  // namespace

TEST(PipeCounts, CountsByTypeAndByShape) {
  // Seven cells lie out of index order and between non-pipes, and PT_NONE_1 checks that a picture
  // number above the pipes is not taken for one.
  const JSON_MapData_Root map = Map_With({{3, PT_U_B},
                                          {10, PT_U_B},
                                          {11, PT_R_L},
                                          {20, PT_R_B},
                                          {21, PT_B_L},
                                          {22, PT_U_R},
                                          {0, PT_START_WATER},
                                          {30, PT_END_FISH},
                                          {31, PT_ROCK_01},
                                          {32, PT_TOTAL_COUNT},
                                          {33, PT_NONE_1}});
  PipeCounts counts;
  counts.Count(map);
  // Compared as a whole map, so an extra entry for the source, fish or rock would fail as well as
  // a wrong count.
  const std::map<int, int> byType = {{1, 2}, {2, 1}, {3, 1}, {4, 1}, {6, 1}};
  EXPECT_EQ(counts.Pipe_List_, byType);
  ASSERT_EQ(counts.Pipe_List_For_Rot_.size(), 2u);
  // PT_U_B stands for both straights here, 2 + 1 = 3, while the count by type below still gives 2
  // for it alone.
  EXPECT_EQ(counts.Pipe_List_For_Rot_.Get(PT_U_B), 3);
  EXPECT_EQ(counts.Pipe_List_For_Rot_.Get(PT_R_B), 3);
  EXPECT_EQ(counts.Get_Pipe_Count(PT_U_B), 2);
  EXPECT_EQ(counts.Get_Pipe_Count(PT_U_R_B_L), 0);
  // The classic tray needs an entry per type and the rotation tray one per shape, so six pipes
  // take five entries or two. An unknown game type takes none.
  EXPECT_EQ(counts.Get_Pipe_Kind_Count(PGT_CLASSIC), 5);
  EXPECT_EQ(counts.Get_Pipe_Kind_Count(PGT_ROTATION), 2);
  EXPECT_EQ(counts.Get_Pipe_Kind_Count(static_cast<PIPEGAME_TYPE>(7)), 0);
}

TEST(PipeCounts, ShapeOrderFollowsFirstOccurrence) {
  struct Case {
    JSON_MapData_Root map;
    std::vector<PIPE_TYPE> order;
  };
  // Scanning goes by cell index: the second case lists cell 48 before 47, but the corner at 47
  // still comes first. The first expects PT_U_R_L although cell 2 holds PT_R_B_L, because entries
  // are stored under the shape's key.
  const Case cases[] = {
      {Map_With({{2, PT_R_B_L}, {5, PT_U_B}, {9, PT_U_R_L}, {40, PT_U_R_B_L}}),
       {PT_U_R_L, PT_U_B, PT_U_R_B_L}},
      {Map_With({{0, PT_U_R_B_L}, {48, PT_R_L}, {47, PT_U_L}}), {PT_U_R_B_L, PT_R_B, PT_U_B}},
      {Map_With({}), {}},
  };
  for (const Case& c : cases) {
    PipeCounts counts;
    counts.Count(c.map);
    std::vector<PIPE_TYPE> order;
    // The list keeps the order of insertion, which a std::map would lose by sorting the types.
    for (const auto& [key, count] : counts.Pipe_List_For_Rot_) order.push_back(key);
    EXPECT_EQ(order, c.order);
  }
}

TEST(PipeCounts, CountingAgainStartsFromNothing) {
  PipeCounts counts;
  counts.Count(Map_With({{1, PT_U_B}}));
  counts.Count(Map_With({{1, PT_R_B}}));
  // Counting clears the earlier result, so one object can serve stage after stage.
  EXPECT_EQ(counts.Get_Pipe_Count(PT_U_B), 0);
  EXPECT_EQ(counts.Pipe_List_For_Rot_.size(), 1u);
}
