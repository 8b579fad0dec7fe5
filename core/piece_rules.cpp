// Path formatting and the map items' names.
#include "core/piece_rules.h"

#include <cstdlib>

// Builds stage paths by running a pattern picked by game mode through FormatNumber, and turns item
// kinds into fixed labels. No state is kept, and the labels view string literals, so they outlive
// any caller. A value outside the switch ends as ISIT_UNKNOWN.
std::string_view PieceRules::ItemKindLabel(MapItemKind kind) {
  switch (kind) {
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
        // The colon is not counted: ":000" has size 4 and gives 3 digits, so 7 becomes "007" while
        // 1000 keeps all four.
        if (!format.empty() && format[0] == ':') digits = format.size() - 1;
        std::string text = std::to_string(std::abs(static_cast<long long>(number)));
        if (text.size() < digits) text.insert(0, digits - text.size(), '0');
        if (number < 0) out += '-';
        out += text;
        i = close + 1;
        continue;
      }
    }
    // Ordinary characters land here, and so does a "{0" with no closing brace, which is copied as
    // it stands.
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
