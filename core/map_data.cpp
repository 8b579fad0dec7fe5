// Reading and writing stage files. Reading never throws and never trusts the text: every
// key, type, count and range is checked before the map is handed out.
#include "core/map_data.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

// Turns stage text into a map record and back. Read_Map_File loads the bytes and hands them to
// Read_Map_Json, whose parsed text goes through Read_Root, Read_Cell and Read_Int; each stops at
// the first problem it meets, and callers put the cell position and the source name in front of
// the message. The record is handed over only after the last check has passed. Writing runs the
// other way: Write_Map_Json builds the text and Write_Map_File moves it into place. Copying a
// record rebinds its pointer view, because that view points into the record's own cells.
JSON_MapData_Root::JSON_MapData_Root(const JSON_MapData_Root& other)
    : MAP_INDEX_(other.MAP_INDEX_),
      START_X_(other.START_X_),
      START_Y_(other.START_Y_),
      FINISH_X_(other.FINISH_X_),
      FINISH_Y_(other.FINISH_Y_),
      PIPE_ARRAY_(other.PIPE_ARRAY_) {
  Load();
}

// Leaves the other record's pointers uncopied and has Load() aim the view at this record's cells;
// a member-by-member copy would keep pointing into `other`, even after it is gone.
JSON_MapData_Root& JSON_MapData_Root::operator=(const JSON_MapData_Root& other) {
  MAP_INDEX_ = other.MAP_INDEX_;
  START_X_ = other.START_X_;
  START_Y_ = other.START_Y_;
  FINISH_X_ = other.FINISH_X_;
  FINISH_Y_ = other.FINISH_Y_;
  PIPE_ARRAY_ = other.PIPE_ARRAY_;
  Load();
  return *this;
}

void JSON_MapData_Root::Load() {
  for (int x = 0; x < PIPECONST::MAP_MAX_X_; ++x) {
    for (int y = 0; y < PIPECONST::MAP_MAX_Y_; ++y) {
      // Column by column: x = 2, y = 3 is element 2 * 7 + 3 = 17.
      PIPE_ARRAY_LOADED_[x][y] = &PIPE_ARRAY_[x * PIPECONST::MAP_MAX_Y_ + y];
    }
  }
}

namespace {

using nlohmann::json;

// Reads one integer key of an object; false with a message when it is missing or not a
// 32-bit integer.
bool Read_Int(const json& object, const char* key, int& out, std::string& problem) {
  const auto it = object.find(key);
  if (it == object.end()) {
    problem = std::string("missing key ") + key;
    return false;
  }
  // Has to come before the signed test, which is also true for unsigned values:
  // 18446744073709551615 read as a signed 64-bit number would become -1 and pass the range check.
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      problem = std::string(key) + " is out of range";
      return false;
    }
    out = static_cast<int>(value);
    return true;
  }
  // Parsed numbers with a minus sign arrive here. A literal such as 3.0 is stored as floating
  // point, so it fails both tests and is reported as not an integer.
  if (it->is_number_integer()) {
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      problem = std::string(key) + " is out of range";
      return false;
    }
    out = static_cast<int>(value);
    return true;
  }
  problem = std::string(key) + " is not an integer";
  return false;
}

// Fills `out` while checking it, so after a failure the cell may be half set; Read_Map_Json then
// drops the whole record. Index 17 is reported as x 2, y 3.
bool Read_Cell(const json& cell, int index, JSON_PIPE& out, std::string& problem) {
  const std::string where = "cell " + std::to_string(index) + " (x " +
                            std::to_string(index / PIPECONST::MAP_MAX_Y_) + ", y " +
                            std::to_string(index % PIPECONST::MAP_MAX_Y_) + "): ";
  if (!cell.is_object()) {
    problem = where + "not an object";
    return false;
  }
  std::string inner;
  // The chain stops at the first key that fails, so `inner` describes that key.
  if (!Read_Int(cell, "PIPE_TYPE_", out.PIPE_TYPE_, inner) ||
      !Read_Int(cell, "ITEM_", out.ITEM_, inner) ||
      !Read_Int(cell, "ITEM_COUNT_", out.ITEM_COUNT_, inner)) {
    problem = where + inner;
    return false;
  }
  // Board_Type casts the stored number straight to PIPE_TYPE, so an unknown number has to be
  // turned away here.
  if (!PIPECONST::IsKnown_Type(out.PIPE_TYPE_)) {
    problem = where + "unknown PIPE_TYPE_ " + std::to_string(out.PIPE_TYPE_);
    return false;
  }
  if (out.ITEM_ < ISIT_NONE || out.ITEM_ > ISIT_COUNT) {
    problem = where + "unknown ITEM_ " + std::to_string(out.ITEM_);
    return false;
  }
  if (out.ITEM_COUNT_ < 0) {
    problem = where + "negative ITEM_COUNT_ " + std::to_string(out.ITEM_COUNT_);
    return false;
  }
  return true;
}

