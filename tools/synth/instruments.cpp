// The synthesiser's voices (see instruments.h). Every voice starts and ends at zero,
// so placing it anywhere never clicks.
#include "instruments.h"

#include <array>
#include <cmath>

namespace synth {
namespace {

// Builds each sound sample by sample, either by adding sines or by filtering noise, and shapes it
// with attack, decay and fade curves. Mallet, Pluck and Bell only fill a table of partials and
// leave the rendering to Partials, while Pad and Horn weight their harmonics with Slope. The
// remaining voices run their own loops. The tonal voices keep nothing between calls; the noise
// voices draw from the generator their caller passes in, so calls sharing one continue the same
// stream.
constexpr double kTwoPi = 2.0 * kPi;

struct Partial {
  double ratio;
  double amp;
  double tau;  // seconds
};

// Renders decaying sine partials of `hz`, with a short attack and a final fade.
Samples Partials(double hz, const Partial* partials, size_t count, double lengthSec,
                 double attackSec, double fadeSec) {
  Samples out = MakeBuffer(lengthSec);
  for (size_t p = 0; p < count; ++p) {
    const double f = hz * partials[p].ratio;
    // A sine above half of kRate would fold back as a wrong, lower pitch, so partials near that
    // limit are dropped. At 44100 samples a second the limit is 19845 Hz, which removes Mallet's
    // ratio 10 partial from 1984.5 Hz upwards.
    if (f >= kRate * 0.45) continue;
    const double step = kTwoPi * f / kRate;
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      out[i] += static_cast<float>(partials[p].amp * std::sin(step * static_cast<double>(i)) *
                                   std::exp(-t / partials[p].tau));
    }
  }
  // The attack and fade are applied once to the finished sum, so all partials share them while
  // each keeps its own tau.
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[i] *= AttackRamp(t, attackSec) * FadeOut(t, lengthSec, fadeSec);
  }
  return out;
}

// Gain of harmonic n of `hz` under a gentle two-pole slope at `cutoffHz`.
double Slope(int n, double hz, double cutoffHz) {
  // At the cutoff r is 1 and the gain 0.5; an octave higher r is 2 and the gain 0.2.
  const double r = n * hz / cutoffHz;
  return 1.0 / (1.0 + r * r);
}

}  // namespace

Samples Mallet(double hz, double holdSec, float brightness) {
  // Longer notes ring longer, up to a limit: a hold of 0.4 s gives 0.28 s, and from 1.08 s on it
  // stays at 0.45 s.
  const double body = std::min(0.45, 0.18 + holdSec * 0.25);
  const std::array<Partial, 4> partials{{
      {1.0, 1.0, body},
      {2.0, 0.12, body * 0.5},
      {3.99, 0.28 * brightness, 0.07},
      {10.0, 0.06 * brightness, 0.018},
  }};
  return Partials(hz, partials.data(), partials.size(), std::min(1.6, holdSec + 0.9), 0.002, 0.08);
}

Samples Pluck(double hz, double holdSec, float brightness) {
  std::array<Partial, 7> partials{};
  for (int n = 1; n <= 7; ++n) {
    // With brightness 0.4 the base is 0.63, so harmonic 2 gets amplitude 0.315 and a tau of about
    // 0.52 s against 0.9 s for the fundamental.
    partials[n - 1] = {static_cast<double>(n), std::pow(0.55 + 0.2 * brightness, n - 1) / n,
                       0.9 / std::pow(n, 0.8)};
  }
  return Partials(hz, partials.data(), partials.size(), std::min(1.8, holdSec + 1.0), 0.003, 0.15);
}

Samples Pad(double hz, double holdSec) {
  const double attack = 0.45;
  const double release = 0.9;
  const double length = holdSec + release;
  Samples out = MakeBuffer(length);
  // The small offsets make the voices beat slowly against each other: at 440 Hz the outer two lie
  // about 3.3 Hz apart.
  const std::array<double, 3> detune{-0.0035, 0.0, 0.0041};
  const std::array<double, 3> start{0.0, 0.33, 0.71};  // phase offsets, in cycles
  for (size_t v = 0; v < detune.size(); ++v) {
    const double f = hz * (1.0 + detune[v]);
    // The harmonic count follows the pitch: at 261.6 Hz the undetuned voice gets 19. The frequency
    // must be above zero, or this loop would not end.
    for (int n = 1; n * f < 5000.0; ++n) {
      const double amp = Slope(n, f, 1100.0) / n;
      const double step = kTwoPi * n * f / kRate;
      // Scaling the offset by n shifts the whole waveform in time and keeps its shape; one fixed
      // phase for all harmonics would change it.
      const double phase = kTwoPi * n * start[v];
      for (size_t i = 0; i < out.size(); ++i) {
        out[i] += static_cast<float>(amp * std::sin(phase + step * static_cast<double>(i)));
      }
    }
  }
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Dividing by 3 makes up for summing three voices.
    out[i] *= static_cast<float>(AttackRamp(t, attack) * FadeOut(t, length, release) / 3.0);
  }
  return out;
}

