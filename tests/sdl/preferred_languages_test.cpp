// The first-run language: SDL's list of the user's languages, less those whose script no
// installed font can draw (each left out is named once in the log).
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/sdl/system_sdl.h"

namespace eng {
namespace {

TEST(PreferredLanguagesTest, LanguagesWithoutAFontAreSkipped) {
  struct Case {
    std::vector<std::string> languages;
    bool cjkFonts;
    std::vector<std::string> kept;
    size_t warnings;
  };
  const Case cases[] = {
      {{"ko_KR", "en"}, true, {"ko_KR", "en"}, 0},
      {{"ko_KR", "en"}, false, {"en"}, 1},
      {{"ja", "zh_CN", "de_DE"}, false, {"de_DE"}, 2},
      {{"ru_RU", "zh_TW"}, false, {"ru_RU"}, 1},
      {{"zh_CN"}, false, {}, 1},
      {{}, false, {}, 0},
  };
  for (const Case& c : cases) {
    ScopedLogCapture log;
    const auto kept =
        KeepDrawableLanguages(c.languages, [&](FontFace) { return c.cjkFonts; });
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(log.Count("fonts-noto-cjk"), c.warnings);
  }
}

TEST(PreferredLanguagesTest, EachLanguageNeedsItsFace) {
  struct Case {
    const char* language;
    FontFace face;
  };
  const Case cases[] = {
      {"ko_KR", FontFace::Korean},        {"ja", FontFace::Japanese},
      {"zh_CN", FontFace::SimplifiedChinese}, {"zh", FontFace::SimplifiedChinese},
      {"de_AT", FontFace::Latin},         {"ru", FontFace::Latin},
      {"en_GB", FontFace::Latin},         {"kok", FontFace::Latin},
  };
  for (const Case& c : cases) EXPECT_EQ(FaceOfLocale(c.language), c.face) << c.language;
}

}  // namespace
}  // namespace eng
