// CrossPromotionButton: the button that opens the store page of the app the game promotes,
// through the system (never a shell).
#pragma once

#include <string>

#include "platform/scene.h"
#include "services/ad_settings.h"

class CrossPromotionButton : public eng::Component {
 public:
  // The store page it opens (build setting).
  std::string storeUrl = AdSettings::kCrossPromotionUrl;

  // Binds the button of its own object, if it has one, to OnPressed.
  void Awake() override;
  // Asks the system to open storeUrl; a refusal or failure is logged.
  void OnPressed();
};
