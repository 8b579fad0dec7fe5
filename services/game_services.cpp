// Push messaging, analytics and the reminder presenter for the whole run.
#include "services/game_services.h"

#include "platform/desktop/desktop_notifications.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "services/game_service_settings.h"
#include "services/service_clients.h"

void GameServices::Awake() {
  eng::DontDestroyOnLoad(gameObject());
  ServiceClients& clients = ServiceClients::Get();
  eng::LogInfo("GameServices: game services started (saved games on, debug log on)");
  push_ = clients.push;
  if (push_) {
    eng::Ref<GameServices> self = *this;
    push_->onTokenReceived = [self](const std::string& token) {
      if (auto* g = self.get()) g->OnTokenReceived(token);
    };
    push_->onMessageReceived = [self](const eng::notify::PushMessage& message) {
      if (auto* g = self.get()) g->OnMessageReceived(message);
    };
    push_->Start();
  }
  analytics_ = clients.analytics;
  if (analytics_) analytics_->Start(true, eng::LogLevel::Warning);
  // The desktop's reminders are shown by the game itself while it runs.
  if (auto desktop =
          std::dynamic_pointer_cast<eng::desktop::DesktopNotifications>(clients.notifications)) {
    eng::desktop::NotificationPresenter::Install(desktop);
  }
}

void GameServices::OnDestroy() {
  if (push_) {
    push_->onTokenReceived = nullptr;
    push_->onMessageReceived = nullptr;
  }
}

void GameServices::AnalyticsEventSend(std::string_view Key, std::string_view param1,
                                      std::string_view Key2, std::string_view param2) {
  eng::analytics::Parameters parameters;
  if (!Key.empty() && !param1.empty()) parameters.emplace_back(Key, param1);
  if (!Key2.empty() && !param2.empty()) parameters.emplace_back(Key2, param2);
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
