// The browser's cloud stand-in: a save is done only once the browser stored it, a storage
// that refuses makes it fail, and a save the files refuse never waits for the browser.
#include "platform/web/web_cloud.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/services/cloud_fixture.h"

namespace {
namespace fs = std::filesystem;
using eng::desktop::SignInMode;

class WebCloudTest : public CloudFixture {
 protected:
  void StartWebCloud() {
    Start(SignInMode::Accept,
          std::make_shared<eng::web::WebCloud>(
              std::make_shared<eng::desktop::DesktopCloud>(folder_, SignInMode::Accept, "Tester"),
              [this](std::function<void(bool)> done) { storing_.push_back(std::move(done)); }));
  }
  std::vector<std::function<void(bool)>> storing_;  // the browser's answers not yet given
};

TEST_F(WebCloudTest, ASaveIsDoneOnlyOnceTheBrowserStoredIt) {
  StartWebCloud();
  SignIn();
  for (bool stored : {true, false}) {
    SCOPED_TRACE(stored ? "stored" : "refused by the browser");
    Answers save;
    manager()->SaveToCloud(data()->CurrentSaveText(), save.Callback());
    Settle();
    EXPECT_EQ(save.count, 0) << "written to the files, not yet stored";
    EXPECT_TRUE(fs::exists(folder_ / "UserData_"));
    ASSERT_EQ(storing_.size(), 1u);
    auto answer = std::move(storing_.front());
    storing_.clear();
    answer(stored);
    Settle();
    EXPECT_EQ(save.count, 1);
    EXPECT_EQ(save.last, stored);
  }
  // The files refuse (the folder is a file): failed at once, the browser is not asked.
  fs::remove_all(folder_);
  std::ofstream(folder_) << "in the way";
  Answers save;
  manager()->SaveToCloud(data()->CurrentSaveText(), save.Callback());
  Settle();
  EXPECT_EQ(save.count, 1);
  EXPECT_FALSE(save.last);
  EXPECT_TRUE(storing_.empty());
}

TEST_F(WebCloudTest, LoadAndSignInPassThrough) {
  StartWebCloud();
  SignIn();
  Answers save, load;
  const std::string text = data()->CurrentSaveText();
  manager()->SaveToCloud(text, save.Callback());
  Settle();
  ASSERT_EQ(storing_.size(), 1u);
  storing_.front()(true);
  Settle();
  manager()->LoadFromCloud(load.Callback());
  Settle();
  EXPECT_EQ(load.count, 1);
  EXPECT_TRUE(load.last);
  EXPECT_TRUE(cloud_->IsSignedIn());
}

}  // namespace
