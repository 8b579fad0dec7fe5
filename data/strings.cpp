// Loads the string table through the engine's assets and looks texts up by position.
#include "data/strings.h"

#include "data/player_data.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"

// Loads the localised texts once into a list and looks them up by position. LoadStringTable comes
// first; before it, or after a failed read, the list is empty and lookups return empty text. Text
// takes the language from the player record at each call, so a changed setting shows at the next
// lookup, and passes it to TextIn.
void Strings::LoadStringTable() {
  if (isLoaded_) return;
  eng::Engine* engine = eng::CurrentEngine();
  if (!engine || !engine->assets()) {
    eng::LogError("the game has no assets to load its texts from; texts stay empty");
    return;
  }
  isLoaded_ = true;
  const std::string text = engine->assets()->LoadText(kAssetPath);
  std::string reason;
  if (text.empty()) {
    eng::LogError(std::string("the string table \"") + kAssetPath +
                  "\" is missing or empty; texts stay empty");
  } else if (std::optional<std::vector<StringEntry>> entries = ReadStringTable(text, &reason)) {
    entries_ = std::move(*entries);
    if (entries_.size() < static_cast<size_t>(kStringIdCount)) {
      eng::LogWarning("the string table has " + std::to_string(entries_.size()) +
                      " entries and the game uses " + std::to_string(kStringIdCount) +
                      "; the missing texts stay empty");
    }
  } else {
    eng::LogError(std::string("the string table \"") + kAssetPath + "\" cannot be read (" + reason +
                  "); texts stay empty");
  }
}

std::string Strings::Text(StringId id) const {
  return TextIn(id, eng::GetService<PlayerData>().record().settings.language);
}

std::string Strings::TextIn(StringId id, Language language) const {
  // This only logs. The lookup goes on with the same value, and StringEntry::TextIn is what falls
  // back to English.
  if (language < kEnglish || language >= kLanguageCount) {
    eng::LogError("a text was asked for in language " + std::to_string(language) +
                  ", which the game does not have; the English text stands in");
  }
  // The negative test guards the cast: SI_NONE is -1 and would otherwise turn into a huge unsigned
  // position.
  if (id < 0 || static_cast<size_t>(id) >= entries_.size()) return std::string();
  return entries_[static_cast<size_t>(id)].TextIn(language);
}
