// A listed document read as a value.
#include "summaries/summary_document_read.h"

#include "core/messages.h"

namespace summaries {

std::optional<documents::Document> ReadRowDocument(documents::DocumentReaders& readers, int kind,
                                                   const SummaryDocumentRef& ref) {
  documents::DocumentReadResult read = readers.read({kind, ref.year, ref.series, ref.number});
  if (!read) {
    core::ShowError(read.failure);
    return std::nullopt;
  }
  return std::move(read.document);
}

}  // namespace summaries
