// The house-ad canvas: banner strip, interstitial card, video card with its countdown, and
// the delayed delivery of ad events.
#include "platform/desktop/desktop_ad_overlay.h"

#include <cmath>
#include <memory>
#include <utility>

#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/overlay_parts.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/screen_insets.h"

namespace eng::desktop {
namespace {

const HouseAdTheme kThemes[] = {
    {"Rotation mode", "Turn every pipe until the water reaches the fish!", "Play now"},
    {"Lucky Wheel", "Spin the wheel once a day and win free hints!", "Spin now"},
    {"Carrot Basket", "Every stage you clear brings a carrot home. Fill all 30!", "Collect"},
    {"Classic mode", "A thousand stages of pipes, fish and thirsty rabbits.", "Play now"},
};

Ref<AdOverlay>& CurrentOverlay() {
  static Ref<AdOverlay> overlay;  // a handle of another engine's world reads as null
  return overlay;
}

}  // namespace

const HouseAdTheme& NextHouseAdTheme() {
  static std::size_t next = 0;
  const HouseAdTheme& theme = kThemes[next % std::size(kThemes)];
  ++next;
  return theme;
}

AdOverlay& AdOverlay::Get() {
  Ref<AdOverlay>& overlay = CurrentOverlay();
  if (AdOverlay* existing = overlay.get(); existing && !existing->destroyPending())
    return *existing;
  AdOverlay& created = CreateOverlayCanvas("HouseAds", kAdCanvasOrder).AddComponent<AdOverlay>();
  overlay = created;
  return created;
}

void AdOverlay::OnDestroy() {
  if (!banner_) return;
  if (ScreenInsets* insets = FindService<ScreenInsets>()) insets->SetTop(0);
}

void AdOverlay::Post(std::function<void()> action, int frames) {
  StartRoutine(DeliverAfter(frames < 1 ? 1 : frames, std::move(action)));
}

void AdOverlay::ShowBanner() {
  if (banner_) return;
  SceneObject& strip = CreateUiObject(kBannerObject, &transform(), {720, kBannerHeight});
  strip.transform().localPosition = {0, 640 - kBannerHeight / 2, 0};
  AddOverlayImage(strip, "ads/banner");
  const HouseAdTheme& theme = NextHouseAdTheme();
  // The caption lies between the picture's rabbit (up to x = 150) and its play button.
  std::string caption = theme.title;
  caption.append(": ").append(theme.body);
  AddOverlayText(strip.transform(), "Caption", {-10, 0}, {390, 88}, 28, kOverlayInk, caption);
  banner_ = strip;
  // The scenes keep their status bars, titles and close buttons below it.
  GetService<ScreenInsets>().SetTop(kBannerHeight);
  // The banner sits above the cards' backdrop, as a phone banner stays above interstitials.
  strip.transform().SetAsLastSibling();
}

SceneObject& AdOverlay::BuildCard(const char* name, const char* picture, const HouseAdTheme& theme,
                                  bool compact) {
  if (SceneObject* old = card_.get()) Destroy(old);
  SceneObject& root = CreateCover(name, transform());

  SceneObject& card = CreateUiObject("Card", &root.transform(), {600, 900});
  AddOverlayImage(card, picture);
  // The text area of the card lies between y 560 and 720 of its picture (top down); a
  // compact one stops above the countdown ring of the video card.
  const float top = 556, bottom = compact ? 652 : 720;
  SceneObject& area = CreateUiObject("TextArea", &card.transform(), {540, bottom - top});
  area.transform().localPosition = {0, 450 - (top + bottom) / 2, 0};
  AddOverlayImage(area, nullptr).color = kOverlayCream;
  const float h = bottom - top;
  AddOverlayText(area.transform(), "Title", {0, h * 0.25f}, {520, h * 0.42f}, 40, kOverlayInk,
                 theme.title);
  AddOverlayText(area.transform(), "Body", {0, -h * 0.22f}, {520, h * 0.5f}, 26, kOverlayInk,
                 theme.body);
  card_ = root;
  if (SceneObject* strip = banner_.get()) strip->transform().SetAsLastSibling();
  return card;
}

void AdOverlay::AddCloseButton(SceneObject& card, std::function<void()> onPress) {
  SceneObject& object = CreateUiObject(kCloseButtonObject, &card.transform(), {72, 72});
  object.transform().localPosition = {kCloseX, kCloseY, 0};
  AddOverlayImage(object, "ui/btn_close");
  auto& button = object.AddComponent<Button>();
  button.pressedScale = 0.92f;
  Ref<SceneObject> root = card_;
  button.onClick.AddListener([root, onPress] {
    if (SceneObject* r = root.get(); r && !r->destroyPending()) {
      Destroy(r);
      if (onPress) onPress();
    }
  });
}

void AdOverlay::ShowInterstitialCard(std::function<void()> onClose) {
  const HouseAdTheme& theme = NextHouseAdTheme();
  SceneObject& card = BuildCard(kInterstitialObject, "ads/interstitial", theme, false);
  // The call to action lies on the green pill near the bottom of the picture.
  AddOverlayText(card.transform(), "CallToAction", {0, 450 - 812}, {220, 60}, 34, Color::White(),
                 theme.callToAction);
  AddCloseButton(card, std::move(onClose));
}

void AdOverlay::ShowVideoCard(std::function<void()> onFinished,
                              std::function<void(bool)> onClosed) {
  SceneObject& card = BuildCard(kRewardedObject, "ads/rewarded", NextHouseAdTheme(), true);
  // The countdown sits in the ring at (300, 720) of the picture.
  Text& counter =
      AddOverlayText(card.transform(), "Countdown", {0, 450 - 720}, {70, 56}, 40, kOverlayInk, "");
  AddOverlayText(card.transform(), "Note", {0, 450 - 832}, {480, 44}, 24, kOverlayInk,
                 "Watch to the end for your reward");
  auto state = std::make_shared<VideoState>();
  AddCloseButton(card, [onClosed, state] {
    if (state->closed) return;
    state->closed = true;
    if (onClosed) onClosed(state->finished);  // closed in the moment after the end: watched
  });
  StartRoutine(Countdown(card_, counter, std::move(onFinished), std::move(onClosed), state));
}

Routine AdOverlay::Countdown(Ref<SceneObject> card, Ref<Text> counter,
                             std::function<void()> onFinished, std::function<void(bool)> onClosed,
                             std::shared_ptr<VideoState> state) {
  // A card taken away by anything but its button (another card, the overlay going) counts as
  // closed early, so the network still reports the show's end.
  auto lost = [&] {
    if (state->closed) return true;
    if (card && !card->destroyPending()) return false;
    state->closed = true;
    if (onClosed) onClosed(state->finished);
    return true;
  };
  double left = kVideoSeconds;
  while (left > 0) {
    if (lost()) co_return;
    if (Text* text = counter.get()) text->text = std::to_string(static_cast<int>(std::ceil(left)));
    co_await NextFrame();
    left -= GetTime().unscaledDeltaTime();
  }
  if (lost()) co_return;
  if (Text* text = counter.get()) text->text = std::to_string(0);
  state->finished = true;
  if (onFinished) onFinished();
  co_await WaitRealtime(kFinishedCardSeconds);
  if (lost()) co_return;
  state->closed = true;
  if (SceneObject* c = card.get()) Destroy(c);
  if (onClosed) onClosed(true);
}

}  // namespace eng::desktop
