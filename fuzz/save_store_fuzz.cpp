// Fuzz target: the player record's load from the preference store. Whatever text is stored
// under "Save", loading it never loses it: a readable text stays stored as it was and is
// the record in play; an unreadable one lands byte for byte under its backup key before a
// fresh record takes its place.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "data/player_data.h"
#include "data/pref_keys.h"
#include "data/save_text.h"
#include "platform/engine.h"
#include "platform/headless/headless_system.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"
#include "platform/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  eng::ScopedLogCapture quiet;
  auto engine = std::make_unique<eng::headless::TestEngine>();
  eng::HeadlessSystem system(eng::FixedEnvironment({{"LANG", "en_US.UTF-8"}}));
  eng::Preferences store{std::filesystem::path()};  // in memory
  engine->engine().SetSystem(&system);
  engine->engine().SetPreferences(&store);
  if (!store.SetString(PrefKeys::kSaveText, text)) std::abort();

  PlayerData& manager = eng::GetService<PlayerData>();
  manager.LoadRecord(false);
  if (!manager.isLoaded()) std::abort();

  const std::unique_ptr<PlayerRecord> readable = ReadSaveText(text);
  const std::string backupKey =
      std::string(PlayerData::kBackupKeyPrefix) + std::to_string(system.UnixTime());
  if (readable) {
    if (store.GetString(PrefKeys::kSaveText) != text || store.HasKey(backupKey)) std::abort();
    if (manager.CurrentSaveText() != SaveTextOf(*readable)) std::abort();
  } else {
    if (store.GetString(backupKey) != text) std::abort();
    if (store.GetString(PrefKeys::kSaveText) != manager.CurrentSaveText()) std::abort();
  }
  engine->engine().Shutdown();
  engine.reset();
  return 0;
}
