// The data page of the FatturaPA form: the kind's defaults by code or number, the "Avvisare se
// vuoto" warning, the bill-book warning once a day, the stamp-duty box and the caption.
#include "einvoice/einvoice_data_page.h"

#include <gtest/gtest.h>

#include "core/company_identity.h"
#include "core/reference_date.h"
#include "documents/document_parameters.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_items.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice_fixture.h"
#include "entry/header_editor.h"

namespace {

using namespace einvoice;

class DataPageTest : public EInvoiceTest {};

TEST_F(DataPageTest, ADefaultSelectsItsItemByCodeOrNumber) {
  const QStringList items = EInvoiceListItems(EInvoiceList::DocumentType);
  for (const char* text : {"TD04", "4", "td04", " TD04 nota"})
    EXPECT_EQ(SelectComboItemByText(items, QString::fromLatin1(text), 0), 3) << text;
  EXPECT_EQ(SelectComboItemByText(items, QStringLiteral("TD99"), 5), 5);
  EXPECT_EQ(SelectComboItemByText(items, QStringLiteral("99"), 5), 5);
  EXPECT_EQ(SelectComboItemByText(items, QString(), 5), 5);
}

TEST_F(DataPageTest, TheKindsDefaultsFillThePageAndReasonThreeGrowsTheGrid) {
  documents::DocumentParameters& p = documents::DocParams();
  p.DocFEAnswers[5] = QStringLiteral("Merce resa franco destino");
  p.DocFEAnswers[23] = QStringLiteral("TD04");
  p.DocFEAnswers[20] = QStringLiteral("Trasporti Emiliani Srl");
  InitialisePageFromParty(true);
  const EInvoiceData& d = EInvoicePage().Data;
  EXPECT_EQ(d.Cb_TipDoc4, 3);
  EXPECT_EQ(d.StringGrid_Causale.rows.size(), 3);
  EXPECT_EQ(d.StringGrid_Causale.cell(2, 0), QStringLiteral("Merce resa franco destino"));
  // A carrier company: its name moves to the company name, "Dati Vettore" is ticked.
  EXPECT_TRUE(d.CheckBox_2191);
  EXPECT_EQ(d.Ed_RagSocV, QStringLiteral("Trasporti Emiliani Srl"));
  EXPECT_TRUE(d.Ed_CognV.isEmpty());
  EXPECT_TRUE(EInvoicePage().recipientMissing);  // no clients archive here
}

// A new document's page starts from the company's "Riferimento Amministrazione" (company setup),
// unless the kind's own default "Rif. Amministrazione" gives another; "Aggiorna dati Cliente"
// (no defaults) leaves what the page holds.
TEST_F(DataPageTest, TheAdministrationReferenceIsTheCompanysUnlessTheKindGivesItsOwn) {
  struct Case {
    const char* what;
    const char* kindDefault;
    bool withDefaults;
    const char* expected;
  };
  const Case cases[] = {
      {"the company's", "", true, "UFF-SEDE"},
      {"the kind's", "UFF-VENDITE", true, "UFF-VENDITE"},
      {"without defaults", "UFF-VENDITE", false, "scritto a mano"},
  };
  core::CompanyIdentity().SellerAdministrationRef = QStringLiteral("UFF-SEDE");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    documents::DocParams().DocFEAnswers[6] = QString::fromLatin1(c.kindDefault);
    EInvoicePage().Data.Ed_Rif_126 = QStringLiteral("scritto a mano");
    InitialisePageFromParty(c.withDefaults);
    EXPECT_EQ(EInvoicePage().Data.Ed_Rif_126, QString::fromLatin1(c.expected));
  }
}

TEST_F(DataPageTest, OneWarningNamesEveryRequiredBlankField) {
  documents::DocumentParameters& p = documents::DocParams();
  p.DocFEWarnIfEmpty[2] = true;   // "Divisa"
  p.DocFEWarnIfEmpty[10] = true;  // "Pagamento IBAN"
  EInvoicePage().Data.Cbt_Divisa4.clear();
  CheckRequiredEInvoiceFields();
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(
      port.messageTexts()[0].endsWith(QStringLiteral("I campi \"Divisa\" \"Pagamento IBAN\"  non sono definiti")))
      << port.messageTexts()[0].toStdString();
}

TEST_F(DataPageTest, TheBillBookWarningComesOnceADay) {
  FatturaPaOptions().CheckBox_Boll = true;
  FatturaPaOptions().CheckBox_Data = false;
  documents::SetCurrentSeriesIndex(1);
  documents::DocHeader().ALFN_FATT2 = QStringLiteral("12");
  const auto warningsOn = [&](int day) {
    core::ReferenceDateGlobals().TodayDay = day;
    const qsizetype before = port.messageTexts().size();
    CheckDocumentDates();
    return port.messageTexts().size() - before;
  };
  EXPECT_EQ(warningsOn(5), 1);
  EXPECT_EQ(warningsOn(5), 0);
  EXPECT_EQ(warningsOn(6), 1);
  EXPECT_EQ(warningsOn(3), 0);  // a new month: not until the day passes the remembered one
}

TEST_F(DataPageTest, TheStampBoxFollowsTheThresholdAndMarksThePageModified) {
  documents::DocumentParameters& p = documents::DocParams();
  p.DocFeApplyStampDuty = true;
  p.DocFeStampDutyThreshold = 77.47;
  documents::DocHeader().TOT_FATTURA = 120;
  UpdateStampDutyFlag();
  EXPECT_TRUE(EInvoicePage().Data.CheckBox_BolVirt);
  EXPECT_TRUE(DataPage().caption.endsWith(QStringLiteral(" [modific.]")));
  entry::HeaderEditor().DocumentEditable = false;
  RefreshFormCaption();
  EXPECT_TRUE(DataPage().caption.contains(QStringLiteral(" <<<Doc. Protetto>>>")));
}

}  // namespace
