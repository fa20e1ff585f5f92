#pragma once
// Small routines on the current document that the imports and exports share: the total with
// the split-payment VAT, whether the document is active, and the short list of the documents
// exported in one batch.
#include <QString>

#include "core/state.h"

namespace documents {
struct FileRec_TestFatt2v;
}

namespace exchange {

// The list the batch's writers fill; the caller of a batch empties it and sets the last
// document to -3 before the first document, and shows the list after the last.
struct ExportedDocumentsState {
  QString ExportedDocumentsList;
  int LastExportedDocument = -3;
};
ExportedDocumentsState& ExportedDocuments();

// A document's internal number added to the list (numbers joined by " -", " ..." once the list is
// past 44 characters); final, after the batch, adds the last number behind the dots.
void NoteExportedDocumentNumber(int number, bool final);

// A document is active unless its state character is 'A' (empty or cancelled); any other, blank
// included, is active.
bool IsDocumentActive(const documents::FileRec_TestFatt2v& header);

}  // namespace exchange
