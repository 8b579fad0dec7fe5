// A tray entry: its kind, count and picture.
#include "ingame/tray_entry.h"

#include <string>

#include "ingame/carried_piece.h"
#include "ingame/in_game_controller.h"
#include "ingame/placed_piece.h"
#include "platform/engine.h"

void TrayEntry::Set_Data(PieceKind pType, int32_t initialCount) {
  kind = pType;
  DrawPicture(0);
  AddToCount(initialCount);
}

void TrayEntry::DrawPicture(float turnSeconds) {
  InGameController* manager = InGameController::Instance();
  if (manager && manager->gameMode == kClassicMode) SetShown(turnMarker, false);
  if (eng::SpriteRenderer* sprite = piecePicture.get()) {
    InGameController::DrawPicture(kind, *sprite, turnSeconds);
  }
}

void TrayEntry::AddToCount(int32_t Count) {
  itemCount += Count;
  if (eng::TextMesh* text = countLabel.get()) text->text = std::to_string(itemCount);
}

void TrayEntry::Set_Selected(bool select) { SetShown(selectionRing, select); }

void TrayEntry::Turn() {
  if (kind >= kStraightTopBottom && kind <= kTeeTopBottomLeft) {
    kind = TurnedClockwise(kind);
  }
  DrawPicture(0.1f);
}

void TrayEntry::DestroyCarried() {
  if (CarriedPiece* image = carriedPiece.get()) eng::Destroy(&image->gameObject());
  carriedPiece = nullptr;
}
