// tovelin_synth OUTDIR: renders every sound of the game into OUTDIR as NAME.wav and
// prints one line per clip (length, peak, loudness). Same input, same output, every run.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "effects.h"
#include "music.h"
#include "wav_file.h"

namespace {

double Decibels(double x) { return x > 0 ? 20.0 * std::log10(x) : -999.0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<synth::Clip> clips = synth::MakeEffects();
  clips.push_back(synth::MakeBackgroundMusic());

  for (const synth::Clip& clip : clips) {
    const std::string path = dir + "/" + clip.name + ".wav";
    if (!synth::WriteWav(path, clip)) {
      std::fprintf(stderr, "tovelin_synth: cannot write %s\n", path.c_str());
      return 1;
    }
    const synth::Level level = synth::Measure(clip.left);
    std::printf("%-15s %7.3f s  %s  peak %6.2f dBFS  loudest 50 ms %6.2f dBFS RMS",
                clip.name.c_str(), synth::SecondsOf(clip.left),
                clip.right.empty() ? "mono  " : "stereo", Decibels(level.peak),
                Decibels(level.loudestRms));
    if (!clip.right.empty()) {
      std::printf("  loop seam %.2f x typical step", synth::LoopSeamRatio(clip));
    }
    std::printf("\n");
  }
  return 0;
}
