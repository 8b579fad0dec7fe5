// Reading and writing stage files. Reading never throws and never trusts the text: every
// key and type is checked, and the play area must lie inside the map, before the map is
// handed out; the cell values themselves are the game's to take as they are.
#include "core/stage_map.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

StageMap::StageMap(const StageMap& other)
    : stageNumber(other.stageNumber),
      areaLeft(other.areaLeft),
      areaTop(other.areaTop),
      areaRight(other.areaRight),
      areaBottom(other.areaBottom),
      cells(other.cells) {
  Load();
}

StageMap& StageMap::operator=(const StageMap& other) {
  stageNumber = other.stageNumber;
  areaLeft = other.areaLeft;
  areaTop = other.areaTop;
  areaRight = other.areaRight;
  areaBottom = other.areaBottom;
  cells = other.cells;
  Load();
  return *this;
}

void StageMap::Load() {
  for (int x = 0; x < PieceRules::kMapColumns; ++x) {
    for (int y = 0; y < PieceRules::kMapRows; ++y) {
      grid[x][y] = &cells[x * PieceRules::kMapRows + y];
    }
  }
}

namespace {

using nlohmann::json;

constexpr const char* kRootKeys[] = {"MAP_INDEX_", "START_X_", "START_Y_", "FINISH_X_",
                                     "FINISH_Y_"};
constexpr const char* kCellKeys[] = {"PIPE_TYPE_", "ITEM_", "ITEM_COUNT_"};
constexpr int kArraySlot = 5;  // the slot of cells among the root keys

// One integer of the file as it was met: absent, not an integer, out of range or a value.
struct IntField {
  enum State { kMissing, kNotInteger, kOutOfRange, kValue } state = kMissing;
  int value = 0;

  void SetInteger(long double number) {
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
      state = kOutOfRange;
      return;
    }
    state = kValue;
    value = static_cast<int>(number);
  }
  // Names the problem, or returns false when the field holds a value.
  bool Problem(const char* key, std::string& problem) const {
    switch (state) {
      case kMissing:
        problem = std::string("missing key ") + key;
        return true;
      case kNotInteger:
        problem = std::string(key) + " is not an integer";
        return true;
      case kOutOfRange:
        problem = std::string(key) + " is out of range";
        return true;
      case kValue:
        return false;
    }
    return false;
  }
};

struct CellFields {
  bool notObject = false;
  IntField fields[3];
};

// Reads the stage text event by event, without building a document: only the fields of a
// stage are kept, everything else is stepped over. Checks come afterwards, in file order
// of the keys, so the first problem named does not depend on the order of the text.
class StageSax {
 public:
  bool rootNotObject = false;
  IntField root[5];
  enum { kArrayMissing, kArrayNotArray, kArrayRead } arrayState = kArrayMissing;
  std::array<CellFields, PieceRules::kMapCellCount> cells{};
  size_t cellCount = 0;

  bool null() { return Scalar(false, 0); }
  bool boolean(bool) { return Scalar(false, 0); }
  bool number_integer(json::number_integer_t v) {
    return Scalar(true, static_cast<long double>(v));
  }
  bool number_unsigned(json::number_unsigned_t v) {
    return Scalar(true, static_cast<long double>(v));
  }
  bool number_float(json::number_float_t, const json::string_t&) { return Scalar(false, 0); }
  bool string(json::string_t&) { return Scalar(false, 0); }
  bool binary(json::binary_t&) { return Scalar(false, 0); }

