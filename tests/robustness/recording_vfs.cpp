// The recording file layer: a file is the system's file with a log entry for each change.
#include "tests/robustness/recording_vfs.h"

#include <cstring>
#include <new>

namespace {

// Sits between SQLite and the system's file layer, and turns the gathered log into the files a cut
// would leave. SQLite opens its files through RecordingFile, which forwards each call to the real
// file stored right behind it and logs the writes, truncations, syncs and deletes that succeeded.
// The static callbacks reach the wrapped layer and the recorder through the two pointers here, so
// both must be set from before the first open until after the last close. FilesAtCut uses neither:
// it replays the start of a log in memory.
sqlite3_vfs* gReal = nullptr;
RecordingVfs* gRecorder = nullptr;

}  // namespace

// SQLite sees only a sqlite3_file pointer, so base must stay the first member for the casts to
// hold. The real file object starts right after this struct, in the extra room that szOsFile asks
// for.
struct RecordingFile {
  sqlite3_file base;
  std::string* name;  // null for SQLite's nameless temporary files
  // The real layer must be handed this pointer, not the wrapper's: it casts what it gets to its
  // own file type.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  static RecordingFile* Of(sqlite3_file* f) { return reinterpret_cast<RecordingFile*>(f); }
  static const sqlite3_io_methods* Real(sqlite3_file* f) { return Of(f)->real()->pMethods; }
  // Callers leave the op's file name empty, and it is filled in here. All files share one log, so
  // an index into it is a moment in time across the database and its side files.
  static void Log(sqlite3_file* f, RecordingVfs::Op op) {
    if (Of(f)->name == nullptr) return;
    op.file = *Of(f)->name;
    gRecorder->log_.push_back(std::move(op));
  }

  static int Close(sqlite3_file* f) {
    const int rc = Real(f)->xClose(Of(f)->real());
    // The name was allocated in Open and belongs to this file; deleting null, for a nameless file,
    // does nothing.
    delete Of(f)->name;
    return rc;
  }
  static int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return Real(f)->xRead(Of(f)->real(), out, amount, offset);
  }
  static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    const int rc = Real(f)->xWrite(Of(f)->real(), data, amount, offset);
    // Only a write that succeeded is logged, after the real call. The bytes are copied, since
    // SQLite may reuse its buffer once this returns.
    if (rc == SQLITE_OK) {
      Log(f, {RecordingVfs::Op::Kind::Write, "", offset,
              std::string(static_cast<const char*>(data), static_cast<size_t>(amount))});
    }
    return rc;
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    const int rc = Real(f)->xTruncate(Of(f)->real(), size);
    if (rc == SQLITE_OK) Log(f, {RecordingVfs::Op::Kind::Truncate, "", size, ""});
    return rc;
  }
  static int Sync(sqlite3_file* f, int flags) {
    const int rc = Real(f)->xSync(Of(f)->real(), flags);
    // The entry's place in the log is what counts: a replay takes every earlier change to this
    // file as durable from here on, and no change to other files.
    if (rc == SQLITE_OK) Log(f, {RecordingVfs::Op::Kind::Sync, "", 0, ""});
    return rc;
  }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->xFileSize(Of(f)->real(), size);
  }
  static int Lock(sqlite3_file* f, int level) { return Real(f)->xLock(Of(f)->real(), level); }
  static int Unlock(sqlite3_file* f, int level) { return Real(f)->xUnlock(Of(f)->real(), level); }
  static int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->xCheckReservedLock(Of(f)->real(), out);
  }
  static int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->xFileControl(Of(f)->real(), op, arg);
  }
  static int SectorSize(sqlite3_file* f) { return Real(f)->xSectorSize(Of(f)->real()); }
  static int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->xDeviceCharacteristics(Of(f)->real());
  }
  static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->xShmMap(Of(f)->real(), page, size, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->xShmLock(Of(f)->real(), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { Real(f)->xShmBarrier(Of(f)->real()); }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->xShmUnmap(Of(f)->real(), deleteFlag);
  }

  // Version 2: the shared memory of WAL, which no power cut keeps (the next open rebuilds
  // it), so it is passed on unlogged; no memory-mapped reads (version 3) are offered.
  static constexpr sqlite3_io_methods kMethods = {2,
                                                  Close,
                                                  Read,
                                                  Write,
                                                  Truncate,
                                                  Sync,
                                                  FileSize,
                                                  Lock,
                                                  Unlock,
                                                  CheckReservedLock,
                                                  FileControl,
                                                  SectorSize,
                                                  DeviceCharacteristics,
                                                  ShmMap,
                                                  ShmLock,
                                                  ShmBarrier,
                                                  ShmUnmap,
                                                  nullptr,
                                                  nullptr};

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    RecordingFile* file = Of(f);
    // Null methods tell SQLite there is nothing to close, so they are set before anything can
    // fail.
    file->base.pMethods = nullptr;
    file->name = nullptr;
    const int rc = gReal->xOpen(gReal, name, file->real(), flags, outFlags);
    // This tests the real file's methods, not rc. A failed open may still leave methods set, and
    // SQLite then calls Close, which needs the wrapper complete to pass the close on and free the
    // name.
    if (file->real()->pMethods == nullptr) return rc;
    file->name = name ? new std::string(name) : nullptr;
    file->base.pMethods = &kMethods;
    return rc;
  }
  static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    const int rc = gReal->xDelete(gReal, name, syncDir);
    // A failed delete, such as one of a file that is not there, leaves no entry, so a replay never
    // drops a file that stayed.
    if (rc == SQLITE_OK) gRecorder->log_.push_back({RecordingVfs::Op::Kind::Delete, name, 0, ""});
    return rc;
  }
};

