// What the popup tells the player about their record: a record kept aside, progress that
// lasts for this run only, and a save that failed, each in the player's language, once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/player_data.h"
#include "data/strings.h"
#include "platform/engine.h"
#include "platform/headless/playable_engine.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "screens/message_popup.h"

namespace {

class RecordNoticeTest : public ::testing::Test, public eng::headless::PlayableEngine {
 public:
  eng::ScopedLogCapture log;

  void TearDown() override { test.engine().Shutdown(); }

  // The popup's text after a frame with a popup in the scene; empty when none is shown.
  std::string Shown(MessagePopup& popup) {
    test.Step();
    return popup.IsShown() ? popup.messageLabel->text : std::string();
  }
};

TEST_F(RecordNoticeTest, EachNoticeIsToldOnceInThePlayersLanguage) {
  eng::Preferences* store = test.engine().preferences();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->SetString("Save", "{\"HintItem_\":4,\"Score\":["));
  PlayerData& user = eng::GetService<PlayerData>();
  Strings& strings = eng::GetService<Strings>();
  strings.LoadStringTable();
  user.LoadRecord(true);
  user.record().settings.language = kGerman;
  MessagePopup& popup = MessagePopup::Create();

  const std::string keptAside = strings.TextIn(SI_068, kGerman);
  ASSERT_FALSE(keptAside.empty());
  EXPECT_EQ(Shown(popup), keptAside);
  EXPECT_EQ(keptAside.find('/'), std::string::npos) << "no file is named to the player";
  popup.OnClosePressed();
  EXPECT_EQ(Shown(popup), "") << "told once";

  // A store without a file: the progress lasts for this run only.
  const std::filesystem::path blocked =
      std::filesystem::temp_directory_path() / ("tovelin-notice-" + std::to_string(getpid()));
  std::ofstream(blocked) << "a file where the data folder should be";
  eng::Preferences memory(blocked / eng::Preferences::kFileName);
  ASSERT_EQ(memory.state(), eng::Preferences::State::MemoryOnly);
  test.engine().SetPreferences(&memory);
  user.SaveRecord();
  EXPECT_EQ(Shown(popup), strings.TextIn(SI_069, kGerman));
  popup.OnClosePressed();
  user.SaveRecord();
  EXPECT_EQ(Shown(popup), "");

  // No store at all: the save failed.
  test.engine().SetPreferences(store);
  user.SaveRecord();
  test.engine().SetPreferences(nullptr);
  user.SaveRecord();
  EXPECT_EQ(Shown(popup), strings.TextIn(SI_047, kGerman));
  test.engine().SetPreferences(store);
  std::filesystem::remove(blocked);
}

}  // namespace
