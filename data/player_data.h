// PlayerData: holds the player record for the whole run, reads it from and writes it
// to the preference store under "Save", and keeps the per-run game counters behind the
// interstitial policy. Other code changes record in place and then calls SaveRecord().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/piece_kinds.h"
#include "data/interstitial_pick.h"
#include "data/player_record.h"

class PlayerData {
 public:
  // Prefix of the key under which an unreadable "Save" text is kept, followed by the Unix
  // time it was found ("Save_Backup_1767225600"); such a key is never written again.
  static constexpr const char* kBackupKeyPrefix = "Save_Backup_";

  bool isLoaded = false;
  GameMode gameMode = kClassicMode;
  // The current record; never null. Replaced by a new object on every load.
  std::unique_ptr<PlayerRecord> record = std::make_unique<PlayerRecord>();
  int32_t classicGamesStarted = 0;
  int32_t rotationGamesStarted = 0;
  int32_t gamesAtLastAdDecision = 0;

  // Reads the record from the store unless already loaded (or `force`). A first run gets
  // the first-run defaults, saved at once. A stored text that cannot be read is kept under
  // a backup key, and the player starts afresh so the game stays playable.
  void LoadRecord(bool force);

  // Writes the current record (or `record`) under "Save" in one committed transaction.
  // False, with the old stored text kept, on failure.
  bool SaveRecord();
  bool SaveRecord(const PlayerRecord& record);

  // True once after a save failed or went to a store without a file (kept for this run
  // only): the first such save of a run, or the first after a save reached the file again. The
  // scenes poll it and tell the player (data/ shows nothing itself).
  bool TakeSaveFailureNotice();

  // A new record read from a save text (not installed); null, with a log line, when the
  // text is no valid save.
  static std::unique_ptr<PlayerRecord> Load(std::string_view text);
  // The save text of the current record: exactly what SaveRecord() stores.
  std::string CurrentSaveText() const;

  // Puts the first-run defaults into the current record (isReview stays as it is).
  void ResetToFirstRun();
  // The display language for the system's locale.
  int32_t DefaultLanguage() const;

  // Counts one game set up in the given mode.
  void CountGameStarted(GameMode type);
  // The interstitial decision: none before ten classic stages are won or until four more
  // games were set up since the last decision that was due; once due the decision is spent
  // and picks network A if it has an interstitial ready, else network B, else none.
  InterstitialPick DecideInterstitial(const std::function<bool()>& isReadyNetworkA,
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
  bool lastSaveFailed_ = false;      // the latest SaveRecord did not reach the store
  bool saveFailureUnshown_ = false;  // that failure streak is not yet told to the player
};
