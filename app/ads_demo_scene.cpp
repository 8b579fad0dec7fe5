// The advertising look-at scene: what each button does and how the native card is filled.
#include "app/ads_demo_scene.h"

#include <string>

#include "data/player_data.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "screens/message_popup.h"
#include "screens/rewarded_video.h"
#include "screens/widgets.h"
#include "services/native_ad_card.h"
#include "services/network_a_ads.h"
#include "services/network_b_ads.h"

namespace app {
namespace {

// Fills the native card once an ad is held; shows the basket until then.
class NativeCardFiller : public eng::Component {
 public:
  // Held as references and read through get() on each try, so a card or basket that is gone is
  // skipped.
  eng::Ref<NativeAdCard> view;
  eng::Ref<eng::SceneObject> basket;
  // Polls instead of waiting for a callback. The counter grows only while no ad is shown, and a
  // try happens when it stands at 1, 21, 41 and so on, so the first Update tries at once. After a
  // success the first test ends every later call, and the basket does not come back.
  void Update() override {
    if (shown_ || ++frames_ % 20 != 1) return;
    NativeAdCard* v = view.get();
    if (v == nullptr) return;
    shown_ = v->TryShowNativeAd();
    v->gameObject().SetActive(shown_);
    // The basket gets the opposite state of the card, so the two never show together after a try.
    if (eng::SceneObject* b = basket.get()) b->SetActive(!shown_);
  }

 private:
  bool shown_ = false;
  int frames_ = 0;
};

// The demo's own pills, a little larger than the game's; their English captions pick their
// face by their letters.
constexpr widgets::CaptionLook kDemoPillLook{.size = {320, 100},
                                             .captionAt = {0, 0},
                                             .captionSize = {240, 70},
                                             .style = type_scale::kLabel,
                                             .pressedScale = 0.95f,
                                             .face = widgets::LabelFace::OwnCharacters};
// The video pill keeps its caption right of its play mark.
constexpr widgets::CaptionLook kDemoVideoPillLook = [] {
  // Starting from a copy keeps the style, pressed scale and face the same as on the other pills;
  // only the size and the caption box differ.
  widgets::CaptionLook look = kDemoPillLook;
  look.size = {340, 100};
  look.captionAt = {34, 0};
  look.captionSize = {226, 70};
  return look;
}();

// CaptionButton hands back the caption's text, so the button is looked up on the text's parent.
// This relies on the caption sitting directly under the object that carries the button.
eng::Button& DemoButton(eng::SceneObject& canvas, const char* name, float y, const char* picture,
                        const std::string& caption) {
  // The string_view makes this a comparison of characters; two plain char pointers would be
  // compared by address.
  const bool video = std::string_view(picture) == "ui/btn_video";
  eng::Text& text = widgets::CaptionButton(canvas, name, picture, {0, y}, nullptr,
                                           video ? kDemoVideoPillLook : kDemoPillLook);
  text.text = caption;
  return *text.transform().parent()->gameObject().GetComponent<eng::Button>();
}

}  // namespace

void BuildAdsDemoScene() {
  eng::SceneObject& cameraObject = eng::CreateObject("Main Camera");
  cameraObject.transform().localPosition = {0, 0, -10};
  auto& camera = cameraObject.AddComponent<eng::Camera>();
  // The size is half the visible height, so the view is kCanvasHeight units tall and one world
  // unit matches one canvas point.
  camera.orthographicSize = eng::kCanvasHeight / 2;
  camera.clearColor = eng::Color{0.78f, 0.90f, 0.97f, 1};

  eng::SceneObject& canvasObject = eng::CreateObject("Canvas");
  canvasObject.layer = eng::kLayerUI;
  canvasObject.AddComponent<eng::Canvas>();
  eng::Transform& canvas = canvasObject.transform();
  widgets::Picture(canvasObject, "Sky", "lobby/sky", {0, 0}, {720, 1280});

  eng::Text& status =
      widgets::Label(canvasObject, "Status", {0, 450}, {640, 60}, type_scale::kButton,
                     widgets::kInk, widgets::LabelFace::OwnCharacters);
  status.text = "House ads";
  // The button callbacks run long after this function has returned, so they carry a copy of this
  // reference, not the local one. A message that finds the label gone is dropped.
  eng::Ref<eng::Text> statusRef = status;
  auto say = [statusRef](const std::string& text) {
    if (eng::Text* t = statusRef.get()) t->text = text;
  };

  // The native card, with the basket in its place while no native ad is held.
  eng::SceneObject& basket =
      widgets::Picture(canvasObject, "Basket", "basket/basket_2", {0, 170}, {256, 256})
          .gameObject();
  NativeAdCard& card = NativeAdCard::Create(canvas);
  card.transform().localPosition = {0, 170, 0};
  // Off until the filler's first successful try. The filler sits on the canvas object, so
  // switching the card off does not switch off the component that has to turn it on.
  card.gameObject().SetActive(false);
  auto& filler = canvasObject.AddComponent<NativeCardFiller>();
  filler.view = card;
  filler.basket = basket;

  DemoButton(canvasObject, "Button_Interstitial", kAdsDemoInterstitialY, "ui/btn_wide_orange",
             "Interstitial")
      .onClick.AddListener([say] {
        // Network A goes first, and network B is asked only when A has nothing ready. Both are
        // looked up at the click, so the answer is that of the moment.
        NetworkAAds& ads = eng::GetService<NetworkAAds>();
        if (ads.IsInterstitialReady()) {
          ads.ShowInterstitial();
        } else if (eng::GetService<NetworkBAds>().IsReady(NetworkBPlacement::Interstitial)) {
          eng::GetService<NetworkBAds>().ShowInterstitial();
        } else {
          say("No interstitial ready");
        }
      });
  // The reward callback only changes the status line; no hint is added to the record here.
  DemoButton(canvasObject, "Button_Rewarded", kAdsDemoRewardedY, "ui/btn_video", "Watch video")
      .onClick.AddListener(
          [say] { RewardedVideo::Show([say] { say("Reward earned: one hint"); }); });
  DemoButton(canvasObject, "Button_Message", kAdsDemoMessageY, "ui/btn_wide_blue", "Message")
      .onClick.AddListener([say] {
        // The popup is looked up at the click, which is why it can be created after the buttons,
        // near the end of this function. The callbacks only report to the status line, and nothing
        // is saved here.
        MessagePopup::OfScene()->ShowMessage(
            "Save your progress to the cloud? Your earlier cloud save will be replaced.",
            [say] { say("Action chosen"); }, "Save", [say] { say("Closed"); });
      });
  DemoButton(canvasObject, "Button_VideoB", kAdsDemoNetworkBVideoY, "ui/btn_wide_green",
             "Video (B)")
      .onClick.AddListener([say] {
        // Without a ready video the click ends here with a message, and ShowVideo is not called.
        if (!eng::GetService<NetworkBAds>().IsReady(NetworkBPlacement::RewardedVideo))
          return say("Network B has no video");
        eng::GetService<NetworkBAds>().ShowVideo(
            [say](eng::ads::ShowResult) { say("Network B: finished"); },
            [say](eng::ads::ShowResult r) {
              say(std::string("Network B: ") + eng::ads::ShowResultName(r));
            });
      });

  eng::GetService<PlayerData>().LoadRecord(false);
  MessagePopup::Create();
  eng::GetService<NetworkAAds>().RequestLobbyAds();
  eng::GetService<NetworkBAds>().Start();
  // No callback is passed: the filler's polling finds the ad once it is held.
  eng::GetService<NetworkAAds>().RequestNativeAd();
}

}  // namespace app
