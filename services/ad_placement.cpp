// The rewarded flow across both networks and the interstitial moments.
#include "services/ad_placement.h"

#include <memory>

#include "data/player_data.h"
#include "data/sounds.h"
#include "data/strings.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "services/interstitial_pacing.h"
#include "services/network_a_ads.h"
#include "services/network_b_ads.h"

namespace {

// Makes sure `onDone` runs at most once, whichever network path reports first.
AdPlacement::RewardDone Once(AdPlacement::RewardDone onDone) {
  auto pending = std::make_shared<AdPlacement::RewardDone>(std::move(onDone));
  return [pending](RewardOutcome result) {
    AdPlacement::RewardDone callback = std::move(*pending);
    *pending = nullptr;
    if (callback) callback(result);
  };
}

}  // namespace

bool AdPlacement::IsRewardedVideoReady() {
  NetworkAAds& a = eng::GetService<NetworkAAds>();
  return a.IsRewardedReady() ||
         eng::GetService<NetworkBAds>().IsReady(NetworkBPlacement::RewardedVideo);
}

namespace {

// Network B's rewarded video, if it is ready; false when it is not.
bool ShowOnNetworkB(const AdPlacement::RewardDone& done) {
  NetworkBAds& b = eng::GetService<NetworkBAds>();
  if (!b.IsReady(NetworkBPlacement::RewardedVideo)) return false;
  b.ShowVideo([done](eng::ads::ShowResult) { done(RewardOutcome::Rewarded); },
              [done](eng::ads::ShowResult result) {
                done(result == eng::ads::ShowResult::Skipped ? RewardOutcome::NotRewarded
                                                             : RewardOutcome::NoVideo);
              });
  return true;
}

}  // namespace

void AdPlacement::ShowRewardedVideo(RewardDone onDone) {
  RewardDone done = Once(std::move(onDone));
  NetworkAAds& a = eng::GetService<NetworkAAds>();
  if (a.IsRewardedReady()) {
    a.ShowRewardedAd(
        [done](bool earned) {
          done(earned ? RewardOutcome::Rewarded : RewardOutcome::NotRewarded);
        },
        // Network A could not show its ad after all: network B's video, if it has one.
        [done] {
          if (!ShowOnNetworkB(done)) done(RewardOutcome::NoVideo);
        });
    return;
  }
  if (ShowOnNetworkB(done)) return;
  eng::LogInfo("no rewarded video is ready on either network");
  done(RewardOutcome::NoVideo);
}

InterstitialPick AdPlacement::ShowInterstitialIfDue() {
  NetworkAAds& a = eng::GetService<NetworkAAds>();
  const InterstitialPick pick = eng::GetService<InterstitialPacing>().Decide(
      eng::GetService<PlayerData>().record().classicStagesWon,
      [&a] { return a.IsInterstitialReady(); },
      [] { return eng::GetService<NetworkBAds>().IsReady(NetworkBPlacement::Interstitial); });
  if (pick == InterstitialPick::NetworkA) a.ShowInterstitial();
  if (pick == InterstitialPick::NetworkB) eng::GetService<NetworkBAds>().ShowInterstitial();
  return pick;
}

namespace {
std::string Localised(StringId si) {
  Strings& strings = eng::GetService<Strings>();
  strings.LoadStringTable();  // once per run; never an empty message
  return strings.Text(si);
}
}  // namespace

std::string AdPlacement::NoVideoText() { return Localised(SI_023); }
std::string AdPlacement::NotRewardedText() { return Localised(SI_034); }
