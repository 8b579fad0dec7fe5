// The layout check's list of known findings: which findings a line names (a "*" names any row,
// language or fill), which lines a narrowed walk may call stale, and lines it refuses.
#include "app/layout_check/known_findings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace layout_check {
namespace {

// Takes the fields in the order a line of the file has them. The line number keeps its default, as
// these lines come from no file.
KnownFinding Line(std::string row, std::string language, std::string ads, std::string kind,
                  std::string element) {
  KnownFinding k;
  k.row = std::move(row);
  k.language = std::move(language);
  k.ads = std::move(ads);
  k.kind = std::move(kind);
  k.element = std::move(element);
  return k;
}

TEST(KnownFindings, ALineNamesTheFindingsItsFieldsMatch) {
  // The last field, the measured detail, has no counterpart in a known line, so it plays no part
  // in the match.
  const Finding finding{"settings", "ja", "ads", "text-below-floor", "Canvas/Text_BTN_Load", "14 px"};
  struct Case {
    const char* name;
    KnownFinding line;
    bool names;
  };
  // Each refused case differs from the full match in one field, so a failure points at that field.
  // The wildcard works for row, language and fill, but as an element it is compared as plain text.
  const Case cases[] = {
      {"every field", Line("settings", "ja", "ads", "text-below-floor", "Canvas/Text_BTN_Load"), true},
      {"any row, language and fill", Line("*", "*", "*", "text-below-floor", "Canvas/Text_BTN_Load"), true},
      {"another language", Line("settings", "de", "ads", "text-below-floor", "Canvas/Text_BTN_Load"), false},
      {"another fill", Line("settings", "ja", "no-ads", "text-below-floor", "Canvas/Text_BTN_Load"), false},
      {"another kind", Line("settings", "ja", "ads", "text-outside-box", "Canvas/Text_BTN_Load"), false},
      {"a wildcard is no element", Line("settings", "ja", "ads", "text-below-floor", "*"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(c.line, finding), c.names) << c.name;
}

// A line is stale when the walk could have met its finding and did not. After a walk in Japanese
// alone, a "*" line may still hold for German, so it is not covered.
TEST(KnownFindings, ANarrowedWalkCallsOnlyTheLinesItCouldHaveSeenStale) {
  Coverage japaneseOnly;
  // Both fields are needed to narrow the walk: a default Coverage counts as a full one, as the
  // first case shows.
  japaneseOnly.languages = {"ja"};
  japaneseOnly.allLanguages = false;
  struct Case {
    const char* name;
    Coverage cover;
    KnownFinding line;
    bool covered;
  };
  const Case cases[] = {
      {"a full walk covers every line", Coverage{}, Line("*", "*", "*", "k", "e"), true},
      {"a walked language", japaneseOnly, Line("settings", "ja", "ads", "k", "e"), true},
      {"a language not walked", japaneseOnly, Line("settings", "de", "ads", "k", "e"), false},
      {"any language, when one was walked", japaneseOnly, Line("settings", "*", "ads", "k", "e"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.cover.Covers(c.line), c.covered) << c.name;
}

TEST(KnownFindings, ReadsLinesWithCommentsAndRefusesShortOnes) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "tovelin_known_findings_test.txt";
  {
    // The inner block closes the stream, so the text is on disk before it is read back.
    std::ofstream out(file);
    out << "# a heading\n\nsettings ja ads text-below-floor Canvas/Text_BTN_Load  # why\n";
  }
  auto read = ReadKnownFindings(file);
  // Stops the test here, because the lines below dereference the result and take its first entry.
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 1u);
  // Headings and blank lines count, so the number is the one an editor shows: heading 1, blank 2,
  // finding 3.
  EXPECT_EQ((*read)[0].lineNumber, 3);
  EXPECT_EQ((*read)[0].element, "Canvas/Text_BTN_Load");
  {
    // Opening the file again empties it, leaving a single line with four of the five fields. That
    // one short line makes the whole read fail.
    std::ofstream out(file);
    out << "settings ja ads text-below-floor\n";
  }
  EXPECT_FALSE(ReadKnownFindings(file));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace layout_check
