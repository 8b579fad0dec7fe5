// The interface builders.
#include "screens/widgets.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/tween.h"

namespace widgets {

// Builds interface objects in layers: Element and Cover create a bare object under a parent,
// Picture and Label put a component on one, and the buttons, counters, fields and panels are
// assembled from these. Picture names pass through PicturePath, so "ui/dim" becomes
// "96_PipeInGame/00_Sprites/ui/dim". Positions are in the parent's space, so the parts of a panel
// move with it. The references and pointers handed back point at objects that live in the scene.
std::string PicturePath(std::string_view picture) {
  // An empty name must stay empty: with the folder put in front it would no longer ask for the
  // plain white picture.
  if (picture.empty() || picture.starts_with("96_PipeInGame/")) return std::string(picture);
  return std::string(kSpriteFolder) + std::string(picture);
}

eng::SceneObject& Element(eng::SceneObject& parent, std::string name, eng::Vec2 at,
                          eng::Vec2 size) {
  eng::SceneObject& object = eng::CreateUiObject(std::move(name), &parent.transform(), size);
  object.transform().localPosition = {at.x, at.y, 0};
  return object;
}

eng::SceneObject& Cover(eng::SceneObject& parent, std::string name) {
  eng::SceneObject& cover = eng::CreateUiObject(std::move(name), &parent.transform());
  cover.GetComponent<eng::RectTransform>()->Stretch();
  return cover;
}

eng::Image& Picture(eng::SceneObject& parent, std::string name, std::string_view picture,
                    eng::Vec2 at, eng::Vec2 size) {
  eng::SceneObject& object = Element(parent, std::move(name), at, size);
  auto& image = object.AddComponent<eng::Image>();
  image.sprite = PicturePath(picture);
  return image;
}

eng::Image& SlicedPicture(eng::SceneObject& parent, std::string name, std::string_view picture,
                          eng::Vec2 at, eng::Vec2 size, float border) {
  eng::Image& image = Picture(parent, std::move(name), picture, at, size);
  image.type = eng::ImageType::Sliced;
  image.border = {border, border, border, border};
  return image;
}

eng::Image& Dim(eng::SceneObject& parent, std::string name) {
  auto& image = Cover(parent, std::move(name)).AddComponent<eng::Image>();
  image.sprite = PicturePath("ui/dim");
  return image;
}

eng::Text& Label(eng::SceneObject& parent, std::string name, eng::Vec2 at, eng::Vec2 size,
                 TextStyle style, eng::Color color, LabelFace face) {
  eng::SceneObject& object = Element(parent, std::move(name), at, size);
  auto& text = object.AddComponent<eng::Text>();
  // The style's size is where best fit starts and minSize is where it stops: a kButton label asks
  // for 34 and may go down to 20.
  text.fontSize = style.size;
  text.bestFit = true;
  text.minFontSize = style.minSize;
  text.color = color;
  text.language =
      face == LabelFace::PlayerLanguage ? PlayerTextLanguage() : eng::TextLanguage::Auto;
  return text;
}

eng::Image& TurningPicture(eng::SceneObject& parent, std::string name, std::string_view picture,
                           eng::Vec2 at, eng::Vec2 size, float secondsPerTurn) {
  eng::Image& image = Picture(parent, std::move(name), picture, at, size);
  image.raycastTarget = false;
  // A turn of -360 ends at the angle it began at, so a rotation by the shortest way would not
  // move; FastBeyond360 makes it go the whole way round. The linear curve keeps the speed even
  // where one turn meets the next, and -1 repeats without end.
  eng::Tweens()
      .LocalRotate(image.transform(), {0, 0, -360}, secondsPerTurn, eng::RotateMode::FastBeyond360)
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1)
      .SetAmbient();
  return image;
}

eng::Image& TurningRing(eng::SceneObject& parent, std::string name, eng::Vec2 at, eng::Vec2 size) {
  return TurningPicture(parent, std::move(name), "ui/ring", at, size, 6.0f);
}

eng::Button& PictureButton(eng::SceneObject& parent, std::string name, std::string_view picture,
                           eng::Vec2 at, eng::Vec2 size, std::function<void()> onClick) {
  eng::Image& image = Picture(parent, std::move(name), picture, at, size);
  auto& button = image.gameObject().AddComponent<eng::Button>();
  button.pressedScale = kPressedScale;
  // An empty function is not attached, since calling one throws std::bad_function_call.
  if (onClick) button.onClick.AddListener(std::move(onClick));
  return button;
}

eng::Text& CaptionButton(eng::SceneObject& parent, std::string name, std::string_view picture,
                         eng::Vec2 at, std::function<void()> onClick, const CaptionLook& look) {
  eng::Button& button =
      PictureButton(parent, std::move(name), picture, at, look.size, std::move(onClick));
  // Replaces the kPressedScale that PictureButton has just set.
  button.pressedScale = look.pressedScale;
  return Label(button.gameObject(), "Caption", look.captionAt, look.captionSize, look.style, kWhite,
               look.face);
}

