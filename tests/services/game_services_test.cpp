// Analytics events as the spin wheel sends them, the analytics file the desktop keeps,
// and push messages that only reach the log.
#include "services/game_services.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/desktop/desktop_analytics.h"
#include "platform/engine.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"

namespace {

class RecordingAnalytics : public eng::analytics::Analytics {
 public:
  struct Event {
    std::string name;
    eng::analytics::Parameters parameters;
  };
  std::vector<Event> events;
  bool started = false;
  void Start(bool, eng::LogLevel) override { started = true; }
  void LogEvent(std::string_view name, const eng::analytics::Parameters& p) override {
    // Name and parameters are copied, because the string_view need not stay valid after the call.
    events.push_back({std::string(name), p});
  }
};

// Start does nothing, so a token or message arrives just when a test calls the handler itself.
class QuietPush : public eng::notify::PushMessaging {
 public:
  void Start() override {}
};

class GameServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<eng::headless::TestEngine>();
    engine_->Attach<eng::HeadlessServices>(engine_->engine());
    engine_->engine().services().Put<eng::analytics::Analytics>(analytics_);
    engine_->engine().services().Put<eng::notify::PushMessaging>(push_);
  }
  // The engine goes while the fixture still holds analytics_ and push_, so neither disappears
  // during its shutdown.
  void TearDown() override { engine_.reset(); }

  std::shared_ptr<RecordingAnalytics> analytics_ = std::make_shared<RecordingAnalytics>();
  std::shared_ptr<QuietPush> push_ = std::make_shared<QuietPush>();
  std::unique_ptr<eng::headless::TestEngine> engine_;
};

TEST_F(GameServicesTest, AnEventCarriesOnlyTheCompletePairs) {
  using P = eng::analytics::Parameters;
  struct Case {
    const char* key;
    const char* value;
    const char* key2;
    const char* value2;
    P expected;
  };
  // A pair counts only when both key and value are filled in. The first key also names the event,
  // so the fourth case still sends an event, with no parameters at all.
  const Case cases[] = {
      {"HouseAd_SpinWheel", "1", "", "", P{{"HouseAd_SpinWheel", "1"}}},
      {"HouseAd_SpinWheel", "", "source", "lobby", P{{"source", "lobby"}}},
      {"HouseAd_SpinWheel", "1", "source", "lobby",
       P{{"HouseAd_SpinWheel", "1"}, {"source", "lobby"}}},
      {"HouseAd_SpinWheel", "", "source", "", P{}},
      {"HouseAd_SpinWheel", "1", "", "orphan value", P{{"HouseAd_SpinWheel", "1"}}},
  };
  GameServices& services = eng::GetService<GameServices>();
  EXPECT_TRUE(analytics_->started);
  for (const Case& c : cases) {
    analytics_->events.clear();
    services.SendAnalyticsEvent(c.key, c.value, c.key2, c.value2);
    // Stops the test on a wrong count, since events[0] is read next.
    ASSERT_EQ(analytics_->events.size(), 1u);
    EXPECT_EQ(analytics_->events[0].name, c.key);
    EXPECT_EQ(analytics_->events[0].parameters, c.expected);
  }
  // An event without a name is not sent.
  analytics_->events.clear();
  services.SendAnalyticsEvent("", "1");
  EXPECT_TRUE(analytics_->events.empty());
}

TEST_F(GameServicesTest, PushMessagesOnlyReachTheLogAndTheTokenNotEvenThat) {
  // Fetched for its side effect: nothing else in this test sets the two handlers called below.
  eng::GetService<GameServices>();
  eng::ScopedLogCapture log;
  push_->onTokenReceived("secret-token-123");
  push_->onMessageReceived({"news@tovelin.example", "hello"});
  EXPECT_FALSE(log.Contains("secret-token-123"));
  EXPECT_TRUE(log.Contains("news@tovelin.example"));  // who sent it, and nothing secret
}

TEST(DesktopAnalyticsTest, EachEventIsOneJsonLineAppended) {
  char pattern[] = "/tmp/tovelin-analytics-XXXXXX";
  // The array now holds the real folder name, which the file path and the final cleanup both use.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path file = std::filesystem::path(pattern) / "analytics.jsonl";
  // A fixed clock makes the time in each line predictable.
  eng::desktop::DesktopAnalytics analytics(file, [] { return std::int64_t{1767225600}; });
  analytics.Start(true, eng::LogLevel::Warning);
  analytics.LogEvent("HouseAd_SpinWheel", {{"HouseAd_SpinWheel", "1"}});
  // Text that is not UTF-8, or that looks like JSON, stays inside its string.
  analytics.LogEvent("odd\"name", {{"k", std::string("\xff\"}{", 4)}});

  // The file is read while the analytics object is still alive, so both lines must have been
  // written out without waiting for its destructor.
  std::ifstream in(file);
  std::string line;
  std::vector<nlohmann::json> lines;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  // parse throws on a line that is not complete JSON, so an unescaped quote or a split line would
  // already have failed. Two lines for two events also shows that the second did not overwrite the
  // first.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["time"], 1767225600);
  EXPECT_EQ(lines[0]["event"], "HouseAd_SpinWheel");
  EXPECT_EQ(lines[0]["params"]["HouseAd_SpinWheel"], "1");
  EXPECT_EQ(lines[1]["event"], "odd\"name");
  EXPECT_EQ(lines[1]["params"].size(), 1u);
  std::filesystem::remove_all(pattern);
}

}  // namespace
