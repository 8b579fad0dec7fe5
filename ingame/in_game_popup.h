// InGamePopup: the game scene's small message box, with an action button when a
// caller gives an action. The hint panel tells with it that no video can be watched now.
#pragma once

#include <functional>
#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

class InGamePopup : public eng::Component {
 public:
  eng::Ref<eng::SceneObject> overlay;  // the popup; shown while a message is up
  eng::Ref<eng::Text> messageLabel;
  eng::Ref<eng::Text> actionLabel;
  eng::Ref<eng::SceneObject> actionButton;
  std::function<void()> onAction;

  // Shows `message`. With a callback its button is shown, labelled `buttonCaption`;
  // without one the button is hidden and only the close button remains.
  void ShowMessage(const std::string& message, std::function<void()> action,
                   const std::string& buttonCaption);
  void OnClosePressed();
  bool IsShown() const;
  // Runs the stored action, then closes.
  void OnActionPressed();

  // Builds the popup, hidden, under the scene's interface canvas.
  static InGamePopup& Create(eng::SceneObject& canvasRoot);
};
