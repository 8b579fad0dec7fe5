// Reading a damaged store. SQLite is asked first; when it refuses the file, the store is
// rebuilt in a scratch file: the file's pages, the newest committed copy of each page from the
// write-ahead log laid over them (frames checked by their salts and checksums, as SQLite
// checks them), and a fresh header when the file's own is damaged. Whatever rows the rebuilt
// store gives back are the salvage.
#include "platform/store_salvage.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {
namespace fs = std::filesystem;

namespace {

// A store of the game holds a few kilobytes; anything far larger is not ours to read whole.
constexpr std::uintmax_t kMaxBytes = 64u << 20;
constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero: 16 bytes

std::uint32_t Big32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}
void PutBig32(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}

std::optional<std::string> ReadWhole(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kMaxBytes || ec) return {};
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return {};
  return bytes;
}

bool ValidPageSize(std::uint32_t size) {
  return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// The log's checksum: two running sums over pairs of 32-bit words, read in the byte order
// the log's magic number names.
void Checksum(const unsigned char* data, size_t length, bool bigEndian, std::uint32_t& s0,
              std::uint32_t& s1) {
  auto word = [&](size_t at) {
    const unsigned char* p = data + at;
    return bigEndian ? Big32(p)
                     : (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) |
                           (std::uint32_t{p[1]} << 8) | std::uint32_t{p[0]};
  };
  for (size_t i = 0; i + 8 <= length; i += 8) {
    s0 += word(i) + s1;
    s1 += word(i + 4) + s0;
  }
}

struct LogPages {
  std::uint32_t pageSize = 0;
  std::uint32_t storePages = 0;                // the store's size after the last commit
  std::map<std::uint32_t, std::string> pages;  // page number (from 1) to its newest copy
};

// The committed pages of a write-ahead log; nothing when it is missing or its header damaged.
std::optional<LogPages> ReadLog(const fs::path& log) {
  const std::optional<std::string> text = ReadWhole(log);
  if (!text || text->size() < 32) return {};
  const auto* data = reinterpret_cast<const unsigned char*>(text->data());
  const std::uint32_t magic = Big32(data);
  if (magic != 0x377f0682 && magic != 0x377f0683) return {};
  const bool bigEndian = (magic & 1) != 0;
  LogPages found;
  found.pageSize = Big32(data + 8);
  if (found.pageSize == 1) found.pageSize = 65536;
  if (!ValidPageSize(found.pageSize)) return {};
  std::uint32_t s0 = 0, s1 = 0;
  Checksum(data, 24, bigEndian, s0, s1);
  if (s0 != Big32(data + 24) || s1 != Big32(data + 28)) return {};
  const std::uint32_t salt1 = Big32(data + 16), salt2 = Big32(data + 20);
  std::map<std::uint32_t, std::string> uncommitted;
  const size_t frame = 24 + found.pageSize;
  for (size_t at = 32; at + frame <= text->size(); at += frame) {
    const unsigned char* f = data + at;
    if (Big32(f + 8) != salt1 || Big32(f + 12) != salt2) break;
    Checksum(f, 8, bigEndian, s0, s1);
    Checksum(f + 24, found.pageSize, bigEndian, s0, s1);
    if (s0 != Big32(f + 16) || s1 != Big32(f + 20)) break;
    const std::uint32_t page = Big32(f);
    if (page == 0) break;
    uncommitted[page] = text->substr(at + 24, found.pageSize);
    if (const std::uint32_t size = Big32(f + 4); size != 0) {  // a commit
      for (auto& [number, bytes] : uncommitted) found.pages[number] = std::move(bytes);
      uncommitted.clear();
      found.storePages = size;
    }
  }
  if (found.pages.empty()) return {};
  return found;
}

// A header for a store of `pages` pages of `pageSize` bytes, UTF-8, in the plain journal mode
// (the rebuilt store is read alone, without a log).
void WriteFreshHeader(std::string& image, std::uint32_t pageSize, std::uint32_t pages) {
  std::array<unsigned char, 100> h{};
  std::memcpy(h.data(), kMagic, 16);
  h[16] = static_cast<unsigned char>(pageSize == 65536 ? 0 : pageSize >> 8);
  h[17] = static_cast<unsigned char>(pageSize == 65536 ? 1 : pageSize & 0xff);
  h[18] = 1;  // written and read in the plain journal mode
  h[19] = 1;
  h[21] = 64;  // the fixed payload fractions
  h[22] = 32;
  h[23] = 32;
  PutBig32(&h[24], 1);      // change counter ...
  PutBig32(&h[28], pages);  // ... for which this page count holds
  PutBig32(&h[40], 1);      // schema cookie
  PutBig32(&h[44], 4);      // schema format
  PutBig32(&h[56], 1);      // UTF-8
  PutBig32(&h[92], 1);      // the page count is valid for change counter 1
  PutBig32(&h[96], 3040001);
  std::memcpy(image.data(), h.data(), h.size());
}

// Reads the rows of the store file at `file` as it stands (no log, no locks).
StoreRows ReadFrozen(const fs::path& file) {
  StoreRows rows;
  sqlite3* db = nullptr;
  std::error_code ec;
  char* uri = sqlite3_mprintf("file:%q?mode=ro&immutable=1", fs::absolute(file, ec).c_str());
  if (sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    std::string error;
    ReadStoreRows(db, &rows, &error);
  }
  sqlite3_free(uri);
  sqlite3_close(db);
  return rows;
}

// The damaged file with the log's pages laid over it, in a scratch file beside it.
StoreRows ReadRebuilt(const fs::path& file) {
  std::optional<std::string> image = ReadWhole(file);
  fs::path log = file;
  log += "-wal";
  const std::optional<LogPages> logged = ReadLog(log);
  if (!image) image.emplace();
  std::uint32_t pageSize = logged ? logged->pageSize : 0;
  if (!pageSize && image->size() >= 100) {
    const auto* h = reinterpret_cast<const unsigned char*>(image->data());
    pageSize = (std::uint32_t{h[16]} << 8) | h[17];
    if (pageSize == 1) pageSize = 65536;
  }
  if (!ValidPageSize(pageSize)) pageSize = 4096;
  if (logged) {
    const size_t wanted = static_cast<size_t>(logged->storePages) * pageSize;
    if (image->size() < wanted) image->resize(wanted, '\0');
    for (const auto& [number, bytes] : logged->pages) {
      const size_t at = static_cast<size_t>(number - 1) * pageSize;
      if (at + pageSize > image->size()) image->resize(at + pageSize, '\0');
      image->replace(at, pageSize, bytes);
    }
    image->resize(wanted);
  }
  if (image->size() < pageSize) return {};
  image->resize(image->size() / pageSize * pageSize);
  const auto pages = static_cast<std::uint32_t>(image->size() / pageSize);
  // A damaged header is replaced; the pages behind it are what matters.
  if (std::memcmp(image->data(), kMagic, 16) != 0) {
    WriteFreshHeader(*image, pageSize, pages);
  } else {
    (*image)[18] = (*image)[19] = 1;
    auto* h = reinterpret_cast<unsigned char*>(image->data());
    PutBig32(h + 28, pages);
    std::memcpy(h + 92, h + 24, 4);
  }
  fs::path scratch = file;
  scratch += ".salvage";
  {
    std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
    out.write(image->data(), static_cast<std::streamsize>(image->size()));
    if (!out) return {};
  }
  StoreRows rows = ReadFrozen(scratch);
  std::error_code ec;
  fs::remove(scratch, ec);
  return rows;
}

}  // namespace

bool ReadStoreRows(sqlite3* db, StoreRows* rows, std::string* error) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value, kind FROM prefs", -1, &select, nullptr) !=
      SQLITE_OK) {
    *error = sqlite3_errmsg(db);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
    if (key == nullptr || kind == nullptr) continue;
    std::string keyText(key, static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    if (std::string_view(kind) == kStoreKindInt) {
      (*rows)[keyText] = static_cast<std::int32_t>(sqlite3_column_int64(select, 1));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
      const int length = sqlite3_column_bytes(select, 1);
      (*rows)[keyText] = text ? std::string(text, static_cast<size_t>(length)) : std::string();
    }
  }
  const bool done = rc == SQLITE_DONE;
  if (!done) *error = sqlite3_errmsg(db);
  sqlite3_finalize(select);
  return done;
}

StoreRows SalvageStore(const fs::path& file) {
  StoreRows best = ReadRebuilt(file);
  // A file SQLite still reads as it stands (its damage elsewhere) may give more.
  if (StoreRows frozen = ReadFrozen(file); frozen.size() > best.size()) best = std::move(frozen);
  return best;
}

}  // namespace eng
