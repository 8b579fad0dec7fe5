// What the controller offers the board and the tray: pictures at their angles, hit tests
// under a carried piece, highlights, tray look-ups and carried pictures.
#include <algorithm>
#include <cmath>

#include "data/sounds.h"
#include "ingame/board_cell.h"
#include "ingame/carried_piece.h"
#include "ingame/in_game_controller.h"
#include "ingame/in_game_layout.h"
#include "ingame/placed_piece.h"
#include "ingame/tray_entry.h"
#include "platform/engine.h"
#include "platform/input.h"

// The angle comes from the same pose as the picture, so both change together. A type without a
// pose keeps its sprite and is turned to 0.
void InGameController::DrawPicture(PieceKind pType, eng::SpriteRenderer& renderer,
                                   float turnSeconds) {
  float angle = 0;
  if (auto pose = PicturePoseOf(pType)) {
    renderer.sprite = eng::GetService<StageLibrary>().PictureOf(pose->key);
    angle = pose->angle;
  }
  eng::Transform& t = renderer.transform();
  // A turn still running ends where it was going, so quick taps never lose a quarter.
  eng::Tweens().KillTweensOf(renderer.gameObject(), true);
  if (turnSeconds > 0) {
    const float from = t.localEulerAngles.z;
    // The target is the current angle plus a signed turn, so it may leave the 0 to 360 range: from
    // 270 to 0 with a turn of +90 gives 360, which FastBeyond360 lets the tween reach.
    const float to = from + ShorterTurn(from, angle);
    eng::Tweens()
        .LocalRotate(t, {0, 0, to}, turnSeconds, eng::RotateMode::FastBeyond360)
        .OnComplete([ref = eng::Ref<eng::SpriteRenderer>(&renderer), angle] {
          // Writing the plain angle at the end (0 rather than 360) keeps repeated turns from
          // adding up. The reference guards against a renderer destroyed during the turn.
          if (ref) ref->transform().localEulerAngles = {0, 0, angle};
        });
  } else {
    t.localEulerAngles = {0, 0, angle};
  }
}

// The point is in screen coordinates, as DropTargetUnder passes it, and its depth is ignored.
eng::SceneObject* InGameController::ObjectAt(eng::Vec3 pos) const {
  eng::Engine& engine = eng::GetEngine();
  eng::Input* input = engine.input();
  if (!input) return nullptr;
  return input->RaycastWorld(engine, pos.xy()).get();
}

// The old cell is switched off first, so at most one cell stays lit through this method. Null, or
// a cell that is not Free, just clears the highlight.
void InGameController::SetDropHighlight(BoardCell* cell) {
  if (BoardCell* old = dropTargetCell.get()) old->SetDropHighlight(false);
  dropTargetCell = nullptr;
  if (cell && cell->cellUse == CellUse::Free) {
    dropTargetCell = cell;
    cell->SetDropHighlight(true);
  }
}

// Clearing first keeps a single entry selected; null leaves none.
void InGameController::SelectTrayEntry(TrayEntry* entry) {
  ClearTraySelection();
  selectedEntry = entry;
  if (entry) entry->Set_Selected(true);
}

void InGameController::ClearTraySelection() {
  if (TrayEntry* selected = selectedEntry.get()) selected->Set_Selected(false);
  selectedEntry = nullptr;
}

CarriedPiece* InGameController::MakeCarriedPiece(PieceKind pType) {
  if (!carriedPieceTemplate) return nullptr;
  eng::SceneObject& object = eng::Instantiate(carriedPieceTemplate, nullptr);
  CarriedPiece* image = object.GetComponent<CarriedPiece>();
  if (image) image->Set_Data(pType);
  return image;
}

// This flight is not counted in carrotsInFlight_, so the result screen does not wait for it as it
// does for FlyToCounter.
void InGameController::FlyThenDestroy(eng::SceneObject& flyer, eng::Vec3 to, float seconds) {
  eng::Ref<eng::SceneObject> moving(&flyer);
  eng::Tweens()
      .Move(flyer.transform(), to, seconds)
      .SetEase(eng::Ease::InOutCubic)
      .OnComplete([moving] { eng::Destroy(moving.get()); });
}

TrayEntry* InGameController::FindTrayEntry(PieceKind pType) const {
  int key = pType;
  // In rotation mode the tray is keyed by shape, so types of one shape share an entry; a type
  // without a shape is looked up under kCross.
  if (gameMode == kRotationMode) {
    const PieceKind shape = ShapeOf(pType);
    key = shape == kNoPiece ? kCross : shape;
  }
  auto it = trayEntries.find(key);
  return it == trayEntries.end() ? nullptr : it->second.get();
}

// The height is checked against the cell's own column, after x is known to be valid, so columns
// may differ in length.
BoardCell* InGameController::FindCell(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= static_cast<int>(cellGrid.size())) return nullptr;
  if (y >= static_cast<int>(cellGrid[x].size())) return nullptr;
  return cellGrid[x][y].get();
}

// The piece becomes a child of the cell and moves with it. Its kind is not set here, so the caller
// has to give it one.
PlacedPiece* InGameController::CreatePieceOn(BoardCell& cell) {
  if (!pieceTemplate) return nullptr;
  eng::SceneObject& object = eng::Instantiate(pieceTemplate, &cell.transform());
  object.transform().localPosition = {0, 0, 0};
  object.transform().localScale = {1, 1, 1};
  return object.GetComponent<PlacedPiece>();
}

