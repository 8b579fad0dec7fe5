// A cell of the stage map: its pictures by standing, and the press that plays it.
#include "stagemap/stage_grid_cell.h"

#include <algorithm>
#include <string>

#include "screens/type_scale.h"
#include "screens/widgets.h"

namespace {

// The cell's face by standing: cleared stages green, the next one orange, locked grey.
const char* FacePicture(StageStanding standing) {
  // Locked, and a value outside the three, leave the switch and take the grey face below it.
  switch (standing) {
    case StageStanding::Cleared: return "ui/btn_wide_green";
    case StageStanding::Next: return "ui/btn_wide_orange";
    case StageStanding::Locked: break;
  }
  return "ui/btn_wide_grey";
}

}  // namespace

// The header's promise that a hidden cell is drawn afresh rests on the activeSelf test here. A new
// cell already holds stage 0 and Locked, and a reused one may get back the stage it had. The
// outline is not compared: a visible cell with the same stage and standing keeps its drawing.
void StageGridCell::Show(int shownStage, StageStanding shownStanding,
                         const std::vector<CellRun>& outline) {
  if (stage_ == shownStage && standing_ == shownStanding && gameObject().activeSelf()) return;
  DrawBoard(outline);
  stage_ = shownStage;
  standing_ = shownStanding;
  if (eng::Image* f = face.get()) {
    f->sprite = widgets::PicturePath(FacePicture(standing_));
    // Locked stages fade a little into the sky, so the way on stands out.
    f->color.a = standing_ == StageStanding::Locked ? 0.7f : 1.0f;
  }
  if (eng::Text* t = number.get()) t->text = std::to_string(stage_);
  // Lock and medal share one corner of the cell. Locked shows the lock, Cleared the medal and Next
  // neither, so they do not overlap.
  if (eng::Image* l = lock.get()) l->gameObject().SetActive(standing_ == StageStanding::Locked);
  if (eng::Image* m = medal.get()) m->gameObject().SetActive(standing_ == StageStanding::Cleared);
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

// Reuses the pictures of earlier boards: run k of the outline takes picture k, new ones are made
// when the outline is longer than the pool, and spare ones are hidden. An empty outline hides them
// all.
void StageGridCell::DrawBoard(const std::vector<CellRun>& outline) {
  eng::SceneObject* holder = board.get();
  if (!holder) return;
  int columns = 0, rows = 0;
  for (const CellRun& run : outline) {
    // A run with first 2 and count 3 ends at column 5. Without runs both sizes stay 0.
    columns = std::max(columns, run.first + run.count);
    rows = std::max(rows, run.row + 1);
  }
  // Centred on the holder; a hairline between cells and rows keeps them apart.
  const eng::Vec2 origin{-static_cast<float>(columns) * kBoardUnit / 2,
                         static_cast<float>(rows) * kBoardUnit / 2};
  for (size_t k = 0; k < outline.size(); ++k) {
    // Since k grows by one, it meets the pool's size exactly, and the new picture lands at index
    // k.
    if (k == boardRuns.size()) {
      eng::Image& part = widgets::Picture(*holder, "Run", "", {0, 0}, {kBoardUnit, kBoardUnit});
      part.color = {1, 1, 1, 0.85f};
      part.raycastTarget = false;
      boardRuns.push_back(part);
    }
    eng::Image* part = boardRuns[k].get();
    // A picture that is gone keeps its slot, so later runs still match their index.
    if (!part) continue;
    const CellRun& run = outline[k];
    // One unit short of its cells: 3 cells give 3 * 6 - 1 = 17.
    const float width = static_cast<float>(run.count) * kBoardUnit - 1;
    part->rectTransform()->SetSize({width, kBoardUnit - 1});
    // Places the middle of the picture. On a 7 by 7 board the origin is (-21, 21), so a run in row
    // 0 with first 2 and count 3 sits at x = -21 + 12 + 8.5 = -0.5 and y = 21 - 3 = 18.
    part->transform().localPosition = {origin.x + static_cast<float>(run.first) * kBoardUnit + width / 2,
                                       origin.y - (static_cast<float>(run.row) + 0.5f) * kBoardUnit, 0};
    if (!part->gameObject().activeSelf()) part->gameObject().SetActive(true);
  }
  for (size_t k = outline.size(); k < boardRuns.size(); ++k) {
    if (eng::Image* part = boardRuns[k].get()) part->gameObject().SetActive(false);
  }
}

void StageGridCell::OnPressed() {
  // The standing is the one last shown. An empty onPlay is tested too, as calling an empty
  // std::function throws.
  if (IsPlayable(standing_) && onPlay) onPlay(stage_);
}

StageGridCell& StageGridCell::Create(eng::SceneObject& content, int index, eng::Vec2 size) {
  eng::Button& button = widgets::SlicedPicture(content, "Stage_" + std::to_string(index),
                                               "ui/btn_wide_grey", {0, 0}, size, 40)
                            .gameObject()
                            .AddComponent<eng::Button>();
  button.pressedScale = widgets::kPressedScale;
  eng::SceneObject& object = button.gameObject();
  StageGridCell& cell = object.AddComponent<StageGridCell>();
  cell.face = *object.GetComponent<eng::Image>();
  cell.number = widgets::Label(object, "Number", {0, 22}, {size.x - 16, 48}, type_scale::kButton,
                               widgets::kWhite, widgets::LabelFace::OwnCharacters);
  // Half of its 40 units in from the right and bottom edges, so it ends flush with the corner.
  eng::Image& lock = widgets::Picture(object, "Lock", "ui/lock", {size.x / 2 - 20, -size.y / 2 + 20},
                                      {40, 40});
  lock.raycastTarget = false;
  cell.lock = lock;
  eng::Image& medal = widgets::Picture(object, "Medal", "ui/medal_on",
                                       {size.x / 2 - 20, -size.y / 2 + 20}, {40, 40});
  medal.raycastTarget = false;
  cell.medal = medal;
  cell.board = widgets::Element(object, "Board", {0, -22}, {7 * kBoardUnit, 7 * kBoardUnit});
  button.onClick.AddListener(eng::Bind(&cell, &StageGridCell::OnPressed));
  // Hidden with no stage yet; the first Show fills the cell in and turns it on.
  object.SetActive(false);
  return cell;
}
