// Stage files: the reader's checks and errors, the writer's exact bytes, the round trip of
// every shipped stage, and random damage that must never crash the reader.
#include "core/stage_map.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "tools/stagegen/stage_random.h"

namespace {

std::string CellsText(int count, const std::string& cell) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "," : "") + cell;
  return text;
}

std::string StageText(const std::string& head, int cells = 49,
                      const std::string& cell = R"({"PIPE_TYPE_":0,"ITEM_":4,"ITEM_COUNT_":0})") {
  return "{" + head + R"(,"PIPE_ARRAY_":[)" + CellsText(cells, cell) + "]}";
}

const std::string kHead = R"("MAP_INDEX_":3,"START_X_":1,"START_Y_":2,"FINISH_X_":4,"FINISH_Y_":5)";

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(StageFile, ReadsAGoodStage) {
  std::string text = StageText(kHead);
  // Cell 9 is x 1, y 2: the top-left cell of the play area.
  const std::string cell = R"({"PIPE_TYPE_":0,"ITEM_":4,"ITEM_COUNT_":0})";
  const size_t at = text.find(cell, text.find('[') + 9 * (cell.size() + 1));
  text.replace(at, cell.size(), R"({"PIPE_TYPE_":13,"ITEM_":1,"ITEM_COUNT_":2})");
  const StageReadResult read = ReadStageText(text, "PM_003");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.map.stageNumber, 3);
  EXPECT_EQ(read.map.Width(), 4);
  EXPECT_EQ(read.map.Height(), 4);
  EXPECT_EQ(read.map.cells[9], (StageCell{13, 1, 2}));
  EXPECT_EQ(read.map.grid[1][2], &read.map.cells[9]);
  EXPECT_EQ(read.map.BoardKindAt(0, 0), kWaterSource);
  EXPECT_EQ(read.map.BoardKindAt(-2, 0), kNoPiece);
}

TEST(StageFile, ReaderNamesTheFileAndTheProblem) {
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  };
  const std::string cell = R"({"PIPE_TYPE_":0,"ITEM_":4,"ITEM_COUNT_":0})";
  const Case cases[] = {
      {"empty text", "", "not valid JSON"},
      {"not JSON", "PM_001 was here", "not valid JSON"},
      {"cut short", StageText(kHead).substr(0, 200), "not valid JSON"},
      {"an array", "[1,2,3]", "not a JSON object"},
      {"missing key", StageText(R"("MAP_INDEX_":3,"START_X_":1,"START_Y_":2,"FINISH_X_":4)"),
       "missing key FINISH_Y_"},
      {"text number",
       StageText(R"("MAP_INDEX_":"3","START_X_":1,"START_Y_":2,"FINISH_X_":4,"FINISH_Y_":5)"),
       "MAP_INDEX_ is not an integer"},
      {"fraction",
       StageText(R"("MAP_INDEX_":3,"START_X_":1.5,"START_Y_":2,"FINISH_X_":4,"FINISH_Y_":5)"),
       "START_X_ is not an integer"},
      {"huge number",
       StageText(
           R"("MAP_INDEX_":99999999999,"START_X_":1,"START_Y_":2,"FINISH_X_":4,"FINISH_Y_":5)"),
       "MAP_INDEX_ is out of range"},
      {"48 cells", StageText(kHead, 48), "PIPE_ARRAY_ holds 48 cells, not 49"},
      {"50 cells", StageText(kHead, 50), "PIPE_ARRAY_ holds 50 cells, not 49"},
      {"no array", "{" + kHead + "}", "missing key PIPE_ARRAY_"},
      {"array is object", "{" + kHead + R"(,"PIPE_ARRAY_":{}})", "PIPE_ARRAY_ is not an array"},
      {"area past the map",
       StageText(R"("MAP_INDEX_":3,"START_X_":1,"START_Y_":2,"FINISH_X_":7,"FINISH_Y_":5)"),
       "play area (1, 2) to (7, 5) is not inside"},
      {"area inverted",
       StageText(R"("MAP_INDEX_":3,"START_X_":4,"START_Y_":2,"FINISH_X_":1,"FINISH_Y_":5)"),
       "is not inside"},
      {"area negative",
       StageText(R"("MAP_INDEX_":3,"START_X_":1,"START_Y_":-1,"FINISH_X_":4,"FINISH_Y_":5)"),
       "is not inside"},
      {"cell not object", StageText(kHead, 49, "7"), "cell 0 (x 0, y 0): not an object"},
      {"cell key missing", StageText(kHead, 49, R"({"PIPE_TYPE_":0,"ITEM_":4})"),
       "missing key ITEM_COUNT_"},
  };
  for (const Case& c : cases) {
    const StageReadResult read = ReadStageText(c.text, "PM_042");
    EXPECT_FALSE(read.ok) << c.name;
    EXPECT_EQ(read.error.rfind("PM_042: ", 0), 0u) << c.name << ": " << read.error;
    EXPECT_NE(read.error.find(c.problem), std::string::npos) << c.name << ": " << read.error;
    EXPECT_EQ(read.map, StageMap{}) << c.name << " hands out an empty map";
  }
}

