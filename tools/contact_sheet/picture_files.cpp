// Finding and loading pictures for the contact sheet.
#include "picture_files.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

namespace contact_sheet {

namespace fs = std::filesystem;

// Turns a folder into a sorted list of picture paths, and a path into an ARGB8888 surface that the
// caller must free. The extension picks the route: SVG is rasterised straight at the wanted size,
// anything else is loaded at its natural size and then scaled. Extensions are matched by exact
// case, and a walk that stops on an error still returns what it had found.
std::vector<fs::path> FindPictures(const fs::path& root) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string ext = it->path().extension().string();
    if (ext == ".svg" || ext == ".png") found.push_back(it->path());
  }
  if (ec)
    std::fprintf(stderr, "contact_sheet: cannot read %s: %s\n", root.c_str(), ec.message().c_str());
  std::sort(found.begin(), found.end());
  return found;
}

// Takes ownership of `s`: it is freed even when the conversion fails, so callers keep only the
// result. Null passes through.
static SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return out;
}

SDL_Surface* LoadNatural(const fs::path& file) {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) std::fprintf(stderr, "contact_sheet: cannot load %s: %s\n", file.c_str(), IMG_GetError());
  return ToArgb(s);
}

SDL_Surface* LoadFitted(const fs::path& file, int w, int h) {
  if (file.extension() == ".svg") {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
      std::fprintf(stderr, "contact_sheet: cannot open %s: %s\n", file.c_str(), SDL_GetError());
      return nullptr;
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    // The sized SVG loader leaves the stream open, so it is closed here whether or not drawing
    // worked.
    SDL_RWclose(rw);
    if (!s)
      std::fprintf(stderr, "contact_sheet: cannot draw %s: %s\n", file.c_str(), IMG_GetError());
    return ToArgb(s);
  }
  SDL_Surface* natural = LoadNatural(file);
  if (!natural) return nullptr;
  // The smaller ratio makes both sides fit: 300 x 200 into 150 x 150 gives min(0.5, 0.75) = 0.5,
  // so 150 x 100.
  const double scale = std::min(double(w) / natural->w, double(h) / natural->h);
  // A very thin picture could truncate to zero: 1000 x 2 at 0.15 gives a height of 0, raised to 1.
  const int fw = std::max(1, int(natural->w * scale)), fh = std::max(1, int(natural->h * scale));
  SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (fitted) {
    // Copies alpha as it is; blending would mix the pixels with the empty target instead.
    SDL_SetSurfaceBlendMode(natural, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(natural, nullptr, fitted, nullptr);
  }
  SDL_FreeSurface(natural);
  return fitted;
}

}  // namespace contact_sheet
