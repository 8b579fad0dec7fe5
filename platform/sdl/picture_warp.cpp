// The bilinear resampler: premultiplied pixels (no dark fringe at see-through edges), two
// channels a multiply, coordinates in 16.16 fixed point stepped along each row.
#include "platform/sdl/picture_warp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng::sdl {
namespace {

// 255 * 65536 / a: straight colour from premultiplied with one multiply.
const std::array<std::uint32_t, 256>& Unpremultiply() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t a = 1; a < 256; ++a) t[a] = (255u * 65536u + a / 2) / a;
    return t;
  }();
  return table;
}

// Two channels (bits 0-7 and 16-23) of a pixel weighted by w (0..256).
inline std::uint32_t Low(std::uint32_t p, std::uint32_t w) { return (p & 0x00ff00ffu) * w; }
inline std::uint32_t High(std::uint32_t p, std::uint32_t w) { return ((p >> 8) & 0x00ff00ffu) * w; }

}  // namespace

WarpSource WarpSource::FromStraight(const std::uint32_t* argb, int width, int height) {
  WarpSource s;
  s.width = width;
  s.height = height;
  const size_t pitch = static_cast<size_t>(width) + 2;
  s.pixels.assign(pitch * (static_cast<size_t>(height) + 2), 0);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* from = argb + static_cast<size_t>(y) * static_cast<size_t>(width);
    std::uint32_t* to = s.pixels.data() + (static_cast<size_t>(y) + 1) * pitch + 1;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = from[x], a = p >> 24;
      if (a == 0) continue;
      if (a == 255) {
        to[x] = p;
        continue;
      }
      const std::uint32_t rb = ((p & 0x00ff00ffu) * a + 0x00800080u) >> 8 & 0x00ff00ffu;
      const std::uint32_t g = ((p & 0x0000ff00u) * a + 0x00008000u) >> 8 & 0x0000ff00u;
      to[x] = (a << 24) | rb | g;
    }
  }
  return s;
}

void WarpPixels(const WarpSource& source, const SDL_Rect& part, const Affine2D& toSource,
                SDL_Color tint, std::uint32_t* out, int w, int h) {
  const int x0 = std::max(part.x, 0), y0 = std::max(part.y, 0);
  const int x1 = std::min(part.x + part.w, source.width);
  const int y1 = std::min(part.y + part.h, source.height);
  const bool whole = x0 == 0 && y0 == 0 && x1 == source.width && y1 == source.height;
  const size_t pitch = static_cast<size_t>(source.width) + 2;
  const std::uint32_t* pixels = source.pixels.data();
  // A pixel of the picture (premultiplied), transparent outside the part; (x, y) may be one
  // outside the picture, where the border lies.
  auto at = [&](int x, int y) -> std::uint32_t {
    if (!whole && (x < x0 || x >= x1 || y < y0 || y >= y1)) return 0;
    return pixels[(static_cast<size_t>(y) + 1) * pitch + static_cast<size_t>(x) + 1];
  };
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  const auto& unpremultiply = Unpremultiply();
  constexpr float kOne = 65536.0f;
  const auto fixed = [](float v) { return static_cast<std::int64_t>(std::llround(v * kOne)); };
  const std::int64_t du = fixed(toSource.a), dv = fixed(toSource.b);
  for (int y = 0; y < h; ++y) {
    // Sample points measured from pixel centres: -0.5 puts the picture's pixel centres on
    // whole numbers.
    const float cy = static_cast<float>(y) + 0.5f;
    std::int64_t u = fixed(toSource.a * 0.5f + toSource.c * cy + toSource.tx - 0.5f);
    std::int64_t v = fixed(toSource.b * 0.5f + toSource.d * cy + toSource.ty - 0.5f);
    std::uint32_t* row = out + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x, u += du, v += dv) {
      const int sx = static_cast<int>(u >> 16), sy = static_cast<int>(v >> 16);
      if (sx < x0 - 1 || sx >= x1 || sy < y0 - 1 || sy >= y1) {
        row[x] = 0;
        continue;
      }
      // Weights in 0..256 that sum to 256.
      const std::uint32_t fx = static_cast<std::uint32_t>((u >> 8) & 0xff);
      const std::uint32_t fy = static_cast<std::uint32_t>((v >> 8) & 0xff);
      const std::uint32_t w11 = (fx * fy + 128) >> 8;
      const std::uint32_t w10 = fx - w11, w01 = fy - w11, w00 = 256 - fx - fy + w11;
      const std::uint32_t p00 = at(sx, sy), p10 = at(sx + 1, sy);
      const std::uint32_t p01 = at(sx, sy + 1), p11 = at(sx + 1, sy + 1);
      if ((p00 | p10 | p01 | p11) == 0) {
        row[x] = 0;
        continue;
      }
      const std::uint32_t low =
          (Low(p00, w00) + Low(p10, w10) + Low(p01, w01) + Low(p11, w11) + 0x00800080u) >> 8;
      const std::uint32_t high =
          (High(p00, w00) + High(p10, w10) + High(p01, w01) + High(p11, w11) + 0x00800080u) >> 8;
      std::uint32_t a = (high >> 16) & 0xff;
      std::uint32_t r = low >> 16 & 0xff, g = high & 0xff, b = low & 0xff;
      if (a == 0) {
        row[x] = 0;
        continue;
      }
      if (a != 255) {
        // Back to straight alpha (premultiplied channels never exceed their alpha).
        const std::uint32_t k = unpremultiply[a];
        r = std::min<std::uint32_t>(255, (r * k + 32768) >> 16);
        g = std::min<std::uint32_t>(255, (g * k + 32768) >> 16);
        b = std::min<std::uint32_t>(255, (b * k + 32768) >> 16);
      }
      if (tinted) {
        r = (r * tint.r + 127) / 255;
        g = (g * tint.g + 127) / 255;
        b = (b * tint.b + 127) / 255;
        a = (a * tint.a + 127) / 255;
      }
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace eng::sdl
