// The board camera's fit, the pictures behind the board and screen-to-board points.
#include "ingame/board_framing.h"

#include <algorithm>

#include "ingame/in_game_layout.h"
#include "platform/engine.h"
#include "platform/input.h"

// The board camera shows the board and the tray as large as they fit between the bands of
// the interface (never above their art's size), centred in the space left.
void BoardFraming::Fit(eng::Vec2 frameSize, eng::Vec3 trayCentre, eng::Vec2 traySize) {
  eng::Camera* camera = boardCamera.get();
  if (!camera) return;
  const eng::ScreenInsets* insets = eng::FindService<eng::ScreenInsets>();
  frameSize_ = frameSize;
  trayCentre_ = trayCentre;
  traySize_ = traySize;
  fitted_ = true;
  const float topBand = ingame::kTopBand + (insets ? insets->top() : 0);
  const float bottomBand = ingame::kBottomBand + (insets ? insets->bottom() : 0);
  const eng::Vec3 board = boardRoot ? boardRoot->transform().position() : eng::Vec3{};
  const float top = board.y + frameSize.y / 2;
  const float bottom = std::min(board.y - frameSize.y / 2, trayCentre.y - traySize.y / 2);
  const float width = std::max(frameSize.x, traySize.x);
  const float height = top - bottom;
  const float freeWidth = eng::kCanvasWidth - 2 * ingame::kSideMargin;
  const float freeHeight = eng::kCanvasHeight - topBand - bottomBand;
  const float pixelsPerUnit =
      std::min({freeWidth / width, freeHeight / height, ingame::kMaxPixelsPerUnit});
  camera->orthographicSize = eng::kCanvasHeight / 2 / pixelsPerUnit;
  const float bandOffset = bottomBand + freeHeight / 2 - eng::kCanvasHeight / 2;
  camera->transform().localPosition = {0, (top + bottom) / 2 - bandOffset / pixelsPerUnit, -10};
  PlaceBackdropPicture(boardFrame.get(), board, frameSize);
  PlaceBackdropPicture(boardFrameShadow.get(), board, frameSize - eng::Vec2{20, 20});
  PlaceBackdropPicture(trayShelf.get(), trayCentre, traySize);
}

void BoardFraming::Fit(float, float) {
  if (fitted_) Fit(frameSize_, trayCentre_, traySize_);
}

void BoardFraming::Hide() {
  fitted_ = false;
  for (eng::Image* back : {boardFrame.get(), boardFrameShadow.get(), trayShelf.get()}) {
    if (back) back->gameObject().SetActive(false);
  }
}

// Pictures behind the board lie on the backdrop's canvas, sized in board units and scaled
// by the camera's zoom, so their nine-slice corners keep their look.
void BoardFraming::PlaceBackdropPicture(eng::Image* image, eng::Vec3 worldCentre,
                                        eng::Vec2 boardSize) {
  const eng::Camera* camera = boardCamera.get();
  if (!image || !camera) return;
  const float pixelsPerUnit = eng::kCanvasHeight / 2 / camera->orthographicSize;
  const eng::Vec2 at =
      BoardToScreen(worldCentre) - eng::Vec2{eng::kCanvasWidth / 2, eng::kCanvasHeight / 2};
  eng::Transform& t = image->transform();
  t.localPosition = {at.x, at.y, 0};
  t.localScale = {pixelsPerUnit, pixelsPerUnit, 1};
  if (eng::RectTransform* rect = image->rectTransform()) rect->SetSize(boardSize);
  image->gameObject().SetActive(boardSize.x > 0 && boardSize.y > 0);
}

eng::Vec3 BoardFraming::ScreenToBoard(eng::Vec2 screen) const {
  const eng::Camera* camera = boardCamera.get();
  if (!camera) return {screen.x, screen.y, 0};
  eng::Vec3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  p.z = 0;
  return p;
}

eng::Vec2 BoardFraming::BoardToScreen(eng::Vec3 world) const {
  const eng::Camera* camera = boardCamera.get();
  return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

eng::SceneObject* BoardFraming::ObjectAt(eng::Vec2 screen) const {
  eng::Engine& engine = eng::GetEngine();
  eng::Input* input = engine.input();
  if (!input) return nullptr;
  return input->RaycastWorld(engine, screen).get();
}