  bool start_object(std::size_t) {
    if (stack_.empty()) {
      stack_.push_back(kRoot);
      return true;
    }
    if (stack_.back() == kCells) {
      const size_t index = cellCount++;
      if (index < cells.size()) {
        current_ = index;
        stack_.push_back(kCell);
        return true;
      }
    } else {
      MarkNotInteger();
    }
    stack_.push_back(kIgnored);
    return true;
  }
  bool start_array(std::size_t) {
    if (stack_.empty()) {
      rootNotObject = true;
      return false;
    }
    if (stack_.back() == kRoot && pending_ == kArraySlot) {
      arrayState = kArrayRead;
      stack_.push_back(kCells);
      return true;
    }
    if (stack_.back() == kCells) {
      ElementNotObject();
    } else {
      MarkNotInteger();
    }
    stack_.push_back(kIgnored);
    return true;
  }
  bool end_object() { return Pop(); }
  bool end_array() { return Pop(); }
  bool key(json::string_t& name) {
    pending_ = -1;
    if (stack_.back() == kRoot) {
      for (int i = 0; i < 5; ++i) {
        if (name == kRootKeys[i]) pending_ = i;
      }
      if (name == "PIPE_ARRAY_") pending_ = kArraySlot;
    } else if (stack_.back() == kCell) {
      for (int i = 0; i < 3; ++i) {
        if (name == kCellKeys[i]) pending_ = i;
      }
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

 private:
  enum Context { kRoot, kCells, kCell, kIgnored };
  std::vector<Context> stack_;
  int pending_ = -1;  // slot of the key whose value comes next
  size_t current_ = 0;

  bool Pop() {
    stack_.pop_back();
    pending_ = -1;
    return true;
  }
  IntField* PendingField() {
    if (pending_ < 0 || stack_.empty()) return nullptr;
    if (stack_.back() == kRoot && pending_ < 5) return &root[pending_];
    if (stack_.back() == kCell && pending_ < 3) return &cells[current_].fields[pending_];
    return nullptr;
  }
  void MarkNotInteger() {
    if (!stack_.empty() && stack_.back() == kRoot && pending_ == kArraySlot) {
      arrayState = kArrayNotArray;
    } else if (IntField* field = PendingField()) {
      field->state = IntField::kNotInteger;
    }
  }
  void ElementNotObject() {
    const size_t index = cellCount++;
    if (index < cells.size()) cells[index].notObject = true;
  }
  bool Scalar(bool integer, long double value) {
    if (stack_.empty()) {
      rootNotObject = true;
      return false;
    }
    if (stack_.back() == kCells) {
      ElementNotObject();
      return true;
    }
    if (!integer) {
      MarkNotInteger();
    } else if (stack_.back() == kRoot && pending_ == kArraySlot) {
      arrayState = kArrayNotArray;
    } else if (IntField* field = PendingField()) {
      field->SetInteger(value);
    }
    return true;
  }
};

bool CheckCell(const CellFields& read, int index, StageCell& out, std::string& problem) {
  const std::string where = "cell " + std::to_string(index) + " (x " +
                            std::to_string(index / PieceRules::kMapRows) + ", y " +
                            std::to_string(index % PieceRules::kMapRows) + "): ";
  if (read.notObject) {
    problem = where + "not an object";
    return false;
  }
  std::string inner;
  for (int i = 0; i < 3; ++i) {
    if (read.fields[i].Problem(kCellKeys[i], inner)) {
      problem = where + inner;
      return false;
    }
  }
  // Every integer is taken as it is: a type the board has no kind for is a free cell, the
  // item kind is the editor's note, a count below 1 lays no footprint.
  out = {read.fields[0].value, read.fields[1].value, read.fields[2].value};
  return true;
}

bool CheckStage(const StageSax& read, StageMap& map, std::string& problem) {
  for (int i = 0; i < 5; ++i) {
    if (read.root[i].Problem(kRootKeys[i], problem)) return false;
  }
  map.stageNumber = read.root[0].value;
  map.areaLeft = read.root[1].value;
  map.areaTop = read.root[2].value;
  map.areaRight = read.root[3].value;
  map.areaBottom = read.root[4].value;
  const auto inRange = [](int first, int last, int max) {
    return first >= 0 && first <= last && last < max;
  };
  if (!inRange(map.areaLeft, map.areaRight, PieceRules::kMapColumns) ||
      !inRange(map.areaTop, map.areaBottom, PieceRules::kMapRows)) {
    problem = "play area (" + std::to_string(map.areaLeft) + ", " + std::to_string(map.areaTop) +
              ") to (" + std::to_string(map.areaRight) + ", " + std::to_string(map.areaBottom) +
              ") is not inside the map from (0, 0) to (6, 6)";
    return false;
  }
  if (read.arrayState == StageSax::kArrayMissing) {
    problem = "missing key PIPE_ARRAY_";
    return false;
  }
  if (read.arrayState == StageSax::kArrayNotArray) {
    problem = "PIPE_ARRAY_ is not an array";
    return false;
  }
  if (read.cellCount != PieceRules::kMapCellCount) {
    problem = "PIPE_ARRAY_ holds " + std::to_string(read.cellCount) + " cells, not 49";
    return false;
  }
  for (int k = 0; k < PieceRules::kMapCellCount; ++k) {
    if (!CheckCell(read.cells[k], k, map.cells[k], problem)) return false;
  }
  return true;
}

}  // namespace

StageReadResult ReadStageText(std::string_view text, std::string_view source) {
  StageReadResult result;
  StageSax read;
  const bool parsed = json::sax_parse(text.begin(), text.end(), &read);
  std::string problem;
  if (read.rootNotObject) {
    problem = "the text is not a JSON object";
  } else if (!parsed) {
    problem = "the text is not valid JSON";
  } else {
    StageMap map;
    if (CheckStage(read, map, problem)) {
      result.ok = true;
      result.map = map;
      return result;
    }
  }
  result.error = std::string(source) + ": " + problem;
  return result;
}

StageReadResult ReadStageFile(const std::string& path) {
  constexpr std::streamoff kMaxStageBytes = 1 << 20;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    StageReadResult missing;
    missing.error = path + ": the file cannot be opened";
    return missing;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxStageBytes) {
    StageReadResult tooBig;
    tooBig.error = path + ": the file is too large for a stage";
    return tooBig;
  }
  in.seekg(0, std::ios::beg);
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), size);
  if (!in) {
    StageReadResult failed;
    failed.error = path + ": the file cannot be read";
    return failed;
  }
  return ReadStageText(text, path);
}

