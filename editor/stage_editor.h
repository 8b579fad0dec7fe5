// StageEditor: the controller of the stage editor scene. It builds the type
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

#include "core/stage_map.h"
#include "data/mono_singleton.h"
#include "editor/editor_cell.h"
#include "platform/camera.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

class StageEditor : public MonoSingleton<StageEditor> {
 public:
  // The palette, in its order: the pipes, the source, the fish, the rocks, jewel and coin.
  static constexpr std::array<PieceKind, 22> kPaletteKinds = {kStraightTopBottom,
                                                              kStraightRightLeft,
                                                              kCornerRightBottom,
                                                              kCornerBottomLeft,
                                                              kCornerTopLeft,
                                                              kCornerTopRight,
                                                              kTeeTopRightLeft,
                                                              kTeeTopRightBottom,
                                                              kTeeRightBottomLeft,
                                                              kTeeTopBottomLeft,
                                                              kCross,
                                                              kWaterSource,
                                                              kFishLook1,
                                                              kRock,
                                                              kBigRockTopRight,
                                                              kBigRockBottomRight,
                                                              kBigRockBottomLeft,
                                                              kBigRockTopLeft,
                                                              kFishLook2,
                                                              kFishLook3,
                                                              kPictureJewel,
                                                              kPictureCoin};
  static constexpr int kPalettePerRow = 9;
  static constexpr float kStep = 128.0f;  // cells and palette buttons, centre to centre
  // The uniqueness search behind a save's verdict stops after this many tries, so a maker's
  // wide-open board cannot freeze the editor; shipped stages need far fewer.
  static constexpr uint64_t kVerifyNodeLimit = 20'000'000;
  static constexpr double kMessageSeconds = 3.0;

  // ---- set on the scene object ----
  eng::Ref<eng::Camera> editorCamera;
  eng::Ref<eng::Image> selectedKindPicture;
  eng::Ref<eng::Image> playAreaHighlight;
  eng::Ref<eng::InputField> firstColumnField;
  eng::Ref<eng::InputField> firstRowField;
  eng::Ref<eng::InputField> lastColumnField;
  eng::Ref<eng::InputField> lastRowField;
  eng::Ref<eng::Dropdown> modeDropdown;
  eng::Template cellTemplate;
  eng::Template paletteButtonTemplate;
  eng::Ref<eng::SceneObject> mapRoot;
  eng::Ref<eng::SceneObject> paletteRoot;
  eng::Ref<eng::InputField> stageField;
  eng::Ref<eng::Text> messageLabel;

  // ---- made by the controller ----
  PieceKind kind = kStraightTopBottom;
  // [x][y]; empty until the first Make_Map.
  std::optional<
      std::array<std::array<eng::Ref<EditorCell>, PieceRules::kMapRows>, PieceRules::kMapColumns>>
      cellGrid;
  StageMap stageMap;

  // ---- lifecycle ----
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  void ResetFields();
  void SelectKind(PieceKind pType);
  void BuildPalette();
  void Make_Map();
  void UpdatePlayArea();
  void OnPlayAreaChanged();
  void OnLoadPressed();
  void OnSavePressed();
  // Checks, writes and judges the painted map as stage `stageNumber`; true when written.
  bool SaveStage(int stageNumber);
  void ShowMessage(std::string_view Message);
  void HandleKeys();
  // F5: saves the painted stage and plays it in the game scene; F5 there comes back.
  void PlayTest();

  EditorCell* Cell(int x, int y) const;
  GameMode ChosenMode() const;

 private:
  // The stage field as a number from 1 to the last stage, or a message shown and nothing.
  std::optional<int> ReadStageField();
  bool LoadStage(int stage);
  void ReturnFromPlayTest();

  bool started_ = false;
  eng::RoutineHandle messageRoutine_;
};

// Reads a whole field as a decimal integer (an optional '-' and digits that fit an int).
std::optional<int> ParseFieldInt(std::string_view text);
