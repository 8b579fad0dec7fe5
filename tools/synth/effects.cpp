// Recipes of the game's sound effects (see effects.h). Each builds its sound from the
// voices of instruments.h; noise always comes from a fixed seed.
#include "effects.h"

#include <cmath>

#include "instruments.h"

namespace synth {
namespace {

// Loudest 50 ms of every effect at about -15 dBFS RMS; peaks never above -1 dBFS.
constexpr float kTargetRms = 0.18f;
constexpr float kPeakCap = 0.89f;

// A friendly "pop": a short tone sliding down, with a tiny bright tick on top.
Samples ButtonClick(double hz, uint32_t seed) {
  Noise noise(seed);
  Samples out = MakeBuffer(0.11);
  MixInto(out, Blip(hz, hz * 0.68, 0.018, 0.022, 0.11, 0.18f), 0.0, 1.0f, false);
  MixInto(out, NoiseHit(noise, 3200.0, 3.0, 0.003, 0.02), 0.0, 0.35f, false);
  return out;
}

// Lifting a pipe: a light rising "plip" over a small wooden knock.
Samples PipeTouch() {
  Noise noise(0x7001u);
  Samples out = MakeBuffer(0.16);
  MixInto(out, NoiseHit(noise, 1700.0, 9.0, 0.012, 0.06), 0.0, 0.9f, false);
  MixInto(out, Blip(520.0, 900.0, 0.03, 0.045, 0.16, 0.1f), 0.004, 0.8f, false);
  return out;
}

// Setting a pipe down: a hollow wooden "tok", then a little water bloop as it connects.
Samples PipeRelease() {
  Noise noise(0x7002u);
  Samples out = MakeBuffer(0.3);
  MixInto(out, NoiseHit(noise, 850.0, 10.0, 0.02, 0.09), 0.0, 1.0f, false);
  MixInto(out, Blip(340.0, 250.0, 0.03, 0.05, 0.2, 0.25f), 0.0, 0.9f, false);
  MixInto(out, Blip(620.0, 1350.0, 0.025, 0.035, 0.12, 0.0f), 0.075, 0.35f, false);
  return out;
}

// Taking every pipe back: an airy whoosh with three falling wooden ticks.
Samples PipeBack() {
  Noise noise(0x7003u);
  Samples out = MakeBuffer(0.75);
  MixInto(out, Whoosh(noise, 2600.0, 450.0, 0.16, 0.7), 0.0, 1.6f, false);
  const double notes[] = {79.0, 76.0, 72.0};  // G5, E5, C5
  for (int k = 0; k < 3; ++k) {
    MixInto(out, Mallet(MidiToHz(notes[k]), 0.05, 0.8f), 0.05 + 0.12 * k, 0.45f, false);
  }
  return out;
}

// The wheel turning: one tick per slot passed. The wheel slows with an out-quad curve over
// 2.5 s and passes about 50 slots, so tick k falls at T (1 - sqrt(1 - k / N)); a soft
// rumble follows its speed.
Samples SpinWheel() {
  constexpr double kTurnSec = 2.5;
  constexpr int kTicks = 50;
  Noise noise(0x7004u);
  Samples out = MakeBuffer(kTurnSec + 0.15);
  for (int k = 1; k <= kTicks; ++k) {
    const double at = kTurnSec * (1.0 - std::sqrt(1.0 - static_cast<double>(k) / kTicks));
    const float accent = 0.75f + 0.25f * static_cast<float>(k) / kTicks;
    MixInto(out, NoiseHit(noise, 2400.0 + 40.0 * (k % 3), 6.0, 0.005, 0.03), at, accent, false);
    MixInto(out, Blip(1500.0, 1250.0, 0.01, 0.008, 0.03, 0.0f), at, 0.35f * accent, false);
  }
  Biquad low(Biquad::Kind::LowPass, 380.0, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double speed = t < kTurnSec ? 1.0 - t / kTurnSec : 0.0;
    out[i] += low.Process(noise.Next()) * static_cast<float>(0.25 * speed) * AttackRamp(t, 0.05);
  }
  return out;
}

// The prize: a bright two-note bell "ding-ding" with a soft sparkle above.
Samples SpinWheelGet() {
  Samples out = MakeBuffer(0.95);
  MixInto(out, Bell(MidiToHz(79.0), 0.8), 0.0, 0.8f, false);    // G5
  MixInto(out, Bell(MidiToHz(84.0), 0.85), 0.09, 1.0f, false);  // C6
  const double sparkle[] = {91.0, 96.0, 100.0};                 // G6, C7, E7
  for (int k = 0; k < 3; ++k) {
    MixInto(out, Bell(MidiToHz(sparkle[k]), 0.4), 0.16 + 0.05 * k, 0.18f, false);
  }
  return out;
}

// Stage won: a rising C-major mallet arpeggio into a warm horn chord with a bell on top
// and a twinkle that fades away.
Samples Win() {
  constexpr double kLength = 2.5;
  Samples out = MakeBuffer(kLength);
  const double arpeggio[] = {72.0, 76.0, 79.0};  // C5, E5, G5
  for (int k = 0; k < 3; ++k) {
    MixInto(out, Mallet(MidiToHz(arpeggio[k]), 0.12, 1.0f), 0.11 * k, 0.8f, false);
  }
  const double chord[] = {60.0, 64.0, 67.0, 72.0};  // C4 E4 G4 C5
  for (double note : chord) MixInto(out, Horn(MidiToHz(note), 1.35), 0.33, 0.32f, false);
  MixInto(out, Horn(MidiToHz(48.0), 1.35), 0.33, 0.22f, false);  // C3 underneath
  MixInto(out, Bell(MidiToHz(84.0), 1.6), 0.33, 0.7f, false);    // C6
  const double twinkle[] = {88.0, 91.0, 96.0, 100.0};            // E6 G6 C7 E7
  for (int k = 0; k < 4; ++k) {
    MixInto(out, Bell(MidiToHz(twinkle[k]), 0.6), 0.55 + 0.09 * k, 0.2f, false);
  }
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] *= FadeOut(static_cast<double>(i) / kRate, kLength, 0.5);
  }
  return out;
}

