#pragma once
// The entries of the master-record form through which every part of the program creates,
// opens, changes or deletes a master record. The search half of EditMasterRecords is here:
// the access check, the search caption, the search with multiple selection and the walk over
// the chosen elements. The form itself is not built yet: opening it on an element reaches the
// placeholder, and the walk then stops as when the form closes without saving.
#include <QString>

#include "core/state.h"
#include "storage/archive_types.h"

namespace masters {

enum class MasterFormMode { Insert, Modify, View, Delete };

struct MasterRecordsState {
  storage::PArchivio FormArchive = nullptr;  // the archive whose element is edited
  storage::PuntElem Element = nullptr;       // the element being modified, viewed or deleted
  QString WorkingRecordText;                 // the element's record text read at opening
  MasterFormMode Mode = MasterFormMode::Modify;
  bool DuplicateMode = false;                // opened by EditMasterRecords mode 4
  bool NewBatchMode = false;                 // opened by EditMasterRecords mode 3
  bool DeleteAll = false;                    // "cancella tutti"
  bool StatementOption = true;               // passed on to the statement of account
  QString HelpPage;
  bool MasterRecordSaved = false;            // the element was saved (or deleted) through the form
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
// Mode 0 modify, 1 view, 2 delete, 3 duplicate as a new production batch, 4 duplicate: the
// user chooses elements in the search and the form opens on each in turn.
void EditMasterRecords(storage::PArchivio archive, int mode);
// The form on the current element (FormArchive, Element, WorkingRecordText) in the mode.
void OpenMasterElement(MasterFormMode mode, bool allowStatementButton);

// The help page of the archive's kind in the mode (modify, view or delete).
QString MasterRecordHelpPage(storage::PArchivio archive, MasterFormMode mode);

}  // namespace masters
