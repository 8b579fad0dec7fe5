// Path formatting, type names and the drag offset of the piece rules.
#include "core/piece_rules.h"

#include <cstdio>
#include <cstdlib>

#include "core/core_log.h"

namespace {
struct KindLabelEntry {
  PieceKind type;
  std::string_view name;
};
constexpr KindLabelEntry kKindLabels[] = {
    {kNoPiece, "PT_NONE"},
    {kStraightTopBottom, "PT_U_B"},
    {kStraightRightLeft, "PT_R_L"},
    {kCornerRightBottom, "PT_R_B"},
    {kCornerBottomLeft, "PT_B_L"},
    {kCornerTopLeft, "PT_U_L"},
    {kCornerTopRight, "PT_U_R"},
    {kTeeTopRightLeft, "PT_U_R_L"},
    {kTeeTopRightBottom, "PT_U_R_B"},
    {kTeeRightBottomLeft, "PT_R_B_L"},
    {kTeeTopBottomLeft, "PT_U_B_L"},
    {kCross, "PT_U_R_B_L"},
    {kPipeKindsEnd, "PT_COUNT"},
    {kWaterSource, "PT_START_WATER"},
    {kFishLook1, "PT_END_FISH"},
    {kRock, "PT_ROCK_01"},
    {kBigRockTopRight, "PT_ROCK_02_TR"},
    {kBigRockBottomRight, "PT_ROCK_02_BR"},
    {kBigRockBottomLeft, "PT_ROCK_02_BL"},
    {kBigRockTopLeft, "PT_ROCK_02_TL"},
    {kFishLook2, "PT_END_FISH_02"},
    {kFishLook3, "PT_END_FISH_03"},
    {kBoardKindsEnd, "PT_TOTAL_COUNT"},
    {kPictureFishBasin, "PT_FISH_WAIT_BACK"},
    {kPictureWetStraightTopBottom, "PT_U_B_FILL"},
    {kPictureWetStraightRightLeft, "PT_R_L_FILL"},
    {kPictureWetCornerRightBottom, "PT_R_B_FILL"},
    {kPictureWetCornerBottomLeft, "PT_B_L_FILL"},
    {kPictureWetCornerTopLeft, "PT_U_L_FILL"},
    {kPictureWetCornerTopRight, "PT_U_R_FILL"},
    {kPictureWetTeeTopRightLeft, "PT_U_R_L_FILL"},
    {kPictureWetTeeTopRightBottom, "PT_U_R_B_FILL"},
    {kPictureWetTeeRightBottomLeft, "PT_R_B_L_FILL"},
    {kPictureWetTeeTopBottomLeft, "PT_U_B_L_FILL"},
    {kPictureWetCross, "PT_U_R_B_L_FILL"},
    {kPictureWetPipeKindsEnd, "PT_COUNT_FILL"},
    {kPictureWetFishLook1, "PT_END_FISH_FILL"},
    {kPictureWetFishLook2, "PT_END_FISH_02_FILL"},
    {kPictureWetFishLook3, "PT_END_FISH_03_FILL"},
    {kPictureWetFishBasin, "PT_FISH_WAIT_BACK_FILL"},
    {kPictureTileAlternate, "PT_NONE_1"},
    {kPictureJewel, "S_JEWEL"},
    {kPictureCoin, "S_COIN"},
    {kPictureCarrot, "S_CARROT"},
    {kPictureFootprint, "S_FOOTPRINT"},
    {kPictureCarrotCollected, "S_CARROT_SUCCESS"},
};
}  // namespace

bool PieceRules::IsKnownKind(int value) {
  for (const auto& entry : kKindLabels) {
    if (entry.type == value) return true;
  }
  return false;
}

std::string_view PieceRules::KindLabel(PieceKind pType) {
  for (const auto& entry : kKindLabels) {
    if (entry.type == pType) return entry.name;
  }
  return "PT_UNKNOWN";
}

std::string_view PieceRules::ItemKindLabel(MapItemKind type) {
  switch (type) {
    case kItemUnset:
      return "ISIT_NONE";
    case kItemFootprint:
      return "ISIT_FOOTPRINT";
    case kItemCarrot:
      return "ISIT_CARROT";
    case kItemCoin:
      return "ISIT_COIN_BEFORE";
    case kNoItem:
      return "ISIT_COUNT";
  }
  return "ISIT_UNKNOWN";
}

void PieceRules::SetDropOffsetForScreen(float screenHeight) {
  dropOffset = {0.0f, screenHeight / 1270.0f * 120.0f, 0.0f};
  char text[32];
  std::snprintf(text, sizeof text, "%g", dropOffset.y);
  CoreLogInfo(std::string("gap ") + text);
}

std::string PieceRules::FormatNumber(std::string_view pattern, int number) {
  std::string out;
  out.reserve(pattern.size() + 8);
  size_t i = 0;
  while (i < pattern.size()) {
    if (pattern.compare(i, 2, "{0") == 0) {
      const size_t close = pattern.find('}', i);
      if (close != std::string_view::npos) {
        const std::string_view format = pattern.substr(i + 2, close - i - 2);
        size_t digits = 0;
        if (!format.empty() && format[0] == ':') digits = format.size() - 1;
        std::string text = std::to_string(std::abs(static_cast<long long>(number)));
        if (text.size() < digits) text.insert(0, digits - text.size(), '0');
        if (number < 0) out += '-';
        out += text;
        i = close + 1;
        continue;
      }
    }
    out += pattern[i++];
  }
  return out;
}

std::string PieceRules::StageAssetPath(int stage, GameMode mode) {
  return FormatNumber(mode == kRotationMode ? kRotationStagePathPattern : kStagePathPattern, stage);
}

std::string PieceRules::StageSavePath(int stage, GameMode mode) {
  return FormatNumber(mode == kRotationMode ? kRotationStageSavePathPattern : kStageSavePathPattern,
                      stage);
}
