// Network A: start-up, the banner, interstitial and rewarded requests and shows, and the
// native ad. Every handler holds a Ref to the manager and checks it, since the events come
// in later frames.
#include "services/network_a_ads.h"

#include <sstream>

#include "platform/engine.h"
#include "platform/log.h"

namespace {

// Runs `body` on the manager if it still lives when an event arrives.
template <class Body>
auto OnManager(eng::Lifetime<NetworkAAds>::Handle self, Body body) {
  return [self, body](auto&&... args) {
    if (NetworkAAds* m = self.get()) body(*m, args...);
  };
}

}  // namespace

std::vector<std::string> NetworkAAds::TestDeviceIds() {
  std::vector<std::string> ids;
  std::stringstream list(AdSettings::kNetworkATestDevices);
  for (std::string id; std::getline(list, id, ',');) {
    if (!id.empty()) ids.push_back(id);
  }
  return ids;
}

NetworkAAds::NetworkAAds() {
  networkStarting = true;
  eng::ads::NetworkA* network = eng::FindService<eng::ads::NetworkA>();
  if (network == nullptr) {
    eng::LogInfo("this build has no ad network A");
    return;
  }
  network->Initialize(
      OnManager(lifetime_.handle(), [](NetworkAAds& m, const eng::ads::InitStatus& status) {
        eng::LogInfo("ad network A is ready (" + status.description + ")");
        m.networkStarted = true;
        if (eng::ads::NetworkA* n = eng::FindService<eng::ads::NetworkA>())
          n->SetTestDeviceIds(TestDeviceIds());
        m.EnsureBanner();
        m.RequestInterstitial();
        m.RequestRewarded();
      }));
}

void NetworkAAds::Update() {
  retiredInterstitials_.clear();
  retiredRewarded_.clear();
}

void NetworkAAds::RequestLobbyAds() {
  if (!networkStarted) return;  // the start-up requests everything once it completes
  EnsureBanner();
  RequestInterstitial();
  RequestRewarded();
}

void NetworkAAds::EnsureBanner() {
  if (bannerView) return;
  eng::ads::NetworkA* network = eng::FindService<eng::ads::NetworkA>();
  if (network == nullptr) return;
  bannerView = network->CreateBanner(bannerUnit);
  if (!bannerView) return;
  bannerView->onAdLoaded = [] { eng::LogInfo("the banner ad is loaded"); };
  bannerView->onAdFailedToLoad = [](const eng::ads::AdError& e) {
    eng::LogWarning("the banner ad did not load (" + e.message + ")");
  };
  bannerView->onAdOpening = [] { eng::LogInfo("the player opened the banner ad"); };
  bannerView->onAdClosed = [] { eng::LogInfo("the banner ad's page is closed"); };
  bannerView->LoadAd();
}

void NetworkAAds::Retire(std::unique_ptr<eng::ads::InterstitialAd> ad) {
  if (ad) retiredInterstitials_.push_back(std::move(ad));
}
void NetworkAAds::Retire(std::unique_ptr<eng::ads::RewardedAd> ad) {
  if (ad) retiredRewarded_.push_back(std::move(ad));
}

void NetworkAAds::RequestInterstitial() {
  if (loadingInterstitial) return;
  eng::ads::NetworkA* network = eng::FindService<eng::ads::NetworkA>();
  if (network == nullptr) return;
  std::unique_ptr<eng::ads::InterstitialAd> ad = network->CreateInterstitial(interstitialUnit);
  if (!ad) return;
  loadingInterstitial = true;
  ad->onAdLoaded =
      OnManager(lifetime_.handle(), [](NetworkAAds& m) { m.loadingInterstitial = false; });
  ad->onAdFailedToLoad =
      OnManager(lifetime_.handle(), [](NetworkAAds& m, const eng::ads::AdError& e) {
        eng::LogWarning("an interstitial did not load (" + e.message + ")");
        m.loadingInterstitial = false;
      });
  ad->onAdFailedToShow =
      OnManager(lifetime_.handle(), [](NetworkAAds& m, const eng::ads::AdError& e) {
        eng::LogWarning("an interstitial could not be shown (" + e.message + ")");
        m.RequestInterstitial();  // spent without a close: ask for the next one all the same
      });
  ad->onAdClosed = OnManager(lifetime_.handle(), [](NetworkAAds& m) { m.RequestInterstitial(); });
  // The old ad may be the one whose close event is running now: it goes next frame.
  Retire(std::move(interstitialAd));
  interstitialAd = std::move(ad);
  interstitialAd->LoadAd();
}

