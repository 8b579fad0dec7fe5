// The settings panel's account row when things go wrong: a sign-out, a cloud save or a cloud
// load that fails says so in the player's language, and the presses that need a sign-in
// start one instead of reaching the service.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lobby/account_buttons.h"
#include "lobby/settings_panel.h"
#include "lobby_fixture.h"
#include "screens/message_popup.h"
#include "screens/widgets.h"

namespace {

// What the services were asked, and what they answer.
struct Answers {
  bool signOutLeavesSignedIn = false;
  bool cloudSaveWorks = false;
  bool cloudLoadWorks = false;
};

struct Asked {
  int signOuts = 0;
  int saves = 0;
  int loads = 0;
  int leaderboards = 0;
  int achievements = 0;
  std::string savedText;
};

class SettingsAccountTest : public LobbyFixture {
 public:
  AccountButtons& OpenAccount(bool signedIn, const Answers& answers) {
    AcceptedEarlier();
    calls.signedIn = signedIn;
    Lobby& lobby = OpenLobby();
    LobbyServices fake = LobbyServices::Get();
    fake.RequestSignOut = [this, answers](LobbyServices::ResultCallback done) {
      ++asked.signOuts;
      calls.signedIn = answers.signOutLeavesSignedIn;
      done(calls.signedIn);
    };
    fake.SaveToCloud = [this, answers](const std::string& text,
                                       LobbyServices::ResultCallback done) {
      ++asked.saves;
      asked.savedText = text;
      done(answers.cloudSaveWorks);
    };
    fake.LoadFromCloud = [this, answers](LobbyServices::ResultCallback done) {
      ++asked.loads;
      done(answers.cloudLoadWorks);
    };
    fake.ShowLeaderboard = [this] { ++asked.leaderboards; };
    fake.ShowAchievements = [this] { ++asked.achievements; };
    LobbyServices::Install(fake);
    lobby.OnSettingsPressed();
    test.Step(1);
    return *lobby.settingsPanel->account;
  }
  MessagePopup& Popup() { return *MessagePopup::OfScene(); }
  std::string PopupText() {
    return Popup().IsShown() ? Popup().messageLabel->text : std::string("(no message)");
  }

  Asked asked;
};

TEST_F(SettingsAccountTest, FailuresAreToldAndTheButtonsFollowTheSignIn) {
  struct Case {
    const char* name;
    bool signedIn;
    Answers answers;
    std::function<void(AccountButtons&)> press;
    StringId question;  // SI_NONE: the press asks nothing first
    StringId told;      // SI_NONE: nothing is told
    int signOuts, saves, loads;
    bool signedInAfter;
  };
  const Case cases[] = {
      {"sign-out", true, {}, &AccountButtons::OnSignInOutPressed, SI_NONE, SI_052, 1, 0, 0, false},
      {"sign-out the service refuses",
       true,
       {.signOutLeavesSignedIn = true},
       &AccountButtons::OnSignInOutPressed,
       SI_NONE,
       SI_NONE,
       1,
       0,
       0,
       true},
      {"cloud save fails",
       true,
       {},
       &AccountButtons::OnCloudSavePressed,
       SI_058,
       SI_059,
       0,
       1,
       0,
       true},
      {"cloud save works",
       true,
       {.cloudSaveWorks = true},
       &AccountButtons::OnCloudSavePressed,
       SI_058,
       SI_054,
       0,
       1,
       0,
       true},
      {"cloud load fails",
       true,
       {},
       &AccountButtons::OnCloudLoadPressed,
       SI_057,
       SI_056,
       0,
       0,
       1,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asked = {};
    AccountButtons& account = OpenAccount(c.signedIn, c.answers);
    c.press(account);
    if (c.question != SI_NONE) {
      // The question comes first; nothing is sent before the player confirms it.
      EXPECT_EQ(PopupText(), Text(c.question));
      EXPECT_EQ(asked.saves + asked.loads, 0);
      Popup().OnActionPressed();
    }
    EXPECT_FALSE(account.IsWaiting());
    EXPECT_EQ(PopupText(), c.told == SI_NONE ? "(no message)" : Text(c.told));
    EXPECT_EQ(asked.signOuts, c.signOuts);
    EXPECT_EQ(asked.saves, c.saves);
    EXPECT_EQ(asked.loads, c.loads);
    if (c.saves > 0) {
      EXPECT_EQ(asked.savedText, User().CurrentSaveText());
    }
    // The sign-in button names what a press would do now, the service buttons show whether
    // they can be used.
    EXPECT_EQ(widgets::FirstText(*account.signInButton)->text,
              Text(c.signedInAfter ? SI_009 : SI_008));
    EXPECT_EQ(account.cloudSaveButton->sprite,
              SwitchPicturePath("set_Button_Save", c.signedInAfter));
    if (Popup().IsShown()) Popup().OnClosePressed();
  }
}

// Signed out, every service button starts a sign-in and reaches nothing; a refused sign-in
// is told.
TEST_F(SettingsAccountTest, PressesThatNeedASignInStartOne) {
  struct Case {
    const char* name;
    void (AccountButtons::*press)();
  };
  const Case cases[] = {
      {"cloud save", &AccountButtons::OnCloudSavePressed},
      {"cloud load", &AccountButtons::OnCloudLoadPressed},
      {"leaderboard", &AccountButtons::OnLeaderboardPressed},
      {"achievements", &AccountButtons::OnAchievementsPressed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asked = {};
    calls.signIns = 0;
    AccountButtons& account = OpenAccount(false, {.cloudSaveWorks = true, .cloudLoadWorks = true});
    LobbyServices fake = LobbyServices::Get();
    fake.RequestSignIn = [this](LobbyServices::ResultCallback done) {
      ++calls.signIns;
      done(false);
    };
    LobbyServices::Install(fake);
    (account.*c.press)();
    EXPECT_EQ(calls.signIns, 1);
    EXPECT_EQ(asked.saves + asked.loads + asked.leaderboards + asked.achievements, 0);
    EXPECT_FALSE(account.IsWaiting());
    EXPECT_EQ(PopupText(), Text(SI_053));
    Popup().OnClosePressed();
  }
}

}  // namespace
