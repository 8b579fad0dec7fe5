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

Ref<AdOverlay>& CurrentOverlay() {
  static Ref<AdOverlay> overlay;  // a handle of another engine's world reads as null
  return overlay;
}

// A text of the ad in the player's font face.
Text& AdText(Transform& parent, const char* name, Vec2 at, Vec2 size, float fontSize, Color color,
             const std::string& value, TextLanguage face) {
  Text& text = AddOverlayText(parent, name, at, size, fontSize, color, value);
  text.language = face;
  return text;
}

}  // namespace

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

void AdOverlay::Update() {
  // The banner stays up through scene loads: a language chosen meanwhile shows at once.
  if (banner_ && CurrentHouseAdLanguage() != bannerLanguage_) WriteBanner();
}

void AdOverlay::WriteBanner() {
  const HouseAdTexts texts = CurrentHouseAdTexts();
  bannerLanguage_ = CurrentHouseAdLanguage();
  const HouseAdCopy& copy = texts.Of(bannerTheme_);
  for (auto [label, value] :
       {std::pair{bannerTitle_.get(), &copy.title}, std::pair{bannerBody_.get(), &copy.body}}) {
    if (label == nullptr) continue;
    label->text = *value;
    label->language = texts.face;
  }
}

void AdOverlay::ShowBanner() {
  bannerTheme_ = NextHouseAdTheme();
  if (banner_) {
    WriteBanner();
    return;
  }
  SceneObject& strip = CreateUiObject(kBannerObject, &transform(), {720, kBannerHeight});
  strip.transform().localPosition = {0, 640 - kBannerHeight / 2, 0};
  AddOverlayImage(strip, "ads/banner");
  // The texts lie between the picture's rabbit (up to x = 110) and its play button (from
  // x = 560); the text has room for two lines at the smallest readable size.
  bannerTitle_ =
      AddOverlayText(strip.transform(), "Title", {-30, 31}, {440, 34}, 26, kOverlayInk, "");
  bannerBody_ =
      AddOverlayText(strip.transform(), "Caption", {-30, -16}, {440, 60}, 20, kOverlayInk, "");
  banner_ = strip;
  WriteBanner();
  // The scenes keep their status bars, titles and close buttons below it.
  GetService<ScreenInsets>().SetTop(kBannerHeight);
  // The banner sits above the cards' backdrop, as a phone banner stays above interstitials.
  strip.transform().SetAsLastSibling();
}

SceneObject& AdOverlay::BuildCard(const char* name, const char* picture, const HouseAdTexts& texts,
                                  const HouseAdCopy& copy, bool compact) {
  if (SceneObject* old = card_.get()) Destroy(old);
  // A full-screen ad covers the game entirely, as on a phone: nothing of the screen it
  // came over (its panels, their close buttons) shows through.
  SceneObject& root = CreateCover(name, transform(), CoverBackdrop::Opaque);

  SceneObject& card = CreateUiObject("Card", &root.transform(), {600, 900});
  AddOverlayImage(card, picture);
  // The tab in the picture's top-left corner, clear of the close button in the other one.
  SceneObject& tab = CreateUiObject("AdTab", &card.transform(), {112, 40});
  tab.transform().localPosition = {-204, 395, 0};
  Image& tabImage = AddOverlayImage(tab, "ads/ad_tab");
  tabImage.type = ImageType::Sliced;
  tabImage.border = {16, 16, 16, 16};
  // Tall enough for the CJK faces' lines at the size floor.
  AdText(tab.transform(), "Label", {0, 0}, {100, 34}, 20, kOverlayInk, texts.adLabel, texts.face);
  // The text area of the card lies between y 556 and 720 of its picture (top down); a
  // compact one starts right below the picture (which ends at 524) and stops above the
  // countdown ring of the video card (from 662), so its two lines keep their size.
  const float top = compact ? 530 : 556, bottom = compact ? 656 : 720;
  SceneObject& area = CreateUiObject("TextArea", &card.transform(), {540, bottom - top});
  area.transform().localPosition = {0, 450 - (top + bottom) / 2, 0};
  AddOverlayImage(area, nullptr).color = kOverlayCream;
  const float h = bottom - top;
  AdText(area.transform(), "Title", {0, h * 0.25f}, {520, h * 0.42f}, 40, kOverlayInk, copy.title,
         texts.face);
  AdText(area.transform(), "Body", {0, -h * 0.22f}, {520, h * 0.5f}, 26, kOverlayInk, copy.body,
         texts.face);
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
  button.isCancel = true;  // Escape closes the card as its X does (a video closed early pays nothing)
  Ref<SceneObject> root = card_;
  button.onClick.AddListener([root, onPress] {
    if (SceneObject* r = root.get(); r && !r->destroyPending()) {
      Destroy(r);
      if (onPress) onPress();
    }
  });
}

void AdOverlay::ShowInterstitialCard(std::function<void()> onClose) {
  const HouseAdTexts texts = CurrentHouseAdTexts();
  const HouseAdCopy& copy = texts.Of(NextHouseAdTheme());
  SceneObject& card = BuildCard(kInterstitialObject, "ads/interstitial", texts, copy, false);
  // The call to action lies on the green pill near the bottom of the picture.
  AdText(card.transform(), "CallToAction", {0, 450 - 812}, {220, 60}, 34, Color::White(),
         copy.callToAction, texts.face);
  AddCloseButton(card, std::move(onClose));
}

void AdOverlay::ShowVideoCard(std::function<void()> onFinished, std::function<void(bool)> onClosed,
                              bool paysReward) {
  const HouseAdTexts texts = CurrentHouseAdTexts();
  SceneObject& card =
      BuildCard(kRewardedObject, "ads/rewarded", texts, texts.Of(NextHouseAdTheme()), true);
  // The countdown sits in the ring at (300, 720) of the picture.
  Text& counter =
      AddOverlayText(card.transform(), "Countdown", {0, 450 - 720}, {70, 56}, 40, kOverlayInk, "");
  if (paysReward) {
    // Two lines below the ring for the longer languages.
    AdText(card.transform(), "Note", {0, 450 - 836}, {520, 64}, 24, kOverlayInk, texts.rewardNote,
           texts.face);
  }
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