// A rabbit hop: a soft springy rise for the jump and a light padded landing.
Samples RabbitMove() {
  Noise noise(0x7005u);
  Samples out = MakeBuffer(0.24);
  MixInto(out, Blip(260.0, 600.0, 0.04, 0.05, 0.13, 0.12f), 0.0, 0.7f, false);
  MixInto(out, Blip(150.0, 90.0, 0.02, 0.03, 0.09, 0.1f), 0.13, 0.8f, false);
  MixInto(out, NoiseHit(noise, 700.0, 1.2, 0.015, 0.06), 0.13, 0.35f, false);
  return out;
}

// Rounds off the very top of the spectrum, then brings the effect to the common loudness.
Clip Finish(const char* name, Samples samples) {
  Biquad soft(Biquad::Kind::LowPass, 10000.0, 0.6);
  for (float& x : samples) x = soft.Process(x);
  Normalise(samples, kTargetRms, kPeakCap);
  return Clip{name, std::move(samples), {}};
}

}  // namespace

std::vector<Clip> MakeEffects() {
  std::vector<Clip> clips;
  clips.push_back(Finish("SEF_BTN_1", ButtonClick(1100.0, 0x7101u)));
  clips.push_back(Finish("SEF_BTN_2", ButtonClick(760.0, 0x7102u)));
  clips.push_back(Finish("WIN", Win()));
  clips.push_back(Finish("PIPE_TOUCH", PipeTouch()));
  clips.push_back(Finish("PIPE_RELEASE", PipeRelease()));
  clips.push_back(Finish("PIPE_BACK", PipeBack()));
  clips.push_back(Finish("SPIN_WHEEL", SpinWheel()));
  clips.push_back(Finish("SPIN_WHEEL_GET", SpinWheelGet()));
  clips.push_back(Finish("RABBIT_MOVE_1", RabbitMove()));
  return clips;
}

}  // namespace synth
