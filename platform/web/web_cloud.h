// The browser's stand-in of the cloud-save client: the desktop's local-profile cloud (the
// same sign-in card, the same answers to TOVELIN_SIGNIN, the profile and each variable a
// file) kept in its own folder on IndexedDB, "/cloud". A save counts as done only once the
// browser has stored it: its answer waits for IndexedDB, and a storage that refuses makes
// the save fail, as a phone's service does when the network fails.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/cloud.h"

namespace eng::web {

class WebCloud : public cloud::CloudService {
 public:
  // Copies the browser's files to lasting storage and answers later with the outcome.
  using Persist = std::function<void(std::function<void(bool stored)>)>;

  WebCloud(std::shared_ptr<cloud::CloudService> files, Persist persist);
  ~WebCloud() override;

  void Subscribe(const void* owner, cloud::Events events) override;
  void Unsubscribe(const void* owner) override;
  bool IsSignedIn() const override { return files_->IsSignedIn(); }
  void SignIn(std::function<void(bool)> onDone) override { files_->SignIn(std::move(onDone)); }
  void SignOut() override { files_->SignOut(); }
  std::string GetString(std::string_view name) const override { return files_->GetString(name); }
  bool SetString(std::string_view name, std::string value) override {
    return files_->SetString(name, std::move(value));
  }
  void Save() override { files_->Save(); }
  void Load() override { files_->Load(); }
  void ShowAchievements(const std::vector<cloud::Achievement>& achievements) override {
    files_->ShowAchievements(achievements);
  }
  void ShowLeaderboard(std::string_view leaderboardId, std::int64_t playerScore) override {
    files_->ShowLeaderboard(leaderboardId, playerScore);
  }

 private:
  template <class Member, class... Args>
  void Tell(Member member, Args... args);

  std::shared_ptr<cloud::CloudService> files_;
  Persist persist_;
  std::vector<std::pair<const void*, cloud::Events>> subscribers_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng::web
