// The player record's load and save against the preference store, and the game counters.
#include "data/user_data_manager.h"

#include "data/localize_type.h"
#include "data/pp_key.h"
#include "data/user_info_json.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/system.h"

namespace {

// Keeps the player record in memory and stores it as one text in the engine's preferences.
// LoadFile reads it, or starts a new player when there is no usable text; SaveFile writes it and
// reports each outcome to NoteSaveResult, from which Take_SaveFailureNotice draws its answer. An
// unreadable text is held as a pending backup until a save succeeds. The game counters sit beside
// the record: Add_GameCount raises them and Get_AdType measures them against the total at the last
// ad turn.
eng::Preferences* Store() {
  eng::Engine* engine = eng::CurrentEngine();
  return engine ? engine->preferences() : nullptr;
}

}  // namespace

void UserData_Manager::LoadFile(bool force) {
  // A forced load goes on to replace the record in memory, so changes not yet saved are lost.
  if (IsLoaded_ && !force) return;
  eng::Preferences* store = Store();
  if (!store) {
    eng::LogError("UserData_Manager: no preference store; playing as a new player");
    ZT_sUserInfo_ = std::make_unique<ZT_sUserInfo>();
    InitUserData();
    IsLoaded_ = true;
    return;
  }
  // On a first run the new record is saved and then read back below, through the same parsing as
  // on later runs.
  if (!store->HasKey(PP_KEY::SAVE)) {
    InitUserData();
    if (!SaveFile()) {
      // Nothing to read back: go on with the new record in memory.
      IsLoaded_ = true;
      return;
    }
  }
  const std::string text = store->GetString(PP_KEY::SAVE);
  std::string reason;
  std::unique_ptr<ZT_sUserInfo> loaded = ZT_UserInfo_FromText(text, &reason);
  if (loaded) {
    ZT_sUserInfo_ = std::move(loaded);
  } else {
    StartNewPlayerAfterUnreadable(text, reason);
  }
  IsLoaded_ = true;
}

void UserData_Manager::StartNewPlayerAfterUnreadable(const std::string& text,
                                                     const std::string& reason) {
  eng::Preferences* store = Store();
  eng::Engine* engine = eng::CurrentEngine();
  const int64_t now = engine && engine->system() ? engine->system()->UnixTime() : 0;
  std::string key = kBackupKeyPrefix + std::to_string(now);
  // Looks for a free key so that an earlier backup is not overwritten: if the one ending in 1000
  // is taken, 1000_2 is tried, then 1000_3.
  for (int n = 2; store->HasKey(key); ++n)
    key = kBackupKeyPrefix + std::to_string(now) + "_" + std::to_string(n);
  eng::LogError("UserData_Manager: the stored \"Save\" text cannot be read (" + reason +
                "); it is kept under \"" + key + "\" and the game starts as a new player");
  // Must be set before SaveFile, which writes it together with the new record. If that save fails,
  // the backup stays pending and goes out with the next one.
  pendingBackup_ = Backup{std::move(key), text};
  ZT_sUserInfo_ = std::make_unique<ZT_sUserInfo>();
  InitUserData();
  SaveFile();
}

bool UserData_Manager::SaveFile() { return SaveFile(*ZT_sUserInfo_); }

bool UserData_Manager::SaveFile(const ZT_sUserInfo& record) {
  const std::string text = ZT_UserInfo_ToText(record);
  eng::Preferences* store = Store();
  if (!store) {
    eng::LogError("UserData_Manager: no preference store; the record is not saved");
    NoteSaveResult(false);
    return false;
  }
  // The backup goes in the same transaction, so "Save" is never replaced before it lands.
  eng::PreferenceBatch batch;
  if (pendingBackup_) batch.SetString(pendingBackup_->key, pendingBackup_->text);
  batch.SetString(PP_KEY::SAVE, text);
  if (!store->Write(batch)) {
    eng::LogError("UserData_Manager: SaveFile failed, the stored record is unchanged: " +
                  store->lastError());
    NoteSaveResult(false);
    return false;
  }
  pendingBackup_.reset();
  // A store with no file keeps the record for this run only: the player is told as well.
  NoteSaveResult(store->state() != eng::Preferences::State::MemoryOnly);
  // True means the store took the record, not that it will outlast this run; a memory-only store
  // also gets here.
  return true;
}

