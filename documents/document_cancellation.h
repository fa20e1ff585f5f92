#pragma once
// Deleting saved documents of the current kind, year and series: a range of internal numbers
// is marked deleted (key, header and line chain, main files and mirror) with its records left
// in place, or every file of the year is removed. Both passes are planned in full before any
// record is written, and a write that fails puts back every record already written, so a
// failure leaves the files as they were.
#include <QList>
#include <functional>

#include "core/state.h"
#include "documents/document_records.h"

namespace documents {

struct DocumentRef;

struct DocumentCancellationState {
  QList<int> MarkedNumbers;  // the numbers the last deletion marked
};
DocumentCancellationState& DocumentCancellation();

// The key record of a deleted document: the key of no document (all zero, 'A', no records).
FILEKEY_TESTFATT2f DeletedKeyRecord();

// Deletes the documents first..last of the current kind, year and series (nothing when
// last < first), taking back the committed quantities of open orders, and with
// deleteEInvoiceFiles their electronic-invoice files; the PDF copies always go. The last used
// number goes back to first - 1 only when the range ended at it and every number was marked.
void DeleteDocumentRange(int first, int last, bool deleteEInvoiceFiles);
// The same in the files given (kind, year, series; the number unused), under their own lock; the
// editing session's document is not touched.
void DeleteDocumentRangeOf(const DocumentRef& files, int first, int last, bool deleteEInvoiceFiles);
// Asks, then removes every document file of the current kind, year and series.
void DeleteDocumentYear();
void DeleteDocumentYearOf(const DocumentRef& files);  // the same of the files given

// Tests: called before each record write of a deletion with the count of writes already
// made; false makes that write fail. Not part of the reset state.
using CancellationWriteHook = std::function<bool(int writesDone)>;
void SetCancellationWriteHook(CancellationWriteHook hook);

}  // namespace documents
