#pragma once
// Services of the accounts that the program core calls at start and stop: the first-entry
// journal counters, the statement-of-account keys of the master archives, and the switch of
// the long party words in collection descriptions; and the tables the main window opens: the
// collection and payment types and the deadline codes.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "documents/cash_book_entry.h"
#include "documents/document_deadlines.h"
#include "documents/posting_hooks.h"
#include "storage/archive_types.h"

namespace documents {
struct DocumentParameters;
struct DocumentRef;
}  // namespace documents

namespace accounts {

// Whether the statement-of-account window is open (the master-record form then offers no "E/C").
bool StatementOfAccountShowing();
// The path of the group chosen in the last ChooseCodeGroup, empty when none.
QString ChosenCodeGroupPath();

// Reads the two first-entry journal counters of "NumPrgPN.dat" (always when forced).
void LoadJournalCounters(bool force);
// Writes the two counters (always when forced).
void SaveJournalCounters(bool force);
// Reads the counters again after a restore brought their file back (or set it aside): a file
// that cannot be read leaves those held.
void ReadJournalCountersAgain();
// Links the statement-of-account keys to the elements of the archive; with compactAllowed the
// statement files may be compacted.
void MapStatementKeys(storage::PArchivio archive, bool compactAllowed);

// The table of collection (clientSide) or payment types; when selectable the chosen type's
// text is left in chosenText (currentText when none was chosen).
void ChooseCollectionPaymentType(storage::PArchivio archive, bool clientSide, bool selectable,
                                 const QString& currentText, QString& chosenText);
// The collection or payment of documents ("Incasso Documento" / "Pagamento Fatture Acquisto"):
// documentNumbers one internal number, or with multiple "n[/year[/series]]" separated by "-", of
// the kind of `document` and, where an entry leaves them out, of its year and series; the texts
// are those the caller's row shows. True when the user confirmed and the collection was made. The
// documents are read and saved by their references: the editing session is not touched.
struct DocumentCollectionRequest {
  QString documentNumbers, invoiceNumbers, documentDate, partyName, documentAmount, paidAmount;
  bool editExisting = false, multiple = false, differentParties = false, allPosted = true;
  // The documents' kind's parameters, held by the caller for the window's length; null: read from
  // the kind's and series' parameter file of `document`.
  const documents::DocumentParameters* parameters = nullptr;
};
bool ShowDocumentCollection(const documents::DocumentRef& document, const DocumentCollectionRequest& request);
// The deadline code builder; with allowTransfer and "Riporta" the built code is left in result
// (the initial text otherwise).
void ShowDeadlineCodeBuilder(const QString& initialText, bool allowTransfer, QString& result);
// The deadline ledgers loaded for their names; the name of ledger number n.
void LoadDeadlineCodes();
QString GetDeadlineCodeDescription(int number);

// The chooser of a cash-book card (month and year; with withAccount the account too); caption
// replaces "Visualizza scheda del" when filled. True when confirmed.
bool ChooseCashBookCard(const QString& caption, bool withAccount);
// The monthly card of the active cash-book account; true when it was saved.
bool ShowCashBookCard();

// Whether the archive number has a set of search groups.
bool HasSearchGroups(int archiveNumber);
// The tree "Gruppi per la Ricerca" of the set's groups (search mode): the chosen group number,
// -1 for no choice, -3 when closed.
int ChooseCodeGroup(int setNumber, bool searchMode);
// The account chooser ("Scelta Conto Attivo", or "Conto da movimentare"); true when confirmed.
bool ChooseActiveAccount(bool chooseActive);
// The items of an account combo: the listed accounts' names ("nn  name" with numbers).
QStringList FillAccountCombo(bool withNumbers);
// "05  Banca" gives "05" (an item is found by its number with core::AccountItemIndex).
QString GetAccountNumberFromItem(const QString& item);

// The statement of account of a client or supplier element ("Estratto Conto").
// editable: movements may be changed; documentButtons: the buttons that open the movements'
// documents.
struct StatementWindowOptions {
  bool editable = false;
  bool documentButtons = false;
  bool partyButton = false;  // the button that opens the party's record (not beside that record's window)
};
void ShowStatementOfAccount(storage::PArchivio archive, storage::PuntElem party, StatementWindowOptions options);
// "Modifica Scadenze": a deadline ledger chosen and edited, again while the sequential search asks.
void ChooseDeadlineLedgerRepeatedly();
// At the start, with "Visualizzare le scadenze all'avvio del programma": the default ledger's
// unpaid deadlines due by the working date in the deadline list (nothing when none is due).
void ShowDueDeadlinesAtStart();

// The three lines A "Imponibile", B "Imposta", C "Totale" of the sales posting settings.
struct PostingSettingsLine {
  bool ticked = false;
  QString account;  // two digits, empty for none
  QString code;
};
using PostingSettingsLines = std::array<PostingSettingsLine, 3>;
// The text read line by line; an older text that gives the code before the account is read
// the right way round.
PostingSettingsLines ParsePostingSettingsText(const QString& text);
QString PostingSettingsText(const PostingSettingsLines& lines);
// The text a page shows: the given one, else "InvoicePostingAccounts", else the built-in one.
QString ShownPostingSettingsText(const QString& text);
inline const QString kClearedPostingSettingsText = QStringLiteral("S|||S|||S|||");
// Before a run: with the cash book ticked at least one line is ticked and every ticked line has an
// account and a code; else "Conti Prima Nota non definiti. Continuo" decides, "No" as default.
bool CheckCashBookAccounts(bool cashBookTicked, const PostingSettingsLines& lines);

// The cash-book accounts as the account combos list them.
QStringList CashBookAccountNames();
// Both journal counters (the cash book's and the statements') set to number, written at once.
void SetJournalCounters(int number);
// A movement code as typed: upper case, a leading '+' as 'E' and '-' as 'U', five characters.
QString NormalizeMovementCode(const QString& code);
// The description of the code in the account's code file.
QString GetMovementCodeDescription(int account, const QString& code);
// The movement-code table of the account; true and the code when one was chosen.
bool PickMovementCode(int account, QString& code);

// A document's movement in a party's statement of account: posted, or removed (by its
// description, date and number text, or by the document's internal number, year and series).
using StatementMovement = documents::StatementMovement;
// True when the movement was written.
bool PostStatementMovement(const StatementMovement& movement);
// Removed, none found, or Failed when a file could not be locked, read or written.
using TakenBack = documents::TakenBack;
TakenBack RemoveStatementMovement(const StatementMovement& movement);
// Removes from the deadline schedule the deadlines whose descriptions hold the party text and the
// reference (" F " + number + " del " + date).
TakenBack RemoveDocumentDeadlines(int schedule, const QString& partyText, const QString& reference);
// Removes from the cash book of the account the postings of the day with the code and the
// description (every matching one with allMatching, else the first).
using CashBookRemoval = documents::CashBookRemoval;
TakenBack DeleteCashBookEntries(const CashBookRemoval& removal);

// A document's deadlines appended to a deadline schedule (documents/document_deadlines.h).
using DocumentDeadlines = documents::DocumentDeadlines;
// True when the deadlines were written.
bool AppendDocumentDeadlines(const DocumentDeadlines& deadlines);

// Every deadline ledger rewritten in the current format (after a restore of another product's
// data; accounts/deadline_store.cpp).
void RewriteAllDeadlineLedgers();

// The instalments of a payment-terms code from a document date and total: their count, the
// text of one instalment's amount and the due dates separated by blanks (with markLast, a
// different last amount in parentheses before the last date). Nothing for code 400.
void ComputeInstalmentDates(int day, int month, int year, int code, double total, int& count, QString& amountText,
                            bool markLast, QString& datesText);

// The instalments of an invoice advance ("Anticipo Fatture"): date, amount and paid mark texts.
struct AdvanceInstalment {
  QString date, amount, paid;
};
struct AdvanceDocument {
  QString partyName;
  QString numberText;  // the printable number with its series
  int day = 0, month = 0, year = 0;
  bool creditNote = false;
  int collectionDate = 0;  // packed, 0 without a collection
  int ledger = 1;          // the deadline ledger written into
};
// The names of the deadline ledgers, in list order.
QStringList DeadlineLedgerNames();
// The document's own instalments ("count|date|amount|...").
QList<AdvanceInstalment> AdvanceInstalmentsFromText(const QString& deadlinesText);
// The instalments of a payment-terms code: the last one takes what the others leave of the total.
QList<AdvanceInstalment> ComputeAdvanceInstalments(int code, int day, int month, int year, double total);
// The rows with a readable date written into the ledger together ("Le Scadenze sono state
// riportate"); the number written, 0 when none was (a failed write told, the ledger as it was).
int CarryAdvanceInstalments(const QList<AdvanceInstalment>& rows, const AdvanceDocument& document);
// The deadline list of the named ledger under its lock; "Scadenzario non definito" for an unknown name.
bool ShowLedgerDeadlines(const QString& ledgerName);

// The first-entry postings of a supplier's document ("Dati ... Prima Nota Contabile"); true on
// OK with the edited text in postings. The supplier's name, when given, heads the window.
bool EditSupplierCashBookPostings(int partyCode, QString& postings, const QString& supplierName = QString());

// The active cash-book account kept for one scope and made active again on every way out: windows
// whose pages select other accounts while they work (the system data dialog) hold one.
struct TSaveContoAttivo;
class [[nodiscard]] KeptActiveAccount {
 public:
  KeptActiveAccount();
  ~KeptActiveAccount();
  KeptActiveAccount(const KeptActiveAccount&) = delete;
  KeptActiveAccount& operator=(const KeptActiveAccount&) = delete;

 private:
  std::unique_ptr<TSaveContoAttivo> state_;
};

// The RiBa window "Ricevute Bancarie" on the documents of the kind in the list
// ("n[/year[/letter]]" separated by "-"), modal (accounts/riba_rows.cpp).
void ShowRibaWindow(int kind, const QString& documentList);

}  // namespace accounts
