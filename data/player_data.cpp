// The player record's load and save against the preference store.
#include "data/player_data.h"

#include "data/pref_keys.h"
#include "data/save_text.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/system.h"

namespace {

// Null when no engine is running or the engine has no store, so callers check the result. It is
// looked up afresh on each call and never cached.
eng::Preferences* PreferenceStore() {
  eng::Engine* engine = eng::CurrentEngine();
  return engine ? engine->preferences() : nullptr;
}

}  // namespace

void PlayerData::LoadRecord(bool force) {
  // Without force a second call leaves the record in memory alone. With force, changes not yet
  // saved are lost.
  if (isLoaded_ && !force) return;
  eng::Preferences* store = PreferenceStore();
  if (!store) {
    eng::LogError("there is no preference store; the game starts as a new player");
    // ResetToFirstRun leaves isReview untouched, so a new object is needed to clear that field as
    // well.
    record_ = std::make_unique<PlayerRecord>();
    ResetToFirstRun();
    isLoaded_ = true;
    return;
  }
  if (!store->HasKey(PrefKeys::kSaveText)) {
    // This must come before SaveRecord: once "Save" exists, the check inside takes the record as
    // present and gives no notice.
    NoteDamagedStoreWithoutRecord(*store);
    ResetToFirstRun();
    if (!SaveRecord()) {
      // Nothing to read back: go on with the new record in memory.
      isLoaded_ = true;
      return;
    }
  }
  // A first run also gets here after its save, so the new record goes through the same reader as
  // an old one.
  const std::string text = store->GetString(PrefKeys::kSaveText);
  std::string reason, altered;
  std::unique_ptr<PlayerRecord> loaded = ReadSaveText(text, &reason, &altered);
  if (loaded) {
    record_ = std::move(loaded);
    if (!altered.empty()) {
      // KeepAside only queues the text. Until the next successful save, the original stays under
      // "Save".
      const std::string key = KeepAside(text);
      eng::LogWarning("the saved record holds values the game reads otherwise (" + altered +
                      "); the stored text is kept under \"" + key + "\" before it is saved again");
    }
  } else {
    // "Save" exists here, so this only marks the damaged store as noted; the next call raises the
    // player's notice.
    NoteDamagedStoreWithoutRecord(*store);
    StartNewPlayerAfterUnreadable(text, reason);
  }
  isLoaded_ = true;
}

// The key is the prefix plus the Unix time, or 0 without a system clock. If
// "Save_Backup_1767225600" is taken, "Save_Backup_1767225600_2" is tried, then "_3" and so on.
std::string PlayerData::KeepAside(const std::string& text) {
  eng::Preferences* store = PreferenceStore();
  eng::Engine* engine = eng::CurrentEngine();
  const int64_t now = engine && engine->system() ? engine->system()->UnixTime() : 0;
  std::string key = kBackupKeyPrefix + std::to_string(now);
  const auto taken = [&](const std::string& k) {
    // A queued key is not in the store yet, so it has to be checked separately.
    return (store && store->HasKey(k)) || (pendingBackup_ && pendingBackup_->key == k);
  };
  for (int n = 2; taken(key); ++n)
    key = kBackupKeyPrefix + std::to_string(now) + "_" + std::to_string(n);
  pendingBackup_ = Backup{key, text};
  return key;
}

void PlayerData::NoteDamagedStoreWithoutRecord(const eng::Preferences& store) {
  if (store.state() != eng::Preferences::State::Recovered || damagedStoreNoted_) return;
  damagedStoreNoted_ = true;
  // An unreadable "Save" of its own is told as such by the caller.
  if (store.HasKey(PrefKeys::kSaveText)) return;
  eng::LogError(
      "the preference store was damaged and gave back no readable record; it is kept "
      "as " +
      store.keptAsideAs().string() + " and the game starts as a new player");
  keptAsideUnshown_ = true;
}

void PlayerData::StartNewPlayerAfterUnreadable(const std::string& text, const std::string& reason) {
  const std::string key = KeepAside(text);
  eng::LogError("the saved record cannot be read (" + reason + "); it is kept under \"" + key +
                "\" and the game starts as a new player");
  keptAsideUnshown_ = true;
  record_ = std::make_unique<PlayerRecord>();
  ResetToFirstRun();
  // Writes the queued backup and the new record together. If that fails, the backup stays queued
  // for the next save.
  SaveRecord();
}

bool PlayerData::SaveRecord() { return Store(*record_); }

bool PlayerData::InstallRecord(std::unique_ptr<PlayerRecord> record) {
  // Storing comes before the swap, so a failure leaves record_ and references to it valid; the
  // rejected record is destroyed.
  if (!record || !Store(*record)) return false;
  record_ = std::move(record);
  isLoaded_ = true;
  return true;
}

bool PlayerData::Store(const PlayerRecord& record) {
  const std::string text = SaveTextOf(record);
  eng::Preferences* store = PreferenceStore();
  if (!store) {
    eng::LogError("there is no preference store; the record is not saved");
    NoteSaveResult(false, Notice::SaveFailed);
    return false;
  }
  // The backup goes in the same transaction, so "Save" is never replaced before it lands.
  eng::PreferenceBatch batch;
  if (pendingBackup_) batch.SetString(pendingBackup_->key, pendingBackup_->text);
  batch.SetString(PrefKeys::kSaveText, text);
  if (!store->Write(batch)) {
    eng::LogError("the record could not be saved and the saved one is unchanged (" +
                  store->lastError() + ")");
    NoteSaveResult(false, Notice::SaveFailed);
    return false;
  }
  // Cleared only after the write succeeded; clearing it earlier would lose the unreadable text
  // when a write fails.
  pendingBackup_.reset();
  // A store with no file keeps the record for this run only: the player is told as well.
  NoteSaveResult(store->state() != eng::Preferences::State::MemoryOnly, Notice::ThisRunOnly);
  // A memory-only store still counts as success, so InstallRecord goes ahead while the player gets
  // ThisRunOnly.
  return true;
}

// Only the change from success to failure raises a notice: fail, fail, success, fail raises two.
// Later failures in a streak keep the first one's kind.
void PlayerData::NoteSaveResult(bool saved, Notice failure) {
  if (!saved && !lastSaveFailed_) {
    saveFailureUnshown_ = true;
    failureNotice_ = failure;
  }
  // A success withdraws a failure notice that nobody has taken yet.
  if (saved) saveFailureUnshown_ = false;
  lastSaveFailed_ = !saved;
}

// Each call hands out one notice and clears it. With both kinds pending, three calls give
// KeptAside, the failure, then None.
PlayerData::Notice PlayerData::TakeNotice() {
  if (keptAsideUnshown_) {
    keptAsideUnshown_ = false;
    return Notice::KeptAside;
  }
  if (saveFailureUnshown_) {
    saveFailureUnshown_ = false;
    return failureNotice_;
  }
  return Notice::None;
}

std::string PlayerData::CurrentSaveText() const { return SaveTextOf(*record_); }

// Works in place, so references from record() stay valid. It does not save; callers do that where
// needed.
void PlayerData::ResetToFirstRun() {
  PlayerRecord& u = *record_;
  u.hints = 3;
  u.settings.soundOn = true;
  u.settings.musicOn = true;
  u.settings.language = DefaultLanguage();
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

Language PlayerData::DefaultLanguage() const {
  eng::Engine* engine = eng::CurrentEngine();
  const std::string locale =
      engine && engine->system() ? engine->system()->SystemLanguage() : std::string();
  return LanguageForLocale(locale);
}
