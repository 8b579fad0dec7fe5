// Sprite asset paths of the board pictures; pipes are drawn as the kinds table says.
#include "core/picture_catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// What the board draws, in loading order.
constexpr PictureEntry kBoardPictures[] = {
    {1, "96_PipeInGame/00_Sprites/P_001_1"},
    {2, "96_PipeInGame/00_Sprites/P_002_1"},
    {3, "96_PipeInGame/00_Sprites/P_003_1"},
    {4, "96_PipeInGame/00_Sprites/P_004_1"},
    {5, "96_PipeInGame/00_Sprites/P_005_1"},
    {6, "96_PipeInGame/00_Sprites/P_006_1"},
    {7, "96_PipeInGame/00_Sprites/P_007_1"},
    {8, "96_PipeInGame/00_Sprites/P_008_1"},
    {9, "96_PipeInGame/00_Sprites/P_009_1"},
    {10, "96_PipeInGame/00_Sprites/P_010_1"},
    {11, "96_PipeInGame/00_Sprites/P_011_1"},
    {13, "96_PipeInGame/00_Sprites/start"},
    {0, "96_PipeInGame/00_Sprites/none_pipe"},
    {150, "96_PipeInGame/00_Sprites/none_pipe_1"},
    {14, "96_PipeInGame/00_Sprites/fail"},
    {20, "96_PipeInGame/00_Sprites/fail_01"},
    {21, "96_PipeInGame/00_Sprites/fail_02"},
    {24, "96_PipeInGame/00_Sprites/fish_back"},
    {15, "96_PipeInGame/00_Sprites/deco_1x1"},
    {16, "96_PipeInGame/00_Sprites/deco_TR"},
    {17, "96_PipeInGame/00_Sprites/deco_BR"},
    {18, "96_PipeInGame/00_Sprites/deco_BL"},
    {19, "96_PipeInGame/00_Sprites/deco_TL"},
    {201, "96_PipeInGame/00_Sprites/201_Jewel"},
    {202, "96_PipeInGame/00_Sprites/202_Coin"},
    {203, "96_PipeInGame/00_Sprites/203_Carrot"},
    {204, "96_PipeInGame/00_Sprites/204_FootPrint"},
    {205, "96_PipeInGame/00_Sprites/Carrot_succes"},
};
// The pictures of pipes with water and of happy fish, loaded after the board's.
constexpr PictureEntry kWetPictures[] = {
    {101, "96_PipeInGame/00_Sprites/P_001_1g"},
    {102, "96_PipeInGame/00_Sprites/P_002_1g"},
    {103, "96_PipeInGame/00_Sprites/P_003_1g"},
    {104, "96_PipeInGame/00_Sprites/P_004_1g"},
    {105, "96_PipeInGame/00_Sprites/P_005_1g"},
    {106, "96_PipeInGame/00_Sprites/P_006_1g"},
    {107, "96_PipeInGame/00_Sprites/P_007_1g"},
    {108, "96_PipeInGame/00_Sprites/P_008_1g"},
    {109, "96_PipeInGame/00_Sprites/P_009_1g"},
    {110, "96_PipeInGame/00_Sprites/P_010_1g"},
    {111, "96_PipeInGame/00_Sprites/P_011_1g"},
    {114, "96_PipeInGame/00_Sprites/win"},
    {120, "96_PipeInGame/00_Sprites/win_01"},
    {121, "96_PipeInGame/00_Sprites/win_02"},
    {124, "96_PipeInGame/00_Sprites/fish_back_fill"},
};
// Joins both tables at compile time into one array, 28 board rows and then 15 wet rows.
// WetPictureCatalogue relies on this order, so the board rows must stay in front.
constexpr auto kCatalogue = [] {
  std::array<PictureEntry, std::size(kBoardPictures) + std::size(kWetPictures)> all{};
  std::copy(std::begin(kBoardPictures), std::end(kBoardPictures), all.begin());
  std::copy(std::begin(kWetPictures), std::end(kWetPictures),
            all.begin() + std::size(kBoardPictures));
  return all;
}();

// Kept apart from the catalogue above because the numbers overlap: Cloud1 is 1, which is also the
// key of a pipe picture.
constexpr ExtraPictureEntry kExtraCatalogue[] = {
    {ExtraPicture::Cloud1, "96_PipeInGame/00_Sprites/cloud_01"},
    {ExtraPicture::Cloud2, "96_PipeInGame/00_Sprites/cloud_02"},
    {ExtraPicture::Cloud3, "96_PipeInGame/00_Sprites/cloud_03"},
    {ExtraPicture::HintItemIcon, "96_PipeInGame/00_Sprites/205_HitItem"},
};
}  // namespace

// The span views a constant with static lifetime, so callers may keep it.
std::span<const PictureEntry> PictureCatalogue() { return kCatalogue; }

std::span<const PictureEntry> WetPictureCatalogue() {
  // Everything from row 28 to the end; the offset follows the size of the board table when rows
  // are added.
  return std::span<const PictureEntry>(kCatalogue).subspan(std::size(kBoardPictures));
}

std::span<const ExtraPictureEntry> ExtraPictureCatalogue() { return kExtraCatalogue; }

// The picture is that of the pipe's shape, so turned pipes share one sprite: kind 4 gives picture
// 3 at 270 degrees, which is one quarter turn clockwise.
std::optional<PipePicturePose> PicturePoseOf(PieceKind kind) {
  // A number without a row in the kinds table also ends here, since KindInfo gives it the group
  // Unused.
  if (!IsPipe(kind)) return std::nullopt;
  const PieceKindInfo& info = KindInfo(kind);
  return PipePicturePose{info.picture, info.pictureAngle};
}

float ShorterTurn(float fromAngle, float toAngle) {
  // fmod keeps the sign of the difference and leaves it strictly between -360 and 360, so a single
  // correction below is enough whatever the input angles are.
  float turn = std::fmod(toAngle - fromAngle, 360.0f);
  // From 0 to 270 the difference 270 becomes -90; from 270 to 0, -270 becomes 90. A half turn
  // comes out as 180 either way, because -180 is moved up while 180 stays.
  if (turn > 180.0f) turn -= 360.0f;
  if (turn <= -180.0f) turn += 360.0f;
  return turn;
}
