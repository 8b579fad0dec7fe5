// The browser edition's lasting storage. The page (platform/web/page.js) mounts the data
// folder (TOVELIN_HOME, "/data") and the cloud stand-in's folder ("/cloud") on IndexedDB
// through emscripten's IDBFS and reads both back before the game starts. The game's files
// live in memory in between: each save copies what changed to IndexedDB.
#pragma once

#include <functional>

namespace eng::web {

inline constexpr const char* kDataFolder = "/data";
inline constexpr const char* kCloudFolder = "/cloud";

// Copies the changed files of both folders to IndexedDB. `done` (may be null) runs at the
// start of a later turn with whether everything written before this call is stored. Calls
// made while a copy runs are gathered into one more copy after it.
void SaveToBrowserStorage(std::function<void(bool stored)> done = nullptr);

// Whether the saved files could be read back when the page started (false: IndexedDB is
// unavailable, as in some private windows, and saves last for this visit only).
bool BrowserStorageReadable();

}  // namespace eng::web
