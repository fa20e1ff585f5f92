#pragma once
// This workstation's place in a multi-user installation: the network mode, its station number
// and user name, the number of stations, the retries before the user is asked, and whether the
// control file can hold that layout. Values are loaded from the system data; defaults are
// single-user.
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

}  // namespace core
