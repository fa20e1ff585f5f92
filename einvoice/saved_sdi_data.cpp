// The exchange-system data of a saved document changed as a value.
#include "einvoice/saved_sdi_data.h"

#include "documents/document_access.h"
#include "documents/document_read.h"
#include "documents/document_store.h"
#include "documents/document_texts.h"

namespace einvoice {

// Changes the header of a stored document in a fixed order: read, check access, apply the change,
// save, log. A step that fails ends the call, so the change is not even applied when access is
// refused, and the log is reached only after a successful save.
SavedChange ChangeSavedSdiData(const documents::DocumentRef& ref,
                               const std::function<void(documents::Rec_TestFatt2v&)>& change, const QString& logText) {
  documents::DocumentReadResult read = documents::ReadDocument(ref);
  if (!read) return {SavedChangeOutcome::Failed, read.failure};
  documents::Rec_TestFatt2v& h = read.document->head();
  if (!documents::MayAccessDocument(h)) return {SavedChangeOutcome::NotAllowed, {}};
  change(h);
  if (!documents::SaveReadDocumentHeader(read))
    return {SavedChangeOutcome::Failed,
            QStringLiteral("Il documento N.") + QString::number(ref.number) + QStringLiteral(" non è stato salvato")};
  documents::LogDocumentEventOf(read.document->ref, read.document->head(), logText);
  return {SavedChangeOutcome::Saved, {}};
}

}  // namespace einvoice
