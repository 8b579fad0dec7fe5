// The lobby's arrival, consent gate, labels, panel openers and the start of a game.
#include "lobby/lobby.h"

#include <string>

#include "core/piece_rules.h"
#include "data/player_data.h"
#include "data/player_record.h"
#include "data/sounds.h"
#include "data/strings.h"
#include "lobby/basket_panel.h"
#include "lobby/consent_panel.h"
#include "lobby/lobby_services.h"
#include "lobby/settings_panel.h"
#include "lobby/spin_wheel_panel.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"
#include "screens/widgets.h"
#include "services/game_edition.h"
#include "services/network_a_ads.h"
#include "services/network_b_ads.h"

// Runs the lobby scene from arrival to the start of a game. Arrival loads the record, sounds and
// strings before the music and labels need them, starts the backdrop, and then either stops at the
// consent panel or brings the buttons in. The button handlers open panels, or leave a mode and
// stage in StageChoice and load another scene. Panels and scene objects are reached through Refs
// checked at each use, so a part that is absent is skipped.
void Lobby::Arrive() {
  eng::GetService<NetworkAAds>().RequestLobbyAds();
  eng::GetService<NetworkBAds>().Start();
  PlayerData& user = eng::GetService<PlayerData>();
  user.LoadRecord(false);
  eng::GetService<Sounds>().LoadSoundList();
  eng::GetService<Strings>().LoadStringTable();
  eng::GetService<Sounds>().PlaySound(BGM_1, true, true);

  if (LobbyBackdrop* scenery = backdrop.get()) scenery->Begin();
  RefreshLabels();
  if (eng::SceneObject* buttons = bottomButtons.get()) {
    // Placed below the screen before the consent check, so the buttons stay out of sight while the
    // panel is open and have a fixed starting point for the slide.
    buttons->transform().localPosition = {0, kButtonsHiddenY, 0};
  }

  // An edition without ads or analytics has nothing to ask consent for.
  ConsentPanel* consent = consentPanel.get();
  // All three must hold for the panel to appear; a lobby without a consent panel goes straight on
  // to the buttons.
  if (consent && eng::GetService<GameEdition>().asksConsent && consent->IsConsentNeeded()) {
    consent->Show();  // the buttons stay below until both documents are accepted
    return;
  }
  BringInButtons();
}

// Also runs when no consent was asked, so Hide may be called on a panel that was never shown.
void Lobby::BringInButtons() {
  if (ConsentPanel* consent = consentPanel.get()) consent->Hide();
  if (LobbyBackdrop* scenery = backdrop.get()) scenery->TiltOpen();
  if (eng::SceneObject* buttons = bottomButtons.get()) {
    eng::Transform& t = buttons->transform();
    // Only y changes, from -300 to 40 when coming from Arrive: 340 units in one second. The
    // current x and z are passed back in as they are.
    eng::Tweens()
        .LocalMove(t, {t.localPosition.x, kButtonsShownY, t.localPosition.z}, 1.0f)
        .SetEase(eng::Ease::InOutSine);
  }
}

void Lobby::RefreshLabels() {
  PlayerData& user = eng::GetService<PlayerData>();
  const PlayerRecord& info = user.record();
  if (eng::Text* t = classicCaption.get()) t->text = widgets::Localized(SI_041);
  if (eng::Text* t = rotationCaption.get()) t->text = widgets::Localized(SI_042);
  if (eng::Text* t = stageMapCaption.get()) t->text = widgets::Localized(SI_070);
  if (eng::Text* t = classicStageLabel.get()) t->text = NextStageLabel(info.classicStagesWon);
  if (eng::Text* t = rotationStageLabel.get()) {
    t->text = NextStageLabel(info.rotationStagesWon);
  }
  if (eng::SceneObject* ring = fullBasketRing.get()) {
    // Set both ways on each refresh, so the ring also goes out once the basket no longer holds
    // exactly the limit.
    ring->SetActive(info.basketCarrots == PlayerRecord::kBasketCarrotLimit);
  }
}

void Lobby::OnClassicStartPressed() {
  eng::GetService<Sounds>().PlaySound(SEF_BTN_1, false, false);
  PlayNextStage(kClassicMode);
}

void Lobby::OnRotationStartPressed() { PlayNextStage(kRotationMode); }

void Lobby::PlayNextStage(GameMode mode) {
  const PlayerRecord& info = eng::GetService<PlayerData>().record();
  // The choice is stored before the scene load that depends on it. NextStageLabel calls the same
  // NextAfter, so up to the last stage the number on the button is the stage that opens.
  eng::GetService<StageChoice>().Choose(
      mode, StageChoice::NextAfter(mode == kRotationMode ? info.rotationStagesWon
                                                         : info.classicStagesWon));
  eng::LoadScene(kInGameScene);
}

void Lobby::Update() {
  eng::Input* input = eng::GetEngine().input();
  const eng::Button* map = stageMapButton.get();
  // The key is looked at only when there is an input and a map button to act on.
  if (!input || !map || !input->GetChordDown("M")) return;
  if (!eng::KeyboardFocus::Reaches(*map)) return;
  // The key is used up only once the map is certain to open; the returns above leave it untouched.
  input->UseKey("M");
  OnStageMapPressed();
}

void Lobby::OnStageMapPressed() {
  eng::GetService<Sounds>().PlaySound(SEF_BTN_1, false, false);
  eng::LoadScene(kStageMapScene);
}

void Lobby::OnSettingsPressed() {
  if (SettingsPanel* panel = settingsPanel.get()) panel->Show();
}

void Lobby::OnSpinWheelPressed() {
  if (SpinWheelPanel* panel = spinWheelPanel.get()) panel->Show();
}

void Lobby::OnBasketPressed() {
  if (BasketPanel* panel = basketPanel.get()) panel->Show();
}

void Lobby::OnApplicationPause(bool pause) {
  eng::LogInfo(pause ? "the lobby goes to the background" : "the lobby comes back");
  auto& schedule = LobbyServices::Get().ScheduleReminders;
  // Coming back only writes the log line. The scheduler is optional, so it is tested before the
  // call.
  if (pause && schedule) schedule(false);
}

void Lobby::OnApplicationQuit() {
  // Closing the game from the lobby sends it away as going to the background does on a phone.
  eng::LogInfo("the game closes from the lobby");
  auto& schedule = LobbyServices::Get().ScheduleReminders;
  if (schedule) schedule(false);
}

std::string Lobby::NextStageLabel(int32_t lastWon) {
  const int32_t next = StageChoice::NextAfter(lastWon);
  // With kLastStage at 1000, a next stage of 1000 is still printed alone, while 1001 means every
  // stage is won and gives "1000/1000".
  if (next <= PieceRules::kLastStage) return std::to_string(next);
  return std::to_string(PieceRules::kLastStage) + "/" + std::to_string(PieceRules::kLastStage);
}
