// The engine services for tests in one piece: the asset folder, a fresh temporary
// preference store, the headless system services and the recording audio device, set on
// an engine for as long as the piece lives. With the TestEngine fixture:
//   auto& services = fixture.Attach<eng::HeadlessServices>(fixture.engine());
#pragma once

#include <filesystem>
#include <memory>

#include "platform/assets.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_system.h"
#include "platform/preferences.h"

namespace eng {

class Engine;

// A preference store in a new temporary folder, removed with it.
class TemporaryPreferences {
 public:
  TemporaryPreferences();
  ~TemporaryPreferences();
  TemporaryPreferences(const TemporaryPreferences&) = delete;
  TemporaryPreferences& operator=(const TemporaryPreferences&) = delete;

  Preferences& store() { return *store_; }
  const std::filesystem::path& folder() const { return folder_; }
  // Closes and opens the store again, as a restart of the game would.
  Preferences& Reopen();

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Preferences> store_;
};

class HeadlessServices {
 public:
  explicit HeadlessServices(Engine& engine,
                            std::filesystem::path assetRoot = Assets::DefaultRoot());
  ~HeadlessServices();
  HeadlessServices(const HeadlessServices&) = delete;
  HeadlessServices& operator=(const HeadlessServices&) = delete;

  Assets assets;
  TemporaryPreferences preferences;
  HeadlessSystem system;
  HeadlessAudioDevice audio;

  // Reopens the preference store and hands the new one to the engine.
  Preferences& ReopenPreferences();

 private:
  Engine& engine_;
};

}  // namespace eng
