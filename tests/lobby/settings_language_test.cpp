// The settings and language panels: a language switch reloads the lobby with every label
// in the new language, the list names each language in itself and grays the one in use,
// the music switch, and the wait box of a sign-in, which always ends.
#include <gtest/gtest.h>

#include "data/sound_player.h"
#include "lobby/language_panel.h"
#include "lobby/settings_panel.h"
#include "lobby_fixture.h"
#include "screens/message_popup.h"

namespace {

class SettingsPanelTest : public LobbyFixture {
 public:
  SettingsPanel& OpenSettings() {
    AcceptedEarlier();
    Lobby& lobby = OpenLobby();
    lobby.OnSettingsPressed();
    test.Step(1);
    return *lobby.settingsPanel;
  }
  LanguagePanel& OpenLanguages(SettingsPanel& settings) {
    settings.OnLanguagePressed();
    test.Step(1);
    return *settings.languagePanel->GetComponent<LanguagePanel>();
  }
};

// Every label of the lobby and its panels that shows a text of the table, by where it is.
std::vector<std::pair<std::string, StringId>> Labels(Lobby& lobby) {
  SettingsPanel& s = *lobby.settingsPanel;
  SpinWheelPanel& w = *lobby.spinWheelPanel;
  BasketPanel& b = *lobby.basketPanel;
  return {
      {lobby.classicCaption->text, SI_041},
      {lobby.rotationCaption->text, SI_042},
      {s.titleLabel->text, SI_017},
      {s.musicLabel->text, SI_013},
      {s.soundLabel->text, SI_014},
      {s.cloudSaveLabel->text, SI_019},
      {s.cloudLoadLabel->text, SI_020},
      {s.leaderboardLabel->text, SI_021},
      {s.achievementsLabel->text, SI_022},
      {s.languageCaption->text, SI_018},
      {s.mailCaption->text, SI_049},
      {s.account->signInButton->GetComponentInChildren<eng::Text>()->text, SI_008},
      {w.titleLabel->text, SI_024},
      {b.titleLabel->text, SI_035},
      {b.explanationLabel->text, SI_036},
  };
}

TEST_F(SettingsPanelTest, ChoosingALanguageReloadsTheLobbyWithEveryLabelInIt) {
  OpenSettings();
  for (int language : {kKorean, kChineseSimplified, kJapanese, kGerman, kRussian, kEnglish}) {
    SCOPED_TRACE(language);
    eng::FindObjectOfType<Lobby>()->OnSettingsPressed();
    LanguagePanel& list = OpenLanguages(*eng::FindObjectOfType<Lobby>()->settingsPanel);
    list.languageButtons[language]->OnPressed();
    test.Step(2);  // the lobby is loaded again
    EXPECT_EQ(Record().settings.language, language);
    EXPECT_NE(Store().GetString("Save").find("\"eLanguage\":" + std::to_string(language)),
              std::string::npos);
    Lobby& lobby = *eng::FindObjectOfType<Lobby>();
    lobby.OnSettingsPressed();
    lobby.OnSpinWheelPressed();
    lobby.OnBasketPressed();
    test.Step(1);
    for (const auto& [shown, id] : Labels(lobby)) {
      EXPECT_EQ(shown, Text(id, static_cast<Language>(language))) << "entry " << id + 1;
    }
  }
}

TEST_F(SettingsPanelTest, LanguageListNamesEachLanguageInItselfAndGraysTheCurrentOne) {
  User().LoadRecord(false);
  Record().settings.language = kGerman;
  LanguagePanel& list = OpenLanguages(OpenSettings());
  ASSERT_EQ(list.languageButtons.size(), 6u);
  for (int t = 0; t < 6; ++t) {
    LanguageButton& button = *list.languageButtons[t];
    EXPECT_EQ(button.offeredLanguage, t);
    EXPECT_EQ(button.gameObject().GetComponentInChildren<eng::Text>()->text,
              Text(SI_048, static_cast<Language>(t)));
    EXPECT_FLOAT_EQ(button.transform().localPosition.y, 287.5f - 115.0f * t);
    const eng::Color tint = button.GetComponent<eng::Image>()->color;
    EXPECT_EQ(tint.r == 0.5f, t == kGerman) << t;
  }
  // The language in use: nothing happens, the list stays.
  list.languageButtons[kGerman]->OnPressed();
  test.Step(2);
  EXPECT_TRUE(list.gameObject().activeSelf());
}

TEST_F(SettingsPanelTest, MusicSwitchStopsAndRestartsTheMusicAndIsSaved) {
  SettingsPanel& settings = OpenSettings();
  ASSERT_TRUE(Record().settings.musicOn);
  const eng::AudioSource& music = *eng::GetService<SoundPlayer>().musicSource;
  ASSERT_TRUE(music.isPlaying());  // the lobby's music
  settings.OnMusicSwitchPressed();
  EXPECT_FALSE(Record().settings.musicOn);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(settings.musicSwitch->sprite, "96_PipeInGame/set_Button_Togle_Bgm_disable");
  EXPECT_NE(Store().GetString("Save").find("\"bIsPlayMusic\":false"), std::string::npos);
  services.audio.ClearRecord();
  settings.OnMusicSwitchPressed();
  EXPECT_EQ(settings.musicSwitch->sprite, "96_PipeInGame/set_Button_Togle_Bgm");
  // Started again from its beginning, looping.
  EXPECT_TRUE(music.isPlaying());
  ASSERT_EQ(services.audio.PlayedPaths(), std::vector<std::string>{"01_Sound/BGM_1"});
  EXPECT_TRUE(services.audio.played()[0].params.loop);
  EXPECT_EQ(settings.buildNumberLabel->text, "g 1");
}

TEST_F(SettingsPanelTest, SignInWaitBoxAlwaysEnds) {
  struct Case {
    const char* name;
    bool answerAtOnce;  // the service answers inside the call
    bool result;
    bool alreadySignedIn;  // the service finds the player signed in and answers nothing
    bool reloads;
    StringId message;  // SI_NONE: no message
  };
  const Case cases[] = {
      {"refused at once", true, false, false, false, SI_053},
      {"accepted at once", true, true, false, true, SI_NONE},
      {"already signed in", false, false, true, true, SI_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsPanel& settings = OpenSettings();
    LobbyServices fake = LobbyServices::Get();
    fake.RequestSignIn = [&](LobbyServices::ResultCallback callback) {
      if (c.alreadySignedIn) calls.signedIn = true;
      if (c.answerAtOnce) callback(c.result);
    };
    LobbyServices::Install(fake);
    calls.signedIn = false;
    eng::Ref<Lobby> before = *eng::FindObjectOfType<Lobby>();
    settings.account->OnSignInOutPressed();
    EXPECT_FALSE(settings.IsWaiting());
    EXPECT_EQ(MessagePopup::OfScene()->IsShown(), c.message != SI_NONE);
    if (c.message != SI_NONE) {
      EXPECT_EQ(MessagePopup::OfScene()->messageLabel->text, Text(c.message));
    }
    test.Step(2);
    EXPECT_EQ(!before, c.reloads);  // a sign-in that worked rebuilds the lobby signed in
  }
}

}  // namespace
