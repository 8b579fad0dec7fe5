// NetworkBAds: network B for the whole run: its rewarded-video and interstitial
// placements and the listener that turns a finished show into the caller's callback.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads.h"
#include "services/ad_settings.h"
#include "services/network_b_placement.h"

class NetworkBAds : public eng::ads::NetworkBListener {
 public:
  using ShowDone = std::function<void(eng::ads::ShowResult)>;

  std::string gameId = AdSettings::kNetworkBGameId;
  std::string videoPlacement = AdSettings::kNetworkBVideo;
  std::string interstitialPlacement = AdSettings::kNetworkBInterstitial;
  std::string bannerPlacement = AdSettings::kNetworkBBanner;
  // Of the rewarded video being shown: runs only when it finished.
  ShowDone onVideoFinished;
  // Of the same show: runs when it failed or was skipped, so the caller is never left
  // waiting (the reward callback above stays silent then).
  ShowDone onVideoNotFinished;

  NetworkBAds() = default;
  ~NetworkBAds() override;

  // At each lobby start: registers as the network's listener (once) and starts it.
  void Start();
  bool IsReady(NetworkBPlacement placement) const;
  // Shows the rewarded video; action runs only when it finished, onNotFinished when it
  // failed or was skipped.
  void ShowVideo(ShowDone action, ShowDone onNotFinished = nullptr);
  void ShowInterstitial();
  // Failed and skipped are logged; finished runs onVideoFinished if one is stored.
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
