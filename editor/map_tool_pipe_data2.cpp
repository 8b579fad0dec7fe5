// The editor cell: painting, clearing and the item shown on it.
#include "editor/map_tool_pipe_data2.h"

#include <string>

#include "core/pipe_const.h"
#include "editor/map_tool_pipe_data.h"
#include "editor/map_tool_pipe_data_manager.h"
#include "ingame/pipe_data_manager.h"
#include "platform/engine.h"
#include "platform/log.h"

// Keeps a cell's type, item kind and item count in step with its pictures. Clicks end in Set_Data,
// which either sets the type or, for the jewel, goes on to Set_Item; item changes then pass
// through Refresh_Item, the step that draws or removes the item. Type and item are separate, so
// painting a pipe over a carrot leaves the carrot in place.
void MapTool_PipeData2::Set_Data(PIPE_TYPE pType) {
  if (pType == S_COIN) return;
  if (pType == S_JEWEL) {
    Set_Item(ISIT_CARROT);
    return;
  }
  PIPE_TYPE_ = pType;
  Show_Type_Picture(pType, Image_Basin_.get(), Image_Pipe_.get());
}

void MapTool_PipeData2::Set_Text(int x, int y) {
  if (eng::Text* label = Text_.get()) {
    label->text = std::to_string(x) + "," + std::to_string(y);
  }
}

void MapTool_PipeData2::Set_Item(MAP_ITEM_TYPE ItemType) {
  eng::LogError("public void Set_Item : " + std::string(PIPECONST::Get_Item_Type_Name(ItemType)));
  // From here on ISIT_NONE counts as a footprint, so it gets a count of at least 1 below.
  if (ItemType == ISIT_NONE) ItemType = ISIT_FOOTPRINT;
  if (ItemType == ISIT_FOOTPRINT || ItemType == ISIT_CARROT) {
    // A count already on the cell is kept: a carrot laid where the count is 4 still shows 4, while
    // an empty cell starts at 1, because Refresh_Item would remove an item with count 0.
    if (ItemCount_ == 0) ItemCount_ = 1;
  } else {
    ItemCount_ = 0;
  }
  MAP_ITEM_TYPE_ = ItemType;
  Refresh_Item();
}

void MapTool_PipeData2::Refresh_Item() {
  eng::Image* picture = Image_Item_.get();
  eng::Text* count = Text_Item_.get();
  if (ItemCount_ <= 0) {
    // Changes the cell's data as well as its look, so a save reads the cell as having no item.
    MAP_ITEM_TYPE_ = ISIT_COUNT;
    ItemCount_ = 0;
    if (picture) picture->SetEnabled(false);
    if (count) count->SetEnabled(false);
    return;
  }
  eng::LogInfo("public void Set_Item_Text : " +
               std::string(PIPECONST::Get_Item_Type_Name(MAP_ITEM_TYPE_)));
  // Every item kind shows the jewel: the editor marks cells, the game draws the footprints.
  if (picture) {
    picture->sprite = eng::GetService<PipeDataManager>().Get_Sprite(S_JEWEL);
    picture->SetEnabled(true);
  }
  if (count) {
    count->text = std::to_string(ItemCount_);
    count->SetEnabled(true);
  }
}

void MapTool_PipeData2::Set_Item_Text(int Count) {
  ItemCount_ = Count;
  Refresh_Item();
}

void MapTool_PipeData2::OnPointerClick(const eng::PointerEvent& event) {
  if (event.button == eng::PointerButton::Left) {
    if (MapTool_PipeDataManager* manager = MapTool_PipeDataManager::Instance()) {
      Set_Data(manager->PIPE_TYPE_);
    }
  } else if (event.button == eng::PointerButton::Right) {
    Set_Data(PT_NONE);
  }
}
