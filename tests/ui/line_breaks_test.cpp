// Where a line may end: never before the long-vowel mark or a small kana in Japanese and
// Chinese text (strict setting), while the words around them still break.
#include "platform/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng {
namespace {

// The text with a '|' at every place a line may end.
std::string Marked(std::string_view text, FontFace face) {
  std::string out;
  std::size_t from = 0;
  for (const LineBreak& b : LineBreaksOf(text, face)) {
    out.append(text.substr(from, b.at - from)).append("|");
    from = b.at;
  }
  return out.append(text.substr(from));
}

TEST(LineBreaksTest, NoLineStartsWithALongVowelMarkOrSmallKana) {
  struct Case {
    const char* text;
    FontFace face;
  };
  const Case cases[] = {
      {"クラウドセーブのデータを読み込みますか？", FontFace::Japanese},
      {"ちょっと待ってね", FontFace::Japanese},
      {"ルーレットを回そう", FontFace::Japanese},
  };
  for (const Case& c : cases) {
    const std::string marked = Marked(c.text, c.face);
    SCOPED_TRACE(marked);
    for (const char* starter : {"|ー", "|ょ", "|っ", "|ッ", "|ャ"}) {
      EXPECT_EQ(marked.find(starter), std::string::npos) << starter;
    }
    EXPECT_NE(marked.find('|'), std::string::npos) << "the text still breaks somewhere";
  }
}

}  // namespace
}  // namespace eng
