// The values of the system data and the backup intervals drawn for a fresh set of defaults.
#include "core/system_data_state.h"

#include <QRandomGenerator>

#include "core/state.h"

namespace core {
namespace system_data_state {

int Random(int lo, int hi) { return static_cast<int>(QRandomGenerator::global()->bounded(lo, hi + 1)); }

}  // namespace system_data_state

std::array<int, 3> RandomBackupIntervals() {
  using system_data_state::Random;
  return {Random(1, 11), Random(1, 38), Random(2, 5)};
}

SystemDataState& SystemData() { return StateOf<SystemDataState>(); }

}  // namespace core
