// The SDL2_mixer device on the dummy driver: it loads a WAV made here, plays, stops and
// pitches it, refuses files that are not sounds, and falls back to the dummy driver when
// the configured one cannot open.
#include "platform/sdl/audio_sdl.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <fstream>

#include "platform/log.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

// A mono 16-bit sine WAV of `seconds` at 22050 Hz.
void WriteSine(const fs::path& file, double seconds) {
  const std::uint32_t rate = 22050;
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::string bytes;
  const auto put = [&](std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
  };
  bytes += "RIFF";
  put(36 + frames * 2, 4);
  bytes += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(rate, 4);
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  bytes += "data";
  put(frames * 2, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))), 2);
  }
  std::ofstream(file, std::ios::binary) << bytes;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tovelin-sdl-audio-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "01_Sound");
    WriteSine(root_ / "01_Sound" / "tone.wav", 2.0);
    std::ofstream(root_ / "01_Sound" / "broken.wav") << "RIFF but not really";
    assets_ = std::make_unique<Assets>(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  std::unique_ptr<Assets> assets_;
};

TEST_F(SdlAudioTest, DummyDriverPlaysAGeneratedWav) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlAudioDevice audio(*assets_);
  ASSERT_TRUE(audio.open());
  auto tone = audio.LoadClip("01_Sound/tone");
  ASSERT_NE(tone, nullptr);
  EXPECT_NEAR(tone->length(), 2.0, 0.01);
  EXPECT_EQ(audio.LoadClip("01_Sound/tone"), tone);

  const VoiceId voice = audio.Play(*tone, {0.5f, 1.0f, true});
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(audio.IsPlaying(voice));
  const VoiceId pitched = audio.Play(*tone, {1.0f, 1.5f, false});
  EXPECT_NE(pitched, 0u);
  EXPECT_NE(pitched, voice);
  audio.Stop(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_TRUE(audio.IsPlaying(pitched));
  EXPECT_TRUE(audio.PlayMusic(*tone, {0.5f, 1.0f, true}));
  EXPECT_TRUE(audio.IsMusicPlaying());
  audio.SetPaused(true);
  audio.SetPaused(false);
  audio.StopAll();
  EXPECT_FALSE(audio.IsPlaying(pitched));
  EXPECT_FALSE(audio.IsMusicPlaying());
}

// Paused (window hidden or unfocused), the mixing thread is held still; the looping voice
// and the music keep their place for the resume, and a device closed while paused (the
// game quit from a hidden window) still closes instead of waiting on its own thread.
TEST_F(SdlAudioTest, PausedDeviceRestsAndKeepsItsVoices) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (const bool resumeBeforeClose : {true, false}) {
    SCOPED_TRACE(resumeBeforeClose ? "resumed, then closed" : "closed while paused");
    SdlAudioDevice audio(*assets_);
    ASSERT_TRUE(audio.open());
    auto tone = audio.LoadClip("01_Sound/tone");
    ASSERT_NE(tone, nullptr);
    const VoiceId loop = audio.Play(*tone, {0.5f, 1.0f, true});
    ASSERT_TRUE(audio.PlayMusic(*tone, {0.5f, 1.0f, true}));
    audio.SetPaused(true);
    audio.SetPaused(true);  // every sound source passes the pause on
    EXPECT_TRUE(audio.resting());
    EXPECT_TRUE(audio.IsPlaying(loop));
    EXPECT_TRUE(audio.IsMusicPlaying());
    const VoiceId whilePaused = audio.Play(*tone, {1.0f, 1.0f, false});
    EXPECT_NE(whilePaused, 0u);
    if (!resumeBeforeClose) continue;
    audio.SetPaused(false);
    EXPECT_FALSE(audio.resting());
    EXPECT_TRUE(audio.IsPlaying(loop));
    EXPECT_TRUE(audio.IsPlaying(whilePaused));
    EXPECT_TRUE(audio.IsMusicPlaying());
  }
}

TEST_F(SdlAudioTest, MissingAndBrokenSoundsGiveNoClip) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlAudioDevice audio(*assets_);
  ScopedLogCapture log;
  EXPECT_EQ(audio.LoadClip("01_Sound/none"), nullptr);
  EXPECT_EQ(audio.LoadClip("01_Sound/broken"), nullptr);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SdlAudioTest, UnusableDriverFallsBackToDummyAndSaysSoOnce) {
  const char* before = getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    ScopedLogCapture log;
    SdlAudioDevice audio(*assets_);
    EXPECT_TRUE(audio.open());
    EXPECT_EQ(audio.driver(), "dummy");
    EXPECT_EQ(log.Count("playing silently on the dummy driver"), 1u);
    auto tone = audio.LoadClip("01_Sound/tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_NE(audio.Play(*tone, {}), 0u);
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
}

}  // namespace
}  // namespace eng
