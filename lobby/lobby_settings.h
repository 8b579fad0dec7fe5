// Addresses the lobby opens, as settings of the build: the two documents of the consent
// panel and the support mail's subject. Compile definitions of the same names replace them;
// the support mailbox and the store page are Const::SUPPORT_EMAIL_ and Const::STORE_URL_.
#pragma once

#ifndef TOVELIN_TERMS_URL
#define TOVELIN_TERMS_URL "https://tovelin.example/terms"
#endif
#ifndef TOVELIN_PRIVACY_URL
#define TOVELIN_PRIVACY_URL "https://tovelin.example/privacy"
#endif

struct Lobby_Settings {
  static constexpr const char* TERMS_URL_ = TOVELIN_TERMS_URL;
  static constexpr const char* PRIVACY_URL_ = TOVELIN_PRIVACY_URL;
  // Subject and body of the mail the settings panel's support button starts.
  static constexpr const char* MAIL_SUBJECT_ = "[Tovelin]";
  static constexpr const char* MAIL_BODY_ = "";
};
