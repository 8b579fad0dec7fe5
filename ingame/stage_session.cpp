// The stage in play: choosing and building it, the board value and its check, the win.
#include "ingame/stage_session.h"

#include <optional>
#include <string>
#include <utility>

#include "core/board_check.h"
#include "data/player_data.h"
#include "data/sounds.h"
#include "data/stage_library.h"
#include "data/strings.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "screens/stage_choice.h"
#include "services/interstitial_pacing.h"

namespace {
std::string StageInMode(GameMode mode) {
  return "stage " + std::to_string(eng::GetService<StageChoice>().stage) +
         (mode == kRotationMode ? " in rotation mode" : " in classic mode");
}
}  // namespace

void StageSession::Awake() {
  eng::GetService<PlayerData>().LoadRecord(false);
  eng::GetService<Sounds>().LoadSoundList();
  eng::GetService<Strings>().LoadStringTable();
}

void StageSession::OnEnable() {
  if (started_) return;
  started_ = true;
  playState = PlayState::Ready;
  for (auto& route : routes) route.Reset();
  eng::GetService<PlayerData>().LoadRecord(false);
  eng::GetService<StageLibrary>().LoadPictures();
  ChooseStage();
  if (BuildStage()) StartGame();
}

void StageSession::OnDisable() {
  if (WinSequence* win = winSequence.get()) win->Stop();
}

void StageSession::ChooseStage() {
  StageChoice& choice = eng::GetService<StageChoice>();
  PlayerData& user = eng::GetService<PlayerData>();
  if (developerStage > 0) {
    choice.Choose(developerMode, developerStage);
  } else if (choice.stage <= 0) {
    // Started without the lobby choosing a stage: the player's next stage of the mode.
    const PlayerRecord& info = user.record();
    choice.stage = StageChoice::NextAfter(choice.mode == kRotationMode ? info.rotationStagesWon
                                                                       : info.classicStagesWon);
  }
  choice.hintCount = user.record().hints;
}

bool StageSession::BuildStage() {
  StageLibrary& data = eng::GetService<StageLibrary>();
  ClearStage();
  if (InGameHud* counters = hud.get()) {
    counters->UpdateFullBasketRing();
    counters->RefreshLabels();
  }
  const StageChoice& choice = eng::GetService<StageChoice>();
  MapLoadStatus status = data.LoadMap(choice.stage, choice.mode);
  if (status == MapLoadStatus::Loaded) {
    // A board that can never be won (or is won before a piece is laid) is not played.
    if (const std::string problem = StagePlayProblem(data.CurrentMap()); !problem.empty()) {
      eng::LogError(StageInMode(choice.mode) + " cannot be played: " + problem);
      status = MapLoadStatus::Unplayable;
    }
  }
  if (status != MapLoadStatus::Loaded) {
    // Nothing is built from a map that is not there; the player is told and sent back.
    playState = PlayState::Ready;
    if (InGamePanels* shown = panels.get()) shown->ShowLoadProblem(status);
    return false;
  }
  const StageMap& map = data.CurrentMap();
  board_ = BoardState::ForStage(map, choice.mode);
  history_.Clear();
  checksRun_ = 0;
  BoardView* board = boardView.get();
  if (board) {
    eng::Ref<WinSequence> win = winSequence;
    board->Build(board_, map, [win](eng::SceneObject& source) {
      if (WinSequence* sequence = win.get()) sequence->PlaceFirstRabbit(source);
    });
  }
  TrayView* tray = trayView.get();
  if (board && tray && !board->allCells.empty()) {
    tray->Build(board_, board->lastCellPosition.y);
    if (BoardFraming* frame = framing.get()) {
      frame->Fit(board->FrameSize(), tray->Centre(), tray->Size());
    }
  }
  eng::GetService<InterstitialPacing>().CountGameStarted(choice.mode);
  eng::LogInfo(StageInMode(choice.mode) + " starts");
  return true;
}

void StageSession::StartGame() {
  playState = PlayState::Playing;
  if (TrayView* tray = trayView.get()) tray->ClearSelection();
  TutorialOverlay* lesson = tutorial.get();
  if (!lesson) return;
  lesson->Init();
  // A step still shown from the stage before (won without a tray press, by a hint) must not
  // stay over the new board.
  lesson->Hide();
  lesson->PrepareForStage(eng::GetService<StageChoice>().stage);
  lesson->ShowDueStep();
}

void StageSession::ClearStage() {
  if (WinSequence* win = winSequence.get()) win->Stop();
  if (InGamePanels* shown = panels.get()) shown->CloseHint();
  if (BoardView* board = boardView.get()) board->Clear();
  if (TrayView* tray = trayView.get()) tray->Clear();
  if (CarriedLayer* air = carried.get()) air->Clear();
  if (WinSequence* win = winSequence.get()) win->Clear();
  // The frame and the shelf come back when the next board is fitted to the camera.
  if (BoardFraming* frame = framing.get()) frame->Hide();
}

bool StageSession::Undo() {
  if (!IsInPlay()) return false;
  std::optional<BoardState> before = history_.Undo(board_);
  if (!before) return false;
  board_ = std::move(*before);
  return true;
}

bool StageSession::Redo() {
  if (!IsInPlay()) return false;
  std::optional<BoardState> after = history_.Redo(board_);
  if (!after) return false;
  board_ = std::move(*after);
  return true;
}

void StageSession::CheckForWin() {
  if (!IsInPlay()) return;
  const StageLibrary& data = eng::GetService<StageLibrary>();
  if (!data.isMapLoaded) return;
  ++checksRun_;
  const BoardCheckResult result = CheckBoard(board_, data.CurrentMap(), routes);
  if (BoardView* board = boardView.get()) board->DrawWater(result.flood);
  switch (result.outcome) {
    case BoardCheckOutcome::GoalsDry:
      break;
    case BoardCheckOutcome::UseAllPipes:
      if (InGamePanels* shown = panels.get()) shown->ShowUseAllPipes();
      break;
    case BoardCheckOutcome::NoSource:
      eng::LogError(StageInMode(Mode()) + " has no water source, so it can never be won");
      break;
    case BoardCheckOutcome::Won:
      if (!result.routeWalk.ok()) {
        eng::LogWarning(StageInMode(Mode()) + ": a rabbit's route stops short of its fish");
      }
      StartWinSequence();
      break;
  }
}

void StageSession::StartWinSequence() {
  eng::LogInfo(StageInMode(Mode()) + " is solved; the rabbits set out");
  playState = PlayState::Finished;
  history_.Clear();  // a won board is never taken back
  // Everything still lifted or carried is put down: the board stands still from now on.
  if (BoardView* board = boardView.get()) board->SetDropHighlight(nullptr);
  if (TrayView* tray = trayView.get()) tray->CancelLifts();
  if (BoardView* board = boardView.get()) board->CancelLifts();
  if (WinSequence* win = winSequence.get()) win->Start(routes);
}
