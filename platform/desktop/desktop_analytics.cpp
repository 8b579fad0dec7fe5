// Analytics lines appended to analytics.jsonl.
#include "platform/desktop/desktop_analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/system.h"

namespace eng::desktop {

// Records each analytics event as one line of JSON, in the log and, unless the path is empty, at
// the end of a file. Start only raises a flag and logs the settings; LogEvent without it warns but
// still records the event. The path and clock come from outside, and MakeDesktopAnalytics supplies
// the data folder and the engine's time.
DesktopAnalytics::DesktopAnalytics(std::filesystem::path file,
                                   std::function<std::int64_t()> unixTime)
    : file_(std::move(file)), unixTime_(std::move(unixTime)) {}

void DesktopAnalytics::Start(bool crashReporting, LogLevel logLevel) {
  started_ = true;
  LogInfo(std::string("analytics started (crash reports ") + (crashReporting ? "on" : "off") +
          ", client log from " +
          (logLevel == LogLevel::Info      ? "info"
           : logLevel == LogLevel::Warning ? "warnings"
                                           : "errors") +
          "); events go to " + (file_.empty() ? std::string("the log only") : file_.string()));
}

void DesktopAnalytics::LogEvent(std::string_view name, const analytics::Parameters& parameters) {
  if (!started_) LogWarning("an analytics event came before the client started");
  // The ordered type keeps fields in the order they are added, so a line starts with time, then
  // event, then params.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parameters) params[key] = value;
  nlohmann::ordered_json line{{"time", unixTime_ ? unixTime_() : 0},
                              {"event", std::string(name)},
                              {"params", std::move(params)}};
  // The indent of -1 keeps everything on one line, and the replace handler swaps invalid UTF-8 for
  // a replacement character where the default would throw.
  const std::string text =
      line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  LogInfo("analytics event " + text.substr(0, text.size() - 1));
  if (file_.empty()) return;
  std::error_code ignored;
  std::filesystem::create_directories(file_.parent_path(), ignored);
  // One write of a whole line to a file opened for appending: two games running at once
  // never mix their lines.
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    LogError("the analytics file " + file_.string() + " cannot be opened (" + std::strerror(errno) +
             ")");
    return;
  }
  const ssize_t written = ::write(fd, text.data(), text.size());
  // A short write is only reported, since another game's line could land before a second piece.
  if (written != static_cast<ssize_t>(text.size())) {
    LogError("the analytics event could not be written to " + file_.string());
  }
  ::close(fd);
}

std::shared_ptr<analytics::Analytics> MakeDesktopAnalytics(const EnvLookup& env) {
  // The folder is made with the first event, not before.
  const std::filesystem::path folder = ResolveDataFolder(env);
  // An empty folder stays empty: joined with the file name it would become a path relative to the
  // working directory.
  return std::make_shared<DesktopAnalytics>(
      folder.empty() ? folder : folder / kAnalyticsFile, []() -> std::int64_t {
        // Looked up at each event, so no engine is held; without one the time is 0.
        Engine* engine = CurrentEngine();
        return engine && engine->system() ? engine->system()->UnixTime() : 0;
      });
}

}  // namespace eng::desktop
