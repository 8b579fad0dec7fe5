// EditorCell: one cell of the stage editor's 7 x 7 map. A left click paints the
// editor's selected type on it, a right click clears its type (its item stays); it shows
// its coordinates, its type's picture and the item lying on it with the item's count.
#pragma once

#include "core/piece_kinds.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"

class EditorCell : public eng::Component {
 public:
  eng::Ref<eng::Text> Text_;           // the coordinate label "x,y"
  eng::Ref<eng::Image> itemPicture;    // the item picture
  eng::Ref<eng::Text> itemCountLabel;  // the item count
  eng::Ref<eng::Image> tilePicture;    // the empty-cell tile
  eng::Ref<eng::Image> basinPicture;
  eng::Ref<eng::Image> kindPicture;

  PieceKind kind = kNoPiece;
  MapItemKind itemKind = kNoItem;  // kNoItem: no item
  int itemCount = 0;

  // The coin paints nothing; the jewel lays a carrot item and keeps the type; any other
  // value becomes the cell's type.
  void Set_Data(PieceKind pType);
  void ShowCoordinates(int x, int y);
  void SetItem(MapItemKind kind);
  void RedrawItem();
  void SetItemCount(int Count);

  void OnPointerClick(const eng::PointerEvent& event) override;
};
