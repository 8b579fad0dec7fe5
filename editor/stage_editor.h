// StageEditor: the controller of the stage editor scene. It builds the kind palette and the
// 7 x 7 map of editor cells, keeps the play-area fields and their highlight in step, loads a
// stage through the game's stage library, saves the painted map as the stage file (checked
// first, written whole or not at all, then judged by the stage rules), puts footprint counts
// on the hovered cell with the number keys and, on F5, plays the saved stage in the game
// scene.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/stage_map.h"
#include "editor/editor_cell.h"
#include "editor/editor_status_line.h"
#include "editor/play_area_fields.h"
#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/ui.h"

class StageEditor : public eng::Component {
 public:
  // The palette, in its order: every kind a cell can be painted with, in the table's order
  // (the pipes, the source, the fish, the rocks), then the jewel and the coin, which lay items.
  static constexpr auto kPaletteKinds = [] {
    constexpr auto painted = [](const PieceKindInfo& info) {
      return info.group == KindGroup::Pipe || info.group == KindGroup::Source ||
             info.group == KindGroup::Fish || info.group == KindGroup::Rock;
    };
    constexpr size_t kPainted =
        std::count_if(std::begin(kPieceKinds), std::end(kPieceKinds), painted);
    std::array<PieceKind, kPainted + 2> kinds{};
    size_t n = 0;
    for (const PieceKindInfo& info : kPieceKinds) {
      if (painted(info)) kinds[n++] = info.kind;
    }
    kinds[n++] = kPictureJewel;
    kinds[n] = kPictureCoin;
    return kinds;
  }();
  static constexpr int kPalettePerRow = 9;
  static constexpr float kStep = 128.0f;  // cells and palette buttons, centre to centre

  // ---- set as the scene is built ----
  eng::Ref<eng::Camera> editorCamera;
  eng::Ref<eng::Image> selectedKindPicture;
  eng::Ref<eng::Image> playAreaHighlight;
  PlayAreaFields playArea;
  eng::Ref<eng::Dropdown> modeDropdown;
  eng::Template cellTemplate;
  eng::Template paletteButtonTemplate;
  eng::Ref<eng::SceneObject> mapRoot;
  eng::Ref<eng::SceneObject> paletteRoot;
  eng::Ref<eng::InputField> stageField;
  eng::Ref<EditorStatusLine> statusLine;

  // ---- made by the editor ----
  PieceKind selectedKind = kStraightTopBottom;  // what a left click paints
  // [x][y]; empty until the cells are first built.
  std::optional<
      std::array<std::array<eng::Ref<EditorCell>, PieceRules::kMapRows>, PieceRules::kMapColumns>>
      cellGrid;
  StageMap stageMap;

  // Builds the palette and the cells on the first enable, and reopens a play-tested stage.
  void OnEnable() override;
  // The number keys and F5.
  void Update() override;

  void SelectKind(PieceKind chosen);
  void BuildPalette();
  // The cells of stageMap, in place of any built before.
  void BuildCells();
  // Keeps the typed area inside the map and lays the highlight over it.
  void UpdatePlayArea();
  void OnLoadPressed();
  void OnSavePressed();
  // Checks, writes and judges the painted map as stage `stageNumber`; true when written.
  bool SaveStage(int stageNumber);
  // F5: saves the painted stage and plays it in the game scene; F5 there comes back.
  void PlayTest();

  EditorCell* Cell(int x, int y) const;
  GameMode ChosenMode() const;

 private:
  // The stage field as a number from 1 to the last stage, or a message shown and nothing.
  std::optional<int> ReadStageField();
  bool LoadStage(int stage);
  void ReturnFromPlayTest();
  void ShowMessage(std::string_view message);

  bool started_ = false;
};
