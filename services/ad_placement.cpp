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

constexpr const char* kLobbyScene = "0_Lobby";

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
  AdManager* a = AdManager::Instance();
  return (a && a->IsLoaded_RewardedAd()) || VideoAdManager::Instance().IsReady(REWARD);
}

namespace {

// Network B's rewarded video, if it is ready; false when it is not.
bool ShowOnNetworkB(const AdPlacement::RewardDone& done) {
  VideoAdManager& b = VideoAdManager::Instance();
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
  AdManager* a = AdManager::Instance();
  if (a && a->IsLoaded_RewardedAd()) {
    a->ShowRewardedAd(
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
  UserData_Manager* user = UserData_Manager::Instance();
  AdManager* a = AdManager::Instance();
  if (user == nullptr) return APT_NONE;
  const AD_PUBLISHIER_TYPE pick =
      user->Get_AdType([a] { return a && a->IsReady_Interstitial(); },
                       [] { return VideoAdManager::Instance().IsReady(INTER); });
  if (pick == APT_NETWORK_A && a) a->ShowInterstitial();
  if (pick == APT_NETWORK_B) VideoAdManager::Instance().ShowAd_Interstitial();
  return pick;
}

AD_PUBLISHIER_TYPE AdPlacement::Result_Lobby() {
  const AD_PUBLISHIER_TYPE pick = Show_Interstitial_IfDue();
  eng::LoadScene(kLobbyScene);
  return pick;
}

AD_PUBLISHIER_TYPE AdPlacement::InGame_Lobby() {
  SoundManager::Instance().PlaySound(SEF_BTN_1, false, false);
  return Result_Lobby();
}

namespace {
std::string Localised(STRING_IDX si) {
  String_Manager& strings = String_Manager::Instance();
  strings.LoadString();  // once per run; never an empty message
  return strings.GetLangString(si, COUNT);
}
}  // namespace

std::string AdPlacement::NoVideo_Text() { return Localised(SI_023); }
std::string AdPlacement::NotRewarded_Text() { return Localised(SI_034); }
