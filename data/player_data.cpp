// The player record's load and save against the preference store, and the game counters.
#include "data/player_data.h"

#include "data/language.h"
#include "data/pref_keys.h"
#include "data/save_text.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/system.h"

namespace {

eng::Preferences* Store() {
  eng::Engine* engine = eng::CurrentEngine();
  return engine ? engine->preferences() : nullptr;
}

}  // namespace

void PlayerData::LoadRecord(bool force) {
  if (isLoaded && !force) return;
  eng::Preferences* store = Store();
  if (!store) {
    eng::LogError("UserData_Manager: no preference store; playing as a new player");
    record = std::make_unique<PlayerRecord>();
    ResetToFirstRun();
    isLoaded = true;
    return;
  }
  if (!store->HasKey(PrefKeys::kSaveText)) {
    ResetToFirstRun();
    if (!SaveRecord()) {
      // Nothing to read back: go on with the new record in memory.
      isLoaded = true;
      return;
    }
  }
  const std::string text = store->GetString(PrefKeys::kSaveText);
  std::string reason;
  std::unique_ptr<PlayerRecord> loaded = ReadSaveText(text, &reason);
  if (loaded) {
    record = std::move(loaded);
  } else {
    StartNewPlayerAfterUnreadable(text, reason);
  }
  isLoaded = true;
}

void PlayerData::StartNewPlayerAfterUnreadable(const std::string& text, const std::string& reason) {
  eng::Preferences* store = Store();
  eng::Engine* engine = eng::CurrentEngine();
  const int64_t now = engine && engine->system() ? engine->system()->UnixTime() : 0;
  std::string key = kBackupKeyPrefix + std::to_string(now);
  for (int n = 2; store->HasKey(key); ++n)
    key = kBackupKeyPrefix + std::to_string(now) + "_" + std::to_string(n);
  eng::LogError("UserData_Manager: the stored \"Save\" text cannot be read (" + reason +
                "); it is kept under \"" + key + "\" and the game starts as a new player");
  pendingBackup_ = Backup{std::move(key), text};
  record = std::make_unique<PlayerRecord>();
  ResetToFirstRun();
  SaveRecord();
}

bool PlayerData::SaveRecord() { return SaveRecord(*record); }

bool PlayerData::SaveRecord(const PlayerRecord& record) {
  const std::string text = SaveTextOf(record);
  eng::Preferences* store = Store();
  if (!store) {
    eng::LogError("UserData_Manager: no preference store; the record is not saved");
    NoteSaveResult(false);
    return false;
  }
  // The backup goes in the same transaction, so "Save" is never replaced before it lands.
  eng::PreferenceBatch batch;
  if (pendingBackup_) batch.SetString(pendingBackup_->key, pendingBackup_->text);
  batch.SetString(PrefKeys::kSaveText, text);
  if (!store->Write(batch)) {
    eng::LogError("UserData_Manager: SaveFile failed, the stored record is unchanged: " +
                  store->lastError());
    NoteSaveResult(false);
    return false;
  }
  pendingBackup_.reset();
  // A store with no file keeps the record for this run only: the player is told as well.
  NoteSaveResult(store->state() != eng::Preferences::State::MemoryOnly);
  return true;
}

void PlayerData::NoteSaveResult(bool saved) {
  if (!saved && !lastSaveFailed_) saveFailureUnshown_ = true;
  if (saved) saveFailureUnshown_ = false;
  lastSaveFailed_ = !saved;
}

bool PlayerData::TakeSaveFailureNotice() {
  const bool notice = saveFailureUnshown_;
  saveFailureUnshown_ = false;
  return notice;
}

std::unique_ptr<PlayerRecord> PlayerData::Load(std::string_view text) {
  std::string reason;
  std::unique_ptr<PlayerRecord> record = ReadSaveText(text, &reason);
  if (!record) eng::LogError("UserData_Manager: not a valid save text (" + reason + ")");
  return record;
}

std::string PlayerData::CurrentSaveText() const { return SaveTextOf(*record); }

void PlayerData::ResetToFirstRun() {
  PlayerRecord& u = *record;
  u.hints = 3;
  u.settings.soundOn = true;
  u.settings.musicOn = true;
  u.settings.language = static_cast<Language>(DefaultLanguage());
  u.settings.termsAccepted = false;
  u.settings.privacyAccepted = false;
  u.winCount = 0;
  u.lossCount = 0;
  u.signedIn = false;
  u.basketCarrots = 0;
  u.classicStagesWon = 0;
  u.rotationStagesWon = 0;
  u.stageScores.fill(StageScore{});
}

int32_t PlayerData::DefaultLanguage() const {
  eng::Engine* engine = eng::CurrentEngine();
  const std::string locale =
      engine && engine->system() ? engine->system()->SystemLanguage() : std::string();
  return LanguageForLocale(locale);
}

void PlayerData::CountGameStarted(GameMode type) {
  if (type == kRotationMode) {
    ++rotationGamesStarted;
  } else {
    ++classicGamesStarted;
  }
}

InterstitialPick PlayerData::DecideInterstitial(const std::function<bool()>& isReadyNetworkA,
                                                const std::function<bool()>& isReadyNetworkB) {
  if (record->classicStagesWon < 10) return InterstitialPick::None;
  const int64_t total = int64_t{classicGamesStarted} + rotationGamesStarted;
  if (total - gamesAtLastAdDecision <= 3) return InterstitialPick::None;
  gamesAtLastAdDecision = static_cast<int32_t>(total);
  if (isReadyNetworkA && isReadyNetworkA()) return InterstitialPick::NetworkA;
  if (isReadyNetworkB && isReadyNetworkB()) return InterstitialPick::NetworkB;
  return InterstitialPick::None;
}
