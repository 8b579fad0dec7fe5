// PlayAreaFields: the stage editor's four play-area fields (first column, first row, last
// column, last row). As they are typed they are kept within the map and in order; a save
// reads them whole.
#pragma once

#include <optional>
#include <string_view>

#include "platform/object.h"
#include "platform/ui.h"

// The cells of the map a stage is played on, both corners included.
struct PlayArea {
  int firstColumn = 0, firstRow = 0, lastColumn = 1, lastRow = 1;
};

class PlayAreaFields {
 public:
  eng::Ref<eng::InputField> firstColumnField, firstRowField, lastColumnField, lastRowField;

  // The area of a new map: (0, 0) to (1, 1).
  void Reset();
  // The area as typed, or none when a field holds no number.
  std::optional<PlayArea> Read() const;
  // The area as typed, kept within the map and in order, with the corrected fields written
  // back; none (and nothing written) when a field holds no number.
  std::optional<PlayArea> KeepInsideTheMap();
  // Writes an area without the fields' change events, so no half-written area is kept to
  // an older corner on the way.
  void Write(const PlayArea& area);
  // A field is being typed into.
  bool AnyFocused() const;
};

// Reads a whole field as a decimal integer (an optional '-' and digits that fit an int).
std::optional<int> ParseFieldInt(std::string_view text);
