// MapTool_PipeData2: one cell of the stage editor's 7 x 7 map. A left click paints the
// editor's selected type on it, a right click clears its type (its item stays); it shows
// its coordinates, its type's picture and the item lying on it with the item's count.
#pragma once

#include "core/pipe_types.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"

class MapTool_PipeData2 : public eng::Component {
 public:
  eng::Ref<eng::Text> Text_;         // the coordinate label "x,y"
  eng::Ref<eng::Image> Image_Item_;  // the item picture
  eng::Ref<eng::Text> Text_Item_;    // the item count
  eng::Ref<eng::Image> Image_Tile_;  // the empty-cell tile
  eng::Ref<eng::Image> Image_Basin_;
  eng::Ref<eng::Image> Image_Pipe_;

  PIPE_TYPE PIPE_TYPE_ = PT_NONE;
  MAP_ITEM_TYPE MAP_ITEM_TYPE_ = ISIT_COUNT;  // ISIT_COUNT: no item
  int ItemCount_ = 0;

  // The coin paints nothing; the jewel lays a carrot item and keeps the type; any other
  // value becomes the cell's type.
  void Set_Data(PIPE_TYPE pType);
  void Set_Text(int x, int y);
  void Set_Item(MAP_ITEM_TYPE ItemType);
  void Refresh_Item();
  void Set_Item_Text(int Count);

  void OnPointerClick(const eng::PointerEvent& event) override;
};
