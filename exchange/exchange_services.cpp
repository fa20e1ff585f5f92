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

bool WriteOffLineDocumentFileOf(const documents::Document& document, bool always) {
  const QString fileName = OffLineDocumentFileNameOf(document);
  if (!always && !QFileInfo::exists(fileName)) return true;
  return WriteOwnFormatFile(
      document,
      documents::IsSupplierDocumentKind(document.ref.kind) ? storage::SuppliersArchive() : storage::ClientsArchive(),
      fileName);
}

void ImportMasterData(storage::PArchivio archive, bool import) { OpenMasterImport(archive, import); }

void ImportArticles(storage::PArchivio archive, bool import) { OpenArticleImport(archive, import); }

void ConfigureFilconadLayouts(int kind) {
  if (FilconadWindows().configure)
    FilconadWindows().configure(kind);
  else
    core::NotYetAvailable(QStringLiteral("ConfigureFilconadLayouts"));
}

void ShowCsvImportParameters(int kind, int series) {
  OpenDocumentTextImport(TextImportStep::Parameters, kind, series, QString());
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
void CloseExportedNumbers() {
  // The closing adds the last number noted, so it needs no document.
  NoteExportedDocumentNumber(ExportedDocuments().LastExportedDocument, true);
}
QString ExportedNumbersText() { return ExportedDocuments().ExportedDocumentsList; }
QStringList GetFilconadLayoutList() { return FillFilconadLayoutList(); }

}  // namespace exchange
