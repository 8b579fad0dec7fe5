// Network A: start-up, the banner, interstitial and rewarded requests and shows, and the
// native ad. Every handler holds a Ref to the manager and checks it, since the events come
// in later frames.
#include "services/ad_manager.h"

#include <sstream>

#include "platform/engine.h"
#include "platform/log.h"

namespace {

// Runs `body` on the manager if it still lives when an event arrives.
template <class Body>
auto OnManager(eng::Lifetime<AdManager>::Handle self, Body body) {
  return [self, body](auto&&... args) {
    if (AdManager* m = self.get()) body(*m, args...);
  };
}

}  // namespace

std::vector<std::string> AdManager::TestDeviceIds() {
  std::vector<std::string> ids;
  std::stringstream list(Ad_Settings::TestDevices);
  for (std::string id; std::getline(list, id, ',');) {
    if (!id.empty()) ids.push_back(id);
  }
  return ids;
}

AdManager::AdManager() {
  IsLoading_ = true;
  eng::ads::NetworkA* network = eng::FindService<eng::ads::NetworkA>();
  if (network == nullptr) {
    eng::LogInfo("AdManager: no ad network A in this build");
    return;
  }
  network->Initialize(
      OnManager(lifetime_.handle(), [](AdManager& m, const eng::ads::InitStatus& status) {
        eng::LogInfo("AdManager: network A initialised: " + status.description);
        m.Loaded_ = true;
        if (eng::ads::NetworkA* n = eng::FindService<eng::ads::NetworkA>())
          n->SetTestDeviceIds(TestDeviceIds());
        m.Banner_Init();
        m.Interstitial_Init();
        m.RewardedAd_Init();
      }));
}

void AdManager::Update() {
  retiredInterstitials_.clear();
  retiredRewarded_.clear();
}

void AdManager::Init() {
  if (!Loaded_) return;  // the start-up requests everything once it completes
  Banner_Init();
  Interstitial_Init();
  RewardedAd_Init();
}

void AdManager::Banner_Init() {
  if (BannerView_) return;
  eng::ads::NetworkA* network = eng::FindService<eng::ads::NetworkA>();
  if (network == nullptr) return;
  BannerView_ = network->CreateBanner(ID_Banner_);
  if (!BannerView_) return;
  BannerView_->onAdLoaded = [] { eng::LogInfo("banner loaded"); };
  BannerView_->onAdFailedToLoad = [](const eng::ads::AdError& e) {
    eng::LogError("banner Failed : " + e.message);
  };
  BannerView_->onAdOpening = [] { eng::LogInfo("banner opened"); };
  BannerView_->onAdClosed = [] { eng::LogInfo("banner closed"); };
  BannerView_->LoadAd();
}

void AdManager::Retire(std::unique_ptr<eng::ads::InterstitialAd> ad) {
  if (ad) retiredInterstitials_.push_back(std::move(ad));
}
void AdManager::Retire(std::unique_ptr<eng::ads::RewardedAd> ad) {
  if (ad) retiredRewarded_.push_back(std::move(ad));
}

void AdManager::Interstitial_Init() {
  if (Loading_Interstitial_) return;
  eng::ads::NetworkA* network = eng::FindService<eng::ads::NetworkA>();
  if (network == nullptr) return;
  std::unique_ptr<eng::ads::InterstitialAd> ad = network->CreateInterstitial(ID_Interstitial_);
  if (!ad) return;
  Loading_Interstitial_ = true;
  ad->onAdLoaded =
      OnManager(lifetime_.handle(), [](AdManager& m) { m.Loading_Interstitial_ = false; });
  ad->onAdFailedToLoad =
      OnManager(lifetime_.handle(), [](AdManager& m, const eng::ads::AdError& e) {
        eng::LogError("interstitial Failed : " + e.message);
        m.Loading_Interstitial_ = false;
      });
  ad->onAdFailedToShow =
      OnManager(lifetime_.handle(), [](AdManager& m, const eng::ads::AdError& e) {
        eng::LogError("interstitial failed to show : " + e.message);
        m.Interstitial_Init();  // spent without a close: ask for the next one all the same
      });
  ad->onAdClosed = OnManager(lifetime_.handle(), [](AdManager& m) { m.Interstitial_Init(); });
  // The old ad may be the one whose close event is running now: it goes next frame.
  Retire(std::move(InterstitialAd_));
  InterstitialAd_ = std::move(ad);
  InterstitialAd_->LoadAd();
}

