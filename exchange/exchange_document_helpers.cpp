// Small routines on the current document shared by the imports and exports.
#include "exchange/exchange_document_helpers.h"

#include "core/number_format.h"
#include "documents/current_document.h"

namespace exchange {

namespace {
// Keeps the short text list of the documents exported in a batch, in shared state, and tells
// active documents from the others.
constexpr int kListWidth = 44;
const QString kMore = QStringLiteral(" ...");
}  // namespace

ExportedDocumentsState& ExportedDocuments() { return core::StateOf<ExportedDocumentsState>(); }

void NoteExportedDocumentNumber(int number, bool final) {
  ExportedDocumentsState& s = ExportedDocuments();
  if (!final) {
    // The width is tested before adding, so a list of exactly 44 characters still takes one more
    // number.
    if (s.ExportedDocumentsList.size() <= kListWidth) {
      if (!s.ExportedDocumentsList.isEmpty()) s.ExportedDocumentsList += QStringLiteral(" -");
      s.ExportedDocumentsList += core::FormatInteger(number);
    } else if (!s.ExportedDocumentsList.endsWith(kMore) && !s.ExportedDocumentsList.contains(kMore)) {
      s.ExportedDocumentsList += kMore;
    }
  } else if (s.ExportedDocumentsList.contains(kMore) && s.LastExportedDocument > 0) {
    // Only a shortened list needs the last number; the test above zero leaves out the starting -3.
    s.ExportedDocumentsList += core::FormatInteger(s.LastExportedDocument);
  }
  s.LastExportedDocument = number;
}

bool IsDocumentActive(const documents::FileRec_TestFatt2v& header) { return header.Stato2 != 'A'; }

}  // namespace exchange
