// Small signal-processing kit of the sound synthesiser: buffers, seeded noise,
// envelopes, filters, mixing and loudness measurement. Everything is deterministic.
#pragma once

#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

double MidiToHz(double midi);
Samples MakeBuffer(double seconds);
double SecondsOf(const Samples& samples);

// xorshift32 noise: the same seed always gives the same sequence.
class Noise {
 public:
  explicit Noise(uint32_t seed);
  float Next();  // uniform in [-1, 1)

 private:
  uint32_t state_;
};

// Smooth rise from 0 to 1 over `attack` seconds (half a cosine), 1 afterwards.
float AttackRamp(double t, double attack);
// 1 until `length - fade`, then a smooth fall to 0 at `length`.
float FadeOut(double t, double length, double fade);
float ExpDecay(double t, double tau);
// Exponential glide from `from` to `to` with time constant `tau`.
double Glide(double t, double from, double to, double tau);

// Biquad filter after the usual audio-EQ formulas; the cutoff may change per sample.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  Biquad(Kind kind, double hz, double q);
  void Set(double hz, double q);
  float Process(float x);

 private:
  Kind kind_;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Adds `src` into `dst` from `startSec` on, scaled by `gain`. With `wrap`, samples past
// the end of `dst` continue at its start, so a looped track stays seamless.
void MixInto(Samples& dst, const Samples& src, double startSec, float gain, bool wrap);

struct Level {
  float peak = 0;        // largest absolute sample
  float loudestRms = 0;  // RMS of the loudest 50 ms window
};
Level Measure(const Samples& samples);

// Scales so that the loudest 50 ms window reaches `targetRms`, unless that would push the
// peak above `peakCap`; then the peak decides. Returns the gain applied.
float Normalise(Samples& samples, float targetRms, float peakCap);

}  // namespace synth
