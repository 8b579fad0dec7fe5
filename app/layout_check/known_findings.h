// The list of known findings the layout check tolerates while they are being mended: one line
// per finding, "row language ads kind element" (any of the first three may be "*"), then
// optionally "# why it is known". The check fails on a finding the list does not name and
// on a line that names nothing any more, so the list only shrinks.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/layout_check/check_run.h"

namespace layout_check {

struct KnownFinding {
  int lineNumber = 0;
  std::string row, language, ads, kind, element;
  std::string text;  // the line as written
  int matched = 0;   // findings of this walk it named
};

// The lines of a list; nothing (and a message on stderr) when it cannot be read or a line
// has fewer than five fields.
std::optional<std::vector<KnownFinding>> ReadKnownFindings(const std::filesystem::path& file);

bool Names(const KnownFinding& known, const Finding& finding);

// What a walk covered, so that a line is only called stale where the walk could have seen it.
struct Coverage {
  std::vector<std::string> rows, languages, ads;  // walked
  bool allRows = true, allLanguages = true, allAds = true;
  bool Covers(const KnownFinding& known) const;
};

}  // namespace layout_check
