// The command line's usual forms: `--name value`, `--name=value`, the short -h, -V and -v,
// and the --help text with the player's options before the developers'.
#include "app/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace app {
namespace {

TEST(OptionsTest, LongShortAndGluedForms) {
  struct Case {
    std::vector<std::string> args;
    // Empty when the arguments are accepted.
    std::string error;
    // 0 stands for no stage given, which is why 0 itself is refused as a value.
    int stage;
    std::string mode, script;
    std::string switches;  // h: help, V: version, v: verbose
  };
  // An option splits at its first "=", so "--script=x=y" gives "x=y". Short switches cannot be
  // joined: "-hV" is refused whole. A refused value may still be left in its field, as 1001 and
  // "sideways" are, so the error has to be looked at before the other fields are used.
  const Case cases[] = {
      {{"--stage=40", "--mode=rotation"}, "", 40, "rotation", "", ""},
      {{"--stage", "40", "--mode", "classic"}, "", 40, "classic", "", ""},
      {{"--script=a b.txt"}, "", 0, "", "a b.txt", ""},
      {{"--script=x=y"}, "", 0, "", "x=y", ""},
      {{"-h"}, "", 0, "", "", "h"},
      {{"-V"}, "", 0, "", "", "V"},
      {{"-v"}, "", 0, "", "", "v"},
      {{"--verbose", "--help"}, "", 0, "", "", "hv"},
      {{"--stage="}, "--stage needs a value", 0, "", "", ""},
      {{"--stage=0"}, "--stage needs a number from 1 to 1000", 0, "", "", ""},
      {{"--stage=1001"}, "--stage needs a number from 1 to 1000", 1001, "", "", ""},
      {{"--mode=sideways"}, "--mode must be classic or rotation", 0, "sideways", "", ""},
      {{"--help=yes"}, "--help takes no value", 0, "", "", ""},
      {{"--fly=high"}, "unknown option '--fly'", 0, "", "", ""},
      {{"-x"}, "unknown option '-x'", 0, "", "", ""},
      {{"-hV"}, "unknown option '-hV'", 0, "", "", ""},
      {{"stage"}, "unknown option 'stage'", 0, "", "", ""},
  };
  for (const Case& c : cases) {
    const Options o = ParseOptions(c.args);
    const std::string line = c.args.front();
    EXPECT_EQ(o.error, c.error) << line;
    EXPECT_EQ(o.stage, c.stage) << line;
    EXPECT_EQ(o.mode, c.mode) << line;
    EXPECT_EQ(o.script, c.script) << line;
    // Compared both ways, so a switch that comes on without being asked for fails as well.
    EXPECT_EQ(o.help, c.switches.find('h') != std::string::npos) << line;
    EXPECT_EQ(o.version, c.switches.find('V') != std::string::npos) << line;
    EXPECT_EQ(o.verbose, c.switches.find('v') != std::string::npos) << line;
  }
}

TEST(OptionsTest, HelpListsThePlayersOptionsBeforeTheDevelopersOnes) {
  const std::string text = UsageText();
  const size_t developers = text.find("For developers and tests:");
  // npos is the largest size_t, so without this stop a missing heading would let every player's
  // option found pass as coming before it.
  ASSERT_NE(developers, std::string::npos);
  for (const char* player : {"-h, --help", "-V, --version", "-v, --verbose", "--mode MODE",
                             "--stage N", "--editor", "Ctrl+Q quits"}) {
    // Also proves the option is listed: a missing one gives npos, which is not less than the
    // heading's place.
    EXPECT_LT(text.find(player), developers) << player;
  }
  for (const char* developer : {"--script FILE", "--scene NAME", "--autoplay N",
                                "--present-every N", "--measure-start"}) {
    // Here npos would pass as coming after the heading, so presence is checked on its own.
    const size_t at = text.find(developer);
    EXPECT_NE(at, std::string::npos) << developer;
    EXPECT_GT(at, developers) << developer;
  }
  // Nothing points at a file a player's installation does not have.
  EXPECT_EQ(text.find("docs/"), std::string::npos);
}

// The manual page (packaging/tovelin.6) names every option --help lists.
TEST(OptionsTest, TheManualPageNamesEveryOption) {
  std::ifstream in(TOVELIN_SOURCE_DIR "/packaging/tovelin.6");
  ASSERT_TRUE(in) << "packaging/tovelin.6";
  // The extra parentheses round the first argument keep this from being read as the declaration of
  // a function.
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string help = UsageText();
  int options = 0;
  // The space before the dashes finds "--help" inside "-h, --help", and the hyphens within a name
  // such as "--present-every" do not start a match.
  for (size_t at = help.find(" --"); at != std::string::npos; at = help.find(" --", at + 1)) {
    // Searches from past the leading space, which would otherwise end the name at once.
    const size_t end = help.find_first_of(" \n:,)", at + 1);
    const std::string name = help.substr(at + 1, end - at - 1);
    std::string escaped;  // groff writes a minus as \-
    // "--present-every" becomes "\-\-present\-every", the form looked for in the page.
    for (char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find(escaped), std::string::npos) << name;
    ++options;
  }
  // Keeps the test from passing on an empty loop if the help's layout changes. It counts mentions,
  // so an option named twice adds two.
  EXPECT_GE(options, 13);  // every option at least once
}

}  // namespace
}  // namespace app
