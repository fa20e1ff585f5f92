// Placeholders of the printing services called by the main window.
#include "printing/printing_services.h"

#include "core/placeholder.h"
#include "documents/document_texts.h"
#include "printing/label_sheet_window.h"
#include "printing/layout_questions.h"
#include "printing/print_post_dialog.h"

namespace printing {

FilconadSettingsState& FilconadSettings() { return core::StateOf<FilconadSettingsState>(); }

void ShowDocumentPrintDialog(int kind, int purpose) {
  RunDocumentPrintDialog({.kind = kind, .number = 0, .purpose = purpose, .action = 1, .numberList = {}});
}

void ShowLabelPrinting(storage::PArchivio archive, LabelPrintingOptions options) {
  OpenLabelSheetWindow(archive, options);
}

void ShowPreprintedFormPrinting(storage::PArchivio, bool, bool) {
  core::NotYetAvailable(QStringLiteral("ShowPreprintedFormPrinting"));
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
