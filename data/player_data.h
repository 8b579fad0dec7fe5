// PlayerData: holds the player record for the whole run, reads it from and writes it to the
// preference store under "Save", and keeps an unreadable stored text under a backup key.
// Other code changes record() in place and then calls SaveRecord().
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/piece_kinds.h"
#include "data/language.h"
#include "data/player_record.h"

namespace eng {
class Preferences;
}

class PlayerData {
 public:
  // Prefix of the key under which an unreadable "Save" text is kept, followed by the Unix
  // time it was found ("Save_Backup_1767225600"); such a key is never written again.
  static constexpr const char* kBackupKeyPrefix = "Save_Backup_";

  // The current record. A load or an install replaces it by another object, so a reference
  // to it is good only until then.
  PlayerRecord& record() { return *record_; }
  const PlayerRecord& record() const { return *record_; }
  // True once a record was read (or started afresh) this run.
  bool isLoaded() const { return isLoaded_; }

  // Reads the record from the store unless already loaded (or `force`). A first run gets
  // the first-run defaults, saved at once. A stored text that cannot be read is kept under
  // a backup key, and the player starts afresh so the game stays playable. A text read with
  // a value the record cannot hold as stored (a number as a text, one too large) is kept
  // under a backup key as well, with the next save.
  void LoadRecord(bool force);

  // Writes the current record under "Save" in one committed transaction. False, with the
  // old stored text kept, on failure.
  bool SaveRecord();
  // Stores `record` and then makes it the current one (a record from the cloud). False,
  // with the store and the current record both as they were, when it cannot be stored.
  bool InstallRecord(std::unique_ptr<PlayerRecord> record);

  // What the player is to be told about their record.
  enum class Notice {
    None,
    KeptAside,    // the stored record could not be read: it was kept aside, the game starts afresh
    ThisRunOnly,  // no store file can be used: the progress lasts for this run only
    SaveFailed,   // a save did not reach the store (a full or write-protected disk)
  };
  // The next notice not yet taken (a record kept aside first), else None. The scenes poll
  // it and tell the player (data/ shows nothing itself). A record kept aside is told once:
  // an unreadable "Save" text, or a damaged store (kept aside by the store) that gave back no
  // readable record. A failed save, or one that went to a store without a file, is told for
  // the first such save of a run, or the first after a save reached the file again.
  Notice TakeNotice();

  // The save text of the current record: exactly what SaveRecord() stores.
  std::string CurrentSaveText() const;

  // Puts the first-run defaults into the current record (isReview stays as it is).
  void ResetToFirstRun();
  // The display language for the system's locale.
  Language DefaultLanguage() const;

 private:
  struct Backup {
    std::string key;
    std::string text;
  };
  bool Store(const PlayerRecord& record);
  void NoteSaveResult(bool saved, Notice failure);
  // Keeps `text` under a fresh backup key with the next save and returns that key.
  std::string KeepAside(const std::string& text);
  void StartNewPlayerAfterUnreadable(const std::string& text, const std::string& reason);
  // A damaged store that gave back no readable record: the player hears of it once a run.
  void NoteDamagedStoreWithoutRecord(const eng::Preferences& store);
  std::unique_ptr<PlayerRecord> record_ = std::make_unique<PlayerRecord>();  // never null
  bool isLoaded_ = false;
  // A stored text not yet written to its backup key (kept until a save succeeds).
  std::optional<Backup> pendingBackup_;
  bool lastSaveFailed_ = false;      // the latest SaveRecord did not reach the store
  bool saveFailureUnshown_ = false;  // that failure streak is not yet told to the player
  Notice failureNotice_ = Notice::None;  // what that streak is told as
  bool keptAsideUnshown_ = false;        // a record kept aside, not yet told
  bool damagedStoreNoted_ = false;       // the damaged store was looked at this run
};