void NetworkAAds::RequestRewarded() {
  if (loadingRewarded) return;
  // A show in progress keeps its ad (and its reward): its close asks for the next one.
  if (onRewardedClosed) return;
  eng::ads::NetworkA* network = eng::FindService<eng::ads::NetworkA>();
  if (network == nullptr) return;
  std::unique_ptr<eng::ads::RewardedAd> ad = network->CreateRewarded(rewardedUnit);
  if (!ad) return;
  loadingRewarded = true;
  eng::ads::RewardedAd* raw = ad.get();
  // Events of an ad that has since been replaced are ignored: only the current one counts.
  auto current = [raw](NetworkAAds& m) { return m.rewardedAd.get() == raw; };
  ad->onAdLoaded = OnManager(lifetime_.handle(), [](NetworkAAds& m) { m.loadingRewarded = false; });
  ad->onAdFailedToLoad =
      OnManager(lifetime_.handle(), [](NetworkAAds& m, const eng::ads::AdError& e) {
        eng::LogWarning("a rewarded ad did not load (" + e.message + ")");
        m.loadingRewarded = false;
      });
  ad->onAdFailedToShow =
      OnManager(lifetime_.handle(), [current](NetworkAAds& m, const eng::ads::AdError& e) {
        eng::LogWarning("a rewarded ad could not be shown (" + e.message + ")");
        if (!current(m)) return;
        m.onRewardedClosed = nullptr;
        std::function<void()> failed = std::move(m.onRewardedFailed_);
        m.onRewardedFailed_ = nullptr;
        m.RequestRewarded();  // this one is spent
        if (failed) failed();
      });
  ad->onUserEarnedReward =
      OnManager(lifetime_.handle(), [current](NetworkAAds& m, const eng::ads::Reward& r) {
        eng::LogInfo("the rewarded ad earned its reward (" + std::to_string(r.amount) + " " +
                     r.type + ")");
        if (current(m)) m.rewardEarned = true;
      });
  ad->onAdClosed = OnManager(lifetime_.handle(), [current](NetworkAAds& m) {
    if (!current(m)) return;
    // Taken out first, so the callback runs once even if the network closes twice.
    ClosedCallback callback = std::move(m.onRewardedClosed);
    m.onRewardedClosed = nullptr;
    m.onRewardedFailed_ = nullptr;
    const bool rewarded = m.rewardEarned;
    m.rewardEarned = false;
    m.RequestRewarded();
    if (callback) callback(rewarded);
  });
  Retire(std::move(rewardedAd));
  rewardedAd = std::move(ad);
  rewardedAd->LoadAd();
}

bool NetworkAAds::IsInterstitialReady() const {
  return interstitialAd && interstitialAd->IsLoaded();
}

void NetworkAAds::ShowInterstitial() {
  if (IsInterstitialReady()) {
    interstitialAd->Show();
  } else {
    RequestInterstitial();
  }
}

bool NetworkAAds::IsRewardedReady() const { return rewardedAd && rewardedAd->IsLoaded(); }

void NetworkAAds::ShowRewardedAd(ClosedCallback onClosed, std::function<void()> onFailed) {
  rewardEarned = false;
  if (!IsRewardedReady()) {
    // Nothing to show: say so now rather than leave the callback to an unrelated close.
    eng::LogWarning("no rewarded ad is loaded to show; another is asked for");
    onRewardedClosed = nullptr;
    onRewardedFailed_ = nullptr;
    RequestRewarded();
    if (onFailed) onFailed();
    return;
  }
  onRewardedClosed = std::move(onClosed);
  onRewardedFailed_ = std::move(onFailed);
  rewardedAd->Show();
}

void NetworkAAds::RequestNativeAd() {
  if (loadingNative) return;
  eng::ads::NetworkA* network = eng::FindService<eng::ads::NetworkA>();
  if (network == nullptr) return;
  loadingNative = true;
  network->LoadNativeAd(
      nativeUnit,
      OnManager(lifetime_.handle(),
                [](NetworkAAds& m, std::shared_ptr<eng::ads::NativeAd> ad) {
                  m.loadingNative = false;
                  if (ad) m.nativeAd = std::move(ad);
                }),
      OnManager(lifetime_.handle(), [](NetworkAAds& m, const eng::ads::AdError& e) {
        eng::LogWarning("a native ad did not load (" + e.message + ")");
        m.loadingNative = false;
      }));
}
