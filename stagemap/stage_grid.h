// StageGrid: the controller of the "StageMap" scene, every stage of a mode as a grid that
// scrolls (wheel, drag, keys). It opens on the mode last played at that mode's next stage,
// shows the cleared count of both modes, and hands a cleared stage or the next one to the
// game scene; it never writes the player's progress, so replaying takes nothing back.
#pragma once

#include <array>
#include <vector>

#include "core/piece_kinds.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "stagemap/stage_grid_cell.h"

class StageGrid : public eng::Component {
 public:
  static constexpr int kColumns = 5;
  static constexpr float kPitch = 130;     // canvas units from one cell to the next
  static constexpr float kCellSize = 112;

  eng::Ref<eng::ScrollRect> scroll;
  eng::Ref<eng::SceneObject> content;
  std::vector<eng::Ref<StageGridCell>> cells;  // the rows in view, reused as the grid scrolls
  std::array<eng::Ref<eng::Image>, 2> modeTabs;     // classic, rotation
  std::array<eng::Ref<eng::Text>, 2> clearedCounts;  // "37/1000"

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Shows a mode's stages, scrolled so its next stage is in view.
  void ShowMode(GameMode shown);
  GameMode mode() const { return mode_; }
  // Hands a playable stage of the shown mode to the game scene and opens it.
  void Play(int stage);
  void BackToLobby();
  // Scrolls the least distance that shows the whole row of `stage`.
  void ScrollTo(int stage);
  // The stage whose cell the keys are on (1 ... PieceRules::kLastStage).
  int keyStage() const { return keyStage_; }
  // The first row in view (0-based), from the content's place.
  int FirstRowInView() const;
  // The cell showing `stage`, or null when its row is out of view.
  StageGridCell* CellOf(int stage) const;

 private:
  int32_t LastWon(GameMode of) const;
  // A stage's board outline, read from its file the first time it shows (empty when the
  // file cannot be read).
  const std::vector<CellRun>& OutlineOf(int stage);
  // Gives the cells the stages of the rows in view.
  void Refill();
  // The arrows, Page Up and Down, Home and End move the keys' stage; the grid follows.
  void MoveKeyStage(int to);

  GameMode mode_ = kClassicMode;
  int keyStage_ = 1;
  int filledRow_ = -1;
  std::vector<std::vector<CellRun>> outlines_;  // by stage, this mode's
  std::vector<bool> outlineRead_;
};