Samples Bass(double hz, double holdSec) {
  const double length = holdSec + 0.15;
  Samples out = MakeBuffer(length);
  const double step = kTwoPi * hz / kRate;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double ph = step * static_cast<double>(i);
    const double tone = std::sin(ph) + 0.22 * std::sin(2 * ph) + 0.07 * std::sin(3 * ph);
    // The level sinks from 1.0 towards 0.6, so the note has a stressed start and then holds until
    // the fade.
    const double env = 0.6 + 0.4 * std::exp(-t / 0.25);
    out[i] = static_cast<float>(tone * env * AttackRamp(t, 0.006) * FadeOut(t, length, 0.15));
  }
  return out;
}

Samples Bell(double hz, double lengthSec) {
  const std::array<Partial, 5> partials{{
      {1.0, 1.0, 0.7},
      {2.0, 0.35, 0.45},
      {2.76, 0.3, 0.3},
      {5.4, 0.14, 0.15},
      {8.93, 0.06, 0.07},
  }};
  return Partials(hz, partials.data(), partials.size(), lengthSec, 0.0015, 0.2);
}

Samples Horn(double hz, double holdSec) {
  const double release = 0.7;
  const double length = holdSec + release;
  Samples out = MakeBuffer(length);
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A slow, shallow vibrato that fades in; the brightness opens over the first
    // quarter second and then settles a little.
    const double vibrato = 1.0 + 0.004 * std::sin(kTwoPi * 5.0 * t) * (1.0 - std::exp(-t / 0.4));
    // Phase is summed step by step because the frequency varies; multiplying the current frequency
    // by t would make the pitch swing grow with time.
    phase += kTwoPi * hz * vibrato / kRate;
    // Starts at 600 Hz, reaches about 1860 Hz after a quarter second and settles towards 1720 Hz.
    const double cutoff =
        600.0 + 1600.0 * (1.0 - std::exp(-t / 0.12)) * (0.7 + 0.3 * std::exp(-t / 0.6));
    double tone = 0;
    // The limit uses the steady hz, not the vibrato, so no harmonic switches on or off in
    // mid-note.
    for (int n = 1; n * hz < 6000.0; ++n) tone += Slope(n, hz, cutoff) / n * std::sin(n * phase);
    out[i] = static_cast<float>(tone * AttackRamp(t, 0.04) * FadeOut(t, length, release));
  }
  return out;
}

Samples Blip(double fromHz, double toHz, double glideTau, double tau, double lengthSec,
             float second) {
  Samples out = MakeBuffer(lengthSec);
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += kTwoPi * Glide(t, fromHz, toHz, glideTau) / kRate;
    const double tone = std::sin(phase) + second * std::sin(2 * phase);
    out[i] = static_cast<float>(tone * std::exp(-t / tau) * AttackRamp(t, 0.0015) *
                                FadeOut(t, lengthSec, 0.01));
  }
  return out;
}

Samples NoiseHit(Noise& noise, double centreHz, double q, double tau, double lengthSec) {
  Samples out = MakeBuffer(lengthSec);
  Biquad band(Biquad::Kind::BandPass, centreHz, q);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The envelope comes after the filter, so it shapes the filter's own ringing too.
    out[i] = band.Process(noise.Next()) * ExpDecay(t, tau) * AttackRamp(t, 0.0008) *
             FadeOut(t, lengthSec, 0.005);
  }
  return out;
}

Samples Whoosh(Noise& noise, double fromHz, double toHz, double riseSec, double lengthSec) {
  Samples out = MakeBuffer(lengthSec);
  Biquad band(Biquad::Kind::BandPass, fromHz, 1.4);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The sweep is geometric, covering equal musical intervals in equal times: from 400 to 1600 Hz
    // it passes 800 Hz halfway. Retuning every 32 samples, under a millisecond, spares a pow call
    // per sample. Both frequencies must be above zero.
    if (i % 32 == 0) band.Set(fromHz * std::pow(toHz / fromHz, t / lengthSec), 1.4);
    // The fade spans exactly what is left after the rise, so riseSec has to be shorter than
    // lengthSec.
    const double env =
        t < riseSec ? AttackRamp(t, riseSec) : FadeOut(t, lengthSec, lengthSec - riseSec);
    out[i] = static_cast<float>(band.Process(noise.Next()) * env);
  }
  return out;
}

Samples Shaker(Noise& noise, float velocity) {
  const double length = 0.09;
  Samples out = MakeBuffer(length);
  Biquad high(Biquad::Kind::HighPass, 5500.0, 0.7);
  Biquad low(Biquad::Kind::LowPass, 11000.0, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The two filters in series leave a band of roughly 5.5 to 11 kHz.
    out[i] = low.Process(high.Process(noise.Next())) * velocity * AttackRamp(t, 0.004) *
             ExpDecay(t, 0.022) * FadeOut(t, length, 0.01);
  }
  return out;
}

Samples SoftKick() {
  const double length = 0.3;
  Samples out = MakeBuffer(length);
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += kTwoPi * Glide(t, 130.0, 50.0, 0.035) / kRate;
    out[i] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.11) * AttackRamp(t, 0.002) *
                                FadeOut(t, length, 0.03));
  }
  return out;
}

}  // namespace synth
