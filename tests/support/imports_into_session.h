#pragma once
// The document readers of the imports run on the editing session's document, by the session's
// parameters, the way the editor holds a document read from a file: for the tests and fuzz targets
// that read a file and look at the session after. The program's imports read into a value.
#include "documents/document_parameters_state.h"
#include "documents/document_value.h"
#include "einvoice/einvoice_services.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_grid.h"
#include "exchange/document_import_run.h"
#include "exchange/euritmo_messages.h"
#include "exchange/fatturapa_reader.h"
#include "exchange/own_format_file.h"
#include "exchange/text_document_import.h"

namespace testing_support {

// The reader given run on a copy of the session's document, the copy then put back into the
// session; the reader's answer.
template <class Read>
auto ReadIntoSession(Read read) {
  documents::Document document = documents::CurrentDocumentValue();
  const auto result = read(document, documents::DocParams());
  documents::CopyIntoSession(document);
  return result;
}

inline bool ImportEuritmoInvoice(storage::PArchivio partyArchive, bool& partyNotFound, const QString& path) {
  return ReadIntoSession([&](documents::Document& d, const documents::DocumentParameters& p) {
    return exchange::ReadEuritmoInvoiceInto(d, p, partyArchive, partyNotFound, path);
  });
}

inline bool ImportDocumentFile(storage::PArchivio archive, bool& newParty, const QString& fileName, int format) {
  return ReadIntoSession([&](documents::Document& d, const documents::DocumentParameters& p) {
    return exchange::ImportDocumentFileInto(d, p, archive, newParty, fileName, format);
  });
}

inline bool ReadOwnFormatFile(storage::PArchivio partyArchive, bool& newParty, const QString& fileName) {
  return ReadIntoSession([&](documents::Document& d, const documents::DocumentParameters&) {
    return exchange::ReadOwnFormatFileInto(d, partyArchive, newParty, fileName);
  });
}

// Into a new document where the session's is stored; the e-invoice page then shows the data read.
inline exchange::EInvoiceReadResult ReadEInvoice(storage::PArchivio archive, const QString& fileName, bool simplified,
                                                 const exchange::EInvoiceReadOptions& options) {
  documents::Document document;
  document.ref = documents::CurrentDocumentRef();
  const exchange::EInvoiceReadResult result =
      exchange::ReadEInvoiceInto(document, documents::DocParams(), archive, fileName, simplified, options);
  documents::CopyIntoSession(document);
  einvoice::LoadDocumentEInvoiceData(document.head().sFattutaPa);
  return result;
}

// The line editor's deadlines then emptied, as for a document being built.
inline bool ImportDocumentText(const exchange::DocumentImportParameters& p, storage::PArchivio archive,
                               bool& newParty) {
  if (p.dataFile.trimmed().isEmpty()) return false;
  const bool read = ReadIntoSession([&](documents::Document& d, const documents::DocumentParameters& params) {
    return exchange::ReadDocumentTextInto(d, params, p, archive, newParty);
  });
  entry::LoadDeadlineTable(QString(), entry::DeadlineGrid());
  return read;
}

}  // namespace testing_support
