// A piece on the board: its picture and its water.
#include "ingame/placed_piece.h"

#include <string>

#include "data/stage_library.h"
#include "ingame/in_game_layout.h"
#include "ingame/piece_picture.h"
#include "platform/engine.h"

namespace {
// The water layer of a pipe picture key: water/water_001, _003, _007 or _011.
std::string WaterSprite(int pictureKey) {
  // A one-digit key gets a leading zero, so 7 gives 07 while 11 stays 11; the prefix is put in
  // front of the two digits.
  std::string number = std::to_string(pictureKey);
  if (number.size() < 2) number = "0" + number;
  return std::string(ingame::kSpriteWaterPrefix) + number;
}
}  // namespace

void SetShown(const eng::Ref<eng::SpriteRenderer>& renderer, bool shown) {
  if (eng::SpriteRenderer* r = renderer.get()) r->gameObject().SetActive(shown);
}

void PlacedPiece::SetKind(PieceKind newKind) {
  kind = newKind;
  // A source is marked wet before drawing, so the SetWet(true) in DrawPicture copies true into
  // wasWet as well.
  if (KindInfo(kind).group == KindGroup::Source) isWet = true;
  DrawPicture(0);
}

void PlacedPiece::TurnTo(PieceKind turned) {
  kind = turned;
  DrawPicture(0.1f);
}

std::array<uint8_t, kSideCount> PlacedPiece::OpenSides() const {
  std::array<uint8_t, kSideCount> open{};
  for (int d = kSideTop; d < kSideCount; ++d) open[d] = IsOpen(static_cast<Side>(d));
  return open;
}

void PlacedPiece::DrawPicture(float turnSeconds) {
  const StageLibrary& data = eng::GetService<StageLibrary>();
  const PieceKindInfo& info = KindInfo(kind);
  eng::SpriteRenderer* image = picture.get();
  eng::SpriteRenderer* water = waterPicture.get();
  if (image) DrawPiecePicture(kind, *image, turnSeconds);
  // The fish is hidden first for every kind; the fish branch brings it back through ShowFish, so
  // no other kind keeps a fish left from before.
  SetShown(fishPicture, false);
  if (info.group == KindGroup::Pipe) {
    SetShown(itemPicture, false);
    if (water) water->sprite = WaterSprite(info.picture);
    // A new or turned pipe starts dry. A pipe that was wet ends with wasWet true and isWet false,
    // while its water keeps its alpha until DrawWater fades it.
    SetWet(false);
  } else if (info.group == KindGroup::Source) {
    // The source is the stone basin with its spring drawn over it, always wet.
    if (image) image->sprite = std::string(ingame::kSpriteSourceBasin);
    if (water) {
      water->sprite = std::string(ingame::kSpriteSourceSpring);
      // Set directly, because DrawWater returns early for the water source and would never fade it
      // in.
      water->color.a = 1.0f;
    }
    SetShown(itemPicture, false);
    SetWet(true);
  } else if (info.group == KindGroup::Fish) {
    if (image) image->sprite = data.PictureOf(kPictureFishBasin);
    if (water) water->sprite = std::string(ingame::kSpriteWaterFish);
    if (eng::SpriteRenderer* item = itemPicture.get())
      item->sprite = data.PictureOf(kPictureCarrot);
    SetShown(itemPicture, true);
    // This branch leaves isWet alone, so the fish is drawn by the state it already has.
    ShowFish();
  } else {
    if (image) image->sprite = data.PictureOf(info.picture);
    if (water) water->sprite.clear();
    SetShown(itemPicture, false);
    SetWet(false);
  }
}

// A fish lies gasping while dry and jumps happily once water reaches it.
void PlacedPiece::ShowFish() {
  eng::SpriteRenderer* fish = fishPicture.get();
  if (!fish || !IsFish(kind)) return;
  const PieceKindInfo& info = KindInfo(kind);
  fish->sprite = eng::GetService<StageLibrary>().PictureOf(isWet ? info.wetPicture : info.picture);
  fish->gameObject().SetActive(true);
}

void PlacedPiece::DrawWater() {
  if (kind == kWaterSource) return;
  ShowFish();
  // Only water that stays wet is left alone; a dry piece fades towards 0 even if it was dry
  // before.
  if (isWet && wasWet) return;
  // The earlier fade is ended first, or two tweens would write the same alpha.
  if (runningTween.IsActive()) runningTween.Kill();
  eng::SpriteRenderer* water = waterPicture.get();
  if (!water) return;
  // Water comes in over 1.5 seconds and drains in 0.5.
  runningTween = eng::Tweens().Fade(*water, isWet ? 1.0f : 0.0f, isWet ? 1.5f : 0.5f);
}

void PlacedPiece::Blink(float seconds) {
  eng::SpriteRenderer* flash = flashPicture.get();
  if (!flash) return;
  flash->gameObject().SetActive(true);
  eng::Tweens().Fade(*flash, 0.0f, seconds);
}

void PlacedPiece::SetLifted(bool lifted) {
  // The order is shifted by a relative amount, so a repeated call must do nothing: 5 becomes 10005
  // when lifted and 5 again when seated.
  if (lifted == lifted_) return;
  lifted_ = lifted;
  constexpr int kLiftedOrder = 10000;
  for (eng::SpriteRenderer* r : {picture.get(), waterPicture.get()}) {
    if (r) r->sortingOrder += lifted ? kLiftedOrder : -kLiftedOrder;
  }
}

void PlacedPiece::ShowCarrot(bool shown) { SetShown(itemPicture, shown); }
