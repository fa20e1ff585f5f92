#pragma once
// The exchange-system data of a saved sales document changed where it is stored: the document
// is read as a value, its header changed and saved, and the change noted in the documents' log,
// whatever document the editor holds.
#include <QString>
#include <functional>

#include "documents/document_records.h"
#include "documents/document_value.h"

namespace einvoice {

enum class SavedChangeOutcome {
  Saved,
  NotAllowed,  // the logged-in user may not work on the document: left as it is
  Failed,      // not read whole, or not saved: `failure` says why
};
struct SavedChange {
  SavedChangeOutcome outcome = SavedChangeOutcome::Failed;
  QString failure;
};

// Reads the document, applies `change` to its header, saves header and key and logs `logText`
// with the document's descriptor.
SavedChange ChangeSavedSdiData(const documents::DocumentRef& ref,
                               const std::function<void(documents::Rec_TestFatt2v&)>& change, const QString& logText);

}  // namespace einvoice
