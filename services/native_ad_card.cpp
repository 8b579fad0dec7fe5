// Filling and fitting the native-ad card.
#include "services/native_ad_card.h"

#include <cmath>

#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "services/network_a_ads.h"

namespace {

// Builds the card's images and texts and fills them from the native ad that NetworkAAds holds.
// Create assembles the objects and stores references to them; TryShowNativeAd later takes the ad,
// sizes its first picture with FitPicture, fills the views and registers their objects with the
// ad. When no usable ad is held it asks NetworkAAds for one and returns false, so a later call has
// to try again.
constexpr eng::Color kInk{0x5B / 255.0f, 0x46 / 255.0f, 0x36 / 255.0f, 1};

eng::Image& MakeImage(eng::Transform& parent, const char* name, eng::Vec2 at, eng::Vec2 size,
                      const std::string& sprite) {
  eng::SceneObject& object = eng::CreateUiObject(name, &parent, size);
  object.transform().localPosition = {at.x, at.y, 0};
  auto& image = object.AddComponent<eng::Image>();
  image.sprite = sprite;
  return image;
}

eng::Text& MakeText(eng::Transform& parent, const char* name, eng::Vec2 at, eng::Vec2 size,
                    float fontSize, eng::Color color, eng::TextAnchor alignment) {
  eng::SceneObject& object = eng::CreateUiObject(name, &parent, size);
  object.transform().localPosition = {at.x, at.y, 0};
  auto& text = object.AddComponent<eng::Text>();
  text.fontSize = fontSize;
  text.bestFit = true;
  text.minFontSize = 14;
  text.color = color;
  text.alignment = alignment;
  return text;
}

}  // namespace

// For the 438 x 230 box, a 1600 x 800 picture becomes 438 x 219 and fits by width alone; a 1000 x
// 1000 one first becomes 438 x 438, then shrinks by 230/438 to 230 x 230.
bool NativeAdCard::FitPicture(float w, float h, eng::Vec2 box, eng::Vec2& out) {
  const float bw = box.x, bh = box.y;
  for (float v : {w, h, bw, bh}) {
    // NaN would slip past the v <= 0 test, hence the separate finite check; rejecting zero here
    // also keeps the division by w valid.
    if (!std::isfinite(v) || v <= 0) return false;
  }
  float width = bw;
  float height = bw * h / w;
  if (bh < height) {
    const float shrink = bh / height;
    width *= shrink;
    height *= shrink;
  }
  out = {width, height};
  return true;
}

bool NativeAdCard::TryShowNativeAd() {
  NetworkAAds& manager = eng::GetService<NetworkAAds>();
  // This copy shares ownership, so the ad outlives the rest of the call even if the manager's
  // pointer is reset.
  std::shared_ptr<eng::ads::NativeAd> ad = manager.nativeAd;
  if (!ad) {
    // The answer comes through a callback, and repeated calls while a load is pending start no
    // second one.
    manager.RequestNativeAd();
    return false;
  }
  const std::vector<eng::ads::NativeImage> images = ad->GetImages();
  eng::Vec2 size;
  // The empty check must stay first, since front() on an empty list is undefined. Only the first
  // image is considered, even if a later one would fit.
  if (images.empty() || !FitPicture(static_cast<float>(images.front().width),
                                    static_cast<float>(images.front().height), pictureBox, size)) {
    // Nothing to show in the picture box: this ad is dropped and another one asked for.
    eng::LogWarning("the native ad has no picture that fits its card; another is asked for");
    // A failed load leaves nativeAd unchanged, so without this reset the same unusable ad would be
    // met again on the next call.
    manager.nativeAd = nullptr;
    manager.RequestNativeAd();
    return false;
  }
  // Each view is looked up through its Ref and skipped when missing, so a partly built card still
  // shows what it has.
  if (eng::Text* t = headlineText.get()) t->text = ad->GetHeadlineText();
  if (eng::Text* t = callToActionText.get()) t->text = ad->GetCallToActionText();
  if (eng::Image* i = pictureImage.get()) {
    i->sprite = images.front().picture;
    // The rectangle takes the fitted size, not the whole box, which keeps the picture from being
    // stretched.
    if (auto* rect = i->rectTransform()) rect->SetSize(size);
  }
  if (eng::Image* i = iconImage.get()) i->sprite = ad->GetIcon().picture;
  if (eng::Image* i = adChoicesImage.get()) i->sprite = ad->GetAdChoicesLogo().picture;

  // Turns a component reference into one to its scene object, or an empty reference when the
  // component is gone, so a missing view is passed on as empty instead of being dereferenced.
  auto objectOf = [](auto& ref) -> eng::Ref<eng::SceneObject> {
    auto* c = ref.get();
    return c ? eng::Ref<eng::SceneObject>(c->gameObject()) : eng::Ref<eng::SceneObject>();
  };
  eng::ads::NativeAdViews views;
  views.images.push_back(objectOf(pictureImage));
  views.icon = objectOf(iconImage);
  views.headline = objectOf(headlineText);
  views.callToAction = objectOf(callToActionText);
  views.adChoices = objectOf(adChoicesImage);
  // A failed registration is only logged: the card is already filled, so the caller is still told
  // that it is shown.
  if (!ad->RegisterViews(views)) {
    eng::LogWarning("the native ad's views could not be registered with its network");
  }
  return true;
}

NativeAdCard& NativeAdCard::Create(eng::Transform& parent) {
  eng::SceneObject& card = eng::CreateUiObject("UI_NativeAds", &parent, {470, 400});
  auto& back = card.AddComponent<eng::Image>();
  back.sprite = "96_PipeInGame/00_Sprites/ui/panel";
  back.type = eng::ImageType::Sliced;
  back.border = {64, 64, 64, 64};
  auto& view = card.AddComponent<NativeAdCard>();
  eng::Transform& t = card.transform();
  // This size repeats the default of pictureBox, which FitPicture works from; change the two
  // together.
  view.pictureImage = MakeImage(t, "Image_RawNativeAd", {0, 68}, {438, 230}, "");
  view.adChoicesImage = MakeImage(t, "Image_RawNativeAd_adChoice", {199, 163}, {40, 40}, "");
  view.iconImage = MakeImage(t, "Image_RawNativeAd_Icon", {-171, -118}, {96, 96}, "");
  view.headlineText = MakeText(t, "Text_NativeGame_HeadLine", {-2, -90}, {230, 44}, 30, kInk,
                               eng::TextAnchor::MiddleLeft);
  eng::Image& pill = MakeImage(t, "Button_CallToAction", {150, -140}, {140, 56},
                               "96_PipeInGame/00_Sprites/ui/btn_wide_green");
  // The label is a child of the pill, so its position is relative to the pill and it moves along
  // with it.
  view.callToActionText = MakeText(pill.transform(), "Text_CallToAction", {0, 0}, {120, 44}, 26,
                                   eng::Color::White(), eng::TextAnchor::MiddleCenter);
  return view;
}
