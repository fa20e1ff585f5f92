#pragma once
// What the print engine asks of the folders above it, so that it includes none of them: the
// document's e-invoice data as its print shows them and the mail form (the e-invoices install
// these, einvoice::RegisterSeams), and the company's FatturaPA codes (the company setup installs
// these, setup::RegisterSeams). A reader not installed answers empty and reaches its placeholder
// quietly, the mail form not installed reaches its placeholder.
#include <QString>
#include <functional>

#include "storage/archive_types.h"

namespace documents {
struct Rec_TestFatt2v;
}

namespace printing {

struct EInvoicePrintHooks {
  // Whether the e-invoice page holds a document's data (a sending number), the printed header's
  // sFattutaPa, sDati_SdI and StatoFE loaded into it, and the printed text of e-invoice datum 51..92.
  std::function<bool()> dataLoaded;
  std::function<void(const documents::Rec_TestFatt2v& header)> loadData;
  std::function<QString(int n)> dataText;
  // The mail form: true when the mail was handed over or skipped.
  std::function<bool(const QString& to, const QString& cc, const QString& bcc, const QString& subject,
                     const QString& body, const QString& attachments, const QString& textsFile, bool showSkip,
                     bool accountPageOnly, int accountKind, storage::PuntElem element, storage::PArchivio archive)>
      composeEmail;
};
void InstallEInvoicePrintHooks(EInvoicePrintHooks hooks);

// The company's RegimeFiscale, SocioUnico and StatoLiquidazione codes.
struct CompanyCodeHooks {
  std::function<QString()> taxRegime;
  std::function<QString()> shareholder;
  std::function<QString()> liquidationState;
};
void InstallCompanyCodeHooks(CompanyCodeHooks hooks);

// The hooks as installed. Not part of the reset state: the hooks stay installed for the whole run.
EInvoicePrintHooks& InstalledEInvoicePrintHooks();
CompanyCodeHooks& InstalledCompanyCodeHooks();

// The printed text of e-invoice datum 51..92 of the printed document; loadFirst loads its
// header's data first when the page holds none.
QString DocumentEInvoicePrintText(const documents::Rec_TestFatt2v& header, int n, bool loadFirst);
// The printed header's e-invoice data loaded into the page, whatever it held before: a page that
// prints them loads its own document's. False without the e-invoices.
bool LoadDocumentEInvoicePrintData(const documents::Rec_TestFatt2v& header);
QString CompanyTaxRegimeCode();
QString CompanyShareholderCode();
QString CompanyLiquidationStateCode();
// A mail from the print engine: to the recipient, with the subject, the body's first line, the
// "|"-ended attached files and the mail texts file; true when handed over or skipped.
bool ComposePrintMail(const QString& to, const QString& subject, const QString& body, const QString& attachments,
                      const QString& textsFile);

}  // namespace printing
