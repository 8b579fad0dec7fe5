// MapTool_PipeDataManager: the controller of the stage editor scene. It builds the type
// palette and the 7 x 7 map of editor cells, keeps the play-area fields and their highlight
// in step, loads a stage through the game's stage loader, saves the painted map as the
// stage file (checked first, written whole or not at all, then judged by the stage rules),
// puts footprint counts on the hovered cell with the number keys and, on F5, plays the
// saved stage in the game scene.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/map_data.h"
#include "data/mono_singleton.h"
#include "editor/map_tool_pipe_data2.h"
#include "platform/camera.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

class MapTool_PipeDataManager : public MonoSingleton<MapTool_PipeDataManager> {
 public:
  // The palette, in its order: the pipes, the source, the fish, the rocks, jewel and coin.
  static constexpr std::array<PIPE_TYPE, 22> kPaletteTypes = {
      PT_U_B,         PT_R_L,         PT_R_B,        PT_B_L,        PT_U_L,        PT_U_R,
      PT_U_R_L,       PT_U_R_B,       PT_R_B_L,      PT_U_B_L,      PT_U_R_B_L,    PT_START_WATER,
      PT_END_FISH,    PT_ROCK_01,     PT_ROCK_02_TR, PT_ROCK_02_BR, PT_ROCK_02_BL, PT_ROCK_02_TL,
      PT_END_FISH_02, PT_END_FISH_03, S_JEWEL,       S_COIN};
  static constexpr int kPalettePerRow = 9;
  static constexpr float kStep = 128.0f;  // cells and palette buttons, centre to centre
  // The uniqueness search behind a save's verdict stops after this many tries, so a maker's
  // wide-open board cannot freeze the editor; shipped stages need far fewer.
  static constexpr uint64_t kVerifyNodeLimit = 20'000'000;
  static constexpr double kMessageSeconds = 3.0;

  // ---- set on the scene object ----
  eng::Ref<eng::Camera> Camera_;
  eng::Ref<eng::Image> Image_Select_;
  eng::Ref<eng::Image> Image_UseArea_;
  eng::Ref<eng::InputField> Input_UseArea_Start_X_;
  eng::Ref<eng::InputField> Input_UseArea_Start_Y_;
  eng::Ref<eng::InputField> Input_UseArea_End_X_;
  eng::Ref<eng::InputField> Input_UseArea_End_Y_;
  eng::Ref<eng::Dropdown> Dropdown_GameStyle_;
  eng::Template Cell_Template_;
  eng::Template Palette_Template_;
  eng::Ref<eng::SceneObject> Root_Map_;
  eng::Ref<eng::SceneObject> Root_Pipe_Using_;
  eng::Ref<eng::InputField> Input_StageNumber_;
  eng::Ref<eng::Text> Text_Message_;

  // ---- made by the controller ----
  PIPE_TYPE PIPE_TYPE_ = PT_U_B;
  // [x][y]; empty until the first Make_Map.
  std::optional<std::array<std::array<eng::Ref<MapTool_PipeData2>, PIPECONST::MAP_MAX_Y_>,
                           PIPECONST::MAP_MAX_X_>>
      GridData_;
  JSON_MapData_Root JSON_MapData_Root_;

  // ---- lifecycle ----
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  void Init_UI();
  void Select_Pipe(PIPE_TYPE pType);
  void Make_UsePipe();
  void Make_Map();
  void Set_UseArea();
  void OnChange_UseArea();
  void OnBTN_Load();
  void OnBTN_Save();
  // Checks, writes and judges the painted map as stage `StageNumber`; true when written.
  bool Save_Map(int StageNumber);
  void Show_Message(std::string_view Message);
  void Check_Input();
  // F5: saves the painted stage and plays it in the game scene; F5 there comes back.
  void Play_Test();

  MapTool_PipeData2* Cell(int x, int y) const;
  PIPEGAME_TYPE Game_Style() const;

 private:
  // The stage field as a number from 1 to the last stage, or a message shown and nothing.
  std::optional<int> Read_Stage_Field();
  bool Load_Stage(int stage);
  void Return_From_Play_Test();

  bool started_ = false;
  eng::RoutineHandle messageRoutine_;
};

// Reads a whole field as a decimal integer (an optional '-' and digits that fit an int).
std::optional<int> Parse_Field_Int(std::string_view text);
