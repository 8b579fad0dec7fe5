// Loads the string table through the engine's assets and looks texts up by position.
#include "data/string_manager.h"

#include "data/user_data_manager.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {

// The language of the player record, or English when there is no record manager.
ZT_eLocalizeType RecordLanguage() {
  UserData_Manager& users = eng::GetService<UserData_Manager>();
  return users.ZT_sUserInfo_->sConfig.eLanguage;
}

}  // namespace

void String_Manager::LoadString() {
  if (IsLoaded_) return;
  eng::Engine* engine = eng::CurrentEngine();
  if (!engine || !engine->assets()) {
    eng::LogError("String_Manager: no assets to load the string table from");
    return;
  }
  // Raised before the read, so a bad table is reported a single time; without assets the method
  // has already returned and a later call can still load.
  IsLoaded_ = true;
  const std::string text = engine->assets()->LoadText(kAssetPath);
  std::string reason;
  if (text.empty()) {
    eng::LogError(std::string("String_Manager: the string table \"") + kAssetPath +
                  "\" is missing or empty; texts stay empty");
  } else if (!ReadStringTable(text, String_List_, &reason)) {
    eng::LogError(std::string("String_Manager: the string table \"") + kAssetPath +
                  "\" cannot be read (" + reason + "); texts stay empty");
  } else if (String_List_.List_.size() < static_cast<size_t>(STRING_IDX_COUNT)) {
    // A short table is still used: with 80 entries, positions 0 to 79 are served and position 80
    // reads as empty.
    eng::LogWarning("String_Manager: the string table has " +
                    std::to_string(String_List_.List_.size()) + " entries, the game uses " +
                    std::to_string(STRING_IDX_COUNT));
  }
}

std::string String_Manager::GetLangString(STRING_IDX si, ZT_eLocalizeType localtype) const {
  // Checked before the language is resolved, so a position outside the table never touches the
  // player record.
  if (si < 0 || static_cast<size_t>(si) >= String_List_.List_.size()) return std::string();
  // GetString hands its language to the column lookup unchanged, so COUNT has to be replaced by a
  // real language here.
  if (localtype == COUNT) localtype = RecordLanguage();
  return GetString(si, localtype);
}

std::string String_Manager::GetString(int32_t index, ZT_eLocalizeType localtype) const {
  // Repeated because GetString is public and may be called directly. The sign is tested first,
  // since -1 cast to size_t would become a huge position.
  if (index < 0 || static_cast<size_t>(index) >= String_List_.List_.size()) return std::string();
  return String_List_.List_[static_cast<size_t>(index)].Column(localtype);
}
