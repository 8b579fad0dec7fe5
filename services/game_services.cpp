// Push messaging and analytics for the whole run.
#include "services/game_services.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "services/game_service_settings.h"

// Connects to the shared push and analytics clients when constructed and forwards named events to
// analytics afterwards. Either client may be absent, and then its part does nothing. The push
// handlers are set before Start, so nothing it reports goes unheard.
GameServices::GameServices() {
  eng::LogInfo("the game services start (saved games on, debug log on)");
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
  // The handlers capture a raw this, and shared ownership can keep the push client alive after
  // this object, so they must not stay set.
  if (push_) {
    push_->onTokenReceived = nullptr;
    push_->onMessageReceived = nullptr;
  }
}

void GameServices::SendAnalyticsEvent(std::string_view name, std::string_view value,
                                      std::string_view key2, std::string_view value2) {
  if (name.empty()) {
    eng::LogError("an analytics event without a name is not sent");
    return;
  }
  eng::analytics::Parameters parameters;
  // The event's name doubles as the key of its first value: name "stage", value "12" and key2
  // "mode" with an empty value2 log the event "stage" with the one parameter stage = 12.
  if (!value.empty()) parameters.emplace_back(name, value);
  if (!key2.empty() && !value2.empty()) parameters.emplace_back(key2, value2);
  if (analytics_) analytics_->LogEvent(name, parameters);
}

void GameServices::OnTokenReceived(const std::string& /*token*/) {}

void GameServices::OnMessageReceived(const eng::notify::PushMessage& e) {
  eng::LogInfo("a push message came from " + e.from);
}
