// The prizes of the spin wheel: PrizeKind, one slot (WheelSlot), the five-slot table
// and the draw that picks a slot from a number in 0 ... 99 by the slots' weights.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a slot gives. The numbers are never stored or counted, only compared.
enum class PrizeKind : int32_t { None, Hint };

struct WheelSlot {
  std::string picture;
  int32_t weight = 0;  // in percent of the draw range 0 ... 99
  PrizeKind prizeKind = PrizeKind::None;
  int32_t itemCount = 0;
};

// The wheel's five slots in order: 1, 2, 3, 1 and 2 hints, 20 % each.
std::vector<WheelSlot> MakeWheelSlots();

// The slot whose range [low, low + weight) holds `draw`, counting the slots in order from 0;
// -1 when the draw lies past the last range (the weights add up to less than draw + 1).
int PickWheelSlot(const std::vector<WheelSlot>& table, int32_t draw);
