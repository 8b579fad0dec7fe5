// Stage files: the reader's checks and errors, the writer's exact bytes, the round trip of
// every shipped stage, and random damage that must never crash the reader.
#include "core/map_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/stagegen/stage_random.h"

namespace {

// The comma goes in front of each cell but the first, so 49 cells get 48 commas and the array has
// no trailing comma, which would be invalid JSON. A count of 0 gives an empty text.
std::string Cells_Text(int count, const std::string& cell) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "," : "") + cell;
  return text;
}

// The head is pasted in without braces or a closing comma, since both are added here. Callers can
// therefore spoil one key in the head, the number of cells or the cell text, and leave the rest
// well formed.
std::string Stage_Text(const std::string& head, int cells = 49,
                       const std::string& cell = R"({"PIPE_TYPE_":0,"ITEM_":4,"ITEM_COUNT_":0})") {
  return "{" + head + R"(,"PIPE_ARRAY_":[)" + Cells_Text(cells, cell) + "]}";
}

// A good head: the play area runs from (1, 2) to (4, 5), inside the 7 by 7 map. The bad heads
// below differ from it in one value or one missing key.
const std::string kHead = R"("MAP_INDEX_":3,"START_X_":1,"START_Y_":2,"FINISH_X_":4,"FINISH_Y_":5)";

// Binary mode keeps line ends as they are on disk, which the byte comparisons depend on. A file
// that cannot be opened gives an empty string and no error of its own, so callers have to notice
// that themselves.
std::string Read_All(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(MapData, ReadsAGoodStage) {
  std::string text = Stage_Text(kHead);
  // Cell 9 is x 1, y 2: the top-left cell of the play area.
  const std::string cell = R"({"PIPE_TYPE_":0,"ITEM_":4,"ITEM_COUNT_":0})";
  // The cells all have the same length, so each takes cell.size() + 1 characters with its comma.
  // Starting from the bracket, nine such steps land on the comma before cell 9, and the search
  // then finds cell 9 itself.
  const size_t at = text.find(cell, text.find('[') + 9 * (cell.size() + 1));
  text.replace(at, cell.size(), R"({"PIPE_TYPE_":13,"ITEM_":1,"ITEM_COUNT_":2})");
  const MapReadResult read = Read_Map_Json(text, "PM_003");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.map.MAP_INDEX_, 3);
  // Both corners belong to the play area: 4 - 1 + 1 is 4 columns, and 5 - 2 + 1 is 4 rows.
  EXPECT_EQ(read.map.Width(), 4);
  EXPECT_EQ(read.map.Height(), 4);
  EXPECT_EQ(read.map.PIPE_ARRAY_[9], (JSON_PIPE{13, 1, 2}));
  // The flat array runs down each column in turn, so the index is x * 7 + y: 1 * 7 + 2 is 9. The
  // two-index table points into the same array and holds no second copy.
  EXPECT_EQ(read.map.PIPE_ARRAY_LOADED_[1][2], &read.map.PIPE_ARRAY_[9]);
  // Board positions count from the play area's corner, so (0, 0) is the stored cell (1, 2), filled
  // above.
  EXPECT_EQ(read.map.Board_Type(0, 0), PT_START_WATER);
  // Board x -2 would be stored column 1 - 2 = -1, outside the map, and such a position reads as
  // empty.
  EXPECT_EQ(read.map.Board_Type(-2, 0), PT_NONE);
}

