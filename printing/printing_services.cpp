// The printing services the other subsystems call.
#include "printing/printing_services.h"

#include <QAbstractItemModel>
#include <QFile>

#include "core/access_rights.h"
#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/help_files.h"
#include "core/letterhead.h"
#include "core/placeholder.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_texts.h"
#include "documents/document_value.h"
#include "printing/document_print_engine.h"
#include "printing/label_sheet_window.h"
#include "printing/layout_editor.h"
#include "printing/layout_editor_models.h"
#include "printing/layout_print_state.h"
#include "printing/layout_questions.h"
#include "printing/page_preview.h"
#include "printing/preprinted_window.h"
#include "printing/print_run.h"
#include "printing/table_print_run.h"
#include "printing/text_preview.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/master_file_hooks.h"

namespace printing {

void ShowLabelPrinting(storage::PArchivio archive, LabelPrintingOptions options) {
  OpenLabelSheetWindow(archive, options);
}

// Passes a series of gates before the window opens: an archive, the right to its module, its data
// loaded and, if asked, a selection. Each gate that fails ends the call silently here. The null
// test must stay first, since the others read the archive.
void ShowPreprintedFormPrinting(storage::PArchivio archive, bool printMode, bool askSelection) {
  if (archive == nullptr) return;
  if (!core::CheckModuleAccess(core::GetArchiveAccessModule(archive->TipoArc7), false, true)) return;
  if (!storage::EnsureArchivesLoaded(archive->TipoArc7)) return;
  // Elements are asked for in print mode alone; design mode goes straight to the window. A
  // selection that returns false ends the call.
  if (askSelection && printMode &&
      !storage::SelectElements(archive, storage::GetElementNamePlural(archive) + QStringLiteral(" da stampare")))
    return;
  OpenPreprintedFormWindow(archive, printMode);
}

bool EditPdpLayout(const QString& layoutName, const QString& extension, int use, int x, int y, bool keepQuestions) {
  return EditLayout(
      {.name = layoutName, .extension = extension, .use = use, .x = x, .y = y, .keepQuestions = keepQuestions});
}

// Takes the name either from the list of models or from a file dialog, and returns false when
// nothing was chosen.
bool ChoosePdpLayout(QString& layoutName, bool fromList, bool otherKinds, const QString& titleSuffix,
                     const std::optional<documents::DocumentRef>& document) {
  // The choice is collected apart, so that layoutName keeps its old value whenever the function
  // returns false.
  QString chosen;
  if (fromList) {
    if (!ChooseFromModelList(layoutName, otherKinds, chosen, document)) return false;
  } else {
    const QString folder = core::WorkingFolders().DocumentsFolder.path();
    if (!core::ChooseFileToOpenFiltered(QStringLiteral("Parametri per la stampa su modulo prestampato ") + titleSuffix,
                                        QString(), folder, QString(), QStringLiteral("File Parametri |*.Pdp")))
      return false;
    // The extension becomes Pdp whatever the chosen file had.
    chosen = core::ReplaceExtension(core::FileBaseName(core::FileDialogs().ChosenFileName), QStringLiteral("Pdp"));
  }
  // A blank name counts as no choice.
  if (chosen.trimmed().isEmpty()) return false;
  layoutName = chosen;
  return true;
}

bool ReadCurrentLayoutQuestions(QStringList& questions) {
  // The layout is the one named by the print module in force, so the result follows the current
  // document settings.
  return ReadLayoutQuestions(LayoutFilePath(documents::GetPrintModuleName()), questions);
}

void PrintGridReport(const QAbstractItemModel& grid, int reportNumber, const QString& title, int firstRow, int lastRow,
                     int firstColumn, int lastColumn) {
  // Packs the arguments and goes on to the other overload; the members not named keep their
  // defaults, so this form has no end note or kept column choice of its own.
  PrintGridReport(grid, documents::GridReport{.reportNumber = reportNumber,
                                              .title = title,
                                              .firstRow = firstRow,
                                              .lastRow = lastRow,
                                              .firstColumn = firstColumn,
                                              .lastColumn = lastColumn});
}

// Builds one request from what the caller asked and hands it to PrintGridInChosenMode. The request
// points to the column mask and refers to the caller's report, so it must not be used after this
// call has ended.
void PrintGridReport(const QAbstractItemModel& grid, const documents::GridReport& asked) {
  // A negative last column means the grid's last one: with 5 columns it becomes 4.
  const int lastColumn = asked.lastColumn < 0 ? grid.columnCount() - 1 : asked.lastColumn;
  // The caller's kept choice, or the columns asked; the choice the user leaves goes back into it.
  QString own;
  QString& mask = asked.columnMask != nullptr ? *asked.columnMask : own;
  // One letter for each column from 0, S to print and N to leave out: first column 2 and last
  // column 4 give NNSSS. A mask that is not blank is taken as it stands, even if other columns are
  // asked.
  if (mask.trimmed().isEmpty()) {
    mask.clear();
    for (int c = 0; c <= lastColumn; ++c) mask += c >= asked.firstColumn ? u'S' : u'N';
  }
  // The notes file gets one empty line on each call, with or without an end note; the real notes
  // are written later, by prepareMode.
  core::WriteTextLines(core::GetPrintNotesTempFile(u'2'), {QString()});
  GridReportRequest report;
  report.reportNumber = asked.reportNumber;
  report.firstCol = asked.firstColumn;
  report.lastCol = lastColumn;
  report.lastRow = asked.lastRow;
  report.alignments.right = asked.rightColumns;
  report.alignments.centred = asked.centredColumns;
  report.columnMask = &mask;
  report.title = asked.title;
  if (asked.endNote) {
    report.hasEndNotes = true;
    // The note is written when the mode is prepared and not before, because its text is laid out
    // for the line width computed at that moment.
    report.prepareMode = [&asked](bool) {
      core::WriteTextLines(core::GetPrintNotesTempFile(u'2'), asked.endNote(ComputeTextLineWidth()));
    };
  }
  PrintGridInChosenMode(grid, report);
}

bool ReportPrintsAsTable(int reportNumber) {
  return ReportIsTabular(core::Customisation().ReportPrintModes, reportNumber);
}

int ListPrintFontSize() { return StoredTextParameters().ListPrintFontSize; }

void SetListPrintFontSize(int size) {
  // The stored parameters are read, changed in one member and stored whole, so the others keep
  // their values.
  TextReportParameters p = StoredTextParameters();
  p.ListPrintFontSize = size;
  StoreTextParameters(p);
}

bool TabularPrintChosen() { return ReportMode().TabularPrint; }

// Changes the shared report mode, so the choice holds for later reports until it is set again.
void ChooseTabularPrint(bool tabular) { ReportMode().TabularPrint = tabular; }

bool PrintHidesTotals() { return LayoutPrint().PrintHideTotals; }

// Shows the preview and, if the user asks for it there, opens the layout editor at the last point
// recorded in the preview state.
void ShowDocumentPreviewAndEdit(const QString& imageName, const QString& layoutName, int use, bool keepQuestions) {
  PagePreviewState& preview = PagePreview();
  // Set before the window opens, since the shared state is how the picture's name is passed on.
  preview.PreviewImageName = imageName;
  QString caption;
  FormatPreviewPageCaption(caption);
  // The layout is edited from the preview only by who may change the layouts.
  const bool mayEdit = core::ModuleAllowsChange(core::kParametersModule);
  ShowPagePreview(mayEdit, caption, DocumentPreviewGeometry());
  // Read after the preview has returned, when the request and the point are those the user left.
  // The access right is tested again so that a request left in the state cannot open the editor
  // without it.
  if (mayEdit && preview.EditRequested)
    EditPdpLayout(layoutName, QStringLiteral("Pdp"), use, preview.LastPointX, preview.LastPointY, keepQuestions);
}

// The document is taken by value and moved into the engine, so the caller's own stays as it was.
bool PrintDocumentValueWithLayout(documents::Document document, const QString& layoutName, LayoutOutput output,
                                  const QString& pdfFileName, LayoutCaller caller) {
  // The run state is shared and outlives a print, so a number of copies left from an earlier one
  // is set back to 1.
  PrintRun().PrintCopies = 1;
  // The name is stored for PDF output alone; the other outputs leave the previous one in place.
  if (output == LayoutOutput::PdfFile) PrintRun().PdfFileName = pdfFileName;
  const PrintDeviceKind kind = output == LayoutOutput::Printer   ? PrintDeviceKind::Printer
                               : output == LayoutOutput::Preview ? PrintDeviceKind::Preview
                                                                 : PrintDeviceKind::Pdf;
  // True for the Printed outcome alone; any other outcome gives false, without telling which it
  // was.
  return PrintDocumentWithLayout(std::move(document),
                                 {.layoutName = layoutName, .device = kind, .callerKind = caller}) ==
         PrintOutcome::Printed;
}

}  // namespace printing
