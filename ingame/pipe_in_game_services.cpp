// What the controller offers the board and the tray: pictures at their angles, hit tests
// under a carried piece, highlights, tray look-ups and carried pictures.
#include <algorithm>
#include <cmath>

#include "data/sound_manager.h"
#include "ingame/grid_data_in_map.h"
#include "ingame/in_game_layout.h"
#include "ingame/pipe_data_in_map.h"
#include "ingame/pipe_data_move.h"
#include "ingame/pipe_data_use.h"
#include "ingame/pipe_in_game_manager.h"
#include "platform/engine.h"
#include "platform/input.h"

// Sets the picture for a type and turns it to that picture's angle, over fTime seconds or at once
// when fTime is zero or less. A type without a pose keeps the old sprite and goes to angle 0.
void PipeInGameManager::Set_Sprite(PIPE_TYPE pType, eng::SpriteRenderer& Sprite_Pipe, float fTime) {
  float angle = 0;
  if (auto pose = Get_Pipe_Picture_Pose(pType)) {
    Sprite_Pipe.sprite = eng::GetService<PipeDataManager>().Get_Sprite(pose->key);
    angle = pose->angle;
  }
  eng::Transform& t = Sprite_Pipe.transform();
  // A turn still running ends where it was going, so quick taps never lose a quarter.
  eng::Tweens().KillTweensOf(Sprite_Pipe.gameObject(), true);
  if (fTime > 0) {
    const float from = t.localEulerAngles.z;
    // The target is the start plus a signed turn, so it may leave the 0 to 360 range. From 270 to
    // 0 with a turn of +90 it is 360, and FastBeyond360 lets the tween run there instead of
    // spinning back. The completion step then writes the plain angle, here 0, so the range never
    // builds up over many taps.
    const float to = from + Get_Shorter_Turn(from, angle);
    eng::Tweens()
        .LocalRotate(t, {0, 0, to}, fTime, eng::RotateMode::FastBeyond360)
        .OnComplete([ref = eng::Ref<eng::SpriteRenderer>(&Sprite_Pipe), angle] {
          if (ref) ref->transform().localEulerAngles = {0, 0, angle};
        });
  } else {
    t.localEulerAngles = {0, 0, angle};
  }
}

eng::SceneObject* PipeInGameManager::Get_RayCast(eng::Vec3 pos) const {
  eng::Engine& engine = eng::GetEngine();
  eng::Input* input = engine.input();
  if (!input) return nullptr;
  return input->RaycastWorld(engine, pos.xy()).get();
}

// At most one cell is highlighted through here. The old one is switched off first, so passing the
// same cell again leaves it lit. Null, or a cell that is not GT_USE, just clears the highlight.
void PipeInGameManager::Set_Selected_Image(GridData_InMap* pGridData_InMap) {
  if (GridData_InMap* old = GridData_InMap_Selected_.get()) old->Set_Selected_Image(false);
  GridData_InMap_Selected_ = nullptr;
  if (pGridData_InMap && pGridData_InMap->GRID_TYPE_ == GT_USE) {
    GridData_InMap_Selected_ = pGridData_InMap;
    pGridData_InMap->Set_Selected_Image(true);
  }
}

// Clearing comes before selecting, so choosing the entry that is already selected leaves it
// selected; null only clears.
void PipeInGameManager::Set_Selected_Pipe(PipeData_Use* pPipeData_Use) {
  _Clear_Selected_Pipe();
  Selected_Pipe_ = pPipeData_Use;
  if (pPipeData_Use) pPipeData_Use->Set_Selected(true);
}

void PipeInGameManager::_Clear_Selected_Pipe() {
  if (PipeData_Use* selected = Selected_Pipe_.get()) selected->Set_Selected(false);
  Selected_Pipe_ = nullptr;
}

PipeData_Move* PipeInGameManager::Make_Move_Pipe(PIPE_TYPE pType) {
  if (!DragObject_Template_) return nullptr;
  eng::SceneObject& object = eng::Instantiate(DragObject_Template_, nullptr);
  PipeData_Move* image = object.GetComponent<PipeData_Move>();
  if (image) image->Set_Data(pType);
  return image;
}

