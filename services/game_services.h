// GameServices: starts the push-messaging and analytics clients of the run and sends the
// game's analytics events. A service of the engine, made on first use.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/analytics.h"
#include "platform/notifications.h"
#include "platform/service.h"

class GameServices {
 public:
  GameServices();
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  // Logs the event `name` with `name` = `value` and `key2` = `value2`, each pair only when
  // both its parts are non-empty.
  void SendAnalyticsEvent(std::string_view name, std::string_view value, std::string_view key2 = {},
                          std::string_view value2 = {});

  // The push-registration token: the game has no use for it, so it is neither kept nor logged.
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const eng::notify::PushMessage& e);

 private:
  std::shared_ptr<eng::notify::PushMessaging> push_;
  std::shared_ptr<eng::analytics::Analytics> analytics_;
};
