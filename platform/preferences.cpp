// The preference store over SQLite: one table prefs(key, value, kind) in WAL mode with
// synchronous=NORMAL: each committed set survives the game crashing or being killed, and the
// file is never damaged. A power cut may take back the last few sets, which is the price of
// not waiting for the disk inside a frame (a synced commit can stall a frame for many ms). All values are read
// once at open; a write changes the in-memory copy only after its transaction committed.
#include "platform/preferences.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr const char* kKindString = "string";
constexpr const char* kKindInt = "int";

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

Preferences::Preferences(const fs::path& file) : path_(file) { Open(); }

std::unique_ptr<Preferences> Preferences::OpenDefault(const EnvLookup& env) {
  fs::path folder = DataFolder(env);
  return std::make_unique<Preferences>(folder.empty() ? fs::path() : folder / kFileName);
}

Preferences::~Preferences() { Close(); }

void Preferences::Close() {
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

void Preferences::Fail(std::string message) {
  lastError_ = std::move(message);
  LogError("preferences: " + lastError_);
}

void Preferences::Open() {
  if (!path_.empty()) {
    if (OpenReadWrite()) {
      if (LoadAll()) {
        state_ = State::Ready;
        return;
      }
      if (IsCorruption(db_)) {
        // The file is not a store we can read. Keep it for a later look and start afresh,
        // rather than failing every save of this and every later run.
        Fail("store " + path_.string() + " is unreadable: " + DbError(db_));
        Close();
        const fs::path aside = CorruptName(path_);
        std::error_code ec;
        fs::rename(path_, aside, ec);
        for (const char* suffix : {"-wal", "-shm"}) {
          fs::path sidecar = path_;
          sidecar += suffix;
          fs::remove(sidecar, ec);
        }
        if (!ec && OpenReadWrite() && LoadAll()) {
          LogError("preferences: the unreadable store was kept as " + aside.string());
          state_ = State::Recovered;
          return;
        }
      }
      Close();
    }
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
         ": settings last for this run only");
  } else {
    Fail("not even a memory store could be opened: " + DbError(db_));
  }
  state_ = State::MemoryOnly;
}

bool Preferences::OpenReadWrite() {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    lastError_ = DbError(db_);
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // journal_mode answers with the mode in force: anything but "wal" means we could not switch.
  bool wal = false;
  {
    Statement mode(db_, "PRAGMA journal_mode=WAL");
    wal = mode && sqlite3_step(mode.get()) == SQLITE_ROW &&
          std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0))) ==
              "wal";
  }
  if (!wal || !Exec(db_, "PRAGMA synchronous=NORMAL") ||
      !Exec(db_,
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value, kind TEXT NOT NULL)")) {
    lastError_ = DbError(db_);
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
  Statement select(db_, "SELECT key, value, kind FROM prefs");
  if (!select) return false;
  std::map<std::string, Value, std::less<>> loaded;
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 2));
    if (key == nullptr || kind == nullptr) continue;
    const int keyLength = sqlite3_column_bytes(select.get(), 0);
    std::string keyText(key, static_cast<size_t>(keyLength));
    if (std::string_view(kind) == kKindInt) {
      loaded[keyText] = static_cast<std::int32_t>(sqlite3_column_int64(select.get(), 1));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
      const int length = sqlite3_column_bytes(select.get(), 1);
      loaded[keyText] = text ? std::string(text, static_cast<size_t>(length)) : std::string();
    }
  }
  if (rc != SQLITE_DONE) {
    lastError_ = DbError(db_);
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
        upsert.BindText(3, kKindString);
      } else {
        sqlite3_bind_int64(stmt, 2, std::get<std::int32_t>(*change.value));
        upsert.BindText(3, kKindInt);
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
