#pragma once
// The stations' presence records of the control file InfoMu.dat: who is connected, duplicate
// station numbers, the server's own options. This station's place in the installation is
// core/workstation_state.h.
#include <QString>

#include "core/workstation_state.h"  // the station whose presence the records keep

namespace core {

// Presence record of this station: 1 when another program instance holds this station number,
// else 0. claim true at the first call after start; at most one real check every 5 minutes.
int CheckStationPresence(bool& claim);

// The connected stations ("1  - 3"); empty in single-user mode or when the file is unreadable.
void ListConnectedStations(QString& list);
// Clears this station's presence record (at stop).
void RemoveSelfFromConnectedStations();
// Asks the user to let the other connected stations leave the program before a layout change.
void WarnOtherStationsConnected();

// In multi-user mode on a station other than the server: the error "Opzione utilizzabile solo
// dal Server" and true (the caller stops); false otherwise.
bool DenyIfNotServer();

}  // namespace core
