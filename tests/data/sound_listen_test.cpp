// The shipped sound list through the real mixer (on SDL's silent "dummy" driver when there
// is no sound card): every sound the game asks for has a clip that loads and starts.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "data/player_data.h"
#include "data/sound_player.h"
#include "data/sounds.h"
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
  auto& playerData = eng::GetService<PlayerData>();
  playerData.record().settings.musicOn = true;
  playerData.record().settings.soundOn = true;

  Sounds sounds;
  sounds.LoadSoundList();
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;  // no sound named twice

  // Every value the game asks for has an entry.
  for (SoundId sound : {BGM_1, SEF_BTN_1, WIN, PIPE_TOUCH, PIPE_RELEASE, PIPE_BACK, SPIN_WHEEL,
                        SPIN_WHEEL_GET, RABBIT_MOVE_1}) {
    EXPECT_NE(sounds.EntryFor(sound), nullptr) << SoundName(sound);
  }
  // Every entry's clip loads and starts, music on the music source.
  for (const auto& [index, entry] : sounds.entries()) {
    const SoundId sound = static_cast<SoundId>(index);
    SCOPED_TRACE(SoundName(sound));
    ASSERT_NE(entry.clip, nullptr) << entry.clipPath;
    EXPECT_GT(entry.volume, 0.0f);
    EXPECT_GT(entry.clip->length(), 0.0);
    const bool music = sound == BGM_1 || sound == BGM_2;
    sounds.PlaySound(sound, music, false);
    SoundPlayer* player = &eng::GetService<SoundPlayer>();
    eng::AudioSource* source = music ? player->musicSource.get() : player->effectSource.get();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
  }
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;  // none missing
  engine.engine().SetAudio(nullptr);
}

}  // namespace
