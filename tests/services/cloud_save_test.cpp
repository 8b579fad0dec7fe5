// Cloud save and load of the player record through the local-profile cloud: the round
// trip, cloud texts that must leave the local record alone, saves that report only what is
// on the disk, and sign-in, sign-out and wait-box answers that always come, once, later.
#include "services/cloud_save.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/base64.h"
#include "data/save_text.h"
#include "platform/desktop/desktop_service_overlay.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "tests/services/cloud_fixture.h"

namespace {
namespace fs = std::filesystem;
using eng::desktop::SignInMode;

// Read in binary so the bytes compare exactly. A missing file gives an empty string, the same as
// an empty file.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates the parent folders first, as the cloud folder may have just been removed. The stream is
// a temporary, so the file is flushed and closed before the function returns.
void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A service that answers only when the test says so.
class ScriptedCloud : public eng::cloud::CloudService {
 public:
  // Holds the callbacks of the last subscriber only. Tests call them directly to play the
  // service's answers, which is possible only after a subscription and before Unsubscribe empties
  // them.
  eng::cloud::Events events;
  // The transparent comparator lets GetString look up a string_view without building a string.
  std::map<std::string, std::string, std::less<>> variables;
  // Stored but not called by SignIn, which is what makes the service look silent.
  std::function<void(bool)> signIn;
  bool signedIn = false;
  void Subscribe(const void*, eng::cloud::Events e) override { events = std::move(e); }
  void Unsubscribe(const void*) override { events = {}; }
  bool IsSignedIn() const override { return signedIn; }
  void SignIn(std::function<void(bool)> onDone) override { signIn = std::move(onDone); }
  void SignOut() override {}
  std::string GetString(std::string_view name) const override {
    auto it = variables.find(name);
    return it == variables.end() ? "" : it->second;
  }
  bool SetString(std::string_view name, std::string value) override {
    variables.insert_or_assign(std::string(name), std::move(value));
    return true;
  }
  // Save and Load do nothing: an operation stays open until the test fires saveComplete or
  // loadComplete, or the manager's time limit runs out.
  void Save() override {}
  void Load() override {}
  void ShowAchievements(const std::vector<eng::cloud::Achievement>&) override {}
  void ShowLeaderboard(std::string_view, std::int64_t) override {}
};

class CloudSaveTest : public CloudFixture {};

TEST_F(CloudSaveTest, SaveThenLoadGivesBackTheSavedRecord) {
  Start();
  SignIn();
  PlayerRecord& record = data()->record();
  record.hints = 7;
  record.classicStagesWon = 12;
  record.rotationStagesWon = 3;
  record.stageScores[4].stars = 3;
  ASSERT_TRUE(data()->SaveRecord());
  // The exact text is kept as the reference for the cloud file, the record in memory and the local
  // store.
  const std::string saved = data()->CurrentSaveText();

  Answers save;
  manager()->SaveToCloud(saved, save.Callback());
  Settle();
  ASSERT_EQ(save.count, 1);
  EXPECT_TRUE(save.last);
  EXPECT_EQ(ReadFile(folder_ / "UserData_"), EncodeBase64(saved));

  // Play on after the save, then fetch the cloud copy back.
  record.hints = 0;
  // Both the record and its stored copy are moved away from the saved state, so the checks below
  // can pass only if the load replaces both.
  record.classicStagesWon = 40;
  ASSERT_TRUE(data()->SaveRecord());
  Answers load;
  manager()->LoadFromCloud(load.Callback());
  Settle();
  ASSERT_EQ(load.count, 1);
  EXPECT_TRUE(load.last);
  EXPECT_EQ(data()->CurrentSaveText(), saved);
  EXPECT_EQ(SavedText(), saved);
  EXPECT_EQ(data()->record().hints, 7);
}

TEST_F(CloudSaveTest, AnUnusableCloudTextLeavesTheLocalRecordAsItWas) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;  // nothing: no file at all
  };
  // The rows fail at different depths: no file, no text, text that does not decode, and text that
  // decodes but holds cut-off JSON, JSON of the wrong shape or raw bytes.
  const Case cases[] = {
      {"never saved", std::nullopt},
      {"empty", ""},
      {"not Base64", "this is %% not base64"},
      {"truncated save", EncodeBase64("{\"HintItem_\":3,\"iWin")},
      {"JSON that is no save", EncodeBase64("[1,2,3]")},
      {"binary", EncodeBase64(std::string("\x00\xff\xfe", 3))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous row's file, since the "never saved" row depends on there being none.
    fs::remove_all(folder_);
    Start();
    SignIn();
    if (c.stored) WriteFile(folder_ / "UserData_", *c.stored);
    data()->record().hints = 5;
    ASSERT_TRUE(data()->SaveRecord());
    const std::string before = SavedText();

    Answers load;
    // Capturing starts after the set-up, so the line expected below has to come from the load.
    eng::ScopedLogCapture log;
    manager()->LoadFromCloud(load.Callback());
    Settle();
    EXPECT_EQ(load.count, 1);
    EXPECT_FALSE(load.last);
    EXPECT_EQ(SavedText(), before);
    EXPECT_EQ(data()->CurrentSaveText(), before);
    EXPECT_FALSE(log.lines().empty());
  }
}

