// The log's level filter: a normal run writes only warnings and errors to standard error,
// --verbose writes everything, and a test's capture sees every line whatever the filter.
#include "platform/log.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class ThresholdGuard {
 public:
  explicit ThresholdGuard(LogLevel level) : saved_(LogThreshold()) { SetLogThreshold(level); }
  ~ThresholdGuard() { SetLogThreshold(saved_); }

 private:
  LogLevel saved_;
};

TEST(LogTest, OnlyLinesAtTheThresholdOrAboveReachStandardError) {
  struct Case {
    LogLevel threshold;
    bool info, warning, error;  // which of the three lines are written
  };
  const Case cases[] = {
      {LogLevel::Info, true, true, true},
      {LogLevel::Warning, false, true, true},
      {LogLevel::Error, false, false, true},
  };
  for (const Case& c : cases) {
    ThresholdGuard guard(c.threshold);
    testing::internal::CaptureStderr();
    LogInfo("the lobby opened");
    LogWarning("the cloud could not be reached");
    LogError("the record could not be saved");
    const std::string written = testing::internal::GetCapturedStderr();
    const int level = static_cast<int>(c.threshold);
    EXPECT_EQ(written.find("info  the lobby opened") != std::string::npos, c.info) << level;
    EXPECT_EQ(written.find("warn  the cloud could not be reached") != std::string::npos,
              c.warning)
        << level;
    EXPECT_EQ(written.find("error the record could not be saved") != std::string::npos, c.error)
        << level;
  }
}

TEST(LogTest, WarningsAndErrorsOnlyUnlessToldOtherwise) {
  EXPECT_EQ(LogThreshold(), LogLevel::Warning);
}

TEST(LogTest, ACaptureSeesLinesBelowTheThreshold) {
  ThresholdGuard guard(LogLevel::Error);
  ScopedLogCapture capture(/*echo=*/true);
  testing::internal::CaptureStderr();
  LogInfo("stage 12 won in classic mode");
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(capture.Contains("stage 12 won"));
  EXPECT_EQ(written, "");
}

}  // namespace
}  // namespace eng