std::string StagePlayProblem(const StageMap& map) {
  int sources = 0, fish = 0, pipes = 0;
  for (int x = map.areaLeft; x <= map.areaRight; ++x) {
    for (int y = map.areaTop; y <= map.areaBottom; ++y) {
      if (x < 0 || y < 0 || x >= PieceRules::kMapColumns || y >= PieceRules::kMapRows) continue;
      const KindGroup group = KindInfo(static_cast<PieceKind>(map.Cell(x, y).kind)).group;
      sources += group == KindGroup::Source;
      fish += group == KindGroup::Fish;
      pipes += group == KindGroup::Pipe;
    }
  }
  std::string problem;
  const auto add = [&problem](const std::string& what) {
    problem += (problem.empty() ? "" : ", ") + what;
  };
  if (sources == 0) add("no water source");
  if (sources > 1) add(std::to_string(sources) + " water sources");
  if (fish == 0) add("no fish");
  if (pipes == 0) add("no pipe to lay");
  return problem;
}

std::string WriteStageText(const StageMap& map) {
  std::string out;
  out.reserve(2200);
  const auto field = [&out](const char* key, int value, bool comma) {
    out += '"';
    out += key;
    out += "\":";
    out += std::to_string(value);
    if (comma) out += ',';
  };
  out += '{';
  field("MAP_INDEX_", map.stageNumber, true);
  field("START_X_", map.areaLeft, true);
  field("START_Y_", map.areaTop, true);
  field("FINISH_X_", map.areaRight, true);
  field("FINISH_Y_", map.areaBottom, true);
  out += "\"PIPE_ARRAY_\":[";
  for (int k = 0; k < PieceRules::kMapCellCount; ++k) {
    const StageCell& cell = map.cells[k];
    if (k > 0) out += ',';
    out += '{';
    field("PIPE_TYPE_", cell.kind, true);
    field("ITEM_", cell.item, true);
    field("ITEM_COUNT_", cell.itemCount, false);
    out += '}';
  }
  out += "]}";
  return out;
}

namespace {

// The temporary file of a save to `name`: ".<name>.tmp-<pid>-<n>", a dot name beside the
// stage that the game never reads, with the saving game's pid so that the left-overs of a
// killed save can be told from the file of a save still under way in another game.
std::string TemporaryPrefix(const std::string& name) { return "." + name + ".tmp-"; }

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Removes what killed saves to `name` left in `folder`: the temporary files of games that
// are gone, and the fixed "<name>.tmp" of older versions. Only names, never link targets.
void SweepLeftovers(const std::filesystem::path& folder, const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path oldTemporary = folder / (name + ".tmp");
  const fs::file_status status = fs::symlink_status(oldTemporary, ec);
  if (fs::is_regular_file(status) || fs::is_symlink(status)) fs::remove(oldTemporary, ec);
  const std::string prefix = TemporaryPrefix(name);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (!entry.starts_with(prefix)) continue;
    const std::string rest = entry.substr(prefix.size());
    long pid = 0;
    const auto [last, bad] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (bad != std::errc() || last == rest.data() || *last != '-' || pid <= 0) continue;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

}  // namespace

std::string WriteStageFile(const std::string& path, const StageMap& map) {
  namespace fs = std::filesystem;
  static std::atomic<unsigned> counter{0};
  const std::string text = WriteStageText(map);
  const fs::path file(path);
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const std::string name = file.filename().string();
  // The folder is opened once: the temporary file, the rename and the flush all happen in
  // this one folder, even if a link is swapped in for its path meanwhile.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return path + ": the folder cannot be opened (" + std::strerror(errno) + ")";
  SweepLeftovers(folder, name);
  // A fresh name, made here and never followed: a link or file planted beside the stage
  // makes the open fail (and the next name is tried) instead of receiving the text.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
    temporary =
        TemporaryPrefix(name) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const std::string problem =
        path + ": the file cannot be created (" + std::strerror(errno) + ")";
    ::close(dir);
    return problem;
  }
  std::string problem;
  if (!WriteAll(fd, text)) {
    problem = path + ": writing failed (" + std::strerror(errno) + ")";
  } else if (::fsync(fd) != 0) {
    // The text must be on the disk before the name points at it, or a power cut could
    // leave an empty stage under the old name.
    problem = path + ": the text cannot be flushed to the disk (" + std::strerror(errno) + ")";
  }
  if (::close(fd) != 0 && problem.empty()) {
    problem = path + ": writing failed (" + std::strerror(errno) + ")";
  }
  if (problem.empty() && ::renameat(dir, temporary.c_str(), dir, name.c_str()) != 0) {
    problem = path + ": the file cannot be replaced (" + std::strerror(errno) + ")";
  }
  if (!problem.empty()) {
    ::unlinkat(dir, temporary.c_str(), 0);
  } else if (::fsync(dir) != 0) {
    // The rename lasts through a power cut only once the folder itself is flushed.
    problem = path + ": the folder cannot be flushed to the disk";
  }
  ::close(dir);
  return problem;
}
