// The editor cell: painting, clearing and the item shown on it.
#include "editor/editor_cell.h"

#include <string>

#include "core/piece_rules.h"
#include "data/stage_library.h"
#include "editor/palette_button.h"
#include "editor/stage_editor.h"
#include "platform/engine.h"
#include "platform/log.h"

void EditorCell::Set_Data(PieceKind pType) {
  if (pType == kPictureCoin) return;
  if (pType == kPictureJewel) {
    SetItem(kItemCarrot);
    return;
  }
  kind = pType;
  ShowKindPicture(pType, basinPicture.get(), kindPicture.get());
}

void EditorCell::ShowCoordinates(int x, int y) {
  if (eng::Text* label = Text_.get()) {
    label->text = std::to_string(x) + "," + std::to_string(y);
  }
}

void EditorCell::SetItem(MapItemKind kind) {
  eng::LogError("public void Set_Item : " + std::string(PieceRules::ItemKindLabel(kind)));
  if (kind == kItemUnset) kind = kItemFootprint;
  if (kind == kItemFootprint || kind == kItemCarrot) {
    if (itemCount == 0) itemCount = 1;
  } else {
    itemCount = 0;
  }
  itemKind = kind;
  RedrawItem();
}

void EditorCell::RedrawItem() {
  eng::Image* picture = itemPicture.get();
  eng::Text* count = itemCountLabel.get();
  if (itemCount <= 0) {
    itemKind = kNoItem;
    itemCount = 0;
    if (picture) picture->SetEnabled(false);
    if (count) count->SetEnabled(false);
    return;
  }
  eng::LogInfo("public void Set_Item_Text : " + std::string(PieceRules::ItemKindLabel(itemKind)));
  // Every item kind shows the jewel: the editor marks cells, the game draws the footprints.
  if (picture) {
    picture->sprite = eng::GetService<StageLibrary>().PictureOf(kPictureJewel);
    picture->SetEnabled(true);
  }
  if (count) {
    count->text = std::to_string(itemCount);
    count->SetEnabled(true);
  }
}

void EditorCell::SetItemCount(int Count) {
  itemCount = Count;
  RedrawItem();
}

void EditorCell::OnPointerClick(const eng::PointerEvent& event) {
  if (event.button == eng::PointerButton::Left) {
    if (StageEditor* manager = StageEditor::Instance()) {
      Set_Data(manager->kind);
    }
  } else if (event.button == eng::PointerButton::Right) {
    Set_Data(kNoPiece);
  }
}
