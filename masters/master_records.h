#pragma once
// The entries of the master-record form through which every part of the program creates,
// opens, changes or deletes a master record: insertion (with the queue of preset values) and
// the opening of the form on one element (the search and walk over chosen elements is in
// masters/master_edit_walk.h). The form itself is installed by the forms library
// (MasterEntryDialog); what it saves, deletes and asks lives in masters/master_entry.h.
#include <QString>

#include "masters/master_form_state.h"
#include "storage/archive_types.h"

namespace masters {

// Inserts a new element through the form; the result is MasterRecordSaved.
struct MasterInsertOptions {
  bool applyPresets = false;
  bool offerInSuccession = false;
  bool usePreparedText = false;
  bool saveWithoutShowing = false;
};
bool InsertMasterRecord(storage::PArchivio archive, MasterInsertOptions options);
// The form on the current element (FormArchive, Element, WorkingRecordText) in the mode.
void OpenMasterElement(MasterFormMode mode, bool allowStatementButton);
// The form on one given element to modify, view or delete it; MasterRecordSaved.
bool ShowMasterRecord(storage::PArchivio archive, storage::PuntElem element, MasterFormMode mode,
                      bool allowStatementButton, bool statementOption);

// True while the form shows (on any element): the windows it opens do not offer to open it again.
bool MasterRecordFormOpen();

// The preset queue for the next insertion with presets.
void ClearMasterPresetValues();
// Nothing for predefinedField <= 0; offset picks the field that many places after it.
void AddMasterPresetValueAt(const QString& value, int predefinedField, int offset);
void AddMasterPresetValue(const QString& value, int predefinedField);
void AddMasterPresetValueIfFilled(const QString& value, int predefinedField);

// Where a code typed for an article that is not in the archive goes in the new article's form.
struct TypedCodeTargets {
  bool keepCode = true;       // "Riporta su cod...": off, the code is dropped
  bool articleCode = false;   // "articolo"
  bool barcode = false;       // "a barre"
  bool supplierCode = false;  // "fornitore"
};
// The typed code queued into the chosen article fields; with none chosen, into the barcode when it
// is a valid EAN-8 or EAN-13, else into the code. Nothing for a blank code or one not kept; true
// when it was queued.
bool PresetTypedArticleCode(const QString& code, TypedCodeTargets targets);

// The window of the form, installed by the forms library.
class MasterEntryDialog {
 public:
  virtual ~MasterEntryDialog() = default;
  // Shows the form modally on the prepared state (FormArchive, Mode, FieldValues).
  virtual void runModal(bool allowStatementButton) = 0;
};
void InstallMasterEntryDialog(MasterEntryDialog* dialog);  // not owned; nullptr for none
MasterEntryDialog* InstalledMasterEntryDialog();

// The help page of the archive's kind in the mode.
QString MasterRecordHelpPage(storage::PArchivio archive, MasterFormMode mode);

}  // namespace masters