// Gives the object up to the flight: it is destroyed on arrival, so callers must not count on it
// afterwards.
void PipeInGameManager::Move_Pipe_From_To(eng::SceneObject& MoveObj, eng::Vec3 ToPos, float fSec) {
  eng::Ref<eng::SceneObject> moving(&MoveObj);
  eng::Tweens()
      .Move(MoveObj.transform(), ToPos, fSec)
      .SetEase(eng::Ease::InOutCubic)
      .OnComplete([moving] { eng::Destroy(moving.get()); });
}

PipeData_Use* PipeInGameManager::Find_PipeData_Use(PIPE_TYPE pType) const {
  // In the rotation game the tray is looked up by shape, so all turns of one pipe share an entry.
  // A type with no shape key falls back to the PT_U_R_B_L entry. In other modes the type itself is
  // the key.
  int key = pType;
  if (PIPEGAME_TYPE_ == PGT_ROTATION) {
    const PIPE_TYPE shape = PIPECONST::Get_Shape_Key(pType);
    key = shape == PT_NONE ? PT_U_R_B_L : shape;
  }
  auto it = List_UsePipe_.find(key);
  return it == List_UsePipe_.end() ? nullptr : it->second.get();
}

GridData_InMap* PipeInGameManager::Find_GridData_InMap(int32_t x, int32_t y) const {
  // x is checked before GridData_[x] is read, and y against that column's own height. Outside
  // positions give null, so callers may ask for a neighbour beyond the edge.
  if (x < 0 || y < 0 || x >= static_cast<int>(GridData_.size())) return nullptr;
  if (y >= static_cast<int>(GridData_[x].size())) return nullptr;
  return GridData_[x][y].get();
}

PipeData_InMap* PipeInGameManager::Make_Piece(GridData_InMap& cell) {
  if (!Pipe_Template_) return nullptr;
  eng::SceneObject& object = eng::Instantiate(Pipe_Template_, &cell.transform());
  object.transform().localPosition = {0, 0, 0};
  object.transform().localScale = {1, 1, 1};
  return object.GetComponent<PipeData_InMap>();
}

float PipeInGameManager::Now() const {
  return static_cast<float>(eng::GetEngine().time().realtimeSinceStartup());
}

eng::Vec3 PipeInGameManager::Lift_Offset() const {
  return {PIPECONST::Move_Gap_.x, PIPECONST::Move_Gap_.y, 0};
}

eng::Vec3 PipeInGameManager::World_Point(eng::Vec2 screen) const {
  const eng::Camera* camera = GameCamera_.get();
  // Without a camera the point passes through unchanged, and Screen_Point does the same, so
  // converting there and back still agrees.
  if (!camera) return {screen.x, screen.y, 0};
  eng::Vec3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  p.z = 0;
  return p;
}

