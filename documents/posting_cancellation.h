#pragma once
// Taking back what a saved invoice or DdT posted elsewhere (stock and warehouse journal,
// statement of account, deadlines, cash book) and then, unless only the postings go, deleting
// the document.
#include <QString>
#include <array>

namespace documents {

struct StockUpdateRequest;
struct Document;
struct DocumentParameters;
struct Rec_TestFatt2v;

// The stock update of a document: its party, number, date, party codes and place, its number as
// its kind's parameters given show it and their "negative stock" warning.
StockUpdateRequest DocumentStockRequestOf(const Document& document, const DocumentParameters& params);

// One row of the cash-book posting settings: taxable amount, VAT or total.
struct CashBookPostingRow {
  bool on = true;
  QString account;  // the account number as text ("04")
  QString code;     // the movement code ("EIF01")
};
using CashBookPostingRows = std::array<CashBookPostingRow, 3>;

// The nine "|" fields of a posting settings text; the side's defaults when blank.
CashBookPostingRows ParseCashBookPostingRows(const QString& text, bool salesSide);
CashBookPostingRows DefaultCashBookPostingRows(bool salesSide);
// The settings of an invoice of a kind and header given: the header's own (the rows its posting
// used), for a sales invoice that holds none the system's.
QString PostingSettingsTextOf(int kind, const Rec_TestFatt2v& h);

// Movement kind of the stock update for a document kind and sub-kind; -1 for no invoice or DdT.
int InvoiceMovementKind(int kind, int subKind);
int TransportMovementKind(int kind);

// What the cancellation dialogs chose.
struct PostingCancellation {
  int kind = 1;
  int series = 0;
  int year = 0;
  int number = 0;
  bool postingsOnly = false;
  bool warehouse = false;  // "Magazzino"
  bool statement = false;  // "Estratto Conto"
  bool cashBook = false;   // "Prima Nota Contabile"
  bool deadlines = false;  // "Scadenzario"
  CashBookPostingRows rows;
  bool deleteXml = false;  // "Cancella anche il file XML", shown and ticked
};

void CancelInvoiceAndPostings(const PostingCancellation& c);
void CancelTransportDocumentAndPostings(const PostingCancellation& c);
// The postings the choice ticks of a document posted from its editor whose save then failed, taken
// back as a saved one's are, under one journal; its files, which hold it as it was before the
// posting, are not touched. False when not whole (the user was told) or the kind posts nothing.
bool TakeBackPostingOfUnsavedDocument(const PostingCancellation& c, const Document& document);

}  // namespace documents
