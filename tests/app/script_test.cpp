// The driving script parser and the command line: good scripts become commands, and every
// mistake names the file and line.
#include "app/script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/options.h"

namespace app {
namespace {

TEST(ScriptTest, CommandsAreReadWithTheirArguments) {
  const char* text =
      "# a comment\n"
      "\n"
      "wait 0.5\r\n"
      "  tap 360 640\n"
      "drag 10 20 700 1270 1.25\n"
      "key F5\n"
      "shot out/first.png\n"
      "expect-scene 0_Lobby\n"
      "expect-text \"Stage 12 of 1000\"\n"
      "expect-text 물고기에게 물을\n"
      "wait-player 30\n"
      "quit";
  ScriptParse p = ParseScript(text, "s.txt");
  ASSERT_TRUE(p.ok()) << p.error;
  // Twelve lines less the comment and the blank one leave ten. The check is an ASSERT because the
  // lines below index up to commands[9] and would read past the end of a shorter list.
  ASSERT_EQ(p.commands.size(), 10u);
  EXPECT_EQ(p.commands[0].op, ScriptOp::Wait);
  EXPECT_DOUBLE_EQ(p.commands[0].seconds, 0.5);
  EXPECT_EQ(p.commands[0].line, 3);
  EXPECT_EQ(p.commands[1].op, ScriptOp::Tap);
  EXPECT_EQ(p.commands[1].x1, 360);
  EXPECT_EQ(p.commands[1].y1, 640);
  const ScriptCommand& drag = p.commands[2];
  EXPECT_EQ(drag.op, ScriptOp::Drag);
  EXPECT_EQ(drag.x2, 700);
  EXPECT_EQ(drag.y2, 1270);
  EXPECT_DOUBLE_EQ(drag.seconds, 1.25);
  EXPECT_EQ(p.commands[3].text, "F5");
  EXPECT_EQ(p.commands[4].text, "out/first.png");
  EXPECT_EQ(p.commands[5].text, "0_Lobby");
  // The quotes are dropped here, while the next case shows that text without quotes keeps its
  // inner space and its UTF-8 bytes as written.
  EXPECT_EQ(p.commands[6].text, "Stage 12 of 1000");
  EXPECT_EQ(p.commands[7].text, "물고기에게 물을");
  EXPECT_EQ(p.commands[8].op, ScriptOp::WaitPlayer);
  EXPECT_DOUBLE_EQ(p.commands[8].seconds, 30);
  EXPECT_EQ(p.commands[9].op, ScriptOp::Quit);
  EXPECT_EQ(p.commands[9].line, 12);
  // A script with nothing in it is no mistake: it parses without an error.
  EXPECT_TRUE(ParseScript("", "empty.txt").ok());
}

// Messages are compared whole, so a change to the wording, the line number or the limits quoted in
// them has to be made here too.
TEST(ScriptTest, MistakesNameFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Zero splits the commands that take seconds: wait accepts it, while drag and wait-player need
  // more than 0. A number that reads well but is too big (1e9) gets the range message. nan needs a
  // refusal of its own, because it compares false with both bounds and would slip through a check
  // of the form "below 0 or above 600".
  const Case cases[] = {
      {"wait 1\njump 3", "s.txt:2: unknown command 'jump'"},
      {"wait", "s.txt:1: expected 'wait SECONDS'"},
      {"wait -1", "s.txt:1: seconds must be from 0 to 600"},
      {"wait 1e9", "s.txt:1: seconds must be from 0 to 600"},
      {"wait nan", "s.txt:1: 'nan' is not a number of seconds"},
      {"wait 2s", "s.txt:1: '2s' is not a number of seconds"},
      {"tap 10", "s.txt:1: expected 'tap X Y'"},
      {"tap 721 5", "s.txt:1: point 721 5 lies outside the 720 x 1280 canvas"},
      {"tap 5 -1", "s.txt:1: point 5 -1 lies outside the 720 x 1280 canvas"},
      {"drag 0 0 10 10 0", "s.txt:1: seconds must be above 0 to 600"},
      {"drag 0 0 10 10", "s.txt:1: expected 'drag X1 Y1 X2 Y2 SECONDS'"},
      {"key Banana", "s.txt:1: unknown key 'Banana'"},
      {"shot out.jpg", "s.txt:1: a screenshot path must end in .png"},
      {"shot /tmp/x.png",
       "s.txt:1: a screenshot path must stay inside the working folder: /tmp/x.png"},
      {"shot a/../../x.png",
       "s.txt:1: a screenshot path must stay inside the working folder: a/../../x.png"},
      {"shot a//x.png", "s.txt:1: a screenshot path must stay inside the working folder: a//x.png"},
      {"expect-text", "s.txt:1: expected 'expect-text TEXT'"},
      {"expect-scene A B", "s.txt:1: expected 'expect-scene NAME'"},
      {"quit now", "s.txt:1: expected 'quit'"},
      {"wait-player", "s.txt:1: expected 'wait-player SECONDS'"},
      {"wait-player 0", "s.txt:1: seconds must be above 0 to 600"},
  };
  for (const Case& c : cases) {
    ScriptParse p = ParseScript(c.text, "s.txt");
    EXPECT_EQ(p.error, c.error) << c.text;
    // One mistake empties the whole list. In the first case "wait 1" is good, yet it is not
    // returned once "jump 3" fails, so a caller cannot play half of a bad script.
    EXPECT_TRUE(p.commands.empty()) << c.text;
  }
}

// Where a screenshot lands is judged on the disk as it is: a folder link that leads out of
// the working folder is refused, and so is a link in place of the picture itself, wherever
// it points (the picture is never written through it).
TEST(ScriptTest, ScreenshotsStayInTheWorkingFolderAndNeverFollowALink) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folders. An
  // older run may have had the same id, so whatever it left is removed before the tree is built.
  const fs::path root = fs::temp_directory_path() / ("tovelin_shot_" + std::to_string(getpid()));
  fs::remove_all(root);
  const fs::path work = root / "work";
  fs::create_directories(work / "sub");
  fs::create_directories(root / "elsewhere");
  // The target exists, so linkfile.png is a working link to a real file outside the working
  // folder.
  std::ofstream(root / "elsewhere" / "target.png") << "keep";
  fs::create_directory_symlink(root / "elsewhere", work / "linkout");
  fs::create_directory_symlink(work / "sub", work / "linkin");
  fs::create_symlink(root / "elsewhere" / "target.png", work / "linkfile.png");
  // Nothing creates sub/y.png, so this link dangles. A check that follows links would report that
  // no file is there; the link itself has to be looked at for the path to be refused.
  fs::create_symlink(work / "sub" / "y.png", work / "linkinside.png");
  struct Case {
    const char* path;
    bool allowed;
  };
  // linkin leads to work/sub, so linkin/../x.png would land in the working folder on the disk and
  // is refused all the same. A folder that does not exist yet is no reason to refuse.
  const Case cases[] = {
      {"x.png", true},
      {"sub/x.png", true},
      {"linkin/x.png", true},
      {"linkout/x.png", false},
      {"linkfile.png", false},
      {"linkinside.png", false},
      {"linkin/../x.png", false},
      {"missing/x.png", true},
  };
  for (const Case& c : cases) {
    const std::string problem = ScreenshotPathProblem(c.path, work);
    // The function answers with a message, and an empty one means the path may be used.
    EXPECT_EQ(problem.empty(), c.allowed) << c.path << ": " << problem;
    if (!c.allowed) {
      EXPECT_NE(problem.find(c.path), std::string::npos) << problem;
    }
  }
  fs::remove_all(root);
}

// The script file is outside input: only a regular file of a sane size is read, and
// anything else (a folder, a device, a pipe that no one writes) is refused at once.
TEST(ScriptTest, OnlyASmallRegularFileIsReadAsAScript) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tovelin_script_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  std::ofstream(dir / "good.txt") << "wait 1\nquit\n";
  // The unnamed stream opens and closes in this statement, which leaves a file of zero bytes.
  std::ofstream(dir / "empty.txt");
  {
    // The inner block closes the stream, so all the bytes are on the disk before the file is read
    // below.
    std::ofstream big(dir / "big.txt");
    // One byte over the limit is the smallest file that has to be refused as too large.
    big << std::string(kMaxScriptBytes + 1, '#');
  }
  // Opening a pipe for reading normally blocks until someone opens it for writing. No one does
  // here, so a reader that opened it the plain way would hang the test instead of failing it.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    fs::path file;
    bool read;
    const char* problem;
  };
  // /dev/zero shows why size alone cannot decide: it reports a size of 0 but never stops giving
  // bytes. The kind of file has to be judged as well.
  const Case cases[] = {
      {dir / "good.txt", true, ""},
      {dir / "empty.txt", true, ""},
      {dir / "folder", false, "is not a regular file"},
      {"/dev/zero", false, "is not a regular file"},
      {dir / "pipe", false, "is not a regular file"},
      {dir / "big.txt", false, "too large"},
      {dir / "missing.txt", false, "cannot read"},
  };
  for (const Case& c : cases) {
    std::string text, problem;
    EXPECT_EQ(ReadScriptFile(c.file.string(), text, problem), c.read) << c.file;
    // An empty string is found at the start of any text, so the same line also serves the files
    // that are read.
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.file << ": " << problem;
    if (c.read) {
      // The text must hold as many bytes as the file: 12 for good.txt and 0 for empty.txt.
      EXPECT_EQ(text.size(), fs::file_size(c.file)) << c.file;
    }
  }
  fs::remove_all(dir);
}

