// StageGridCell: one cell of the stage map's grid, showing a stage's number and standing
// (cleared, next, locked). The map keeps a few cells for the rows in view and gives them
// other stages as the grid scrolls; a press plays the stage when it may be played. Below the
// number a small drawing shows the shape of the stage's board.
#pragma once

#include <functional>
#include <vector>

#include "core/board_outline.h"
#include "core/stage_standing.h"
#include "platform/scene.h"
#include "platform/ui.h"

class StageGridCell : public eng::Component {
 public:
  eng::Ref<eng::Image> face;
  eng::Ref<eng::Text> number;
  eng::Ref<eng::Image> lock;
  eng::Ref<eng::Image> medal;
  eng::Ref<eng::SceneObject> board;            // holds the drawing's rows
  std::vector<eng::Ref<eng::Image>> boardRuns;  // one per run of open cells, made as needed
  std::function<void(int)> onPlay;  // runs with the stage when a playable cell is pressed

  static constexpr float kBoardUnit = 6;  // canvas units of one board cell in the drawing

  // Shows `stage` (1 ... PieceRules::kLastStage) as it stands, with its board's outline
  // (nothing drawn for an empty one). A hidden cell is drawn afresh.
  void Show(int shownStage, StageStanding standing, const std::vector<CellRun>& outline);
  int stage() const { return stage_; }
  StageStanding standing() const { return standing_; }
  void OnPressed();

  // A cell under `content`, hidden until shown.
  static StageGridCell& Create(eng::SceneObject& content, int index, eng::Vec2 size);

 private:
  void DrawBoard(const std::vector<CellRun>& outline);

  int stage_ = 0;
  StageStanding standing_ = StageStanding::Locked;
};
