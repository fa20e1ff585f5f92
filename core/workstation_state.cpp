// This workstation's place in the installation and the check of the station layout.
#include "core/workstation_state.h"

#include "core/messages.h"
#include "core/state.h"

namespace core {

WorkstationState& WS() { return StateOf<WorkstationState>(); }

QString StationLayoutError() {
  const WorkstationState& ws = WS();
  const QString range = QStringLiteral("il file di controllo multiutenza gestisce le postazioni da 1 a ") +
                        QString::number(MaxStationCount);
  // The station number is tested before the count, so with both out of range only the number is
  // reported. With a valid number, a count of 12 exceeds the maximum of 11 and gives the second
  // text.
  if (ws.WorkstationUserCode < 1 || ws.WorkstationUserCode > MaxStationCount)
    return QStringLiteral("Codice identificativo utente %1 non ammesso: ").arg(ws.WorkstationUserCode) + range;
  if (ws.StationCount < 1 || ws.StationCount > MaxStationCount)
    return QStringLiteral("Numero di postazioni %1 non ammesso: ").arg(ws.StationCount) + range;
  return {};
}

bool RefuseStationLayout() {
  // Single-user mode returns before the layout is looked at, so out-of-range values show no error
  // there.
  if (!WS().MultiUserMode) return false;
  const QString error = StationLayoutError();
  if (error.isEmpty()) return false;
  ShowError(error);
  return true;
}

}  // namespace core
