// The key-value preference store: strings and integers under text keys, kept in one SQLite
// table so that a crash or power cut right after a set never loses the value. Every failure
// is logged and reported through the return value; nothing throws. Each committed write can
// be followed by a listener (the browser copies the data folder to lasting storage then).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/environment.h"
#include "platform/store_salvage.h"

struct sqlite3;

namespace eng {

// The folder the game keeps its files in: $TOVELIN_HOME, else $XDG_DATA_HOME/tovelin, else
// ~/.local/share/tovelin. Resolve only computes it; DataFolder also creates it and returns an
// empty path (with an error logged) when it cannot.
std::filesystem::path ResolveDataFolder(const EnvLookup& env);
std::filesystem::path DataFolder(const EnvLookup& env = ProcessEnvironment());

// Several changes written in one transaction: all of them land or none.
class PreferenceBatch {
 public:
  PreferenceBatch& SetString(std::string key, std::string value);
  PreferenceBatch& SetInt(std::string key, std::int32_t value);
  PreferenceBatch& DeleteKey(std::string key);
  bool empty() const { return changes_.empty(); }

 private:
  friend class Preferences;
  struct Change {
    std::string key;
    std::optional<std::variant<std::string, std::int32_t>> value;  // nothing = delete
  };
  std::vector<Change> changes_;
};

class Preferences {
 public:
  enum class State {
    Ready,       // reads and writes go to the file
    Recovered,   // the file was not a readable store: it was kept (with its side files) as
                 // "<file>.corrupt" and a fresh store started in its place, holding what
                 // could still be read from it (salvagedCount())
    ReadOnly,    // the stored values can be read; every write fails and keeps the old value
    MemoryOnly,  // no file could be used: writes succeed but last for this run only
  };

  // How a write is kept whole until it commits.
  enum class Journal {
    WriteAhead,  // a log beside the file, shared through memory maps: the fastest (desktop)
    Rollback,    // a journal made for each write and deleted when it commits: for file
                 // systems that cannot share memory between connections (the browser's)
  };

  // The store file in the data folder.
  static constexpr const char* kFileName = "prefs.db";

  // Opens (creating when missing) the store at `file`. Never fails outright: see state().
  explicit Preferences(const std::filesystem::path& file, Journal journal = Journal::WriteAhead);
  // The store in the data folder, or a memory-only store when there is no data folder.
  static std::unique_ptr<Preferences> OpenDefault(const EnvLookup& env = ProcessEnvironment(),
                                                  Journal journal = Journal::WriteAhead);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  bool HasKey(std::string_view key) const;
  // A missing key, or a key holding the other kind, gives the fallback.
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;

  // Each returns true once the change is committed (to the file, or to memory in MemoryOnly);
  // on false the old value stays, both in the file and for later reads.
  bool SetString(std::string_view key, std::string_view value);
  bool SetInt(std::string_view key, std::int32_t value);
  bool DeleteKey(std::string_view key);
  bool Write(const PreferenceBatch& batch);

  // Brings every committed set onto the disk, so that a power cut takes nothing back: for the
  // moments the app goes to the background or closes. False when it could not.
  bool MakeDurable();

  // Called after each write that committed to the file (never in MemoryOnly, never for a
  // failed write); null removes it.
  void SetCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }

  State state() const { return state_; }
  bool writable() const { return state_ == State::Ready || state_ == State::Recovered; }
  // The last failure, for messages and tests; empty when none.
  const std::string& lastError() const { return lastError_; }
  const std::filesystem::path& path() const { return path_; }
  // In the Recovered state: how many values were read back from the damaged store, and
  // where it was kept ("<file>.corrupt", its side files beside it).
  std::size_t salvagedCount() const { return salvagedCount_; }
  const std::filesystem::path& keptAsideAs() const { return keptAsideAs_; }

 private:
  using Value = StoreValue;
  void Open();
  bool OpenReadWrite();
  // OpenReadWrite, waiting a moment while another game holds the new store locked.
  bool OpenReadWriteWaiting();
  // Keeps a store SQLite cannot read aside and starts a fresh one with what it still gives.
  bool RecoverFromDamage();
  bool OpenReadOnly();
  bool LoadAll();
  bool Commit(const PreferenceBatch& batch);
  void Fail(std::string message);
  void Close();

  std::filesystem::path path_;
  Journal journal_;
  std::function<void()> commitListener_;
  sqlite3* db_ = nullptr;
  State state_ = State::MemoryOnly;
  std::string lastError_;
  int lastCode_ = 0;  // SQLite's code of the last failure
  std::size_t salvagedCount_ = 0;
  std::filesystem::path keptAsideAs_;
  // Every committed value, read once at open: reads never touch the disk.
  StoreRows values_;
};

}  // namespace eng
