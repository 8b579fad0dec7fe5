// Composes mock-up scenes with SDL's software renderer drawing into a surface.
#include "compose.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "picture_files.h"

namespace contact_sheet {

namespace fs = std::filesystem;

namespace {

// Reads a layout line by line and draws each item at once onto one SDL surface, so later lines
// paint over earlier ones. The canvas line creates the surface and its software renderer, which
// the drawing lines after it share. Pictures are found by Resolve, loaded as surfaces and turned
// into short-lived textures. The first bad line stops the reading, and success and failure meet at
// the end of Compose, where the picture is saved only if all went well and the renderer and
// surface are released.
bool ParseColour(const std::string& hex, SDL_Color& c) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  unsigned long v = 0;
  try {
    v = std::stoul(hex, nullptr, 16);
  } catch (...) {
    return false;
  }
  // Six digits get a full alpha: ff8000 becomes ff8000ff, that is red 255, green 128, blue 0,
  // alpha 255.
  if (hex.size() == 6) v = (v << 8) | 0xff;
  c = SDL_Color{Uint8(v >> 24), Uint8(v >> 16), Uint8(v >> 8), Uint8(v)};
  return true;
}

fs::path Resolve(const fs::path& root, const std::string& assetPath) {
  for (const char* ext : {".svg", ".png"}) {
    // The extension is appended as text, so a dot within the asset name survives. An SVG wins over
    // a PNG of the same name.
    fs::path p = root / (assetPath + ext);
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p;
  }
  return {};
}

// Corners keep their size, edges stretch one way, the middle both ways.
void DrawNineSlice(SDL_Renderer* renderer, SDL_Texture* tex, int pw, int ph, const SDL_Rect& dst,
                   int inset) {
  // With a 60 px wide picture, inset 20 and a target at x 100, 200 wide, the cuts are 0, 20, 40,
  // 60 in the picture and 100, 120, 280, 300 on the canvas: the middle 20 px stretch to 160.
  const int srcX[] = {0, inset, pw - inset, pw};
  const int srcY[] = {0, inset, ph - inset, ph};
  const int dstX[] = {dst.x, dst.x + inset, dst.x + dst.w - inset, dst.x + dst.w};
  const int dstY[] = {dst.y, dst.y + inset, dst.y + dst.h - inset, dst.y + dst.h};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const SDL_Rect s{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
      const SDL_Rect d{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
      // The middle is empty when the insets take up the whole width or height; such slices are
      // skipped.
      if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) SDL_RenderCopy(renderer, tex, &s, &d);
    }
  }
}

}  // namespace

