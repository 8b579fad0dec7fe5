// The page address is outside input: what the browser edition takes from it, and what it
// refuses with a reason.
#include "app/page_address.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(PageAddressTest, PercentDecoding) {
  struct Case {
    const char* text;
    // nullopt means refused, which is not the same as an empty text: "" decodes to "".
    std::optional<std::string> decoded;
  };
  // Hex digits may be of either case, and decoding runs once, so "100%25" ends as "100%". The zero
  // byte is built with a length because a plain literal would stop before it. In "%%41" the first
  // percent sign is followed by "%4", which is no hex pair, so the whole text is refused.
  const Case cases[] = {
      {"", ""},
      {"tap+360+490", "tap 360 490"},
      {"wait%200.5%0Aquit", "wait 0.5\nquit"},
      {"%ED%86%A0%eb%b2%A8", "\xED\x86\xA0\xEB\xB2\xA8"},
      {"100%25", "100%"},
      {"%00", std::string(1, '\0')},
      {"%", std::nullopt},
      {"%4", std::nullopt},
      {"a%4g", std::nullopt},
      {"%%41", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PercentDecode(c.text), c.decoded) << c.text;
}

// Each query gives a request and a list of problems. A refused value leaves its field at the
// default and adds its reason.
TEST(PageAddressTest, WhatTheQueryAsksAndWhatIsRefused) {
  struct Case {
    std::string query;
    std::string scriptName, scriptText;
    // Optional, so that no seed can be told from a seed of 0.
    std::optional<std::uint64_t> seed;
    PageRequest::Renderer renderer;
    std::string signIn;
    // Compared whole: the number of reasons, their wording and their order all count.
    std::vector<std::string> problems;
  };
  // One byte over the limit, the shortest text that must be refused for its length.
  const std::string longText(kMaxPageScriptBytes + 1, 'x');
  constexpr auto kAuto = PageRequest::Renderer::Auto;
  // Names are checked after decoding, so "%2Fscripts%2Fa" is refused as "/scripts/a", and an
  // overlong name is cut to the limit in its message. Unknown keys and empty parts are passed over
  // without a problem. The twenty nines exceed the largest 64-bit value, 18446744073709551615, and
  // are refused rather than wrapped. The last query is over its limit by the two bytes of "x=".
  const Case cases[] = {
      {"", "", "", {}, kAuto, "", {}},
      {"?script=web_stage1&seed=7", "web_stage1", "", 7, kAuto, "", {}},
      {"script-text=wait+1%0Aquit&renderer=software&signin=fail",
       "",
       "wait 1\nquit",
       {},
       PageRequest::Renderer::Software,
       "fail",
       {}},
      {"renderer=webgl", "", "", {}, PageRequest::Renderer::WebGl, "", {}},
      {"renderer=auto", "", "", {}, kAuto, "", {}},
      {"?utm_source=x&script=a-b_C9&&flag", "a-b_C9", "", {}, kAuto, "", {}},
      {"script=../etc/passwd",
       "",
       "",
       {},
       kAuto,
       "",
       {"\"../etc/passwd\" is not the name of a script the page carries"}},
      {"script=%2Fscripts%2Fa",
       "",
       "",
       {},
       kAuto,
       "",
       {"\"/scripts/a\" is not the name of a script the page carries"}},
      {"script=" + std::string(kMaxPageScriptName + 1, 'a'),
       "",
       "",
       {},
       kAuto,
       "",
       {"\"" + std::string(kMaxPageScriptName, 'a') +
        "\" is not the name of a script the page carries"}},
      {"script=a&script=b",
       "a",
       "",
       {},
       kAuto,
       "",
       {"script is given more than once; the first is used"}},
      {"script=a&script-text=quit",
       "",
       "",
       {},
       kAuto,
       "",
       {"script and script-text cannot both be played; neither is"}},
      {"script-text=" + longText,
       "",
       "",
       {},
       kAuto,
       "",
       {"the script text is longer than 16384 bytes"}},
      {"script-text=", "", "", {}, kAuto, "", {"the script text is empty"}},
      {"script-text=%zz",
       "",
       "",
       {},
       kAuto,
       "",
       {"the value of script-text is not percent-encoded properly"}},
      {"seed=-1&renderer=gpu&signin=maybe",
       "",
       "",
       {},
       kAuto,
       "",
       {"the seed must be a whole number", "the renderer must be auto, software or webgl",
        "signin must be ask, accept, refuse or fail"}},
      {"seed=99999999999999999999", "", "", {}, kAuto, "", {"the seed must be a whole number"}},
      {"x=" + std::string(kMaxPageQueryBytes, 'a'),
       "",
       "",
       {},
       kAuto,
       "",
       {"the page address is longer than 65536 bytes; none of it is used"}},
  };
  for (const Case& c : cases) {
    const PageRequest r = ReadPageQuery(c.query);
    // Some queries are thousands of bytes long, so failure messages show the first 80; a shorter
    // query is shown whole.
    const std::string shown = c.query.substr(0, 80);
    EXPECT_EQ(r.scriptName, c.scriptName) << shown;
    EXPECT_EQ(r.scriptText, c.scriptText) << shown;
    EXPECT_EQ(r.seed, c.seed) << shown;
    EXPECT_EQ(r.renderer, c.renderer) << shown;
    EXPECT_EQ(r.signIn, c.signIn) << shown;
    EXPECT_EQ(r.problems, c.problems) << shown;
  }
}

}  // namespace
}  // namespace app
