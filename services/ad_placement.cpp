// The rewarded flow across both networks and the interstitial moments.
#include "services/ad_placement.h"

#include <memory>

#include "data/sound_manager.h"
#include "data/string_manager.h"
#include "data/user_data_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "services/ad_manager.h"
#include "services/video_ad_manager.h"

namespace {

// Makes sure `onDone` runs at most once, whichever network path reports first.
AdPlacement::RewardDone Once(AdPlacement::RewardDone onDone) {
  auto pending = std::make_shared<AdPlacement::RewardDone>(std::move(onDone));
  return [pending](REWARD_RESULT result) {
    AdPlacement::RewardDone callback = std::move(*pending);
    *pending = nullptr;
    if (callback) callback(result);
  };
}

}  // namespace

bool AdPlacement::IsReady_Rewarded() {
  AdManager& a = eng::GetService<AdManager>();
  return a.IsLoaded_RewardedAd() || eng::GetService<VideoAdManager>().IsReady(REWARD);
}

namespace {

// Network B's rewarded video, if it is ready; false when it is not.
bool ShowOnNetworkB(const AdPlacement::RewardDone& done) {
  VideoAdManager& b = eng::GetService<VideoAdManager>();
  if (!b.IsReady(REWARD)) return false;
  b.ShowAd([done](eng::ads::ShowResult) { done(REWARD_RESULT::Rewarded); },
           [done](eng::ads::ShowResult result) {
             done(result == eng::ads::ShowResult::Skipped ? REWARD_RESULT::NotRewarded
                                                          : REWARD_RESULT::NoVideo);
           });
  return true;
}

}  // namespace

void AdPlacement::Show_Rewarded(RewardDone onDone) {
  RewardDone done = Once(std::move(onDone));
  AdManager& a = eng::GetService<AdManager>();
  if (a.IsLoaded_RewardedAd()) {
    a.ShowRewardedAd(
        [done](bool _success) {
          done(_success ? REWARD_RESULT::Rewarded : REWARD_RESULT::NotRewarded);
        },
        // Network A could not show its ad after all: network B's video, if it has one.
        [done] {
          if (!ShowOnNetworkB(done)) done(REWARD_RESULT::NoVideo);
        });
    return;
  }
  if (ShowOnNetworkB(done)) return;
  eng::LogInfo("rewarded video: none ready on either network");
  done(REWARD_RESULT::NoVideo);
}

AD_PUBLISHIER_TYPE AdPlacement::Show_Interstitial_IfDue() {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  AdManager& a = eng::GetService<AdManager>();
  const AD_PUBLISHIER_TYPE pick =
      user.Get_AdType([&a] { return a.IsReady_Interstitial(); },
                      [] { return eng::GetService<VideoAdManager>().IsReady(INTER); });
  if (pick == APT_NETWORK_A) a.ShowInterstitial();
  if (pick == APT_NETWORK_B) eng::GetService<VideoAdManager>().ShowAd_Interstitial();
  return pick;
}

namespace {
std::string Localised(STRING_IDX si) {
  String_Manager& strings = eng::GetService<String_Manager>();
  strings.LoadString();  // once per run; never an empty message
  return strings.GetLangString(si, COUNT);
}
}  // namespace

std::string AdPlacement::NoVideo_Text() { return Localised(SI_023); }
std::string AdPlacement::NotRewarded_Text() { return Localised(SI_034); }
