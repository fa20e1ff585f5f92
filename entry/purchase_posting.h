#pragma once
// The posting of a purchase invoice or purchase transport document from the line editor
// ("Contabilizzazione"): the warehouse journal, the supplier's statement of account, the
// deadlines and the first-entry cash book (with the split-payment reversal of the VAT), then
// the document's posting state. The document's cash-book lines are written together under a
// posting journal naming it: one that cannot be written puts the others back, and a posting
// stopped half-way is put back at the next start, so posting again writes each line once. The
// window gathers what its controls hold into a
// PurchasePostingForm and calls RunPostingCommand ("Contabilizza doc. (M/E/P/S)") or
// PostDocument(true, ...) ("Magazzino"); on kPostingDone it closes with the save code.
#include <QList>
#include <QString>
#include <array>

#include "documents/cash_book_entry.h"
#include "documents/document_deadlines.h"
#include "documents/posting_hooks.h"
#include "entry/posting_bits.h"

namespace entry {

// "Durante la contabilizzazione aggiornare:".
struct PostingSwitches {
  bool warehouse = false;  // "Magazzino"
  bool statement = false;  // "Estratto Conto"
  bool cashBook = false;   // "Prima nota contabile"
  bool deadlines = false;  // "Scadenze"
};

// The lines of the first-entry frame: A "Imponibile", B "Imposta", C "Totale", D "Pagamento".
enum CashBookFrameRow : int { kFrameTaxable = 0, kFrameVat, kFrameTotal, kFramePayment, kFrameRows };
struct CashBookFrameLine {
  bool visible = true;
  bool ticked = false;
  int account = 0;  // "Conto da movimentare", 0 none
  QString code;     // "Codice movimento"
};
using CashBookFrameLines = std::array<CashBookFrameLine, kFrameRows>;
// The frame's lines as a posting text and back: per line the flag ("S" ticked, "N" not; an empty
// flag counts as ticked), the account number and the movement code, each a "|" field.
CashBookFrameLines ParseCashBookFrameText(const QString& text);
QString CashBookFrameText(const CashBookFrameLines& lines);
// The posting text that clears every line ("Azzera").
inline const QString kClearedFrameText = QStringLiteral("S|||S|||S|||S|||");

// What the line editor's controls hold when the posting starts.
struct PurchasePostingForm {
  PostingSwitches switches;
  bool askConfirmation = true;  // "Chiedi conferma prima della contabilizzazione"
  CashBookFrameLines frame;
  // " Totali ": taxable, VAT and total in the totals format.
  QString taxableText, vatText, totalText;
  QString deadlinesText;     // the instalment grid as text
  int deadlineSchedule = 0;  // the book shown beside "Scadenzario"
};

// The postings the line editor asks of the warehouse and the accounts. The default forwards to
// the hooks they install; a test installs its own.
class PurchasePostingServices {
 public:
  virtual ~PurchasePostingServices() = default;
  // The stock from the document the editor is about to save, as a value.
  virtual bool updateStock(const documents::Document& document, const documents::StockUpdateRequest& request);
  virtual bool postStatement(const documents::StatementMovement& movement);
  virtual bool appendDeadlines(const documents::DocumentDeadlines& deadlines);
  // The document's cash-book entries together: one that fails puts the others back.
  virtual void postCashBookEntries(const QList<documents::CashBookEntry>& entries, QString& failedAccounts);
};
void InstallPurchasePostingServices(PurchasePostingServices* services);  // not owned; nullptr the default

// What a posting did.
enum PostingResult : int {
  kPostingNotDone = 0,          // refused, or no lines: the editor stays open
  kPostingDone = 1,             // the editor closes with the save code
  kPostingBackToDeadlines = 2,  // nothing written: the user goes back to correct the instalments
};
struct PostingOutcome {
  PostingResult result = kPostingNotDone;
  bool warehouseOk = false, statementOk = false, deadlinesOk = false, cashBookOk = false;
  // The books this posting set out to write (a book not tried is neither done nor failed).
  bool warehouseTried = false, statementTried = false, deadlinesTried = false, cashBookTried = false;
  QString failedAccounts;
};

// Nothing when succeeded; otherwise (when show) the error naming the document, and always the
// log line "§§§ Errore nell'aggiornamento " + what.
void ReportPostingFailure(const QString& what, bool succeeded, bool show);

// The flags that steer the warehouse movement of the current document.
struct PurchaseMovementFlags {
  bool carriesGoods = false;
  bool movesAsInvoice = false;
  bool isPurchaseInvoice = false;
  bool invoiceMovement = false;
};
PurchaseMovementFlags ComputePurchaseMovementFlags(int kind, int purchaseType);

// The posting state after a posting: a bit already on stays on; a switch ticked whose posting
// succeeded turns its bit on.
quint8 ComputePostingState(quint8 before, const PostingSwitches& switches, const PostingOutcome& outcome);

// Every ticked frame line A, B, C (and D when the document is paid) has an account and a
// movement code, or the user goes on after "Conti Prima Nota non definiti. Continuo".
bool CheckPostingAccountsDefined(const CashBookFrameLines& frame, bool paid);
// The captions of the frame's lines, as every "Prima Nota" page shows them.
inline constexpr const char* kCashBookLineCaptions[kFrameRows] = {"Imponibile", "Imposta", "Totale", "Pagamento"};
// A ticked line with no account cannot be posted, and the document's other postings would stand
// without it: a run that finds one posts nothing and says so with this text, naming the lines
// (their captions) and the page where their accounts are chosen; nothingDone ends the first line.
QString UndefinedCashBookAccountsText(const QStringList& lines, const QString& nothingDone);
// The captions of the ticked lines a cash-book posting would write with no account (line D only
// when the document is paid).
QStringList FrameLinesWithoutAccount(const CashBookFrameLines& frame, bool paid);

// Posts the current document (lines already in the editor's grid). Before anything is written,
// instalments kept as typed that do not add up to the total are asked about as "Salva" asks:
// "Sì" (the default) goes back to them, "No" posts them as they are.
PostingOutcome PostDocument(bool warehouseOnly, const PurchasePostingForm& form);
// "Contabilizza doc. (M/E/P/S)" / "Contabilizza Documento": the confirmation (when asked), the
// account check (a cash book to post with a ticked line of no account posts nothing), then
// PostDocument(false).
PostingOutcome RunPostingCommand(const PurchasePostingForm& form, bool paid);

}  // namespace entry
