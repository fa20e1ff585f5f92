#pragma once
// The "Scadenze" page of the line editor: the instalments (due dates and amounts) into which
// the document total is split by its payment terms, loaded from and saved into the header's
// deadline text, recomputed from the terms or typed by hand.
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "core/state.h"
#include "documents/document_records.h"
#include "documents/document_value.h"

namespace entry {

class LineEditorGrid;

inline constexpr int kDeadlineRows = 37;  // the titles and 36 instalments
inline constexpr int kDeadlineDateColumn = 2;

// "Riporta l'Imposta:".
enum InstalmentVat : int {
  kVatOnEveryInstalment = 0,  // "su tutte le rate"
  kVatOnFirstInstalment = 1,  // "solo sulla prima rata"
  kFirstInstalmentIsVat = 2,  // "prima rata = imposta"
};

// What the payment terms give: the count, one instalment's amount and the dates text.
struct InstalmentDates {
  int count = 0;
  QString amountText;
  QString datesText;  // dates separated by blanks
};
using InstalmentDatesSource = std::function<InstalmentDates(int day, int month, int year, int code, double total)>;

// The document date and payment terms instalments were made for.
struct InstalmentBasis {
  int packedDate = 0;
  int code = 0;
  bool operator==(const InstalmentBasis&) const = default;
};
InstalmentBasis InstalmentBasisOf(const documents::Rec_TestFatt2v& h);

struct LineEditorDeadlinesState {
  bool AutomaticCalculation = true;  // " Calcolo rate ": "automatico" (else "manuale")
  bool LockRecalculation = false;    // "Blocca il ricalcolo delle scadenze"
  int VatChoice = kVatOnEveryInstalment;
  bool VatChoiceChosen = false;  // changed by the user on this document: only then "memorizza" keeps it
  bool VatChoiceStored = false;  // "memorizza"
  // The due dates of the payment terms (the accounts' service; tests put in their own).
  InstalmentDatesSource InstalmentDatesOf;
  // What the page's instalments follow: those of the document as it opened, or the date and terms
  // of their last calculation. Instalments left behind by a later date or terms are made again.
  InstalmentBasis ShownBasis;
};
LineEditorDeadlinesState& LineEditorDeadlines();

// Fills the grid from a deadline text; false after reporting a bad count.
bool LoadDeadlineTable(const QString& text, LineEditorGrid& grid);
// The deadline text of the rows whose date is filled; empty when none.
QString SaveDeadlineTable(const LineEditorGrid& grid);
// A cell of the grid the user typed and left (Enter, Tab): a date shows its weekday in column 1,
// an amount takes the totals' format (a text that is no number is said once and stays).
void TakeTypedDeadlineCell(LineEditorGrid& grid, int column, int row);
// Where Enter goes from a cell: to the right up to the amount, then to the date of the next row
// (the last row stays). Column and row of the grid.
std::pair<int, int> DeadlineEnterTarget(int column, int row, int lastRow);

// Writes the instalments of the dates into the grid; vatChoice as "Riporta l'Imposta:"
// (kVatOnEveryInstalment when its box is hidden).
struct InstalmentTotals {
  double documentTotal = 0;
  double vat = 0;
  int totalsFormat = 12;
};
void FillInstalments(const InstalmentDates& dates, int vatChoice, const InstalmentTotals& totals, bool writeDates,
                     LineEditorGrid& grid);
// The editor's recomputation from the header's date and payment code and the running totals;
// true when the grid was recomputed.
bool ComputeInstalments(bool writeDates, bool force);
// The deadline text the automatic calculation gives a document of this header (its date, payment
// terms and totals) with "Riporta l'Imposta:" (the tax on every instalment where its box is hidden);
// empty when its terms give none (400 among them).
QString ComputedDeadlineText(const documents::Rec_TestFatt2v& h, int vatChoice = kVatOnEveryInstalment);

// " Calcolo rate " and "Riporta l'Imposta:" belong to the document they were chosen on, and are
// read back from its stored instalments: instalments that its terms give with a choice (the kept
// one tried first) open "automatico" with it, any others were typed and open "manuale". A
// document without instalments starts "automatico" with the kept choice, unless its deadlines
// were posted so (it stays without, as its ledger is).
struct InstalmentCalculation {
  bool automatic = true;
  int vatChoice = kVatOnEveryInstalment;
};
InstalmentCalculation StoredInstalmentCalculation(const documents::Rec_TestFatt2v& h, int keptVatChoice);
// The page's calculation as a document opens.
void UseInstalmentCalculation(const InstalmentCalculation& calculation);

// Instalments that do not add up to the amount to pay (to the cent): their sum and that amount.
struct InstalmentShortfall {
  double instalments = 0;
  double toPay = 0;
};
std::optional<InstalmentShortfall> InstalmentsNotAddingUp(const QString& deadlineText, double toPay);
// "Le rate (61,61) non corrispondono al totale da pagare (90,65)".
QString InstalmentShortfallText(const InstalmentShortfall& shortfall);
// Whether a save keeps the page's instalments as they are (typed by hand, or their recalculation
// blocked) rather than making them from the terms.
bool InstalmentsKeptAsTheyAre();
// Before "Salva" writes, or a posting posts, instalments kept as they are (the deadline text) that
// do not add up to the amount to pay: the question, with "Sì" (the default) going back to the page
// to correct them. True to go back; the instalments the user lets stand are remembered for the
// posting of that document.
bool GoBackToCorrectInstalments(const documents::DocumentRef& document, const QString& deadlineText, double toPay);
// Whether the user let these instalments of the document stand at its save in this run.
bool InstalmentsLetStand(const documents::DocumentRef& document, const documents::Rec_TestFatt2v& h);

// "Riporta l'Imposta:" is shown for a filled code of more than one instalment without split payment.
bool IsFirstInstalmentVatBoxVisible(const QString& paymentCode, bool splitPayment);
// "Calcola" is shown in manual mode for the code "300".
bool IsInstalmentButtonVisible(bool pageVisible, bool automatic, const QString& paymentCode);

}  // namespace entry
