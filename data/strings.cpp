// Loads the string table through the engine's assets and looks texts up by position.
#include "data/strings.h"

#include "data/player_data.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {

// The language of the player record, or English when there is no record manager.
Language RecordLanguage() {
  PlayerData& playerData = eng::GetService<PlayerData>();
  return playerData.record->settings.language;
}

}  // namespace

void Strings::LoadStringTable() {
  if (isLoaded) return;
  eng::Engine* engine = eng::CurrentEngine();
  if (!engine || !engine->assets()) {
    eng::LogError("String_Manager: no assets to load the string table from");
    return;
  }
  isLoaded = true;
  const std::string text = engine->assets()->LoadText(kAssetPath);
  std::string reason;
  if (text.empty()) {
    eng::LogError(std::string("String_Manager: the string table \"") + kAssetPath +
                  "\" is missing or empty; texts stay empty");
  } else if (!ReadStringTable(text, table, &reason)) {
    eng::LogError(std::string("String_Manager: the string table \"") + kAssetPath +
                  "\" cannot be read (" + reason + "); texts stay empty");
  } else if (table.entries.size() < static_cast<size_t>(kStringIdCount)) {
    eng::LogWarning("String_Manager: the string table has " + std::to_string(table.entries.size()) +
                    " entries, the game uses " + std::to_string(kStringIdCount));
  }
}

std::string Strings::TextIn(StringId si, Language language) const {
  if (si < 0 || static_cast<size_t>(si) >= table.entries.size()) return std::string();
  if (language == kLanguageCount) language = RecordLanguage();
  return GetString(si, language);
}

std::string Strings::GetString(int32_t index, Language language) const {
  if (index < 0 || static_cast<size_t>(index) >= table.entries.size()) return std::string();
  return table.entries[static_cast<size_t>(index)].Column(language);
}
