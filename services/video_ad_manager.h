// VideoAdManager: network B for the whole run: its rewarded-video and interstitial
// placements and the listener that turns a finished show into the caller's callback.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads.h"
#include "services/ad_settings.h"
#include "services/ad_types.h"

class VideoAdManager : public eng::ads::NetworkBListener {
 public:
  using ShowCallBack = std::function<void(eng::ads::ShowResult)>;

  std::string Key_Init_ = Ad_Settings::Key_Init;
  std::string Key_Video_ = Ad_Settings::Key_Video;
  std::string Key_Interstitial_ = Ad_Settings::Key_Interstitial;
  std::string Key_Banner_ = Ad_Settings::Key_Banner;
  // Of the rewarded video being shown: runs only when it finished.
  ShowCallBack Callback_AD_Show_OK_;
  // Of the same show: runs when it failed or was skipped, so the caller is never left
  // waiting (the reward callback above stays silent then).
  ShowCallBack Callback_AD_Show_NotOK_;

  VideoAdManager() = default;
  ~VideoAdManager() override;

  // At each lobby start: registers as the network's listener (once) and starts it.
  void Init();
  bool IsReady(ADS_TYPE pType) const;
  // Shows the rewarded video; CallBack runs only when it finished, OnNotFinished when it
  // failed or was skipped.
  void ShowAd(ShowCallBack CallBack, ShowCallBack OnNotFinished = nullptr);
  void ShowAd_Interstitial();
  // Failed and skipped are logged; finished runs Callback_AD_Show_OK_ if one is stored.
  void HandleShowResult(eng::ads::ShowResult result);

  void OnAdsReady(const std::string& placementId) override;
  void OnAdsError(const std::string& message) override;
  void OnAdsStart(const std::string& placementId) override;
  void OnAdsFinish(const std::string& placementId, eng::ads::ShowResult result) override;

 private:
  void Register();
  std::shared_ptr<eng::ads::NetworkB> network_;  // the one this listens to
  std::string showingPlacement_;                 // of the rewarded show awaiting its result
};
