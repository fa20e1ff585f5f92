// The services of the folders above the print engine: the company's FatturaPA codes reach the
// company setup and the document's e-invoice data reach the e-invoices when they are installed
// (as at start), and print empty with the placeholder reached when they are not.
#include "printing/higher_service_hooks.h"

#include "core/globals.h"
#include "core/placeholder.h"
#include "documents/current_document.h"
#include "documents/document_texts.h"
#include "documents/document_value.h"
#include "einvoice/einvoice_data.h"
#include "printing/layout_field_texts.h"
#include "support/data_folder_test.h"

using namespace printing;

namespace higher_service_hooks_test {

class HigherServiceHooksTest : public testing_support::DataFolderTest {};

TEST_F(HigherServiceHooksTest, TheCompanyCodesComeFromTheCompanySetup) {
  struct Case {
    int taxRegimeIndex;
    int shareholderSetting;
    bool inLiquidation;
    const char* taxRegime;
    const char* shareholder;
    const char* liquidationState;
  };
  const Case cases[] = {{0, 0, false, "RF01", "SU", "LN"},
                        {3, 1, true, "RF04", "SM", "LS"},
                        {18, 2, false, "RF19", "", "LN"},
                        {19, 0, false, "RF01", "SU", "LN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taxRegimeIndex);
    core::G().SellerTaxRegimeIndex = c.taxRegimeIndex;
    core::G().SellerShareholderSetting = c.shareholderSetting;
    core::G().SellerInLiquidation = c.inLiquidation;
    EXPECT_EQ(EInvoiceText(documents::CurrentDocumentValue(), 8, false), QString::fromLatin1(c.taxRegime));
    EXPECT_EQ(EInvoiceText(documents::CurrentDocumentValue(), 22, false), QString::fromLatin1(c.shareholder));
    EXPECT_EQ(EInvoiceText(documents::CurrentDocumentValue(), 23, false), QString::fromLatin1(c.liquidationState));
  }
  EXPECT_TRUE(core::Placeholders().ReachedPlaceholders.isEmpty());
}

TEST_F(HigherServiceHooksTest, WithoutTheCompanySetupTheCodesPrintEmpty) {
  const CompanyCodeHooks installed = InstalledCompanyCodeHooks();
  InstalledCompanyCodeHooks() = {};  // the company setup installs them at start: a build without it
  const QString texts[] = {EInvoiceText(documents::CurrentDocumentValue(), 8, false),
                           EInvoiceText(documents::CurrentDocumentValue(), 22, false),
                           EInvoiceText(documents::CurrentDocumentValue(), 23, false)};
  InstalledCompanyCodeHooks() = installed;
  for (const QString& text : texts) EXPECT_EQ(text, QString());
  EXPECT_EQ(core::Placeholders().ReachedPlaceholders,
            (QStringList{"GetTaxRegimeCode", "GetShareholderCode", "GetLiquidationStateCode"}));
}

TEST_F(HigherServiceHooksTest, TheDocumentsEInvoiceDataComeFromTheEInvoicesOrPrintEmpty) {
  einvoice::EInvoiceData& d = einvoice::EInvoicePage().Data;
  d.Cbt_Divisa4 = QStringLiteral("USD");
  d.Ed_NumInvio1 = QStringLiteral("00007");
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  einvoice::WriteDocumentEInvoiceData(h.sFattutaPa);
  einvoice::EInvoicePage() = einvoice::EInvoicePageState{};

  const EInvoicePrintHooks installed = InstalledEInvoicePrintHooks();
  InstalledEInvoicePrintHooks() = {};  // the e-invoices install them at start: a build without them
  const QString without = EInvoiceText(documents::CurrentDocumentValue(), 53, true);
  InstalledEInvoicePrintHooks() = installed;
  EXPECT_EQ(without, QString());
  EXPECT_EQ(einvoice::EInvoicePage().Data.Ed_NumInvio1, QString()) << "nothing loaded";
  EXPECT_EQ(core::Placeholders().ReachedPlaceholders, QStringList{"EInvoicePrintText"});

  EXPECT_EQ(EInvoiceText(documents::CurrentDocumentValue(), 53, true), QStringLiteral("USD"))
      << "loaded by the e-invoices";
  EXPECT_EQ(EInvoiceText(documents::CurrentDocumentValue(), 61, false), QStringLiteral("00007"));
}

// The exchange system's state printed is the printed document's own, whatever the document the
// editor holds says.
TEST_F(HigherServiceHooksTest, TheStatePrintedIsThePrintedDocumentsOwn) {
  documents::Document printed;
  printed.head().StatoFE = 1;
  einvoice::EInvoicePage().Data.Ed_NumInvio1 = QStringLiteral("00007");
  einvoice::WriteDocumentEInvoiceData(printed.head().sFattutaPa);
  einvoice::EInvoicePage() = einvoice::EInvoicePageState{};
  documents::DocHeader().StatoFE = 2;
  EXPECT_EQ(EInvoiceText(printed, 92, true).toStdString(), documents::GetEInvoiceStatusName(1).toStdString());
  ASSERT_NE(documents::GetEInvoiceStatusName(1), documents::GetEInvoiceStatusName(2));
}

}  // namespace higher_service_hooks_test
