// The message popup: building it, showing a message and the two button handlers.
#include "screens/message_popup.h"

#include "data/strings.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "screens/save_failure_notice.h"
#include "screens/widgets.h"

namespace {

// The popup's own look, older than the game's pill: its caption sits lower and wider, its
// texts keep a floor of 16 and pick their face by their characters, its buttons give less.
constexpr float kPopupPressedScale = 0.95f;
constexpr TextStyle kPopupTextStyle = type_scale::kBody;
constexpr widgets::CaptionLook kPopupButtonLook{.captionAt = {0, 0},
                                                .captionSize = {240, 72},
                                                .style = kPopupTextStyle,
                                                .pressedScale = kPopupPressedScale,
                                                .face = widgets::LabelFace::OwnCharacters};

}  // namespace

namespace {

// The scene's live popup other than `except`, or null.
MessagePopup* LivePopup(eng::World& world, const MessagePopup* except) {
  for (MessagePopup* popup : world.FindObjectsOfType<MessagePopup>(true)) {
    if (popup != except && !popup->destroyPending()) return popup;
  }
  return nullptr;
}

}  // namespace

MessagePopup* MessagePopup::OfScene() {
  eng::Engine* engine = eng::CurrentEngine();
  if (engine == nullptr) return nullptr;
  if (MessagePopup* popup = LivePopup(engine->world(), nullptr)) return popup;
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
  widgets::Dim(root, "Backdrop");

  eng::SceneObject& body = widgets::Element(root, "Body", {0, 0}, {600, 460});
  widgets::SlicedPicture(body, "Panel", "ui/panel", {0, 0}, {600, 460}, 64);
  eng::Text& message = widgets::Label(body, "Text", {0, 50}, {500, 250}, kPopupTextStyle,
                                      widgets::kInk, widgets::LabelFace::OwnCharacters);
  eng::Text& caption = widgets::CaptionButton(body, "Button_CallBack", "ui/btn_wide_green",
                                              {0, -150}, nullptr, kPopupButtonLook);
  eng::Button& action = *caption.transform().parent()->gameObject().GetComponent<eng::Button>();
  eng::Button& close =
      widgets::PictureButton(body, "Button_Close", "ui/btn_close", {270, 200}, {80, 80}, nullptr);
  close.pressedScale = kPopupPressedScale;
  close.isCancel = true;
  action.onClick.AddListener([self] {
    if (MessagePopup* p = self.get()) p->OnActionPressed();
  });
  close.onClick.AddListener([self] {
    if (MessagePopup* p = self.get()) p->OnClosePressed();
  });

  popup.overlay = root;
  popup.messageLabel = message;
  popup.actionLabel = caption;
  popup.actionButton = action.gameObject();
  root.SetActive(false);
  return popup;
}

void MessagePopup::Awake() {
  if (LivePopup(world(), this) != nullptr) eng::Destroy(&gameObject());
}

void MessagePopup::ShowMessage(const std::string& message, std::function<void()> action,
                               const std::string& buttonCaption,
                               std::function<void()> closeAction) {
  eng::LogInfo("the popup shows: " + message);
  ++shownCount_;
  if (eng::Text* text = messageLabel.get()) text->text = message;
  if (eng::SceneObject* root = overlay.get()) {
    root->SetActive(true);
  } else {
    eng::LogError("the popup has no overlay to show the message on");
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
  if (eng::Text* text = messageLabel.get()) text->text.clear();
  onAction = nullptr;
  onClose = nullptr;
}

bool MessagePopup::IsShown() const {
  eng::SceneObject* root = overlay.get();
  return root != nullptr && root->activeSelf();
}
