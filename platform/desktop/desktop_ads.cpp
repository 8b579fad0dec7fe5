// The desktop ad networks A and B over the house-ad overlay. Every event is posted to the
// overlay and reaches the game kDeliveryFrames later; an event whose ad object is gone by
// then is dropped, and each callback is copied before it runs, so a handler may replace
// the very ad object that called it.
#include "platform/desktop/desktop_ads.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "platform/desktop/desktop_ad_overlay.h"
#include "platform/desktop/house_ad_texts.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace eng::desktop {
namespace {

// Serves the game's ad requests, with AdOverlay drawing the ads and an AdFill value deciding how
// each request ends. Network A makes separate ad objects that report through their own callbacks;
// network B is a single object that reports to a list of listeners. Each of them but the native ad
// holds a token_ that dies with it, and callbacks that captured `this` test a weak pointer to it
// first. State flags change before the matching event fires, so a handler can act on them at once.
const ads::AdError kNoFill{3, "No fill"};
const ads::AdError kShowFailed{1, "The house ad could not be shown"};

// Posts `action` for an ad object: it runs only if the object still lives then.
void PostFor(const std::shared_ptr<int>& token, std::function<void()> action) {
  // The queued action must hold the token weakly: a shared_ptr copy would keep it alive, and the
  // test below would pass even after the owner was destroyed.
  std::weak_ptr<int> alive = token;
  AdOverlay::Get().Post(
      [alive, action = std::move(action)] {
        if (!alive.expired()) action();
      },
      kDeliveryFrames);
}

template <class Callback, class... Args>
void Fire(const Callback& callback, const Args&... args) {
  if (Callback copy = callback) copy(args...);
}

class HouseBanner : public ads::BannerView {
 public:
  explicit HouseBanner(AdFill fill) : fill_(fill) {}
  // Nothing here remembers an earlier call: a second load puts the next house ad in the strip
  // already up and fires onAdLoaded again. AdFill::Fail loads like Fill, because loading is what
  // shows a banner.
  void LoadAd() override {
    PostFor(token_, [this] {
      if (fill_ == AdFill::NoFill) return Fire(onAdFailedToLoad, kNoFill);
      AdOverlay::Get().ShowBanner();
      loaded_ = true;
      Fire(onAdLoaded);
    });
  }
  bool IsLoaded() const override { return loaded_; }

 private:
  AdFill fill_;
  bool loaded_ = false;
  std::shared_ptr<int> token_ = std::make_shared<int>();
};

// Loading shared by the interstitial and the rewarded ad.
template <class Base>
class HouseFullScreenAd : public Base {
 public:
  explicit HouseFullScreenAd(AdFill fill) : fill_(fill) {}
  void LoadAd() override {
    // A call during the wait or with an ad in hand is dropped without an event: two calls in a row
    // give one onAdLoaded.
    if (loading_ || loaded_) return;
    loading_ = true;
    PostFor(token_, [this] {
      // Cleared ahead of both outcomes, so a handler of onAdFailedToLoad can call LoadAd again
      // without being stopped by the guard above.
      loading_ = false;
      if (fill_ == AdFill::NoFill) return Fire(this->onAdFailedToLoad, kNoFill);
      loaded_ = true;
      Fire(this->onAdLoaded);
    });
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    if (!loaded_) {
      LogWarning("a house ad was asked to show before it loaded; nothing is shown");
      return;
    }
    loaded_ = false;  // one show per load
    // The load is already used up here, so a failed show needs a new LoadAd as well.
    if (fill_ == AdFill::Fail) {
      PostFor(token_, [this] { Fire(this->onAdFailedToShow, kShowFailed); });
      return;
    }
    // The card goes up within this call, while onAdOpening follows kDeliveryFrames later, so the
    // game runs about 3 frames with the card up before it hears of it.
    PostFor(token_, [this] { Fire(this->onAdOpening); });
    ShowCard();
  }

 protected:
  // Runs with loaded_ already false. The overlay calls the callbacks it is given directly, so an
  // override must test the token in them before it uses PostClosed.
  virtual void ShowCard() = 0;
  // Posts the close event; a reward of the same show was posted before it.
  void PostClosed() {
    PostFor(token_, [this] { Fire(this->onAdClosed); });
  }
  std::shared_ptr<int> token_ = std::make_shared<int>();

 private:
  AdFill fill_;
  bool loading_ = false;
  bool loaded_ = false;
};

class HouseInterstitial : public HouseFullScreenAd<ads::InterstitialAd> {
 public:
  using HouseFullScreenAd::HouseFullScreenAd;

 protected:
  void ShowCard() override {
    // The card belongs to the overlay and can outlast this ad, so `this` is used only after the
    // token test.
    std::weak_ptr<int> alive = token_;
    AdOverlay::Get().ShowInterstitialCard([this, alive] {
      if (!alive.expired()) PostClosed();
    });
  }
};

class HouseRewarded : public HouseFullScreenAd<ads::RewardedAd> {
 public:
  using HouseFullScreenAd::HouseFullScreenAd;

