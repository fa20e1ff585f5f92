#pragma once
// Collections and payments of documents ("Incasso Documento" / "Pagamento Fatture Acquisto"):
// the checks of the amount against what is due, and the run that stores the collection in the
// document header and posts it to the cash book, the statement of account, the agent's
// commission and the withholding ledger.
#include <QString>
#include <functional>

#include "accounts/accounts_services.h"  // DocumentCollectionRequest
#include "documents/document_parameters_state.h"
#include "documents/document_value.h"

namespace accounts {

// What the window hands to the run when it closes with OK (or "Cancella").
struct CollectionRun {
  bool clientSide = true;  // kind 1: collection from a client; else payment to a supplier
  // The first listed document: its kind, and the year and series of the entries that leave them out.
  documents::DocumentRef document;
  QString documentNumbers;  // one number, or with multiple "n[/year[/series]]" separated by "-"
  QString invoiceNumbers;   // the reference field
  QString partyName;        // the name given to the window
  bool editExisting = false;
  bool multiple = false;
  bool differentParties = false;
  bool deletion = false;  // "Cancella" on an existing collection
  int day = 0, month = 0, year = 0;
  double amount = 0;      // the amount field
  bool settled = true;    // "a Saldo"; else "in Acconto"
  QString paymentType;    // shown text, brackets removed
  bool cashBook = false;  // "Aggiorna prima nota"
  int account1 = 0, account2 = 0;
  QString code1, code2, account1Text, account2Text;
  double account1Amount = 0, account2Amount = 0;
  bool secondAccount = false;      // "Conto 2°"
  bool commission = false;         // "Aggiorna provvigione Agente", ticked and shown
  bool statement = false;          // "Aggiorna estratto conto"
  bool grouped = false;            // one registration for a multiple collection
  bool amountPerDocument = false;  // " indicare negli e/c ": "l’importo di ogni documento"
  bool markMovements = false;      // "> " before the statement movements
  // The documents' kind's parameters: their numbering and the withholding's deadline.
  documents::DocumentParameters parameters;
};

// The side's words.
QString CollectionWord(bool clientSide);  // "Incasso" / "Pagamento"
QString CollectedWord(bool clientSide);   // "incassato" / "pagato"
// The quarter suffix of a month: "-1T" .. "-4T"; empty for no month.
QString QuarterSuffix(int month);

// The OK checks of a new single collection; amount may change sign and settled may switch. False
// when the user keeps the window open.
struct CollectionCheck {
  bool clientSide = true;
  bool editExisting = false;
  double due = 0;
  double amount = 0;
  bool settled = true;
  bool secondAmountShown = false;
  bool secondAmountEmpty = false;
};
bool CheckCollectionAmounts(CollectionCheck& check);
// The checks for every collection: the Euro-Lire conversion and the cash-book account and code.
bool CheckCollectionPostings(bool clientSide, int conversions, bool cashBook, int account, const QString& code);

// The payment type text "type [acc1] [code1] [acc2] [code2]" split into its parts.
struct PaymentTypeText {
  QString type;
  QString account1, code1, account2, code2;
};
PaymentTypeText SplitPaymentTypeText(const QString& text);
// The side's default built back: type + " [" acc + "] [" code + "]" (and the second pair).
QString ComposePaymentTypeText(const PaymentTypeText& parts, bool secondAccount);

// The collection run over its documents, each read as a value and its header saved by its own
// reference (the editing session is not touched), under one posting journal: whole, its cash-book
// entries are notified and it is logged; a write that fails (or its journal's note) puts the whole
// run back and tells the user once, naming its documents. False when it was not made.
bool RunDocumentCollection(const CollectionRun& run);

// The window as the logic sees it, on the first listed document; the forms install it. True when
// confirmed and the collection made.
using DocumentCollectionWindow =
    std::function<bool(const documents::DocumentRef& first, const DocumentCollectionRequest&)>;
DocumentCollectionWindow& InstalledDocumentCollectionWindow();

}  // namespace accounts
