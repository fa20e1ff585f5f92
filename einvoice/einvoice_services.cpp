// The e-invoice services called by the main window; placeholders until they exist.
#include "einvoice/einvoice_services.h"

#include "core/placeholder.h"
#include "einvoice/xml_writer_context.h"

namespace einvoice {

void RunUnsentInvoicesCheck(bool atStart) {
  core::NotYetAvailable(QStringLiteral("RunUnsentInvoicesCheck"), !atStart);
}

void OpenEInvoiceLink() { core::NotYetAvailable(QStringLiteral("OpenEInvoiceLink")); }

void OpenPreservationWindow(int) { core::NotYetAvailable(QStringLiteral("OpenPreservationWindow")); }

// The header blocks tell the user once that the file cannot be complete; the other blocks of
// the same creation only log.
void WriteFatturaPaHeaderBlocks(XmlWriterContext&) { core::NotYetAvailable(QStringLiteral("WriteFatturaPaHeaderBlocks")); }
void WriteFatturaPaGeneralData(XmlWriterContext&) {
  core::NotYetAvailableQuietly(QStringLiteral("WriteFatturaPaGeneralData"));
}
void WriteDocumentLine(XmlWriterContext&, documents::ARTC&, bool) {
  core::NotYetAvailableQuietly(QStringLiteral("WriteDocumentLine"));
}
void WriteExtraLine(XmlWriterContext&, const QString&, const QString&, const QString&, bool, double, double, double) {
  core::NotYetAvailableQuietly(QStringLiteral("WriteExtraLine"));
}
void WriteConaiExpenseLines(XmlWriterContext&, double) {
  core::NotYetAvailableQuietly(QStringLiteral("WriteConaiExpenseLines"));
}
void CheckExpenseVat(XmlWriterContext&, const QString&, double) {
  core::NotYetAvailableQuietly(QStringLiteral("CheckExpenseVat"));
}
void CheckLinesWritten(XmlWriterContext&) { core::NotYetAvailableQuietly(QStringLiteral("CheckLinesWritten")); }
void WriteVatSummary(XmlWriterContext&, double, double, double, double) {
  core::NotYetAvailableQuietly(QStringLiteral("WriteVatSummary"));
}
void WritePaymentData(XmlWriterContext&) { core::NotYetAvailableQuietly(QStringLiteral("WritePaymentData")); }
void WriteAttachments(XmlWriterContext&) { core::NotYetAvailableQuietly(QStringLiteral("WriteAttachments")); }

void ShowLifeCycleRecord() { core::NotYetAvailable(QStringLiteral("ShowLifeCycleRecord")); }

void RefreshXmlFileFields() { core::NotYetAvailableQuietly(QStringLiteral("RefreshXmlFileFields")); }
void ShowTextLine() { core::NotYetAvailableQuietly(QStringLiteral("ShowTextLine")); }



}  // namespace einvoice
