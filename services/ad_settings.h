// The advertising settings of the build: ad-unit identifiers of network A, the game and
// placement identifiers of network B, the test devices, and the address the
// cross-promotion button opens. Compile definitions of the same names replace them.
#pragma once

#ifndef TOVELIN_ADS_A_INTERSTITIAL
#define TOVELIN_ADS_A_INTERSTITIAL "tovelin-house/interstitial"
#endif
#ifndef TOVELIN_ADS_A_REWARDED
#define TOVELIN_ADS_A_REWARDED "tovelin-house/rewarded"
#endif
#ifndef TOVELIN_ADS_A_BANNER
#define TOVELIN_ADS_A_BANNER "tovelin-house/banner"
#endif
#ifndef TOVELIN_ADS_A_NATIVE
#define TOVELIN_ADS_A_NATIVE "tovelin-house/native"
#endif
// Comma-separated; empty for a store build.
#ifndef TOVELIN_ADS_A_TEST_DEVICES
#define TOVELIN_ADS_A_TEST_DEVICES "desktop-test-device"
#endif
#ifndef TOVELIN_ADS_B_GAME_ID
#define TOVELIN_ADS_B_GAME_ID "0000000"
#endif
#ifndef TOVELIN_ADS_B_VIDEO
#define TOVELIN_ADS_B_VIDEO "rewardedVideo"
#endif
#ifndef TOVELIN_ADS_B_INTERSTITIAL
#define TOVELIN_ADS_B_INTERSTITIAL "video"
#endif
#ifndef TOVELIN_ADS_B_BANNER
#define TOVELIN_ADS_B_BANNER "banner"
#endif
#ifndef TOVELIN_ADS_B_TEST_MODE
#define TOVELIN_ADS_B_TEST_MODE 1
#endif
// The store page of the app the cross-promotion button promotes.
#ifndef TOVELIN_CROSS_PROMOTION_URL
#define TOVELIN_CROSS_PROMOTION_URL \
  "https://play.google.com/store/apps/details?id=com.tovelin.gardens"
#endif

struct AdSettings {
  static constexpr const char* kNetworkAInterstitial = TOVELIN_ADS_A_INTERSTITIAL;
  static constexpr const char* kNetworkARewarded = TOVELIN_ADS_A_REWARDED;
  static constexpr const char* kNetworkABanner = TOVELIN_ADS_A_BANNER;
  static constexpr const char* kNetworkANative = TOVELIN_ADS_A_NATIVE;
  static constexpr const char* kNetworkATestDevices = TOVELIN_ADS_A_TEST_DEVICES;
  static constexpr const char* kNetworkBGameId = TOVELIN_ADS_B_GAME_ID;
  static constexpr const char* kNetworkBVideo = TOVELIN_ADS_B_VIDEO;
  static constexpr const char* kNetworkBInterstitial = TOVELIN_ADS_B_INTERSTITIAL;
  static constexpr const char* kNetworkBBanner = TOVELIN_ADS_B_BANNER;
  static constexpr bool kNetworkBTestMode = TOVELIN_ADS_B_TEST_MODE != 0;
  static constexpr const char* kCrossPromotionUrl = TOVELIN_CROSS_PROMOTION_URL;
};
