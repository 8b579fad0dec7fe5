// The cross-promotion button.
#include "services/cross_promotion_button.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/system.h"
#include "platform/ui.h"

// Awake ties a click on the object's button to OnPressed through a weak Ref rather than a raw
// pointer, so a click after the component is gone does nothing.
void CrossPromotionButton::Awake() {
  if (auto* button = GetComponent<eng::Button>()) {
    eng::Ref<CrossPromotionButton> self = this;
    button->onClick.AddListener([self] {
      if (CrossPromotionButton* b = self.get()) b->OnPressed();
    });
  }
}

void CrossPromotionButton::OnPressed() {
  eng::Engine* engine = eng::CurrentEngine();
  eng::System* system = engine ? engine->system() : nullptr;
  // Without a running engine or system service the press ends here, after an error in the log.
  if (system == nullptr) {
    eng::LogError("there is no system service to open the promoted app's page " + storeUrl);
    return;
  }
  if (!system->OpenURL(storeUrl)) {
    eng::LogWarning("the promoted app's page " + storeUrl + " could not be opened");
  }
}
