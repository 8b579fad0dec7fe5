// Sound requests through the player's two switches, the sound list's duplicate and
// missing entries, and the SoundPlayer that keeps the music going across scene loads.
#include "data/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data/player_data.h"
#include "data/sound_player.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"

namespace {
namespace fs = std::filesystem;

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tovelin-sound-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "01_Sound");
    for (const char* name : {"bgm", "click", "win", "win_other", "touch"}) {
      std::ofstream(root_ / "01_Sound" / (std::string(name) + ".ogg")) << "OggS sound";
    }
    std::ofstream(root_ / "01_Sound" / "noise.wav") << "not a sound";
    WriteList(R"([
        {"INDEX": 1, "FILEPATH": "01_Sound/bgm", "VOLUME": 0.6},
        {"INDEX": 3, "FILEPATH": "01_Sound/click", "VOLUME": 0.9},
        {"INDEX": 5, "FILEPATH": "01_Sound/win", "VOLUME": 1.0},
        {"INDEX": 5, "FILEPATH": "01_Sound/win_other", "VOLUME": 0.2},
        {"INDEX": 6, "FILEPATH": "01_Sound/touch", "VOLUME": 0.5},
        {"INDEX": 7, "FILEPATH": "01_Sound/missing", "VOLUME": 0.5},
        {"INDEX": 8, "FILEPATH": "01_Sound/noise", "VOLUME": 0.5}
      ])");
    services_ = &engine_.Attach<eng::HeadlessServices>(engine_.engine(), root_);
    playerData_ = &eng::GetService<PlayerData>();
    playerData_->record().settings.musicOn = true;
    playerData_->record().settings.soundOn = true;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void WriteList(const std::string& text) {
    std::ofstream(root_ / "01_Sound" / "sounds_list.json") << text;
  }
  eng::HeadlessAudioDevice& audio() { return services_->audio; }
  PlayerSettings& config() { return playerData_->record().settings; }

  eng::ScopedLogCapture log_;
  eng::headless::TestEngine engine_;
  fs::path root_;
  eng::HeadlessServices* services_ = nullptr;
  PlayerData* playerData_ = nullptr;
};

TEST_F(SoundTest, ListKeepsTheFirstEntryOfAnIndexAndNullClipsForNonSounds) {
  Sounds sounds;
  sounds.LoadSoundList();
  ASSERT_TRUE(sounds.isLoaded());
  EXPECT_EQ(sounds.entries().size(), 6u);  // the second entry of sound 5 is left out
  EXPECT_EQ(std::count_if(log_.lines().begin(), log_.lines().end(),
                          [](const eng::LogLine& l) { return l.level == eng::LogLevel::Warning; }),
            1);  // and said, as trouble the game gets over
  ASSERT_NE(sounds.EntryFor(WIN), nullptr);
  EXPECT_EQ(sounds.EntryFor(WIN)->clipPath, "01_Sound/win");
  EXPECT_NE(sounds.EntryFor(WIN)->clip, nullptr);
  EXPECT_EQ(sounds.EntryFor(PIPE_RELEASE)->clip, nullptr);  // missing file
  EXPECT_EQ(sounds.EntryFor(PIPE_BACK)->clip, nullptr);     // not a sound
  EXPECT_EQ(sounds.EntryFor(BGM_2), nullptr);

  sounds.PlaySound(WIN, false, false);
  EXPECT_EQ(audio().PlayedPaths(), std::vector<std::string>{"01_Sound/win"});
  sounds.PlaySound(PIPE_RELEASE, false, false);  // a null clip plays nothing, quietly
  sounds.PlaySound(PIPE_BACK, false, false);
  EXPECT_EQ(audio().played().size(), 1u);
}

TEST_F(SoundTest, ValueWithoutEntryPlaysNothingAndIsSaid) {
  Sounds sounds;
  sounds.LoadSoundList();
  const size_t before = log_.lines().size();
  sounds.PlaySound(BGM_2, true, true);
  sounds.PlaySound(SPIN_WHEEL, false, false);
  EXPECT_EQ(log_.lines().size(), before + 2);
  EXPECT_TRUE(audio().played().empty());
}

TEST_F(SoundTest, SwitchesGateMusicAndEffectsSeparately) {
  struct Case {
    const char* name;
    bool music, sound;
    std::vector<std::string> played;
  } cases[] = {
      {"both on", true, true, {"01_Sound/bgm", "01_Sound/click"}},
      {"music off", false, true, {"01_Sound/click"}},
      {"sound off", true, false, {"01_Sound/bgm"}},
      {"both off", false, false, {}},
  };
  Sounds sounds;
  sounds.LoadSoundList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GetService<SoundPlayer>().StopBackgroundMusic();
    audio().ClearRecord();
    config().musicOn = c.music;
    config().soundOn = c.sound;
    sounds.PlaySound(BGM_1, true, true);
    sounds.PlaySound(SEF_BTN_1, false, false);
    EXPECT_EQ(audio().PlayedPaths(), c.played);
  }
}

