// The two ad network clients as a phone backend provides them. Network A serves a banner,
// interstitials, rewarded ads and native ads; network B serves rewarded and interstitial
// video placements and reports each show as failed, skipped or finished to its listeners.
// Every event reaches the game on the main thread, in a later frame than the call that
// caused it, never inside the call. The desktop stand-ins are in platform/desktop/.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/scene.h"

namespace eng::ads {

struct AdError {
  int code = 0;
  std::string message;
};

struct Reward {
  std::string type;
  double amount = 0;
};

// ---- network A ----

// The banner: shows itself once loaded and stays until destroyed.
class BannerView {
 public:
  virtual ~BannerView() = default;
  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void()> onAdClosed;
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() const = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void(const AdError&)> onAdFailedToShow;
  std::function<void()> onAdClosed;
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() const = 0;
  // Shows a loaded ad once; on one that has not loaded (or was shown) it does nothing.
  virtual void Show() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void(const AdError&)> onAdFailedToShow;
  // The player watched long enough; comes before onAdClosed of the same show.
  std::function<void(const Reward&)> onUserEarnedReward;
  std::function<void()> onAdClosed;
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

// A picture of a native ad: an asset path and its pixel size (which may be zero when the
// network sends a broken picture).
struct NativeImage {
  std::string picture;
  int width = 0;
  int height = 0;
};

// The interface elements that show a native ad; the network counts the impression and
// answers taps on them. Empty handles are skipped.
struct NativeAdViews {
  std::vector<Ref<SceneObject>> images;
  Ref<SceneObject> icon;
  Ref<SceneObject> headline;
  Ref<SceneObject> callToAction;
  Ref<SceneObject> adChoices;
};

class NativeAd {
 public:
  virtual ~NativeAd() = default;
  virtual std::string GetHeadlineText() const = 0;
  virtual std::string GetBodyText() const = 0;
  virtual std::string GetCallToActionText() const = 0;
  virtual std::vector<NativeImage> GetImages() const = 0;  // may be empty
  virtual NativeImage GetIcon() const = 0;
  virtual NativeImage GetAdChoicesLogo() const = 0;
  // False when nothing could be registered.
  virtual bool RegisterViews(const NativeAdViews& views) = 0;
};

struct InitStatus {
  bool ready = false;
  std::string description;
};

class NetworkA {
 public:
  virtual ~NetworkA() = default;
  virtual void Initialize(std::function<void(const InitStatus&)> onDone) = 0;
  virtual void SetTestDeviceIds(std::vector<std::string> ids) = 0;
  // The standard banner size, at the top of the screen.
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) = 0;
  // Exactly one of the two callbacks runs, later.
  virtual void LoadNativeAd(const std::string& adUnitId,
                            std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                            std::function<void(const AdError&)> onFailed) = 0;
};

// ---- network B ----

enum class ShowResult { Failed, Skipped, Finished };
const char* ShowResultName(ShowResult result);

class NetworkBListener {
 public:
  virtual ~NetworkBListener() = default;
  virtual void OnAdsReady(const std::string& placementId) = 0;
  virtual void OnAdsError(const std::string& message) = 0;
  virtual void OnAdsStart(const std::string& placementId) = 0;
  virtual void OnAdsFinish(const std::string& placementId, ShowResult result) = 0;
};

struct ShowOptions {
  std::string gamerSid;  // player identifier for server-side rewards; may be empty
};

class NetworkB {
 public:
  virtual ~NetworkB() = default;
  // Listeners are not owned; one must be removed before it is destroyed.
  virtual void AddListener(NetworkBListener* listener) = 0;
  virtual void RemoveListener(NetworkBListener* listener) = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  // Shows a ready placement; a placement that is not ready finishes as Failed.
  virtual void Show(const std::string& placementId, const ShowOptions& options) = 0;
};

}  // namespace eng::ads
