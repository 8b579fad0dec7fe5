// One walk of the layout check: a row of the screen table reached in one language with one ad
// fill, then looked at by the layout probes, and its panel pressed with Escape. What it finds
// is a list of findings, one line each, that the list of known findings is matched against.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/layout_check/screen_table.h"
#include "platform/assets.h"
#include "platform/sdl/font_library.h"

namespace layout_check {

// Kinds the walk itself adds to the probes' kinds (layout_probes.h).
inline constexpr const char* kScreenNotReached = "screen-not-reached";
inline constexpr const char* kEscapeKeepsPanel = "escape-keeps-panel";

struct Finding {
  std::string row;
  std::string language;  // "en" ... "ru"
  std::string ads;       // "ads" (both networks fill) or "no-ads"
  std::string kind;
  std::string element;
  std::string detail;

  // "row language ads kind element": what a line of the known list names.
  std::string Key() const;
  // The key and the figures, for people.
  std::string Line() const;
};

// The name of an ad fill in findings: "ads" or "no-ads".
const char* AdsName(bool adsFill);

// Walks one row; every finding of the screen it shows (none when all is right).
// Texts are measured with `fonts`, pictures sized from `assets`. With `texts`, every text in
// front is written to it too (path, drawn and asked size, box), for people tuning the type.
std::vector<Finding> CheckRow(const ScreenRow& row, const TourSettings& settings,
                              const eng::Assets& assets, eng::sdl::FontLibrary& fonts,
                              std::ostream* texts = nullptr);

}  // namespace layout_check
