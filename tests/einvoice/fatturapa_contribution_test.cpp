// A fund contribution in a whole invoice: at a VAT value that has no summary it stops the file,
// and an INPS contribution under a withholding says in DatiCassaPrevidenziale that it is
// withheld on, as the totals do.
#include <gtest/gtest.h>

#include "documents/document_parameters.h"
#include "invoice_fixture.h"

namespace {

using namespace einvoice;
using invoice_fixture::ReadBlocks;
using invoice_fixture::ReadTexts;
using invoice_fixture::XmlBlock;

constexpr quint8 kFundKind = 1, kInpsKind = 2;

class FatturaPaContributionTest : public invoice_fixture::InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    // The withholding and the contributions are managed: what these invoices are about.
    documents::DocParams().DocManageWithholding = true;
  }
  static void addContribution(quint8 kind, double percent, double vatCode) {
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.TpContributi_123 = kind;
    h.PercContrb3 = float(percent);
    h.IvaContrb3 = float(vatCode);
  }
  static QMap<QString, QString> fundBlock() {
    const QList<XmlBlock> blocks = ReadBlocks(writtenFile(), {QStringLiteral("DatiCassaPrevidenziale")});
    return blocks.size() == 1 ? blocks[0].values : QMap<QString, QString>();
  }
};

TEST_F(FatturaPaContributionTest, AContributionAtAFifthVatValueIsABlockingError) {
  struct Case {
    double contributionVat;
    bool refused;
  };
  for (const Case c : {Case{22, true}, Case{4, false}}) {
    SCOPED_TRACE(c.contributionVat);
    freshInvoice();
    addLine(QStringLiteral("LIBRO"), QStringLiteral("Manuale tecnico"), 2, 50, 4);
    addLine(QStringLiteral("MONT"), QStringLiteral("Montaggio scaffalature"), 1, 100, 10);
    addLine(QStringLiteral("CONS"), QStringLiteral("Consulenza a cliente estero"), 1, 100, -22);
    addLine(QStringLiteral("EXP"), QStringLiteral("Merce esportata"), 1, 100, -31);
    addContribution(kInpsKind, 4, c.contributionVat);
    documents::RecalculateDocumentTotals();
    EXPECT_DOUBLE_EQ(documents::DocHeader().TotaleContrb, 16);

    ASSERT_TRUE(WriteFatturaPaXml(documents::CurrentDocumentValue(), false));
    const QString errors = errorList();
    const QString refusal = QStringLiteral(
        "2.1.1.7 - Il contributo cassa previdenziale (IVA 22.00%) non ha il suo riepilogo IVA e manca nei totali del "
        "documento");
    EXPECT_EQ(errors.contains(refusal), c.refused) << errors.toStdString();
    EXPECT_EQ(errors.contains(QStringLiteral("Nessun errore")), !c.refused) << errors.toStdString();
    EXPECT_EQ(LastFatturaPaReadyToSend(), !c.refused);
  }
}

TEST_F(FatturaPaContributionTest, AnInpsContributionUnderAWithholdingIsMarkedWithheld) {
  struct Case {
    quint8 kind;
    double withholding;
    const char* ritenuta;  // the element in DatiCassaPrevidenziale, "" when absent
    const char* withheld;  // ImportoRitenuta
    const char* total;     // ImportoTotaleDocumento
  };
  const Case cases[] = {
      {kInpsKind, 20, "SI", "208.00", "1268.80"},  // 20 % of 1000 and of the 40 of INPS
      {kFundKind, 20, "", "200.00", "1268.80"},    // a professional fund is not withheld on
      {kInpsKind, 0, "", "", "1268.80"},           // no withholding at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("kind ") + std::to_string(c.kind) + " withholding " + std::to_string(c.withholding));
    freshInvoice();
    addLine(QStringLiteral("PROG"), QStringLiteral("Progetto impianto elettrico"), 1, 1000, 22);
    addContribution(c.kind, 4, 22);
    documents::DocHeader().PercRitAcc = float(c.withholding);
    documents::RecalculateDocumentTotals();

    ASSERT_TRUE(WriteFatturaPaXml(documents::CurrentDocumentValue(), false));
    EXPECT_TRUE(FatturaPaWriter().SchemaValid) << errorList().toStdString();
    EXPECT_EQ(FatturaPaWriter().errorCount, 0) << errorList().toStdString();
    const QMap<QString, QString> fund = fundBlock();
    EXPECT_EQ(fund.value(QStringLiteral("ImportoContributoCassa")), QStringLiteral("40.00"));
    EXPECT_EQ(fund.value(QStringLiteral("Ritenuta")), QString::fromLatin1(c.ritenuta));
    const QStringList withheld = ReadTexts(writtenFile(), QStringLiteral("ImportoRitenuta"));
    EXPECT_EQ(withheld.value(0), QString::fromLatin1(c.withheld));
    EXPECT_EQ(ReadTexts(writtenFile(), QStringLiteral("ImportoTotaleDocumento")),
              QStringList{QString::fromLatin1(c.total)});
  }
}

}  // namespace
