// UI_NativeAds: the result screen's native-ad card, filled from AdManager's native ad and
// fitted to its picture box; and ListAdButton, the cross-promotion button that opens the
// promoted app's store page through the system (never a shell).
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "services/ad_settings.h"

class UI_NativeAds : public eng::Component {
 public:
  eng::Ref<eng::Image> Image_RawNativeAd_;           // the main picture
  eng::Ref<eng::Image> Image_RawNativeAd_Icon_;      // the icon
  eng::Ref<eng::Image> Image_RawNativeAd_adChoice_;  // the ad-choices mark
  eng::Ref<eng::Text> Text_NativeGame_HeadLine_;
  eng::Ref<eng::Text> Text_CallToAction_;
  eng::Vec2 RawNativeAdImageSize_{438, 230};  // the box the main picture must fit in

  // Puts AdManager's native ad into the card: true when shown. False, with a request for
  // a new ad, when none is held or the held one cannot be shown (no main picture, or one
  // without width or height), in which case the caller shows its other content.
  bool Check_Native();

  // The size of a w x h picture fitted into `box` keeping its aspect ratio: as wide as the
  // box, then shrunk to its height if taller. False (and `out` untouched) when the picture
  // or the box has no area or a size is not a finite number.
  static bool Fit_Size(float w, float h, eng::Vec2 box, eng::Vec2& out);

  // Builds a complete card under `parent`: a panel 470 x 400 with the picture box at its
  // top, the icon, headline and call to action below, the ad-choices mark in the corner.
  static UI_NativeAds& Create(eng::Transform& parent);
};

class ListAdButton : public eng::Component {
 public:
  // The store page it opens (build setting).
  std::string Url_ = Ad_Settings::CrossPromotionUrl;

  // Binds the button of its own object, if it has one, to OnBTN_Click.
  void Awake() override;
  // Asks the system to open Url_; a refusal or failure is logged.
  void OnBTN_Click();
};