TEST_F(CloudSaveTest, AFailedLoadInstallsNothingEvenWithAValidVariable) {
  auto cloud = std::make_shared<ScriptedCloud>();
  Start(SignInMode::Accept, cloud);
  // This record is valid and differs from the local one by its 99 hints. If the manager read the
  // variable in spite of the failure report, SavedText() would change.
  PlayerRecord other;
  other.hints = 99;
  cloud->variables["UserData_"] = EncodeBase64(SaveTextOf(other));
  const std::string before = SavedText();

  Answers load;
  manager()->LoadFromCloud(load.Callback());
  cloud->events.loadComplete(false);
  Settle();
  EXPECT_EQ(load.count, 1);
  EXPECT_FALSE(load.last);
  EXPECT_EQ(SavedText(), before);
  // A load-complete nobody asked for installs nothing either.
  cloud->events.loadComplete(true);
  EXPECT_EQ(SavedText(), before);
}

TEST_F(CloudSaveTest, ASaveReportsSuccessOnlyOnceTheFileHoldsIt) {
  // The cloud folder is a file: nothing can be written below it.
  Start();
  SignIn();
  // The folder has to go first, because a file cannot be created where a directory stands. With a
  // plain file at folder_, "UserData_" has no directory to go into.
  fs::remove_all(folder_);
  WriteFile(folder_, "in the way");
  const std::string text = data()->CurrentSaveText();
  Answers save;
  manager()->SaveToCloud(text, save.Callback());
  Settle();
  EXPECT_EQ(save.count, 1);
  EXPECT_FALSE(save.last);

  // Signed out, the cloud refuses to save.
  fs::remove(folder_);
  // A new run is needed because the sign-in mode is fixed when the local cloud is built.
  Start(SignInMode::Refuse);
  Answers refused;
  manager()->SaveToCloud(text, refused.Callback());
  Settle();
  EXPECT_EQ(refused.count, 1);
  EXPECT_FALSE(refused.last);
  EXPECT_FALSE(fs::exists(folder_ / "UserData_"));

  // Signed in, a text that would not load back never replaces the cloud copy.
  Start();
  SignIn();
  Answers good, broken;
  manager()->SaveToCloud(text, good.Callback());
  Settle();
  ASSERT_TRUE(good.last);
  // JSON cut off after a key. The good save before it gives the cloud a copy that must survive,
  // byte for byte.
  manager()->SaveToCloud("{\"HintItem_\":", broken.Callback());
  Settle();
  EXPECT_EQ(broken.count, 1);
  EXPECT_FALSE(broken.last);
  EXPECT_EQ(ReadFile(folder_ / "UserData_"), EncodeBase64(text));
}

TEST_F(CloudSaveTest, ANewerOperationAnswersTheReplacedOneWithFalse) {
  auto cloud = std::make_shared<ScriptedCloud>();
  // Set before Start, so the manager sees a signed-in service from its first look.
  cloud->signedIn = true;
  Start(SignInMode::Accept, cloud);
  Answers save, load;
  manager()->SaveToCloud(data()->CurrentSaveText(), save.Callback());
  // Starting the load while the save is still open ends the save with false, even though the
  // service reports success for it afterwards.
  manager()->LoadFromCloud(load.Callback());
  // The save's late answer is not taken for the load's.
  cloud->events.saveComplete(true);
  Settle();
  EXPECT_EQ(save.count, 1);
  EXPECT_FALSE(save.last);
  // Still zero after the save's answer and ten frames: a completion counts only for the kind of
  // operation that is waiting.
  EXPECT_EQ(load.count, 0);
  cloud->events.loadComplete(false);
  // No frame is stepped in between, so the load is answered within the loadComplete call itself.
  EXPECT_EQ(load.count, 1);
}

