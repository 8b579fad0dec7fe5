// InGamePanels: the game scene's panels and the buttons that open them: settings, the hint
// (paid with a hint item, or the choice panel with its video when none are left), the way
// back to the lobby, and the messages the board needs (a stage that cannot be played, the
// use-all-pipes notice, the stage cleared). What the board must do in return (is it in
// play, send the pieces back, build the next stage) comes in as callbacks at scene build.
#pragma once

#include <functional>
#include <string>

#include "data/stage_library.h"
#include "ingame/hint_panel.h"
#include "ingame/in_game_hud.h"
#include "ingame/in_game_popup.h"
#include "ingame/in_game_settings_panel.h"
#include "ingame/result_screen.h"
#include "platform/scene.h"

class InGamePanels : public eng::Component {
 public:
  eng::Ref<InGameSettingsPanel> settingsPanel;
  eng::Ref<HintPanel> hintPanel;
  eng::Ref<ResultScreen> resultScreen;
  eng::Ref<InGamePopup> inGamePopup;
  eng::Ref<InGameHud> hud;
  std::function<bool()> isInPlay;
  std::function<void()> sendPiecesBack;
  std::function<void()> buildNextStage;

  void OnSettingsPressed();
  void OnLobbyPressed();
  // The hint button: a hint item shows the solution (the count saved at once); with none
  // left, the choice panel. The second opens the choice panel straight away.
  void OnHintPressed();
  void OnHintOptionsPressed();
  // Playing, and neither the hint panel nor its overlay is open.
  bool CanAskForHint() const;
  // The hint overlay closes and its round of single kinds starts again (a new stage).
  void CloseHint();
  // The stage cannot be played: the player is told why and sent back to the lobby.
  void ShowLoadProblem(MapLoadStatus status);
  void ShowUseAllPipes();
  void ShowStageCleared();

 private:
  bool InPlay() const { return isInPlay && isInPlay(); }
  // Shows a message in the scene's popup; both of its buttons run `action`.
  void ShowMessage(const std::string& text, std::function<void()> action);
  // False when the lobby scene cannot be loaded (it is refused with a log line).
  bool GoToLobby();
};
