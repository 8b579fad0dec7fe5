// PlacedPiece: one piece on the board (the water source, a fish, a rock or a pipe the
// player put down). It knows its type, its open sides and its water, and draws itself:
// the picture at its angle, the water fading in and out, the flash, the highlight and the
// carrot a fish waits with.
#pragma once

#include <array>
#include <cstdint>

#include "core/piece_rules.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/tween.h"

class BoardCell;

class PlacedPiece : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> picture;        // the piece's picture, turned for pipes
  eng::Ref<eng::SpriteRenderer> waterPicture;   // water over it: alpha 0 dry, 1 wet
  eng::Ref<eng::SpriteRenderer> flashPicture;   // the flash; hidden until it flashes
  eng::Ref<eng::SpriteRenderer> itemPicture;    // the carrot on a fish cell
  eng::Ref<eng::SpriteRenderer> dropHighlight;  // highlight while its cell is a drop target
  eng::Ref<eng::SpriteRenderer> fishPicture;    // the fish over its basin, dry or happy

  PieceKind kind = kNoPiece;
  PieceKind originalKind = kNoPiece;  // as set up; turning leaves it
  // The cell that holds the piece (a BoardCell; see Cell()).
  eng::Ref<eng::Component> ownerCell;
  bool wasWet = false;
  bool isWet = false;
  std::array<uint8_t, kSideCount> openSides{};
  eng::Ref<eng::Animator> waterAnimator;
  eng::Ref<eng::Animator> spinAnimator;
  eng::Tween runningTween;
  // Flying between two cells of an exchange: presses on its cells wait until it lands.
  bool isFlying = false;

  void SetKind(PieceKind pType);
  void DrawPicture(float turnSeconds);
  void UpdateOpenSides();
  uint8_t IsOpen(Side side) const { return openSides[side]; }
  void SetWet(bool wet) {
    wasWet = isWet;
    isWet = wet;
  }
  void DrawWater();
  void Turn();
  void Blink(float seconds);
  void Pulse(float seconds);
  void PlayWaterAnimation();
  void ShowCarrot(bool shown);
  BoardCell* Cell() const;
  // A piece lifted off its cell is drawn above every other piece until it is seated again.
  void SetLifted(bool lifted);

 private:
  void ShowFish();
  bool lifted_ = false;
};

// Shows or hides the object of a renderer (nothing for a renderer that is gone).
void SetShown(const eng::Ref<eng::SpriteRenderer>& renderer, bool shown);
