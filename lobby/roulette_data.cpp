// The wheel's table and its draw.
#include "lobby/roulette_data.h"

#include "platform/log.h"

// Builds five equally weighted slots and picks one by adding up the weights until r falls inside a
// range. Each range excludes its upper end, so 19 gives slot 0 and 20 gives slot 1.
std::vector<ROULETTE_DATA> Make_Roulette_Table() {
  std::vector<ROULETTE_DATA> table;
  for (int32_t count : {1, 2, 3, 1, 2}) table.emplace_back(0, 20, IT_HINT, count, "205_HitItem");
  return table;
}

int Pick_Roulette_Slot(const std::vector<ROULETTE_DATA>& table, int32_t r) {
  int32_t low = 0;
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    const int32_t high = low + table[i].RATE_;
    if (low <= r && r < high) {
      eng::LogInfo("rand " + std::to_string(r) + ", low " + std::to_string(low) + ", high " +
                   std::to_string(high));
      return i;
    }
    low = high;
  }
  // Reached when r is negative or not below the sum of the weights.
  return -1;
}
