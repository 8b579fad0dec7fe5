// Test services set on an engine and taken off again when the test ends.
#include "platform/headless/headless_services.h"

#include <stdlib.h>

#include "platform/engine.h"

namespace eng {
namespace fs = std::filesystem;

// Gives a test its own preference folder and lends a set of services to an engine. The set owns
// the pieces and the engine holds plain pointers to them, so the engine must outlive the set,
// whose destructor still calls it.
TemporaryPreferences::TemporaryPreferences() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "tovelin-test-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place. If it fails, the folder stays empty and
  // the store gets an empty path.
  if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
  store_ = std::make_unique<Preferences>(folder_.empty() ? fs::path()
                                                         : folder_ / Preferences::kFileName);
}

TemporaryPreferences::~TemporaryPreferences() {
  store_.reset();
  std::error_code ec;
  if (!folder_.empty()) fs::remove_all(folder_, ec);
}

Preferences& TemporaryPreferences::Reopen() {
  // The old store is closed before the new one opens the same file; references to it end here.
  store_.reset();
  store_ = std::make_unique<Preferences>(folder_.empty() ? fs::path()
                                                         : folder_ / Preferences::kFileName);
  return *store_;
}

HeadlessServices::HeadlessServices(Engine& engine, fs::path assetRoot)
    : assets(std::move(assetRoot)), audio(&assets), engine_(engine) {
  engine_.SetAssets(&assets);
  engine_.SetPreferences(&preferences.store());
  engine_.SetSystem(&system);
  engine_.SetAudio(&audio);
}

HeadlessServices::~HeadlessServices() {
  // Clears only the slots that still point here, so a service set later by someone else stays.
  if (engine_.assets() == &assets) engine_.SetAssets(nullptr);
  if (engine_.preferences() == &preferences.store()) engine_.SetPreferences(nullptr);
  if (engine_.system() == &system) engine_.SetSystem(nullptr);
  if (engine_.audio() == &audio) engine_.SetAudio(nullptr);
}

Preferences& HeadlessServices::ReopenPreferences() {
  // Must be asked before Reopen, which destroys the store being compared.
  const bool installed = engine_.preferences() == &preferences.store();
  Preferences& store = preferences.Reopen();
  if (installed) engine_.SetPreferences(&store);
  return store;
}

}  // namespace eng
