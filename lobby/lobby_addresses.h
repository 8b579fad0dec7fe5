// Addresses the lobby opens, as settings of the build: the two documents of the consent
// panel and the support mail's subject. Compile definitions of the same names replace them;
// the support mailbox and the store page are BuildSettings::kSupportEmail and
// BuildSettings::kStoreUrl.
#pragma once

#ifndef TOVELIN_TERMS_URL
#define TOVELIN_TERMS_URL "https://tovelin.example/terms"
#endif
#ifndef TOVELIN_PRIVACY_URL
#define TOVELIN_PRIVACY_URL "https://tovelin.example/privacy"
#endif

struct LobbyAddresses {
  static constexpr const char* kTermsUrl = TOVELIN_TERMS_URL;
  static constexpr const char* kPrivacyUrl = TOVELIN_PRIVACY_URL;
  // Subject and body of the mail the settings panel's support button starts.
  static constexpr const char* kMailSubject = "[Tovelin]";
  static constexpr const char* kMailBody = "";
};
