// Rasterising the game's SVG art with SDL2_image: the cost of loading every picture once
// (what a cold start pays) and of the biggest single pictures, at their own sizes.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Times IMG_Load on SVG files below this folder, either the whole set per iteration or one named
// picture. Surfaces are freed inside the timed loops, so the figures include the release and
// memory does not grow with the iterations.
const fs::path kAssets = TOVELIN_ASSET_DIR;

std::vector<fs::path> AllSvg() {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(kAssets))
    if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
  return files;
}

void BM_RasteriseWholeSet(benchmark::State& state) {
  // Listed before the timed loop, so walking the folders is not measured.
  const auto files = AllSvg();
  int64_t pixels = 0;
  for (auto _ : state) {
    for (const auto& f : files) {
      SDL_Surface* s = IMG_Load(f.c_str());
      if (!s) {
        // SkipWithError does not leave the function, so the return is needed to keep the null
        // surface from being read below.
        state.SkipWithError(("cannot load " + f.string()).c_str());
        return;
      }
      // Widened before multiplying, so the product is not computed in int.
      pixels += int64_t(s->w) * s->h;
      SDL_FreeSurface(s);
    }
  }
  state.counters["pictures"] = double(files.size());
  // The sum covers all iterations; kIsRate divides it by the elapsed time.
  state.counters["Mpixels/s"] =
      benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RasteriseWholeSet)->Unit(benchmark::kMillisecond);

void BM_RasteriseOne(benchmark::State& state, const char* path) {
  const fs::path file = kAssets / path;
  for (auto _ : state) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
      state.SkipWithError("cannot load");
      return;
    }
    benchmark::DoNotOptimize(s->pixels);
    SDL_FreeSurface(s);
  }
}
// The second argument becomes part of the benchmark's name, and the path is taken relative to
// kAssets.
BENCHMARK_CAPTURE(BM_RasteriseOne, pipe_cell, "96_PipeInGame/00_Sprites/P_011_1.svg")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasteriseOne, lobby_ground, "96_PipeInGame/00_Sprites/lobby/ground.svg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasteriseOne, lobby_sky, "96_PipeInGame/00_Sprites/lobby/sky.svg")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RasteriseOne, win_effect, "96_PipeInGame/00_Sprites/result/win_effect.svg")
    ->Unit(benchmark::kMillisecond);

}  // namespace
