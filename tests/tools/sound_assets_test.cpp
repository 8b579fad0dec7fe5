// Checks the shipped sounds: the sound list (assets/01_Sound/sounds_list.json) parses and
// covers every sound the game plays, each clip it names exists and loads and plays with
// SDL2_mixer on the dummy audio driver, effects share one loudness without clipping, the
// music loops without a seam, no clip lies unused, and all audio stays under 3 MiB.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
const fs::path kAssets = TOVELIN_ASSET_DIR;

struct Entry {
  int index = 0;
  std::string path;
  double volume = 0;
};

// The sound list as the game reads it; entries the test cannot use are reported.
std::vector<Entry> LoadList(std::string* error) {
  std::ifstream in(kAssets / "01_Sound" / "sounds_list.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json list = nlohmann::json::parse(text.str(), nullptr, false);
  std::vector<Entry> entries;
  if (list.is_discarded() || !list.is_array()) {
    *error = "sounds_list.json is not a JSON array";
    return entries;
  }
  for (const nlohmann::json& item : list) {
    if (!item.is_object() || !item.contains("INDEX") || !item["INDEX"].is_number_integer() ||
        !item.contains("FILEPATH") || !item["FILEPATH"].is_string() || !item.contains("VOLUME") ||
        !item["VOLUME"].is_number()) {
      *error = "malformed entry: " + item.dump();
      return {};
    }
    entries.push_back({item["INDEX"].get<int>(), item["FILEPATH"].get<std::string>(),
                       item["VOLUME"].get<double>()});
  }
  return entries;
}

// The clip file for an asset path: the game tries ".ogg", then ".wav".
std::optional<fs::path> ClipFile(const std::string& assetPath) {
  for (const char* extension : {".ogg", ".wav"}) {
    const fs::path file = kAssets / (assetPath + extension);
    if (fs::is_regular_file(file)) return file;
  }
  return std::nullopt;
}

bool IsMusic(int index) { return index == 1 || index == 2; }  // BGM_1, BGM_2

class SoundAssets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it too; never a real device
    entries_ = LoadList(&error_);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
      error_ += std::string(" SDL_Init: ") + SDL_GetError();
      return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
      error_ += std::string(" Mix_OpenAudio: ") + Mix_GetError();
      return;
    }
    open_ = true;
  }

  static void TearDownTestSuite() {
    if (open_) Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
    open_ = false;
  }

  void SetUp() override {
    ASSERT_FALSE(entries_.empty()) << error_;
    ASSERT_TRUE(open_) << error_;
  }

  // Frames of a clip decoded to the device format (16-bit stereo at 44.1 kHz).
  struct Decoded {
    std::vector<int16_t> left, right;
  };
  static std::optional<Decoded> Decode(const fs::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return std::nullopt;
    Decoded d;
    const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
    const size_t frames = chunk->alen / 4;
    for (size_t i = 0; i < frames; ++i) {
      d.left.push_back(pcm[2 * i]);
      d.right.push_back(pcm[2 * i + 1]);
    }
    Mix_FreeChunk(chunk);
    return d;
  }

  static inline std::vector<Entry> entries_;
  static inline std::string error_;
  static inline bool open_ = false;
};

TEST_F(SoundAssets, ListCoversEverySoundTheGamePlaysOnceWithSafePathsAndVolumes) {
  std::map<int, int> count;
  for (const Entry& e : entries_) {
    ++count[e.index];
    EXPECT_GE(e.index, 1) << e.path;  // SEF_NONE (0) is never played
    EXPECT_LE(e.index, 11) << e.path;
    EXPECT_GT(e.volume, 0.0) << e.path;
    EXPECT_LE(e.volume, 1.0) << e.path;
    // Clips live in the sound folder, named without extension; nothing climbs out.
    EXPECT_EQ(e.path.rfind("01_Sound/", 0), 0u) << e.path;
    EXPECT_EQ(e.path.find(".."), std::string::npos) << e.path;
    EXPECT_EQ(fs::path(e.path).extension(), "") << e.path;
  }
  struct Case {
    int index;
    const char* name;
  };
  const Case played[] = {{1, "BGM_1"},      {3, "SEF_BTN_1"},       {5, "WIN"},
                         {6, "PIPE_TOUCH"}, {7, "PIPE_RELEASE"},    {8, "PIPE_BACK"},
                         {9, "SPIN_WHEEL"}, {10, "SPIN_WHEEL_GET"}, {11, "RABBIT_MOVE_1"}};
  for (const Case& c : played) EXPECT_EQ(count[c.index], 1) << c.name;
  for (const auto& [index, n] : count) EXPECT_EQ(n, 1) << "index " << index << " repeated";
}

