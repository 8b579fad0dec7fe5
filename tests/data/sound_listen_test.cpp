// The shipped sound list through the real mixer (on SDL's silent "dummy" driver when there
// is no sound card): every sound the game asks for has a clip that loads and starts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "data/sound_manager.h"
#include "data/sound_player.h"
#include "data/user_data_manager.h"
#include "platform/assets.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"
#include "platform/sdl/audio_sdl.h"

namespace {

TEST(SoundListen, EverySoundTheGameRequestsLoadsAndPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::ScopedLogCapture log;
  eng::headless::TestEngine engine;
  auto& services = engine.Attach<eng::HeadlessServices>(engine.engine(), TOVELIN_ASSET_DIR);
  eng::SdlAudioDevice mixer(services.assets);
  ASSERT_TRUE(mixer.open()) << "no audio device, not even the dummy driver";
  engine.engine().SetAudio(&mixer);
  auto& users = eng::GetService<UserData_Manager>();
  users.ZT_sUserInfo_->sConfig.bIsPlayMusic = true;
  users.ZT_sUserInfo_->sConfig.bIsPlaySound = true;

  SoundManager sounds;
  sounds.LoadSound();
  EXPECT_FALSE(log.Contains("동일한 사운드 인덱스가 존재 합니다."));

  // Every value the game asks for has an entry.
  for (SOUND_EF_TYPE sn : {BGM_1, SEF_BTN_1, WIN, PIPE_TOUCH, PIPE_RELEASE, PIPE_BACK, SPIN_WHEEL,
                           SPIN_WHEEL_GET, RABBIT_MOVE_1}) {
    EXPECT_NE(sounds.GetAudioInfoData(sn), nullptr) << SOUND_EF_TYPE_Name(sn);
  }
  // Every entry's clip loads and starts, music on the music source.
  for (const auto& [index, entry] : sounds.SoundList_) {
    const SOUND_EF_TYPE sn = static_cast<SOUND_EF_TYPE>(index);
    SCOPED_TRACE(SOUND_EF_TYPE_Name(sn));
    ASSERT_NE(entry.Clip_, nullptr) << entry.FILEPATH;
    EXPECT_GT(entry.VOLUME, 0.0f);
    EXPECT_GT(entry.Clip_->length(), 0.0);
    const bool music = sn == BGM_1 || sn == BGM_2;
    sounds.PlaySound(sn, music, false);
    SoundPlayer* player = &eng::GetService<SoundPlayer>();
    eng::AudioSource* source = music ? player->BGMSound_.get() : player->EffectSound_.get();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
  }
  EXPECT_FALSE(log.Contains(" is null"));
  engine.engine().SetAudio(nullptr);
}

}  // namespace