eng::Vec2 PipeInGameManager::Screen_Point(eng::Vec3 world) const {
  const eng::Camera* camera = GameCamera_.get();
  return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

GridData_InMap* PipeInGameManager::Target_Under_Carried(eng::Vec2 pointerScreen) const {
  // The lift is a world offset, so the pointer goes to world space, is raised, and returns to
  // screen space for the hit test. The cell found is the one under the carried picture, not the
  // one under the finger.
  const eng::Vec3 carried = World_Point(pointerScreen) + Lift_Offset();
  const eng::Vec2 screen = Screen_Point(carried);
  eng::SceneObject* hit = Get_RayCast({screen.x, screen.y, 0});
  if (!hit || !hit->CompareTag(GridData_InMap::kTag)) return nullptr;
  return hit->GetComponent<GridData_InMap>();
}

eng::Transform* PipeInGameManager::Drag_Root() const {
  return Root_DragObject_ ? &Root_DragObject_->transform() : nullptr;
}

eng::Transform* PipeInGameManager::Tray_Root() const {
  return Root_PipeUse_ ? &Root_PipeUse_->transform() : nullptr;
}

void PipeInGameManager::Play_Sound(SOUND_EF_TYPE sound) const {
  eng::GetService<SoundManager>().PlaySound(sound, false, false);
}

// The board camera shows the board and the tray as large as they fit between the bands of
// the interface (never above their art's size), centred in the space left.
void PipeInGameManager::Fit_Camera() {
  // Needs guideSize_, traySize_ and trayCentre_ to be set for the current stage, as the zoom and
  // the back pictures are worked out from them.
  eng::Camera* camera = GameCamera_.get();
  if (!camera || GridData_.empty()) return;
  const eng::Vec3 board = Root_PipeMap_ ? Root_PipeMap_->transform().position() : eng::Vec3{};
  const float top = board.y + guideSize_.y / 2;
  // The lower of the two bottom edges counts, while the top comes from the board alone, so the
  // tray is expected not to reach above the board.
  const float bottom = std::min(board.y - guideSize_.y / 2, trayCentre_.y - traySize_.y / 2);
  const float width = std::max(guideSize_.x, traySize_.x);
  const float height = top - bottom;
  const float freeWidth = eng::kCanvasWidth - 2 * ingame::kSideMargin;
  const float freeHeight = eng::kCanvasHeight - ingame::kTopBand - ingame::kBottomBand;
  // The tightest limit wins. With 660 free for a width of 600 the ratio is 1.1, and with 900 free
  // for a height of 1000 it is 0.9, so 0.9 is used unless the cap is lower still.
  const float pixelsPerUnit =
      std::min({freeWidth / width, freeHeight / height, ingame::kMaxPixelsPerUnit});
  // The orthographic size is half the visible height in world units: a canvas 1000 high at 2
  // pixels per unit gives 250.
  camera->orthographicSize = eng::kCanvasHeight / 2 / pixelsPerUnit;
  // How far the middle of the free space lies above the canvas middle, in pixels. On a canvas 1000
  // high with bands of 200 below and 100 above, it is 200 + 350 - 500 = 50. The camera moves down
  // by that much, converted to units, so the board appears higher.
  const float bandOffset = ingame::kBottomBand + freeHeight / 2 - eng::kCanvasHeight / 2;
  camera->transform().localPosition = {0, (top + bottom) / 2 - bandOffset / pixelsPerUnit, -10};
  // These calls come after the camera is set, because they read its zoom and position.
  Place_Back_Picture(Image_Guide_.get(), board, guideSize_);
  Place_Back_Picture(Image_Guide_Shadow_.get(), board, guideSize_ - eng::Vec2{20, 20});
  Place_Back_Picture(Image_Tray_.get(), trayCentre_, traySize_);
}

// Pictures behind the board lie on the backdrop's canvas, sized in board units and scaled
// by the camera's zoom, so their nine-slice corners keep their look.
void PipeInGameManager::Place_Back_Picture(eng::Image* image, eng::Vec3 worldCentre,
                                           eng::Vec2 boardSize) {
  const eng::Camera* camera = GameCamera_.get();
  if (!image || !camera) return;
  const float pixelsPerUnit = eng::kCanvasHeight / 2 / camera->orthographicSize;
  // Screen points count from the corner, canvas positions from the middle, hence half the canvas
  // is taken off.
  const eng::Vec2 at =
      Screen_Point(worldCentre) - eng::Vec2{eng::kCanvasWidth / 2, eng::kCanvasHeight / 2};
  eng::Transform& t = image->transform();
  t.localPosition = {at.x, at.y, 0};
  t.localScale = {pixelsPerUnit, pixelsPerUnit, 1};
  if (eng::RectTransform* rect = image->rectTransform()) rect->SetSize(boardSize);
  // An empty size hides the picture, for instance when there is no tray area to draw.
  image->gameObject().SetActive(boardSize.x > 0 && boardSize.y > 0);
}
