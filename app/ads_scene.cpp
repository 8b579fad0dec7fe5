// The advertising look-at scene: what each button does and how the native card is filled.
#include "app/ads_scene.h"

#include <string>

#include "data/user_data_manager.h"
#include "lobby/panel_message.h"
#include "lobby/rewarded_video.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "services/ad_manager.h"
#include "services/native_ad_view.h"
#include "services/video_ad_manager.h"

namespace app {
namespace {

// Each channel is a byte divided by 255, so 0x5B is 91 / 255, about 0.36.
constexpr eng::Color kInk{0x5B / 255.0f, 0x46 / 255.0f, 0x36 / 255.0f, 1};
// Put in front of every picture name in this scene: "lobby/sky" becomes
// "96_PipeInGame/00_Sprites/lobby/sky". Callers pass the short name, without this folder.
const std::string kSprites = "96_PipeInGame/00_Sprites/";

// Fills the native card once an ad is held; shows the basket until then.
class NativeCardFiller : public eng::Component {
 public:
  eng::Ref<UI_NativeAds> view;
  eng::Ref<eng::SceneObject> basket;
  void Update() override {
    // Lets a try through when the counter is 1, 21, 41 and so on. Because shown_ is tested first,
    // the counter stops as soon as the card is filled.
    if (shown_ || ++frames_ % 20 != 1) return;
    UI_NativeAds* v = view.get();
    if (v == nullptr) return;
    // The result drives both objects: false keeps the card off and the basket on until the next
    // try, true swaps them for good.
    shown_ = v->Check_Native();
    v->gameObject().SetActive(shown_);
    if (eng::SceneObject* b = basket.get()) b->SetActive(!shown_);
  }

 private:
  bool shown_ = false;
  int frames_ = 0;
};

// The position is relative to the parent. The text is returned so that a caller can change it
// later, as the status line does; PillButton ignores it.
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

// The picture and the button sit on the same object, with the caption as its child. The button
// comes back without a listener, and each caller adds its own.
eng::Button& PillButton(eng::Transform& parent, const char* name, float y, const char* picture,
                        const std::string& caption) {
  eng::SceneObject& object = eng::CreateUiObject(name, &parent, {320, 100});
  object.transform().localPosition = {0, y, 0};
  object.AddComponent<eng::Image>().sprite = kSprites + picture;
  // The video pill has its play mark on the left; its caption sits right of it.
  const float shift = std::string(picture) == "ui/btn_video" ? 34 : 0;
  // The shift both moves the caption box and narrows it: the video pill gets a box 206 wide at x
  // 34, the others one 240 wide at x 0.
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
  // Half the canvas height, so that world units and canvas points have the same scale.
  camera.orthographicSize = eng::kCanvasHeight / 2;
  camera.clearColor = eng::Color{0.78f, 0.90f, 0.97f, 1};

  eng::SceneObject& canvasObject = eng::CreateObject("Canvas");
  canvasObject.layer = eng::kLayerUI;
  canvasObject.AddComponent<eng::Canvas>();
  eng::Transform& canvas = canvasObject.transform();
  eng::SceneObject& sky = eng::CreateUiObject("Sky", &canvas, {720, 1280});
  sky.AddComponent<eng::Image>().sprite = kSprites + "lobby/sky";

  eng::Text& status = Label(canvas, "Status", {0, 450}, {640, 60}, 34, kInk, "House ads");
  // The listeners outlive this function, so each keeps its own copy of this reference through say.
  // The null test there covers a callback that arrives when the label no longer exists.
  eng::Ref<eng::Text> statusRef = status;
  auto say = [statusRef](const std::string& text) {
    if (eng::Text* t = statusRef.get()) t->text = text;
  };

  // The native card, with the basket in its place while no native ad is held.
  eng::SceneObject& basket = eng::CreateUiObject("Basket", &canvas, {256, 256});
  basket.transform().localPosition = {0, 170, 0};
  basket.AddComponent<eng::Image>().sprite = kSprites + "basket/basket_2";
  UI_NativeAds& card = UI_NativeAds::Create(canvas);
  card.transform().localPosition = {0, 170, 0};
  card.gameObject().SetActive(false);
  // Added to the canvas object and not to the card, which has just been switched off and must be
  // switched on from outside.
  auto& filler = canvasObject.AddComponent<NativeCardFiller>();
  filler.view = card;
  filler.basket = basket;

  PillButton(canvas, "Button_Interstitial", kAdsDemoInterstitialY, "ui/btn_wide_orange",
             "Interstitial")
      .onClick.AddListener([say] {
        // The order of the tests sets the priority: AdManager's interstitial first,
        // VideoAdManager's as the fallback, and the status message only when neither is ready.
        AdManager& ads = eng::GetService<AdManager>();
        if (ads.IsReady_Interstitial()) {
          ads.ShowInterstitial();
        } else if (eng::GetService<VideoAdManager>().IsReady(INTER)) {
          eng::GetService<VideoAdManager>().ShowAd_Interstitial();
        } else {
          say("No interstitial ready");
        }
      });
  // Show receives what to do on a reward, which here is a line of text only; the player's hints
  // are not touched by this callback.
  PillButton(canvas, "Button_Rewarded", kAdsDemoRewardedY, "ui/btn_video", "Watch video")
      .onClick.AddListener(
          [say] { Rewarded_Video::Show([say] { say("Reward earned: one hint"); }); });
  PillButton(canvas, "Button_Message", kAdsDemoMessageY, "ui/btn_wide_blue", "Message")
      .onClick.AddListener([say] {
        // GetInst() is called at the click, by which time Panel_Message::Create() below has run.
        // The second callback, after the "Save" caption, reports the closing.
        Panel_Message::GetInst()->Show_Message(
            "Save your progress to the cloud? Your earlier cloud save will be replaced.",
            [say] { say("Action chosen"); }, "Save", [say] { say("Closed"); });
      });
  PillButton(canvas, "Button_VideoB", kAdsDemoVideoB_Y, "ui/btn_wide_green", "Video (B)")
      .onClick.AddListener([say] {
        // The readiness test comes first, so a missing video gives a message and ShowAd is not
        // reached.
        if (!eng::GetService<VideoAdManager>().IsReady(REWARD))
          return say("Network B has no video");
        // The first callback ignores its result and reports a plain finish; the second puts the
        // name of its result in the status line.
        eng::GetService<VideoAdManager>().ShowAd(
            [say](eng::ads::ShowResult) { say("Network B: finished"); },
            [say](eng::ads::ShowResult r) {
              say(std::string("Network B: ") + eng::ads::ShowResultName(r));
            });
      });

  eng::GetService<UserData_Manager>().LoadFile(false);
  Panel_Message::Create();
  eng::GetService<AdManager>().Init();
  eng::GetService<VideoAdManager>().Init();
  // Comes after AdManager's own Init(). The filler finds the ad by polling, so nothing has to be
  // connected here.
  eng::GetService<AdManager>().NativeAd_Init();
}

}  // namespace app
