// Placeholders of the printing services called by the main window.
#include "printing/printing_services.h"

#include <QAbstractItemModel>
#include <QFile>

#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/help_files.h"
#include "core/letterhead.h"
#include "core/text_file.h"
#include "core/placeholder.h"
#include "documents/document_texts.h"
#include "printing/document_print_engine.h"
#include "printing/label_sheet_window.h"
#include "printing/layout_questions.h"
#include "printing/print_post_dialog.h"
#include "printing/print_run.h"
#include "printing/table_print_run.h"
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

void PrintGridReport(const QAbstractItemModel& grid, int reportNumber, const QString& title, int firstRow, int lastRow,
                     int firstColumn, int lastColumn) {
  Q_UNUSED(firstRow);
  if (lastColumn < 0) lastColumn = grid.columnCount() - 1;
  if (lastRow < 0) lastRow = grid.rowCount() - 1;
  QString mask;
  for (int c = 0; c <= lastColumn; ++c) mask += c >= firstColumn ? u'S' : u'N';
  core::WriteTextLines(core::GetPrintNotesTempFile(u'2'), {QString()});
  ReportModeState& mode = ReportMode();
  mode.CurrentReportNumber = reportNumber;
  mode.TabularPrint = ReportIsTabular(core::Customisation().ReportPrintModes, reportNumber);
  mode.PreparedTabularPrint = mode.TabularPrint;
  if (mode.TabularPrint) {
    // The company letterhead travels through the heading-notes file, like every heading.
    core::WriteTextLines(core::GetPrintNotesTempFile(u'1'), core::LetterheadHeadingLines());
    GridPrintRequest request;
    request.lastRow = lastRow;
    request.columnMask = &mask;
    request.title = title;
    request.settingsKey = GridPrintSettingsName(reportNumber);
    request.headerIndicator = 2;
    ShowGridPrintForm(grid, request);
  } else {
    core::NotYetAvailable(QStringLiteral("PrintGridReport"));
  }
  core::Customisation().ReportPrintModes =
      StoreReportMode(core::Customisation().ReportPrintModes, reportNumber, mode.TabularPrint);
  QFile::remove(core::GetPrintNotesTempFile(u'1'));
  QFile::remove(core::GetPrintNotesTempFile(u'2'));
}

bool PrintCurrentDocumentWithLayout(const QString& layoutName, int device, const QString& pdfFileName, int callerKind) {
  PrintRun().PrintCopies = 1;
  if (device == 2) PrintRun().PdfFileName = pdfFileName;
  const PrintDeviceKind kind = device == 0 ? PrintDeviceKind::Printer : device == 1 ? PrintDeviceKind::Preview : PrintDeviceKind::Pdf;
  return PrintDocumentWithLayout({.layoutName = layoutName, .device = kind, .callerKind = callerKind}) == PrintOutcome::Printed;
}

}  // namespace printing
