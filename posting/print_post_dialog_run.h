#pragma once
// The print-and-post run of the "Stampa documento" window, as logic a caller drives without the
// window: which documents the selection takes (one number, a range, a number list, a period),
// and the per-document loop that posts each document to the warehouse, the client's statement,
// the client deadlines and the cash book (in this order) and prints it through its layout.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/state.h"
#include "entry/posting_bits.h"
#include "entry/purchase_posting.h"

namespace documents {
struct DocumentParameters;
struct Rec_TestFatt2v;
struct Document;
struct DocumentRef;
struct DocumentReadResult;
class DocumentFilesReader;
}  // namespace documents

namespace printing {
struct LayoutSlotParameters;
struct PdpLayoutState;
enum class PrintDeviceKind;
}  // namespace printing

namespace posting {

// The choice of documents as the window's controls hold it.
struct PrintPostSelection {
  bool severalDocuments = false;     // "più documenti"
  int singleNumber = 0;              // "Documento N."
  int fromNumber = 0, toNumber = 0;  // "da numero", "a numero"
  bool numberListShown = true;
  bool numberListTicked = false;  // "solo i numeri ..."
  QString numberList;
  bool periodShown = false;
  int period = 0;              // an index of PrintPeriodNames(); 0 any
  int lastDocumentNumber = 0;  // the last number of the kind, year and series
};

// The posting targets (bits of ScaricatoMag) and the options of one run.
struct PrintPostChoices {
  bool warehouse = false;            // "Magazzino"
  bool statement = false;            // "Estratto Conto Cliente"
  bool deadlines = false;            // "Scadenzario Clienti"
  bool cashBook = false;             // "Prima Nota Contabile"
  bool withoutConfirmation = false;  // "Senza conferma"
  bool mergeEqualLines = false;
  bool postOnPrint = true;  // the kind's "La stampa" under "Contabilizzare il documento durante ..."
  int copies = 1;
  bool hideWeight = false;        // " Non stampare ... ": "il peso"
  bool hideDetailPrices = false;  // "i prezzi"
  bool hideTotals = false;        // "i totali"
  int layoutSlot = 1;             // the slot printed with, 1 to 6
  // The extra slots printed after the main run: 32 slot 1, 16 slot 2 ... 1 slot 6.
  int extraLayoutFlags = 0;
  // The "Prima Nota" lines A "Imponibile", B "Imposta", C "Totale" (the fourth is not used here).
  entry::CashBookFrameLines cashBookLines{};
};

// The kind, year and series whose documents the window works on; the editing session keeps its own.
struct PrintPostScope {
  int kind = 0;
  int year = 0;
  int series = 0;  // index 0..11
};

struct PrintPostState {
  PrintPostScope scope;
  PrintPostSelection selection;
  PrintPostChoices choices;
  bool UpdateOnlyRun = false;       // the wait message says "Aggiorno"
  bool AnyDocumentPrinted = false;  // a document of the main run reached the printer
  bool PeriodOrListSelected = false;
  QString PdfAttachmentList;  // PDF files of one run, each followed by "|"
  QStringList ShownFailures;  // the failures shown to the user in the last run
};
PrintPostState& PrintPost();

// The parameters of the window's kind and series, read again by LoadPrintPostParameters (at the
// opening and when the user changes the series): a value of the window, read from the kind's and
// series' file (the "Modulo" page edits and saves them there); the session's are not touched.
void LoadPrintPostParameters();
documents::DocumentParameters& PrintPostParameters();
// The window's parameters as the "Modulo" page edits them: read again and saved for its kind and series.
printing::LayoutSlotParameters PrintPostLayoutParameters();

// The choices the window remembers for the whole program run: the export format per document
// type slot, the "sempre" of article grouping and the "il peso" box.
struct PrintPostMemoryState {
  int ExportFormatBySlot[8] = {};
  bool GroupEqualArticlesAlways = false;
  bool PrintHideWeight = false;
};
PrintPostMemoryState& PrintPostMemory();

// Hands the " Non stampare ... " boxes to the print engine for the runs that follow (printer, PDF,
// preview and mail alike): the weight option is the customisation parameter the layouts read.
void ApplyPrintOptions(const PrintPostChoices& choices);

// The bits of ScaricatoMag (entry/posting_bits.h), by the names the run gives them.
using PostedBit = entry::PostingBit;
inline constexpr PostedBit kPostedWarehouseBit = entry::kPostedWarehouse;
inline constexpr PostedBit kPostedStatementBit = entry::kPostedStatement;
inline constexpr PostedBit kPostedCashBookBit = entry::kPostedCashBook;
inline constexpr PostedBit kPostedDeadlinesBit = entry::kPostedDeadlines;

// The period list: " < Qualsiasi > ", the months, the quarters, "Intero Anno" and five days
// around the reference date.
const QStringList& PrintPeriodNames();

// First and last of the selection; true when there is nothing to do (last below first).
bool GetSelectedNumberRange(int& first, int& last);
// The number passes the number list (when in use).
bool PassesNumberList(int number);
// A header's date passes the chosen period (when a period or list is in use).
bool PassesPeriodOf(const documents::Rec_TestFatt2v& h);
// Where document n of the window's kind, year and series is stored.
documents::DocumentRef RunDocumentRef(int number);
// The files of the window's kind, year and series, opened at the first read of a run (their
// mirror copy made first where the company has none, as the session's read does).
documents::DocumentFilesReader OpenRunFiles();
// Document n of the window as its controls show it: read as a value; an empty header of that
// number when it cannot be read.
documents::Document ShownDocument(int number);
// Reads document n for output: a live key and a party code above 0, the party located in its
// archive (and the client's personal prices updated when the kind asks). The document is unset
// when it does not pass; a failure other than a missing document is shown.
documents::DocumentReadResult LoadDocumentForPrint(documents::DocumentFilesReader& reader, int number);
// Every filter of the loop: the number list, the document read, the period and the user's
// access; the document read, unset when it does not pass. The editing session is not touched.
documents::DocumentReadResult ReadSelectedDocument(documents::DocumentFilesReader& reader, int number);
// Saves the output or posted marks of a document read for the run (header and key, main files
// and mirror, under the posting journal when one runs); the editing session's copy takes them
// when it holds the same document (documents::KeepShownCopyOf). False after the store's error.
bool SaveDocumentMarks(documents::DocumentReadResult& read);

// The documents of the selection a run takes: every one, or only those listed (the ones an
// earlier step of the same action made).
using SelectedNumbers = std::optional<QList<int>>;

// What one run does, named at each call.
struct PrintPostFlags {
  bool skipPrintDialog = false;
  bool warehouseOnly = false;
  bool noPrint = false;
  bool post = false;
  SelectedNumbers only;
};

// The layout each document of a run prints with: one slot's file for every document (an extra
// slot), or, with slot 0, the current slot with the automatic choice (invoice timing, withholding
// tax) made on each document's own header.
struct RunLayout {
  int slot = 0;
};
inline RunLayout CurrentLayout() { return {}; }
// The slot the window prints with before any document's automatic choice: the "Modulo" page's
// once it is loaded for the window's kind, else the kind's default slot read at opening.
int CurrentLayoutSlot();
// The layout file (".Pdp") a document of the window's kind prints with.
QString LayoutFileOf(RunLayout layout, const documents::Document& document);
// The layout file "Anteprima" shows a document with: the one it prints with, or that layout's PDF
// twin when "Visualizza in anteprima la versione Pdf del modulo" is ticked and the twin exists.
QString PreviewLayoutFileOf(const documents::Document& document);

// The layouts of one run, each file read once for the device; a document whose layout cannot be
// read is passed by (neither printed nor posted) and told, with the others, in one box at the end.
class RunLayouts {
 public:
  RunLayouts(RunLayout layout, printing::PrintDeviceKind device);
  ~RunLayouts();
  RunLayouts(const RunLayouts&) = delete;
  RunLayouts& operator=(const RunLayouts&) = delete;
  // The layout the document prints with, its file in `file`; null when it cannot be read.
  const printing::PdpLayoutState* layoutOf(const documents::Document& document, QString& file);
  // What the box says was not done to the documents passed by, for one and for several.
  struct NotDone {
    QString one;      // "non stampato il documento"
    QString several;  // "non stampati i documenti"
  };
  // One box naming each layout file not read and the documents passed by for it; nothing when
  // every layout was read.
  void tellUnread(const NotDone& notDone) const;

