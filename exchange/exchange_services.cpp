// Data-exchange services called by the main window; placeholders until the exchange exists.
#include "exchange/exchange_services.h"

#include "core/placeholder.h"
#include "core/state.h"

namespace exchange {

bool ImportOffLineData(bool showAlways) {
  core::NotYetAvailable(QStringLiteral("ImportOffLineData"), showAlways);
  return false;
}

void WriteOffLineDocumentFile(bool always) {
  core::NotYetAvailable(QStringLiteral("WriteOffLineDocumentFile"), always);
}

ReceivedInvoiceImportLists& ReceivedInvoiceImports() { return core::StateOf<ReceivedInvoiceImportLists>(); }

void ImportMasterData(storage::PArchivio, bool) { core::NotYetAvailable(QStringLiteral("ImportMasterData")); }

void ImportArticles(storage::PArchivio, bool) { core::NotYetAvailable(QStringLiteral("ImportArticles")); }

void ConfigureFilconadLayouts(int) { core::NotYetAvailable(QStringLiteral("ConfigureFilconadLayouts")); }

void ShowEdiSenderData() { core::NotYetAvailable(QStringLiteral("ShowEdiSenderData")); }

void ShowCsvImportParameters() { core::NotYetAvailable(QStringLiteral("ShowCsvImportParameters")); }

QString GetArticlePromotionText(bool enabled, int, const QString&) {
  if (enabled) core::NotYetAvailableQuietly(QStringLiteral("GetArticlePromotionText"));
  return {};
}

bool ImportDocumentLinesFromText(const LineTextImport&) {
  core::NotYetAvailable(QStringLiteral("ImportDocumentLinesFromText"));
  return false;
}

bool RemoveHiddenDocumentLines(bool, bool, const QString&) {
  core::NotYetAvailableQuietly(QStringLiteral("RemoveHiddenDocumentLines"));
  return false;
}

}  // namespace exchange