// Values the game has no name for are its to take as they are: a type above the board kinds
// (23, 30, a picture key) or below them makes a free cell, an item kind and a count are
// kept whatever they are (a count below 1 lays no footprint). The writer gives them back.
TEST(StageFile, TakesEveryIntegerCellValueAsItIs) {
  struct Case {
    const char* cell;
    StageCell read;
  };
  const Case cases[] = {
      {R"({"PIPE_TYPE_":23,"ITEM_":4,"ITEM_COUNT_":0})", {23, 4, 0}},
      {R"({"PIPE_TYPE_":30,"ITEM_":4,"ITEM_COUNT_":0})", {30, 4, 0}},
      {R"({"PIPE_TYPE_":150,"ITEM_":4,"ITEM_COUNT_":0})", {150, 4, 0}},
      {R"({"PIPE_TYPE_":-3,"ITEM_":4,"ITEM_COUNT_":0})", {-3, 4, 0}},
      {R"({"PIPE_TYPE_":0,"ITEM_":9,"ITEM_COUNT_":0})", {0, 9, 0}},
      {R"({"PIPE_TYPE_":0,"ITEM_":-2,"ITEM_COUNT_":2})", {0, -2, 2}},
      {R"({"PIPE_TYPE_":0,"ITEM_":1,"ITEM_COUNT_":-1})", {0, 1, -1}},
  };
  for (const Case& c : cases) {
    const std::string text = StageText(kHead, 49, c.cell);
    const StageReadResult read = ReadStageText(text, "PM_003");
    ASSERT_TRUE(read.ok) << c.cell << ": " << read.error;
    EXPECT_EQ(read.map.cells[0], c.read) << c.cell;
    EXPECT_EQ(WriteStageText(read.map), text) << "the editor's writer gives it back";
  }
}

// What a stage read well still needs to be played: one water source, a fish and a pipe to
// lay in the play area. Anything outside the play area does not count.
TEST(StagePlay, NeedsOneSourceAFishAndAPipe) {
  struct Case {
    const char* name;
    std::vector<int> row;  // the play area: one row at (1, 1)
    const char* problem;   // "" when the stage can be played
  };
  const Case cases[] = {
      {"source, pipe, fish", {13, 2, 14}, ""},
      {"with unnamed kinds beside", {13, 2, 14, 23, 30}, ""},
      {"no source", {0, 2, 14}, "no water source"},
      {"two sources", {13, 2, 14, 2, 13}, "2 water sources"},
      {"no pipe", {13, 0, 14}, "no pipe to lay"},
      {"no fish", {13, 2, 0}, "no fish"},
  };
  for (const Case& c : cases) {
    StageMap map;
    map.areaLeft = map.areaTop = map.areaBottom = 1;
    map.areaRight = static_cast<int>(c.row.size());
    for (size_t x = 0; x < c.row.size(); ++x) map.Cell(1 + static_cast<int>(x), 1).kind = c.row[x];
    map.Cell(0, 0).kind = kWaterSource;  // outside: never counted
    map.Cell(6, 6).kind = kFishLook1;
    const std::string problem = StagePlayProblem(map);
    if (*c.problem == 0) {
      EXPECT_EQ(problem, "") << c.name;
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
  }
}

TEST(StageFile, MissingFileIsAnError) {
  const StageReadResult read = ReadStageFile("/nonexistent/PM_001.json");
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.error.find("/nonexistent/PM_001.json: the file cannot be opened"),
            std::string::npos);
}

TEST(StageFile, WriterBytesAreExact) {
  StageMap map;
  map.stageNumber = 12;
  map.areaLeft = 1;
  map.areaRight = 6;
  map.areaBottom = 3;
  map.cells[0] = {13, 4, 0};
  map.cells[48] = {21, 1, 3};
  const std::string zero = R"({"PIPE_TYPE_":0,"ITEM_":0,"ITEM_COUNT_":0})";
  std::string expected =
      R"({"MAP_INDEX_":12,"START_X_":1,"START_Y_":0,"FINISH_X_":6,"FINISH_Y_":3,"PIPE_ARRAY_":[)";
  expected += R"({"PIPE_TYPE_":13,"ITEM_":4,"ITEM_COUNT_":0},)";
  for (int i = 1; i < 48; ++i) expected += zero + ",";
  expected += R"({"PIPE_TYPE_":21,"ITEM_":1,"ITEM_COUNT_":3}]})";
  EXPECT_EQ(WriteStageText(map), expected);

  const StageReadResult again = ReadStageText(expected, "again");
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.map, map);
}

TEST(StageFile, WriteFileReplacesWholeOrNotAtAll) {
  const auto dir = std::filesystem::temp_directory_path() / "tovelin_core_map_write";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  StageMap map;
  map.stageNumber = 5;
  const std::string path = (dir / "PM_005.json").string();
  EXPECT_EQ(WriteStageFile(path, map), "");
  EXPECT_EQ(ReadWholeFile(path), WriteStageText(map));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_NE(WriteStageFile((dir / "missing" / "PM_005.json").string(), map), "");
  std::filesystem::remove_all(dir);
}

