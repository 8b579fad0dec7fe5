// Audio sources on the recording device: what plays, how one-shots overlap, what Stop,
// volume and disabling do, and which assets count as sounds.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"
#include "platform/system.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

// A mono 16-bit WAV of `frames` silent frames at `rate`.
std::string Wav(std::uint32_t frames, std::uint32_t rate = 8000) {
  // Writes the low byte first, as WAV requires, whatever the byte order of the host.
  const auto u32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  const auto u16 = [](std::uint16_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
  };
  const std::uint32_t data = frames * 2;
  // The header takes 44 bytes; the RIFF size leaves out its own first 8, hence 36 + data. The
  // fields say PCM, one channel, 2 bytes a frame. With 8000 frames at 8000 Hz the data is 16000
  // bytes at 16000 bytes a second, which is 1 s.
  return "RIFF" + u32(36 + data) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
         u32(rate * 2) + u16(2) + u16(16) + "data" + u32(data) + std::string(data, '\0');
}

// Joins a test engine, a recording device reading a temporary sound folder, and one source in the
// world. The tests act on the source and read the outcome from the device, whose voices end as the
// engine's clock is stepped.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tovelin-audio-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "01_Sound");
    std::ofstream(root_ / "01_Sound" / "win.wav", std::ios::binary) << Wav(8000);  // 1 s
    // Only the opening marker is that of an Ogg file, which is enough to load with length 0;
    // text.wav has the right extension but the wrong content and is refused.
    std::ofstream(root_ / "01_Sound" / "bgm.ogg", std::ios::binary) << "OggS-and-the-rest";
    std::ofstream(root_ / "01_Sound" / "text.wav", std::ios::binary) << "not a sound";
    assets_ = std::make_unique<Assets>(root_);
    audio_ = &fixture_.Attach<HeadlessAudioDevice>(assets_.get());
    fixture_.engine().SetAudio(audio_);
    source_ = &fixture_.world().CreateObject("Sound").AddComponent<AudioSource>();
    fixture_.Step();
  }
  void TearDown() override { fs::remove_all(root_); }

  headless::TestEngine fixture_;
  fs::path root_;
  std::unique_ptr<Assets> assets_;
  HeadlessAudioDevice* audio_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, ClipsLoadOnlyFromSoundFiles) {
  ScopedLogCapture log;
  struct Case {
    const char* path;
    bool loads;
    double length;
  } cases[] = {
      {"01_Sound/win", true, 1.0},    {"01_Sound/bgm", true, 0.0},   {"01_Sound/text", false, 0},
      {"01_Sound/missing", false, 0}, {"../01_Sound/win", false, 0},
  };
  for (const Case& c : cases) {
    auto clip = audio_->LoadClip(c.path);
    EXPECT_EQ(clip != nullptr, c.loads) << c.path;
    if (clip) {
      EXPECT_DOUBLE_EQ(clip->length(), c.length) << c.path;
    }
  }
  // One line for each of the three paths that fail; the two that load stay silent.
  EXPECT_EQ(log.lines().size(), 3u);
  // Compares the returned pointers: loading the same path again gives the same clip object.
  EXPECT_EQ(audio_->LoadClip("01_Sound/win"), audio_->LoadClip("01_Sound/win"));
}

TEST_F(AudioSourceTest, PlayRestartsOneShotsOverlapAndClipsEnd) {
  auto win = audio_->LoadClip("01_Sound/win");
  source_->clip = win;
  source_->volume = 0.5f;
  source_->Play();
  source_->Play();  // restarts: the first voice is stopped
  // The count is 1 because the first Play had no voice to stop.
  EXPECT_EQ(audio_->stopCount(), 1);
  source_->PlayOneShot(win, 0.5f);
  source_->PlayOneShot(win);
  ASSERT_EQ(audio_->played().size(), 4u);
  // Starts are recorded in order, so 0 and 1 are the two Play calls and 2 is the first one-shot:
  // source volume 0.5 times its own 0.5 gives 0.25.
  EXPECT_FLOAT_EQ(audio_->played()[2].params.volume, 0.25f);
  EXPECT_FALSE(audio_->played()[2].params.loop);
  EXPECT_TRUE(source_->isPlaying());
  fixture_.StepFor(1.05);  // the one-second clip has finished
  EXPECT_FALSE(source_->isPlaying());
  // At pitch 2 the same clip lasts half as long.
  source_->pitch = 2.0f;
  source_->Play();
  fixture_.StepFor(0.4);
  EXPECT_TRUE(source_->isPlaying());
  // At 0.4 s the clip was still inside its 0.5 s; this brings the total to 0.6 s, past the end.
  fixture_.StepFor(0.2);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, LoopsPlayUntilStoppedAndVolumeFollows) {
  source_->clip = audio_->LoadClip("01_Sound/win");
  source_->loop = true;
  source_->Play();
  source_->PlayOneShot(source_->clip, 0.5f);
  // Voice ids come from the record in starting order, the loop first and the one-shot second.
  const VoiceId loopVoice = audio_->played()[0].voice;
  const VoiceId shotVoice = audio_->played()[1].voice;
  source_->volume = 0.4f;
  // A step runs before the check so that the changed volume can reach voices already started.
  fixture_.Step();
  EXPECT_FLOAT_EQ(audio_->VolumeOf(loopVoice), 0.4f);
  // The one-shot keeps its own factor of 0.5 and still follows the source: 0.4 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(audio_->VolumeOf(shotVoice), 0.2f);
  source_->mute = true;
  fixture_.Step();
  EXPECT_FLOAT_EQ(audio_->VolumeOf(loopVoice), 0.0f);
  // Ten times the clip's length; muting silences the loop but does not end it.
  fixture_.StepFor(10);
  EXPECT_TRUE(source_->isPlaying());
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_FALSE(audio_->IsPlaying(loopVoice));
}

