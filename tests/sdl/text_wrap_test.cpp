// Line breaking measured with the game's own fonts (Noto Sans and Noto Sans CJK at fixed pixel
// sizes): where the game's messages break in all six languages in the boxes they are shown in.
// CJK closing punctuation never starts a line, "吗？" stays with "喜欢 Tovelin", Chinese and
// Japanese lines end at punctuation where as many lines hold the text, no short end ("す！",
// "。") is left alone, Korean keeps its words whole, and a word wider than its line is cut
// between characters without parting a letter from its accent.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/sdl/font_library.h"
#include "platform/text_wrap.h"

namespace eng::sdl {
namespace {

// Characters a line must never start with: CJK closing punctuation, a combining accent.
constexpr std::string_view kNeverFirst[] = {"。", "、", "！", "？", "」", "』",
                                            "）", "，", "．", "》", "\u0301"};

TEST(TextWrapTest, MessagesBreakWhereTheirLanguageAllows) {
  ASSERT_EQ(SDL_Init(0), 0);
  FontLibrary fonts;
  struct Case {
    const char* text;
    FontFace face;
    int size;
    float width;
    const char* lines;
  };
  const Case cases[] = {
      // The rating request, in the message popup's box.
      {"喜欢 Tovelin 吗？去应用商店给我们评个分吧，小兔子们会超开心的！", FontFace::SimplifiedChinese,
       36, 500, "喜欢 Tovelin 吗？\n去应用商店给我们评个分吧，\n小兔子们会超开心的！"},
      {"喜欢 Tovelin 吗？", FontFace::SimplifiedChinese, 36, 400, "喜欢 Tovelin 吗？"},
      {"Tovelinを楽しんでいますか？ストアで評価していただけると、ウサギたちが大喜びします！",
       FontFace::Japanese, 36, 500,
       "Tovelinを楽しんでいま\nすか？ストアで評価して\nいただけると、ウサギた\nちが大喜びします！"},
      {"Tovelin, 재미있게 즐기고 계신가요? 스토어에 평가를 남겨 주시면 토끼들이 정말 기뻐할 거예요!",
       FontFace::Korean, 36, 500,
       "Tovelin, 재미있게 즐기고\n계신가요? 스토어에 평가를\n남겨 주시면 토끼들이 정말\n기뻐할 거예요!"},
      {"Enjoying Tovelin? A quick rating in the store would make the rabbits very happy!",
       FontFace::Latin, 36, 500,
       "Enjoying Tovelin? A quick\nrating in the store would\nmake the rabbits very happy!"},
      {"Gefällt dir Tovelin? Eine kurze Bewertung im Store macht die Hasen überglücklich!",
       FontFace::Latin, 36, 500,
       "Gefällt dir Tovelin? Eine kurze\nBewertung im Store macht\ndie Hasen überglücklich!"},
      {"Нравится Tovelin? Оцени игру в магазине — зайчики будут очень рады!", FontFace::Latin, 36,
       500, "Нравится Tovelin? Оцени\nигру в магазине — зайчики\nбудут очень рады!"},
      // The classic stage 2 tutorial, in its message box.
      {"すべての魚に水を届けて、パイプを全部使いましょう！画面をタップすると次に進みます。",
       FontFace::Japanese, 30, 540,
       "すべての魚に水を届けて、\nパイプを全部使いましょう！\n画面をタップすると次に進みます。"},
      {"把水送到每一条小鱼那里，还要用完所有水管！点击继续。", FontFace::SimplifiedChinese, 36, 540,
       "把水送到每一条小鱼那里，\n还要用完所有水管！点击继续。"},
      {"Проведи воду ко всем рыбкам и используй все трубы! Нажми, чтобы продолжить.",
       FontFace::Latin, 36, 540,
       "Проведи воду ко всем рыбкам\nи используй все трубы!\nНажми, чтобы продолжить."},
      // Own line ends stay; a word wider than the line is cut, the accent kept on its letter.
      {"Level\ngeschafft!", FontFace::Latin, 36, 500, "Level\ngeschafft!"},
      {"Donaudampfschiffe\u0301", FontFace::Latin, 36, 150, "Donaud\nampfsch\niffe\u0301"},
      {"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", FontFace::Latin, 36, 60,
       "e\u0301e\u0301e\u0301\ne\u0301e\u0301e\u0301"},
  };
  for (const Case& c : cases) {
    const LineWidth width = [&](std::string_view line) {
      return fonts.Measure(line, c.face, c.size).x;
    };
    const std::string wrapped =
        WrapText(c.text, c.face, c.width, width, WrapStyle::Balanced).lines;
    EXPECT_EQ(wrapped, c.lines) << c.text;
    for (std::size_t at = 0; at != std::string::npos; at = wrapped.find('\n', at + 1)) {
      const std::string_view line = std::string_view(wrapped).substr(at == 0 ? 0 : at + 1);
      for (std::string_view first : kNeverFirst) {
        EXPECT_FALSE(line.starts_with(first)) << c.text << ": a line starts with " << first;
      }
    }
  }
}

}  // namespace
}  // namespace eng::sdl