TEST_F(SoundTest, MusicLoopsRestartsOnRequestAndIsLeftAloneWhenSwitchedOff) {
  Sounds sounds;
  sounds.LoadSoundList();
  sounds.PlaySound(BGM_1, true, false);  // music loops whatever the caller asks
  ASSERT_EQ(audio().played().size(), 1u);
  EXPECT_TRUE(audio().played()[0].params.loop);
  EXPECT_FLOAT_EQ(audio().played()[0].params.volume, 0.6f);
  eng::AudioSource* bgm = eng::GetService<SoundPlayer>().musicSource.get();
  ASSERT_TRUE(bgm && bgm->isPlaying());

  sounds.PlaySound(BGM_1, true, true);  // the playing track starts over
  EXPECT_EQ(audio().played().size(), 2u);
  EXPECT_EQ(audio().stopCount(), 1);

  config().musicOn = false;
  sounds.PlaySound(BGM_1, true, true);  // neither starts nor stops
  EXPECT_EQ(audio().played().size(), 2u);
  EXPECT_TRUE(bgm->isPlaying());
  config().soundOn = false;
  sounds.PlaySound(PIPE_TOUCH, false, false);
  EXPECT_TRUE(bgm->isPlaying());

  sounds.StopBackgroundMusic();
  EXPECT_FALSE(bgm->isPlaying());
}

TEST_F(SoundTest, EffectsOverlapAndALoopedEffectUsesTheSource) {
  Sounds sounds;
  sounds.LoadSoundList();
  sounds.PlaySound(PIPE_TOUCH, false, false);
  sounds.PlaySound(PIPE_TOUCH, false, false);
  ASSERT_EQ(audio().played().size(), 2u);
  EXPECT_TRUE(audio().IsPlaying(audio().played()[0].voice));  // the first still sounds
  EXPECT_FLOAT_EQ(audio().played()[1].params.volume, 0.5f);
  sounds.PlaySound(SEF_BTN_1, false, true);
  EXPECT_TRUE(audio().played().back().params.loop);
  EXPECT_EQ(eng::GetService<SoundPlayer>().effectSource->clip->path(), "01_Sound/click");
}

TEST_F(SoundTest, OnePlayerServesTheRunAndKeepsTheMusicAcrossScenes) {
  engine_.world().RegisterScene("0_Lobby", [] {});
  Sounds sounds;
  sounds.LoadSoundList();
  SoundPlayer* player = &eng::GetService<SoundPlayer>();
  EXPECT_NE(engine_.world().Find("SoundPlayer"), nullptr);
  sounds.PlaySound(BGM_1, true, true);

  ASSERT_TRUE(engine_.world().LoadScene("0_Lobby"));
  engine_.Step(2);
  EXPECT_EQ(&eng::GetService<SoundPlayer>(), player);
  EXPECT_NE(engine_.world().Find("SoundPlayer"), nullptr);
  EXPECT_TRUE(player->musicSource->isPlaying());
  EXPECT_EQ(audio().stopCount(), 0);
}

TEST_F(SoundTest, AMissingSourceMakesItsRequestsDoNothing) {
  Sounds sounds;
  sounds.LoadSoundList();
  SoundPlayer* player = &eng::GetService<SoundPlayer>();
  eng::Destroy(&player->musicSource->gameObject());
  engine_.Step();
  ASSERT_FALSE(player->musicSource);
  sounds.PlaySound(BGM_1, true, true);
  sounds.StopBackgroundMusic();
  sounds.PlaySound(WIN, false, false);
  EXPECT_EQ(audio().PlayedPaths(), std::vector<std::string>{"01_Sound/win"});
}

TEST_F(SoundTest, MissingOrBrokenListPlaysNothing) {
  for (const char* text : {"", "{not json", "{\"List_\":[]}"}) {
    SCOPED_TRACE(text);
    WriteList(text);
    eng::ScopedLogCapture log;
    Sounds sounds;
    sounds.LoadSoundList();
    EXPECT_TRUE(sounds.isLoaded());
    EXPECT_TRUE(sounds.entries().empty());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().level, eng::LogLevel::Error);  // the game has no sound at all
    sounds.PlaySound(WIN, false, false);
    EXPECT_EQ(sounds.EntryFor(WIN), nullptr);
  }
  EXPECT_TRUE(audio().played().empty());
}

}  // namespace
