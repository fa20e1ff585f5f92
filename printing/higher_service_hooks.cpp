// The installed services of the folders above the print engine, or their placeholders.
#include "printing/higher_service_hooks.h"

#include "core/placeholder.h"
#include "documents/document_records.h"

namespace printing {

namespace higher_service_hooks {

// A company code from its installed reader, the placeholder (quietly: a print asks for it
// field by field) and an empty code without it.
QString CompanyCode(const std::function<QString()>& reader, const char* routineName) {
  if (reader) return reader();
  core::NotYetAvailableQuietly(QString::fromLatin1(routineName));
  return {};
}

}  // namespace higher_service_hooks

EInvoicePrintHooks& InstalledEInvoicePrintHooks() {
  static EInvoicePrintHooks hooks;  // installed once for the run
  return hooks;
}

CompanyCodeHooks& InstalledCompanyCodeHooks() {
  static CompanyCodeHooks hooks;  // installed once for the run
  return hooks;
}

void InstallEInvoicePrintHooks(EInvoicePrintHooks hooks) { InstalledEInvoicePrintHooks() = std::move(hooks); }

void InstallCompanyCodeHooks(CompanyCodeHooks hooks) { InstalledCompanyCodeHooks() = std::move(hooks); }

QString DocumentEInvoicePrintText(const documents::Rec_TestFatt2v& header, int n, bool loadFirst) {
  const EInvoicePrintHooks& hooks = InstalledEInvoicePrintHooks();
  if (!hooks.dataLoaded || !hooks.loadData || !hooks.dataText) {
    core::NotYetAvailableQuietly(QStringLiteral("EInvoicePrintText"));
    return {};
  }
  if (loadFirst && !hooks.dataLoaded()) hooks.loadData(header);
  return hooks.dataText(n);
}

bool LoadDocumentEInvoicePrintData(const documents::Rec_TestFatt2v& header) {
  // Without the e-invoices the texts read next say so (DocumentEInvoicePrintText).
  const EInvoicePrintHooks& hooks = InstalledEInvoicePrintHooks();
  if (!hooks.loadData) return false;
  hooks.loadData(header);
  return true;
}

QString CompanyTaxRegimeCode() {
  return higher_service_hooks::CompanyCode(InstalledCompanyCodeHooks().taxRegime, "GetTaxRegimeCode");
}

QString CompanyShareholderCode() {
  return higher_service_hooks::CompanyCode(InstalledCompanyCodeHooks().shareholder, "GetShareholderCode");
}

QString CompanyLiquidationStateCode() {
  return higher_service_hooks::CompanyCode(InstalledCompanyCodeHooks().liquidationState, "GetLiquidationStateCode");
}

bool ComposePrintMail(const QString& to, const QString& subject, const QString& body, const QString& attachments,
                      const QString& textsFile) {
  if (const auto& hook = InstalledEInvoicePrintHooks().composeEmail)
    return hook(to, {}, {}, subject, body, attachments, textsFile, false, false, 0, nullptr, nullptr);
  core::NotYetAvailable(QStringLiteral("ComposeEmail"));
  return false;
}

}  // namespace printing
