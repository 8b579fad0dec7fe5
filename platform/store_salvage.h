// Reading the preference store's rows, and what can still be read of a damaged store: first
// the store as SQLite sees it with its write-ahead log, then its pages with the log's committed
// pages laid over them and a fresh header, so that a record that lived only in the log is not
// lost with the damaged file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

struct sqlite3;

namespace eng {

// The kind column of a row: what its value is.
inline constexpr const char* kStoreKindString = "string";
inline constexpr const char* kStoreKindInt = "int";

using StoreValue = std::variant<std::string, std::int32_t>;
using StoreRows = std::map<std::string, StoreValue, std::less<>>;

// Every row of the prefs table of `db`; false (with `error`) when the table cannot be read to
// its end, `rows` then holding what came before.
bool ReadStoreRows(sqlite3* db, StoreRows* rows, std::string* error);

// The rows that can still be read from the damaged store `file` (its "-wal" beside it, under
// the same name); empty when nothing can. Only reads: `file` and its log stay as they are.
StoreRows SalvageStore(const std::filesystem::path& file);

}  // namespace eng
