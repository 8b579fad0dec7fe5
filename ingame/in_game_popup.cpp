// The game scene's message box and its layout.
#include "ingame/in_game_popup.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "screens/widgets.h"

namespace {
// Height of the message above the box's centre while the button takes the lower part.
constexpr float kTextYWithButton = 50;
}  // namespace

// Each call replaces the message and the action of the one before, so a message that is still up
// is overwritten and its action is dropped without being run.
void InGamePopup::ShowMessage(const std::string& message, std::function<void()> action,
                              const std::string& buttonCaption) {
  eng::LogInfo("the game tells the player: " + message);
  const eng::TextLanguage language = widgets::PlayerTextLanguage();
  if (eng::Text* t = messageLabel.get()) {
    t->text = message;
    t->language = language;
  }
  if (eng::SceneObject* root = overlay.get()) root->SetActive(true);
  // The parameter is moved from here, so the lines below test the stored onAction and not
  // `action`.
  onAction = std::move(action);
  if (eng::SceneObject* button = actionButton.get()) button->SetActive(onAction != nullptr);
  // A message without a button sits in the middle of the box, not above an empty space.
  if (eng::Text* t = messageLabel.get()) {
    t->transform().localPosition.y = onAction ? kTextYWithButton : 0.0f;
  }
  if (eng::Text* t = actionLabel.get(); t && onAction) {
    t->text = buttonCaption;
    t->language = language;
  }
}

// Closing only hides the popup. The stored action is not run, and it stays held until the next
// ShowMessage replaces it.
void InGamePopup::OnClosePressed() {
  if (eng::SceneObject* root = overlay.get()) root->SetActive(false);
}

bool InGamePopup::IsShown() const {
  const eng::SceneObject* root = overlay.get();
  return root != nullptr && root->activeInHierarchy();
}

void InGamePopup::OnActionPressed() {
  // Taken out first: the action may show a new message with an action of its own.
  std::function<void()> action = std::move(onAction);
  // A moved-from std::function may still hold something, so it is emptied explicitly.
  onAction = nullptr;
  // Hidden before the action runs: in the other order, a message shown by the action would be
  // closed at once.
  OnClosePressed();
  if (action) action();
}

// The component sits on the outer object and only the inner Root is switched on and off. The
// button handlers hold a reference to the popup and do nothing once it is gone.
InGamePopup& InGamePopup::Create(eng::SceneObject& canvasRoot) {
  eng::SceneObject& object = widgets::Cover(canvasRoot, "Pipe_InGame_Popup");
  auto& popup = object.AddComponent<InGamePopup>();
  const eng::Ref<InGamePopup> self = popup;
  eng::SceneObject& root = widgets::Cover(object, "Root");
  widgets::Dim(root, "Dim");
  eng::SceneObject& body = widgets::PanelBox(root, "Body", {0, 0}, {580, 400});
  popup.messageLabel =
      widgets::Label(body, "Text_Message", {0, kTextYWithButton}, {480, 190}, type_scale::kLabel);
  popup.messageLabel->wrap = true;
  eng::Text& caption =
      widgets::CaptionButton(body, "Object_Button", "ui/btn_wide_green", {0, -120}, [self] {
        if (InGamePopup* p = self.get()) p->OnActionPressed();
      });
  popup.actionLabel = caption;
  // The caption's parent is the button itself, so switching that object off takes picture and
  // caption away together.
  popup.actionButton = caption.transform().parent()->gameObject();
  widgets::PictureButton(body, "BTN_Close", "ui/btn_close", {260, 170}, {80, 80}, [self] {
    if (InGamePopup* p = self.get()) p->OnClosePressed();
  });
  popup.overlay = root;
  root.SetActive(false);
  return popup;
}
