#pragma once
// This workstation's place in a multi-user installation: the network mode, its station number
// and user name, the number of stations, the retries before the user is asked, and the
// stations' presence records of the control file InfoMu.dat (who is connected, duplicate
// station numbers). Values are loaded from the system data; defaults are single-user.
#include <QString>

namespace core {

struct WorkstationState {
  bool MultiUserMode = false;      // several stations share the server folder
  int WorkstationUserCode = 1;     // "Codice identificativo utente": 1 to StationCount
  QString WorkstationUserName;     // this station's user name, written into named locks
  int StationCount = 1;            // stations of the installation
  bool IsMainWorkstation = false;  // MultiUserMode and station 1 (the server)
  int LockRetryCount = 3;          // attempts before asking; network mode: 6 + the system-data extra
  int StationRandomId = 0;         // the number this run wrote into its presence record
  int NextPresenceCheck = 0;       // milliseconds since midnight before which the check is skipped
};
WorkstationState& WS();

// The control file gives the change flags of the archive slots room for this many stations:
// from station 12 on they would fall on the document slots.
inline constexpr int MaxStationCount = 11;

// Empty when the station number and the station count fit the control file; otherwise the
// Italian text that explains why multi-user work is refused.
QString StationLayoutError();
// Multi-user mode with a station number or count the control file cannot hold: shows the
// error and returns true (the caller must not touch the control file).
bool RefuseStationLayout();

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
