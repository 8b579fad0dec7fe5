// The bilinear resampler: premultiplied sampling (no dark fringe at see-through edges),
// incremental coordinates along each row.
#include "platform/sdl/picture_warp.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

void WarpPixels(const std::uint32_t* source, int pitch, const SDL_Rect& part,
                const Affine2D& toSource, SDL_Color tint, std::uint32_t* out, int w, int h) {
  const int x0 = part.x, y0 = part.y, x1 = part.x + part.w, y1 = part.y + part.h;
  const float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f;
  const float ta = tint.a / 255.0f;
  // The source pixel (premultiplied, as floats), transparent outside the part.
  auto texel = [&](int x, int y, float* p) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
    const std::uint32_t v = source[static_cast<size_t>(y) * static_cast<size_t>(pitch) +
                                   static_cast<size_t>(x)];
    const float a = static_cast<float>(v >> 24);
    if (a == 0) return false;
    const float k = a / 255.0f;
    p[0] = a;
    p[1] = static_cast<float>((v >> 16) & 0xff) * k;
    p[2] = static_cast<float>((v >> 8) & 0xff) * k;
    p[3] = static_cast<float>(v & 0xff) * k;
    return true;
  };
  for (int y = 0; y < h; ++y) {
    // Sample points are measured from pixel centres: -0.5 puts texel centres on integers.
    float u = toSource.a * 0.5f + toSource.c * (static_cast<float>(y) + 0.5f) + toSource.tx - 0.5f;
    float v = toSource.b * 0.5f + toSource.d * (static_cast<float>(y) + 0.5f) + toSource.ty - 0.5f;
    std::uint32_t* row = out + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x, u += toSource.a, v += toSource.b) {
      const float fu = std::floor(u), fv = std::floor(v);
      const int sx = static_cast<int>(fu), sy = static_cast<int>(fv);
      if (sx < x0 - 1 || sx >= x1 || sy < y0 - 1 || sy >= y1) {
        row[x] = 0;
        continue;
      }
      const float wx = u - fu, wy = v - fv;
      const float weights[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
      const int xs[4] = {sx, sx + 1, sx, sx + 1}, ys[4] = {sy, sy, sy + 1, sy + 1};
      float sum[4] = {0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        float p[4];
        if (!texel(xs[k], ys[k], p)) continue;
        for (int c = 0; c < 4; ++c) sum[c] += weights[k] * p[c];
      }
      const float alpha = sum[0] * ta;
      if (alpha < 0.5f) {
        row[x] = 0;
        continue;
      }
      // Back to straight alpha, with the tint.
      const float k = 255.0f / sum[0];
      auto channel = [](float value) {
        return static_cast<std::uint32_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
      };
      row[x] = (channel(alpha) << 24) | (channel(sum[1] * k * tr) << 16) |
               (channel(sum[2] * k * tg) << 8) | channel(sum[3] * k * tb);
    }
  }
}

}  // namespace eng::sdl
