// Shared set-up of the advertising tests: a headless engine with services, drawing and
// pointer injection; fake ad networks whose events the test delivers by hand; and helpers
// that install either the fakes or the desktop house ads.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/player_data.h"
#include "data/strings.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/engine.h"
#include "platform/headless/playable_engine.h"
#include "platform/log.h"
#include "services/network_a_ads.h"
#include "services/network_b_ads.h"

namespace adtest {

// Events a fake network would send later; the test sends them with Deliver().
struct Pending {
  // Callbacks wait here in the order they were queued, and nothing runs until the test calls
  // Deliver().
  std::vector<std::function<void()>> events;
  void Deliver() {
    // The list is moved out and cleared before any callback runs. A callback may therefore queue a
    // further event without disturbing the loop, and that new event waits for the next Deliver().
    auto now = std::move(events);
    events.clear();
    for (auto& e : now) e();
  }
};

// The loaded flag and the show counter belong to the network fake, so a test can flip or read them
// after the manager has taken ownership of the ad. The counter is a raw pointer, so the network
// must outlive the ad.
struct FakeInterstitial : eng::ads::InterstitialAd {
  std::shared_ptr<bool> loaded;
  int* shows;
  FakeInterstitial(std::shared_ptr<bool> l, int* s) : loaded(std::move(l)), shows(s) {}
  void LoadAd() override {}
  bool IsLoaded() const override { return *loaded; }
  void Show() override { ++*shows; }
};

// Loaded from the start. Its show count lives in the ad itself, and FakeNetworkA keeps no pointer
// to the ads it creates.
struct FakeRewarded : eng::ads::RewardedAd {
  bool loaded = true;
  int shows = 0;
  void LoadAd() override {}
  bool IsLoaded() const override { return loaded; }
  void Show() override { ++shows; }
};

struct FakeNetworkA : eng::ads::NetworkA {
  Pending pending;
  std::shared_ptr<bool> interstitialLoaded = std::make_shared<bool>(false);
  int interstitialShows = 0;
  int nativeRequests = 0;
  std::function<void(std::shared_ptr<eng::ads::NativeAd>)> nativeLoaded;
  void Initialize(std::function<void(const eng::ads::InitStatus&)> onDone) override {
    // The success answer is queued instead of given inside the call, so the manager stays
    // uninitialised until pending.Deliver().
    pending.events.push_back([onDone] { onDone({true, "fake"}); });
  }
  void SetTestDeviceIds(std::vector<std::string>) override {}
  std::unique_ptr<eng::ads::BannerView> CreateBanner(const std::string&) override {
    return nullptr;
  }
  std::unique_ptr<eng::ads::InterstitialAd> CreateInterstitial(const std::string&) override {
    // Every interstitial made here shares one flag and one counter, so interstitialShows adds up
    // over replaced ads.
    return std::make_unique<FakeInterstitial>(interstitialLoaded, &interstitialShows);
  }
  std::unique_ptr<eng::ads::RewardedAd> CreateRewarded(const std::string&) override {
    return std::make_unique<FakeRewarded>();
  }
  void LoadNativeAd(const std::string&,
                    std::function<void(std::shared_ptr<eng::ads::NativeAd>)> onLoaded,
                    std::function<void(const eng::ads::AdError&)>) override {
    ++nativeRequests;
    // Only the latest request's callback is kept, and the error callback is dropped. The test
    // answers by calling nativeLoaded itself.
    nativeLoaded = std::move(onLoaded);
  }
};

struct FakeNetworkB : eng::ads::NetworkB {
  // Borrowed pointers: a listener has to remove itself before it is destroyed, or Finish() would
  // call into a dead object.
  std::vector<eng::ads::NetworkBListener*> listeners;
  bool ready = false;
  std::vector<std::pair<std::string, std::string>> shows;  // placement, gamer id
  void AddListener(eng::ads::NetworkBListener* l) override { listeners.push_back(l); }
  void RemoveListener(eng::ads::NetworkBListener* l) override { std::erase(listeners, l); }
  void Initialize(const std::string&, bool) override {}
  bool IsReady(const std::string&) const override { return ready; }
  void Show(const std::string& placement, const eng::ads::ShowOptions& o) override {
    shows.emplace_back(placement, o.gamerSid);
  }
  void Finish(const std::string& placement, eng::ads::ShowResult result) {
    // Walks a copy of the list, because a listener may add or remove listeners while handling the
    // result.
    for (auto* l : std::vector(listeners)) l->OnAdsFinish(placement, result);
  }
};

class AdTest : public ::testing::Test, public eng::headless::PlayableEngine {
 public:
  eng::ScopedLogCapture log;

  void SetUp() override {
    eng::GetService<PlayerData>().LoadRecord(true);
    eng::GetService<Strings>().LoadStringTable();
  }
  void TearDown() override { test.engine().Shutdown(); }

  // Fakes installed; both managers started, network A initialised.
  std::pair<FakeNetworkA*, FakeNetworkB*> UseFakes() {
    auto a = std::make_shared<FakeNetworkA>();
    auto b = std::make_shared<FakeNetworkB>();
    // The fakes are registered before the managers are fetched, so the managers find them when
    // they look for their network.
    eng::GetEngine().services().Put<eng::ads::NetworkA>(a);
    eng::GetEngine().services().Put<eng::ads::NetworkB>(b);
    eng::GetService<NetworkAAds>();
    eng::GetService<NetworkBAds>().Start();
    a->pending.Deliver();
    // The local shared pointers end here, so the returned raw pointers are good only while the
    // service registry holds the fakes.
    return {a.get(), b.get()};
  }

  // The desktop house ads with these fills; both managers started and given time to load.
  void UseHouseAds(eng::desktop::AdFill a, eng::desktop::AdFill b) {
    eng::GetEngine().services().Put<eng::ads::NetworkA>(eng::desktop::MakeDesktopNetworkA(a));
    eng::GetEngine().services().Put<eng::ads::NetworkB>(eng::desktop::MakeDesktopNetworkB(b));
    eng::GetService<NetworkAAds>();
    eng::GetService<NetworkBAds>().Start();
    // The wait is counted in frames and derived from the house ads' own delivery delay, so it
    // follows if that constant changes.
    test.Step(4 * eng::desktop::kDeliveryFrames);
  }

  // The close button's constants are shifted by 360 and 640, half of a 720 by 1280 screen, to give
  // the pointer position.
  void TapClose() { pointer.Tap({eng::desktop::kCloseX + 360, eng::desktop::kCloseY + 640}); }
  bool Shown(const char* objectName) { return test.world().Find(objectName) != nullptr; }
};

}  // namespace adtest
