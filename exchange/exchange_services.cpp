// Data-exchange services called by the main window; placeholders until the exchange exists.
#include "exchange/exchange_services.h"

#include <QFileInfo>

#include "core/placeholder.h"
#include "core/state.h"
#include "documents/current_document.h"
#include "documents/document_texts.h"
#include "exchange/document_xml_export.h"
#include "exchange/own_format_file.h"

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

bool ConvertOldBillsOfMaterials() {
  core::NotYetAvailable(QStringLiteral("ConvertOldBillsOfMaterials"), false);
  return false;
}

void RunConversion(bool) { core::NotYetAvailable(QStringLiteral("RunConversion")); }

ReceivedInvoiceImportLists& ReceivedInvoiceImports() { return core::StateOf<ReceivedInvoiceImportLists>(); }

void ImportMasterData(storage::PArchivio, bool) { core::NotYetAvailable(QStringLiteral("ImportMasterData")); }

void ImportArticles(storage::PArchivio, bool) { core::NotYetAvailable(QStringLiteral("ImportArticles")); }

void ConfigureFilconadLayouts(int) { core::NotYetAvailable(QStringLiteral("ConfigureFilconadLayouts")); }

void ShowCsvImportParameters() { core::NotYetAvailable(QStringLiteral("ShowCsvImportParameters")); }

bool RemoveHiddenDocumentLines(bool forTransfer, bool deliveredQuantity, const QString& filter) {
  return RemoveHiddenDocumentLinesOf(forTransfer, deliveredQuantity, filter);
}

}  // namespace exchange
