// PaletteButton: one button of the stage editor's type palette. It shows the picture of
// its type and, when clicked, makes that type the one the editor paints with.
#pragma once

#include "core/piece_kinds.h"
#include "platform/scene.h"
#include "platform/ui.h"

class PaletteButton : public eng::Component {
 public:
  PieceKind kind = kNoPiece;
  eng::Ref<eng::Image> basinPicture;  // the stone basin under a fish
  eng::Ref<eng::Image> kindPicture;   // the picture of the type

  void SetKind(PieceKind pType);
  void OnPressed();
};

// Shows a type's catalogue picture (with the basin under a fish) on a pair of images.
void ShowKindPicture(PieceKind pType, eng::Image* basin, eng::Image* picture);
