// The local-profile cloud: sign-in card and profile, variable files, the service screens.
#include "platform/desktop/desktop_cloud.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/desktop/desktop_service_overlay.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace eng::desktop {
namespace {

// Keeps a player account and a set of named texts in one local folder, with the signed-in state
// held apart in the preference store. The constructor picks up a stored profile; SignIn decides by
// mode or asks, and an accepted answer ends in FinishSignIn, which stores the profile before it
// records its id as the account. SetString and GetString touch only the map in memory, while Save
// and Load move that map to and from the files and need a signed-in player. Results reach
// subscribers through Notify, which posts them for later instead of calling inside the request.
constexpr std::size_t kMaxProfileBytes = 64 * 1024;

// The parameter is unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 may have.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Sixteen random hex digits give 64 bits, so profiles made on different computers need no common
// counter to get different ids.
std::string NewProfileId() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (int k = 0; k < 16; ++k) id.push_back("0123456789abcdef"[digit(device)]);
  return id;
}

// An existing folder is no error for create_directories, so this can run before each write. The
// second test makes sure that what is there now really is a folder.
bool EnsureFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) {
    LogError("the cloud folder " + folder.string() + " cannot be used" +
             (ec ? " (" + ec.message() + ")" : std::string()));
    return false;
  }
  return true;
}

}  // namespace

SignInMode ParseSignInMode(const std::optional<std::string>& value) {
  if (!value) return SignInMode::Ask;
  const std::string v = Lower(*value);
  if (v == "ask") return SignInMode::Ask;
  if (v == "accept") return SignInMode::Accept;
  if (v == "refuse") return SignInMode::Refuse;
  if (v == "fail") return SignInMode::Fail;
  LogWarning("TOVELIN_SIGNIN has the unknown value \"" + *value +
             "\" (ask, accept, refuse or fail); the player is asked");
  return SignInMode::Ask;
}

// A variable set to an empty text counts as unset. An empty data folder is passed on as empty,
// because appending to it would give the relative path "cloud" under the working directory.
std::filesystem::path ResolveCloudFolder(const EnvLookup& env) {
  if (auto dir = env("TOVELIN_CLOUD_DIR"); dir && !dir->empty()) return *dir;
  const std::filesystem::path data = ResolveDataFolder(env);
  return data.empty() ? data : data / "cloud";
}

std::string LocalPlayerName(const EnvLookup& env) {
  if (auto user = env("USER"); user && !user->empty() && user->size() <= 64) return *user;
  return "Player";
}

// Save joins these names to the folder and Load filters by them. As '.' is refused, "profile.json"
// can't be taken for a variable, and as '/' is refused, a name can't lead into another folder.
bool IsCloudVariableName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; });
}

DesktopCloud::DesktopCloud(std::filesystem::path folder, SignInMode mode, std::string playerName,
                           std::function<Preferences*()> store)
    : folder_(std::move(folder)),
      mode_(mode),
      playerName_(std::move(playerName)),
      store_(std::move(store)) {
  // The engine is looked up at each call rather than once here, so the cloud may be built before
  // an engine runs.
  if (!store_) {
    store_ = [] {
      Engine* engine = CurrentEngine();
      return engine ? engine->preferences() : nullptr;
    };
  }
  // The profile of an earlier sign-in (on this computer or one syncing the folder).
  if (folder_.empty()) return;
  const std::filesystem::path file = folder_ / kProfileFile;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::string error;
  auto text = ReadSmallFile(file, kMaxProfileBytes, &error);
  const auto profile = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  // The object test comes first because value() throws on other kinds of JSON. Text that does not
  // parse gives a discarded value, which fails the same test, as does a file that could not be
  // read.
  if (!profile.is_object() || !profile.value("id", nlohmann::json()).is_string() ||
      profile["id"].get<std::string>().empty()) {
    LogWarning("the local cloud profile " + file.string() +
               " is damaged; a sign-in makes a new one");
    return;
  }
  profileId_ = profile["id"].get<std::string>();
  if (auto name = profile.value("name", nlohmann::json()); name.is_string() && !name.empty()) {
    playerName_ = name.get<std::string>();
  }
}

// The account key must match the id of the profile held here, so a key left from another profile
// counts as signed out. The test for an empty id keeps an empty stored text from matching when
// there is no profile.
bool DesktopCloud::IsSignedIn() const {
  Preferences* store = store_();
  return store != nullptr && !profileId_.empty() && store->GetString(kAccountKey) == profileId_;
}