CounterParts CounterPill(eng::SceneObject& parent, const CounterNames& names, eng::Vec2 at,
                         std::string_view icon, const CounterLook& look) {
  CounterParts parts;
  parts.pill = &Picture(parent, names.pill, "ingame/hud_pill", at, look.size);
  eng::SceneObject& pill = parts.pill->gameObject();
  // Icon and count are placed from the pill's centre and must not overlap. With kCounterLook the
  // icon spans x from -94 to -30 and the count's box from -29 to 81, inside a pill reaching from
  // -100 to 100.
  parts.icon = &Picture(pill, names.icon, icon, look.iconAt, {look.iconSize, look.iconSize});
  parts.count = &Label(pill, names.count, look.countAt, look.countSize, look.style);
  // A counter only shows: presses go through it.
  parts.pill->raycastTarget = parts.icon->raycastTarget = false;
  return parts;
}

eng::InputField& NumberField(eng::SceneObject& parent, std::string name, eng::Vec2 at,
                             eng::Vec2 size, int characterLimit, TextStyle style) {
  eng::SceneObject& object = Element(parent, std::move(name), at, size);
  object.AddComponent<eng::Image>().color = kWhite;
  auto& field = object.AddComponent<eng::InputField>();
  field.contentType = eng::InputContentType::IntegerNumber;
  field.characterLimit = characterLimit;
  field.caretColor = kInk;
  // The text's box is 16 narrower and 8 lower than the field, which leaves 8 units free at each
  // side and 4 above and below.
  field.textComponent = &Label(object, "Text", {0, 0}, size - eng::Vec2{16, 8}, style, kInk,
                               LabelFace::OwnCharacters);
  return field;
}

eng::SceneObject& PanelBox(eng::SceneObject& parent, std::string name, eng::Vec2 at,
                           eng::Vec2 size) {
  eng::SceneObject& box = Element(parent, std::move(name), at, size);
  SlicedPicture(box, "Panel", "ui/panel", {0, 0}, size, 64);
  return box;
}

eng::Text& TitleRibbon(eng::SceneObject& box, eng::Vec2 size) {
  // The ribbon's centre lies 10 below the box's top edge, so with a height of 100 it stands 40
  // above the edge and hangs 60 below it. The title sits 6 higher than the ribbon's centre; move
  // both together.
  Picture(box, "TitleRibbon", "ui/panel_title", {0, size.y / 2 - 10}, {480, 100});
  return Label(box, "Title", {0, size.y / 2 - 4}, {380, 60}, type_scale::kTitle, kWhite);
}

PanelParts PanelBody(eng::SceneObject& canvasRoot, std::string name, eng::Vec2 at, eng::Vec2 size,
                     bool withClose) {
  PanelParts parts;
  eng::SceneObject& root = Cover(canvasRoot, std::move(name));
  parts.root = &root;
  Dim(root, "Dim");

  // The body hangs beside the dim under the root, so sliding the background leaves the dim in
  // place.
  eng::SceneObject& body = PanelBox(root, "BackGround", at, size);
  parts.background = &body;
  parts.title = &TitleRibbon(body, size);
  if (withClose) {
    // No action is attached here; the caller adds its own through parts.close, which stays null
    // when no close button was asked for. The centre is 30 in from the top right corner, so the 80
    // wide picture reaches 10 past both edges.
    parts.close = &PictureButton(body, "BTN_Close", "ui/btn_close",
                                 {size.x / 2 - 30, size.y / 2 - 30}, {80, 80}, nullptr);
    parts.close->isCancel = true;
  }
  // Switching off the root hides the dim and the body together, so showing the panel takes one
  // SetActive on the root.
  root.SetActive(false);
  return parts;
}

eng::SceneObject& SkyCanvas() {
  eng::SceneObject& cameraObject = eng::CreateObject("Main Camera");
  cameraObject.transform().localPosition = {0, 0, -10};
  cameraObject.AddComponent<eng::Camera>().clearColor = kSkyColor;
  eng::SceneObject& canvasObject = eng::CreateObject("Canvas");
  canvasObject.layer = eng::kLayerUI;
  canvasObject.AddComponent<eng::Canvas>();
  // The sky covers 720 x 1280 units of the canvas, so it must let presses through rather than take
  // those that miss the controls.
  Picture(canvasObject, "Sky", "lobby/sky", {0, 0}, {720, 1280}).raycastTarget = false;
  return canvasObject;
}

eng::FocusRingLook FocusRing() {
  eng::FocusRingLook look;
  look.picture = PicturePath("ui/focus_ring");
  look.border = {32, 32, 32, 32};
  look.margin = 10;
  return look;
}

eng::Text* FirstText(eng::SceneObject& object, bool includeInactive) {
  return object.GetComponentInChildren<eng::Text>(includeInactive);
}

}  // namespace widgets
