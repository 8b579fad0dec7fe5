// The wheel's table and its draw.
#include "lobby/wheel_slots.h"

std::vector<WheelSlot> MakeWheelSlots() {
  std::vector<WheelSlot> table;
  for (int32_t count : {1, 2, 3, 1, 2}) table.emplace_back(0, 20, IT_HINT, count, "205_HitItem");
  return table;
}

int PickWheelSlot(const std::vector<WheelSlot>& table, int32_t r) {
  int32_t low = 0;
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    const int32_t high = low + table[i].weight;
    if (low <= r && r < high) return i;
    low = high;
  }
  return -1;
}
