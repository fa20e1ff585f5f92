#pragma once
// The windows of the cash book's codes and choosers as the logic sees them: each is a function
// the forms install (accounts/forms/cash_book_forms.h); a test installs its own. A window not
// installed answers "cancelled".
#include <QString>
#include <functional>

#include "accounts/code_groups.h"
#include "accounts/collection_kinds.h"
#include "storage/archive_types.h"

namespace accounts {

struct LedgerChooserRequest;
struct MoneyReceiptRequest;

// The movement-code chooser "Scelta": the chosen code, empty when none.
struct CodeChooserRequest {
  bool allowInsert = false;
  bool showGroups = false;
  bool patternMode = false;
};

// The two small choosers share the two quick buttons.
struct AccountChooserAnswer {
  QString accountName;
  QString quickName1, quickName2;  // the names the quick buttons show at the end
};
struct CardChooserAnswer {
  int month = 1, year = 2000;
  QString accountName;
  QString quickName1, quickName2;
};

// "Registrazione di prima nota associate al fornitore".
struct SupplierPostingsRequest {
  QString postings;
  QString supplierName;
};

struct StandardEntriesRequest {
  QString title;
  QString path;      // the table file
  QString proposal;  // the result when nothing is chosen
};

struct CashBookWindows {
  CodeGroupWindow codeGroups;       // the group trees (InstallCodeGroupWindow)
  std::function<bool()> codeTable;  // "Codici Movimento": true when saved
  std::function<QString(const CodeChooserRequest&)> codeChooser;
  // The quick modification for a code; the code it hands back.
  std::function<QString(const QString&)> quickModification;
  // True when confirmed; answer holds the choice.
  std::function<bool(const QString& caption, AccountChooserAnswer& answer)> accountChooser;
  std::function<bool(const QString& caption, bool withAccount, CardChooserAnswer& answer)> cardChooser;
  std::function<bool(SupplierPostingsRequest& request)> supplierPostings;
  std::function<QString(const StandardEntriesRequest&)> standardEntries;
  std::function<bool()> cashBookCard;  // the card of the active account, month and year: true when saved
  // "Crea codice scadenze": the result text (the initial one unless "Riporta").
  std::function<QString(const QString& initialText, bool allowTransfer)> deadlineCodeBuilder;
  std::function<bool(const QString& helpPage)> deadlineList;  // "Scadenze": true when saved
  // "Scelta Scadenzario": true when left by "Modifica".
  std::function<bool(const LedgerChooserRequest& request)> deadlineLedgerChooser;
  // "Tabella Incassi e Pagamenti" over the rows read (the account names followed already).
  std::function<CollectionKindsAnswer(const CollectionKindsRequest& request, const KindRows& rows)> collectionKinds;
  std::function<void(const MoneyReceiptRequest& request)> moneyReceipt;  // "Ricevuta"
  // "Estratto Conto" of the party loaded in the statement store.
  std::function<void(storage::PArchivio archive, storage::PuntElem party, bool editable, bool showDocumentButtons,
                     bool showPartyButton)>
      statement;
};
CashBookWindows& InstalledCashBookWindows();

}  // namespace accounts
