// A listed document read as a value.
#include "summaries/summary_document_read.h"

#include "core/messages.h"
#include "documents/document_access.h"

namespace summaries {

namespace {

// Looks up a summary row's document by kind, year, series and number and returns it as a value,
// showing the failure text first when the read fails. Callers therefore test the result and add no
// message of their own.
documents::DocumentReadResult Reported(documents::DocumentReadResult read) {
  if (!read) core::ShowError(read.failure);
  return read;
}

documents::DocumentRef RefOf(int kind, const SummaryDocumentRef& ref) {
  return {kind, ref.year, ref.series, ref.number};
}

}  // namespace

std::optional<documents::Document> ReadRowDocument(documents::DocumentReaders& readers, int kind,
                                                   const SummaryDocumentRef& ref) {
  return Reported(readers.read(RefOf(kind, ref))).document;
}

documents::DocumentReadResult ReadRowDocumentToChange(int kind, const SummaryDocumentRef& ref) {
  return Reported(documents::ReadDocument(RefOf(kind, ref)));
}

documents::DocumentReadResult ReadSeenRowDocumentToChange(int kind, const SummaryDocumentRef& ref) {
  documents::DocumentReadResult read = ReadRowDocumentToChange(kind, ref);
  // The access test needs the header, so it can only follow the read; dropping the document here
  // shows no message.
  if (read && !documents::MayAccessDocument(read.document->head())) read.document.reset();
  return read;
}

bool RowHasDocument(const SummaryDocumentRef& ref) { return ref.number > 0 && ref.year > 0; }

}  // namespace summaries