TEST(MapData, ReaderNamesTheFileAndTheProblem) {
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  };
  const std::string cell = R"({"PIPE_TYPE_":0,"ITEM_":4,"ITEM_COUNT_":0})";
  // Each case breaks one thing. The limits are tested close by: 48 and 50 cells around 49, and a
  // finish of 7 where 6 is the last column. 99999999999 is a proper JSON integer but does not fit
  // in 32 bits, so it gets another message than 1.5 does.
  const Case cases[] = {
      {"empty text", "", "not valid JSON"},
      {"not JSON", "PM_001 was here", "not valid JSON"},
      {"cut short", Stage_Text(kHead).substr(0, 200), "not valid JSON"},
      {"an array", "[1,2,3]", "not a JSON object"},
      {"missing key", Stage_Text(R"("MAP_INDEX_":3,"START_X_":1,"START_Y_":2,"FINISH_X_":4)"),
       "missing key FINISH_Y_"},
      {"text number",
       Stage_Text(R"("MAP_INDEX_":"3","START_X_":1,"START_Y_":2,"FINISH_X_":4,"FINISH_Y_":5)"),
       "MAP_INDEX_ is not an integer"},
      {"fraction",
       Stage_Text(R"("MAP_INDEX_":3,"START_X_":1.5,"START_Y_":2,"FINISH_X_":4,"FINISH_Y_":5)"),
       "START_X_ is not an integer"},
      {"huge number",
       Stage_Text(
           R"("MAP_INDEX_":99999999999,"START_X_":1,"START_Y_":2,"FINISH_X_":4,"FINISH_Y_":5)"),
       "MAP_INDEX_ is out of range"},
      {"48 cells", Stage_Text(kHead, 48), "PIPE_ARRAY_ holds 48 cells, not 49"},
      {"50 cells", Stage_Text(kHead, 50), "PIPE_ARRAY_ holds 50 cells, not 49"},
      {"no array", "{" + kHead + "}", "missing key PIPE_ARRAY_"},
      {"array is object", "{" + kHead + R"(,"PIPE_ARRAY_":{}})", "PIPE_ARRAY_ is not an array"},
      {"area past the map",
       Stage_Text(R"("MAP_INDEX_":3,"START_X_":1,"START_Y_":2,"FINISH_X_":7,"FINISH_Y_":5)"),
       "play area (1, 2) to (7, 5) is not inside"},
      {"area inverted",
       Stage_Text(R"("MAP_INDEX_":3,"START_X_":4,"START_Y_":2,"FINISH_X_":1,"FINISH_Y_":5)"),
       "is not inside"},
      {"area negative",
       Stage_Text(R"("MAP_INDEX_":3,"START_X_":1,"START_Y_":-1,"FINISH_X_":4,"FINISH_Y_":5)"),
       "is not inside"},
      {"unknown type", Stage_Text(kHead, 49, R"({"PIPE_TYPE_":23,"ITEM_":4,"ITEM_COUNT_":0})"),
       "cell 0 (x 0, y 0): unknown PIPE_TYPE_ 23"},
      {"unknown item", Stage_Text(kHead, 49, R"({"PIPE_TYPE_":0,"ITEM_":9,"ITEM_COUNT_":0})"),
       "unknown ITEM_ 9"},
      {"negative count", Stage_Text(kHead, 49, R"({"PIPE_TYPE_":0,"ITEM_":1,"ITEM_COUNT_":-1})"),
       "negative ITEM_COUNT_ -1"},
      {"cell not object", Stage_Text(kHead, 49, "7"), "cell 0 (x 0, y 0): not an object"},
      {"cell key missing", Stage_Text(kHead, 49, R"({"PIPE_TYPE_":0,"ITEM_":4})"),
       "missing key ITEM_COUNT_"},
  };
  for (const Case& c : cases) {
    const MapReadResult read = Read_Map_Json(c.text, "PM_042");
    EXPECT_FALSE(read.ok) << c.name;
    // rfind with position 0 can match only at the start, so this demands the given label as a
    // prefix and not just somewhere in the message.
    EXPECT_EQ(read.error.rfind("PM_042: ", 0), 0u) << c.name << ": " << read.error;
    EXPECT_NE(read.error.find(c.problem), std::string::npos) << c.name << ": " << read.error;
    // A stage may fail at a late cell when its head has already been read. The caller must still
    // get a default map, with nothing left from the part that was good.
    EXPECT_EQ(read.map, JSON_MapData_Root{}) << c.name << " hands out an empty map";
  }
}

