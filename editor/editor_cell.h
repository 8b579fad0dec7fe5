// EditorCell: one cell of the stage editor's 7 x 7 map. A left click paints the editor's
// brush kind on it, a right click clears its kind (its item stays); it shows its coordinates,
// its kind's picture and the item lying on it with the item's count.
#pragma once

#include <functional>

#include "core/piece_kinds.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"

class EditorCell : public eng::Component {
 public:
  eng::Ref<eng::Text> coordinateLabel;  // "x,y"
  eng::Ref<eng::Image> itemPicture;
  eng::Ref<eng::Text> itemCountLabel;
  eng::Ref<eng::Image> tilePicture;  // the empty-cell tile
  eng::Ref<eng::Image> basinPicture;
  eng::Ref<eng::Image> kindPicture;
  std::function<PieceKind()> brushKind;  // what a left click paints (wired by the editor)

  PieceKind kind = kNoPiece;
  MapItemKind itemKind = kNoItem;  // kNoItem: no item
  int itemCount = 0;

  // The coin paints nothing; the jewel lays a carrot item and keeps the kind; any other
  // value becomes the cell's kind.
  void Paint(PieceKind brush);
  void ShowCoordinates(int x, int y);
  // Lays an item (an unset one counts as a footprint); a footprint or carrot counts at least 1.
  void SetItem(MapItemKind item);
  void RedrawItem();
  void SetItemCount(int count);

  void OnPointerClick(const eng::PointerEvent& event) override;
};
