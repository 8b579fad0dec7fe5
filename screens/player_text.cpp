// The player's language, the string table's texts in it, and the font rule.
#include "screens/player_text.h"

#include "data/player_data.h"
#include "data/strings.h"
#include "platform/engine.h"

namespace widgets {

// Reads the language number from the player's record on each call and keeps no copy, so a changed
// setting counts from the next call. The font face is derived from that language, while Localized
// leaves the language to the Strings service.
Language PlayerLanguage() {
  PlayerData& user = eng::GetService<PlayerData>();
  return LanguageFromNumber(user.record().settings.language);
}

std::string Localized(StringId id) { return eng::GetService<Strings>().Text(id); }

eng::TextLanguage TextLanguageOf(Language language) {
  switch (language) {
    case kKorean:
      return eng::TextLanguage::Korean;
    case kJapanese:
      return eng::TextLanguage::Japanese;
    case kChineseSimplified:
      return eng::TextLanguage::SimplifiedChinese;
    // A new language lands here until it has its own case.
    default:
      return eng::TextLanguage::Latin;
  }
}

eng::TextLanguage PlayerTextLanguage() { return TextLanguageOf(PlayerLanguage()); }

}  // namespace widgets
