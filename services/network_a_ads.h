// NetworkAAds: network A for the whole run: the banner at the top that stays, the
// interstitial, the rewarded ad and the native ad of the result screen. Requests refuse
// while one of their kind is loading; every result arrives in a later frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/service.h"
#include "services/ad_settings.h"

class NetworkAAds : public eng::Service {
 public:
  // Called once per show when the ad closes: true when the reward was earned.
  using ClosedCallback = std::function<void(bool earned)>;

  std::string interstitialUnit = AdSettings::kNetworkAInterstitial;
  std::string rewardedUnit = AdSettings::kNetworkARewarded;
  std::string bannerUnit = AdSettings::kNetworkABanner;
  std::string nativeUnit = AdSettings::kNetworkANative;

  std::unique_ptr<eng::ads::BannerView> bannerView;          // made once
  std::unique_ptr<eng::ads::InterstitialAd> interstitialAd;  // replaced by each request
  std::unique_ptr<eng::ads::RewardedAd> rewardedAd;          // replaced by each request
  std::shared_ptr<eng::ads::NativeAd> nativeAd;              // the last one received
  bool networkStarting = false;                              // network start-up begun
  bool networkStarted = false;                               // network start-up done
  bool loadingInterstitial = false;
  bool loadingRewarded = false;
  bool loadingNative = false;
  ClosedCallback onRewardedClosed;  // of the rewarded ad being shown
  bool rewardEarned = false;        // the reward event came during the current show

  // Starts network A (a service of the engine, made on first use).
  NetworkAAds();
  // Frees ad objects replaced during the last frame's events.
  void Update() override;

  // At each lobby start: once the network is up, makes sure a banner exists and asks for
  // an interstitial and a rewarded ad.
  void RequestLobbyAds();

  bool IsInterstitialReady() const;
  // Shows the loaded interstitial; without one, asks for one instead.
  void ShowInterstitial();

  bool IsRewardedReady() const;
  // Shows the loaded rewarded ad; onClosed runs once, when it closes, with whether the
  // reward was earned. When the ad cannot be shown (none loaded, or the network fails to
  // show it) onClosed is not called and onFailed runs instead, so the caller can tell
  // the player that no video is available; a fresh ad is requested then.
  void ShowRewardedAd(ClosedCallback onClosed, std::function<void()> onFailed = nullptr);

  // Asks for a native ad unless one is being asked for; the result lands in nativeAd.
  void RequestNativeAd();

  void EnsureBanner();
  void RequestInterstitial();
  void RequestRewarded();

  // The test devices of the build settings, split at commas.
  static std::vector<std::string> TestDeviceIds();

 private:
  void Retire(std::unique_ptr<eng::ads::InterstitialAd> ad);
  void Retire(std::unique_ptr<eng::ads::RewardedAd> ad);
  std::function<void()> onRewardedFailed_;
  // Replaced ads whose own event may still be running; freed in the next Update.
  std::vector<std::unique_ptr<eng::ads::InterstitialAd>> retiredInterstitials_;
  std::vector<std::unique_ptr<eng::ads::RewardedAd>> retiredRewarded_;
  eng::Lifetime<NetworkAAds> lifetime_{this};
};