// The owner is only compared as a key and never dereferenced. Subscribing again replaces the
// earlier handlers, so one owner is not told twice.
void DesktopCloud::Subscribe(const void* owner, cloud::Events events) {
  Unsubscribe(owner);
  subscribers_.emplace_back(owner, std::move(events));
}

void DesktopCloud::Unsubscribe(const void* owner) {
  std::erase_if(subscribers_, [owner](const auto& s) { return s.first == owner; });
}

// The arguments are copied into the posted action, which may outlive this object; the weak pointer
// expires with it and is tested before any member is read. Subscribers are taken at delivery, so
// one who joined after the posting is told too.
template <class Member, class... Args>
void DesktopCloud::Notify(Member member, Args... args) {
  std::weak_ptr<bool> alive = alive_;
  ServiceOverlay::PostLater([this, alive, member, args...] {
    if (alive.expired()) return;
    // Handlers may subscribe or unsubscribe while they run.
    auto subscribers = subscribers_;
    for (auto& [owner, events] : subscribers) {
      if (auto& handler = events.*member) handler(args...);
    }
  });
}

bool DesktopCloud::StoreProfile() {
  if (folder_.empty()) {
    LogError("there is no cloud folder (neither TOVELIN_CLOUD_DIR nor a data folder)");
    return false;
  }
  if (!EnsureFolder(folder_)) return false;
  const std::filesystem::path file = folder_ / kProfileFile;
  // An id is made only when none is known and stays in memory if the write fails, so a second
  // attempt uses the same one.
  if (profileId_.empty()) profileId_ = NewProfileId();
  nlohmann::ordered_json profile{{"id", profileId_}, {"name", playerName_}};
  // With the replace handler, a player name that is not valid UTF-8 is stored with substitute
  // characters; the default handler would throw. The ordered object keeps "id" before "name",
  // which makes the text comparisons below dependable.
  const std::string text = profile.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string error;
  auto stored = ReadSmallFile(file, kMaxProfileBytes, &error);
  if (stored && *stored == text) return true;
  if (!WriteFileAtomically(file, text, &error)) {
    LogError("the local cloud profile cannot be stored (" + error + ")");
    return false;
  }
  // Only a profile that reads back as written counts.
  auto back = ReadSmallFile(file, kMaxProfileBytes, &error);
  if (!back || *back != text) {
    LogError("the local cloud profile does not read back as written" +
             (back ? std::string() : " (" + error + ")"));
    return false;
  }
  return true;
}

void DesktopCloud::SignIn(std::function<void(bool)> onDone) {
  std::weak_ptr<bool> alive = alive_;
  // All accepting paths end here, perhaps long after the call, since the card waits for the
  // player. If the cloud has gone by then, the caller still gets its answer, as a refusal.
  auto finish = [this, alive, onDone](bool accepted) {
    if (alive.expired()) {
      if (onDone) onDone(false);
      return;
    }
    FinishSignIn(accepted, onDone);
  };
  if (IsSignedIn()) {
    ServiceOverlay::PostLater([onDone] {
      if (onDone) onDone(true);
    });
    return;
  }
  switch (mode_) {
    case SignInMode::Ask:
      if (CurrentEngine() == nullptr) break;
      ServiceOverlay::Get().ShowSignInDialog(playerName_, finish);
      return;
    case SignInMode::Accept:
      ServiceOverlay::PostLater([finish] { finish(true); });
      return;
    case SignInMode::Refuse:
      LogInfo("the sign-in is refused, as TOVELIN_SIGNIN=refuse asks");
      break;
    case SignInMode::Fail:
      LogWarning("the sign-in fails, as TOVELIN_SIGNIN=fail asks");
      break;
  }
  ServiceOverlay::PostLater([onDone] {
    if (onDone) onDone(false);
  });
}

// The profile goes to disk before the account key is set, so the key never names a profile that
// failed to be stored. The answer reads the state again instead of trusting `accepted`: an
// accepted sign-in whose profile could not be written answers false. As Notify only posts, onDone
// runs before the subscribers hear of the change.
void DesktopCloud::FinishSignIn(bool accepted, std::function<void(bool)> onDone) {
  if (accepted && !IsSignedIn()) {
    Preferences* store = store_();
    if (store == nullptr) {
      LogError("there is no preference store to keep the sign-in in; the player stays signed out");
    } else if (StoreProfile() && store->SetString(kAccountKey, profileId_)) {
      LogInfo("signed in to the cloud as " + playerName_);
      Notify(&cloud::Events::signedInChanged, true);
    }
  }
  if (onDone) onDone(accepted && IsSignedIn());
}

