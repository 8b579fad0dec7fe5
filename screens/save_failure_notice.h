// SaveFailureNotice: sits beside a scene's message popup and tells the player what became
// of their record: once per failure streak that it could not be saved (a read-only or full
// disk) or lasts for this run only (no store file), and once that a record that could not be
// read was kept aside. The game plays on; the popup's button only closes the message.
#pragma once

#include "platform/scene.h"

class SaveFailureNotice : public eng::Component {
 public:
  // Waits while the popup shows another message, so that one and its buttons are kept.
  void LateUpdate() override;
};
