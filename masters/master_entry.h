#pragma once
// What the master-record form does with the element it shows: the load of the grid from the
// record text, the preset values, the save with its questions (and the run of consecutive
// insertions), the deletion, the Save button and the close test. The values live in
// MasterRecords().FieldValues (one per field); the window only shows and edits them.
#include <QList>
#include <QStringList>
#include <optional>

#include "masters/master_codes.h"
#include "masters/master_form_state.h"

namespace masters {

// The fields shown in the form's grid, in their order (all fields when none is marked).
QList<int> MasterGridFields(storage::PArchivio archive);
// The selected elements after the form's element, still to be opened by the walk.
int RemainingSelectedElements();
// FieldValues := every field of the working record text.
void LoadMasterGrid();
// The preset queue written into the fields (cut to their length); sets Modified.
void ApplyMasterPresets();
// Writes the fields into the working text and saves it (rewrite in modify mode, a new element
// in insert mode). True only when the record is whole on disk; a blank or duplicate key
// answered No, or a failed write, leaves the values and Modified as they were. A record another
// station deleted is said to be gone, and the form drops its element (Element none).
bool SaveMasterRecord(bool signal, bool confirmMessage);
// The run of the insertion's count elements, each saved in turn with the next code. False when
// the user declined a long run: nothing written, the values as they were.
bool InsertConsecutiveElements(const ConsecutiveInsertion& insertion);
// The options ticked on the form. All but the run of consecutive insertions outlive the window
// and are kept in MasterRecords().
struct MasterEntryOptions {
  bool deleteAll = false;                  // "cancella tutti", for the walk over the chosen elements
  bool signalSave = false;                 // "Segnala salvataggio"
  bool clearAfterInsert = false;           // "Azzera dopo l'inserimento"
  std::optional<bool> insertInSuccession;  // "Inserisci in successione", when the tick is shown
  bool clearQuantitiesOnCopy = true;       // "Azzera i campi Q.tà nella copia"
  bool tablesOnDoubleClick = true;         // "Richiamare le tabelle con il doppio clic"
  bool checkFields = true;                 // "Attiva il controllo dei campi"
};
// What the form hands its Save button: the field values as edited (field n at n - 1), the
// options and the start code of the "Parametri" page, and the run of consecutive insertions.
struct MasterEntryInput {
  QStringList fieldValues;
  MasterEntryOptions options;
  int startCode = 0;
  ConsecutiveInsertion insertion;
};
// The input as MasterRecords() holds it (no run): what a caller without the form saves.
MasterEntryInput CurrentMasterEntryInput();
// The values and the options that outlive the window into MasterRecords().
void KeepMasterEntryInput(const MasterEntryInput& input);
// The Save button: true when the form closes afterwards.
bool MasterSaveCommand(const MasterEntryInput& input);
// Deletes the form's element (its record, its photo, its place in the list); false with
// "Cancellazione non riuscita" when the record could not be marked.
bool DeleteMasterElement(bool bulk);
// "Salvare le modifiche" when something changed in insert or modify mode: true when the form
// may close (saved or No), false on Annulla or a save that did not happen. A modify form that
// has no element left (deleted elsewhere, lost to a reload) closes without asking.
bool AskSaveOnClose();
// Duplicates the open element as a new one (Duplica): true when saved.
bool DuplicateAsNew();
// "Salva e continua" (modify mode): saves and keeps the form open on the element; true when saved.
bool SaveAndContinue();
// The article's code becomes its code without a lot, "+" and the lot; "Lotto di Produzione" the lot.
void ApplyProductionBatch(const QString& lot);
// "Duplica x Nuovo Lotto": asks the lot; in insert mode only writes it, in modify mode saves a
// copy for the new lot (quantities emptied). True when the form closes afterwards.
bool DuplicateAsNewBatch();

}  // namespace masters