 protected:
  // The reward hangs on the countdown, not on the close. A 5 second video closed after 3 seconds
  // posts only onAdClosed; one that runs out posts onUserEarnedReward first and onAdClosed when
  // the card goes. The second callback can therefore ignore its bool.
  void ShowCard() override {
    std::weak_ptr<int> alive = token_;
    AdOverlay::Get().ShowVideoCard(
        [this, alive] {
          if (alive.expired()) return;
          PostFor(token_, [this] { Fire(onUserEarnedReward, ads::Reward{"Hint", 1}); });
        },
        [this, alive](bool) {
          if (!alive.expired()) PostClosed();
        },
        true);
  }
};

// The native house ad: the game's own card picture, icon and ad-choices mark. Its texts are
// read when the card asks for them, in the player's language of that moment.
class HouseNativeAd : public ads::NativeAd {
 public:
  explicit HouseNativeAd(HouseAdTheme theme) : theme_(theme) {}
  std::string GetHeadlineText() const override { return Copy().title; }
  std::string GetBodyText() const override { return Copy().body; }
  std::string GetCallToActionText() const override { return Copy().callToAction; }
  std::vector<ads::NativeImage> GetImages() const override {
    return {{"96_PipeInGame/00_Sprites/ads/native_main", 438, 230}};
  }
  ads::NativeImage GetIcon() const override {
    return {"96_PipeInGame/00_Sprites/ads/native_icon", 128, 128};
  }
  ads::NativeImage GetAdChoicesLogo() const override {
    return {"96_PipeInGame/00_Sprites/ads/adchoices", 40, 40};
  }
  bool RegisterViews(const ads::NativeAdViews& views) override {
    std::vector<Ref<SceneObject>> all = views.images;
    all.insert(all.end(), {views.icon, views.headline, views.callToAction, views.adChoices});
    bool any = false;
    // Copied into the listeners, which therefore need no `this` and may outlive the ad; a language
    // change after registration does not alter the logged headline.
    const std::string headline = GetHeadlineText();
    for (const Ref<SceneObject>& view : all) {
      SceneObject* object = view.get();
      if (object == nullptr) continue;
      Button* button = object->GetComponent<Button>();
      if (button == nullptr) button = &object->AddComponent<Button>();
      // A house ad promotes the game itself, so a tap has nowhere to go but the log.
      button->onClick.AddListener(
          [headline] { LogInfo("the player tapped the house native ad \"" + headline + "\""); });
      if (Graphic* graphic = object->GetComponent<Graphic>()) graphic->raycastTarget = true;
      any = true;
    }
    if (any) LogInfo("the house native ad \"" + headline + "\" is on screen");
    return any;
  }

 private:
  HouseAdCopy Copy() const { return CurrentHouseAdTexts().Of(theme_); }
  HouseAdTheme theme_;
};

class DesktopNetworkA : public ads::NetworkA {
 public:
  explicit DesktopNetworkA(AdFill fill) : fill_(fill) {}
  void Initialize(std::function<void(const ads::InitStatus&)> onDone) override {
    // Success is reported for every AdFill: NoFill and Fail first show in a later load or show.
    PostFor(token_, [onDone] {
      if (onDone) onDone({true, "house ads ready"});
    });
  }
  void SetTestDeviceIds(std::vector<std::string> ids) override { testDevices_ = std::move(ids); }
  // The ads made here copy fill_ and own their tokens, so they work on after the network object is
  // destroyed.
  std::unique_ptr<ads::BannerView> CreateBanner(const std::string&) override {
    return std::make_unique<HouseBanner>(fill_);
  }
  std::unique_ptr<ads::InterstitialAd> CreateInterstitial(const std::string&) override {
    return std::make_unique<HouseInterstitial>(fill_);
  }
  std::unique_ptr<ads::RewardedAd> CreateRewarded(const std::string&) override {
    return std::make_unique<HouseRewarded>(fill_);
  }
  void LoadNativeAd(const std::string&,
                    std::function<void(std::shared_ptr<ads::NativeAd>)> onLoaded,
                    std::function<void(const ads::AdError&)> onFailed) override {
    // Only NoFill fails a native load; Fail loads like Fill. A theme is taken only when there is
    // an onLoaded to receive the ad.
    PostFor(token_, [this, onLoaded, onFailed] {
      if (fill_ == AdFill::NoFill) {
        if (onFailed) onFailed(kNoFill);
      } else if (onLoaded) {
        onLoaded(std::make_shared<HouseNativeAd>(NextHouseAdTheme()));
      }
    });
  }

