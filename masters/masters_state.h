#pragma once
// What the master files keep between their own routines for the run.

namespace masters {

struct MastersServicesState {
  int LastPriceTableNumber = 0;  // the last table the price table editor loaded
};
MastersServicesState& MastersServices();

}  // namespace masters
