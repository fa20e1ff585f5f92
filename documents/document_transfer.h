#pragma once
// The transfer engine: saved documents of one kind become new documents of the next kind of
// the commercial chain (or duplicates, or whole copies), several documents of one party merged
// into one with references to them, each source marked with where it went. A new document is
// written before the marks of its sources, under the undo record of transfer_journal.h: a
// failure or a stop half-way leaves no source marked without its new document and no new
// document without its sources' marks.
#include <QString>
#include <QStringList>
#include <functional>

#include "core/state.h"
#include "documents/transfer_modes.h"
#include "documents/transfer_settings.h"

namespace documents {

struct DocumentTransferState {
  int LastOpenedTransferTarget = 0;  // the last generated document opened after a run
  int FirstGenerated = 0;            // numbers of the last run's new documents (last < first: none)
  int LastGenerated = -1;
  QString ZeroPriceDocuments;  // " - " between numbers
  QStringList RecomputeList;   // "year|number|series|" of documents merged from several
  QStringList OpenList;        // "year|number|series|" to open after the run
};
DocumentTransferState& DocumentTransfer();

// The confirmation list between the scan and the run (installed by the forms): true when the
// user pressed the run button, the candidates' selected flags then telling what to take.
struct TransferListRequest {
  TransferMode mode = TransferMode::QuoteToOrder;
  QString title, verbLower, verb, helpPage;
};
using TransferListOpener = std::function<bool(const TransferListRequest&)>;
void InstallTransferListOpener(TransferListOpener opener);

// One run with the settings. Returns true when the dialog is to close: after a run that
// generated documents, or when the confirmation list was closed with nothing selected.
bool ExecuteDocumentTransfer(TransferSettings& s, bool showList);
// The text that tells what a run generated ("Il trasferimento ha generato il doc. 12").
QString TransferResultMessage(TransferRunKind kind, int first, int last);

}  // namespace documents
