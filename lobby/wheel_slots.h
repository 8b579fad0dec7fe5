// The prizes of the spin wheel: PrizeKind, one slot (WheelSlot), the five-slot table
// and the draw that picks a slot from a number in 0 ... 99 by the slots' weights.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum PrizeKind : int32_t {
  IT_EMPTY = 0,
  IT_HINT = 1,
};

class WheelSlot {
 public:
  int32_t slotIndex = 0;
  std::string picture;
  int32_t weight = 0;  // weight, in percent of the draw range 0 ... 99
  PrizeKind prizeKind = IT_EMPTY;
  int32_t itemCount = 0;

  WheelSlot() = default;
  WheelSlot(int32_t index, int32_t rate, PrizeKind itemtype, int32_t count, std::string filename) {
    Init(index, rate, itemtype, count, std::move(filename));
  }
  void Init() { *this = WheelSlot(); }
  void Init(int32_t index, int32_t rate, PrizeKind itemtype, int32_t count, std::string filename) {
    slotIndex = index;
    weight = rate;
    prizeKind = itemtype;
    itemCount = count;
    picture = std::move(filename);
  }
};

// The wheel's five slots in order: 1, 2, 3, 1 and 2 hints, 20 % each.
std::vector<WheelSlot> MakeWheelSlots();

// The slot whose range [low, low + weight) holds r, counting the slots in order from 0;
// -1 when r lies past the last range (the weights add up to less than r + 1).
int PickWheelSlot(const std::vector<WheelSlot>& table, int32_t r);