RecordingVfs::RecordingVfs() {
  // The default layer must be looked up before this one is registered as the default; afterwards
  // the lookup would return this layer and each call would forward to itself.
  gReal = sqlite3_vfs_find(nullptr);
  gRecorder = this;
  vfs_ = *gReal;
  // Version 2 ends at xCurrentTimeInt64. The system call hooks belong to version 3 and are set to
  // null below.
  vfs_.iVersion = 2;
  // SQLite allocates this many bytes for each open file: the wrapper first, then the real layer's
  // own object.
  vfs_.szOsFile = static_cast<int>(sizeof(RecordingFile)) + gReal->szOsFile;
  vfs_.pNext = nullptr;
  vfs_.zName = "tovelin-recording";
  vfs_.pAppData = nullptr;
  vfs_.xOpen = RecordingFile::Open;
  vfs_.xDelete = RecordingFile::Delete;
  // The rest take the layer as their first argument: each goes to the system's own.
  vfs_.xAccess = [](sqlite3_vfs*, const char* n, int f, int* out) {
    return gReal->xAccess(gReal, n, f, out);
  };
  vfs_.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
    return gReal->xFullPathname(gReal, n, size, out);
  };
  vfs_.xDlOpen = [](sqlite3_vfs*, const char* n) { return gReal->xDlOpen(gReal, n); };
  vfs_.xDlError = [](sqlite3_vfs*, int size, char* out) { gReal->xDlError(gReal, size, out); };
  vfs_.xDlSym = [](sqlite3_vfs*, void* h, const char* s) { return gReal->xDlSym(gReal, h, s); };
  vfs_.xDlClose = [](sqlite3_vfs*, void* h) { gReal->xDlClose(gReal, h); };
  vfs_.xRandomness = [](sqlite3_vfs*, int size, char* out) {
    return gReal->xRandomness(gReal, size, out);
  };
  vfs_.xSleep = [](sqlite3_vfs*, int us) { return gReal->xSleep(gReal, us); };
  vfs_.xCurrentTime = [](sqlite3_vfs*, double* out) { return gReal->xCurrentTime(gReal, out); };
  vfs_.xGetLastError = [](sqlite3_vfs*, int size, char* out) {
    return gReal->xGetLastError(gReal, size, out);
  };
  vfs_.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) {
    return gReal->xCurrentTimeInt64(gReal, out);
  };
  vfs_.xSetSystemCall = nullptr;
  vfs_.xGetSystemCall = nullptr;
  vfs_.xNextSystemCall = nullptr;
  // The 1 makes this the default layer, so a store that names no layer opens its files through it.
  sqlite3_vfs_register(&vfs_, 1);
}

// Each database opened through the layer must be closed before this runs, as its files still log
// through the recorder. Record in the store test closes its store in an inner block for that.
RecordingVfs::~RecordingVfs() {
  sqlite3_vfs_unregister(&vfs_);
  gRecorder = nullptr;
}

std::map<std::string, std::string> FilesAtCut(const std::vector<RecordingVfs::Op>& log,
                                              size_t count, bool keepUnsynced, std::mt19937& rng) {
  using Kind = RecordingVfs::Op::Kind;
  struct File {
    std::string synced;
    // These point into the caller's log, which must not change during the replay.
    std::vector<const RecordingVfs::Op*> since;  // changes after the last sync
    bool exists = true;
  };
  const auto apply = [](std::string& bytes, const RecordingVfs::Op& op) {
    if (op.kind == Kind::Truncate) {
      bytes.resize(static_cast<size_t>(op.offset));
    } else if (op.kind == Kind::Write) {
      const size_t end = static_cast<size_t>(op.offset) + op.bytes.size();
      // A write past the end fills the gap with zero bytes: 10 bytes at offset 4096 of an empty
      // file make it 4106 long. A write inside the file leaves its length alone.
      if (bytes.size() < end) bytes.resize(end);
      std::memcpy(bytes.data() + op.offset, op.bytes.data(), op.bytes.size());
    }
  };
  std::map<std::string, File> files;
  for (size_t i = 0; i < count && i < log.size(); ++i) {
    const RecordingVfs::Op& op = log[i];
    File& file = files[op.file];
    if (op.kind == Kind::Delete) {
      // A delete takes effect at once, synced or not, and drops old contents and waiting changes,
      // so a file made again under the same name starts empty.
      file = File{};
      file.exists = false;
    } else if (op.kind == Kind::Sync) {
      // The waiting changes are applied in log order, because later writes may overlap earlier
      // ones or follow a truncation.
      for (const RecordingVfs::Op* change : file.since) apply(file.synced, *change);
      file.since.clear();
      file.exists = true;
    } else {
      file.since.push_back(&op);
      file.exists = true;
    }
  }
  std::map<std::string, std::string> disk;
  for (auto& [path, file] : files) {
    if (!file.exists) continue;
    size_t kept = file.since.size();
    // Both ends are included: with 3 waiting changes, 0, 1, 2 or 3 are kept. They are always the
    // first ones, so no later change survives without those before it. Each file draws its own
    // number, so one may keep newer changes than another.
    if (!keepUnsynced) kept = std::uniform_int_distribution<size_t>(0, kept)(rng);
    for (size_t i = 0; i < kept; ++i) apply(file.synced, *file.since[i]);
    disk[path] = std::move(file.synced);
  }
  return disk;
}
