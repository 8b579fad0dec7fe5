// PipeInGameManager: the one controller of the game scene "1_PipeInGame". It builds the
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

#include "core/rabbit_path.h"
#include "data/mono_singleton.h"
#include "data/sound_types.h"
#include "ingame/grid_data_in_map.h"
#include "ingame/pipe_data_manager.h"
#include "ingame/pipe_data_use.h"
#include "ingame/pipe_in_game_popup.h"
#include "ingame/pipe_item_data.h"
#include "ingame/root_hint.h"
#include "ingame/root_pipe_result.h"
#include "ingame/root_setting.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

class RabbitCharacter3D;
class Root_Tutorial;

class PipeInGameManager : public MonoSingleton<PipeInGameManager> {
 public:
  static constexpr const char* kSceneName = "1_PipeInGame";
  static constexpr const char* kLobbyScene = "0_Lobby";

  // ---- set on the scene object ----
  int TestStage_ = 0;  // above 0: play this stage in PIPEGAME_TYPE_ (a developer setting)
  PIPEGAME_TYPE PIPEGAME_TYPE_ = PGT_CLASSIC;
  PIPEGAME_STATUS PIPEGAME_STATUS_ = PGS_READY;
  eng::Ref<PipeData_Use> Selected_Pipe_;
  eng::Ref<eng::Camera> GameCamera_;
  eng::Ref<eng::Camera> UICamera_;
  eng::Ref<eng::Canvas> Canvas_;
  // The canvas drawn behind the board (frame, shadow, tray shelf), with the backdrop.
  eng::Ref<eng::Canvas> Canvas_Back_;

  eng::Template Grid_Template_;
  eng::Template Pipe_Template_;
  eng::Template PipeUse_Template_;
  eng::Template DragObject_Template_;
  eng::Template Item_Template_;
  eng::Template Carrot_Template_;
  std::array<eng::Template, PIPECONST::MAX_RABBIT_> Rabbit_Template_;  // empty: no rabbits yet
  std::vector<eng::Template> Cloud_Template_;

  eng::Ref<eng::SceneObject> Root_Cloud_;
  eng::Ref<eng::SceneObject> Root_PipeMap_;
  eng::Ref<eng::SceneObject> Root_PipeUse_;
  eng::Ref<eng::SceneObject> Root_DragObject_;
  // Panels of the scene. The win sequence ends in Root_PipeResult_->Show_Result(true).
  eng::Ref<Root_Setting> Root_Setting_;
  eng::Ref<Root_Hint> Root_Hint_;
  eng::Ref<Root_PipeResult> Root_PipeResult_;
  eng::Ref<Pipe_InGame_Popup> Pipe_InGame_Popup_;
  eng::Ref<eng::SceneObject> Root_Tutorial_;
  eng::Ref<eng::SceneObject> Rot_Circle_;
  eng::Ref<eng::Image> Image_Guide_;         // board frame, sized in board units
  eng::Ref<eng::Image> Image_Guide_Shadow_;  // its dark recess
  eng::Ref<eng::Image> Image_Tray_;          // the shelf under the tray entries
  eng::Ref<GridData_InMap> GridData_InMap_Selected_;
  eng::Ref<eng::Text> Text_Carrot_;
  eng::Ref<eng::Text> Text_Stage_;
  eng::Ref<eng::Text> Text_Level_;
  eng::Ref<eng::Text> Text_HintCount_;

  // ---- made by the controller ----
  eng::Vec3 LastGridPos_;
  std::vector<std::vector<eng::Ref<GridData_InMap>>> GridData_;  // [x][y]
  std::vector<eng::Ref<GridData_InMap>> List_GridData_;
  std::map<int, eng::Ref<PipeData_Use>> List_UsePipe_;
  std::vector<eng::Ref<PipeItem_Data>> List_Item_;
  std::vector<eng::Ref<eng::SceneObject>> List_Character_;  // rabbit k walks route k
  RabbitRoutes List_Path_;
  float fCloudMakeTime_ = 3.0f;
  // The success sequence has credited every carrot: the stage is recorded as won.
  bool IsStageWon_ = false;

  // ---- lifecycle ----
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // The end of the frame: where the win goes on once the last rabbit is home.
  void LateUpdate() override;

  // ---- building ----
  bool Set_First();
  void StartGame();
  void Clear_Stage();
  void Make_Map();
  void Make_Pipe_Use();
  void Set_UI_Labels();
  void Set_Rot_Circle();