TEST_F(AudioSourceTest, DisablingOrDestroyingSilencesAndPlayOnAwakePlays) {
  source_->clip = audio_->LoadClip("01_Sound/win");
  source_->loop = true;
  source_->Play();
  source_->gameObject().SetActive(false);
  EXPECT_FALSE(source_->isPlaying());
  // Set while the object is inactive, so that activating it is what starts the sound; no Play call
  // follows.
  source_->playOnAwake = true;
  source_->gameObject().SetActive(true);
  EXPECT_TRUE(source_->isPlaying());
  // The id is taken before the object is destroyed, because afterwards source_ may no longer be
  // used and only the device can answer.
  const VoiceId voice = audio_->played().back().voice;
  Destroy(&source_->gameObject());
  fixture_.Step();
  EXPECT_FALSE(audio_->IsPlaying(voice));
}

TEST_F(AudioSourceTest, NothingPlaysWithoutClipDeviceOrWhileDisabled) {
  // Each test gets a new source, so it has no clip here.
  source_->Play();
  source_->PlayOneShot(nullptr);
  EXPECT_TRUE(audio_->played().empty());
  {
    ScopedLogCapture log;
    auto clip = audio_->LoadClip("01_Sound/win");
    source_->SetEnabled(false);
    source_->clip = clip;
    source_->loop = true;
    source_->Play();
    source_->PlayOneShot(clip);
    EXPECT_TRUE(audio_->played().empty());
    // Play and PlayOneShot each complain once.
    EXPECT_EQ(log.Count("cannot play while disabled"), 2u);
    // Enabled again so that in the last part only the missing device can keep the source silent.
    source_->SetEnabled(true);
    source_->clip = nullptr;
  }
  fixture_.engine().SetAudio(nullptr);
  // The device still exists and can load the clip; the engine just no longer knows it, so its
  // record can show that nothing was started.
  source_->clip = audio_->LoadClip("01_Sound/win");
  source_->Play();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(audio_->played().empty());
}

TEST_F(AudioSourceTest, BackgroundPausesTheDevice) {
  // The engine is told, not the source; the device has to follow in both directions.
  fixture_.engine().ApplicationPause(true);
  EXPECT_TRUE(audio_->paused());
  fixture_.engine().ApplicationPause(false);
  EXPECT_FALSE(audio_->paused());
}

TEST(HeadlessAudioTest, MusicIsRecordedAndReplaced) {
  // Without assets the device still hands out clips for these paths, and its clock stands at 0.
  HeadlessAudioDevice audio(nullptr, [] { return 0.0; });
  auto first = audio.LoadClip("01_Sound/bgm_1");
  auto second = audio.LoadClip("01_Sound/bgm_2");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(audio.PlayMusic(*first, {0.7f, 1.0f, true}));
  EXPECT_TRUE(audio.PlayMusic(*second, {0.7f, 1.0f, true}));
  EXPECT_EQ(audio.musicPath(), "01_Sound/bgm_2");
  // The music path names only the latest piece, while the record keeps both in starting order.
  EXPECT_EQ(audio.PlayedPaths(), (std::vector<std::string>{"01_Sound/bgm_1", "01_Sound/bgm_2"}));
  audio.StopAll();
  EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST(WavLengthTest, HeadersAreChecked) {
  // The file cut at 60 bytes keeps its 44-byte header and 16 bytes of sound; at 16000 bytes a
  // second that is 1 ms, although the header still announces 8000 bytes.
  struct Case {
    std::string bytes;
    std::optional<double> length;
  } cases[] = {
      {Wav(4000), 0.5},
      {Wav(4000).substr(0, 60), 16.0 / 16000},  // cut short: only what is there counts
      {"RIFF", std::nullopt},
      {"RIFF\x04\0\0\0WAVEdata\0\0\0\0", std::nullopt},  // data before its format
      {std::string(64, 'x'), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(WavLength(c.bytes), c.length);
  // Damaged files of every kind: a length or nothing, never a read past the end.
  Random random(5);
  const std::string good = Wav(100);
  for (int round = 0; round < 2000; ++round) {
    // Keeps 0 to 79 bytes, so the cut falls inside the 44-byte header or shortly after it.
    std::string bytes = good.substr(0, static_cast<size_t>(random.Range(0, 80)));
    // Overwrites up to five bytes at random places; an empty string has no place to pick, so the
    // loop ends at once.
    for (int k = random.Range(0, 6); k > 0 && !bytes.empty(); --k) {
      bytes[static_cast<size_t>(random.Range(0, static_cast<int>(bytes.size())))] =
          static_cast<char>(random.Range(0, 256));
    }
    const auto length = WavLength(bytes);
    // No exact length is expected, since a changed byte may leave a readable header with another
    // rate or size.
    if (length) {
      EXPECT_GE(*length, 0.0);
    }
  }
}

}  // namespace
}  // namespace eng
