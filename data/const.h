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

class Const {
 public:
  static constexpr int32_t MAX_STAGE_ = 1000;
  static constexpr int32_t MAX_BASKET_CARROT_COUNT = 30;
  static constexpr int32_t WAIT_SEC_FOR_VIDEO_ROULETTE_FREE = 86400;
  static constexpr int32_t WAIT_SEC_FOR_VIDEO_ROULETTE_AD = 86400;
  static constexpr int32_t BuildCode_ = 1;
  static constexpr const char* STORE_URL_ = TOVELIN_STORE_URL;
  static constexpr const char* SUPPORT_EMAIL_ = TOVELIN_SUPPORT_EMAIL;
};
