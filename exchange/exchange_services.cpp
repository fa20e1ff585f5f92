// Data-exchange services called by the main window; placeholders until the exchange exists.
#include "exchange/exchange_services.h"
#include "exchange/filconad_layout.h"

#include <QFileInfo>

#include "core/placeholder.h"
#include "core/state.h"
#include "documents/current_document.h"
#include "documents/document_texts.h"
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

ReceivedInvoiceImportLists& ReceivedInvoiceImports() { return core::StateOf<ReceivedInvoiceImportLists>(); }

void ImportMasterData(storage::PArchivio, bool) { core::NotYetAvailable(QStringLiteral("ImportMasterData")); }

void ImportArticles(storage::PArchivio, bool) { core::NotYetAvailable(QStringLiteral("ImportArticles")); }

void ConfigureFilconadLayouts(int kind) {
  if (FilconadWindows().configure) FilconadWindows().configure(kind);
  else core::NotYetAvailable(QStringLiteral("ConfigureFilconadLayouts"));
}

void ShowCsvImportParameters() { core::NotYetAvailable(QStringLiteral("ShowCsvImportParameters")); }

bool RemoveHiddenDocumentLines(bool, bool, const QString&) {
  core::NotYetAvailableQuietly(QStringLiteral("RemoveHiddenDocumentLines"));
  return false;
}

}  // namespace exchange
