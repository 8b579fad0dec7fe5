// CarriedPiece: the picture of a piece being carried from the tray or flying back to it.
#pragma once

#include "core/piece_kinds.h"
#include "platform/render.h"
#include "platform/scene.h"

class CarriedPiece : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> piecePicture;
  PieceKind kind = kCornerBottomLeft;

  // Shows a kind (a picture may change kind mid-flight, when a swap sends it home).
  void ShowKind(PieceKind newKind);
};
