#pragma once
// The document windows the main window opens: the maintenance of a kind's documents, the
// deletion of an invoice or a DdT with their postings, the partial fulfilment of client orders
// (their windows are installed by documents/forms, maintenance_windows.h) and the transfer of
// documents into another kind (transfer_dialog.h). Also the check of the document
// files that the archive integrity check runs (documents_check.cpp).
#include <QString>
#include <QStringList>
#include <vector>

namespace documents {

enum class TransferMode;  // documents/transfer_modes.h

// The current document's kind, year, series and number, put back when the guard ends whatever
// ran in between (the integrity check reads and shows other documents' files).
class [[nodiscard]] DocumentContextGuard {
 public:
  DocumentContextGuard();
  ~DocumentContextGuard();
  DocumentContextGuard(const DocumentContextGuard&) = delete;
  DocumentContextGuard& operator=(const DocumentContextGuard&) = delete;

 private:
  int kind_, year_, series_, number_;
};

// The lines file ("DTT") of a kind, year and series (0 = "A"), which becomes the current
// context, as rows of record number, document, next record, state, code, description,
// quantity, price and cost (numbers blank when zero); false when the file cannot be opened.
bool ReadLineFileRows(int kind, int year, int series, std::vector<QStringList>& rows);

// What the check of the document files counted; its caller resets them before a run.
struct DocumentFilesCheckCounters {
  int checked = 0;       // documents read
  int headerErrors = 0;  // key and header disagree
  int detailErrors = 0;  // the line chain reported an error
  QString checkedFiles;  // " - <kind> <year>/<series>(<n>) " per file read
  int unreadable = 0;    // key files there that could not be read (each told when met)
};
DocumentFilesCheckCounters& DocumentCheckCounters();

// Compares every live key record of the kind, from one year to the other and in each series,
// with its header and its line chain, logging each disagreement to the archive-error log;
// errorFound is set on any.
void CheckDocumentFiles(int kind, int fromYear, int toYear, bool& errorFound);
// The same comparison over one set of document files given by their paths (a backup's), read
// only: nothing is mended. Each disagreement as "k=" + the key's record and the text the check
// logs; empty when the set is sound. A missing header or line file reads as the check reads it.
QStringList CheckDocumentFileSet(const QString& keyFile, const QString& headerFile, const QString& lineFile);

// Deletes, updates the data of or checks the documents of the kind (documents_maintenance.h).
enum class MaintenanceMode : int;
void ShowDocumentsMaintenance(int kind, MaintenanceMode mode);
// The deletion of an invoice (or of its postings only); with preset the series, year and
// number are proposed.
void ShowDeleteInvoice(int kind, bool postingsOnly, bool preset, int series, int year, int number);
// The same for a DdT.
void ShowDeleteTransportDocument(int kind, bool postingsOnly, bool preset, int series, int year, int number);
// The partial fulfilment of the orders of the kind.
void ShowPartialFulfilment(int orderKind);
// The transfer (or duplication) of documents in the mode, from the main window.
void OpenDocumentTransfer(TransferMode mode);

}  // namespace documents
