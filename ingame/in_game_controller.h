// InGameController: the one controller of the game scene "1_PipeInGame". It builds the
// board and tray of a stage from its map, keeps everything it made, runs the water check
// after every board change, starts the success sequence, shows the labels and handles the
// retry, settings and lobby buttons. Every object of the scene reaches it through
// Instance().
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/rabbit_route.h"
#include "data/mono_singleton.h"
#include "data/sound_list.h"
#include "data/stage_library.h"
#include "ingame/board_cell.h"
#include "ingame/hint_panel.h"
#include "ingame/in_game_popup.h"
#include "ingame/in_game_settings_panel.h"
#include "ingame/map_item_view.h"
#include "ingame/result_screen.h"
#include "ingame/tray_entry.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

class RouteRabbit;
class TutorialOverlay;

class InGameController : public MonoSingleton<InGameController> {
 public:
  static constexpr const char* kSceneName = "1_PipeInGame";
  static constexpr const char* kLobbyScene = "0_Lobby";

  // ---- set on the scene object ----
  int developerStage = 0;  // above 0: play this stage in gameMode (a developer setting)
  GameMode gameMode = kClassicMode;
  PlayState playState = PlayState::Ready;
  eng::Ref<TrayEntry> selectedEntry;
  eng::Ref<eng::Camera> boardCamera;
  eng::Ref<eng::Camera> interfaceCamera;
  eng::Ref<eng::Canvas> interfaceCanvas;
  // The canvas drawn behind the board (frame, shadow, tray shelf), with the backdrop.
  eng::Ref<eng::Canvas> backdropCanvas;

  eng::Template cellTemplate;
  eng::Template pieceTemplate;
  eng::Template trayEntryTemplate;
  eng::Template carriedPieceTemplate;
  eng::Template footprintTemplate;
  eng::Template carrotTemplate;
  std::array<eng::Template, kMaxRoutes> rabbitTemplates;  // empty: no rabbits yet
  std::vector<eng::Template> cloudTemplates;

  eng::Ref<eng::SceneObject> cloudRoot;
  eng::Ref<eng::SceneObject> boardRoot;
  eng::Ref<eng::SceneObject> trayRoot;
  eng::Ref<eng::SceneObject> carriedRoot;
  // Panels of the scene. The win sequence ends in resultScreen->ShowStageResult(true).
  eng::Ref<InGameSettingsPanel> settingsPanel;
  eng::Ref<HintPanel> Root_Hint_;
  eng::Ref<ResultScreen> resultScreen;
  eng::Ref<InGamePopup> inGamePopup;
  eng::Ref<eng::SceneObject> tutorialRoot;
  eng::Ref<eng::SceneObject> fullBasketRing;
  eng::Ref<eng::Image> boardFrame;        // board frame, sized in board units
  eng::Ref<eng::Image> boardFrameShadow;  // its dark recess
  eng::Ref<eng::Image> trayShelf;         // the shelf under the tray entries
  eng::Ref<BoardCell> dropTargetCell;
  eng::Ref<eng::Text> carrotCounter;
  eng::Ref<eng::Text> stageLabel;
  eng::Ref<eng::Text> stageCaption;
  eng::Ref<eng::Text> hintCounter;

  // ---- made by the controller ----
  eng::Vec3 lastCellPosition;
  std::vector<std::vector<eng::Ref<BoardCell>>> cellGrid;  // [x][y]
  std::vector<eng::Ref<BoardCell>> allCells;
  std::map<int, eng::Ref<TrayEntry>> trayEntries;
  std::vector<eng::Ref<MapItemView>> footprints;
  std::vector<eng::Ref<eng::SceneObject>> rabbits;  // rabbit k walks route k
  RabbitRoutes routes;
  float cloudIntervalSeconds = 3.0f;
  // The success sequence has credited every carrot: the stage is recorded as won.
  bool stageWon = false;

  // ---- lifecycle ----
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // The end of the frame: where the win goes on once the last rabbit is home.
  void LateUpdate() override;

  // ---- building ----
  bool BuildStage();
  void StartGame();
  void ClearStage();
  void Make_Map();
  void BuildTray();
  void RefreshLabels();
  void UpdateFullBasketRing();

