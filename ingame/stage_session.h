// StageSession: the stage in play. It chooses the stage (the lobby's choice, or a developer
// stage), keeps the board value and commits the moves made on it, runs the water check after
// a change and starts the success sequence on a win. It keeps the history of the moves,
// which starts empty with each stage and each retry and ends with the win. The views, the
// tray and the panels are handed to it when the scene is built; it is found as the scene's
// "PipeInGameManager".
#pragma once

#include "core/board_history.h"
#include "core/board_state.h"
#include "core/rabbit_route.h"
#include "ingame/board_framing.h"
#include "ingame/board_view.h"
#include "ingame/carried_layer.h"
#include "ingame/in_game_hud.h"
#include "ingame/in_game_panels.h"
#include "ingame/tray_view.h"
#include "ingame/tutorial_overlay.h"
#include "ingame/win_sequence.h"
#include "platform/scene.h"

class StageSession : public eng::Component {
 public:
  // ---- set on the scene object ----
  // A developer setting: above 0, play this stage in developerMode whatever the lobby chose.
  int developerStage = 0;
  GameMode developerMode = kClassicMode;
  PlayState playState = PlayState::Ready;
  eng::Ref<BoardView> boardView;
  eng::Ref<TrayView> trayView;
  eng::Ref<CarriedLayer> carried;
  eng::Ref<BoardFraming> framing;
  eng::Ref<WinSequence> winSequence;
  eng::Ref<InGameHud> hud;
  eng::Ref<InGamePanels> panels;
  eng::Ref<TutorialOverlay> tutorial;

  // The routes of the last check; walked by the success sequence after a win.
  RabbitRoutes routes;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Clears the stage before and builds the chosen one; false (with the player told) when
  // it cannot be played.
  bool BuildStage();
  void StartGame();
  void ClearStage();
  bool IsInPlay() const { return playState == PlayState::Playing; }

  // The board in play. A move made on it is committed here, and the views show it.
  const BoardState& Board() const { return board_; }
  // The mode of the stage in play (the board's).
  GameMode Mode() const { return board_.mode; }
  // A move: the board before it is kept for undo.
  void Commit(const BoardState& next) {
    history_.Record(board_, next);
    board_ = next;
  }
  // The board before the last move (or after the last undo) becomes the board in play; false
  // when there is none or the stage is not in play. The caller shows it and checks it.
  bool Undo();
  bool Redo();
  BoardHistory& History() { return history_; }
  // The check after a board change: water, goals, solution and, on a win, the success
  // sequence. Once the stage is won the board stands still and nothing is checked.
  void CheckForWin();
  // Water checks run on this stage so far.
  int ChecksRun() const { return checksRun_; }

 private:
  void ChooseStage();
  void StartWinSequence();

  BoardState board_;
  BoardHistory history_;
  bool started_ = false;
  int checksRun_ = 0;
};
