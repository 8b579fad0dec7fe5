// The palette button of the stage editor.
#include "editor/palette_button.h"

#include <string>

#include "core/piece_rules.h"
#include "data/stage_library.h"
#include "platform/engine.h"

// Puts a kind's pictures from the stage library on a button and reports the button's kind when
// pressed; SetKind has to come first, since OnPressed passes on the stored kind.
void ShowKindPicture(PieceKind kind, eng::Image* basin, eng::Image* picture) {
  const StageLibrary& library = eng::GetService<StageLibrary>();
  if (basin) {
    basin->sprite = IsFish(kind) ? library.PictureOf(kPictureFishBasin) : "";
    // An empty sprite name switches the image off.
    basin->SetEnabled(!basin->sprite.empty());
  }
  if (picture) {
    picture->sprite = kind == kNoPiece ? std::string() : library.PictureOf(kind);
    picture->SetEnabled(!picture->sprite.empty());
  }
}

void PaletteButton::SetKind(PieceKind shown) {
  kind = shown;
  ShowKindPicture(shown, basinPicture.get(), kindPicture.get());
}

void PaletteButton::OnPressed() {
  if (onChosen) onChosen(kind);
}
