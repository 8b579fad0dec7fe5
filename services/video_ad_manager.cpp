// Network B: registration, readiness of its placements, shows, and the show results.
#include "services/video_ad_manager.h"

#include "platform/engine.h"
#include "platform/log.h"

// Drives network B's placements and routes the outcome of a rewarded video to one of two stored
// callbacks. Init registers this object as a listener and initializes the network. ShowAd records
// the callbacks together with the placement, and OnAdsFinish compares the finished placement with
// that record before it calls anything. The record is used up by the first matching result, so a
// repeated finish event finds it empty and is only logged.
VideoAdManager::~VideoAdManager() {
  // The shared pointer keeps the network alive up to here, so the listener can still be removed
  // from it.
  if (network_) network_->RemoveListener(this);
}

// Removing comes before the pointer is replaced, since afterwards the old network could no longer
// be reached to take this listener off it.
void VideoAdManager::Register() {
  std::shared_ptr<eng::ads::NetworkB> network = eng::FindSharedService<eng::ads::NetworkB>();
  if (network_) network_->RemoveListener(this);
  network_ = std::move(network);
  if (network_) network_->AddListener(this);
}

void VideoAdManager::Init() {
  Register();
  if (network_) network_->Initialize(Key_Init_, Ad_Settings::TestMode);
}

// Asks the network that is registered as a service at this moment, so it does not depend on Init.
// NONE has no placement and is never ready.
bool VideoAdManager::IsReady(ADS_TYPE pType) const {
  eng::ads::NetworkB* network = eng::FindService<eng::ads::NetworkB>();
  if (network == nullptr) return false;
  switch (pType) {
    case REWARD:
      return network->IsReady(Key_Video_);
    case INTER:
      return network->IsReady(Key_Interstitial_);
    case BANNER:
      return network->IsReady(Key_Banner_);
    case NONE:
      return false;
  }
  return false;
}

void VideoAdManager::ShowAd(ShowCallBack CallBack, ShowCallBack OnNotFinished) {
  eng::ads::NetworkB* network = eng::FindService<eng::ads::NetworkB>();
  if (network == nullptr) {
    // The caller gets its answer at once here, and CallBack is dropped without being run.
    if (OnNotFinished) OnNotFinished(eng::ads::ShowResult::Failed);
    return;
  }
  // Covers a show requested before Init: without a registration the finish event would not come
  // back to this object.
  if (!network_) Register();
  Callback_AD_Show_OK_ = std::move(CallBack);
  Callback_AD_Show_NotOK_ = std::move(OnNotFinished);
  // Set before Show, because OnAdsFinish treats a result without a matching placement as one that
  // nobody waits for.
  showingPlacement_ = Key_Video_;
  network->Show(Key_Video_, {});
}

void VideoAdManager::ShowAd_Interstitial() {
  Register();
  if (network_) network_->Show(Key_Interstitial_, eng::ads::ShowOptions{Key_Init_});
}

void VideoAdManager::HandleShowResult(eng::ads::ShowResult result) {
  switch (result) {
    case eng::ads::ShowResult::Failed:
      eng::LogError("Video failed to show");
      break;
    case eng::ads::ShowResult::Skipped:
      eng::LogInfo("Video was skipped - Do NOT reward the player");
      break;
    case eng::ads::ShowResult::Finished:
      // The callback is copied first, so it stays valid even if it stores a new one in the member
      // while running. OnAdsFinish does not come through here for a finished video; it calls its
      // own local copy.
      if (ShowCallBack callback = Callback_AD_Show_OK_) callback(result);
      break;
    default:
      eng::LogError(std::string("Video failed ETC:") + eng::ads::ShowResultName(result));
      break;
  }
}

void VideoAdManager::OnAdsReady(const std::string& placementId) {
  eng::LogInfo("video ads ready: " + placementId);
}

void VideoAdManager::OnAdsError(const std::string& message) {
  eng::LogError("video ads error: " + message);
}

void VideoAdManager::OnAdsStart(const std::string& placementId) {
  eng::LogInfo("video ad started: " + placementId);
}

void VideoAdManager::OnAdsFinish(const std::string& placementId, eng::ads::ShowResult result) {
  eng::LogInfo(std::string("video ad finished: ") + placementId + " " +
               eng::ads::ShowResultName(result));
  // Only the result of the rewarded show reaches its callbacks: a finished interstitial
  // never pays a reward left waiting.
  if (showingPlacement_.empty() || placementId != showingPlacement_) {
    if (result != eng::ads::ShowResult::Finished) HandleShowResult(result);  // logs only
    return;
  }
  // Taken out first, so one show pays at most once and a callback may start the next show.
  ShowCallBack ok = std::move(Callback_AD_Show_OK_);
  ShowCallBack notOk = std::move(Callback_AD_Show_NotOK_);
  // A moved-from function has no guaranteed content, so both members are emptied explicitly.
  Callback_AD_Show_OK_ = nullptr;
  Callback_AD_Show_NotOK_ = nullptr;
  showingPlacement_.clear();
  if (result == eng::ads::ShowResult::Finished) {
    if (ok) ok(result);
  } else {
    // For a result other than Finished this only writes the log line; the caller hears of it
    // through notOk.
    HandleShowResult(result);
    if (notOk) notOk(result);
  }
}
