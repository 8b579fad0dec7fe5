// The background music (see music.h): pad chords, a plucked arpeggio, a round bass, a
// mallet melody with a soft stereo echo, and a light shaker and kick, in C major.
#include "music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "instruments.h"

namespace synth {
namespace {

constexpr double kBeatSec = 60.0 / 96.0;
constexpr double kBarSec = 4.0 * kBeatSec;
constexpr int kBars = 24;

struct Chord {
  int bass;                  // MIDI note of the bass
  std::array<int, 3> voice;  // pad voicing around middle C
};

constexpr Chord kC{36, {60, 64, 67}};
constexpr Chord kAm{45, {60, 64, 69}};
constexpr Chord kF{41, {60, 65, 69}};
constexpr Chord kG{43, {59, 62, 67}};
constexpr Chord kEm{40, {59, 64, 67}};

// A (bars 1-8), B (9-16), A' (17-24); the last bar's G leads back to the first bar's C.
const std::array<Chord, kBars> kProgression{
    kC, kAm, kF,  kG,  kC, kAm, kF, kG,  //
    kF, kG,  kEm, kAm, kF, kG,  kC, kC,  //
    kC, kAm, kF,  kG,  kF, kG,  kC, kG,
};

// The tune, one bar a line: notes in order as NAME:beats, "-" for a rest.
const std::array<const char*, kBars> kMelody{
    "E5:1 G5:1 A5:.5 G5:.5 E5:1",  // C     A: the phrase
    "C5:1.5 D5:.5 E5:1 A4:1",      // Am
    "A4:1 C5:1 F5:1.5 E5:.5",      // F
    "D5:2 B4:1 G4:1",              // G
    "E5:1 G5:1 A5:.5 G5:.5 C6:1",  // C
    "A5:1.5 G5:.5 E5:2",           // Am
    "F5:1 E5:.5 D5:.5 C5:1 A4:1",  // F
    "B4:1 D5:1 G5:2",              // G
    "A5:2 G5:1 F5:1",              // F     B: calmer, longer notes
    "G5:2 D5:2",                   // G
    "E5:1 G5:1 B5:2",              // Em
    "A5:3 -:1",                    // Am
    "F5:1 A5:1 C6:1.5 A5:.5",      // F
    "B5:1 G5:1 D5:2",              // G
    "E5:1 D5:1 C5:2",              // C
    "-:2 G4:1 A4:.5 B4:.5",        // C
    "E5:1 G5:1 A5:.5 G5:.5 E5:1",  // C     A': the phrase again
    "C5:1.5 D5:.5 E5:1 A4:1",      // Am
    "A4:1 C5:1 F5:1.5 E5:.5",      // F
    "D5:2 B4:1 G4:1",              // G
    "A5:1 G5:1 F5:1 E5:1",         // F
    "D5:1 E5:.5 F5:.5 G5:2",       // G
    "E5:2 C5:2",                   // C
    "D5:1.5 B4:.5 G4:2",           // G, back to the top
};

struct Note {
  int bar;
  double beat;
  double beats;
  int midi;
};

// "E5" -> 76, "F#4" -> 66.
int MidiOf(std::string_view name) {
  static constexpr std::array<int, 7> kSemitone{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int midi = kSemitone[static_cast<size_t>(name[0] - 'A')];
  size_t at = 1;
  if (name[at] == '#') {
    ++midi;
    ++at;
  }
  return midi + 12 * (name[at] - '0' + 1);
}

std::vector<Note> Melody() {
  std::vector<Note> notes;
  for (int bar = 0; bar < kBars; ++bar) {
    std::istringstream tokens(kMelody[static_cast<size_t>(bar)]);
    std::string token;
    double beat = 0;
    while (tokens >> token) {
      const size_t colon = token.find(':');
      const double beats = std::stod(token.substr(colon + 1));
      if (token[0] != '-') notes.push_back({bar, beat, beats, MidiOf(token.substr(0, colon))});
      beat += beats;
    }
  }
  return notes;
}

double At(int bar, double beat) { return bar * kBarSec + beat * kBeatSec; }

// Runs a filter over a looped buffer twice and keeps the second pass, so its state at
// the start is the state it had at the end.
template <typename Step>
void LoopedPass(Samples& samples, Step step) {
  for (size_t i = 0; i < samples.size(); ++i) step(samples[i]);
  for (float& x : samples) x = step(x);
}

// Ping-pong echo of `dry` into the two channels, computed around the loop.
void Echo(const Samples& dry, Samples& left, Samples& right, double delaySec, float feedback,
          float wet) {
  const size_t n = dry.size();
  const size_t d = static_cast<size_t>(std::lround(delaySec * kRate));
  Samples a(n, 0.0f), b(n, 0.0f);  // echoes heard left and right
  Biquad toneA(Biquad::Kind::LowPass, 3200.0, 0.7);
  Biquad toneB(Biquad::Kind::LowPass, 3200.0, 0.7);
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + n - d) % n;
      a[i] = toneA.Process(dry[j] + feedback * b[j]);
      b[i] = toneB.Process(feedback * a[j]);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    left[i] += wet * a[i];
    right[i] += wet * b[i];
  }
}

}  // namespace

