// StageGridCell: one cell of the stage map's grid, showing a stage's number and standing
// (cleared, next, locked). The map keeps a few cells for the rows in view and gives them
// other stages as the grid scrolls; a press plays the stage when it may be played.
#pragma once

#include <functional>

#include "core/stage_standing.h"
#include "platform/scene.h"
#include "platform/ui.h"

class StageGridCell : public eng::Component {
 public:
  eng::Ref<eng::Image> face;
  eng::Ref<eng::Text> number;
  eng::Ref<eng::Image> lock;
  eng::Ref<eng::Image> medal;
  std::function<void(int)> onPlay;  // runs with the stage when a playable cell is pressed

  // Shows `stage` (1 ... PieceRules::kLastStage) as it stands.
  void Show(int shownStage, StageStanding standing);
  int stage() const { return stage_; }
  StageStanding standing() const { return standing_; }
  void OnPressed();

  // A cell under `content`, hidden until shown.
  static StageGridCell& Create(eng::SceneObject& content, int index, eng::Vec2 size);

 private:
  int stage_ = 0;
  StageStanding standing_ = StageStanding::Locked;
};
