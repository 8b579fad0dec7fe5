// The picture catalogue of the board: which sprite asset every picture key loads, in loading
// order, and the pictures that are not cell contents; and how a pipe is drawn (its shape's
// picture turned by a multiple of 90 degrees, as the kinds table says).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/piece_kinds.h"

// Scoped, since the string table's indices use the same SI_ prefix.
enum class ExtraPicture : int32_t {
  SI_NONE = 0,
  Cloud1 = 1,
  Cloud2 = 2,
  Cloud3 = 3,
  HintItemIcon = 4,
};

struct PictureEntry {
  int key;
  const char* path;
};

struct ExtraPictureEntry {
  ExtraPicture index;
  const char* path;
};

// picturePaths rows in loading order: the board pictures first, then the filled ones.
std::span<const PictureEntry> PictureCatalogue();
// Only the wet pictures (keys 101 to 124), loaded after the others.
std::span<const PictureEntry> WetPictureCatalogue();
// otherPicturePaths rows.
std::span<const ExtraPictureEntry> ExtraPictureCatalogue();

// Picture key and angle (degrees, counter-clockwise) a pipe is drawn with.
struct PipePicturePose {
  int key;
  float angle;
  friend bool operator==(const PipePicturePose&, const PipePicturePose&) = default;
};
// None for a kind that is not a pipe: it keeps its picture and is drawn at angle 0.
std::optional<PipePicturePose> PicturePoseOf(PieceKind kind);

// The signed turn in degrees, in (-180, 180], that goes the shorter way from one angle to
// another; a tween adds it to the start angle.
float ShorterTurn(float fromAngle, float toAngle);
