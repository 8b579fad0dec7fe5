// Footprints and carrots on the board.
#include "ingame/pipe_item_data.h"

#include <string>

#include "ingame/in_game_layout.h"
#include "ingame/pipe_data_manager.h"
#include "platform/engine.h"

namespace {
constexpr int kItemOrder = 1000;

// Accepts null, so callers can pass an optional part without testing it.
void Show(eng::Component* part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}
}  // namespace

void PipeItem_Data::Set_Data(MAP_ITEM_TYPE Type, int32_t Count, int32_t x, int32_t y) {
  MAP_ITEM_TYPE_ = Type;
  ItemCount_ = Count;
  X_ = x;
  Y_ = y;
  Refresh_Item();
}

void PipeItem_Data::Refresh_Item() {
  eng::SpriteRenderer* image = Image_Item_.get();
  eng::TextMesh* text = Text_Item_.get();
  // A count of zero or less empties the item whatever its type: the type becomes ISIT_COUNT, a
  // negative count becomes 0, and both parts are hidden.
  if (ItemCount_ <= 0) {
    MAP_ITEM_TYPE_ = ISIT_COUNT;
    ItemCount_ = 0;
    Show(image, false);
    Show(text, false);
    return;
  }
  if (image) image->sortingOrder = kItemOrder;
  const PipeDataManager& data = eng::GetService<PipeDataManager>();
  if (MAP_ITEM_TYPE_ == ISIT_FOOTPRINT) {
    if (image) image->sprite = data.Get_Sprite(S_FOOTPRINT);
    Show(image, true);
    Show(text, false);
  } else if (MAP_ITEM_TYPE_ == ISIT_CARROT) {
    if (image) image->sprite = data.Get_Sprite(S_CARROT);
    Show(image, true);
    if (text) text->text = std::to_string(ItemCount_);
    Show(text, true);
  }
}

// Changes only the look, leaving type and count alone, so a later Refresh_Item would choose the
// picture from those again. The hint sorting layer is set here and Refresh_Item does not undo it.
void PipeItem_Data::Change_Carrot_Success() {
  if (eng::SpriteRenderer* image = Image_Item_.get()) {
    image->sprite = eng::GetService<PipeDataManager>().Get_Sprite(S_CARROT_SUCCESS);
    image->SetSortingLayer(ingame::kSortHint);
    image->sortingOrder = kItemOrder;
    image->gameObject().SetActive(true);
  }
  Show(Text_Item_.get(), false);
}