  // ---- the check and the win ----
  void Check_Game_Finish();
  void Check_Pipe(const JSON_MapData_Root& pJSON_MapData_Root);
  void Succeed_Game();
  void _MoveToPrefab(eng::SceneObject& obj, eng::Vec3 Target, float fMoveSec, int32_t RealUpCount,
                     MAP_ITEM_TYPE ItemType);
  // Where a carrot flies: the board point under the carrot counter on screen.
  eng::Vec3 Carrot_Counter_Point() const;
  void Show_UseAllPipe();
  // The rabbit that walks route `index` (null when it has none).
  RabbitCharacter3D* Rabbit_Of(int index) const;
  void Make_Tutorial();
  void OffTutorial();
  void Tutorial_Process();
  Root_Tutorial* Tutorial() const;

  // ---- buttons ----
  void OnBTN_Retry();
  void OnBTN_Setting();
  void OnBTN_Lobby();
  void OnBTN_TestMakeAll();
  // The hint button: a hint item shows the solution (the count saved at once); with none
  // left, the choice panel. The second opens the choice panel straight away.
  void OnBTN_Hint();
  void OnBTN_Hint_All();
  // Playing, and neither the hint panel nor its overlay is open.
  bool Can_Ask_Hint() const;

  // ---- services of the board and tray ----
  // Draws a pipe type's picture at its angle (turning it over fTime seconds when positive);
  // other types keep their picture and stand at angle 0.
  static void Set_Sprite(PIPE_TYPE pType, eng::SpriteRenderer& Sprite_Pipe, float fTime);
  eng::SceneObject* Get_RayCast(eng::Vec3 pos) const;
  void Set_Selected_Image(GridData_InMap* pGridData_InMap);
  void Set_Selected_Pipe(PipeData_Use* pPipeData_Use);
  void _Clear_Selected_Pipe();
  PipeData_Move* Make_Move_Pipe(PIPE_TYPE pType);
  void Move_Pipe_From_To(eng::SceneObject& MoveObj, eng::Vec3 ToPos, float fSec);
  PipeData_Use* Find_PipeData_Use(PIPE_TYPE pType) const;
  GridData_InMap* Find_GridData_InMap(int32_t x, int32_t y) const;
  // A new piece on a cell, at its position.
  PipeData_InMap* Make_Piece(GridData_InMap& cell);

  bool Is_Playing() const { return PIPEGAME_STATUS_ == PGS_GAME; }
  // Real time since start-up, which gesture timing uses.
  float Now() const;
  eng::Vec3 Lift_Offset() const;
  // The board point under a screen point (depth 0).
  eng::Vec3 World_Point(eng::Vec2 screen) const;
  eng::Vec2 Screen_Point(eng::Vec3 world) const;
  // The usable cell a piece carried above this pointer would be dropped on, or null.
  GridData_InMap* Target_Under_Carried(eng::Vec2 pointerScreen) const;
  eng::Transform* Drag_Root() const;
  eng::Transform* Tray_Root() const;
  void Play_Sound(SOUND_EF_TYPE sound) const;
  // Carrots flying to the counter; each one saves the record when it arrives.
  int Carrots_In_Flight() const { return carrotsInFlight_; }
  // The board frame's size in board units.
  eng::Vec2 Guide_Size() const { return guideSize_; }

 private:
  void Choose_Stage();
  void Show_Load_Problem(MapLoadStatus status);
  void Fit_Camera();
  void Place_Back_Picture(eng::Image* image, eng::Vec3 worldCentre, eng::Vec2 boardSize);
  // Puts down everything still lifted or carried (the stage was just won).
  void Clear_Lifted();
  // False when the lobby scene cannot be loaded (it is refused with a log line).
  bool Go_Lobby();
  void Show_Stage_Clear();
  // Shows a message in the scene's popup; both of its buttons run `action`.
  void Show_Message(const std::string& text, std::function<void()> action);
  eng::Routine _Succeed_Game();
  eng::Routine _BlinkTile();
  eng::Routine _Move_Rabbit();
  eng::Routine _Move_Rabbit_One(int index);
  bool All_Rabbits_Home() const;
  // The pause after the walks, then the result.
  eng::Routine _Succeed_Pause();
  // Stops the success sequence and the walks it set going.
  void Stop_Success();
  // Records the stage in play as cleared in its mode (never lower) and saves the record;
  // with onlyWhenBehind, only when it was not recorded yet.
  void Record_Stage_Cleared(bool onlyWhenBehind = false);
  eng::Routine Make_Clouds();

  bool started_ = false;
  eng::RoutineHandle successRoutine_;
  std::vector<eng::RoutineHandle> walkRoutines_;  // rabbits after the first
  bool waitingForRabbits_ = false;  // route 0 is walked; later rabbits are still on the way
  eng::Vec2 guideSize_;
  eng::Vec3 trayCentre_;
  eng::Vec2 traySize_;
  int carrotsInFlight_ = 0;
};