void AdManager::RewardedAd_Init() {
  if (Loading_RewardedAd_) return;
  // A show in progress keeps its ad (and its reward): its close asks for the next one.
  if (OnRewardCallBack_) return;
  eng::ads::NetworkA* network = eng::FindService<eng::ads::NetworkA>();
  if (network == nullptr) return;
  std::unique_ptr<eng::ads::RewardedAd> ad = network->CreateRewarded(ID_Rewarded_);
  if (!ad) return;
  Loading_RewardedAd_ = true;
  eng::ads::RewardedAd* raw = ad.get();
  // Events of an ad that has since been replaced are ignored: only the current one counts.
  auto current = [raw](AdManager& m) { return m.RewardedAd_.get() == raw; };
  ad->onAdLoaded =
      OnManager(lifetime_.handle(), [](AdManager& m) { m.Loading_RewardedAd_ = false; });
  ad->onAdFailedToLoad =
      OnManager(lifetime_.handle(), [](AdManager& m, const eng::ads::AdError& e) {
        eng::LogError("rewarded ad failed to load : " + e.message);
        m.Loading_RewardedAd_ = false;
      });
  ad->onAdFailedToShow =
      OnManager(lifetime_.handle(), [current](AdManager& m, const eng::ads::AdError& e) {
        eng::LogError("rewarded ad failed to show : " + e.message);
        if (!current(m)) return;
        m.OnRewardCallBack_ = nullptr;
        std::function<void()> failed = std::move(m.OnRewardFailed_);
        m.OnRewardFailed_ = nullptr;
        m.RewardedAd_Init();  // this one is spent
        if (failed) failed();
      });
  ad->onUserEarnedReward =
      OnManager(lifetime_.handle(), [current](AdManager& m, const eng::ads::Reward& r) {
        eng::LogInfo("rewarded ad: reward " + std::to_string(r.amount) + " " + r.type);
        if (current(m)) m.Rewarded_ = true;
      });
  ad->onAdClosed = OnManager(lifetime_.handle(), [current](AdManager& m) {
    if (!current(m)) return;
    // Taken out first, so the callback runs once even if the network closes twice.
    RewardCallBack callback = std::move(m.OnRewardCallBack_);
    m.OnRewardCallBack_ = nullptr;
    m.OnRewardFailed_ = nullptr;
    const bool rewarded = m.Rewarded_;
    m.Rewarded_ = false;
    m.RewardedAd_Init();
    if (callback) callback(rewarded);
  });
  Retire(std::move(RewardedAd_));
  RewardedAd_ = std::move(ad);
  RewardedAd_->LoadAd();
}

bool AdManager::IsReady_Interstitial() const {
  return InterstitialAd_ && InterstitialAd_->IsLoaded();
}

void AdManager::ShowInterstitial() {
  if (IsReady_Interstitial()) {
    InterstitialAd_->Show();
  } else {
    Interstitial_Init();
  }
}

bool AdManager::IsLoaded_RewardedAd() const { return RewardedAd_ && RewardedAd_->IsLoaded(); }

void AdManager::ShowRewardedAd(RewardCallBack pCallBack, std::function<void()> pOnFailed) {
  Rewarded_ = false;
  if (!IsLoaded_RewardedAd()) {
    // Nothing to show: say so now rather than leave the callback to an unrelated close.
    eng::LogError("rewarded ad: none loaded");
    OnRewardCallBack_ = nullptr;
    OnRewardFailed_ = nullptr;
    RewardedAd_Init();
    if (pOnFailed) pOnFailed();
    return;
  }
  OnRewardCallBack_ = std::move(pCallBack);
  OnRewardFailed_ = std::move(pOnFailed);
  RewardedAd_->Show();
}

void AdManager::NativeAd_Init() {
  if (Loading_NativeAd_) return;
  eng::ads::NetworkA* network = eng::FindService<eng::ads::NetworkA>();
  if (network == nullptr) return;
  Loading_NativeAd_ = true;
  network->LoadNativeAd(ID_NativeAd_,
                        OnManager(lifetime_.handle(),
                                  [](AdManager& m, std::shared_ptr<eng::ads::NativeAd> ad) {
                                    m.Loading_NativeAd_ = false;
                                    if (ad) m.NativeAd_ = std::move(ad);
                                  }),
                        OnManager(lifetime_.handle(), [](AdManager& m, const eng::ads::AdError& e) {
                          eng::LogError("Native ad failed to load: " + e.message);
                          m.Loading_NativeAd_ = false;
                        }));
}
