// Push messaging and analytics for the whole run.
#include "services/game_services.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "services/game_service_settings.h"

GameServices::GameServices() {
  eng::LogInfo("GameServices: game services started (saved games on, debug log on)");
  // The handlers are cleared again in the destructor, before this object goes.
  push_ = eng::FindSharedService<eng::notify::PushMessaging>();
  if (push_) {
    push_->onTokenReceived = [this](const std::string& token) { OnTokenReceived(token); };
    push_->onMessageReceived = [this](const eng::notify::PushMessage& message) {
      OnMessageReceived(message);
    };
    push_->Start();
  }
  analytics_ = eng::FindSharedService<eng::analytics::Analytics>();
  if (analytics_) analytics_->Start(true, eng::LogLevel::Warning);
}

GameServices::~GameServices() {
  if (push_) {
    push_->onTokenReceived = nullptr;
    push_->onMessageReceived = nullptr;
  }
}

void GameServices::SendAnalyticsEvent(std::string_view Key, std::string_view value,
                                      std::string_view key2, std::string_view value2) {
  eng::analytics::Parameters parameters;
  if (!Key.empty() && !value.empty()) parameters.emplace_back(Key, value);
  if (!key2.empty() && !value2.empty()) parameters.emplace_back(key2, value2);
  if (Key.empty()) {
    eng::LogError("GameServices: an analytics event needs a name; not sent");
    return;
  }
  if (analytics_) analytics_->LogEvent(Key, parameters);
}

void GameServices::OnTokenReceived(const std::string& /*token*/) {}

void GameServices::OnMessageReceived(const eng::notify::PushMessage& e) {
  eng::LogInfo("Received a new message from: " + e.from);
}
