#pragma once
// Installs the line editor's small dialogs (assign total, line marks, save as another kind,
// multiple column fill, detail history, update fields, document analysis, line import
// parameters) behind their logic.

namespace entry {

void InstallLineDialogForms();

}  // namespace entry
