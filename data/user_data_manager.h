// UserData_Manager: holds the player record for the whole run, reads it from and writes it
// to the preference store under "Save", and keeps the per-run game counters behind the
// interstitial policy. Other code changes ZT_sUserInfo_ in place and then calls SaveFile().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/pipe_types.h"
#include "data/ad_publisher_type.h"
#include "data/user_info.h"

class UserData_Manager {
 public:
  // Prefix of the key under which an unreadable "Save" text is kept, followed by the Unix
  // time it was found ("Save_Backup_1767225600"); such a key is never written again.
  static constexpr const char* kBackupKeyPrefix = "Save_Backup_";

  bool IsLoaded_ = false;
  PIPEGAME_TYPE PIPEGAME_TYPE_ = PGT_CLASSIC;
  // The current record; never null. Replaced by a new object on every load.
  std::unique_ptr<ZT_sUserInfo> ZT_sUserInfo_ = std::make_unique<ZT_sUserInfo>();
  int32_t GamePlayCount_Normal_ = 0;
  int32_t GamePlayCount_Rotation_ = 0;
  int32_t AdsShowCount_ = 0;

  // Reads the record from the store unless already loaded (or `force`). A first run gets
  // the first-run defaults, saved at once. A stored text that cannot be read is kept under
  // a backup key, and the player starts afresh so the game stays playable.
  void LoadFile(bool force);

  // Writes the current record (or `record`) under "Save" in one committed transaction.
  // False, with the old stored text kept, on failure.
  bool SaveFile();
  bool SaveFile(const ZT_sUserInfo& record);

  // True once after a save failed or went to a store without a file (kept for this run
  // only): the first such save of a run, or the first after a save reached the file again. The
  // scenes poll it and tell the player (data/ shows nothing itself).
  bool Take_SaveFailureNotice();

  // A new record read from a save text (not installed); null, with a log line, when the
  // text is no valid save.
  static std::unique_ptr<ZT_sUserInfo> Load(std::string_view text);
  // The save text of the current record: exactly what SaveFile() stores.
  std::string Get_UserInfo_String() const;

  // Puts the first-run defaults into the current record (isReview stays as it is).
  void InitUserData();
  // The display language for the system's locale.
  int32_t ZT_GetOsLang() const;

  // Counts one game set up in the given mode.
  void Add_GameCount(PIPEGAME_TYPE type);
  // The interstitial decision: none before ten classic stages are won or until four more
  // games were set up since the last decision that was due; once due the decision is spent
  // and picks network A if it has an interstitial ready, else network B, else none.
  AD_PUBLISHIER_TYPE Get_AdType(const std::function<bool()>& isReadyNetworkA,
                                const std::function<bool()>& isReadyNetworkB);

 private:
  struct Backup {
    std::string key;
    std::string text;
  };
  void NoteSaveResult(bool saved);
  void StartNewPlayerAfterUnreadable(const std::string& text, const std::string& reason);
  // An unreadable text not yet written to its backup key (kept until a save succeeds).
  std::optional<Backup> pendingBackup_;
  bool lastSaveFailed_ = false;      // the latest SaveFile did not reach the store
  bool saveFailureUnshown_ = false;  // that failure streak is not yet told to the player
};
