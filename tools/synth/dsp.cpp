// Signal-processing kit of the sound synthesiser (see dsp.h).
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

// Supplies the arithmetic for building sounds sample by sample: pitch, buffers, noise, envelopes,
// filtering, mixing and levelling. The envelope functions depend only on their arguments, while
// Noise and Biquad carry state from one call to the next, so their samples must be drawn in order.
// Normalise relies on Measure to choose its gain.
double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Rounds to the nearest whole sample, so 0.11 s gives 4851 silent samples.
Samples MakeBuffer(double seconds) {
  return Samples(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f);
}

double SecondsOf(const Samples& samples) { return static_cast<double>(samples.size()) / kRate; }

// Zero is replaced because xorshift maps 0 to 0 and would never leave it.
Noise::Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

// The two early returns also cover an attack of 0, so the division is never reached with it.
float AttackRamp(double t, double attack) {
  if (t <= 0) return 0.0f;
  if (t >= attack) return 1.0f;
  return static_cast<float>(0.5 - 0.5 * std::cos(kPi * t / attack));
}

float FadeOut(double t, double length, double fade) {
  if (t >= length) return 0.0f;
  const double left = length - t;
  if (left >= fade) return 1.0f;
  return static_cast<float>(0.5 - 0.5 * std::cos(kPi * left / fade));
}

float ExpDecay(double t, double tau) { return static_cast<float>(std::exp(-t / tau)); }

// About 37% of the distance is left after each tau: from 520 to 900, the value at t = tau is about
// 760.
double Glide(double t, double from, double to, double tau) {
  return to + (from - to) * std::exp(-t / tau);
}

Biquad::Biquad(Kind kind, double hz, double q) : kind_(kind) { Set(hz, q); }

// Only the coefficients change and the sample history stays, so the filter can be retuned in
// mid-signal. The clamp keeps the cutoff below half the sample rate; q must be above 0.
void Biquad::Set(double hz, double q) {
  hz = std::clamp(hz, 10.0, kRate * 0.45);
  const double w = 2.0 * kPi * hz / kRate;
  const double cw = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * q);
  const double a0 = 1.0 + alpha;
  switch (kind_) {
    case Kind::LowPass:
      b0_ = (1.0 - cw) / 2.0;
      b1_ = 1.0 - cw;
      b2_ = (1.0 - cw) / 2.0;
      break;
    case Kind::HighPass:
      b0_ = (1.0 + cw) / 2.0;
      b1_ = -(1.0 + cw);
      b2_ = (1.0 + cw) / 2.0;
      break;
    case Kind::BandPass:  // peak gain 1 at the centre
      b0_ = alpha;
      b1_ = 0.0;
      b2_ = -alpha;
      break;
  }
  b0_ /= a0;
  b1_ /= a0;
  b2_ /= a0;
  a1_ = -2.0 * cw / a0;
  a2_ = (1.0 - alpha) / a0;
}

float Biquad::Process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older values move first; the other way round, both would hold the newest sample.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

void MixInto(Samples& dst, const Samples& src, double startSec, float gain, bool wrap) {
  if (dst.empty()) return;
  const long long start = std::llround(startSec * kRate);
  const long long size = static_cast<long long>(dst.size());
  for (size_t i = 0; i < src.size(); ++i) {
    long long at = start + static_cast<long long>(i);
    if (wrap) {
      at %= size;
      // The remainder of a negative number is negative in C++: in a buffer of 100, position -3
      // becomes 97.
      if (at < 0) at += size;
    } else if (at < 0 || at >= size) {
      continue;
    }
    dst[static_cast<size_t>(at)] += src[i] * gain;
  }
}

Level Measure(const Samples& samples) {
  Level level;
  const size_t window = kRate / 20;
  double sum = 0;
  double loudest = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const double x = samples[i];
    level.peak = std::max(level.peak, static_cast<float>(std::fabs(x)));
    sum += x * x;
    // The sample leaving the window is subtracted, so each step costs the same whatever the
    // window's length.
    if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
    const size_t n = std::min(i + 1, window);
    loudest = std::max(loudest, sum / static_cast<double>(n));
  }
  level.loudestRms = static_cast<float>(std::sqrt(std::max(loudest, 0.0)));
  return level;
}

float Normalise(Samples& samples, float targetRms, float peakCap) {
  const Level level = Measure(samples);
  // Silence is left as it is, which also avoids dividing by a zero peak.
  if (level.peak <= 0) return 1.0f;
  float gain = level.loudestRms > 0 ? targetRms / level.loudestRms : 1.0f;
  // With RMS 0.1, peak 0.5, target 0.18 and cap 0.89, the gains are 1.8 and 1.78, so the peak
  // decides.
  gain = std::min(gain, peakCap / level.peak);
  for (float& x : samples) x *= gain;
  return gain;
}

}  // namespace synth
