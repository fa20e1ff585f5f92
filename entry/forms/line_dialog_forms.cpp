// The line editor's small dialogs installed at start.
#include "entry/forms/line_dialog_forms.h"

#include "entry/forms/assign_total_form.h"
#include "entry/forms/detail_history_form.h"
#include "entry/forms/document_analysis_form.h"
#include "entry/forms/line_import_parameters_form.h"
#include "entry/forms/line_marks_form.h"
#include "entry/forms/line_update_fields_form.h"
#include "entry/forms/multiple_column_fill_form.h"
#include "entry/forms/save_as_other_kind_form.h"

namespace entry {

// Calls eight installers in turn, one for each small dialog of the line editor, so one call at
// start puts them all in place. None returns a result that is checked, and a new dialog needs its
// own call here.
void InstallLineDialogForms() {
  InstallAssignTotalForm();
  InstallDetailHistoryForm();
  InstallDocumentAnalysisForm();
  InstallLineImportForm();
  InstallLineMarkForm();
  InstallLineUpdateFieldsForm();
  InstallMultiFillForm();
  InstallSaveAsKindForm();
}

}  // namespace entry
