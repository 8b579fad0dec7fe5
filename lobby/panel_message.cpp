// The message popup: building it, showing a message and the two button handlers.
#include "lobby/panel_message.h"

#include "data/string_manager.h"
#include "lobby/save_failure_notice.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {

// Shows one message at a time over the scene, with an action button and a close button that each
// have a callback. GetInst hands out the shared popup, building it through Create when there is
// none, and Awake keeps a second one from staying. Show_Message replaces the texts and callbacks
// and counts the showing. The button handlers compare that count before and after a callback to
// learn whether it showed a message of its own.
constexpr const char* kSprites = "96_PipeInGame/00_Sprites/";
constexpr eng::Color kInk{0x5B / 255.0f, 0x46 / 255.0f, 0x36 / 255.0f, 1};

eng::Image& AddImage(eng::SceneObject& object, const std::string& picture) {
  auto& image = object.AddComponent<eng::Image>();
  // An empty name stays empty; with the folder put before it, the sprite would name the bare
  // folder.
  image.sprite = picture.empty() ? "" : std::string(kSprites) + picture;
  return image;
}

eng::Text& AddLabel(eng::SceneObject& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                    float fontSize, eng::Color color) {
  eng::SceneObject& object = eng::CreateUiObject(name, &parent.transform(), size);
  object.transform().localPosition = {at.x, at.y, 0};
  auto& text = object.AddComponent<eng::Text>();
  text.fontSize = fontSize;
  text.bestFit = true;
  text.minFontSize = 16;
  text.color = color;
  return text;
}

eng::Button& AddButton(eng::SceneObject& parent, const std::string& name,
                       const std::string& picture, eng::Vec2 at, eng::Vec2 size) {
  eng::SceneObject& object = eng::CreateUiObject(name, &parent.transform(), size);
  object.transform().localPosition = {at.x, at.y, 0};
  AddImage(object, picture);
  auto& button = object.AddComponent<eng::Button>();
  button.pressedScale = 0.95f;
  return button;
}

}  // namespace

eng::Ref<Panel_Message> Panel_Message::sInstance;

// Tries the registered popup, then one already in the world, then builds a new one. The result is
// null only when no engine is running, so callers have to test it.
Panel_Message* Panel_Message::GetInst() {
  if (Panel_Message* registered = sInstance.get()) return registered;
  eng::Engine* engine = eng::CurrentEngine();
  if (engine == nullptr) return nullptr;
  if (auto* found = engine->world().FindObjectOfType<Panel_Message>(true)) {
    sInstance = found;
    return found;
  }
  return &Create();
}

Panel_Message& Panel_Message::Create() {
  eng::SceneObject& object = eng::CreateObject("Panel_Message");
  object.layer = eng::kLayerUI;
  object.AddComponent<eng::Canvas>().sortingOrder = kSortingOrder;
  auto& popup = object.AddComponent<Panel_Message>();
  object.AddComponent<SaveFailureNotice>();  // every scene with a popup tells of a failed save
  eng::Ref<Panel_Message> self = popup;

  eng::SceneObject& root = eng::CreateUiObject("Root", &object.transform());
  root.GetComponent<eng::RectTransform>()->Stretch();
  // The backdrop takes every press meant for the scene behind the popup.
  eng::SceneObject& dim = eng::CreateUiObject("Backdrop", &root.transform());
  dim.GetComponent<eng::RectTransform>()->Stretch();
  AddImage(dim, "ui/dim");

  eng::SceneObject& body = eng::CreateUiObject("Body", &root.transform(), {600, 460});
  auto& panel = AddImage(body, "ui/panel");
  panel.type = eng::ImageType::Sliced;
  panel.border = {64, 64, 64, 64};

  eng::Text& message = AddLabel(body, "Text", {0, 50}, {500, 250}, 36, kInk);
  eng::Button& action =
      AddButton(body, "Button_CallBack", "ui/btn_wide_green", {0, -150}, {280, 96});
  eng::Text& caption =
      AddLabel(action.gameObject(), "Caption", {0, 0}, {240, 72}, 36, eng::Color::White());
  eng::Button& close = AddButton(body, "Button_Close", "ui/btn_close", {270, 200}, {80, 80});
  action.onClick.AddListener([self] {
    if (Panel_Message* p = self.get()) p->OnBTN_CallBack();
  });
  close.onClick.AddListener([self] {
    if (Panel_Message* p = self.get()) p->OnBTN_Close();
  });

  popup.Root_ = root;
  popup.Text_ = message;
  popup.Text_Button_ = caption;
  popup.Object_CallBack_ = action.gameObject();
  // Only Root is switched off. The object that carries the popup and SaveFailureNotice stays
  // active, and Root's state is what IsShown reads.
  root.SetActive(false);
  return popup;
}

// The first popup registers itself, and a later one destroys its own whole object. A registered
// popup already marked for destruction gives way, otherwise the newcomer would remove itself and
// none would be left.
void Panel_Message::Awake() {
  Panel_Message* current = sInstance.get();
  if (current == nullptr || current->destroyPending()) {
    sInstance = this;
  } else if (current != this) {
    eng::Destroy(&gameObject());
  }
}

// There is no queue: a new message replaces the text and both callbacks of the one on screen.
// Either callback may be null, and an empty Button_Message selects the SI_005 caption.
void Panel_Message::Show_Message(const std::string& Message, std::function<void()> CallBack,
                                 const std::string& Button_Message,
                                 std::function<void()> CallBackX) {
  eng::LogError(Message);
  // Counted on every call, as the button handlers depend on it to notice a message shown from
  // inside a callback.
  ++shownCount_;
  if (eng::Text* text = Text_.get()) text->text = Message;
  if (eng::SceneObject* root = Root_.get()) {
    root->SetActive(true);
  } else {
    eng::LogError("Panel_Message: the popup has no Root_, the message cannot be shown");
  }
  if (eng::SceneObject* button = Object_CallBack_.get()) button->SetActive(true);
  std::string caption = Button_Message;
  if (caption.empty()) {
    String_Manager& strings = eng::GetService<String_Manager>();
    strings.LoadString();  // once per run; a scene opened first must not show a blank button
    caption = strings.GetLangString(SI_005, COUNT);
  }
  if (eng::Text* text = Text_Button_.get()) text->text = caption;
  CallBack_ = std::move(CallBack);
  CallBackX_ = std::move(CallBackX);
}

// The callback runs while the popup is still up, and the popup is hidden afterwards. If the count
// was 3 and the callback shows a message, it is 4 and Root stays active.
void Panel_Message::OnBTN_CallBack() {
  const int before = shownCount_;
  // A copy: the callback may show another message, which replaces CallBack_ while it runs.
  if (auto callback = CallBack_) callback();
  if (shownCount_ != before) return;  // the callback's own message stays up
  if (eng::SceneObject* root = Root_.get()) root->SetActive(false);
}

void Panel_Message::OnBTN_Close() {
  const int before = shownCount_;
  if (auto callback = CallBackX_) callback();
  // Leaves before Clear as well, which would otherwise wipe the text and callbacks of the message
  // just shown.
  if (shownCount_ != before) return;
  if (eng::SceneObject* root = Root_.get()) root->SetActive(false);
  Clear();
}

void Panel_Message::Clear() {
  if (eng::Text* text = Text_.get()) text->text.clear();
  // Dropping the callbacks also releases whatever they captured.
  CallBack_ = nullptr;
  CallBackX_ = nullptr;
}

// A popup whose Root_ is gone counts as not shown.
bool Panel_Message::IsShown() const {
  eng::SceneObject* root = Root_.get();
  return root != nullptr && root->activeSelf();
}
