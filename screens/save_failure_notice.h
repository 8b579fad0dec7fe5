// SaveFailureNotice: sits beside a scene's message popup and tells the player, once per
// failure streak, that the record could not be saved (a read-only or full disk). The game
// plays on; the popup's button only closes the message.
#pragma once

#include "platform/scene.h"

class SaveFailureNotice : public eng::Component {
 public:
  // Waits while the popup shows another message, so that one and its buttons are kept.
  void LateUpdate() override;
};
