// Data-exchange services called by the main window; a window not installed reaches the placeholder.
#include "exchange/exchange_services.h"

#include <QFileInfo>

#include "core/placeholder.h"
#include "core/state.h"
#include "documents/current_document.h"
#include "documents/document_state.h"
#include "documents/document_texts.h"
#include "documents/document_value.h"
#include "exchange/article_import.h"
#include "exchange/document_text_records.h"
#include "exchange/document_xml_export.h"
#include "exchange/exchange_document_helpers.h"
#include "exchange/filconad_layout.h"
#include "exchange/master_data_import.h"
#include "exchange/own_format_file.h"
#include "exchange/text_document_import.h"

namespace exchange {

bool WriteOffLineDocumentFile(bool always) {
  const QString fileName = GetOffLineDocumentFileName();
  if (!always && !QFileInfo::exists(fileName)) return true;
  const documents::Rec_TestFatt2v kept = documents::DocHeader();
  const bool written = WriteOwnFormatFile(
      documents::IsSalesSideKind() ? storage::ClientsArchive() : storage::SuppliersArchive(), fileName);
  documents::DocHeader() = kept;
  return written;
}

void ImportMasterData(storage::PArchivio archive, bool import) { OpenMasterImport(archive, import); }

void ImportArticles(storage::PArchivio archive, bool import) { OpenArticleImport(archive, import); }

void ConfigureFilconadLayouts(int kind) {
  if (FilconadWindows().configure)
    FilconadWindows().configure(kind);
  else
    core::NotYetAvailable(QStringLiteral("ConfigureFilconadLayouts"));
}

void ShowCsvImportParameters() {
  bool unused = false;
  OpenDocumentTextImport(TextImportStep::Parameters, QString(), nullptr, unused);
}

bool RemoveHiddenDocumentLines(bool forTransfer, bool deliveredQuantity, const QString& filter) {
  return RemoveHiddenDocumentLinesOf(documents::CurrentLineChain(), documents::Doc().CurrentDocKind, forTransfer,
                                     deliveredQuantity, filter);
}

void WriteOwnExportDocument(const documents::Document& document, storage::PArchivio archive, const QString& fileName) {
  // The writer notes the number itself (the off-line file relies on it): noting it here again
  // listed every number twice in the closing message.
  WriteOwnFormatFile(document, archive, fileName);
}

bool WriteCsvDocument(const documents::Document& document, const QString& fileName) {
  return ExportDocumentCsv(document, fileName);
}

void ResetExportedNumbers() { ExportedDocuments() = ExportedDocumentsState{}; }
void AddExportedNumber(bool closing) {
  // The closing adds the last number noted, so it needs no document.
  if (closing)
    NoteExportedDocumentNumber(ExportedDocuments().LastExportedDocument, true);
  else
    NoteExportedDocument(false);
}
QString ExportedNumbersText() { return ExportedDocuments().ExportedDocumentsList; }
QStringList GetFilconadLayoutList() { return FillFilconadLayoutList(); }

}  // namespace exchange
