#pragma once
// The installation data of the data folder in use written as a shop sets up its network: for the
// tests about network mode, which start the program again on it (a start reads the file).
#include <gtest/gtest.h>

#include "core/installation_data.h"
#include "core/workstation_state.h"

namespace testing_support {

// "Installazione.dat" of the data folder in use saying network mode on or off and the number of
// stations; the next start of the program reads it.
inline void UseNetworkInstallation(bool network, int stations) {
  core::WS().MultiUserMode = network;
  core::WS().StationCount = stations;
  ASSERT_TRUE(core::SaveInstallationData());
}

}  // namespace testing_support
