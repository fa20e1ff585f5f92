#pragma once
// What the line editor's small dialogs remember from one use to the next for the rest of the
// run: the choice of "Inserimento Multiplo". The scope of "Assegna Totale" and the fields of
// "Aggiorna Dettaglio" are kept with the customisation parameters.
#include <QString>

namespace entry {

struct LineDialogsMemoryState {
  int MultiFillLastChoice = 0;          // the choice, + 100 with the zero-quantity box ticked
  bool DeleteZeroQuantityRows = false;  // the answer the caller of the multiple fill reads
};
LineDialogsMemoryState& LineDialogsMemory();

}  // namespace entry
