#pragma once
// What the line editor's small dialogs remember from one use to the next for the rest of the
// run: the scope of "Assegna Totale", the choice of "Inserimento Multiplo" and the fields of
// "Aggiorna Dettaglio".
#include <QString>

namespace entry {

struct LineDialogsMemoryState {
  bool AssignTotalAllRows = false;      // "tutte le righe" was the last scope
  int MultiFillLastChoice = 0;          // the choice, + 100 with the zero-quantity box ticked
  bool DeleteZeroQuantityRows = false;  // the answer the caller of the multiple fill reads
  QString UpdateLinesSelection;         // "S"/"N" per field; empty selects every field
};
LineDialogsMemoryState& LineDialogsMemory();

}  // namespace entry
