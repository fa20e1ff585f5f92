#pragma once
// The master-record form's state: the archive and element it is on, its mode, the record text,
// the preset queue, the field values it shows (one per field) and the options that outlive it.
#include <QString>
#include <QStringList>

#include "core/state.h"
#include "storage/archive_types.h"

namespace masters {

enum class MasterFormMode { Insert, Modify, View, Delete };

struct MasterRecordsState {
  storage::PArchivio FormArchive = nullptr;  // the archive whose element is edited
  storage::PuntElem Element = nullptr;       // the element being modified, viewed or deleted
  QString WorkingRecordText;                 // the element's record text read at opening
  MasterFormMode Mode = MasterFormMode::Modify;
  bool DuplicateMode = false;   // opened by EditMasterRecords for Duplicate
  bool NewBatchMode = false;    // opened by EditMasterRecords for NewProductionBatch
  bool DeleteAll = false;       // "cancella tutti"
  bool StatementOption = true;  // passed on to the statement of account
  QString HelpPage;
  bool MasterRecordSaved = false;    // the element was saved (or deleted) through the form
  QString PreparedMasterRecordText;  // a whole record text prepared by a caller for an insertion
  // The preset queue: values, predefined field numbers and offsets, each item ended by "|".
  QString PresetValues, PresetFields, PresetOffsets;
  QStringList FieldValues;     // the hidden grid: the value of field n at n - 1
  bool Modified = false;       // a value changed since loading or saving
  bool InsertedAsNew = false;  // saved as a new element by a duplicate command
  QString TakenCode;           // the automatic code last taken from the archive, checked at the save
  QString FormCaption;         // the form's caption, written in the log lines
  bool FormOpen = false;       // the form is showing
  // Options of the form that outlive it.
  bool SignalSaveOption = false;          // "Segnala salvataggio"
  bool ClearAfterInsertOption = false;    // "Azzera dopo l'inserimento"
  bool InsertInSuccession = false;        // "Inserisci in successione"
  bool OfferInSuccession = false;         // the tick is shown (insertion from the main window)
  bool TablesOnDoubleClickOption = true;  // "Richiamare le tabelle con il doppio clic"
  bool CheckFieldsOption = true;          // "Attiva il controllo dei campi"
  bool ShowCommentsOption = true;         // "Visualizza i commenti"
  bool ClearQuantitiesOnCopy = true;      // "Azzera i campi Q.tà nella copia"
  // The start code of consecutive insertions ("Parametri" page): kept while the program runs,
  // runs continue the numbering.
  int StartCode = 0;
};
MasterRecordsState& MasterRecords();

// The value of field n in the form (empty for a field the archive lacks), and its change.
QString MasterFieldValue(int field);
void SetMasterFieldValue(int field, const QString& value);

}  // namespace masters
