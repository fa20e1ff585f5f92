#pragma once
// What the line editor's small dialogs remember from one use to the next for the rest of the
// run: the choice of "Inserimento Multiplo" and the column fitting of the line import's window. The scope of "Assegna
// Totale" and the fields of "Aggiorna Dettaglio" are kept with the customisation parameters.
#include <QString>

namespace entry {

struct LineDialogsMemoryState {
  int MultiFillLastChoice = 0;          // the choice, + 100 with the zero-quantity box ticked
  bool DeleteZeroQuantityRows = false;  // the answer the caller of the multiple fill reads
  // The line import window's column fitting, flipped by each press of its column button before
  // it fits: true to the values alone, false to the titles too; on when the run starts.
  bool LineImportFitValuesOnly = true;
};
LineDialogsMemoryState& LineDialogsMemory();

}  // namespace entry