 private:
  AdFill fill_;
  std::vector<std::string> testDevices_;
  std::shared_ptr<int> token_ = std::make_shared<int>();
};

class DesktopNetworkB : public ads::NetworkB {
 public:
  DesktopNetworkB(AdFill fill, std::string rewardedPlacement)
      : fill_(fill), rewardedPlacement_(std::move(rewardedPlacement)) {}
  // Listeners are plain pointers, not owned, so one must be removed before it is destroyed. Null
  // and repeated ones are ignored, which keeps each to one call per event.
  void AddListener(ads::NetworkBListener* listener) override {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
      listeners_.push_back(listener);
  }
  void RemoveListener(ads::NetworkBListener* listener) override {
    std::erase(listeners_, listener);
  }
  void Initialize(const std::string& gameId, bool testMode) override {
    LogInfo("the house video ads start for game " + gameId + (testMode ? " in test mode" : ""));
    // Set at once, so IsReady can answer true some 3 frames before OnAdsReady arrives. With NoFill
    // no event follows.
    initialized_ = true;
    if (fill_ == AdFill::NoFill) return;
    PostFor(token_, [this] { Notify([](ads::NetworkBListener& l) { l.OnAdsReady("house"); }); });
  }
  bool IsReady(const std::string&) const override {
    return initialized_ && fill_ != AdFill::NoFill && !showing_;
  }
  void Show(const std::string& placementId, const ads::ShowOptions&) override {
    // A show asked for while a video is up ends here too: it gets OnAdsError and then OnAdsFinish
    // with Failed, and the running video goes on untouched.
    if (!IsReady(placementId) || fill_ == AdFill::Fail) {
      PostFor(token_, [this, placementId] {
        Notify(
            [](ads::NetworkBListener& l) { l.OnAdsError("The house video could not be shown"); });
        Notify(
            [&](ads::NetworkBListener& l) { l.OnAdsFinish(placementId, ads::ShowResult::Failed); });
      });
      return;
    }
    // Set now and not in the posted event, so a second Show in the same frame is already refused.
    showing_ = true;
    PostFor(token_, [this, placementId] {
      Notify([&](ads::NetworkBListener& l) { l.OnAdsStart(placementId); });
    });
    std::weak_ptr<int> alive = token_;
    AdOverlay::Get().ShowVideoCard(
        nullptr,
        [this, alive, placementId](bool watched) {
          if (alive.expired()) return;
          // Cleared before OnAdsFinish is posted, so a listener can start the next video from that
          // event.
          showing_ = false;
          const ads::ShowResult result =
              watched ? ads::ShowResult::Finished : ads::ShowResult::Skipped;
          PostFor(token_, [this, placementId, result] {
            Notify([&](ads::NetworkBListener& l) { l.OnAdsFinish(placementId, result); });
          });
        },
        // An interstitial video pays nothing, so its card promises nothing.
        rewardedPlacement_.empty() || placementId == rewardedPlacement_);
  }

 private:
  // Calls every listener still registered when its turn comes.
  void Notify(const std::function<void(ads::NetworkBListener&)>& call) {
    // A listener may add or remove listeners while it is called, which would break a loop over
    // listeners_ itself. One removed earlier in the round is skipped by the lookup below; one
    // added waits for the next event.
    const std::vector<ads::NetworkBListener*> snapshot = listeners_;
    for (ads::NetworkBListener* listener : snapshot) {
      if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
        call(*listener);
    }
  }
  AdFill fill_;
  std::string rewardedPlacement_;
  bool initialized_ = false;
  bool showing_ = false;
  std::vector<ads::NetworkBListener*> listeners_;
  std::shared_ptr<int> token_ = std::make_shared<int>();
};

}  // namespace

AdFill ParseAdFill(const std::optional<std::string>& value, const char* variable) {
  if (!value) return AdFill::Fill;
  std::string v = *value;
  // std::tolower is undefined for negative values other than EOF, which a plain char above 127 can
  // become; hence the unsigned char.
  std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
  if (v == "fill" || v.empty()) return AdFill::Fill;
  if (v == "nofill") return AdFill::NoFill;
  if (v == "fail") return AdFill::Fail;
  LogWarning(std::string(variable) + " is \"" + *value +
             "\", not fill, nofill or fail; the ads fill");
  return AdFill::Fill;
}

std::shared_ptr<ads::NetworkA> MakeDesktopNetworkA(AdFill fill) {
  return std::make_shared<DesktopNetworkA>(fill);
}
std::shared_ptr<ads::NetworkB> MakeDesktopNetworkB(AdFill fill, std::string rewardedPlacement) {
  return std::make_shared<DesktopNetworkB>(fill, std::move(rewardedPlacement));
}
// An empty lookup counts as an unset variable, which ParseAdFill turns into Fill.
std::shared_ptr<ads::NetworkA> MakeDesktopNetworkA(const EnvLookup& env) {
  return MakeDesktopNetworkA(
      ParseAdFill(env ? env("TOVELIN_ADS_A") : std::nullopt, "TOVELIN_ADS_A"));
}
std::shared_ptr<ads::NetworkB> MakeDesktopNetworkB(const EnvLookup& env,
                                                   std::string rewardedPlacement) {
  return MakeDesktopNetworkB(
      ParseAdFill(env ? env("TOVELIN_ADS_B") : std::nullopt, "TOVELIN_ADS_B"),
      std::move(rewardedPlacement));
}

}  // namespace eng::desktop
