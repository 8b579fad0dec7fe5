// The engine demo scene.
#include "app/demo_scene.h"

#include <string>

#include "platform/assets.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/text.h"

namespace app {
namespace {

// Turns the status line over when the badge is clicked.
class BadgeTap : public eng::Component {
 public:
  // The badge and the status line are separate objects, so the line to change is handed in when
  // the scene is built.
  eng::Ref<eng::SceneObject> status;
  // Further clicks set the same text and colour again, so repeating them changes nothing.
  void OnPointerClick(const eng::PointerEvent&) override {
    if (eng::SceneObject* s = status.get()) {
      if (auto* text = s->GetComponent<eng::TextMesh>())
        text->text = std::string(kDemoStatusTapped);
    }
    if (auto* sprite = GetComponent<eng::SpriteRenderer>()) sprite->color = {1.0f, 0.85f, 0.85f, 1};
  }
};

// The language travels with the text because the characters alone do not settle it: Chinese and
// Japanese share many code points.
struct Line {
  const char* text;
  eng::TextLanguage language;
};
const Line kLines[] = {
    {"English: Water for the fish", eng::TextLanguage::Latin},
    {"한국어: 물고기에게 물을", eng::TextLanguage::Korean},
    {"简体中文：给鱼儿送水", eng::TextLanguage::SimplifiedChinese},
    {"日本語：魚に水を届けよう", eng::TextLanguage::Japanese},
    {"Deutsch: Wasser für die Fische", eng::TextLanguage::Latin},
    {"Русский: Вода для рыбок", eng::TextLanguage::Latin},
};

// Pictures of the game's art shown along the bottom when the asset folder has them.
const char* kGameArt[] = {"96_PipeInGame/00_Sprites/P_001_1", "96_PipeInGame/00_Sprites/P_002_1",
                          "96_PipeInGame/00_Sprites/P_003_1",
                          "96_PipeInGame/00_Sprites/203_Carrot"};

// Paths carry no extension, so both .svg and .png are tried. Without an asset folder the answer is
// false, and the scene is built from text alone.
bool HasPicture(std::string_view path) {
  eng::Assets* assets = eng::GetEngine().assets();
  return assets && assets->Find(path, {".svg", ".png"}).has_value();
}

}  // namespace

void BuildDemoScene() {
  eng::SceneObject& cameraObject = eng::CreateObject("Main Camera");
  cameraObject.transform().localPosition = {0, 0, -10};
  auto& camera = cameraObject.AddComponent<eng::Camera>();
  camera.orthographicSize = eng::kCanvasHeight / 2;
  camera.clearColor = eng::Color{0.78f, 0.90f, 0.97f, 1};

  // Decides the status text, whether the badge and mover exist, and where the game's art goes.
  const bool hasBadge = HasPicture(kDemoBadge);
  eng::SceneObject& status = eng::CreateObject("Status");
  // One step above the first text line: -40 + 88 = 48.
  status.transform().localPosition = {0, kDemoTextTopY + kDemoTextStep, 0};
  auto& statusText = status.AddComponent<eng::TextMesh>();
  statusText.text = std::string(hasBadge ? kDemoStatusIdle : "Tovelin engine demo");
  statusText.fontSize = 34;
  statusText.color = {0.36f, 0.27f, 0.21f, 1};

  if (hasBadge) {
    eng::SceneObject& badge = eng::CreateObject("Badge");
    badge.transform().localPosition = {0, kDemoBadgeY, 0};
    auto& sprite = badge.AddComponent<eng::SpriteRenderer>();
    sprite.sprite = std::string(kDemoBadge);
    // Half the picture's width, so the tap area follows the badge's size. The sprite has to be set
    // before its size is read.
    badge.AddComponent<eng::CircleCollider2D>().radius = sprite.size().x / 2;
    badge.AddComponent<BadgeTap>().status = eng::Ref<eng::SceneObject>(status);

    eng::SceneObject& mover = eng::CreateObject("Mover");
    mover.transform().localPosition = {kDemoMoverFromX, kDemoMoverY, 0};
    auto& moverSprite = mover.AddComponent<eng::SpriteRenderer>();
    moverSprite.sprite = std::string(kDemoBadge);
    moverSprite.SetSize({96, 96});
    moverSprite.sortingOrder = 1;
    // Both ends share the same y, so the mover slides 500 units sideways in one second.
    eng::Tweens().Move(mover.transform(), {kDemoMoverToX, kDemoMoverY, 0}, kDemoMoverSeconds);
  }

  // The six lines stand at -40, -128, -216, -304, -392 and -480, which leaves the art at -590
  // clear below them.
  float y = kDemoTextTopY;
  for (const Line& line : kLines) {
    eng::SceneObject& object = eng::CreateObject("Line");
    object.transform().localPosition = {0, y, 0};
    auto& text = object.AddComponent<eng::TextMesh>();
    text.text = line.text;
    text.language = line.language;
    text.fontSize = 42;
    text.color = {0.36f, 0.27f, 0.21f, 1};
    y -= kDemoTextStep;
  }

  // The game's art goes along the bottom, or in the badge's place when there is none.
  float x = -240;
  // A missing picture is skipped before x advances, so those found close up from the left. All
  // four stand at -240, -80, 80 and 240, evenly around the middle.
  for (const char* path : kGameArt) {
    if (!HasPicture(path)) continue;
    eng::SceneObject& object = eng::CreateObject("Art");
    object.transform().localPosition = {x, hasBadge ? -590.0f : kDemoBadgeY, 0};
    auto& sprite = object.AddComponent<eng::SpriteRenderer>();
    sprite.sprite = path;
    // Pictures are 160 apart, so even the larger size leaves 32 units between neighbours.
    sprite.SetSize(hasBadge ? eng::Vec2{80, 80} : eng::Vec2{128, 128});
    x += 160;
  }
}

}  // namespace app
