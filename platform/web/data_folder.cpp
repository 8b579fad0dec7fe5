// Copies to IndexedDB through the page's storage helper; its answers come back by id.
#include "platform/web/data_folder.h"

#include <emscripten.h>

#include <map>
#include <utility>

#include "platform/web/browser_loop.h"

namespace eng::web {
namespace {

// clang-format off
EM_JS(void, SaveToBrowserStorageJs, (int id), {
  Module['tovelinStorage'].save(function (stored) {
    if (id) Module['_tovelin_storage_saved'](id, stored ? 1 : 0);
  });
});
EM_JS(int, BrowserStorageReadableJs, (), {
  return Module['tovelinStorage'] && Module['tovelinStorage'].readable ? 1 : 0;
});
// clang-format on

std::map<int, std::function<void(bool)>>& Waiting() {
  static std::map<int, std::function<void(bool)>> waiting;
  return waiting;
}

}  // namespace

void SaveToBrowserStorage(std::function<void(bool)> done) {
  static int nextId = 1;
  int id = 0;
  if (done) {
    id = nextId++;
    Waiting().emplace(id, std::move(done));
  }
  SaveToBrowserStorageJs(id);
}

bool BrowserStorageReadable() { return BrowserStorageReadableJs() != 0; }

}  // namespace eng::web

// The page's answer to one save (from IndexedDB's own callback, between frames).
extern "C" EMSCRIPTEN_KEEPALIVE void tovelin_storage_saved(int id, int stored) {
  auto& waiting = eng::web::Waiting();
  auto it = waiting.find(id);
  if (it == waiting.end()) return;
  auto done = std::move(it->second);
  waiting.erase(it);
  eng::web::RunAtNextTurn([done = std::move(done), stored] { done(stored != 0); });
}
