// The command line's usual forms: `--name value`, `--name=value`, the short -h, -V and -v,
// and the --help text with the player's options before the developers'.
#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(OptionsTest, LongShortAndGluedForms) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
    int stage = 0;
    std::string mode;
    std::string script;
    bool help = false, version = false, verbose = false;
  };
  const Case cases[] = {
      {{"--stage=40", "--mode=rotation"}, "", 40, "rotation"},
      {{"--stage", "40", "--mode", "classic"}, "", 40, "classic"},
      {{"--script=a b.txt"}, "", 0, "", "a b.txt"},
      {{"--script=x=y"}, "", 0, "", "x=y"},
      {{"-h"}, "", 0, "", "", true},
      {{"-V"}, "", 0, "", "", false, true},
      {{"-v"}, "", 0, "", "", false, false, true},
      {{"--verbose", "--help"}, "", 0, "", "", true, false, true},
      {{"--stage="}, "--stage needs a value"},
      {{"--stage=0"}, "--stage needs a number from 1 to 1000"},
      {{"--stage=1001"}, "--stage needs a number from 1 to 1000", 1001},
      {{"--mode=sideways"}, "--mode must be classic or rotation", 0, "sideways"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--fly=high"}, "unknown option '--fly'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-hV"}, "unknown option '-hV'"},
      {{"stage"}, "unknown option 'stage'"},
  };
  for (const Case& c : cases) {
    const Options o = ParseOptions(c.args);
    const std::string line = c.args.front();
    EXPECT_EQ(o.error, c.error) << line;
    EXPECT_EQ(o.stage, c.stage) << line;
    EXPECT_EQ(o.mode, c.mode) << line;
    EXPECT_EQ(o.script, c.script) << line;
    EXPECT_EQ(o.help, c.help) << line;
    EXPECT_EQ(o.version, c.version) << line;
    EXPECT_EQ(o.verbose, c.verbose) << line;
  }
}

TEST(OptionsTest, HelpListsThePlayersOptionsBeforeTheDevelopersOnes) {
  const std::string text = UsageText();
  const size_t developers = text.find("For developers and tests:");
  ASSERT_NE(developers, std::string::npos);
  for (const char* player : {"-h, --help", "-V, --version", "-v, --verbose", "--mode MODE",
                             "--stage N", "--editor", "Ctrl+Q quits"}) {
    EXPECT_LT(text.find(player), developers) << player;
  }
  for (const char* developer : {"--script FILE", "--scene NAME", "--autoplay N",
                                "--present-every N", "--measure-start"}) {
    const size_t at = text.find(developer);
    EXPECT_NE(at, std::string::npos) << developer;
    EXPECT_GT(at, developers) << developer;
  }
  // Nothing points at a file a player's installation does not have.
  EXPECT_EQ(text.find("docs/"), std::string::npos);
}

}  // namespace
}  // namespace app