void UserData_Manager::NoteSaveResult(bool saved) {
  // Only the first of several failures in a row raises the notice; a successful save in between
  // lets the next failure raise it again.
  if (!saved && !lastSaveFailed_) saveFailureUnshown_ = true;
  // A success also withdraws a notice that has not been taken yet.
  if (saved) saveFailureUnshown_ = false;
  lastSaveFailed_ = !saved;
}

bool UserData_Manager::Take_SaveFailureNotice() {
  const bool notice = saveFailureUnshown_;
  saveFailureUnshown_ = false;
  return notice;
}

// Only parses: the record in memory and the stored text stay as they are, and invalid text gives
// null.
std::unique_ptr<ZT_sUserInfo> UserData_Manager::Load(std::string_view text) {
  std::string reason;
  std::unique_ptr<ZT_sUserInfo> record = ZT_UserInfo_FromText(text, &reason);
  if (!record) eng::LogError("UserData_Manager: not a valid save text (" + reason + ")");
  return record;
}

std::string UserData_Manager::Get_UserInfo_String() const {
  return ZT_UserInfo_ToText(*ZT_sUserInfo_);
}

// Writes into the existing record, so one must be there; a field not set here keeps its value.
void UserData_Manager::InitUserData() {
  ZT_sUserInfo& u = *ZT_sUserInfo_;
  u.HintItem_ = 3;
  u.sConfig.bIsPlaySound = true;
  u.sConfig.bIsPlayMusic = true;
  u.sConfig.eLanguage = static_cast<ZT_eLocalizeType>(ZT_GetOsLang());
  u.sConfig.bAgreeTermCond = false;
  u.sConfig.bAgreePersonalInfo = false;
  u.iWinCount = 0;
  u.iLoseCount = 0;
  u.bGoogleLogin_ = false;
  u.CarrotBasketCount_ = 0;
  u.Pipe_Stage_ = 0;
  u.Pipe_Stage_R_ = 0;
  u.ArrsStageProgress.fill(ZT_sStageInfo{});
}

int32_t UserData_Manager::ZT_GetOsLang() const {
  eng::Engine* engine = eng::CurrentEngine();
  const std::string locale =
      engine && engine->system() ? engine->system()->SystemLanguage() : std::string();
  // Without an engine or system the locale is empty, and the conversion still picks the language.
  return ZT_LanguageFromLocale(locale);
}

void UserData_Manager::Add_GameCount(PIPEGAME_TYPE type) {
  if (type == PGT_ROTATION) {
    ++GamePlayCount_Rotation_;
  } else {
    ++GamePlayCount_Normal_;
  }
}

AD_PUBLISHIER_TYPE UserData_Manager::Get_AdType(const std::function<bool()>& isReadyNetworkA,
                                                const std::function<bool()>& isReadyNetworkB) {
  if (ZT_sUserInfo_->Pipe_Stage_ < 10) return APT_NONE;
  // Widened before adding, so two large counters cannot overflow.
  const int64_t total = int64_t{GamePlayCount_Normal_} + GamePlayCount_Rotation_;
  // An ad is due from the fourth game after the last turn: with 8 stored, a total of 11 gives none
  // and 12 goes on.
  if (total - AdsShowCount_ <= 3) return APT_NONE;
  // Moved up before the networks are asked, so a turn on which neither is ready is used up as
  // well.
  AdsShowCount_ = static_cast<int32_t>(total);
  // An empty callback counts as not ready, and the second network is asked only when the first is
  // not.
  if (isReadyNetworkA && isReadyNetworkA()) return APT_NETWORK_A;
  if (isReadyNetworkB && isReadyNetworkB()) return APT_NETWORK_B;
  return APT_NONE;
}
