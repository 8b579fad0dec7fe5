// The desktop stand-in of the analytics client: events are appended, one JSON object a
// line, to "analytics.jsonl" in the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/analytics.h"
#include "platform/environment.h"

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

// The stand-in for this run: analytics in the data folder of `env`, stamped with the
// current engine's Unix clock.
std::shared_ptr<analytics::Analytics> MakeDesktopAnalytics(const EnvLookup& env);

}  // namespace eng::desktop
