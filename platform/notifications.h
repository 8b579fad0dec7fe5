// Notifications as a phone backend provides them: the local scheduler that shows
// reminders at a set time even when the game is closed, and the push-messaging client.
// The desktop stand-ins are in platform/desktop/desktop_notifications.h and
// desktop_services.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng::notify {

enum class Importance { Low, Default, High };

struct Channel {
  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
};

struct Notification {
  std::string channelId;
  std::string title;
  std::string text;
  std::int64_t fireTime = 0;  // Unix seconds
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // Cancels every notification this app has scheduled and not yet shown.
  virtual void CancelAll() = 0;
  // Registering an existing id again replaces its description.
  virtual void RegisterChannel(const Channel& channel) = 0;
  // False (with a log line) when the channel is unknown or the notification cannot be kept.
  virtual bool Send(const Notification& notification) = 0;
  // The scheduled notifications not yet shown, earliest first.
  virtual std::vector<Notification> Pending() const = 0;
};

struct PushMessage {
  std::string from;
  std::string body;
};

class PushMessaging {
 public:
  virtual ~PushMessaging() = default;
  std::function<void(const std::string& token)> onTokenReceived;
  std::function<void(const PushMessage& message)> onMessageReceived;
  // Registers for messages; the token and any message arrive later on the main thread.
  virtual void Start() = 0;
};

}  // namespace eng::notify
