// The picture catalogue of the board: which sprite asset every picture key loads, in loading
// order, the pictures that are not cell contents, and how each pipe type is drawn (one of
// four pictures turned by a multiple of 90 degrees).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/pipe_types.h"

// Scoped, since the string table's indices use the same SI_ prefix.
enum class SPRITE_INDEX : int32_t {
  SI_NONE = 0,
  SI_CLOUD_1 = 1,
  SI_CLOUD_2 = 2,
  SI_CLOUD_3 = 3,
  SI_HINT_ITEM_4 = 4,
};

struct SpriteEntry {
  int key;
  const char* path;
};

struct SpriteEtcEntry {
  SPRITE_INDEX index;
  const char* path;
};

// Sprite_Dic_ rows in loading order: the board pictures first, then the filled ones.
std::span<const SpriteEntry> Get_Sprite_Catalogue();
// Only the filled pictures (keys 101 to 124), the tail of the catalogue.
std::span<const SpriteEntry> Get_Sprite_Catalogue_Fill();
// Sprite_ETC_ rows.
std::span<const SpriteEtcEntry> Get_Sprite_ETC_Catalogue();

// Picture key and angle (degrees, counter-clockwise) a pipe type is drawn with.
struct PipePicturePose {
  int key;
  float angle;
  friend bool operator==(const PipePicturePose&, const PipePicturePose&) = default;
};
// None for a type that is not a pipe: it keeps its picture and is drawn at angle 0.
std::optional<PipePicturePose> Get_Pipe_Picture_Pose(PIPE_TYPE pType);

// The signed turn in degrees, in (-180, 180], that goes the shorter way from one angle to
// another; a tween adds it to the start angle.
float Get_Shorter_Turn(float fromAngle, float toAngle);