TEST_F(SoundAssets, EveryClipExistsLoadsAndPlaysOnTheDummyDriver) {
  for (const Entry& e : entries_) {
    const std::optional<fs::path> file = ClipFile(e.path);
    ASSERT_TRUE(file) << "no clip for " << e.path;
    if (IsMusic(e.index)) {
      Mix_Music* music = Mix_LoadMUS(file->c_str());
      ASSERT_NE(music, nullptr) << *file << ": " << Mix_GetError();
      EXPECT_NEAR(Mix_MusicDuration(music), 60.0, 5.0) << *file;
      EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << *file << ": " << Mix_GetError();
      Mix_HaltMusic();
      Mix_FreeMusic(music);
    } else {
      Mix_Chunk* chunk = Mix_LoadWAV(file->c_str());
      ASSERT_NE(chunk, nullptr) << *file << ": " << Mix_GetError();
      const double seconds = chunk->alen / 4.0 / kRate;
      EXPECT_GT(seconds, 0.05) << *file;
      EXPECT_LT(seconds, 3.0) << *file << ": effects stay short";
      EXPECT_GE(Mix_PlayChannel(-1, chunk, 0), 0) << *file << ": " << Mix_GetError();
      Mix_HaltChannel(-1);
      Mix_FreeChunk(chunk);
    }
  }
}

double Decibels(double x) { return 20.0 * std::log10(std::max(x, 1e-9)); }

// Peak and loudest 50 ms RMS of a channel, as fractions of full scale.
std::pair<double, double> PeakAndLoudness(const std::vector<int16_t>& s) {
  const size_t window = kRate / 20;
  double peak = 0, sum = 0, loudest = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double x = s[i] / 32768.0;
    peak = std::max(peak, std::fabs(x));
    sum += x * x;
    if (i >= window) sum -= (s[i - window] / 32768.0) * (s[i - window] / 32768.0);
    loudest = std::max(loudest, sum / static_cast<double>(std::min(i + 1, window)));
  }
  return {peak, std::sqrt(std::max(loudest, 0.0))};
}

TEST_F(SoundAssets, EffectsShareOneLoudnessAndNothingClips) {
  std::vector<double> loudness;
  for (const Entry& e : entries_) {
    const std::optional<fs::path> file = ClipFile(e.path);
    ASSERT_TRUE(file) << e.path;
    const std::optional<Decoded> d = Decode(*file);
    ASSERT_TRUE(d) << *file << ": " << Mix_GetError();
    const auto [peak, rms] = PeakAndLoudness(d->left);
    EXPECT_LT(Decibels(peak), -0.5) << *file << " clips";
    EXPECT_GT(Decibels(peak), -20.0) << *file << " is nearly silent";
    if (!IsMusic(e.index)) loudness.push_back(Decibels(rms));
  }
  ASSERT_FALSE(loudness.empty());
  const auto [low, high] = std::minmax_element(loudness.begin(), loudness.end());
  EXPECT_LT(*high - *low, 3.0) << "effects differ by " << *high - *low << " dB";
}

// The music loops from its last frame straight back to its first: its length is a whole
// number of bars to the frame, and the step across the loop point is no bigger than the
// steps around it, so there is no click.
TEST_F(SoundAssets, MusicLoopsSampleExactWithoutAClick) {
  int musicClips = 0;
  for (const Entry& e : entries_) {
    if (!IsMusic(e.index)) continue;
    ++musicClips;
    const std::optional<fs::path> file = ClipFile(e.path);
    ASSERT_TRUE(file) << e.path;
    const std::optional<Decoded> d = Decode(*file);
    ASSERT_TRUE(d) << *file << ": " << Mix_GetError();
    EXPECT_EQ(d->left.size(), 2646000u) << "24 bars at 96 beats a minute";
    for (const std::vector<int16_t>* channel : {&d->left, &d->right}) {
      const std::vector<int16_t>& s = *channel;
      ASSERT_GT(s.size(), 2048u);
      int largestNear = 1;
      for (size_t i = 1; i < 512; ++i) {
        largestNear = std::max({largestNear, std::abs(s[i] - s[i - 1]),
                                std::abs(s[s.size() - i] - s[s.size() - i - 1])});
      }
      const int seam = std::abs(s.front() - s.back());
      EXPECT_LE(seam, 2 * largestNear) << *file << ": loop point jumps by " << seam;
    }
  }
  EXPECT_EQ(musicClips, 1);
}

// A clip that no entry names is never played; it only adds to the download.
TEST_F(SoundAssets, EveryClipInTheSoundFolderIsNamedByTheList) {
  std::set<fs::path> named;
  for (const Entry& e : entries_) {
    if (std::optional<fs::path> file = ClipFile(e.path)) named.insert(*file);
  }
  for (const auto& item : fs::directory_iterator(kAssets / "01_Sound")) {
    const std::string ext = item.path().extension().string();
    if (ext == ".ogg" || ext == ".wav") {
      EXPECT_EQ(named.count(item.path()), 1u) << item.path();
    }
  }
}

TEST_F(SoundAssets, AllAudioTogetherStaysUnderThreeMebibytes) {
  uintmax_t total = 0;
  int files = 0;
  for (const auto& item : fs::recursive_directory_iterator(kAssets)) {
    const std::string ext = item.path().extension().string();
    if (item.is_regular_file() && (ext == ".ogg" || ext == ".wav")) {
      total += item.file_size();
      ++files;
    }
  }
  EXPECT_GE(files, 10);
  EXPECT_LT(total, 3u * 1024u * 1024u) << total << " bytes of audio";
}

}  // namespace
