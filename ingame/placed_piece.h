// PlacedPiece: one piece on the board (the water source, a fish, a rock or a pipe the
// player put down). It draws the kind it is given: the picture at its angle, the water
// fading in and out, the flash, the highlight and the carrot a fish waits with. What the
// cell holds is the session's board value; the piece shows it.
#pragma once

#include <array>
#include <cstdint>

#include "core/piece_kinds.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tween.h"

class PlacedPiece : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> picture;        // the piece's picture, turned for pipes
  eng::Ref<eng::SpriteRenderer> waterPicture;   // water over it: alpha 0 dry, 1 wet
  eng::Ref<eng::SpriteRenderer> flashPicture;   // the flash; hidden until it flashes
  eng::Ref<eng::SpriteRenderer> itemPicture;    // the carrot on a fish cell
  eng::Ref<eng::SpriteRenderer> dropHighlight;  // highlight while its cell is a drop target
  eng::Ref<eng::SpriteRenderer> fishPicture;    // the fish over its basin, dry or happy

  PieceKind kind = kNoPiece;
  bool wasWet = false;
  bool isWet = false;
  eng::Tween runningTween;
  // Flying between two cells of an exchange: presses on its cells wait until it lands.
  bool isFlying = false;

  // Shows a kind at once.
  void SetKind(PieceKind newKind);
  // Shows a kind a quarter turn on, turning the picture there.
  void TurnTo(PieceKind turned);
  void DrawPicture(float turnSeconds);
  bool IsOpen(Side side) const { return OpensTowards(kind, side); }
  // One byte per side (1 open), indexed by Side.
  std::array<uint8_t, kSideCount> OpenSides() const;
  void SetWet(bool wet) {
    wasWet = isWet;
    isWet = wet;
  }
  void DrawWater();
  void Blink(float seconds);
  void ShowCarrot(bool shown);
  // A piece lifted off its cell is drawn above every other piece until it is seated again.
  void SetLifted(bool lifted);

 private:
  void ShowFish();
  bool lifted_ = false;
};

// Shows or hides the object of a renderer (nothing for a renderer that is gone).
void SetShown(const eng::Ref<eng::SpriteRenderer>& renderer, bool shown);
