// The game scene's panels and their buttons.
#include "ingame/in_game_panels.h"

#include "core/piece_rules.h"
#include "data/player_data.h"
#include "data/sounds.h"
#include "data/strings.h"
#include "ingame/in_game_names.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "screens/message_popup.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"
#include "services/ad_placement.h"

namespace {
std::string TextOf(StringId si) { return eng::GetService<Strings>().Text(si); }

void Click() { eng::GetService<Sounds>().PlaySound(SEF_BTN_1, false, false); }

// The text with "{0}" filled in.
std::string Fill(std::string pattern, const std::string& value) {
  for (size_t at = pattern.find("{0}"); at != std::string::npos; at = pattern.find("{0}", at)) {
    pattern.replace(at, 3, value);
    at += value.size();
  }
  return pattern;
}

std::string StageName() {
  return "stage " + std::to_string(eng::GetService<StageChoice>().stage);
}
}  // namespace

void InGamePanels::OnSettingsPressed() {
  if (!InPlay()) return;
  Click();
  if (InGameSettingsPanel* panel = settingsPanel.get()) panel->Show();
}

void InGamePanels::OnLobbyPressed() {
  if (!InPlay()) return;
  Click();
  // The interstitial, when one is due, stays over the lobby as it loads.
  const InterstitialPick ad = AdPlacement::ShowInterstitialIfDue();
  eng::LogInfo("the player leaves " + StageName() + " for the lobby" +
               (ad == InterstitialPick::None ? "" : ", past an interstitial"));
  GoToLobby();
}

bool InGamePanels::CanAskForHint() const {
  const HintPanel* hint = hintPanel.get();
  // An open panel or overlay must close first, so one press never pays twice.
  return InPlay() && hint != nullptr && !hint->IsOpen();
}

void InGamePanels::OnHintPressed() {
  if (!CanAskForHint()) return;
  Click();
  PlayerData& user = eng::GetService<PlayerData>();
  PlayerRecord& info = user.record();
  if (info.hints <= 0) {
    hintPanel->ShowChoices();
    return;
  }
  info.hints -= 1;
  eng::GetService<StageChoice>().hintCount -= 1;
  if (!user.SaveRecord()) eng::LogError("the hint item just spent could not be saved");
  if (InGameHud* counters = hud.get()) counters->RefreshLabels();
  hintPanel->ShowHint(true);
}

void InGamePanels::OnHintOptionsPressed() {
  if (!CanAskForHint()) return;
  Click();
  hintPanel->ShowChoices();
}

void InGamePanels::CloseHint() {
  if (HintPanel* hint = hintPanel.get()) {
    hint->OnCloseHintPressed();
    hint->ForgetShownKinds();
  }
}

void InGamePanels::ShowLoadProblem(MapLoadStatus status) {
  const bool allCleared = status == MapLoadStatus::BeyondLast;
  const std::string message =
      allCleared ? Fill(TextOf(SI_063), std::to_string(PieceRules::kLastStage)) : TextOf(SI_064);
  if (allCleared) {
    eng::LogInfo("every stage is cleared; the player is sent back to the lobby");
  } else {
    eng::LogError(StageName() + " cannot be played; the player is sent back to the lobby");
  }
  eng::Ref<InGamePanels> self(this);
  ShowMessage(message, [self, status] {
    InGamePanels* panels = self.get();
    // Until the lobby exists its load is refused; the message then stays in view.
    if (panels && !panels->GoToLobby()) panels->ShowLoadProblem(status);
  });
}

void InGamePanels::ShowUseAllPipes() {
  eng::LogInfo(StageName() + ": every fish has water, but not from the stage's own pipes");
  if (ResultScreen* result = resultScreen.get()) {
    result->ShowUseAllPipes();
    return;
  }
  eng::Ref<InGamePanels> self(this);
  // Closing it takes every piece back, so the player starts the stage over.
  ShowMessage(TextOf(SI_046), [self] {
    InGamePanels* panels = self.get();
    if (panels && panels->sendPiecesBack) panels->sendPiecesBack();
  });
}

// Stands in for the result screen: the stage is cleared, and its button builds the next one.
void InGamePanels::ShowStageCleared() {
  if (ResultScreen* result = resultScreen.get()) {
    result->ShowStageResult(true);
    return;
  }
  eng::Ref<InGamePanels> self(this);
  auto next = [self] {
    InGamePanels* panels = self.get();
    if (panels && panels->buildNextStage) panels->buildNextStage();
  };
  MessagePopup* popup = MessagePopup::OfScene();
  if (!popup) return;
  popup->ShowMessage(TextOf(SI_039), next, TextOf(SI_002), next);
}

void InGamePanels::ShowMessage(const std::string& text, std::function<void()> action) {
  MessagePopup* popup = MessagePopup::OfScene();
  if (!popup) {
    eng::LogError("there is no message popup to tell the player: " + text);
    return;
  }
  popup->ShowMessage(text, action, "", action);
}

bool InGamePanels::GoToLobby() { return eng::LoadScene(kLobbyScene); }
