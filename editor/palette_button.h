// PaletteButton: one button of the stage editor's kind palette. It shows the picture of its
// kind and, when pressed, hands that kind to the editor to paint with.
#pragma once

#include <functional>

#include "core/piece_kinds.h"
#include "platform/scene.h"
#include "platform/ui.h"

class PaletteButton : public eng::Component {
 public:
  PieceKind kind = kNoPiece;
  eng::Ref<eng::Image> basinPicture;        // the stone basin under a fish
  eng::Ref<eng::Image> kindPicture;         // the picture of the kind
  std::function<void(PieceKind)> onChosen;  // the editor's choice (wired by the editor)

  void SetKind(PieceKind shown);
  void OnPressed();
};

// Shows a kind's catalogue picture (with the basin under a fish) on a pair of images.
void ShowKindPicture(PieceKind kind, eng::Image* basin, eng::Image* picture);
