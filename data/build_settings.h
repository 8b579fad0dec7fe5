// The settings of the build the player sees: its build number, the store page of the game
// and the support mailbox. Compile definitions of the same names replace the addresses.
#pragma once

#include <cstdint>

#ifndef TOVELIN_STORE_URL
#define TOVELIN_STORE_URL "https://play.google.com/store/apps/details?id=com.tovelin.pipes"
#endif
#ifndef TOVELIN_SUPPORT_EMAIL
#define TOVELIN_SUPPORT_EMAIL "support@tovelin.example"
#endif

struct BuildSettings {
  static constexpr int32_t kBuildNumber = 1;
  static constexpr const char* kStoreUrl = TOVELIN_STORE_URL;
  static constexpr const char* kSupportEmail = TOVELIN_SUPPORT_EMAIL;
};