// A link planted where a save puts its temporary file, or in place of the stage, never
// carries the stage text elsewhere: the save writes a fresh file of its own and renames it
// over the stage, so the outside file keeps its bytes and the stage is a plain file again.
// Temporary files left by a killed save go with the next save.
TEST(StageFile, WriteFileNeverWritesThroughALinkAndSweepsLeftovers) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "tovelin_core_map_links";
  fs::remove_all(dir);
  fs::create_directories(dir / "stages");
  const fs::path outside = dir / "outside.txt";
  std::ofstream(outside) << "keep me";
  const fs::path stage = dir / "stages" / "PM_012.json";
  struct Case {
    const char* name;
    fs::path link;  // planted before the save, pointing at `outside`
  };
  const Case cases[] = {
      {"link at the old temporary name", dir / "stages" / "PM_012.json.tmp"},
      {"link in place of the stage", stage},
  };
  StageMap map;
  map.stageNumber = 12;
  for (const Case& c : cases) {
    std::error_code ec;
    fs::remove(stage, ec);
    fs::create_symlink(outside, c.link);
    EXPECT_EQ(WriteStageFile(stage.string(), map), "") << c.name;
    EXPECT_EQ(ReadWholeFile(outside), "keep me") << c.name;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(stage))) << c.name;
    EXPECT_EQ(ReadWholeFile(stage), WriteStageText(map)) << c.name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(stage.string() + ".tmp"))) << c.name;
  }

  // Left-overs of a save whose game is gone (a pid no process has) and of the old writer.
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const fs::path stale = dir / "stages" / (".PM_012.json.tmp-" + std::to_string(gone) + "-0");
  const fs::path oldStyle = dir / "stages" / "PM_012.json.tmp";
  const fs::path otherStage = dir / "stages" / (".PM_013.json.tmp-" + std::to_string(gone) + "-0");
  for (const fs::path& leftover : {stale, oldStyle, otherStage}) std::ofstream(leftover) << "{";
  EXPECT_EQ(WriteStageFile(stage.string(), map), "");
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_FALSE(fs::exists(oldStyle));
  EXPECT_TRUE(fs::exists(otherStage)) << "another stage's left-over waits for its own save";
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir / "stages")) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names.size(), 2u) << "only the stage and the other stage's left-over remain";
  fs::remove_all(dir);
}

TEST(StageFile, CopiesPointAtTheirOwnCells) {
  StageMap original;
  original.cells[8].kind = kStraightTopBottom;
  StageMap copy = original;
  copy.grid[1][1]->kind = kStraightRightLeft;
  EXPECT_EQ(original.cells[8].kind, kStraightTopBottom);
  EXPECT_EQ(copy.cells[8].kind, kStraightRightLeft);
  StageMap assigned;
  assigned = copy;
  EXPECT_EQ(assigned.grid[1][1], &assigned.cells[8]);
}

TEST(StageFile, EveryShippedStageRoundTripsByteForByte) {
  const std::filesystem::path dir = TOVELIN_ASSET_DIR "/96_PipeInGame/01_MapData";
  int checked = 0;
  for (int stage = 1; stage <= PieceRules::kLastStage; ++stage) {
    const auto path = dir / PieceRules::FormatNumber("PM_{0:000}.json", stage);
    const std::string text = ReadWholeFile(path);
    const StageReadResult read = ReadStageText(text, path.filename().string());
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.map.stageNumber, stage);
    EXPECT_EQ(WriteStageText(read.map), text) << path;
    ++checked;
  }
  EXPECT_EQ(checked, 1000);
}

// Damaged copies of a real stage: bytes flipped, cut, values swapped for other JSON. The
// reader either accepts a map that keeps every range rule or names a problem.
TEST(StageFile, RandomDamageNeverCrashesTheReader) {
  const std::string good = ReadWholeFile(TOVELIN_ASSET_DIR "/96_PipeInGame/01_MapData/PM_500.json");
  ASSERT_FALSE(good.empty());
  StageRandom random(7);
  const char* noise[] = {"-1", "1e9", "null", "[]", "{}", "\"x\"", "2147483648", "0.5", ",", "}"};
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    const int edits = random.Between(1, 4);
    for (int e = 0; e < edits; ++e) {
      const int at = random.Below(static_cast<int>(text.size()));
      switch (random.Below(4)) {
        case 0:
          text[at] = static_cast<char>(random.Below(256));
          break;
        case 1:
          text.resize(at);
          break;
        case 2:
          text.insert(at, noise[random.Below(10)]);
          break;
        default:
          text.erase(at, random.Between(1, 20));
          break;
      }
      if (text.empty()) break;
    }
    const StageReadResult read = ReadStageText(text, "damaged");
    if (read.ok) {
      EXPECT_TRUE(read.map.areaLeft >= 0 && read.map.areaLeft <= read.map.areaRight &&
                  read.map.areaRight <= 6);
      EXPECT_TRUE(read.map.areaTop >= 0 && read.map.areaTop <= read.map.areaBottom &&
                  read.map.areaBottom <= 6);
    } else {
      EXPECT_EQ(read.error.rfind("damaged: ", 0), 0u);
    }
  }
}
