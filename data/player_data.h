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
  // a backup key, and the player starts afresh so the game stays playable.
  void LoadRecord(bool force);

  // Writes the current record under "Save" in one committed transaction. False, with the
  // old stored text kept, on failure.
  bool SaveRecord();
  // Stores `record` and then makes it the current one (a record from the cloud). False,
  // with the store and the current record both as they were, when it cannot be stored.
  bool InstallRecord(std::unique_ptr<PlayerRecord> record);

  // True once after a save failed or went to a store without a file (kept for this run
  // only): the first such save of a run, or the first after a save reached the file again. The
  // scenes poll it and tell the player (data/ shows nothing itself).
  bool TakeSaveFailureNotice();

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
  void NoteSaveResult(bool saved);
  void StartNewPlayerAfterUnreadable(const std::string& text, const std::string& reason);
  std::unique_ptr<PlayerRecord> record_ = std::make_unique<PlayerRecord>();  // never null
  bool isLoaded_ = false;
  // An unreadable text not yet written to its backup key (kept until a save succeeds).
  std::optional<Backup> pendingBackup_;
  bool lastSaveFailed_ = false;      // the latest SaveRecord did not reach the store
  bool saveFailureUnshown_ = false;  // that failure streak is not yet told to the player
};
