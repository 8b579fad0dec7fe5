// The advertising look-at scene: what each button does and how the native card is filled.
#include "app/ads_demo_scene.h"

#include <string>

#include "data/player_data.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "screens/message_popup.h"
#include "screens/rewarded_video.h"
#include "services/native_ad_card.h"
#include "services/network_a_ads.h"
#include "services/network_b_ads.h"

namespace app {
namespace {

constexpr eng::Color kInk{0x5B / 255.0f, 0x46 / 255.0f, 0x36 / 255.0f, 1};
const std::string kSpriteFolder = "96_PipeInGame/00_Sprites/";

// Fills the native card once an ad is held; shows the basket until then.
class NativeCardFiller : public eng::Component {
 public:
  eng::Ref<NativeAdCard> view;
  eng::Ref<eng::SceneObject> basket;
  void Update() override {
    if (shown_ || ++frames_ % 20 != 1) return;
    NativeAdCard* v = view.get();
    if (v == nullptr) return;
    shown_ = v->TryShowNativeAd();
    v->gameObject().SetActive(shown_);
    if (eng::SceneObject* b = basket.get()) b->SetActive(!shown_);
  }

 private:
  bool shown_ = false;
  int frames_ = 0;
};

eng::Text& Label(eng::Transform& parent, const char* name, eng::Vec2 at, eng::Vec2 size,
                 float fontSize, eng::Color color, const std::string& text) {
  eng::SceneObject& object = eng::CreateUiObject(name, &parent, size);
  object.transform().localPosition = {at.x, at.y, 0};
  auto& t = object.AddComponent<eng::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.bestFit = true;
  t.color = color;
  return t;
}

eng::Button& PillButton(eng::Transform& parent, const char* name, float y, const char* picture,
                        const std::string& caption) {
  eng::SceneObject& object = eng::CreateUiObject(name, &parent, {320, 100});
  object.transform().localPosition = {0, y, 0};
  object.AddComponent<eng::Image>().sprite = kSpriteFolder + picture;
  // The video pill has its play mark on the left; its caption sits right of it.
  const float shift = std::string(picture) == "ui/btn_video" ? 34 : 0;
  Label(object.transform(), "Caption", {shift, 0}, {240 - shift, 70}, 32, eng::Color::White(),
        caption);
  auto& button = object.AddComponent<eng::Button>();
  button.pressedScale = 0.95f;
  return button;
}

}  // namespace

void BuildAdsDemoScene() {
  eng::SceneObject& cameraObject = eng::CreateObject("Main Camera");
  cameraObject.transform().localPosition = {0, 0, -10};
  auto& camera = cameraObject.AddComponent<eng::Camera>();
  camera.orthographicSize = eng::kCanvasHeight / 2;
  camera.clearColor = eng::Color{0.78f, 0.90f, 0.97f, 1};

  eng::SceneObject& canvasObject = eng::CreateObject("Canvas");
  canvasObject.layer = eng::kLayerUI;
  canvasObject.AddComponent<eng::Canvas>();
  eng::Transform& canvas = canvasObject.transform();
  eng::SceneObject& sky = eng::CreateUiObject("Sky", &canvas, {720, 1280});
  sky.AddComponent<eng::Image>().sprite = kSpriteFolder + "lobby/sky";

  eng::Text& status = Label(canvas, "Status", {0, 450}, {640, 60}, 34, kInk, "House ads");
  eng::Ref<eng::Text> statusRef = status;
  auto say = [statusRef](const std::string& text) {
    if (eng::Text* t = statusRef.get()) t->text = text;
  };

  // The native card, with the basket in its place while no native ad is held.
  eng::SceneObject& basket = eng::CreateUiObject("Basket", &canvas, {256, 256});
  basket.transform().localPosition = {0, 170, 0};
  basket.AddComponent<eng::Image>().sprite = kSpriteFolder + "basket/basket_2";
  NativeAdCard& card = NativeAdCard::Create(canvas);
  card.transform().localPosition = {0, 170, 0};
  card.gameObject().SetActive(false);
  auto& filler = canvasObject.AddComponent<NativeCardFiller>();
  filler.view = card;
  filler.basket = basket;

  PillButton(canvas, "Button_Interstitial", kAdsDemoInterstitialY, "ui/btn_wide_orange",
             "Interstitial")
      .onClick.AddListener([say] {
        NetworkAAds& ads = eng::GetService<NetworkAAds>();
        if (ads.IsInterstitialReady()) {
          ads.ShowInterstitial();
        } else if (eng::GetService<NetworkBAds>().IsReady(NetworkBPlacement::Interstitial)) {
          eng::GetService<NetworkBAds>().ShowInterstitial();
        } else {
          say("No interstitial ready");
        }
      });
  PillButton(canvas, "Button_Rewarded", kAdsDemoRewardedY, "ui/btn_video", "Watch video")
      .onClick.AddListener(
          [say] { RewardedVideo::Show([say] { say("Reward earned: one hint"); }); });
  PillButton(canvas, "Button_Message", kAdsDemoMessageY, "ui/btn_wide_blue", "Message")
      .onClick.AddListener([say] {
        MessagePopup::GetInst()->ShowMessage(
            "Save your progress to the cloud? Your earlier cloud save will be replaced.",
            [say] { say("Action chosen"); }, "Save", [say] { say("Closed"); });
      });
  PillButton(canvas, "Button_VideoB", kAdsDemoNetworkBVideoY, "ui/btn_wide_green", "Video (B)")
      .onClick.AddListener([say] {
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
  eng::GetService<NetworkAAds>().RequestNativeAd();
}

}  // namespace app