TEST(OptionsTest, CommandLineChoices) {
  struct Case {
    std::vector<std::string> args;
    std::string script, scene, error;
    bool help, version, editor;
  };
  // An option that needs a value treats an empty one as missing, so --script "" gives the same
  // error as --script at the end of the line. Where there is an error, the other fields are
  // expected to keep their defaults.
  const Case cases[] = {
      {{}, "", "", "", false, false, false},
      {{"--help"}, "", "", "", true, false, false},
      {{"--version"}, "", "", "", false, true, false},
      {{"--editor"}, "", "", "", false, false, true},
      {{"--script", "a.txt", "--scene", "Demo"}, "a.txt", "Demo", "", false, false, false},
      {{"--script"}, "", "", "--script needs a value", false, false, false},
      {{"--script", ""}, "", "", "--script needs a value", false, false, false},
      {{"--fly"}, "", "", "unknown option '--fly'", false, false, false},
  };
  for (const Case& c : cases) {
    Options o = ParseOptions(c.args);
    EXPECT_EQ(o.script, c.script);
    EXPECT_EQ(o.scene, c.scene);
    EXPECT_EQ(o.error, c.error);
    EXPECT_EQ(o.help, c.help);
    EXPECT_EQ(o.version, c.version);
    EXPECT_EQ(o.editor, c.editor);
  }
  EXPECT_NE(UsageText().find("--script FILE"), std::string::npos);
}

}  // namespace
}  // namespace app
