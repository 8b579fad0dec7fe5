// The editor cell: painting, clearing and the item shown on it.
#include "editor/editor_cell.h"

#include <string>

#include "data/stage_library.h"
#include "editor/palette_button.h"
#include "platform/engine.h"

// Applies a brush to one editor cell and keeps its pictures in step with its kind, item and count.
// Clicks arrive in OnPointerClick and go through Paint, which either changes the kind or, for the
// jewel, passes a carrot to SetItem. Item changes end in RedrawItem, which reads the count, so the
// count has to be set before it runs.
void EditorCell::Paint(PieceKind brush) {
  if (brush == kPictureCoin) return;
  if (brush == kPictureJewel) {
    SetItem(kItemCarrot);
    return;
  }
  kind = brush;
  ShowKindPicture(brush, basinPicture.get(), kindPicture.get());
}

void EditorCell::ShowCoordinates(int x, int y) {
  if (eng::Text* label = coordinateLabel.get()) {
    label->text = std::to_string(x) + "," + std::to_string(y);
  }
}

void EditorCell::SetItem(MapItemKind item) {
  if (item == kItemUnset) item = kItemFootprint;
  if (item == kItemFootprint || item == kItemCarrot) {
    // A count already there survives a change of item: a footprint with count 3 becomes a carrot
    // with count 3.
    if (itemCount == 0) itemCount = 1;
  } else {
    // A count of 0 makes RedrawItem reset the kind to kNoItem, so any other item kind clears the
    // cell's item.
    itemCount = 0;
  }
  itemKind = item;
  RedrawItem();
}

void EditorCell::RedrawItem() {
  eng::Image* picture = itemPicture.get();
  eng::Text* count = itemCountLabel.get();
  // The count decides whether an item exists: SetItemCount(0) or a negative count removes the item
  // and hides both its picture and its label.
  if (itemCount <= 0) {
    itemKind = kNoItem;
    itemCount = 0;
    if (picture) picture->SetEnabled(false);
    if (count) count->SetEnabled(false);
    return;
  }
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

void EditorCell::SetItemCount(int count) {
  itemCount = count;
  RedrawItem();
}

void EditorCell::OnPointerClick(const eng::PointerEvent& event) {
  if (event.button == eng::PointerButton::Left) {
    // Calling an empty std::function would throw, so a left click does nothing until a brush
    // source is wired.
    if (brushKind) Paint(brushKind());
  } else if (event.button == eng::PointerButton::Right) {
    Paint(kNoPiece);
  }
}