bool Compose(const fs::path& layout, const fs::path& assetRoot, const fs::path& out) {
  std::ifstream in(layout);
  if (!in) {
    std::fprintf(stderr, "contact_sheet: cannot read layout %s\n", layout.c_str());
    return false;
  }
  SDL_Surface* canvas = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool ok = true;
  std::string line;
  for (int number = 1; ok && std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind) || kind[0] == '#') continue;
    // Only reports and clears ok; the caller must still leave the branch with continue, after
    // which the loop's test on ok ends the reading.
    auto fail = [&](const char* why) {
      std::fprintf(stderr, "contact_sheet: %s:%d: %s\n", layout.c_str(), number, why);
      ok = false;
    };
    if (kind == "canvas") {
      int w = 0, h = 0;
      std::string hex;
      SDL_Color bg;
      // A canvas that already exists makes a second canvas line an error.
      if (canvas || !(words >> w >> h >> hex) || w <= 0 || h <= 0 || w > 8192 || h > 8192 ||
          !ParseColour(hex, bg)) {
        fail("expected one 'canvas W H RRGGBB' first");
        continue;
      }
      canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
      if (!renderer) {
        fail(SDL_GetError());
        continue;
      }
      SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, bg.a);
      SDL_RenderClear(renderer);
    } else if (!renderer) {
      fail("the layout must start with 'canvas'");
    } else if (kind == "fill") {
      SDL_Rect r;
      std::string hex;
      SDL_Color c;
      if (!(words >> r.x >> r.y >> r.w >> r.h >> hex) || !ParseColour(hex, c)) {
        fail("expected 'fill X Y W H RRGGBBAA'");
        continue;
      }
      // Without blending the fill would overwrite what lies below instead of mixing with it by its
      // alpha.
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(renderer, &r);
    } else if (kind == "sprite") {
      std::string path;
      double x = 0, y = 0, w = 0, h = 0, angle = 0, alpha = 1;
      if (!(words >> path >> x >> y >> w >> h) || w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        fail("expected 'sprite PATH X Y W H [ANGLE] [ALPHA]'");
        continue;
      }
      // Both are optional: a read at the end of the line leaves the variable alone, so angle stays
      // 0 and alpha 1.
      words >> angle >> alpha;
      const fs::path file = Resolve(assetRoot, path);
      SDL_Surface* picture = file.empty() ? nullptr : LoadFitted(file, int(w), int(h));
      if (!picture) {
        fail(("missing picture " + path).c_str());
        continue;
      }
      SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, picture);
      // Centred using the loaded picture's own size: 60 px wide at x 100 starts at 70. It must be
      // worked out before the surface is freed.
      const SDL_Rect dst{int(x - picture->w / 2.0), int(y - picture->h / 2.0), picture->w,
                         picture->h};
      SDL_FreeSurface(picture);
      if (!tex) {
        fail(SDL_GetError());
        continue;
      }
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      // Clamped first so the cast cannot overflow, then rounded: 0.5 gives 128.
      SDL_SetTextureAlphaMod(tex, Uint8(SDL_clamp(alpha, 0.0, 1.0) * 255 + 0.5));
      // SDL turns clockwise for positive angles and the layout counter-clockwise, hence the minus.
      SDL_RenderCopyEx(renderer, tex, nullptr, &dst, -angle, nullptr, SDL_FLIP_NONE);
      SDL_DestroyTexture(tex);
    } else if (kind == "nine") {
      std::string path;
      int x = 0, y = 0, w = 0, h = 0, inset = 0;
      if (!(words >> path >> x >> y >> w >> h >> inset) || w <= 0 || h <= 0 || inset <= 0 ||
          w > 8192 || h > 8192 || 2 * inset > w || 2 * inset > h) {
        fail("expected 'nine PATH X Y W H INSET'");
        continue;
      }
      const fs::path file = Resolve(assetRoot, path);
      SDL_Surface* picture = file.empty() ? nullptr : LoadNatural(file);
      // The insets must fit the picture as well as the target, or the slices would overlap. A
      // picture that loaded but is too small still has to be freed.
      if (!picture || 2 * inset > picture->w || 2 * inset > picture->h) {
        if (picture) SDL_FreeSurface(picture);
        fail(("missing or too small picture " + path).c_str());
        continue;
      }
      SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, picture);
      const int pw = picture->w, ph = picture->h;
      SDL_FreeSurface(picture);
      if (!tex) {
        fail(SDL_GetError());
        continue;
      }
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      DrawNineSlice(renderer, tex, pw, ph, SDL_Rect{x, y, w, h}, inset);
      SDL_DestroyTexture(tex);
    } else {
      fail("unknown line kind");
    }
  }
  // Reached by a layout that is empty or holds only comments, where no line failed.
  if (ok && !renderer) {
    std::fprintf(stderr, "contact_sheet: %s has no canvas line\n", layout.c_str());
    ok = false;
  }
  // SDL may hold draw calls back in a queue; presenting carries them out on the surface before it
  // is saved.
  if (ok) SDL_RenderPresent(renderer);
  if (ok && IMG_SavePNG(canvas, out.c_str()) != 0) {
    std::fprintf(stderr, "contact_sheet: cannot write %s: %s\n", out.c_str(), IMG_GetError());
    ok = false;
  }
  // The renderer goes first because it draws into the surface.
  if (renderer) SDL_DestroyRenderer(renderer);
  if (canvas) SDL_FreeSurface(canvas);
  return ok;
}

}  // namespace contact_sheet
