// Reading and matching the list of known findings.
#include "app/layout_check/known_findings.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

namespace layout_check {
namespace {

// The star stands for a whole field only: "wheel*" is compared letter by letter and does not match
// "wheel-won".
bool FieldMatches(const std::string& pattern, const std::string& value) {
  return pattern == "*" || pattern == value;
}

bool Walked(const std::string& pattern, const std::vector<std::string>& walked, bool all) {
  if (all) return true;
  // After a partial walk a starred line is not judged, as its finding may sit in a part left out.
  // With --lang ko, a line with "*" for its language is therefore not called stale.
  if (pattern == "*") return false;
  return std::find(walked.begin(), walked.end(), pattern) != walked.end();
}

}  // namespace

std::optional<std::vector<KnownFinding>> ReadKnownFindings(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    std::cerr << "layout check: cannot read the known findings " << file << "\n";
    return std::nullopt;
  }
  std::vector<KnownFinding> list;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Kept before the comment is cut off, so a report on the line still shows the reason written
    // after "#".
    const std::string text = line;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream fields(line);
    KnownFinding known;
    known.lineNumber = number;
    known.text = text;
    if (!(fields >> known.row)) continue;  // blank or a comment
    if (!(fields >> known.language >> known.ads >> known.kind >> known.element)) {
      std::cerr << file.string() << ":" << number
                << ": a known finding needs row, language, ads, kind and element\n";
      // One short line rejects the whole list, rather than being dropped unnoticed.
      return std::nullopt;
    }
    list.push_back(std::move(known));
  }
  return list;
}

// Kind and element have no wildcard. The caller credits a finding to the first line that names it,
// so a duplicate line stays unmatched.
bool Names(const KnownFinding& known, const Finding& finding) {
  return FieldMatches(known.row, finding.row) && FieldMatches(known.language, finding.language) &&
         FieldMatches(known.ads, finding.ads) && known.kind == finding.kind &&
         known.element == finding.element;
}

bool Coverage::Covers(const KnownFinding& known) const {
  return Walked(known.row, rows, allRows) && Walked(known.language, languages, allLanguages) &&
         Walked(known.ads, ads, allAds);
}

}  // namespace layout_check
