// A computer without the CJK fonts: texts of a CJK language that only use Latin or Cyrillic
// letters are drawn with Noto Sans, CJK texts are left out (never drawn as boxes), and the
// missing font is named once as a warning. A face looked up ahead, on a worker thread, is
// looked up once, found or not.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>

#include "platform/log.h"
#include "platform/sdl/font_library.h"

namespace eng::sdl {
namespace {

TEST(FontFallbackTest, WithoutCjkFontsLatinTextsStillDrawAndCjkTextsAreLeftOut) {
  ASSERT_EQ(SDL_Init(0), 0);
  struct Case {
    const char* text;
    FontFace face;
    bool drawn;
  };
  const Case cases[] = {
      {"Play", FontFace::Korean, true},
      {"Играть", FontFace::Japanese, true},
      {"Stage 12: 3/30", FontFace::SimplifiedChinese, true},
      {"플레이", FontFace::Korean, false},
      {"プレイ", FontFace::Japanese, false},
      {"开始", FontFace::SimplifiedChinese, false},
      {"Tovelin 토벨린", FontFace::Korean, false},
  };
  ScopedLogCapture log;
  FontLibrary fonts([](FontFace face) -> std::optional<FontFile> {
    if (face != FontFace::Latin) return std::nullopt;
    return FindFontFile(face);
  });
  for (const Case& c : cases) {
    SDL_Surface* surface = fonts.Render(c.text, c.face, 32, TextAlign::Left);
    EXPECT_EQ(surface != nullptr, c.drawn) << c.text;
    EXPECT_EQ(fonts.Measure(c.text, c.face, 32).x > 0, c.drawn) << c.text;
    if (surface) SDL_FreeSurface(surface);
  }
  EXPECT_EQ(log.Count("fonts-noto-cjk"), 3u) << "once for each of the three faces";
  EXPECT_EQ(fonts.openFaces(), 1);
  SDL_Quit();
}

TEST(FontFallbackTest, AFaceLookedUpAheadIsLookedUpOnceFoundOrNot) {
  ASSERT_EQ(SDL_Init(0), 0);
  std::atomic<int> lookups{0};
  ScopedLogCapture log;
  {
    FontLibrary fonts([&lookups](FontFace face) -> std::optional<FontFile> {
      ++lookups;
      if (face != FontFace::Latin) return std::nullopt;
      return FindFontFile(face);
    });
    fonts.LookUpAhead(FontFace::Latin);
    fonts.LookUpAhead(FontFace::Korean);
    fonts.LookUpAhead(FontFace::Latin);  // already under way
    EXPECT_NE(fonts.Face(FontFace::Latin, 24), nullptr);
    EXPECT_EQ(fonts.Face(FontFace::Korean, 24), nullptr);
    EXPECT_EQ(fonts.Face(FontFace::Korean, 30), nullptr);
    fonts.LookUpAhead(FontFace::Latin);  // open: nothing more to look up
  }
  EXPECT_EQ(lookups.load(), 2);
  EXPECT_EQ(log.Count("fonts-noto-cjk"), 1u);
  SDL_Quit();
}

}  // namespace
}  // namespace eng::sdl
