// The picture catalogue of the board: which sprite asset every picture key loads, in loading
// order, the pictures that are not cell contents, and how each pipe type is drawn (one of
// four pictures turned by a multiple of 90 degrees).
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
// Only the filled pictures (keys 101 to 124), the tail of the catalogue.
std::span<const PictureEntry> WetPictureCatalogue();
// otherPicturePaths rows.
std::span<const ExtraPictureEntry> ExtraPictureCatalogue();

// Picture key and angle (degrees, counter-clockwise) a pipe type is drawn with.
struct PipePicturePose {
  int key;
  float angle;
  friend bool operator==(const PipePicturePose&, const PipePicturePose&) = default;
};
// None for a type that is not a pipe: it keeps its picture and is drawn at angle 0.
std::optional<PipePicturePose> PicturePoseOf(PieceKind pType);

// The signed turn in degrees, in (-180, 180], that goes the shorter way from one angle to
// another; a tween adds it to the start angle.
float ShorterTurn(float fromAngle, float toAngle);
