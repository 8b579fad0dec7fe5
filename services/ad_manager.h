// AdManager: network A for the whole run: the banner at the top that stays, the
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

class AdManager : public eng::Service {
 public:
  // Called once per show when the ad closes: true when the reward was earned.
  using RewardCallBack = std::function<void(bool _success)>;

  std::string ID_Interstitial_ = Ad_Settings::ID_Interstitial;
  std::string ID_Rewarded_ = Ad_Settings::ID_Rewarded;
  std::string ID_Banner_ = Ad_Settings::ID_Banner;
  std::string ID_NativeAd_ = Ad_Settings::ID_NativeAd;

  std::unique_ptr<eng::ads::BannerView> BannerView_;          // made once
  std::unique_ptr<eng::ads::InterstitialAd> InterstitialAd_;  // replaced by each request
  std::unique_ptr<eng::ads::RewardedAd> RewardedAd_;          // replaced by each request
  std::shared_ptr<eng::ads::NativeAd> NativeAd_;              // the last one received
  bool IsLoading_ = false;                                    // network start-up begun
  bool Loaded_ = false;                                       // network start-up done
  bool Loading_Interstitial_ = false;
  bool Loading_RewardedAd_ = false;
  bool Loading_NativeAd_ = false;
  RewardCallBack OnRewardCallBack_;  // of the rewarded ad being shown
  bool Rewarded_ = false;            // the reward event came during the current show

  // Starts network A (a service of the engine, made on first use).
  AdManager();
  // Frees ad objects replaced during the last frame's events.
  void Update() override;

  // At each lobby start: once the network is up, makes sure a banner exists and asks for
  // an interstitial and a rewarded ad.
  void Init();

  bool IsReady_Interstitial() const;
  // Shows the loaded interstitial; without one, asks for one instead.
  void ShowInterstitial();

  bool IsLoaded_RewardedAd() const;
  // Shows the loaded rewarded ad; pCallBack runs once, when it closes, with whether the
  // reward was earned. When the ad cannot be shown (none loaded, or the network fails to
  // show it) pCallBack is not called and pOnFailed runs instead, so the caller can tell
  // the player that no video is available; a fresh ad is requested then.
  void ShowRewardedAd(RewardCallBack pCallBack, std::function<void()> pOnFailed = nullptr);

  // Asks for a native ad unless one is being asked for; the result lands in NativeAd_.
  void NativeAd_Init();

  void Banner_Init();
  void Interstitial_Init();
  void RewardedAd_Init();

  // The test devices of the build settings, split at commas.
  static std::vector<std::string> TestDeviceIds();

 private:
  void Retire(std::unique_ptr<eng::ads::InterstitialAd> ad);
  void Retire(std::unique_ptr<eng::ads::RewardedAd> ad);
  std::function<void()> OnRewardFailed_;
  // Replaced ads whose own event may still be running; freed in the next Update.
  std::vector<std::unique_ptr<eng::ads::InterstitialAd>> retiredInterstitials_;
  std::vector<std::unique_ptr<eng::ads::RewardedAd>> retiredRewarded_;
  eng::Lifetime<AdManager> lifetime_{this};
};
