// The palette button of the stage editor.
#include "editor/palette_button.h"

#include <string>

#include "data/stage_library.h"
#include "editor/stage_editor.h"
#include "platform/engine.h"
#include "platform/log.h"

void ShowKindPicture(PieceKind pType, eng::Image* basin, eng::Image* picture) {
  const StageLibrary& data = eng::GetService<StageLibrary>();
  if (basin) {
    basin->sprite = PieceRules::IsFish(pType) ? data.PictureOf(kPictureFishBasin) : "";
    basin->SetEnabled(!basin->sprite.empty());
  }
  if (picture) {
    picture->sprite = pType == kNoPiece ? std::string() : data.PictureOf(pType);
    picture->SetEnabled(!picture->sprite.empty());
  }
}

void PaletteButton::SetKind(PieceKind pType) {
  kind = pType;
  ShowKindPicture(pType, basinPicture.get(), kindPicture.get());
}

void PaletteButton::OnPressed() {
  if (StageEditor* manager = StageEditor::Instance()) {
    manager->SelectKind(kind);
  }
  eng::LogInfo("public void OnBTN_Click() " + std::string(PieceRules::KindLabel(kind)));
}
