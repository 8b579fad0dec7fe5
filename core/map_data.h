// One stage map: the 7 x 7 cells, the play area and the footprints, with the stage file
// reader (which checks everything and names the file and the problem) and the writer
// (keys in file order, no whitespace, integers only).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/pipe_const.h"

struct JSON_PIPE {
  int PIPE_TYPE_ = 0;
  int ITEM_ = 0;
  int ITEM_COUNT_ = 0;
  friend bool operator==(const JSON_PIPE&, const JSON_PIPE&) = default;
};

struct JSON_MapData_Root {
  int MAP_INDEX_ = 0;
  int START_X_ = 0;
  int START_Y_ = 0;
  int FINISH_X_ = 0;
  int FINISH_Y_ = 0;
  // Element k is the cell x = k / 7, y = k % 7: down column 0, then column 1, ...
  std::array<JSON_PIPE, PIPECONST::MAP_CELL_COUNT_> PIPE_ARRAY_{};
  // [x][y] view of the same cells. It is bound at construction and on every copy, so it
  // never points into another record; Load() binds it again.
  std::array<std::array<JSON_PIPE*, PIPECONST::MAP_MAX_Y_>, PIPECONST::MAP_MAX_X_>
      PIPE_ARRAY_LOADED_{};

  JSON_MapData_Root() { Load(); }
  JSON_MapData_Root(const JSON_MapData_Root& other);
  JSON_MapData_Root& operator=(const JSON_MapData_Root& other);

  void Load();

  // The stored cell (x, y) of the 7 x 7 map; the caller keeps 0 <= x, y < 7.
  JSON_PIPE& Cell(int x, int y) { return PIPE_ARRAY_[x * PIPECONST::MAP_MAX_Y_ + y]; }
  const JSON_PIPE& Cell(int x, int y) const { return PIPE_ARRAY_[x * PIPECONST::MAP_MAX_Y_ + y]; }
  // Stored type of board cell (x, y) of the play area; PT_NONE outside the stored map.
  PIPE_TYPE Board_Type(int x, int y) const {
    const int mx = START_X_ + x;
    const int my = START_Y_ + y;
    if (mx < 0 || my < 0 || mx >= PIPECONST::MAP_MAX_X_ || my >= PIPECONST::MAP_MAX_Y_) {
      return PT_NONE;
    }
    return static_cast<PIPE_TYPE>(Cell(mx, my).PIPE_TYPE_);
  }
  int Width() const { return FINISH_X_ - START_X_ + 1; }
  int Height() const { return FINISH_Y_ - START_Y_ + 1; }

  friend bool operator==(const JSON_MapData_Root& a, const JSON_MapData_Root& b) {
    return a.MAP_INDEX_ == b.MAP_INDEX_ && a.START_X_ == b.START_X_ && a.START_Y_ == b.START_Y_ &&
           a.FINISH_X_ == b.FINISH_X_ && a.FINISH_Y_ == b.FINISH_Y_ &&
           a.PIPE_ARRAY_ == b.PIPE_ARRAY_;
  }
};

// Outcome of reading a stage; on failure `map` is an empty record and `error` says why.
struct MapReadResult {
  bool ok = false;
  JSON_MapData_Root map;
  std::string error;
};

// Reads stage text. `source` names the file in the error, e.g. "PM_007".
MapReadResult Read_Map_Json(std::string_view text, std::string_view source);
// Reads a stage file from disk.
MapReadResult Read_Map_File(const std::string& path);

// The stage text exactly as the editor writes it.
std::string Write_Map_Json(const JSON_MapData_Root& map);
// Writes the stage text to a file through a temporary file, so a failed write never leaves
// a half-written stage behind. Returns an empty string on success, else the problem.
std::string Write_Map_File(const std::string& path, const JSON_MapData_Root& map);
