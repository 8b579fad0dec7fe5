// The desktop stand-ins of the analytics and push-messaging clients: analytics events are
// appended, one JSON object a line, to "analytics.jsonl" in the data folder; push messaging
// only says in the log that no messages come to a desktop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/analytics.h"
#include "platform/environment.h"
#include "platform/notifications.h"

namespace eng::desktop {

inline constexpr const char* kAnalyticsFile = "analytics.jsonl";

class DesktopAnalytics : public analytics::Analytics {
 public:
  // `file` empty: events are only logged. `unixTime` stamps each line.
  DesktopAnalytics(std::filesystem::path file, std::function<std::int64_t()> unixTime);

  void Start(bool crashReporting, LogLevel logLevel) override;
  // Appends {"time":…,"event":name,"params":{…}} as one line in one write.
  void LogEvent(std::string_view name, const analytics::Parameters& parameters) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::function<std::int64_t()> unixTime_;
  bool started_ = false;
};

class DesktopPush : public notify::PushMessaging {
 public:
  void Start() override;
};

// The stand-ins for this run: analytics in the data folder of `env`, stamped with the
// current engine's Unix clock.
std::shared_ptr<analytics::Analytics> MakeDesktopAnalytics(const EnvLookup& env);
std::shared_ptr<notify::PushMessaging> MakeDesktopPush();

}  // namespace eng::desktop
