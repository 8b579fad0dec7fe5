// The wheel's table and its draw.
#include "lobby/wheel_slots.h"

// Builds the weighted table and draws by running sums: with weights of 20, a draw of 45 passes
// 0-19 and 20-39 and lands in slot 2.
std::vector<WheelSlot> MakeWheelSlots() {
  std::vector<WheelSlot> table;
  for (int32_t count : {1, 2, 3, 1, 2})
    table.push_back({"205_HitItem", 20, PrizeKind::Hint, count});
  return table;
}

int PickWheelSlot(const std::vector<WheelSlot>& table, int32_t draw) {
  int32_t low = 0;
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    const int32_t high = low + table[i].weight;
    if (low <= draw && draw < high) return i;
    low = high;
  }
  return -1;
}
