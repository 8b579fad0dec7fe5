// MessagePopup: the modal message popup of a scene: one text, an action button with an
// optional caption and callback, and a close button with its own optional callback. A
// see-through backdrop under the popup takes every press meant for what lies behind it.
// Each scene that shows messages builds one (Create); anything that shows a message finds
// it through OfScene(), the one way to reach it.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"

class MessagePopup : public eng::Component {
 public:
  // Sorting order of the popup's own canvas: above every panel of a scene, below the ads.
  static constexpr int kSortingOrder = 900;

  eng::Ref<eng::SceneObject> overlay;       // the visible part, shown and hidden whole
  eng::Ref<eng::Text> messageLabel;         // the message
  eng::Ref<eng::Text> actionLabel;          // caption of the action button
  eng::Ref<eng::SceneObject> actionButton;  // the action button
  std::function<void()> onAction;           // run by the action button; may be empty
  std::function<void()> onClose;            // run by the close button; may be empty

  // The popup of the scene in play: the one built with it; in a scene built without one, a
  // complete popup made on the spot (Create), so a message is never lost. Null only without
  // an engine.
  static MessagePopup* OfScene();

  // Builds a complete popup (its own canvas, backdrop, panel, text, action and close
  // buttons, hidden; with a SaveFailureNotice beside it) at the root of the current scene
  // and returns it. Scenes that show messages call this once while they are built.
  static MessagePopup& Create();

  // Shows the popup with `message`. An empty `buttonCaption` gives the standard caption
  // (SI_005 in the player's language). Replaces the text, caption and both callbacks of a
  // message still open; there is no queue. Empty callbacks are allowed.
  void ShowMessage(const std::string& message, std::function<void()> action,
                   const std::string& buttonCaption, std::function<void()> closeAction);

  // The action button: runs onAction, then hides the popup (text and callbacks stay).
  void OnActionPressed();
  // The close button: runs onClose, then hides the popup and clears it.
  // With either button, a message shown by the callback itself stays open.
  void OnClosePressed();
  // Empties the text and forgets both callbacks.
  void Clear();

  bool IsShown() const;

  // One popup per scene: a second one removes itself.
  void Awake() override;

 private:
  int shownCount_ = 0;  // ShowMessage calls so far; tells whether a callback showed a message
};
