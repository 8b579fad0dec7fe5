// The preference store over SQLite: one table prefs(key, value, kind) in WAL mode with
// synchronous=NORMAL: each committed set survives the game crashing or being killed, and the
// file is never damaged. The log reaches the disk at its checkpoints, so a power cut may take
// back the sets since the last one: that is the price of not waiting for the disk inside a
// frame (a synced commit can stall a frame for many ms). MakeDurable checkpoints at the
// moments a wait costs no frame of play: going to the background and closing.
// Where WAL's shared memory is missing (the browser), a rollback journal with full syncs does
// the same. All values are read once at open; a write changes the in-memory copy only after
// its transaction committed.
#include "platform/preferences.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <system_error>
#include <thread>

#include "platform/log.h"
#include "platform/store_salvage.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }
  void BindText(int index, std::string_view text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string DbError(sqlite3* db) {
  if (db == nullptr) return "no database";
  return std::string(sqlite3_errmsg(db)) + " (" + std::to_string(sqlite3_extended_errcode(db)) +
         ")";
}

bool IsCorruption(sqlite3* db) {
  const int code = sqlite3_errcode(db);
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool IsBusy(int code) { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

fs::path WithSuffix(fs::path file, const char* suffix) {
  file += suffix;
  return file;
}

// The store and its side files, which SQLite names after it: the write-ahead log and its
// shared memory, or the rollback journal.
constexpr const char* kStoreFileSuffixes[] = {"", "-wal", "-shm", "-journal"};

// Why the store cannot be opened as a file: something other than a regular file (a pipe
// would block the open for ever, a folder cannot hold a store) stands where one of its
// files belongs. Empty when each is a regular file or absent.
std::string NotAPlainFile(const fs::path& file) {
  for (const char* suffix : kStoreFileSuffixes) {
    const fs::path part = WithSuffix(file, suffix);
    struct stat info {};
    if (stat(part.c_str(), &info) != 0) continue;  // absent (or unreachable: the open says)
    if (!S_ISREG(info.st_mode)) return part.string() + " is not a regular file";
  }
  return {};
}

// A free name beside the file for keeping an unreadable store: "<file>.corrupt", ".corrupt1"...
fs::path CorruptName(const fs::path& file) {
  for (int n = 0;; ++n) {
    fs::path candidate = file;
    candidate += n == 0 ? ".corrupt" : ".corrupt" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

}  // namespace

fs::path ResolveDataFolder(const EnvLookup& env) {
  if (auto home = env("TOVELIN_HOME"); home && !home->empty()) return fs::path(*home);
  if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && fs::path(*xdg).is_absolute()) {
    return fs::path(*xdg) / "tovelin";
  }
  if (auto home = env("HOME"); home && !home->empty()) {
    return fs::path(*home) / ".local" / "share" / "tovelin";
  }
  return {};
}

fs::path DataFolder(const EnvLookup& env) {
  fs::path folder = ResolveDataFolder(env);
  if (folder.empty()) {
    LogError("data folder: neither TOVELIN_HOME, XDG_DATA_HOME nor HOME is set");
    return {};
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    LogError("data folder " + folder.string() + " cannot be created: " + ec.message());
    return {};
  }
  return folder;
}

PreferenceBatch& PreferenceBatch::SetString(std::string key, std::string value) {
  changes_.push_back({std::move(key), std::move(value)});
  return *this;
}

PreferenceBatch& PreferenceBatch::SetInt(std::string key, std::int32_t value) {
  changes_.push_back({std::move(key), value});
  return *this;
}

PreferenceBatch& PreferenceBatch::DeleteKey(std::string key) {
  changes_.push_back({std::move(key), std::nullopt});
  return *this;
}

Preferences::Preferences(const fs::path& file, Journal journal) : path_(file), journal_(journal) {
  Open();
}

std::unique_ptr<Preferences> Preferences::OpenDefault(const EnvLookup& env, Journal journal) {
  fs::path folder = DataFolder(env);
  return std::make_unique<Preferences>(folder.empty() ? fs::path() : folder / kFileName, journal);
}

Preferences::~Preferences() { Close(); }

bool Preferences::MakeDurable() {
  if (db_ == nullptr || !writable()) return false;
  // A rollback journal's commits were synced already; a log's checkpoint syncs the log, copies
  // it into the file and syncs that.
  if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) ==
      SQLITE_OK)
    return true;
  LogWarning("preferences: the saved values could not be flushed to the disk: " + DbError(db_));
  return false;
}

void Preferences::Close() {
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

void Preferences::Fail(std::string message) {
  lastError_ = std::move(message);
  LogError("preferences: " + lastError_);
}

void Preferences::Open() {
  std::string cause;
  if (!path_.empty()) cause = NotAPlainFile(path_);
  if (!path_.empty() && cause.empty()) {
    if (OpenReadWriteWaiting()) {
      if (LoadAll()) {
        state_ = State::Ready;
        return;
      }
      if (IsCorruption(db_)) {
        Fail("store " + path_.string() + " is unreadable: " + DbError(db_));
        // Closing must not fold the log into the damaged file (and delete it): the log goes
        // aside with the file, untouched.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Close();
        if (RecoverFromDamage()) return;
      }
      Close();
    }
    cause = lastError_;
    values_.clear();
    if (OpenReadOnly() && LoadAll()) {
      Fail("store " + path_.string() + " can only be read: changes will not be kept");
      state_ = State::ReadOnly;
      return;
    }
    Close();
    values_.clear();
  }
  if (sqlite3_open(":memory:", &db_) == SQLITE_OK &&
      Exec(db_, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value, kind TEXT NOT NULL)")) {
    Fail("no store file could be used" + (path_.empty() ? "" : " at " + path_.string()) +
         (cause.empty() ? "" : " (" + cause + ")") + ": settings last for this run only");
  } else {
    Fail("not even a memory store could be opened: " + DbError(db_));
  }
  state_ = State::MemoryOnly;
}

bool Preferences::OpenReadWriteWaiting() {
  // Two games starting on one fresh data folder race to make the store; the loser finds it
  // locked for a moment. It waits, rather than keep the player's progress in memory only.
  for (int attempt = 0;; ++attempt) {
    if (OpenReadWrite()) return true;
    if (!IsBusy(lastCode_) || attempt == 40) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool Preferences::RecoverFromDamage() {
  // The file is not a store SQLite can read. Its three files are kept together for a later
  // look, what can still be read of them (the log may hold the newest record) goes into a
  // fresh store, rather than failing every save of this and every later run.
  const fs::path aside = CorruptName(path_);
  std::error_code ec;
  for (const char* suffix : kStoreFileSuffixes) {
    const fs::path from = WithSuffix(path_, suffix);
    if (fs::exists(from, ec)) fs::rename(from, WithSuffix(aside, suffix), ec);
    if (ec) {
      Fail("the unreadable store cannot be moved aside: " + ec.message());
      return false;
    }
  }
  const StoreRows salvaged = SalvageStore(aside);
  if (!OpenReadWrite() || !LoadAll()) return false;
  PreferenceBatch batch;
  for (const auto& [key, value] : salvaged) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      batch.SetString(key, *text);
    } else {
      batch.SetInt(key, std::get<std::int32_t>(value));
    }
  }
  state_ = State::Recovered;
  keptAsideAs_ = aside;
  salvagedCount_ = salvaged.size();
  if (!batch.empty() && !Write(batch)) salvagedCount_ = 0;
  LogWarning("preferences: the unreadable store was kept as " + aside.string() + "; " +
             std::to_string(salvagedCount_) + " values were read back from it");
  return true;
}

bool Preferences::OpenReadWrite() {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    lastError_ = DbError(db_);
    lastCode_ = sqlite3_errcode(db_);
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // journal_mode answers with the mode in force: anything else means we could not switch.
  const bool writeAhead = journal_ == Journal::WriteAhead;
  bool switched = false;
  {
    Statement mode(db_, writeAhead ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
    const unsigned char* answer = mode && sqlite3_step(mode.get()) == SQLITE_ROW
                                      ? sqlite3_column_text(mode.get(), 0)
                                      : nullptr;
    switched = answer != nullptr && std::string_view(reinterpret_cast<const char*>(answer)) ==
                                        (writeAhead ? "wal" : "delete");
  }
  // A rollback journal is only safe with full syncs; the log is with normal ones.
  if (!switched ||
      !Exec(db_, writeAhead ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL") ||
      !Exec(db_,
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value, kind TEXT NOT NULL)")) {
    lastError_ = DbError(db_);
    lastCode_ = sqlite3_errcode(db_);
    // Keep the connection when the file is corrupt, so the caller can tell.
    const bool corrupt = IsCorruption(db_);
    if (!corrupt) Close();
    return corrupt;
  }
  // SQLite quietly opens a write-protected file for reading only: that is the read-only case.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    lastError_ = "the file is write-protected";
    Close();
    return false;
  }
  return true;
}

bool Preferences::OpenReadOnly() {
  // A WAL store in a folder we cannot write needs its side files; "immutable" reads the
  // file as it stands when they cannot be made.
  const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  std::error_code ec;
  if (!fs::exists(path_, ec)) return false;
  for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
    char* uri = sqlite3_mprintf("file:%q%s", fs::absolute(path_, ec).c_str(), query);
    const int rc = sqlite3_open_v2(uri, &db_, flags, nullptr);
    sqlite3_free(uri);
    if (rc == SQLITE_OK) {
      Statement probe(db_, "SELECT count(*) FROM prefs");
      if (probe && sqlite3_step(probe.get()) == SQLITE_ROW) return true;
    }
    lastError_ = DbError(db_);
    Close();
  }
  return false;
}

bool Preferences::LoadAll() {
  if (db_ == nullptr) return false;
  StoreRows loaded;
  if (!ReadStoreRows(db_, &loaded, &lastError_)) {
    lastCode_ = sqlite3_errcode(db_);
    return false;
  }
  values_ = std::move(loaded);
  return true;
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
  }
  return std::string(fallback);
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const auto* number = std::get_if<std::int32_t>(&it->second)) return *number;
  }
  return fallback;
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
  return Write(PreferenceBatch().SetString(std::string(key), std::string(value)));
}

