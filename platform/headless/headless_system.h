// System services for tests: a Unix clock that only moves when told, a fixed random seed,
// an environment of the test's choosing, and addresses recorded instead of opened.
#pragma once

#include <string>
#include <vector>

#include "platform/system.h"

namespace eng {

class HeadlessSystem : public System {
 public:
  // 2026-01-01 00:00:00 UTC: a fixed, ordinary day to start tests from.
  static constexpr std::int64_t kStartUnixTime = 1767225600;

  explicit HeadlessSystem(EnvLookup env = FixedEnvironment({}), std::uint64_t seed = 0);

  void SetUnixTime(std::int64_t seconds) { unixTime_ = seconds; }
  void AdvanceUnixTime(std::int64_t seconds) { unixTime_ += seconds; }

  bool OpenURL(std::string_view address) override;
  // Every address OpenURL accepted, in order.
  const std::vector<std::string>& openedAddresses() const { return opened_; }

 private:
  std::int64_t unixTime_ = kStartUnixTime;
  std::vector<std::string> opened_;
};

}  // namespace eng
