#pragma once
// The printing services other subsystems call: the forms' side help panels (LoadFormPageHelp,
// printing/form_page_help.h), the print-and-post run, list and table printing, labels; a window
// the program has not installed (a logic test) reaches the placeholder.
#include <QList>
#include <QString>
#include <QStringList>

#include "printing/grid_report_request.h"
#include "printing/layout_print_target.h"
#include "storage/archive_tool_hooks.h"
#include "storage/archive_types.h"

class QAbstractItemModel;
class QTextDocument;

namespace printing {

// The side help panel of a form: its numbered help page (printing/form_page_help.h).
void LoadFormPageHelp(QTextDocument& panel, bool enabled, const QString& formName, int number);

// What the print-and-post window is opened for; the number is the one the main window's commands
// pass as ShowDocumentPrintDialog's second argument.
enum class PrintPurpose { Export = 0, Print = 1, Filconad = 2, EInvoiceXml = 3, Pec = 4, Post = 5, Pdf = 6, Mail = 7 };
// What the window does once set up: show itself, or run one of its steps at once.
enum class PrintAction { Show = 1, MailAtOnce = 2, PecAtOnce = 3, PdfAttachments = 4, PostAtOnce = 5 };

// The print-and-post dialog of a document kind for a purpose (Filconad: the Filconad or Euritmo file).
void ShowDocumentPrintDialog(int kind, PrintPurpose purpose);
// The "Stampa documento" window (print, post, PDF, mail, PEC, XML, export of one document or a
// run of documents) opened for a kind, a document and a purpose.
// What the window is opened for.
struct PrintPostOpening {
  int kind = 1;
  int number = 0;  // 0 or less: the last document of the default series
  PrintPurpose purpose = PrintPurpose::Print;
  PrintAction action = PrintAction::Show;
  QString numberList;
};
// The print-and-post dialog: checks, context kept, the window (or the immediate action).
void RunDocumentPrintDialog(const PrintPostOpening& opening);

// "Stampa Etichette" for the archive, after its module access check.
using LabelPrintingOptions = storage::LabelPrintingOptions;
void ShowLabelPrinting(storage::PArchivio archive, LabelPrintingOptions options);
// The printing of the archive's records on pre-printed forms ("Stampa Modulo"), after the
// module access check; in print mode with askSelection the records are chosen first. Design
// mode (printMode false) only edits the forms.
void ShowPreprintedFormPrinting(storage::PArchivio archive, bool printMode, bool askSelection);

// A grid printed as a text report: the report's number (its settings), the title, and the rows
// (0 the titles) and columns (lastColumn < 0: all) to print.
// The layout editor on a ".Pdp" layout of the documents folder; true when the layout was saved.
// use: 0 document layouts, 1 retail-sale documents, 2 money receipts; x and y (both above 0) a
// point of the page whose field is selected at opening; keepQuestions leaves the kind's free
// header questions as they are.
bool EditPdpLayout(const QString& layoutName, const QString& extension, int use = 0, int x = 0, int y = 0,
                   bool keepQuestions = false);
// Lets the user choose a layout, from the list of print models (fromList; "Altri" preselected
// with otherKinds) or from an open dialog titled "Parametri per la stampa su modulo prestampato "
// + titleSuffix; true with its name in layoutName, which otherwise stays.
bool ChoosePdpLayout(QString& layoutName, bool fromList, bool otherKinds = false, const QString& titleSuffix = {});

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

// The FILCONAD settings of the print-and-post dialog as it last left them (their defaults until it
// stores them): "Codice Fornitore", "Tipo tracciato record", "Filconad unico per più Fatture",
// "Gestire più Codici Fornitori", and "Estensione filconad in txt".
struct FilconadOptions {
  QString FilconadSupplierCode;
  int FilconadLayoutType = 0;
  bool FilconadSingleFile = false;
  bool EdiMultipleSupplierCodes = false;
  bool FilconadTxtExtension = false;
};
FilconadOptions CurrentFilconadOptions();
// The record layout type the next FILCONAD or EDI file is written with (an export that runs
// under a layout of its own puts the dialog's back afterwards).
void SetFilconadLayoutType(int type);

// The accounting export parameters of the dialog's page "Dati Esporta" as it last built them, as
// '|' lists: the company code, the VAT label and accounting code pairs, the series index and
// register code pairs, the causal key and account pairs, and for the rows export's items 1 to 5
// the header answer (1 to 33) holding each.
struct AccountingExportTables {
  QString TrafCompanyCode = QStringLiteral("00001");
  QString VatCodeTable;
  QString RegisterTable;
  QString AccountTable;
  QString ExportItemMapping;
};
AccountingExportTables CurrentAccountingExportTables();

void PrintGridReport(const QAbstractItemModel& grid, int reportNumber, const QString& title, int firstRow, int lastRow,
                     int firstColumn = 0, int lastColumn = -1);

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

// The print-and-post dialog's " Non stampare ... " "i totali" as last chosen (the weight box is the
// customisation parameter `PrintHideWeight`).
bool PrintHidesTotals();

// The current document printed through a layout for another subsystem, one copy, to the
// printer, the preview or the PDF file pdfFileName; true when it was printed.
bool PrintCurrentDocumentWithLayout(const QString& layoutName, LayoutOutput output, const QString& pdfFileName,
                                    LayoutCaller caller);

}  // namespace printing
