// The desktop stand-in of the cloud-save and game-services client. The account is a local
// profile ("profile.json") and each cloud variable is a file of its name, both in the cloud
// folder: $TOVELIN_CLOUD_DIR (which may be a folder synced between computers), else the
// data folder's "cloud/". Files are replaced atomically, so the latest save wins whole.
// Whether this computer is signed in, and to which profile, is kept in its own preference
// store, so signing out here leaves other computers on the same folder signed in. The
// sign-in asks the player on a card unless TOVELIN_SIGNIN says otherwise ("ask", "accept",
// "refuse", "fail"); it succeeds only once the profile is stored and reads back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloud.h"
#include "platform/environment.h"

namespace eng {
class Preferences;
}

namespace eng::desktop {

enum class SignInMode { Ask, Accept, Refuse, Fail };

// "ask", "accept", "refuse", "fail" (any case); unset gives Ask; anything else gives Ask
// with a log line.
SignInMode ParseSignInMode(const std::optional<std::string>& value);

// $TOVELIN_CLOUD_DIR, else <data folder>/cloud; empty when neither can be found.
std::filesystem::path ResolveCloudFolder(const EnvLookup& env);

// The name shown for the local profile: $USER, else "Player".
std::string LocalPlayerName(const EnvLookup& env);

// Letters, digits and '_', 1 to 64 characters: the names that may become files.
bool IsCloudVariableName(std::string_view name);

class DesktopCloud : public cloud::CloudService {
 public:
  static constexpr const char* kProfileFile = "profile.json";
  // Preference key holding the id of the profile this computer is signed in to.
  static constexpr const char* kAccountKey = "DesktopCloudAccount";
  // A stored variable larger than this is not read (a save text is a few tens of KiB).
  static constexpr std::size_t kMaxVariableBytes = 4u << 20;

  // The sign-in state lives in the store `store` returns (the current engine's by default).
  DesktopCloud(std::filesystem::path folder, SignInMode mode, std::string playerName,
               std::function<Preferences*()> store = nullptr);

  void Subscribe(const void* owner, cloud::Events events) override;
  void Unsubscribe(const void* owner) override;
  bool IsSignedIn() const override;
  void SignIn(std::function<void(bool)> onDone) override;
  void SignOut() override;
  std::string GetString(std::string_view name) const override;
  bool SetString(std::string_view name, std::string value) override;
  void Save() override;
  void Load() override;
  void ShowAchievements(const std::vector<cloud::Achievement>& achievements) override;
  void ShowLeaderboard(std::string_view leaderboardId, std::int64_t playerScore) override;

  const std::filesystem::path& folder() const { return folder_; }
  const std::string& playerName() const { return playerName_; }

 private:
  // Writes the profile (when it is not there yet) and reads it back; false with a log line.
  bool StoreProfile();
  void FinishSignIn(bool accepted, std::function<void(bool)> onDone);
  template <class Member, class... Args>
  void Notify(Member member, Args... args);

  std::filesystem::path folder_;
  SignInMode mode_;
  std::string playerName_;
  std::string profileId_;
  std::function<Preferences*()> store_;
  std::map<std::string, std::string, std::less<>> variables_;
  std::vector<std::pair<const void*, cloud::Events>> subscribers_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The stand-in for this run, from the environment.
std::shared_ptr<cloud::CloudService> MakeDesktopCloud(const EnvLookup& env);

}  // namespace eng::desktop
