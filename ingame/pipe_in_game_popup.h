// Pipe_InGame_Popup: the game scene's small message box, with an action button when a
// caller gives an action. The hint panel tells with it that no video can be watched now.
#pragma once

#include <functional>
#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

class Pipe_InGame_Popup : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> Root_;  // the popup; shown while a message is up
  eng::Ref<eng::Text> Text_Message_;
  eng::Ref<eng::Text> Text_Button_;
  eng::Ref<eng::SceneObject> Object_Button_;
  std::function<void()> CallBack_;

  // Shows `Message`. With a callback its button is shown, labelled `Button_Message`;
  // without one the button is hidden and only the close button remains.
  void Show_Message(const std::string& Message, std::function<void()> CallBack,
                    const std::string& Button_Message);
  void OnBTN_Close();
  bool IsShow() const;
  // Runs the stored action, then closes.
  void OnBTN_CallBack();

  // Builds the popup, hidden, under the scene's interface canvas.
  static Pipe_InGame_Popup& Create(eng::SceneObject& canvasRoot);
};