Clip MakeBackgroundMusic() {
  const double length = kBars * kBarSec;
  Samples padL = MakeBuffer(length), padR = MakeBuffer(length);
  Samples arp = MakeBuffer(length), bass = MakeBuffer(length), melody = MakeBuffer(length);
  Samples drums = MakeBuffer(length);
  Noise noise(0x5EED0001u);

  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kProgression[bar];
    const bool bridge = bar >= 8 && bar < 16;
    // Pad: low voice to the left, high voice to the right.
    for (int v = 0; v < 3; ++v) {
      const Samples tone = Pad(MidiToHz(chord.voice[v]), kBarSec - 0.1);
      const float pan = 0.5f + 0.3f * static_cast<float>(v - 1);
      const float gain = bridge ? 0.20f : 0.16f;
      MixInto(padL, tone, At(bar, 0), gain * (1.0f - pan) * 2.0f, true);
      MixInto(padR, tone, At(bar, 0), gain * pan * 2.0f, true);
    }
    // Arpeggio in eighths over the chord.
    const std::array<int, 8> pattern{chord.voice[0],      chord.voice[2],      chord.voice[1] + 12,
                                     chord.voice[2],      chord.voice[0] + 12, chord.voice[2],
                                     chord.voice[1] + 12, chord.voice[2]};
    for (int k = 0; k < 8; ++k) {
      const float accent = (k % 2 == 0) ? 1.0f : 0.75f;
      MixInto(arp, Pluck(MidiToHz(pattern[k]), 0.3, 0.4f), At(bar, 0.5 * k),
              (bridge ? 0.085f : 0.1f) * accent, true);
    }
    // Bass on beats 1 and 3, the fifth on beat 3 every other bar.
    MixInto(bass, Bass(MidiToHz(chord.bass), 1.7), At(bar, 0), 0.34f, true);
    const int second = (bar % 2 == 1) ? chord.bass + 7 : chord.bass;
    MixInto(bass, Bass(MidiToHz(second), 1.7), At(bar, 2), 0.3f, true);
    // Shaker: eighths with the off-beats leaning; only off-beats in the bridge.
    for (int k = 0; k < 8; ++k) {
      if (bridge && k % 2 == 0) continue;
      MixInto(drums, Shaker(noise, k % 2 ? 1.0f : 0.55f), At(bar, 0.5 * k), 0.09f, true);
    }
    // Soft kick on beats 1 and 3 once the tune has settled in.
    if ((bar >= 4 && bar < 8) || bar >= 16) {
      MixInto(drums, SoftKick(), At(bar, 0), 0.3f, true);
      MixInto(drums, SoftKick(), At(bar, 2), 0.24f, true);
    }
  }
  for (const Note& n : Melody()) {
    const float accent = n.beat == 0 ? 1.0f : 0.85f;
    const double hold = n.beats * kBeatSec;
    MixInto(melody, Mallet(MidiToHz(n.midi), hold, 0.8f), At(n.bar, n.beat), 0.26f * accent, true);
    // The bridge's second half is lifted by a quiet bell an octave up.
    if (n.bar >= 12 && n.bar < 16) {
      MixInto(melody, Bell(MidiToHz(n.midi + 12), 0.9), At(n.bar, n.beat), 0.05f, true);
    }
  }

  Clip clip{"BGM_1", MakeBuffer(length), MakeBuffer(length)};
  for (size_t i = 0; i < clip.left.size(); ++i) {
    clip.left[i] = padL[i] + 0.62f * arp[i] + 0.55f * melody[i] + bass[i] + 0.9f * drums[i];
    clip.right[i] = padR[i] + 0.38f * arp[i] + 0.45f * melody[i] + bass[i] + 0.8f * drums[i];
  }
  Echo(melody, clip.left, clip.right, 0.75 * kBeatSec, 0.35f, 0.22f);

  // A gentle top-end roll-off, then -3 dBFS peak.
  Biquad softL(Biquad::Kind::LowPass, 9000.0, 0.6);
  Biquad softR(Biquad::Kind::LowPass, 9000.0, 0.6);
  LoopedPass(clip.left, [&](float x) { return softL.Process(x); });
  LoopedPass(clip.right, [&](float x) { return softR.Process(x); });
  float peak = 0;
  for (size_t i = 0; i < clip.left.size(); ++i) {
    peak = std::max({peak, std::fabs(clip.left[i]), std::fabs(clip.right[i])});
  }
  const float gain = peak > 0 ? 0.707f / peak : 1.0f;
  for (size_t i = 0; i < clip.left.size(); ++i) {
    clip.left[i] *= gain;
    clip.right[i] *= gain;
  }
  return clip;
}

double LoopSeamRatio(const Clip& clip) {
  constexpr size_t kNear = 256;  // steps on each side of the loop point
  double worst = 0;
  for (const Samples* channel : {&clip.left, &clip.right}) {
    const Samples& s = *channel;
    if (s.size() < 4 * kNear) continue;
    double sum = 0;
    for (size_t i = 1; i < kNear; ++i) {
      sum += std::fabs(s[i] - s[i - 1]) + std::fabs(s[s.size() - i] - s[s.size() - i - 1]);
    }
    const double typical = sum / (2.0 * (kNear - 1));
    const double seam = std::fabs(s.front() - s.back());
    if (typical > 0) worst = std::max(worst, seam / typical);
  }
  return worst;
}

}  // namespace synth
