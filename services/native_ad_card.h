// NativeAdCard: the result screen's native-ad card, filled from NetworkAAds's native ad and
// fitted to its picture box.
#pragma once

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

class NativeAdCard : public eng::Component {
 public:
  eng::Ref<eng::Image> pictureImage;    // the main picture
  eng::Ref<eng::Image> iconImage;       // the icon
  eng::Ref<eng::Image> adChoicesImage;  // the ad-choices mark
  eng::Ref<eng::Text> headlineText;
  eng::Ref<eng::Text> callToActionText;
  eng::Vec2 pictureBox{438, 230};  // the box the main picture must fit in

  // Puts NetworkAAds's native ad into the card: true when shown. False, with a request for
  // a new ad, when none is held or the held one cannot be shown (no main picture, or one
  // without width or height), in which case the caller shows its other content.
  bool TryShowNativeAd();

  // The size of a w x h picture fitted into `box` keeping its aspect ratio: as wide as the
  // box, then shrunk to its height if taller. False (and `out` untouched) when the picture
  // or the box has no area or a size is not a finite number.
  static bool FitPicture(float w, float h, eng::Vec2 box, eng::Vec2& out);

  // Builds a complete card under `parent`: a panel 470 x 400 with the picture box at its
  // top, the icon, headline and call to action below, the ad-choices mark in the corner.
  static NativeAdCard& Create(eng::Transform& parent);
};
