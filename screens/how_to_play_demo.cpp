// The looping demonstration: where the pipe is and which pictures are wet at each moment.
#include "screens/how_to_play_demo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/picture_catalogue.h"
#include "core/piece_kinds.h"
#include "platform/engine.h"
#include "screens/widgets.h"

namespace {

// Moments of the loop, in seconds from its start.
constexpr float kMoveStart = 0.4f, kMoveEnd = 1.3f;  // the pipe rises or turns
constexpr float kWaterAtPipe = 1.7f, kWaterAtFish = 2.1f;
constexpr float kFrameSeconds = 1.0f / 30;

std::string PictureOfKey(int key) {
  for (const auto& catalogue : {PictureCatalogue(), WetPictureCatalogue()}) {
    for (const PictureEntry& e : catalogue) {
      if (e.key == key) return e.path;
    }
  }
  return "";
}

// Picture keys of the board: the straight pipe's shape (dry and wet), the tap, the empty
// tile, and the fish before and after the water reaches it.
std::string DryPipe() { return PictureOfKey(KindInfo(kStraightTopBottom).picture); }
std::string WetPipe() { return PictureOfKey(KindInfo(kStraightTopBottom).wetPicture); }
std::string DryFish() { return PictureOfKey(KindInfo(kFishLook1).picture); }
std::string WetFish() { return PictureOfKey(KindInfo(kFishLook1).wetPicture); }

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

void HowToPlayDemo::OnEnable() {
  seconds_ = 0;
  ShowAt(0);
}

void HowToPlayDemo::Update() {
  seconds_ = std::fmod(seconds_ + eng::GetTime().unscaledDeltaTime(), kLoopSeconds);
  ShowAt(seconds_);
  // Nothing else animates while the page is read: ask for the next picture.
  eng::GetEngine().WakeIn(kFrameSeconds);
}

void HowToPlayDemo::ShowAt(float seconds) {
  const float move = Smooth((seconds - kMoveStart) / (kMoveEnd - kMoveStart));
  if (eng::Image* p = pipe.get()) {
    eng::Transform& t = p->transform();
    if (turns) {
      // From upright to lying across, the way a tap turns it.
      t.localPosition = {0, 0, 0};
      t.localEulerAngles.z = -90 * move;
    } else {
      t.localPosition = {0, -kCell * 1.4f * (1 - move), 0};
      t.localEulerAngles.z = 90;
    }
    p->sprite = seconds >= kWaterAtPipe ? WetPipe() : DryPipe();
  }
  if (eng::Image* f = finger.get()) {
    // Down a moment before the pipe moves, up as it settles; a tap does not follow the turn.
    const bool down = seconds > kMoveStart - 0.2f && seconds < kMoveEnd + 0.1f;
    if (f->gameObject().activeSelf() != down) f->gameObject().SetActive(down);
    const float y = turns ? 0 : -kCell * 1.4f * (1 - move);
    f->transform().localPosition = {kCell * 0.3f, y - kCell * 0.45f, 0};
  }
  if (eng::Image* f = fish.get()) f->sprite = seconds >= kWaterAtFish ? WetFish() : DryFish();
}

HowToPlayDemo& HowToPlayDemo::Create(eng::SceneObject& parent, eng::Vec2 at, bool turning) {
  eng::SceneObject& root =
      widgets::Element(parent, turning ? "Demo_Rotation" : "Demo_Classic", at, {3 * kCell, kCell});
  auto& demo = root.AddComponent<HowToPlayDemo>();
  demo.turns = turning;
  const std::string empty = PictureOfKey(KindInfo(kNoPiece).picture);
  for (int k = -1; k <= 1; ++k) {
    widgets::Picture(root, "Tile", empty, {kCell * static_cast<float>(k), 0}, {kCell, kCell})
        .raycastTarget = false;
  }
  if (!turning) {
    widgets::SlicedPicture(root, "Tray", "ui/bar_back", {0, -kCell * 1.4f}, {kCell + 12, kCell + 12},
                           20)
        .raycastTarget = false;
  }
  widgets::Picture(root, "Tap", PictureOfKey(KindInfo(kWaterSource).picture), {-kCell, 0},
                   {kCell, kCell})
      .raycastTarget = false;
  eng::Image& fish = widgets::Picture(root, "Fish", DryFish(), {kCell, 0}, {kCell, kCell});
  fish.raycastTarget = false;
  demo.fish = fish;
  eng::Image& pipe = widgets::Picture(root, "Pipe", DryPipe(), {0, 0}, {kCell, kCell});
  pipe.raycastTarget = false;
  demo.pipe = pipe;
  eng::Image& finger = widgets::Picture(root, "Finger", "ui/finger", {0, 0}, {56, 64});
  finger.raycastTarget = false;
  demo.finger = finger;
  demo.ShowAt(0);
  return demo;
}
