// The prizes of the spin wheel: ITEM_TYPE, one slot (ROULETTE_DATA), the five-slot table
// and the draw that picks a slot from a number in 0 ... 99 by the slots' weights.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum ITEM_TYPE : int32_t {
  IT_EMPTY = 0,
  IT_HINT = 1,
};

class ROULETTE_DATA {
 public:
  int32_t INDEX_ = 0;
  std::string FILE_NAME_;
  int32_t RATE_ = 0;  // weight, in percent of the draw range 0 ... 99
  ITEM_TYPE ITEM_TYPE_ = IT_EMPTY;
  int32_t ITEM_COUNT_ = 0;

  ROULETTE_DATA() = default;
  ROULETTE_DATA(int32_t index, int32_t rate, ITEM_TYPE itemtype, int32_t itemcount,
                std::string filename) {
    Init(index, rate, itemtype, itemcount, std::move(filename));
  }
  void Init() { *this = ROULETTE_DATA(); }
  void Init(int32_t index, int32_t rate, ITEM_TYPE itemtype, int32_t itemcount,
            std::string filename) {
    INDEX_ = index;
    RATE_ = rate;
    ITEM_TYPE_ = itemtype;
    ITEM_COUNT_ = itemcount;
    FILE_NAME_ = std::move(filename);
  }
};

// The wheel's five slots in order: 1, 2, 3, 1 and 2 hints, 20 % each.
std::vector<ROULETTE_DATA> Make_Roulette_Table();

// The slot whose range [low, low + RATE_) holds r, counting the slots in order from 0;
// -1 when r lies past the last range (the weights add up to less than r + 1).
int Pick_Roulette_Slot(const std::vector<ROULETTE_DATA>& table, int32_t r);
