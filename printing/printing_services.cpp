// Placeholders of the printing services called by the main window.
#include "printing/printing_services.h"

#include "core/access_rights.h"
#include "core/placeholder.h"
#include "documents/document_texts.h"
#include "printing/label_sheet_window.h"
#include "printing/layout_questions.h"
#include "printing/print_post_dialog.h"
#include "printing/preprinted_window.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/master_file_hooks.h"

namespace printing {

FilconadSettingsState& FilconadSettings() { return core::StateOf<FilconadSettingsState>(); }

AccountingExportSettingsState& AccountingExportSettings() { return core::StateOf<AccountingExportSettingsState>(); }

void ShowDocumentPrintDialog(int kind, int purpose) {
  RunDocumentPrintDialog({.kind = kind, .number = 0, .purpose = purpose, .action = 1, .numberList = {}});
}

void ShowLabelPrinting(storage::PArchivio archive, LabelPrintingOptions options) {
  OpenLabelSheetWindow(archive, options);
}

void ShowPreprintedFormPrinting(storage::PArchivio archive, bool printMode, bool askSelection) {
  if (archive == nullptr) return;
  if (!core::CheckModuleAccess(core::GetArchiveAccessModule(archive->TipoArc7), false, true)) return;
  if (!storage::EnsureArchivesLoaded(archive->TipoArc7)) return;
  if (askSelection && printMode &&
      !storage::SelectElements(archive, storage::GetElementNamePlural(archive) + QStringLiteral(" da stampare")))
    return;
  OpenPreprintedFormWindow(archive, printMode);
}

bool EditPdpLayout(const QString&, const QString&, bool) {
  core::NotYetAvailable(QStringLiteral("EditPdpLayout"));
  return false;
}

bool ChoosePdpLayout(QString&, bool) {
  core::NotYetAvailable(QStringLiteral("ChoosePdpLayout"));
  return false;
}

bool ReadCurrentLayoutQuestions(QStringList& questions) {
  return ReadLayoutQuestions(LayoutFilePath(documents::GetPrintModuleName()), questions);
}

void PrintProofGrid(const QAbstractItemModel&, const ProofPrintRequest&) {
  core::NotYetAvailable(QStringLiteral("PrintProofGrid"));
}

void PrintGridReport(const QAbstractItemModel&, int, const QString&, int, int, int, int) {
  core::NotYetAvailable(QStringLiteral("PrintGridReport"));
}

}  // namespace printing
