// The resampler of turned pictures: an unmoved picture comes back as it was, see-through
// edges keep their colour (no dark fringe), a tint multiplies, nothing comes from outside the
// part asked for, and a half-pixel shift averages neighbours.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl/picture_warp.h"

namespace eng::sdl {
namespace {

constexpr std::uint32_t Argb(int a, int r, int g, int b) {
  return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
         static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}
int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); }

// 4 x 2: an opaque red and a half see-through blue column, a see-through green, nothing.
const std::vector<std::uint32_t> kPicture = {
    Argb(255, 255, 0, 0), Argb(128, 0, 0, 255), Argb(64, 0, 255, 0), 0,
    Argb(255, 255, 0, 0), Argb(128, 0, 0, 255), Argb(64, 0, 255, 0), 0,
};

TEST(PictureWarpTest, ResamplesAsAsked) {
  const WarpSource source = WarpSource::FromStraight(kPicture.data(), 4, 2);
  const SDL_Color white{255, 255, 255, 255};
  struct Case {
    const char* name;
    SDL_Rect part;
    Affine2D toSource;
    SDL_Color tint;
    int outW, outH;
    std::vector<std::uint32_t> expected;  // per output pixel, each channel within 1
  };
  const Case cases[] = {
      {"unmoved", {0, 0, 4, 2}, Affine2D::Identity(), white, 4, 2, kPicture},
      // Half a pixel along: each pixel the mean of two neighbours, premultiplied, so half
      // of see-through blue beside red is purple, not darkened.
      {"half a pixel along",
       {0, 0, 4, 2},
       Affine2D::Translation(0.5f, 0),
       white,
       3,
       1,
       {Argb(192, 170, 0, 85), Argb(96, 0, 85, 170), Argb(32, 0, 255, 0)}},
      {"tinted",
       {0, 0, 4, 2},
       Affine2D::Identity(),
       SDL_Color{255, 128, 0, 128},
       2,
       1,
       {Argb(128, 255, 0, 0), Argb(64, 0, 0, 0)}},
      // Only the first column is asked for: the blue beside it never bleeds in.
      {"part", {0, 0, 1, 2}, Affine2D::Identity(), white, 2, 1, {Argb(255, 255, 0, 0), 0}},
      {"outside the picture", {0, 0, 4, 2}, Affine2D::Translation(10, 10), white, 2, 1, {0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> out(static_cast<size_t>(c.outW) * static_cast<size_t>(c.outH),
                                   0xdeadbeefu);
    WarpPixels(source, c.part, c.toSource, c.tint, out.data(), c.outW, c.outH);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const std::uint32_t want = c.expected[i], got = out[i];
      if (Channel(want, 24) == 0) {
        EXPECT_EQ(Channel(got, 24), 0) << c.name << ", pixel " << i;
        continue;
      }
      for (int shift : {24, 16, 8, 0}) {
        EXPECT_LE(std::abs(Channel(got, shift) - Channel(want, shift)), 1)
            << c.name << ", pixel " << i << ", bits from " << shift << std::hex << ": got "
            << got << ", want " << want;
      }
    }
  }
}

}  // namespace
}  // namespace eng::sdl