bool Read_Root(const json& root, JSON_MapData_Root& map, std::string& problem) {
  if (!root.is_object()) {
    problem = "the text is not a JSON object";
    return false;
  }
  if (!Read_Int(root, "MAP_INDEX_", map.MAP_INDEX_, problem) ||
      !Read_Int(root, "START_X_", map.START_X_, problem) ||
      !Read_Int(root, "START_Y_", map.START_Y_, problem) ||
      !Read_Int(root, "FINISH_X_", map.FINISH_X_, problem) ||
      !Read_Int(root, "FINISH_Y_", map.FINISH_Y_, problem)) {
    return false;
  }
  // Both ends are inclusive and may be equal, which gives an area one cell wide. With max 7, 0 to
  // 6 passes and 2 to 7 fails; `last` needs no test against 0, since it is at least `first`.
  const auto inRange = [](int first, int last, int max) {
    return first >= 0 && first <= last && last < max;
  };
  if (!inRange(map.START_X_, map.FINISH_X_, PIPECONST::MAP_MAX_X_) ||
      !inRange(map.START_Y_, map.FINISH_Y_, PIPECONST::MAP_MAX_Y_)) {
    problem = "play area (" + std::to_string(map.START_X_) + ", " + std::to_string(map.START_Y_) +
              ") to (" + std::to_string(map.FINISH_X_) + ", " + std::to_string(map.FINISH_Y_) +
              ") is not inside the map from (0, 0) to (6, 6)";
    return false;
  }
  const auto cells = root.find("PIPE_ARRAY_");
  if (cells == root.end()) {
    problem = "missing key PIPE_ARRAY_";
    return false;
  }
  if (!cells->is_array()) {
    problem = "PIPE_ARRAY_ is not an array";
    return false;
  }
  // The loop below indexes without a bounds check, so the exact count must be settled first.
  if (cells->size() != PIPECONST::MAP_CELL_COUNT_) {
    problem = "PIPE_ARRAY_ holds " + std::to_string(cells->size()) + " cells, not 49";
    return false;
  }
  for (int k = 0; k < PIPECONST::MAP_CELL_COUNT_; ++k) {
    if (!Read_Cell((*cells)[k], k, map.PIPE_ARRAY_[k], problem)) return false;
  }
  return true;
}

}  // namespace

MapReadResult Read_Map_Json(std::string_view text, std::string_view source) {
  MapReadResult result;
  // The last argument turns exceptions off: malformed text yields a discarded value, tested below,
  // instead of a throw.
  const json root = json::parse(text.begin(), text.end(), nullptr, false);
  std::string problem;
  if (root.is_discarded()) {
    problem = "the text is not valid JSON";
  } else {
    // Read into a local record, so a failure halfway leaves result.map empty.
    JSON_MapData_Root map;
    if (Read_Root(root, map, problem)) {
      map.Load();
      result.ok = true;
      // The assignment binds the view in result.map to its own cells; `map` ends with this block.
      result.map = map;
      return result;
    }
  }
  result.error = std::string(source) + ": " + problem;
  return result;
}

MapReadResult Read_Map_File(const std::string& path) {
  // 1,048,576 bytes; a file of exactly this size is still accepted.
  constexpr std::streamoff kMaxStageBytes = 1 << 20;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    MapReadResult missing;
    missing.error = path + ": the file cannot be opened";
    return missing;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 on failure, which must not reach the cast to size_t below, where it would
  // become a huge length.
  if (size < 0 || size > kMaxStageBytes) {
    MapReadResult tooBig;
    tooBig.error = path + ": the file is too large for a stage";
    return tooBig;
  }
  in.seekg(0, std::ios::beg);
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), size);
  // A read that delivers fewer bytes than measured sets the fail state, so a file that shrank in
  // between is reported rather than parsed with trailing zero bytes.
  if (!in) {
    MapReadResult failed;
    failed.error = path + ": the file cannot be read";
    return failed;
  }
  return Read_Map_Json(text, path);
}

std::string Write_Map_Json(const JSON_MapData_Root& map) {
  std::string out;
  // With one-digit numbers the text takes 2193 characters: 49 cells of 42, 48 commas between them
  // and 87 for the rest. Longer numbers just let the string grow.
  out.reserve(2200);
  const auto field = [&out](const char* key, int value, bool comma) {
    out += '"';
    out += key;
    out += "\":";
    out += std::to_string(value);
    if (comma) out += ',';
  };
  out += '{';
  field("MAP_INDEX_", map.MAP_INDEX_, true);
  field("START_X_", map.START_X_, true);
  field("START_Y_", map.START_Y_, true);
  field("FINISH_X_", map.FINISH_X_, true);
  field("FINISH_Y_", map.FINISH_Y_, true);
  out += "\"PIPE_ARRAY_\":[";
  for (int k = 0; k < PIPECONST::MAP_CELL_COUNT_; ++k) {
    const JSON_PIPE& cell = map.PIPE_ARRAY_[k];
    if (k > 0) out += ',';
    out += '{';
    field("PIPE_TYPE_", cell.PIPE_TYPE_, true);
    field("ITEM_", cell.ITEM_, true);
    field("ITEM_COUNT_", cell.ITEM_COUNT_, false);
    out += '}';
  }
  out += "]}";
  return out;
}

std::string Write_Map_File(const std::string& path, const JSON_MapData_Root& map) {
  const std::string text = Write_Map_Json(map);
  const std::string temporary = path + ".tmp";
  {
    // The stream lives in its own block so that it is closed before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return path + ": the file cannot be created";
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Pushes buffered bytes out now, so that a full disk shows in the test below; a failure during
    // the destructor's close would go unnoticed.
    out.flush();
    if (!out) {
      // Closed first, since some platforms refuse to remove an open file.
      out.close();
      std::remove(temporary.c_str());
      return path + ": writing failed";
    }
  }
  // Until this succeeds, the temporary file holds the new text and `path` has not been touched.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return path + ": the file cannot be replaced";
  }
  return {};
}
