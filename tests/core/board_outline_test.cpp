// The board outline a thumbnail draws: open runs per row, rocks as gaps, any corner of the
// 7 x 7 map, and nothing for a map without a play area.
#include "core/board_outline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A map whose play area is `rows` (top first): '.' open, '#' rock, at column `left`, row `top`.
StageMap MapOf(const std::vector<std::string>& rows, int left = 0, int top = 0) {
  StageMap map;
  map.areaLeft = left;
  map.areaTop = top;
  map.areaRight = left + static_cast<int>(rows.empty() ? 0 : rows[0].size()) - 1;
  map.areaBottom = top + static_cast<int>(rows.size()) - 1;
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      map.Cell(left + static_cast<int>(x), top + static_cast<int>(y)).kind =
          rows[y][x] == '#' ? kRock : kNoPiece;
    }
  }
  return map;
}

TEST(BoardOutline, RowsOfOpenRunsWithRocksAsGaps) {
  struct Case {
    const char* name;
    StageMap map;
    std::vector<CellRun> runs;
  };
  const std::vector<Case> cases = {
      {"an open 3 x 3 board", MapOf({"...", "...", "..."}), {{0, 0, 3}, {1, 0, 3}, {2, 0, 3}}},
      {"a rock in the middle splits its row", MapOf({"...", ".#.", "..."}),
       {{0, 0, 3}, {1, 0, 1}, {1, 2, 1}, {2, 0, 3}}},
      {"rocks at the ends shorten the row", MapOf({"#..#", "...."}), {{0, 1, 2}, {1, 0, 4}}},
      {"a row of rocks leaves none", MapOf({"..", "##", ".."}), {{0, 0, 2}, {2, 0, 2}}},
      {"a board in the far corner", MapOf({"..", ".#"}, 5, 5), {{0, 0, 2}, {1, 0, 1}}},
      {"the whole map", MapOf(std::vector<std::string>(7, ".......")),
       {{0, 0, 7}, {1, 0, 7}, {2, 0, 7}, {3, 0, 7}, {4, 0, 7}, {5, 0, 7}, {6, 0, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BoardOutline(c.map), c.runs);
  }
}

TEST(BoardOutline, AMapWithoutAPlayAreaHasNone) {
  StageMap map;
  map.areaLeft = 3;
  map.areaRight = 2;  // before its left edge
  EXPECT_TRUE(BoardOutline(map).empty());
}

}  // namespace
