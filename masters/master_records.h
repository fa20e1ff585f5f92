#pragma once
// The entries of the master-record form through which every part of the program creates,
// opens, changes or deletes a master record: insertion (with the queue of preset values),
// the search and walk of EditMasterRecords, and the opening of the form on one element. The
// form itself is installed by the forms library (MasterEntryDialog); what it saves, deletes
// and asks lives in masters/master_entry.h.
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
  QString FormCaption;         // the form's caption, written in the log lines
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

// Inserts a new element through the form; the result is MasterRecordSaved.
struct MasterInsertOptions {
  bool applyPresets = false;
  bool offerInSuccession = false;
  bool usePreparedText = false;
  bool saveWithoutShowing = false;
};
bool InsertMasterRecord(storage::PArchivio archive, MasterInsertOptions options);
// What EditMasterRecords opens the form for; the number is the one the main window's commands pass.
enum class MasterEditMode { Modify = 0, View = 1, Delete = 2, NewProductionBatch = 3, Duplicate = 4 };
// The user chooses elements in the search and the form opens on each in turn (a new production
// batch and a duplicate open it to modify).
void EditMasterRecords(storage::PArchivio archive, MasterEditMode mode);
// The form on the current element (FormArchive, Element, WorkingRecordText) in the mode.
void OpenMasterElement(MasterFormMode mode, bool allowStatementButton);
// The form on one given element to modify, view or delete it; MasterRecordSaved.
bool ShowMasterRecord(storage::PArchivio archive, storage::PuntElem element, MasterFormMode mode,
                      bool allowStatementButton, bool statementOption);

// The preset queue for the next insertion with presets.
void ClearMasterPresetValues();
// Nothing for predefinedField <= 0; offset picks the field that many places after it.
void AddMasterPresetValueAt(const QString& value, int predefinedField, int offset);
void AddMasterPresetValue(const QString& value, int predefinedField);
void AddMasterPresetValueIfFilled(const QString& value, int predefinedField);

// The window of the form, installed by the forms library.
class MasterEntryDialog {
 public:
  virtual ~MasterEntryDialog() = default;
  // Shows the form modally on the prepared state (FormArchive, Mode, FieldValues).
  virtual void runModal(bool allowStatementButton) = 0;
};
void InstallMasterEntryDialog(MasterEntryDialog* dialog);  // not owned; nullptr for none
MasterEntryDialog* InstalledMasterEntryDialog();

// The help page of the archive's kind in the mode (modify, view or delete).
QString MasterRecordHelpPage(storage::PArchivio archive, MasterFormMode mode);

}  // namespace masters