float InGameController::Now() const {
  return static_cast<float>(eng::GetEngine().time().realtimeSinceStartup());
}

// The offset is added to board points, so it is in board units and covers more or fewer pixels as
// the camera zooms.
eng::Vec3 InGameController::LiftOffset() const {
  return {0, eng::kCanvasHeight / 1270.0f * 120.0f, 0};
}

eng::Vec3 InGameController::ScreenToBoard(eng::Vec2 screen) const {
  const eng::Camera* camera = boardCamera.get();
  // Without a camera both conversions pass coordinates through unchanged, so they still undo each
  // other.
  if (!camera) return {screen.x, screen.y, 0};
  eng::Vec3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  p.z = 0;
  return p;
}

eng::Vec2 InGameController::BoardToScreen(eng::Vec3 world) const {
  const eng::Camera* camera = boardCamera.get();
  return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

BoardCell* InGameController::DropTargetUnder(eng::Vec2 pointerScreen) const {
  // The lift is added in board units, then converted back, because the hit test wants a screen
  // point. Whether the cell is Free is left to SetDropHighlight.
  const eng::Vec3 carried = ScreenToBoard(pointerScreen) + LiftOffset();
  const eng::Vec2 screen = BoardToScreen(carried);
  eng::SceneObject* hit = ObjectAt({screen.x, screen.y, 0});
  if (!hit || !hit->CompareTag(BoardCell::kTag)) return nullptr;
  return hit->GetComponent<BoardCell>();
}

eng::Transform* InGameController::CarriedRoot() const {
  return carriedRoot ? &carriedRoot->transform() : nullptr;
}

eng::Transform* InGameController::TrayRoot() const {
  return trayRoot ? &trayRoot->transform() : nullptr;
}

void InGameController::PlaySoundEffect(SoundId sound) const {
  eng::GetService<Sounds>().PlaySound(sound, false, false);
}

// The board camera shows the board and the tray as large as they fit between the bands of
// the interface (never above their art's size), centred in the space left.
void InGameController::FitCamera() {
  eng::Camera* camera = boardCamera.get();
  // The frame and tray measurements must be set before this runs, as the zoom is divided out of
  // them.
  if (!camera || cellGrid.empty()) return;
  const eng::Vec3 board = boardRoot ? boardRoot->transform().position() : eng::Vec3{};
  const float top = board.y + boardFrameSize_.y / 2;
  const float bottom = std::min(board.y - boardFrameSize_.y / 2, trayCentre_.y - traySize_.y / 2);
  const float width = std::max(boardFrameSize_.x, traySize_.x);
  const float height = top - bottom;
  const float freeWidth = eng::kCanvasWidth - 2 * ingame::kSideMargin;
  const float freeHeight = eng::kCanvasHeight - ingame::kTopBand - ingame::kBottomBand;
  // The tightest limit wins: if the width allows 2.5 pixels per unit and the height 2, the zoom is
  // 2 unless the art's limit is lower.
  const float pixelsPerUnit =
      std::min({freeWidth / width, freeHeight / height, ingame::kMaxPixelsPerUnit});
  // The orthographic size is half the visible height in board units: a canvas 1000 high at 2
  // pixels per unit gives 250.
  camera->orthographicSize = eng::kCanvasHeight / 2 / pixelsPerUnit;
  // This is how far the free space's middle lies above the canvas middle. With height 1000, bottom
  // band 200 and top band 100, it is 200 + 350 - 500 = 50 pixels; at zoom 2 the camera drops 25
  // units, which raises the board on screen.
  const float bandOffset = ingame::kBottomBand + freeHeight / 2 - eng::kCanvasHeight / 2;
  camera->transform().localPosition = {0, (top + bottom) / 2 - bandOffset / pixelsPerUnit, -10};
  // The pictures come last because their place and scale are read from the camera just set.
  PlaceBackdropPicture(boardFrame.get(), board, boardFrameSize_);
  PlaceBackdropPicture(boardFrameShadow.get(), board, boardFrameSize_ - eng::Vec2{20, 20});
  PlaceBackdropPicture(trayShelf.get(), trayCentre_, traySize_);
}

// Pictures behind the board lie on the backdrop's canvas, sized in board units and scaled
// by the camera's zoom, so their nine-slice corners keep their look.
void InGameController::PlaceBackdropPicture(eng::Image* image, eng::Vec3 worldCentre,
                                            eng::Vec2 boardSize) {
  const eng::Camera* camera = boardCamera.get();
  if (!image || !camera) return;
  // This reverses the orthographic size formula in FitCamera.
  const float pixelsPerUnit = eng::kCanvasHeight / 2 / camera->orthographicSize;
  // Positions on the canvas count from its middle, so half the canvas is subtracted.
  const eng::Vec2 at =
      BoardToScreen(worldCentre) - eng::Vec2{eng::kCanvasWidth / 2, eng::kCanvasHeight / 2};
  eng::Transform& t = image->transform();
  t.localPosition = {at.x, at.y, 0};
  t.localScale = {pixelsPerUnit, pixelsPerUnit, 1};
  if (eng::RectTransform* rect = image->rectTransform()) rect->SetSize(boardSize);
  // A picture with no area is hidden, such as the shadow of a frame 20 units wide or less.
  image->gameObject().SetActive(boardSize.x > 0 && boardSize.y > 0);
}
