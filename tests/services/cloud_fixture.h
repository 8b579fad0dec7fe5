// A headless run with the local-profile cloud in a temporary folder: the engine on a fake
// clock, a fresh preference store, the player record loaded, and the service clients of
// the test in place.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/player_data.h"
#include "platform/desktop/desktop_analytics.h"
#include "platform/desktop/desktop_cloud.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/desktop_push.h"
#include "platform/engine.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/test_engine.h"
#include "services/cloud_save.h"

class CloudFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tovelin-cloud-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = std::filesystem::path(pattern) / "cloud";
  }
  void TearDown() override {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_.parent_path(), ec);
  }

  // Starts the run with `cloud` (the local-profile cloud in the folder when null).
  void Start(eng::desktop::SignInMode mode = eng::desktop::SignInMode::Accept,
             std::shared_ptr<eng::cloud::CloudService> cloud = nullptr) {
    // One run at a time: the old engine and clients go before the new ones come.
    engine_.reset();
    if (!cloud) cloud = std::make_shared<eng::desktop::DesktopCloud>(folder_, mode, "Tester");
    cloud_ = cloud;
    engine_ = std::make_unique<eng::headless::TestEngine>();
    services_ = &engine_->Attach<eng::HeadlessServices>(engine_->engine());
    eng::ServiceRegistry& clients = engine_->engine().services();
    clients.Put<eng::cloud::CloudService>(cloud);
    clients.Put<eng::notify::LocalNotifications>(
        std::make_shared<eng::desktop::DesktopNotifications>());
    clients.Put<eng::notify::PushMessaging>(std::make_shared<eng::desktop::DesktopPush>());
    clients.Put<eng::analytics::Analytics>(
        std::make_shared<eng::desktop::DesktopAnalytics>("", nullptr));
    data()->LoadRecord(false);
  }

  PlayerData* data() { return &eng::GetService<PlayerData>(); }
  CloudSave* manager() { return &eng::GetService<CloudSave>(); }
  std::string SavedText() { return services_->preferences.store().GetString("Save"); }
  // Frames enough for every service answer.
  void Settle() { engine_->Step(10); }

  // Signs in and waits for the answer.
  void SignIn() {
    bool done = false;
    manager()->RequestSignIn([&](bool ok) { done = ok; });
    Settle();
    ASSERT_TRUE(done);
  }

  std::filesystem::path folder_;
  std::shared_ptr<eng::cloud::CloudService> cloud_;
  std::unique_ptr<eng::headless::TestEngine> engine_;
  eng::HeadlessServices* services_ = nullptr;
};

// Counts the answers a callback got.
struct Answers {
  int count = 0;
  bool last = false;
  std::function<void(bool)> Callback() {
    return [this](bool ok) {
      ++count;
      last = ok;
    };
  }
};
