// The script's `type` command: the rest of the line becomes the text typed into the focused
// field, and a bare `type` is a mistake named with its file and line.
#include <gtest/gtest.h>

#include "app/script.h"

namespace app {
namespace {

TEST(ScriptTypeTest, TypedTextIsTheRestOfTheLine) {
  struct Case {
    const char* line;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"type 12", "12", ""},
      {"type  -3 ", "-3", ""},
      {"type \"two words\"", "two words", ""},
      {"type", "", "s.txt:1: expected 'type TEXT'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptParse p = ParseScript(c.line, "s.txt");
    EXPECT_EQ(p.error, c.error);
    if (*c.error == '\0') {
      ASSERT_EQ(p.commands.size(), 1u);
      EXPECT_EQ(p.commands[0].op, ScriptOp::Type);
      EXPECT_EQ(p.commands[0].text, c.text);
    }
  }
}

}  // namespace
}  // namespace app
