// The overlay of the desktop house ads: one surviving canvas above the game on which the
// banner and the full-screen cards are drawn, and the queue that hands ad events to the
// game a few frames after the call that caused them (as routines, so the frame loop keeps
// running while an event waits).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/house_ad_texts.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace eng::desktop {

class AdOverlay : public Component {
 public:
  // The overlay of the current world, made on first use.
  static AdOverlay& Get();

  // Runs `action` `frames` frames from now (at least one).
  void Post(std::function<void()> action, int frames);

  // The banner strip at the top of the screen; stays until the overlay goes. It covers the
  // top of the canvas: ScreenInsets tells the scenes. Called again, it shows the next house
  // ad in it (in the player's language of now).
  static constexpr float kBannerHeight = 112;
  void ShowBanner();
  bool bannerShown() const { return static_cast<bool>(banner_); }

  // A full-screen interstitial card; `onClose` runs when its close button is pressed
  // (the card is gone by then).
  void ShowInterstitialCard(std::function<void()> onClose);

  // A full-screen video card counting down the video's seconds (unscaled time). When the
  // countdown ends `onFinished` runs and the card closes itself a moment later with
  // onClosed(true); a press of its close button before the end closes it with onClosed(false).
  // Only a video that pays a reward says so under its countdown.
  void ShowVideoCard(std::function<void()> onFinished, std::function<void(bool)> onClosed,
                     bool paysReward);

  bool cardShown() const { return static_cast<bool>(card_); }

  void Update() override;
  void OnDestroy() override;

 private:
  struct VideoState {
    bool finished = false;  // the countdown reached its end
    bool closed = false;    // the close was reported
  };
  static Routine Countdown(Ref<SceneObject> card, Ref<Text> counter,
                           std::function<void()> onFinished, std::function<void(bool)> onClosed,
                           std::shared_ptr<VideoState> state);
  // The card of a full-screen ad over an opaque backdrop: picture, title and body of the
  // next theme, and the tab that marks it as an ad.
  SceneObject& BuildCard(const char* name, const char* picture, const HouseAdTexts& texts,
                         const HouseAdCopy& copy, bool compact);
  void AddCloseButton(SceneObject& card, std::function<void()> onPress);
  // The banner's title and text for its theme, in the player's language of now.
  void WriteBanner();

  Ref<SceneObject> banner_;
  Ref<Text> bannerTitle_;
  Ref<Text> bannerBody_;
  HouseAdTheme bannerTheme_ = HouseAdTheme::RotationMode;
  int bannerLanguage_ = 0;  // of the banner's texts now
  Ref<SceneObject> card_;
};

}  // namespace eng::desktop
