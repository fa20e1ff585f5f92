// The presence records of the stations in InfoMu.dat.
#include "core/workstation.h"

#include "core/clock.h"
#include "core/control_file.h"
#include "core/globals.h"
#include "core/io_check.h"
#include "core/library_routines.h"
#include "core/lock_slots.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/text_utils.h"
#include "core/ui_port.h"

namespace core {

// Handles the stations' presence in the shared InfoMu file: a timed check of this station, the
// list of connected ones, and the clearing of its own record. Listing and clearing share
// ManageConnectedStations, which retries while the file cannot be read. Outside multi-user mode,
// listing, clearing and the two user warnings do nothing.
int CheckStationPresence(bool& claim) {
  WorkstationState& ws = WS();
  const int now = Now().time().msecsSinceStartOfDay();
  if (now <= ws.NextPresenceCheck) return 0;
  if (!claim) {
    constexpr int fiveMinutes = 5 * 60 * 1000;
    constexpr int day = 24 * 60 * 60 * 1000;
    // The clock restarts at midnight, so a time beyond the day would never be reached. At 23:57,
    // 86,220,000 + 300,000 passes 86,400,000 and 0 is stored instead, which keeps checks possible
    // after midnight.
    ws.NextPresenceCheck = now + fiveMinutes < day ? now + fiveMinutes : 0;
  }
  return ManageInfoMuRecord(1, InfoMuPresence, false, claim);
}

namespace workstation_detail {

// Lists the connected stations, or clears this station's presence record.
void ManageConnectedStations(bool removeSelf, QString& list) {
  // Cleared before the early returns, so the caller gets an empty list whenever the file is not
  // read.
  list.clear();
  const WorkstationState& ws = WS();
  if (!ws.MultiUserMode || G().ProgramClosing || RefuseStationLayout()) return;
  Ui().setBusyCursor(true);
  for (int attempt = 0;;) {
    ControlFile file(GetInfoMuFile(), InfoMuRecordSize);
    SetIOResult(file.errorCode());
    if (CheckReadIOResult(QStringLiteral("UtentiCollegati"))) {
      const int records = file.recordCount();
      if (removeSelf) {
        const int own = ClampInt(ws.WorkstationUserCode, 1, ws.StationCount);
        // Station n has record n, counted from 0. A number past the end is skipped, so clearing
        // never writes beyond the existing records.
        if (own < records) file.writeInt(own, 0);
      } else {
        for (int n = 1; n <= ws.StationCount && n < records; ++n) {
          int value = 0;
          if (file.readInt(n, value) && value != 0)
            list = AppendSuffixIfFilled(list, QStringLiteral(" - ")) + QString::number(n);
        }
      }
      break;
    }
    ++attempt;
    PauseBeforeRetry(attempt);
    // With LockRetryCount 3 the file is opened up to four times. Giving up leaves the loop by
    // break, so the busy cursor is still switched off.
    if (attempt > ws.LockRetryCount) break;
  }
  Ui().setBusyCursor(false);
}

}  // namespace workstation_detail

void ListConnectedStations(QString& list) { workstation_detail::ManageConnectedStations(false, list); }

void RemoveSelfFromConnectedStations() {
  QString unused;
  workstation_detail::ManageConnectedStations(true, unused);
}

void WarnOtherStationsConnected() {
  if (!WS().MultiUserMode) return;
  QString list;
  ListConnectedStations(list);
  // Two characters hold at most one station number, so there is nobody else to name; "1 - 3" is
  // longer.
  if (list.size() <= 2) return;
  const QString others =
      ReplaceAll(list, QString::number(WS().WorkstationUserCode), QStringLiteral(" ")).trimmed() + QStringLiteral(")");
  // The message opens a bracket before the list, and the detail text brings the closing one.
  ShowTranslatedMessageWithDetail(
      QStringLiteral("Attenzione! Per questioni di integrità dei dati fare uscire dal programma gli "
                     "altri Utenti (utenti collegati "),
      others);
}

// True means the option was refused and the user has been told; the caller should stop without
// another message.
bool DenyIfNotServer() {
  if (!WS().MultiUserMode || WS().IsMainWorkstation) return false;
  ShowTranslatedError(QStringLiteral("Opzione utilizzabile solo dal Server"));
  return true;
}

}  // namespace core