// Only the account key is removed. The profile id, its file and the variables in memory stay, so a
// later sign-in returns to the same profile. The event carries the state read back, which is still
// true if the key could not be deleted.
void DesktopCloud::SignOut() {
  Preferences* store = store_();
  if (store != nullptr && store->HasKey(kAccountKey) && !store->DeleteKey(kAccountKey)) {
    LogError("the sign-out could not be stored; the player stays signed in");
  }
  Notify(&cloud::Events::signedInChanged, IsSignedIn());
}

std::string DesktopCloud::GetString(std::string_view name) const {
  auto it = variables_.find(name);
  return it == variables_.end() ? std::string() : it->second;
}

bool DesktopCloud::SetString(std::string_view name, std::string value) {
  if (!IsCloudVariableName(name)) {
    LogError("\"" + std::string(name) + "\" is no cloud variable name; nothing is kept");
    return false;
  }
  variables_.insert_or_assign(std::string(name), std::move(value));
  return true;
}

void DesktopCloud::Save() {
  const bool signedIn = IsSignedIn();
  // The folder is made only for a signed-in player. The loop below stops at the first failed
  // write; files replaced before it keep their new contents.
  bool ok = signedIn && EnsureFolder(folder_);
  if (!signedIn) LogWarning("nothing is saved in the cloud without a signed-in player");
  // Written before the answer is posted: success means the files are on the disk.
  for (const auto& [name, value] : variables_) {
    if (!ok) break;
    std::string error;
    if (!WriteFileAtomically(folder_ / name, value, &error)) {
      LogError("the cloud save failed (" + error + ")");
      ok = false;
    }
  }
  if (ok) LogInfo("the cloud save is kept in " + folder_.string());
  Notify(&cloud::Events::saveComplete, ok);
}

void DesktopCloud::Load() {
  if (!IsSignedIn()) {
    LogWarning("nothing is loaded from the cloud without a signed-in player");
    Notify(&cloud::Events::loadComplete, false);
    return;
  }
  // Files are gathered in a separate map so that a failure halfway can't mix old and new values. A
  // folder that does not exist yet counts as an empty save: the load succeeds and leaves no
  // variables.
  std::map<std::string, std::string, std::less<>> loaded;
  bool ok = true;
  std::error_code ec;
  if (std::filesystem::is_directory(folder_, ec)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
      const std::string name = entry.path().filename().string();
      // This passes over the profile, whose name has a dot, along with subfolders and foreign
      // files.
      if (!IsCloudVariableName(name) || !entry.is_regular_file()) continue;
      std::string error;
      auto text = ReadSmallFile(entry.path(), kMaxVariableBytes, &error);
      if (!text) {
        LogError("the cloud load failed (" + error + ")");
        ok = false;
        break;
      }
      loaded.emplace(name, std::move(*text));
    }
    if (ec) {
      LogError("the cloud folder " + folder_.string() + " cannot be read (" + ec.message() + ")");
      ok = false;
    }
  }
  // A failed load keeps the variables as they were.
  if (ok) variables_ = std::move(loaded);
  Notify(&cloud::Events::loadComplete, ok);
}

void DesktopCloud::ShowAchievements(const std::vector<cloud::Achievement>& achievements) {
  // The overlay lives on a canvas of the running engine, so both an engine and a signed-in player
  // are needed before it is touched.
  if (!IsSignedIn() || CurrentEngine() == nullptr) {
    LogWarning("the achievements are shown only to a signed-in player");
    return;
  }
  ServiceOverlay::Get().ShowAchievements(achievements);
}

void DesktopCloud::ShowLeaderboard(std::string_view leaderboardId, std::int64_t playerScore) {
  if (!IsSignedIn() || CurrentEngine() == nullptr) {
    LogWarning("the leaderboard is shown only to a signed-in player");
    return;
  }
  LogInfo("the leaderboard " + std::string(leaderboardId) + " is shown");
  // The board has a single row: the local player, at rank 1 with the score passed in.
  ServiceOverlay::Get().ShowLeaderboard("World rank", {{1, playerName_, playerScore, true}});
}

std::shared_ptr<cloud::CloudService> MakeDesktopCloud(const EnvLookup& env) {
  return std::make_shared<DesktopCloud>(
      ResolveCloudFolder(env), ParseSignInMode(env("TOVELIN_SIGNIN")), LocalPlayerName(env));
}

}  // namespace eng::desktop
