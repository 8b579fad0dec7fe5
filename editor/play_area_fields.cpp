// Reading, keeping and writing the play-area fields.
#include "editor/play_area_fields.h"

#include <charconv>
#include <string>

#include "core/piece_rules.h"

namespace {

// Turns the text of four fields into a play area and back. Reading is all or nothing: one field
// without a number gives no area. KeepInsideTheMap builds on Read and writes back the corrected
// values, without change events, so a correction does not start another round.
std::optional<int> FieldNumber(const eng::Ref<eng::InputField>& field) {
  const eng::InputField* f = field.get();
  return ParseFieldInt(f ? f->text() : std::string());
}

void WriteField(const eng::Ref<eng::InputField>& field, int value) {
  if (eng::InputField* f = field.get()) f->SetTextWithoutNotify(std::to_string(value));
}

}  // namespace

std::optional<int> ParseFieldInt(std::string_view text) {
  int value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (text.empty()) return std::nullopt;
  auto [stop, error] = std::from_chars(begin, end, value);
  // Rejects text with anything left over, such as "12a", and numbers that do not fit an int.
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

void PlayAreaFields::Reset() { Write(PlayArea{}); }

std::optional<PlayArea> PlayAreaFields::Read() const {
  const auto firstColumn = FieldNumber(firstColumnField);
  const auto firstRow = FieldNumber(firstRowField);
  const auto lastColumn = FieldNumber(lastColumnField);
  const auto lastRow = FieldNumber(lastRowField);
  if (!firstColumn || !firstRow || !lastColumn || !lastRow) return std::nullopt;
  return PlayArea{*firstColumn, *firstRow, *lastColumn, *lastRow};
}

std::optional<PlayArea> PlayAreaFields::KeepInsideTheMap() {
  std::optional<PlayArea> typed = Read();
  if (!typed) return std::nullopt;
  // A reference, so each correction below changes the returned area together with its field.
  PlayArea& a = *typed;
  if (a.firstColumn < 0) WriteField(firstColumnField, a.firstColumn = 0);
  if (a.firstRow < 0) WriteField(firstRowField, a.firstRow = 0);
  // The last corner is fixed before the first is compared with it, and a negative value goes to
  // the far edge, not to 0.
  if (a.lastColumn >= PieceRules::kMapColumns || a.lastColumn < 0) {
    WriteField(lastColumnField, a.lastColumn = PieceRules::kMapColumns - 1);
  }
  if (a.lastRow >= PieceRules::kMapRows || a.lastRow < 0) {
    WriteField(lastRowField, a.lastRow = PieceRules::kMapRows - 1);
  }
  // An area of 5 to 3 becomes 3 to 3: the first corner gives way and one column remains.
  if (a.firstColumn >= a.lastColumn) WriteField(firstColumnField, a.firstColumn = a.lastColumn);
  if (a.firstRow >= a.lastRow) WriteField(firstRowField, a.firstRow = a.lastRow);
  return typed;
}

void PlayAreaFields::Write(const PlayArea& area) {
  WriteField(firstColumnField, area.firstColumn);
  WriteField(firstRowField, area.firstRow);
  WriteField(lastColumnField, area.lastColumn);
  WriteField(lastRowField, area.lastRow);
}

bool PlayAreaFields::AnyFocused() const {
  for (const auto* field : {&firstColumnField, &firstRowField, &lastColumnField, &lastRowField}) {
    if (field->get() && field->get()->isFocused()) return true;
  }
  return false;
}
