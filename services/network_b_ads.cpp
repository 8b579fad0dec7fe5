// Network B: registration, readiness of its placements, shows, and the show results.
#include "services/network_b_ads.h"

#include "platform/engine.h"
#include "platform/log.h"

// Passes the game's ad requests to network B and brings the result of a rewarded video back to
// whoever asked for it. Start registers this object as a listener and initializes the network;
// ShowVideo stores two callbacks and the placement on show, and OnAdsFinish for that placement
// runs one of them. showingPlacement_ ties the two halves together: while it is empty, OnAdsFinish
// reaches no stored callback. An interstitial show leaves it untouched, so its result ends in the
// log.
NetworkBAds::~NetworkBAds() {
  if (network_) network_->RemoveListener(this);
}

// Leaves the network held so far before joining the one found now, so calling this again does not
// add a second registration. When no network is found, network_ becomes null and the callers skip
// their work.
void NetworkBAds::Register() {
  std::shared_ptr<eng::ads::NetworkB> network = eng::FindSharedService<eng::ads::NetworkB>();
  if (network_) network_->RemoveListener(this);
  network_ = std::move(network);
  if (network_) network_->AddListener(this);
}

void NetworkBAds::Start() {
  Register();
  if (network_) network_->Initialize(gameId, AdSettings::kNetworkBTestMode);
}

// Looks the network up afresh instead of using network_, so it can answer before Start has run;
// without a network nothing is ready.
bool NetworkBAds::IsReady(NetworkBPlacement placement) const {
  eng::ads::NetworkB* network = eng::FindService<eng::ads::NetworkB>();
  if (network == nullptr) return false;
  switch (placement) {
    case NetworkBPlacement::RewardedVideo:
      return network->IsReady(videoPlacement);
    case NetworkBPlacement::Interstitial:
      return network->IsReady(interstitialPlacement);
    case NetworkBPlacement::Banner:
      return network->IsReady(bannerPlacement);
  }
  return false;
}

void NetworkBAds::ShowVideo(ShowDone action, ShowDone onNotFinished) {
  eng::ads::NetworkB* network = eng::FindService<eng::ads::NetworkB>();
  if (network == nullptr) {
    // With no network there will be no finish event, so the failure is reported here, before
    // ShowVideo returns.
    if (onNotFinished) onNotFinished(eng::ads::ShowResult::Failed);
    return;
  }
  if (!network_) Register();
  // Callbacks and placement are stored before Show, so a result that arrives during that call
  // already finds them.
  onVideoFinished = std::move(action);
  onVideoNotFinished = std::move(onNotFinished);
  showingPlacement_ = videoPlacement;
  network->Show(videoPlacement, {});
}

void NetworkBAds::ShowInterstitial() {
  Register();
  // No player identifier: the game has none, and the game id is not one.
  if (network_) network_->Show(interstitialPlacement, {});
}

void NetworkBAds::HandleShowResult(eng::ads::ShowResult result) {
  switch (result) {
    case eng::ads::ShowResult::Failed:
      eng::LogWarning("network B's video could not be shown");
      break;
    case eng::ads::ShowResult::Skipped:
      eng::LogInfo("the player skipped network B's video, which earns nothing");
      break;
    case eng::ads::ShowResult::Finished:
      // Runs a copy, so the callback may replace onVideoFinished while it is still running.
      if (ShowDone callback = onVideoFinished) callback(result);
      break;
    default:
      eng::LogWarning(std::string("network B's video ended as ") +
                      eng::ads::ShowResultName(result));
      break;
  }
}

void NetworkBAds::OnAdsReady(const std::string& placementId) {
  eng::LogInfo("network B has an ad ready for \"" + placementId + "\"");
}

void NetworkBAds::OnAdsError(const std::string& message) {
  eng::LogWarning("network B reports trouble: " + message);
}

void NetworkBAds::OnAdsStart(const std::string& placementId) {
  eng::LogInfo("network B's ad for \"" + placementId + "\" started");
}

void NetworkBAds::OnAdsFinish(const std::string& placementId, eng::ads::ShowResult result) {
  eng::LogInfo("network B's ad for \"" + placementId +
               "\" ended: " + eng::ads::ShowResultName(result));
  // Only the result of the rewarded show reaches its callbacks: a finished interstitial
  // never pays a reward left waiting.
  if (showingPlacement_.empty() || placementId != showingPlacement_) {
    if (result != eng::ads::ShowResult::Finished) HandleShowResult(result);  // logs only
    return;
  }
  // Taken out first, so one show pays at most once and a callback may start the next show.
  ShowDone ok = std::move(onVideoFinished);
  ShowDone notOk = std::move(onVideoNotFinished);
  onVideoFinished = nullptr;
  onVideoNotFinished = nullptr;
  // Cleared before the callbacks run; clearing it afterwards would wipe the placement of a show
  // started from inside one.
  showingPlacement_.clear();
  if (result == eng::ads::ShowResult::Finished) {
    if (ok) ok(result);
  } else {
    HandleShowResult(result);
    if (notOk) notOk(result);
  }
}