  // ---- the check and the win ----
  void CheckForWin();
  void RunWaterCheck(const StageMap& map);
  void StartWinSequence();
  void FlyToCounter(eng::SceneObject& carrot, eng::Vec3 to, float seconds, int32_t carrots,
                    MapItemKind itemKind);
  // Where a carrot flies: the board point under the carrot counter on screen.
  eng::Vec3 CarrotCounterPoint() const;
  void ShowUseAllPipes();
  // The rabbit that walks route `index` (null when it has none).
  RouteRabbit* RabbitOfRoute(int index) const;
  void StartTutorial();
  void HideTutorial();
  void AdvanceTutorial();
  TutorialOverlay* Tutorial() const;

  // ---- buttons ----
  void OnRetryPressed();
  void OnSettingsPressed();
  void OnLobbyPressed();
  void OnSolveAllPressed();
  // The hint button: a hint item shows the solution (the count saved at once); with none
  // left, the choice panel. The second opens the choice panel straight away.
  void OnHintPressed();
  void OnHintOptionsPressed();
  // Playing, and neither the hint panel nor its overlay is open.
  bool CanAskForHint() const;

  // ---- services of the board and tray ----
  // Draws a pipe type's picture at its angle (turning it over turnSeconds seconds when positive);
  // other types keep their picture and stand at angle 0.
  static void DrawPicture(PieceKind pType, eng::SpriteRenderer& renderer, float turnSeconds);
  eng::SceneObject* ObjectAt(eng::Vec3 pos) const;
  void SetDropHighlight(BoardCell* cell);
  void SelectTrayEntry(TrayEntry* entry);
  void ClearTraySelection();
  CarriedPiece* MakeCarriedPiece(PieceKind pType);
  void FlyThenDestroy(eng::SceneObject& flyer, eng::Vec3 to, float seconds);
  TrayEntry* FindTrayEntry(PieceKind pType) const;
  BoardCell* FindCell(int32_t x, int32_t y) const;
  // A new piece on a cell, at its position.
  PlacedPiece* CreatePieceOn(BoardCell& cell);

  bool IsInPlay() const { return playState == PlayState::Playing; }
  // Real time since start-up, which gesture timing uses.
  float Now() const;
  eng::Vec3 LiftOffset() const;
  // The board point under a screen point (depth 0).
  eng::Vec3 ScreenToBoard(eng::Vec2 screen) const;
  eng::Vec2 BoardToScreen(eng::Vec3 world) const;
  // The usable cell a piece carried above this pointer would be dropped on, or null.
  BoardCell* DropTargetUnder(eng::Vec2 pointerScreen) const;
  eng::Transform* CarriedRoot() const;
  eng::Transform* TrayRoot() const;
  void PlaySoundEffect(SoundId sound) const;
  // Carrots flying to the counter; each one saves the record when it arrives.
  int CarrotsInFlight() const { return carrotsInFlight_; }
  // The board frame's size in board units.
  eng::Vec2 BoardFrameSize() const { return boardFrameSize_; }

 private:
  void ChooseStage();
  void ShowLoadProblem(MapLoadStatus status);
  void FitCamera();
  void PlaceBackdropPicture(eng::Image* image, eng::Vec3 worldCentre, eng::Vec2 boardSize);
  // Puts down everything still lifted or carried (the stage was just won).
  void PutDownLifted();
  // False when the lobby scene cannot be loaded (it is refused with a log line).
  bool GoToLobby();
  void ShowStageCleared();
  // Shows a message in the scene's popup; both of its buttons run `action`.
  void ShowMessage(const std::string& text, std::function<void()> action);
  eng::Routine PlayWinSequence();
  eng::Routine FlashPipes();
  eng::Routine _Move_Rabbit();
  eng::Routine WalkRoute(int index);
  bool AllRabbitsHome() const;
  // The pause after the walks, then the result.
  eng::Routine PauseThenShowResult();
  // Stops the success sequence and the walks it set going.
  void StopWinSequence();
  // Records the stage in play as cleared in its mode (never lower) and saves the record;
  // with onlyWhenBehind, only when it was not recorded yet.
  void RecordStageCleared(bool onlyWhenBehind = false);
  eng::Routine DriftClouds();

  bool started_ = false;
  eng::RoutineHandle successRoutine_;
  std::vector<eng::RoutineHandle> walkRoutines_;  // rabbits after the first
  bool waitingForRabbits_ = false;  // route 0 is walked; later rabbits are still on the way
  eng::Vec2 boardFrameSize_;
  eng::Vec3 trayCentre_;
  eng::Vec2 traySize_;
  int carrotsInFlight_ = 0;
};
