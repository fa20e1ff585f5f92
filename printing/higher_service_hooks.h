#pragma once
// What the print engine asks of the folders above it, so that it includes none of them: the
// document's e-invoice data as its print shows them and the mail form (the e-invoices install
// these, einvoice::RegisterSeams), and the company's FatturaPA codes (the company setup installs
// these, setup::RegisterSeams). A reader not installed answers empty and reaches its placeholder
// quietly, the mail form not installed reaches its placeholder.
#include <QString>

#include "printing/printing_services.h"

namespace printing {

// The hooks as installed (printing_services.h: InstallEInvoicePrintHooks, InstallCompanyCodeHooks).
// Not part of the reset state: the hooks stay installed for the whole run.
EInvoicePrintHooks& InstalledEInvoicePrintHooks();
CompanyCodeHooks& InstalledCompanyCodeHooks();

// The printed text of e-invoice datum 51..92 of the current document; loadFirst loads the
// header's data first when the page holds none.
QString DocumentEInvoicePrintText(int n, bool loadFirst);
QString CompanyTaxRegimeCode();
QString CompanyShareholderCode();
QString CompanyLiquidationStateCode();
// A mail from the print engine: to the recipient, with the subject, the body's first line, the
// "|"-ended attached files and the mail texts file; true when handed over or skipped.
bool ComposePrintMail(const QString& to, const QString& subject, const QString& body, const QString& attachments,
                      const QString& textsFile);

}  // namespace printing
