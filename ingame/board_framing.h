// BoardFraming: the board camera and the pictures behind the board. The camera shows the
// board and the tray as large as they fit between the interface's bands; the frame, its
// shadow and the tray's shelf lie on the backdrop's canvas under them; the band at the top
// grows by the strip a banner covers, and the fit follows the banner when it comes or goes.
// It also turns screen points into board points and back.
#pragma once

#include "platform/camera.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/screen_insets.h"
#include "platform/ui.h"

class BoardFraming : public eng::InsetsFollower {
 public:
  eng::Ref<eng::Camera> boardCamera;
  eng::Ref<eng::SceneObject> boardRoot;
  eng::Ref<eng::Image> boardFrame;        // board frame, sized in board units
  eng::Ref<eng::Image> boardFrameShadow;  // its dark recess
  eng::Ref<eng::Image> trayShelf;         // the shelf under the tray entries

  // Fits the camera to a board frame of `frameSize` and a tray at `trayCentre` of
  // `traySize` (board units), and lays the pictures behind them.
  void Fit(eng::Vec2 frameSize, eng::Vec3 trayCentre, eng::Vec2 traySize);
  // The pictures behind the board go until the next board is fitted.
  void Hide();
  // The board point under a screen point (depth 0).
  eng::Vec3 ScreenToBoard(eng::Vec2 screen) const;
  eng::Vec2 BoardToScreen(eng::Vec3 world) const;
  // The top-most scene object under a screen point, as a press would find it.
  eng::SceneObject* ObjectAt(eng::Vec2 screen) const;

 protected:
  // The covered strips changed: the last fit is made again below them.
  void Fit(float top, float bottom) override;

 private:
  void PlaceBackdropPicture(eng::Image* image, eng::Vec3 worldCentre, eng::Vec2 boardSize);

  // The last fit, made again when the covered strips change.
  eng::Vec2 frameSize_, traySize_;
  eng::Vec3 trayCentre_;
  bool fitted_ = false;
};