TEST(MapData, MissingFileIsAnError) {
  const MapReadResult read = Read_Map_File("/nonexistent/PM_001.json");
  EXPECT_FALSE(read.ok);
  // The file reader puts the whole path in front of the message, where the text reader uses the
  // label it was given.
  EXPECT_NE(read.error.find("/nonexistent/PM_001.json: the file cannot be opened"),
            std::string::npos);
}

TEST(MapData, WriterBytesAreExact) {
  // START_Y_ and the 47 middle cells stay untouched, so the expected text also fixes their
  // defaults: 0 for the row and 0, 0, 0 for a cell.
  JSON_MapData_Root map;
  map.MAP_INDEX_ = 12;
  map.START_X_ = 1;
  map.FINISH_X_ = 6;
  map.FINISH_Y_ = 3;
  map.PIPE_ARRAY_[0] = {13, 4, 0};
  map.PIPE_ARRAY_[48] = {21, 1, 3};
  const std::string zero = R"({"PIPE_TYPE_":0,"ITEM_":0,"ITEM_COUNT_":0})";
  std::string expected =
      R"({"MAP_INDEX_":12,"START_X_":1,"START_Y_":0,"FINISH_X_":6,"FINISH_Y_":3,"PIPE_ARRAY_":[)";
  expected += R"({"PIPE_TYPE_":13,"ITEM_":4,"ITEM_COUNT_":0},)";
  // Cells 1 to 47, each with its comma. Together with the first and the last cell that makes 49.
  for (int i = 1; i < 48; ++i) expected += zero + ",";
  expected += R"({"PIPE_TYPE_":21,"ITEM_":1,"ITEM_COUNT_":3}]})";
  // The keys keep this order and there is no white space or final newline. A plain nlohmann::json
  // object would sort its keys and put FINISH_X_ first.
  EXPECT_EQ(Write_Map_Json(map), expected);

  const MapReadResult again = Read_Map_Json(expected, "again");
  ASSERT_TRUE(again.ok) << again.error;
  // The two maps hold their cells at different addresses, so equality has to compare the cell
  // values and not the pointers in PIPE_ARRAY_LOADED_.
  EXPECT_EQ(again.map, map);
}

TEST(MapData, WriteFileReplacesWholeOrNotAtAll) {
  const auto dir = std::filesystem::temp_directory_path() / "tovelin_core_map_write";
  // Clears what an interrupted earlier run may have left; remove_all accepts a directory that does
  // not exist.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  JSON_MapData_Root map;
  map.MAP_INDEX_ = 5;
  const std::string path = (dir / "PM_005.json").string();
  // An empty string means success; any other return value is the error text.
  EXPECT_EQ(Write_Map_File(path, map), "");
  EXPECT_EQ(Read_All(path), Write_Map_Json(map));
  // After a successful write no .tmp file may remain beside the stage.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  // The parent directory does not exist here, and the writer has to report that as an error.
  EXPECT_NE(Write_Map_File((dir / "missing" / "PM_005.json").string(), map), "");
  std::filesystem::remove_all(dir);
}

// PIPE_ARRAY_LOADED_ holds pointers into the map's own PIPE_ARRAY_. A plain memberwise copy would
// keep pointing at the source map, so an edit of the copy would change the original.
TEST(MapData, CopiesPointAtTheirOwnCells) {
  JSON_MapData_Root original;
  original.PIPE_ARRAY_[8].PIPE_TYPE_ = PT_U_B;
  JSON_MapData_Root copy = original;
  // Writes through the pointer table: [1][1] is index 1 * 7 + 1 = 8, the cell set above.
  copy.PIPE_ARRAY_LOADED_[1][1]->PIPE_TYPE_ = PT_R_L;
  EXPECT_EQ(original.PIPE_ARRAY_[8].PIPE_TYPE_, PT_U_B);
  EXPECT_EQ(copy.PIPE_ARRAY_[8].PIPE_TYPE_, PT_R_L);
  // Assignment is checked apart from copy construction, because the target already has a pointer
  // table that must go on naming its own cells.
  JSON_MapData_Root assigned;
  assigned = copy;
  EXPECT_EQ(assigned.PIPE_ARRAY_LOADED_[1][1], &assigned.PIPE_ARRAY_[8]);
}

