// The table of screens the layout check and the screen sheets walk: each row says how a
// player reaches one screen or panel (a scene, then a few taps, keys and waits on the
// headless game), what is drawn once it is there, and whether Escape must close it. A new
// screen is one more row in screen_table.cpp.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/layout_check/screen_tour.h"
#include "screens/type_scale.h"

namespace layout_check {

// With which ad fills a row is walked.
enum class AdRuns { Both, FillOnly, NoneOnly };

struct ScreenRow {
  std::string name;  // the row's name in reports, sheets and the list of known faults
  const char* what;  // one line for people
  std::function<void(ScreenTour&)> reach;
  const char* shows;                     // an element drawn once the screen is reached
  const char* closedByEscape = nullptr;  // drawn until Escape closes it (null: not a panel)
  AdRuns ads = AdRuns::Both;
  float sizeFloor = type_scale::kMinSize;
};

const std::vector<ScreenRow>& ScreenTable();
// The row of that name, or null.
const ScreenRow* FindRow(std::string_view name);
// Whether a row is walked with ads filling (true) or with none (false).
bool RunsWith(const ScreenRow& row, bool adsFill);

}  // namespace layout_check
