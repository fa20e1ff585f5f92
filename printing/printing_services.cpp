// Placeholders of the printing services called by the main window.
#include "printing/printing_services.h"

#include "core/placeholder.h"
#include "documents/document_texts.h"
#include "printing/layout_questions.h"

namespace printing {

FilconadSettingsState& FilconadSettings() { return core::StateOf<FilconadSettingsState>(); }

AccountingExportSettingsState& AccountingExportSettings() { return core::StateOf<AccountingExportSettingsState>(); }

void ShowDocumentPrintDialog(int, int) { core::NotYetAvailable(QStringLiteral("ShowDocumentPrintDialog")); }

void ShowLabelPrinting(storage::PArchivio, LabelPrintingOptions) {
  core::NotYetAvailable(QStringLiteral("ShowLabelPrinting"));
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
