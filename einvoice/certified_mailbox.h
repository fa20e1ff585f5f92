#pragma once
// The reading of the certified mailbox: the exchange system's receipts update the state and
// the exchange-system data of the sales invoices of the summary they were read for, and the
// invoices received from suppliers are saved in the import folder and listed for the import.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace einvoice {

struct PecReaderSettings {
  int whichPec = 0;  // 0 the certified account, 1 the second one
  QString folder = QStringLiteral("INBOX");
  bool checkLast = false;  // "Controlla le ultime ..."
  int lastCount = 0;
  bool checkNumbers = false;  // "Controlla da ..." / "a"
  int fromNumber = 0, toNumber = 0;
  bool checkFromDate = false;  // "Controlla dal ..."
  QDate fromDate;
  bool checkToDate = false;  // "al ..."
  QDate toDate;
  bool downloadPurchaseInvoices = false;  // "Scaricare anche le Fatture di acquisto"
  bool importAutomatically = false;
  bool markFeMailRead = false;  // "Segna lette tutte le mail relative alle FE"
  QString importFolder;         // where received invoices are saved for the import
  int year = 0;                 // the document year of the automatic import
};

// The summary's grid: row 0 the titles ("Doc.", "/B", "Data", "Fatt", "Stato FE", "File XML",
// "Sdi/file (SdI)", "Data Cons (SdI)"), data from row 1; the documents it lists are of one kind.
struct SummaryGrid {
  QList<QStringList> rows;
  int kind = 1;
  int column(const QString& title) const;
  QString cell(int row, const QString& title) const;
  void setCell(int row, const QString& title, const QString& value);
};

struct PecReaderRun {
  int updated = 0, errors = 0, found = 0;  // updated: documents, each once however many receipts it took
  QStringList updatedDocuments;            // "number/series/year" of each
  bool failed = false;
  QStringList log, errorList;
  QStringList filesToImport, references;  // bar fields, as the document import reads them
  QString logFile;
};

// 1 "notifica di scarto", 2 "mancata consegna", 3 "ricevuta di consegna", 4 "decorrenza termini",
// 5 "invio file"; 0 none.
int ReceiptKindOfSubject(const QString& subject);
// The value between the markers on the first line holding the start marker.
QString MarkerValue(const QStringList& lines, const QString& start, const QString& end);

struct ReceiptData {
  QString identifier, fileName, deliveryDate;
};
ReceiptData ExtractReceiptData(int kind, const QStringList& lines);
// The file name without its two extensions, letters, digits, blanks, "-" and "_" only.
QString ReceiptFileNameKey(const QString& fileName);
// "2013-06-06T12:01:00Z" -> "06/06/2013".
QString DeliveryDateOfIso(const QString& iso);
// The exchange system's messages, told by the sender's address (or the original's, inside a
// certified mail), never by a display name.
bool IsExchangeSystemSender(const QString& address);

// Match a receipt against the grid and update the row's saved document (of the grid's kind); true
// when the row took the receipt. Only a document saved with it counts as updated, once a run; one
// that could not be read or saved is among the run's errors.
bool ApplyReceipt(SummaryGrid& grid, const ReceiptData& receipt, int kind, PecReaderRun& run);

// The 0-based positions of the messages a run reads out of total.
struct MessageRange {
  int first = 0, last = -1;
};
MessageRange MessageRangeOf(const PecReaderSettings& settings, int total);

// "Scarica i dati dalla pec": the whole run against the chosen account's mailbox.
bool DownloadFromPec(const PecReaderSettings& settings, SummaryGrid& grid, PecReaderRun& run);

// The import of the received invoices listed for it, through the import window or at once, into
// the year given (the session's when 0); the editing session is not touched.
enum class ReceivedImportStart { Window, AtOnce };
void ImportReceivedInvoicesInYear(int year, ReceivedImportStart start);

}  // namespace einvoice
