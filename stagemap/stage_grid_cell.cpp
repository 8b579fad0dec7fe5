// A cell of the stage map: its pictures by standing, and the press that plays it.
#include "stagemap/stage_grid_cell.h"

#include <string>

#include "screens/type_scale.h"
#include "screens/widgets.h"

namespace {

// The cell's face by standing: cleared stages green, the next one orange, locked grey.
const char* FacePicture(StageStanding standing) {
  switch (standing) {
    case StageStanding::Cleared: return "ui/btn_wide_green";
    case StageStanding::Next: return "ui/btn_wide_orange";
    case StageStanding::Locked: break;
  }
  return "ui/btn_wide_grey";
}

}  // namespace

void StageGridCell::Show(int shownStage, StageStanding shownStanding) {
  if (stage_ == shownStage && standing_ == shownStanding && gameObject().activeSelf()) return;
  stage_ = shownStage;
  standing_ = shownStanding;
  if (eng::Image* f = face.get()) {
    f->sprite = widgets::PicturePath(FacePicture(standing_));
    // Locked stages fade a little into the sky, so the way on stands out.
    f->color.a = standing_ == StageStanding::Locked ? 0.7f : 1.0f;
  }
  if (eng::Text* t = number.get()) t->text = std::to_string(stage_);
  if (eng::Image* l = lock.get()) l->gameObject().SetActive(standing_ == StageStanding::Locked);
  if (eng::Image* m = medal.get()) m->gameObject().SetActive(standing_ == StageStanding::Cleared);
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void StageGridCell::OnPressed() {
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
  cell.number = widgets::Label(object, "Number", {0, 6}, {size.x - 16, 52}, type_scale::kButton,
                               widgets::kWhite, widgets::LabelFace::OwnCharacters);
  eng::Image& lock = widgets::Picture(object, "Lock", "ui/lock", {size.x / 2 - 20, -size.y / 2 + 20},
                                      {40, 40});
  lock.raycastTarget = false;
  cell.lock = lock;
  eng::Image& medal = widgets::Picture(object, "Medal", "ui/medal_on",
                                       {size.x / 2 - 20, -size.y / 2 + 20}, {40, 40});
  medal.raycastTarget = false;
  cell.medal = medal;
  button.onClick.AddListener(eng::Bind(&cell, &StageGridCell::OnPressed));
  object.SetActive(false);
  return cell;
}
