// The analytics client as a phone backend provides it: named events with text
// parameters. The desktop stand-in appends them to analytics.jsonl in the data folder.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace eng::analytics {

// Parameters in the order they were added.
using Parameters = std::vector<std::pair<std::string, std::string>>;

class Analytics {
 public:
  virtual ~Analytics() = default;
  // Starts the client; lines below `logLevel` from the client itself are not written.
  virtual void Start(bool crashReporting, LogLevel logLevel) = 0;
  virtual void LogEvent(std::string_view name, const Parameters& parameters) = 0;
};

}  // namespace eng::analytics
