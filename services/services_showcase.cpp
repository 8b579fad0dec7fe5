// The game-services developer scene: a column of buttons over the lobby sky.
#include "services/services_showcase.h"

#include <functional>
#include <string>

#include "data/player_data.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "services/cloud_save.h"
#include "services/game_services.h"

namespace {

// Builds a small scene by hand, with a heading, a column of six buttons and a status line, to try
// out the game services. BuildServicesShowcaseScene loads the player record and fetches the
// services first, then lays out the buttons through AddLabel and AddButton. Most of the work
// happens later in the button callbacks, which fetch their service again on each press and, where
// there is something to report, write it to the status line through the shared show function.
constexpr const char* kSpriteFolder = "96_PipeInGame/00_Sprites/";
// Colour parts run from 0 to 1, so each byte is divided by 255: 0x5B is 91, which gives a red of
// about 0.357.
constexpr eng::Color kInk{0x5B / 255.0f, 0x46 / 255.0f, 0x36 / 255.0f, 1};

// Returns the text component so that the caller can change the label later, as the status line
// needs.
eng::Text& AddLabel(eng::Transform& parent, const char* name, float y, float size,
                    const std::string& value) {
  eng::SceneObject& object = eng::CreateUiObject(name, &parent, {640, 70});
  object.transform().localPosition = {0, y, 0};
  auto& text = object.AddComponent<eng::Text>();
  text.text = value;
  text.fontSize = size;
  text.bestFit = true;
  text.color = kInk;
  return text;
}

void AddButton(eng::Transform& parent, const char* name, float y, const char* picture,
               const std::string& caption, std::function<void()> onClick) {
  eng::SceneObject& object = eng::CreateUiObject(name, &parent, {280, 96});
  object.transform().localPosition = {0, y, 0};
  object.AddComponent<eng::Image>().sprite = std::string(kSpriteFolder) + picture;
  auto& button = object.AddComponent<eng::Button>();
  button.pressedScale = 0.94f;
  button.onClick.AddListener(std::move(onClick));
  // The caption is a child of the button, so it follows the button's place and scale, also while
  // the button is pressed.
  eng::SceneObject& label = eng::CreateUiObject("Caption", &object.transform(), {240, 60});
  auto& text = label.AddComponent<eng::Text>();
  text.text = caption;
  text.fontSize = 32;
  text.bestFit = true;
  text.color = eng::Color::White();
}

}  // namespace

void BuildServicesShowcaseScene() {
  // The record is loaded before a button can add wins to it or save it.
  eng::GetService<PlayerData>().LoadRecord(false);
  // The results of these two calls are dropped; they are made so that both services exist before
  // the first press.
  eng::GetService<GameServices>();
  eng::GetService<CloudSave>();

  eng::SceneObject& root = eng::CreateObject("ShowcaseCanvas");
  root.layer = eng::kLayerUI;
  root.AddComponent<eng::Canvas>();
  eng::SceneObject& sky = eng::CreateUiObject("Sky", &root.transform(), {720, 1280});
  sky.AddComponent<eng::Image>().sprite = std::string(kSpriteFolder) + "lobby/sky";
  eng::Transform& ui = root.transform();
  AddLabel(ui, "Heading", 470, 48, "Game services");
  eng::Text& status = AddLabel(ui, "Status", -470, 30, "");
  // The callbacks keep a reference that is checked on use, not a plain pointer, because a sign-in
  // or save may answer after the label is gone.
  eng::Ref<eng::Text> statusRef = status;
  auto show = [statusRef](const std::string& line) {
    if (eng::Text* t = statusRef.get()) t->text = line;
  };
  show(eng::GetService<CloudSave>().isSignedIn() ? "Signed in" : "Signed out");

  // Buttons stand 130 units apart (300, 170, 40 and so on), which leaves 34 units between pictures
  // 96 high.
  AddButton(ui, "BTN_SignIn", 300, "ui/btn_wide_blue", "Sign in", [show] {
    eng::GetService<CloudSave>().RequestSignIn(
        [show](bool ok) { show(ok ? "Signed in" : "Sign-in failed"); });
  });
  AddButton(ui, "BTN_Wins", 170, "ui/btn_wide_orange", "Win 5 stages", [show] {
    PlayerData& data = eng::GetService<PlayerData>();
    data.record().classicStagesWon += 5;
    data.SaveRecord();
    // The line shows both modes together although only classic wins grow: 3 classic and 2 rotation
    // wins become "Stages won: 10".
    show("Stages won: " +
         std::to_string(data.record().classicStagesWon + data.record().rotationStagesWon));
  });
  AddButton(ui, "BTN_Achievements", 40, "ui/btn_wide_green", "Achievements",
            [] { eng::GetService<CloudSave>().ShowAchievements(); });
  AddButton(ui, "BTN_Leaderboard", -90, "ui/btn_wide_green", "Leaderboard",
            [] { eng::GetService<CloudSave>().ShowLeaderboard(); });
  AddButton(ui, "BTN_Save", -220, "ui/btn_wide_blue", "Cloud save", [show] {
    eng::GetService<CloudSave>().SaveToCloud(
        eng::GetService<PlayerData>().CurrentSaveText(),
        [show](bool ok) { show(ok ? "Saved to the cloud" : "Cloud save failed"); });
  });
  AddButton(ui, "BTN_Reminder", -350, "ui/btn_wide_orange", "Remind me now", [] {
    auto scheduler = eng::FindSharedService<eng::notify::LocalNotifications>();
    eng::System* system = eng::GetEngine().system();
    if (!scheduler || system == nullptr) return;
    // The channel is registered first because the reminder names it by the same identifier.
    scheduler->RegisterChannel({"notification_channel1", "this is title", "this is message",
                                eng::notify::Importance::High});
    // The due time is the present moment, so the reminder does not wait.
    scheduler->Send({"notification_channel1", "Tovelin!",
                     "The rabbits miss you! Your free spin is ready.", system->UnixTime()});
  });
}