TEST(MapData, EveryShippedStageRoundTripsByteForByte) {
  const std::filesystem::path dir = TOVELIN_ASSET_DIR "/96_PipeInGame/01_MapData";
  int checked = 0;
  for (int stage = 1; stage <= PIPECONST::MAX_STATGE; ++stage) {
    // The number is padded to three digits but not cut, so stage 7 is PM_007.json and stage 1000
    // is PM_1000.json.
    const auto path = dir / PIPECONST::Format_Number("PM_{0:000}.json", stage);
    const std::string text = Read_All(path);
    const MapReadResult read = Read_Map_Json(text, path.filename().string());
    // A missing stage file reaches the reader as an empty text and stops the test here, with the
    // file name in the error.
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.map.MAP_INDEX_, stage);
    // Reading and writing a stage unchanged must not alter a byte, so saving it again leaves the
    // file as it was.
    EXPECT_EQ(Write_Map_Json(read.map), text) << path;
    ++checked;
  }
  // The loop counts up to MAX_STATGE, so this pins that constant to 1000 as well.
  EXPECT_EQ(checked, 1000);
}

// Damaged copies of a real stage: bytes flipped, cut, values swapped for other JSON. The
// reader either accepts a map that keeps every range rule or names a problem.
TEST(MapData, RandomDamageNeverCrashesTheReader) {
  const std::string good = Read_All(TOVELIN_ASSET_DIR "/96_PipeInGame/01_MapData/PM_500.json");
  // An empty text would leave no position to pick for the first edit.
  ASSERT_FALSE(good.empty());
  StageRandom random(7);
  // Fragments that are valid JSON of the wrong type, out of range (2147483648 is one more than a
  // 32-bit int holds) or broken syntax. The draw from 10 below has to match the length of this
  // list.
  const char* noise[] = {"-1", "1e9", "null", "[]", "{}", "\"x\"", "2147483648", "0.5", ",", "}"};
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    const int edits = random.Between(1, 4);
    for (int e = 0; e < edits; ++e) {
      const int at = random.Below(static_cast<int>(text.size()));
      switch (random.Below(4)) {
        case 0:
          // Any byte value may come up, including ones that are not valid UTF-8.
          text[at] = static_cast<char>(random.Below(256));
          break;
        case 1:
          text.resize(at);
          break;
        case 2:
          text.insert(at, noise[random.Below(10)]);
          break;
        default:
          // erase stops at the end of the string, so a length that runs past it does no harm.
          text.erase(at, random.Between(1, 20));
          break;
      }
      // A cut at position 0 leaves nothing, and the next edit would then have no position to draw.
      // This leaves the edit loop, and the empty text still goes to the reader.
      if (text.empty()) break;
    }
    const MapReadResult read = Read_Map_Json(text, "damaged");
    if (read.ok) {
      // Damage may happen to leave a valid stage, for instance with one digit changed, so success
      // is allowed. The area must then still satisfy 0 <= start <= finish <= 6 on both axes.
      EXPECT_TRUE(read.map.START_X_ >= 0 && read.map.START_X_ <= read.map.FINISH_X_ &&
                  read.map.FINISH_X_ <= 6);
      EXPECT_TRUE(read.map.START_Y_ >= 0 && read.map.START_Y_ <= read.map.FINISH_Y_ &&
                  read.map.FINISH_Y_ <= 6);
      for (const JSON_PIPE& cell : read.map.PIPE_ARRAY_) {
        EXPECT_TRUE(PIPECONST::IsKnown_Type(cell.PIPE_TYPE_));
      }
    } else {
      EXPECT_EQ(read.error.rfind("damaged: ", 0), 0u);
    }
  }
}
