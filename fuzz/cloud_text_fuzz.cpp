// Fuzz target: the cloud text, fetched by a load the player asks for. Whatever the cloud
// variable holds, the load answers once: true only when it is Base64 of a valid save text,
// and then that record is both stored and in play; otherwise the player's stored record
// and the one in play stay exactly as they were.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/base64.h"
#include "data/player_data.h"
#include "data/pref_keys.h"
#include "data/save_text.h"
#include "platform/cloud.h"
#include "platform/engine.h"
#include "platform/headless/headless_system.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "services/cloud_save.h"

namespace {

// A cloud that holds one variable and answers a load when told to.
class FuzzCloud : public eng::cloud::CloudService {
 public:
  eng::cloud::Events events;
  std::string variable;
  bool loadAsked = false;
  void Subscribe(const void*, eng::cloud::Events e) override { events = std::move(e); }
  void Unsubscribe(const void*) override { events = {}; }
  bool IsSignedIn() const override { return false; }
  void SignIn(std::function<void(bool)> onDone) override { onDone(false); }
  void SignOut() override {}
  std::string GetString(std::string_view) const override { return variable; }
  bool SetString(std::string_view, std::string value) override {
    variable = std::move(value);
    return true;
  }
  void Save() override {}
  void Load() override { loadAsked = true; }
  void ShowAchievements(const std::vector<eng::cloud::Achievement>&) override {}
  void ShowLeaderboard(std::string_view, std::int64_t) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses: the rest as the variable itself, or the rest Base64-coded, so
  // the save-text reader behind the decoder is reached as often as the decoder.
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool encode = (data[0] & 1) != 0;

  eng::ScopedLogCapture quiet;
  auto cloud = std::make_shared<FuzzCloud>();
  cloud->variable = encode ? EncodeBase64(rest) : std::string(rest);
  auto engine = std::make_unique<eng::headless::TestEngine>();
  engine->engine().services().Put<eng::cloud::CloudService>(cloud);
  eng::HeadlessSystem system(eng::FixedEnvironment({{"LANG", "de_DE.UTF-8"}}));
  eng::Preferences store{std::filesystem::path()};  // in memory
  engine->engine().SetSystem(&system);
  engine->engine().SetPreferences(&store);

  // A player with progress, stored (the text is made once: saving is the slow part).
  static const std::string before = [] {
    PlayerRecord record;
    record.hints = 9;
    record.classicStagesWon = 40;
    record.stageScores[39].stars = 3;
    return SaveTextOf(record);
  }();
  if (!store.SetString(PrefKeys::kSaveText, before)) std::abort();
  PlayerData& records = eng::GetService<PlayerData>();
  records.LoadRecord(false);
  if (records.CurrentSaveText() != before) std::abort();

  int answers = 0;
  bool answer = false;
  eng::GetService<CloudSave>().LoadFromCloud([&](bool ok) {
    ++answers;
    answer = ok;
  });
  engine->Step(2);
  if (!cloud->loadAsked || !cloud->events.loadComplete) std::abort();
  cloud->events.loadComplete(true);
  engine->Step(3);
  if (answers != 1) std::abort();

  const std::optional<std::string> decoded = DecodeBase64(cloud->variable);
  const bool valid = decoded && !cloud->variable.empty() && ReadSaveText(*decoded);
  if (answer != valid) std::abort();
  if (answer) {
    if (store.GetString(PrefKeys::kSaveText) != records.CurrentSaveText()) std::abort();
  } else {
    if (store.GetString(PrefKeys::kSaveText) != before || records.CurrentSaveText() != before)
      std::abort();
  }
  engine->engine().Shutdown();
  engine.reset();
  return 0;
}