bool Preferences::SetInt(std::string_view key, std::int32_t value) {
  return Write(PreferenceBatch().SetInt(std::string(key), value));
}

bool Preferences::DeleteKey(std::string_view key) {
  return Write(PreferenceBatch().DeleteKey(std::string(key)));
}

bool Preferences::Write(const PreferenceBatch& batch) {
  if (batch.empty()) return true;
  if (state_ == State::ReadOnly || db_ == nullptr) {
    Fail("cannot write \"" + batch.changes_.front().key + "\": the store is read-only");
    return false;
  }
  if (!Commit(batch)) return false;
  for (const PreferenceBatch::Change& change : batch.changes_) {
    if (change.value) {
      values_.insert_or_assign(change.key, *change.value);
    } else if (auto it = values_.find(change.key); it != values_.end()) {
      values_.erase(it);
    }
  }
  if (commitListener_ && state_ != State::MemoryOnly) commitListener_();
  return true;
}

bool Preferences::Commit(const PreferenceBatch& batch) {
  if (!Exec(db_, "BEGIN IMMEDIATE")) {
    Fail("cannot start a write: " + DbError(db_));
    return false;
  }
  Statement upsert(db_,
                   "INSERT INTO prefs(key, value, kind) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value, kind = excluded.kind");
  Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
  bool ok = upsert && remove;
  for (const PreferenceBatch::Change& change : batch.changes_) {
    if (!ok) break;
    sqlite3_stmt* stmt = change.value ? upsert.get() : remove.get();
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    (change.value ? upsert : remove).BindText(1, change.key);
    if (change.value) {
      if (const auto* text = std::get_if<std::string>(&*change.value)) {
        upsert.BindText(2, *text);
        upsert.BindText(3, kStoreKindString);
      } else {
        sqlite3_bind_int64(stmt, 2, std::get<std::int32_t>(*change.value));
        upsert.BindText(3, kStoreKindInt);
      }
    }
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  if (ok) ok = Exec(db_, "COMMIT");
  if (!ok) {
    Fail("cannot write \"" + batch.changes_.front().key + "\": " + DbError(db_));
    Exec(db_, "ROLLBACK");
    return false;
  }
  return true;
}

}  // namespace eng
