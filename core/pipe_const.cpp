// Path formatting, type names and the drag offset of the piece rules.
#include "core/pipe_const.h"

#include <cstdio>
#include <cstdlib>

#include "core/core_log.h"

namespace {
// Answers questions about piece types from one table of number and name pairs, builds stage paths
// from patterns, and sets the shared drag offset. IsKnown_Type and Get_Type_Name both scan that
// table, so a number counts as known exactly when it has a name. The path methods choose a pattern
// by mode and leave the number to Format_Number. Only Set_Gap changes state: the static Move_Gap_.
struct TypeName {
  PIPE_TYPE type;
  std::string_view name;
};
// Holds a row for every PIPE_TYPE enumerator. A new enumerator needs a row too, or IsKnown_Type
// rejects its number and its name reads PT_UNKNOWN.
constexpr TypeName kTypeNames[] = {
    {PT_NONE, "PT_NONE"},
    {PT_U_B, "PT_U_B"},
    {PT_R_L, "PT_R_L"},
    {PT_R_B, "PT_R_B"},
    {PT_B_L, "PT_B_L"},
    {PT_U_L, "PT_U_L"},
    {PT_U_R, "PT_U_R"},
    {PT_U_R_L, "PT_U_R_L"},
    {PT_U_R_B, "PT_U_R_B"},
    {PT_R_B_L, "PT_R_B_L"},
    {PT_U_B_L, "PT_U_B_L"},
    {PT_U_R_B_L, "PT_U_R_B_L"},
    {PT_COUNT, "PT_COUNT"},
    {PT_START_WATER, "PT_START_WATER"},
    {PT_END_FISH, "PT_END_FISH"},
    {PT_ROCK_01, "PT_ROCK_01"},
    {PT_ROCK_02_TR, "PT_ROCK_02_TR"},
    {PT_ROCK_02_BR, "PT_ROCK_02_BR"},
    {PT_ROCK_02_BL, "PT_ROCK_02_BL"},
    {PT_ROCK_02_TL, "PT_ROCK_02_TL"},
    {PT_END_FISH_02, "PT_END_FISH_02"},
    {PT_END_FISH_03, "PT_END_FISH_03"},
    {PT_TOTAL_COUNT, "PT_TOTAL_COUNT"},
    {PT_FISH_WAIT_BACK, "PT_FISH_WAIT_BACK"},
    {PT_U_B_FILL, "PT_U_B_FILL"},
    {PT_R_L_FILL, "PT_R_L_FILL"},
    {PT_R_B_FILL, "PT_R_B_FILL"},
    {PT_B_L_FILL, "PT_B_L_FILL"},
    {PT_U_L_FILL, "PT_U_L_FILL"},
    {PT_U_R_FILL, "PT_U_R_FILL"},
    {PT_U_R_L_FILL, "PT_U_R_L_FILL"},
    {PT_U_R_B_FILL, "PT_U_R_B_FILL"},
    {PT_R_B_L_FILL, "PT_R_B_L_FILL"},
    {PT_U_B_L_FILL, "PT_U_B_L_FILL"},
    {PT_U_R_B_L_FILL, "PT_U_R_B_L_FILL"},
    {PT_COUNT_FILL, "PT_COUNT_FILL"},
    {PT_END_FISH_FILL, "PT_END_FISH_FILL"},
    {PT_END_FISH_02_FILL, "PT_END_FISH_02_FILL"},
    {PT_END_FISH_03_FILL, "PT_END_FISH_03_FILL"},
    {PT_FISH_WAIT_BACK_FILL, "PT_FISH_WAIT_BACK_FILL"},
    {PT_NONE_1, "PT_NONE_1"},
    {S_JEWEL, "S_JEWEL"},
    {S_COIN, "S_COIN"},
    {S_CARROT, "S_CARROT"},
    {S_FOOTPRINT, "S_FOOTPRINT"},
    {S_CARROT_SUCCESS, "S_CARROT_SUCCESS"},
};
}  // namespace

// Takes a plain int so a raw number can be tested before it is used as a type. The numbering has
// gaps, so a range test would not do: 22 and 24 are known, 23 is not.
bool PIPECONST::IsKnown_Type(int value) {
  for (const auto& entry : kTypeNames) {
    if (entry.type == value) return true;
  }
  return false;
}

std::string_view PIPECONST::Get_Type_Name(PIPE_TYPE pType) {
  for (const auto& entry : kTypeNames) {
    if (entry.type == pType) return entry.name;
  }
  return "PT_UNKNOWN";
}

std::string_view PIPECONST::Get_Item_Type_Name(MAP_ITEM_TYPE type) {
  switch (type) {
    case ISIT_NONE:
      return "ISIT_NONE";
    case ISIT_FOOTPRINT:
      return "ISIT_FOOTPRINT";
    case ISIT_CARROT:
      return "ISIT_CARROT";
    case ISIT_COIN_BEFORE:
      return "ISIT_COIN_BEFORE";
    case ISIT_COUNT:
      return "ISIT_COUNT";
  }
  return "ISIT_UNKNOWN";
}

void PIPECONST::Set_Gap(float screenHeight) {
  // The vertical offset grows with screen height: 1270 gives 120, 1905 gives 180. The horizontal
  // offset becomes 0, replacing the initial -120.
  Move_Gap_ = {0.0f, screenHeight / 1270.0f * 120.0f, 0.0f};
  char text[32];
  std::snprintf(text, sizeof text, "%g", Move_Gap_.y);
  Core_Log_Info(std::string("gap ") + text);
}

std::string PIPECONST::Format_Number(std::string_view pattern, int number) {
  std::string out;
  out.reserve(pattern.size() + 8);
  size_t i = 0;
  while (i < pattern.size()) {
    // compare stops at the pattern's end, so testing two characters at the last position is still
    // in range.
    if (pattern.compare(i, 2, "{0") == 0) {
      const size_t close = pattern.find('}', i);
      if (close != std::string_view::npos) {
        const std::string_view format = pattern.substr(i + 2, close - i - 2);
        size_t digits = 0;
        if (!format.empty() && format[0] == ':') digits = format.size() - 1;
        // Widening comes before abs because the lowest int has no positive counterpart in int. The
        // sign is added after the padding, so -7 with three digits gives "-007".
        std::string text = std::to_string(std::abs(static_cast<long long>(number)));
        if (text.size() < digits) text.insert(0, digits - text.size(), '0');
        if (number < 0) out += '-';
        out += text;
        // Resumes after the brace, so text such as ".json" is kept and later placeholders get the
        // same number.
        i = close + 1;
        continue;
      }
    }
    out += pattern[i++];
  }
  return out;
}

std::string PIPECONST::Get_Map_Path(int stage, PIPEGAME_TYPE mode) {
  return Format_Number(mode == PGT_ROTATION ? MAP_DATA_LOCATION_R_ : MAP_DATA_LOCATION_, stage);
}

std::string PIPECONST::Get_Map_Save_Path(int stage, PIPEGAME_TYPE mode) {
  return Format_Number(mode == PGT_ROTATION ? MAP_DATA_LOCATION_SAVE_R_ : MAP_DATA_LOCATION_SAVE_,
                       stage);
}