// The settings panel's wait box: shown around a sign-in, it must end in every case, with
// the callback called once and never inside the RequestSignIn call.
TEST_F(CloudSaveTest, TheSignInWaitBoxAlwaysEnds) {
  // One row per way a sign-in can go; expected is both the callback's value and the sign-in state
  // left behind.
  struct Case {
    const char* name;
    SignInMode mode;
    bool alreadySignedIn;
    bool pressSignIn;  // Ask: the button pressed on the card (else Cancel)
    bool serviceSilent;
    bool expected;
  };
  const Case cases[] = {
      {"accepted", SignInMode::Accept, false, false, false, true},
      {"refused", SignInMode::Refuse, false, false, false, false},
      {"failing at once", SignInMode::Fail, false, false, false, false},
      {"already signed in", SignInMode::Accept, true, false, false, true},
      {"card: sign in", SignInMode::Ask, false, true, false, true},
      {"card: cancel", SignInMode::Ask, false, false, false, false},
      {"no answer from the service", SignInMode::Accept, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    if (c.alreadySignedIn) {
      // The id here and the account key stored below must be equal for the run to count as already
      // signed in.
      WriteFile(folder_ / "profile.json", R"({"id":"0123456789abcdef","name":"Tester"})");
    }
    std::shared_ptr<eng::cloud::CloudService> cloud;
    if (c.serviceSilent) cloud = std::make_shared<ScriptedCloud>();
    Start(c.mode, cloud);
    if (c.alreadySignedIn) {
      // Written after Start, because each run begins with a fresh preference store and an earlier
      // value would be lost.
      services_->preferences.store().SetString(eng::desktop::DesktopCloud::kAccountKey,
                                               "0123456789abcdef");
    }

    eng::SceneObject& box = eng::CreateObject("WaitBox_");
    box.SetActive(false);
    Answers answers;
    box.SetActive(true);
    // The callback refers to the box and to answers, so it has to run before this round ends; the
    // count check below confirms that it did.
    manager()->RequestSignIn([&](bool ok) {
      box.SetActive(false);
      answers.Callback()(ok);
    });
    // Holds even for the rows that could be answered at once, such as "failing at once" and
    // "already signed in". An early answer would reach callers that have not finished their own
    // set-up.
    EXPECT_EQ(answers.count, 0) << "answered inside the call";
    // A few frames let the sign-in card appear before its buttons are looked up by name.
    engine_->Step(3);
    if (c.mode == SignInMode::Ask) {
      auto* card = engine_->world().Find(eng::desktop::kSignInObject);
      ASSERT_NE(card, nullptr);
      auto* button = engine_->world().Find(c.pressSignIn ? "SignIn" : "Cancel");
      ASSERT_NE(button, nullptr);
      button->GetComponent<eng::Button>()->onClick.Invoke();
    }
    if (c.serviceSilent) {
      // Stops one second short of the limit, where no answer may have come yet; the two seconds
      // below then carry the clock one second past it.
      engine_->StepFor(CloudSave::kSignInAnswerSeconds - 1, 1.0);
      EXPECT_EQ(answers.count, 0);
      engine_->StepFor(2, 1.0);
    }
    Settle();
    // The count matters as much as the value: last starts as false, so a callback that was never
    // called would look like a refusal.
    EXPECT_EQ(answers.count, 1);
    EXPECT_EQ(answers.last, c.expected);
    EXPECT_FALSE(box.activeSelf());
    // The manager, the player record and the callback must agree on the outcome, and no operation
    // may be left open.
    EXPECT_EQ(manager()->isSignedIn(), c.expected);
    EXPECT_EQ(data()->record().signedIn, c.expected);
    EXPECT_EQ(manager()->pendingCount(), 0u);
  }
}

TEST_F(CloudSaveTest, EveryOperationEndsWhenTheServiceStaysSilent) {
  struct Case {
    const char* name;
    std::function<void(CloudSave&, std::function<void(bool)>)> start;
    bool expected;
  };
  // Sign-out expects true because its answer is the resulting sign-in state, and a silent service
  // still reports signed in. Save and load answer with success, so silence means false.
  const Case cases[] = {
      {"sign-out (still signed in)", [](auto& m, auto cb) { m.RequestSignOut(cb); }, true},
      {"cloud save", [this](auto& m, auto cb) { m.SaveToCloud(data()->CurrentSaveText(), cb); },
       false},
      {"cloud load", [](auto& m, auto cb) { m.LoadFromCloud(cb); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new service each round, so no callbacks or variables carry over from the row before.
    auto cloud = std::make_shared<ScriptedCloud>();
    cloud->signedIn = true;
    Start(SignInMode::Accept, cloud);
    // A null callback is allowed; the request only brings the manager into the signed-in state
    // that the operations start from.
    manager()->RequestSignIn(nullptr);
    Settle();
    Answers answers;
    c.start(*manager(), answers.Callback());
    // These operations have their own limit, separate from the sign-in's, and are checked in the
    // same way: nothing one second before it, one answer by one second after.
    engine_->StepFor(CloudSave::kAnswerSeconds - 1);
    EXPECT_EQ(answers.count, 0);
    engine_->StepFor(2);
    EXPECT_EQ(answers.count, 1);
    EXPECT_EQ(answers.last, c.expected);
    EXPECT_EQ(manager()->pendingCount(), 0u);
  }
}

TEST_F(CloudSaveTest, SignOutAnswersFalseAndTheRecordRemembersIt) {
  Start();
  SignIn();
  EXPECT_TRUE(data()->record().signedIn);
  Answers out;
  manager()->RequestSignOut(out.Callback());
  Settle();
  EXPECT_EQ(out.count, 1);
  // False is the success case here, as the callback reports whether the player is still signed in.
  EXPECT_FALSE(out.last);
  EXPECT_FALSE(manager()->isSignedIn());
  // Parses the stored text instead of asking the record, which shows that the sign-out was also
  // written to the preferences.
  EXPECT_EQ(ReadSaveText(SavedText())->signedIn, false);

  // The sign-in is this computer's: the next run here keeps it, another computer syncing
  // the same folder keeps its own.
  auto thisComputer = [&] {
    // Each call builds a new cloud object on the same folder and this run's preferences, so it
    // sees what the next start of the game would see.
    return eng::desktop::DesktopCloud(folder_, SignInMode::Accept, "Tester",
                                      [&] { return &services_->preferences.store(); });
  };
  EXPECT_FALSE(thisComputer().IsSignedIn());
  SignIn();
  EXPECT_TRUE(thisComputer().IsSignedIn());
  eng::TemporaryPreferences otherStore;
  // Copying the account key makes the second store stand for another computer signed in to the
  // same profile.
  otherStore.store().SetString(
      eng::desktop::DesktopCloud::kAccountKey,
      services_->preferences.store().GetString(eng::desktop::DesktopCloud::kAccountKey));
  // The cloud reads its store through this callback, so otherStore is declared first and outlives
  // it.
  eng::desktop::DesktopCloud other(folder_, SignInMode::Accept, "Tester",
                                   [&] { return &otherStore.store(); });
  EXPECT_TRUE(other.IsSignedIn());
  manager()->RequestSignOut(nullptr);
  Settle();
  EXPECT_FALSE(thisComputer().IsSignedIn());
  // The sign-out must touch only this computer's store. If it removed the shared profile from the
  // folder, the other computer would be signed out too.
  EXPECT_TRUE(other.IsSignedIn());
}

TEST_F(CloudSaveTest, AchievementsShowTheStagesWonInBothModes) {
  Start();
  SignIn();
  // Different counts for the two modes, so a screen that used only one of them would show a wrong
  // total.
  data()->record().classicStagesWon = 7;
  data()->record().rotationStagesWon = 4;
  manager()->ShowAchievements();
  // A single frame is enough for the screen to be in the world.
  engine_->Step();
  auto* screen = engine_->world().Find(eng::desktop::kAchievementsObject);
  ASSERT_NE(screen, nullptr);
  auto* summary = engine_->world().Find("Summary");
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->GetComponent<eng::Text>()->text, "3 of 16 unlocked");

  manager()->ShowLeaderboard();
  engine_->Step();
  EXPECT_NE(engine_->world().Find(eng::desktop::kLeaderboardObject), nullptr);
  auto* score = engine_->world().Find("Score");
  ASSERT_NE(score, nullptr);
  // The sum of both modes: 7 classic and 4 rotation stages give 11.
  EXPECT_EQ(score->GetComponent<eng::Text>()->text, "11");
}

}  // namespace
