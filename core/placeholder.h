#pragma once
// The one placeholder of services whose subsystem is not built yet: it tells the user
// "Funzione non ancora disponibile", writes the routine's name to the diagnostic log (DebugMess.dat) and keeps
// it in the list of placeholders reached in this run, so a test can see that it was called.
#include <QString>
#include <QStringList>

#include "core/state.h"

namespace core {

struct PlaceholderState {
  QStringList ReachedPlaceholders;  // routine names, in the order they were reached
  // The function the user asked for, named in the message: the caption of the button, menu
  // item or key he used in any window ("Visualizza Dati Mittente"), kept by the windows'
  // recorder (core/forms/asked_function_recorder.h); while a main-window command runs, its
  // menu path ("Anagrafica > Clienti > Ordina"). Empty when what he used has no caption.
  QString AskedFunction;
};
PlaceholderState& Placeholders();

// A service that does not exist yet was reached: the log line and, when the user asked for it
// (userAsked), the message "Funzione non ancora disponibile". A step the program runs on its
// own (start, stop, timers) passes false: a box at every start or exit would stop the user
// for nothing.
void NotYetAvailable(const QString& routineName, bool userAsked = true);
inline void NotYetAvailableQuietly(const QString& routineName) { NotYetAvailable(routineName, false); }

// Whether the routine was reached in this run.
bool PlaceholderReached(const QString& routineName);

}  // namespace core