 private:
  RunLayout layout_;
  printing::PrintDeviceKind device_;
  std::map<QString, std::unique_ptr<printing::PdpLayoutState>> read_;  // null: the file cannot be read
  std::map<QString, QStringList> unread_;                              // file -> the documents passed by
};

// The loop over the selected documents, each printed with its layout of the run. False when it
// refused to start, which it said: a cash-book line to post is ticked with no account.
bool PrintAndPostDocuments(RunLayout layout, PrintPostFlags flags);

// The layout file of slot 1 to 6 of the kind (".Pdp"); a blank slot gives "Vuoto.Pdp".
QString LayoutSlotFile(int slot);
// The extra slots ticked to print after the main one, slots 1 to 5 then 6, the selected slot
// left out (its box is not shown).
QList<int> ExtraLayoutSlots();
// "Stampa": the print-and-post run with the printer dialog and posting as the kind says, then
// each extra slot over the same selection, without dialog and posting, only when a document of
// the main run reached the printer. False when the main run refused to start (as
// PrintAndPostDocuments).
bool PrintSelectionWithExtraLayouts();

// The printer dialog of a print run: true to print (installed by the window; none: print).
using PrinterChoice = std::function<bool()>;
void InstallPrinterChoice(PrinterChoice choice);

// The request of the stock update for a document and movement kind (3 DdT, 4 invoice), as its
// kind's parameters say.
documents::StockUpdateRequest StockRequestOf(const documents::Document& document, int movementKind,
                                             const documents::DocumentParameters& parameters);
// The same with the window's parameters.
documents::StockUpdateRequest StockRequestOf(const documents::Document& document, int movementKind);
// The movement kind of a document kind: 4 invoice, 3 transport document, -1 no posting.
int PostingMovementKind(int kind);

}  // namespace posting
