#pragma once
// A listed document read as a value for a summary's action: the editing session's document is
// neither read nor touched. A document missing or damaged is reported with the read's reason and
// skipped, never worked on empty.
#include <optional>

#include "documents/document_read.h"
#include "summaries/summary_list.h"

namespace summaries {

// The document of a row of the given kind, through the run's readers; nothing (after the read's
// message) when it could not be read.
std::optional<documents::Document> ReadRowDocument(documents::DocumentReaders& readers, int kind,
                                                   const SummaryDocumentRef& ref);
// The document of a row read on its own for a change of its header, to be saved with
// documents::SaveReadDocumentHeader; a failure (after the read's message) when it could not be
// read.
documents::DocumentReadResult ReadRowDocumentToChange(int kind, const SummaryDocumentRef& ref);
// The same, of a document the user may see: one the user may not see is left out silently.
documents::DocumentReadResult ReadSeenRowDocumentToChange(int kind, const SummaryDocumentRef& ref);
// Whether the row names a document (the titles and a sum row name none).
bool RowHasDocument(const SummaryDocumentRef& ref);

}  // namespace summaries
