// The message popup: building it, showing a message and the two button handlers.
#include "screens/message_popup.h"

#include "data/strings.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "screens/save_failure_notice.h"

namespace {

constexpr const char* kSpriteFolder = "96_PipeInGame/00_Sprites/";
constexpr eng::Color kInk{0x5B / 255.0f, 0x46 / 255.0f, 0x36 / 255.0f, 1};

eng::Image& AddImage(eng::SceneObject& object, const std::string& picture) {
  auto& image = object.AddComponent<eng::Image>();
  image.sprite = picture.empty() ? "" : std::string(kSpriteFolder) + picture;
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

eng::Ref<MessagePopup> MessagePopup::sInstance;

MessagePopup* MessagePopup::GetInst() {
  if (MessagePopup* registered = sInstance.get()) return registered;
  eng::Engine* engine = eng::CurrentEngine();
  if (engine == nullptr) return nullptr;
  if (auto* found = engine->world().FindObjectOfType<MessagePopup>(true)) {
    sInstance = found;
    return found;
  }
  return &Create();
}

MessagePopup& MessagePopup::Create() {
  eng::SceneObject& object = eng::CreateObject("Panel_Message");
  object.layer = eng::kLayerUI;
  object.AddComponent<eng::Canvas>().sortingOrder = kSortingOrder;
  auto& popup = object.AddComponent<MessagePopup>();
  object.AddComponent<SaveFailureNotice>();  // every scene with a popup tells of a failed save
  eng::Ref<MessagePopup> self = popup;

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
    if (MessagePopup* p = self.get()) p->OnActionPressed();
  });
  close.onClick.AddListener([self] {
    if (MessagePopup* p = self.get()) p->OnClosePressed();
  });

  popup.overlay = root;
  popup.Text_ = message;
  popup.actionLabel = caption;
  popup.actionButton = action.gameObject();
  root.SetActive(false);
  return popup;
}

void MessagePopup::Awake() {
  MessagePopup* current = sInstance.get();
  if (current == nullptr || current->destroyPending()) {
    sInstance = this;
  } else if (current != this) {
    eng::Destroy(&gameObject());
  }
}

void MessagePopup::ShowMessage(const std::string& Message, std::function<void()> action,
                               const std::string& buttonCaption,
                               std::function<void()> closeAction) {
  eng::LogError(Message);
  ++shownCount_;
  if (eng::Text* text = Text_.get()) text->text = Message;
  if (eng::SceneObject* root = overlay.get()) {
    root->SetActive(true);
  } else {
    eng::LogError("Panel_Message: the popup has no Root_, the message cannot be shown");
  }
  if (eng::SceneObject* button = actionButton.get()) button->SetActive(true);
  std::string caption = buttonCaption;
  if (caption.empty()) {
    Strings& strings = eng::GetService<Strings>();
    strings.LoadStringTable();  // once per run; a scene opened first must not show a blank button
    caption = strings.Text(SI_005);
  }
  if (eng::Text* text = actionLabel.get()) text->text = caption;
  onAction = std::move(action);
  onClose = std::move(closeAction);
}

void MessagePopup::OnActionPressed() {
  const int before = shownCount_;
  // A copy: the callback may show another message, which replaces onAction while it runs.
  if (auto callback = onAction) callback();
  if (shownCount_ != before) return;  // the callback's own message stays up
  if (eng::SceneObject* root = overlay.get()) root->SetActive(false);
}

void MessagePopup::OnClosePressed() {
  const int before = shownCount_;
  if (auto callback = onClose) callback();
  if (shownCount_ != before) return;
  if (eng::SceneObject* root = overlay.get()) root->SetActive(false);
  Clear();
}

void MessagePopup::Clear() {
  if (eng::Text* text = Text_.get()) text->text.clear();
  onAction = nullptr;
  onClose = nullptr;
}

bool MessagePopup::IsShown() const {
  eng::SceneObject* root = overlay.get();
  return root != nullptr && root->activeSelf();
}
