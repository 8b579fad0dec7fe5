// The settings and language panels: a language switch reloads the lobby with every label
// in the new language, the list names each language in itself and grays the one in use,
// the music switch, and the wait box of a sign-in, which always ends.
#include <gtest/gtest.h>

#include "lobby/panel_language.h"
#include "lobby/panel_message.h"
#include "lobby/panel_setting.h"
#include "lobby_fixture.h"

namespace {

class SettingsPanel : public LobbyFixture {
 public:
  Panel_Setting& OpenSettings() {
    AcceptedEarlier();
    Lobby_Manager& lobby = OpenLobby();
    lobby.OnBTN_Setting();
    test.Step(1);
    return *lobby.Panel_Setting_;
  }
  Panel_Language& OpenLanguages(Panel_Setting& settings) {
    settings.BTN_LANGUAGE();
    test.Step(1);
    return *settings.SelectLanguagePopup_->GetComponent<Panel_Language>();
  }
};

// Every label of the lobby and its panels that shows a text of the table, by where it is.
std::vector<std::pair<std::string, STRING_IDX>> Labels(Lobby_Manager& lobby) {
  Panel_Setting& s = *lobby.Panel_Setting_;
  Panel_SpinWheel& w = *lobby.Panel_SpinWheel_;
  Panel_CarrotBasket& b = *lobby.Panel_CarrotBasket_;
  return {
      {lobby.Text_Button_Classic_->text, SI_041},
      {lobby.Text_Button_Rotation_->text, SI_042},
      {s.Text_Title_->text, SI_017},
      {s.Text_Music_->text, SI_013},
      {s.Text_Sound_->text, SI_014},
      {s.Text_Save_->text, SI_019},
      {s.Text_Load_->text, SI_020},
      {s.Text_LeaderBoard_->text, SI_021},
      {s.Text_Achivements_->text, SI_022},
      {s.Text_Language_->text, SI_018},
      {s.Text_Mail_->text, SI_049},
      {s.BTN_Login_->GetComponentInChildren<eng::Text>()->text, SI_008},
      {w.Text_Title_->text, SI_024},
      {b.Text_Title_->text, SI_035},
      {b.Text_Explain_->text, SI_036},
  };
}

TEST_F(SettingsPanel, ChoosingALanguageReloadsTheLobbyWithEveryLabelInIt) {
  OpenSettings();
  for (int language : {Kor, ChineseSimplified, Japanese, German, Russian, Eng}) {
    SCOPED_TRACE(language);
    Lobby_Manager::GetInst()->OnBTN_Setting();
    Panel_Language& list = OpenLanguages(*Lobby_Manager::GetInst()->Panel_Setting_);
    list.LanguageButton_List_[language]->OnBTN_Click();
    test.Step(2);  // the lobby is loaded again
    EXPECT_EQ(Record().sConfig.eLanguage, language);
    EXPECT_NE(Store().GetString("Save").find("\"eLanguage\":" + std::to_string(language)),
              std::string::npos);
    Lobby_Manager& lobby = *Lobby_Manager::GetInst();
    lobby.OnBTN_Setting();
    lobby.OnBTN_SpinWheel();
    lobby.OnBTN_BankChest();
    test.Step(1);
    for (const auto& [shown, id] : Labels(lobby)) {
      EXPECT_EQ(shown, Text(id, static_cast<ZT_eLocalizeType>(language))) << "entry " << id + 1;
    }
  }
}

TEST_F(SettingsPanel, LanguageListNamesEachLanguageInItselfAndGraysTheCurrentOne) {
  User().LoadFile(false);
  Record().sConfig.eLanguage = German;
  Panel_Language& list = OpenLanguages(OpenSettings());
  ASSERT_EQ(list.LanguageButton_List_.size(), 6u);
  for (int t = 0; t < 6; ++t) {
    LanguageButton& button = *list.LanguageButton_List_[t];
    EXPECT_EQ(button.ZT_eLocalizeType_, t);
    EXPECT_EQ(button.gameObject().GetComponentInChildren<eng::Text>()->text,
              Text(SI_048, static_cast<ZT_eLocalizeType>(t)));
    EXPECT_FLOAT_EQ(button.transform().localPosition.y, 287.5f - 115.0f * t);
    const eng::Color tint = button.GetComponent<eng::Image>()->color;
    EXPECT_EQ(tint.r == 0.5f, t == German) << t;
  }
  // The language in use: nothing happens, the list stays.
  list.LanguageButton_List_[German]->OnBTN_Click();
  test.Step(2);
  EXPECT_TRUE(list.gameObject().activeSelf());
}

TEST_F(SettingsPanel, MusicSwitchStopsAndRestartsTheMusicAndIsSaved) {
  Panel_Setting& settings = OpenSettings();
  ASSERT_TRUE(Record().sConfig.bIsPlayMusic);
  settings.BTN_MUSIC_ON_OFF();
  EXPECT_FALSE(Record().sConfig.bIsPlayMusic);
  EXPECT_EQ(settings.BTN_BGM_->sprite, "96_PipeInGame/set_Button_Togle_Bgm_disable");
  EXPECT_NE(Store().GetString("Save").find("\"bIsPlayMusic\":false"), std::string::npos);
  settings.BTN_MUSIC_ON_OFF();
  EXPECT_EQ(settings.BTN_BGM_->sprite, "96_PipeInGame/set_Button_Togle_Bgm");
  EXPECT_EQ(settings.Text_BuildNumber_->text, "g 1");
}

TEST_F(SettingsPanel, SignInWaitBoxAlwaysEnds) {
  struct Case {
    const char* name;
    bool answerAtOnce;  // the service answers inside the call
    bool result;
    bool alreadySignedIn;  // the service finds the player signed in and answers nothing
    bool reloads;
    STRING_IDX message;  // SI_NONE: no message
  };
  const Case cases[] = {
      {"refused at once", true, false, false, false, SI_053},
      {"accepted at once", true, true, false, true, SI_NONE},
      {"already signed in", false, false, true, true, SI_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Panel_Setting& settings = OpenSettings();
    Lobby_Services fake = Lobby_Services::Get();
    fake.LogIn = [&](Lobby_Services::ResultCallBack callback) {
      if (c.alreadySignedIn) calls.signedIn = true;
      if (c.answerAtOnce) callback(c.result);
    };
    Lobby_Services::Install(fake);
    calls.signedIn = false;
    eng::Ref<Lobby_Manager> before = *Lobby_Manager::GetInst();
    settings.OnBTN_LOGIN();
    EXPECT_FALSE(settings.IsWaiting());
    EXPECT_EQ(Panel_Message::GetInst()->IsShown(), c.message != SI_NONE);
    if (c.message != SI_NONE) {
      EXPECT_EQ(Panel_Message::GetInst()->Text_->text, Text(c.message));
    }
    test.Step(2);
    EXPECT_EQ(!before, c.reloads);  // a sign-in that worked rebuilds the lobby signed in
  }
}

}  // namespace
