// Global constants of the game: stage count, basket limit, spin waits, build number and
// the build's addresses. The addresses are build settings (compile definitions can replace them).
#pragma once

#include <cstdint>

#ifndef TOVELIN_STORE_URL
#define TOVELIN_STORE_URL "https://play.google.com/store/apps/details?id=com.tovelin.pipes"
#endif
#ifndef TOVELIN_SUPPORT_EMAIL
#define TOVELIN_SUPPORT_EMAIL "support@tovelin.example"
#endif

class GameConstants {
 public:
  static constexpr int32_t kStageCount = 1000;
  static constexpr int32_t kBasketCarrotLimit = 30;
  static constexpr int32_t kFreeSpinWaitSeconds = 86400;
  static constexpr int32_t kAdSpinWaitSeconds = 86400;
  static constexpr int32_t kBuildNumber = 1;
  static constexpr const char* kStoreUrl = TOVELIN_STORE_URL;
  static constexpr const char* kSupportEmail = TOVELIN_SUPPORT_EMAIL;
};
