#pragma once
// The print engine's services other subsystems call: the forms' side help panels
// (LoadFormPageHelp, printing/form_page_help.h), a document printed through a layout, list and
// table printing, labels, pre-printed forms and the layout editor; a window the program has not
// installed (a logic test) reaches the placeholder.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "documents/document_value.h"
#include "documents/grid_report_hook.h"
#include "printing/grid_report_request.h"
#include "printing/layout_caller.h"
#include "storage/archive_tool_hooks.h"
#include "storage/archive_types.h"

class QAbstractItemModel;
class QTextDocument;

namespace documents {
struct Document;
}

namespace printing {

// The side help panel of a form: its numbered help page (printing/form_page_help.h).
void LoadFormPageHelp(QTextDocument& panel, bool enabled, const QString& formName, int number);

// "Stampa Etichette" for the archive, after its module access check.
using LabelPrintingOptions = storage::LabelPrintingOptions;
void ShowLabelPrinting(storage::PArchivio archive, LabelPrintingOptions options);
// The printing of the archive's records on pre-printed forms ("Stampa Modulo"), after the
// module access check; in print mode with askSelection the records are chosen first. Design
// mode (printMode false) only edits the forms.
void ShowPreprintedFormPrinting(storage::PArchivio archive, bool printMode, bool askSelection);

// The layout editor on a ".Pdp" layout of the documents folder; true when the layout was saved.
// use: 0 document layouts, 1 retail-sale documents, 2 money receipts; x and y (both above 0) a
// point of the page whose field is selected at opening; keepQuestions leaves the kind's free
// header questions as they are.
bool EditPdpLayout(const QString& layoutName, const QString& extension, int use = 0, int x = 0, int y = 0,
                   bool keepQuestions = false);
// After a document was rendered for the preview: the preview window (editing allowed, its
// picture proposed as imageName), then, when "Modifica Modulo" was chosen there, the layout
// editor on layoutName with the field at the point double-clicked selected.
void ShowDocumentPreviewAndEdit(const QString& imageName, const QString& layoutName, int use, bool keepQuestions);
// Lets the user choose a layout, from the list of print models (fromList; "Altri" preselected
// with otherKinds) or from an open dialog titled "Parametri per la stampa su modulo prestampato "
// + titleSuffix; true with its name in layoutName, which otherwise stays. The list is for the
// document named (its kind preselected, its previews printing it), else for the session's.
bool ChoosePdpLayout(QString& layoutName, bool fromList, bool otherKinds = false, const QString& titleSuffix = {},
                     const std::optional<documents::DocumentRef>& document = std::nullopt);

// The 33 questions of the current document's print layout (its ".Pdp" file); false when it
// could not be read.
bool ReadCurrentLayoutQuestions(QStringList& questions);
// The proof print of the line editor's grid (printing/proof_print.cpp): rows and columns up to
// lastColumn, with the code, description, unit, category and additional columns given as text
// columns, and the heading and totals notes files the editor wrote.
struct ProofPrintRequest {
  QString title;
  int lastRow = 0;
  int lastColumn = 0;
  QList<int> textColumns;
};
void PrintProofGrid(const QAbstractItemModel& grid, const ProofPrintRequest& request);

// A grid printed as a text report: the report's number (its settings), the title, and the rows
// (0 the titles) and columns (lastColumn < 0: all) to print.
void PrintGridReport(const QAbstractItemModel& grid, int reportNumber, const QString& title, int firstRow, int lastRow,
                     int firstColumn = 0, int lastColumn = -1);
// The same as a document window asks it (documents/grid_report_hook.h): with its columns' alignments
// and its end note, made for the text report's characters per line.
void PrintGridReport(const QAbstractItemModel& grid, const documents::GridReport& report);

// A list printed in the mode kept for its report number (graphic table or text report), with the
// caller's alignments, column mask and notes files; the mode is then stored and the notes files
// removed. The width of a text report's line at the current parameters, for end notes that fit.
void PrintGridInChosenMode(const QAbstractItemModel& grid, GridReportRequest& request);
int ComputeTextLineWidth();
// Whether the report number prints as a graphic table (else as a text report) at its next print.
bool ReportPrintsAsTable(int reportNumber);
// The font size of text reports of lists, as a list's print proposes it and the parameters leave it.
int ListPrintFontSize();
void SetListPrintFontSize(int size);

// The program-wide print mode ("Stampa Tabellare") a list printed with lastChosenMode starts in,
// and the mode its last print ended in.
bool TabularPrintChosen();
void ChooseTabularPrint(bool tabular);

// The table print window's "Esporta" hands its grid (rows firstRow to lastRow, the first of them the
// field names) to the table export of the data exchange, which installs it at start (its seams);
// none installed: the placeholder.
using TableTextExport = std::function<void(const QList<QStringList>& grid, int columnCount, int lastRow, int firstRow,
                                           const QString& title, const QString& columnMask, bool showColumnChoice)>;
void InstallTableTextExport(TableTextExport exporter);
bool TableTextExportInstalled();

// The print-and-post run's " Non stampare ... " "i totali" as last set on the print engine (the
// weight box is the customisation parameter `PrintHideWeight`).
bool PrintHidesTotals();

// A document another subsystem made (a value; the editing session is not touched) printed
// through a layout, one copy, to the printer, the preview or the PDF file pdfFileName, by the
// session's document parameters; true when it was printed.
bool PrintDocumentValueWithLayout(documents::Document document, const QString& layoutName, LayoutOutput output,
                                  const QString& pdfFileName, LayoutCaller caller);

}  // namespace printing
