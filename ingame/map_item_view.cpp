// Footprints and carrots on the board.
#include "ingame/map_item_view.h"

#include <string>

#include "data/stage_library.h"
#include "ingame/in_game_layout.h"
#include "platform/engine.h"

namespace {
constexpr int kItemOrder = 1000;

// Both parts are optional. A missing picture or label is passed over, and a present one is hidden
// by switching off its whole object.
void SetPartShown(eng::Component* part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}
}  // namespace

void MapItemView::Show(MapItemKind kind, int32_t count, int32_t x, int32_t y) {
  itemKind = kind;
  itemCount = count;
  boardX = x;
  boardY = y;
  // The picture follows the values just stored. The board position is kept but moves nothing here.
  RedrawItem();
}

void MapItemView::RedrawItem() {
  eng::SpriteRenderer* image = itemPicture.get();
  eng::TextMesh* text = itemCountLabel.get();
  // Zero or less means no item, and kind and count are reset together. Show(kItemCarrot, 0, x, y)
  // therefore ends with kNoItem and 0, and both parts hidden.
  if (itemCount <= 0) {
    itemKind = kNoItem;
    itemCount = 0;
    SetPartShown(image, false);
    SetPartShown(text, false);
    return;
  }
  if (image) image->sortingOrder = kItemOrder;
  const StageLibrary& data = eng::GetService<StageLibrary>();
  if (itemKind == kItemFootprint) {
    if (image) image->sprite = data.PictureOf(kPictureFootprint);
    SetPartShown(image, true);
    SetPartShown(text, false);
  } else if (itemKind == kItemCarrot) {
    if (image) image->sprite = data.PictureOf(kPictureCarrot);
    SetPartShown(image, true);
    if (text) text->text = std::to_string(itemCount);
    SetPartShown(text, true);
  }
}

void MapItemView::ShowCollectedCarrot() {
  if (eng::SpriteRenderer* image = itemPicture.get()) {
    image->sprite = eng::GetService<StageLibrary>().PictureOf(kPictureCarrotCollected);
    // The stored kind and count stay as they are, so a later RedrawItem still draws from them.
    image->SetSortingLayer(ingame::kSortHint);
    image->sortingOrder = kItemOrder;
    image->gameObject().SetActive(true);
  }
  SetPartShown(itemCountLabel.get(), false);
}
