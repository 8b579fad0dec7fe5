// The game scene's message box and its layout.
#include "ingame/pipe_in_game_popup.h"

#include "lobby/lobby_ui.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {
// Create and Show_Message share this height, so the box as built matches the layout of a message
// that has a button.
constexpr float kTextYWithButton = 50;
}  // namespace

// There is no queue: a second call replaces the text and drops the earlier action without running
// it. Parts that are missing are skipped, but the action is stored all the same.
void Pipe_InGame_Popup::Show_Message(const std::string& Message, std::function<void()> CallBack,
                                     const std::string& Button_Message) {
  eng::LogInfo("Pipe_InGame_Popup: " + Message);
  const eng::TextLanguage language = lobby_ui::TextLanguageOf(lobby_ui::PlayerLanguage());
  if (eng::Text* t = Text_Message_.get()) {
    t->text = Message;
    t->language = language;
  }
  if (eng::SceneObject* root = Root_.get()) root->SetActive(true);
  // Stored before the tests below, which must read the member: the parameter has been moved from
  // and no longer tells whether an action was given.
  CallBack_ = std::move(CallBack);
  if (eng::SceneObject* button = Object_Button_.get()) button->SetActive(CallBack_ != nullptr);
  // A message without a button sits in the middle of the box, not above an empty space.
  if (eng::Text* t = Text_Message_.get()) {
    t->transform().localPosition.y = CallBack_ ? kTextYWithButton : 0.0f;
  }
  if (eng::Text* t = Text_Button_.get(); t && CallBack_) {
    t->text = Button_Message;
    t->language = language;
  }
}

// Hides the box without running or clearing the stored action; the next Show_Message overwrites
// it.
void Pipe_InGame_Popup::OnBTN_Close() {
  if (eng::SceneObject* root = Root_.get()) root->SetActive(false);
}

// Counts the parents too, so a box under a hidden canvas reports false even while Root_ itself is
// switched on.
bool Pipe_InGame_Popup::IsShow() const {
  const eng::SceneObject* root = Root_.get();
  return root != nullptr && root->activeInHierarchy();
}

void Pipe_InGame_Popup::OnBTN_CallBack() {
  // Taken out first: the action may show a new message with an action of its own.
  std::function<void()> action = std::move(CallBack_);
  CallBack_ = nullptr;
  OnBTN_Close();
  if (action) action();
}

Pipe_InGame_Popup& Pipe_InGame_Popup::Create(eng::SceneObject& canvasRoot) {
  eng::SceneObject& object = eng::CreateUiObject("Pipe_InGame_Popup", &canvasRoot.transform());
  object.GetComponent<eng::RectTransform>()->Stretch();
  auto& popup = object.AddComponent<Pipe_InGame_Popup>();
  // Both button handlers capture this reference and test it on each click, rather than holding a
  // bare pointer to the popup.
  const eng::Ref<Pipe_InGame_Popup> self = popup;
  eng::SceneObject& root = eng::CreateUiObject("Root", &object.transform());
  root.GetComponent<eng::RectTransform>()->Stretch();
  eng::SceneObject& dim = eng::CreateUiObject("Dim", &root.transform());
  dim.GetComponent<eng::RectTransform>()->Stretch();
  dim.AddComponent<eng::Image>().sprite = std::string(lobby_ui::kSprites) + "ui/dim";
  eng::SceneObject& body = lobby_ui::Element(root, "Body", {0, 0}, {580, 400});
  eng::Image& panel = lobby_ui::Picture(body, "Panel", "ui/panel", {0, 0}, {580, 400});
  panel.type = eng::ImageType::Sliced;
  panel.border = {64, 64, 64, 64};
  popup.Text_Message_ =
      lobby_ui::Label(body, "Text_Message", {0, kTextYWithButton}, {480, 190}, 32);
  popup.Text_Message_->wrap = true;
  eng::Text& caption =
      lobby_ui::CaptionButton(body, "Object_Button", "ui/btn_wide_green", {0, -120}, [self] {
        if (Pipe_InGame_Popup* p = self.get()) p->OnBTN_CallBack();
      });
  popup.Text_Button_ = caption;
  // The caption is a child of the button, so its parent is what Show_Message must switch to hide
  // picture and label together.
  popup.Object_Button_ = caption.transform().parent()->gameObject();
  lobby_ui::PictureButton(body, "BTN_Close", "ui/btn_close", {260, 170}, {80, 80}, [self] {
    if (Pipe_InGame_Popup* p = self.get()) p->OnBTN_Close();
  });
  popup.Root_ = root;
  root.SetActive(false);
  return popup;
}
