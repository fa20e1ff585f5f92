// A fund contribution in a whole invoice: at a VAT value that has no summary it stops the file,
// an INPS contribution under a withholding says in DatiCassaPrevidenziale that it is withheld on,
// as the totals do, and a Natura that is generic or not its VAT code's stops the file.
#include <gtest/gtest.h>

#include <QFile>

#include "documents/document_parameters.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_file_name.h"
#include "einvoice/xml_schema_validation.h"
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

    ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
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

    ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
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

// A flat-rate professional's invoice: services not subject to VAT (N2.2) and the INPS
// contribution on them at the same VAT code. The contribution's Natura is chosen apart from the
// code, in "Natura eventuale esenzione IVA", while its summary follows the code: a generic nature
// or one that is not the code's is refused, naming both, and the file is not ready to send.
TEST_F(FatturaPaContributionTest, AContributionNatureThatIsNotItsVatCodesIsRefused) {
  constexpr int kN2 = 2, kN3 = 3, kN4 = 4, kN6 = 6, kN22 = 9, kN31 = 10;  // entries of Cb_EsCas4
  struct Case {
    double contributionVat;
    int natureEntry;
    const char* natura;    // written in DatiCassaPrevidenziale
    QStringList refusals;  // the error entries, from their block on
  };
  const QString generic = QStringLiteral(
      "2.1.1.7 - Codice 00445 – Dal primo gennaio 2021 non è più ammesso il valore generico %1 come codice natura "
      "dell’operazione.");
  const QString differs = QStringLiteral(
      "2.1.1.7 - Codice 00419 - La Natura del contributo cassa previdenziale (%1) non è quella della sua aliquota IVA "
      "(%2), sotto cui il contributo è riepilogato: scegliere la stessa Natura in \"Natura eventuale esenzione IVA\"");
  const Case cases[] = {
      {-22, kN2, "N2", {generic.arg("N2"), differs.arg("N2", "N2.2")}},  // the list's third entry
      {-22, kN22, "N2.2", {}},
      {-31, kN3, "N3", {generic.arg("N3"), differs.arg("N3", "N3.1")}},
      {-31, kN31, "N3.1", {}},
      {invoice_fixture::kExemptCode, kN31, "N3.1", {differs.arg("N3.1", "N4")}},
      {invoice_fixture::kExemptCode, kN4, "N4", {}},
      {-63, kN6, "N6", {generic.arg("N6"), differs.arg("N6", "N6.3")}},
  };
  const QString einvoicePath = GetEInvoiceFilePath(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.natura) + " on VAT code " + std::to_string(c.contributionVat));
    freshInvoice();
    port.clear();
    QFile::remove(einvoicePath);
    addLine(QStringLiteral("CONS"), QStringLiteral("Consulenza fiscale"), 1, 1000, c.contributionVat);
    addContribution(kInpsKind, 4, c.contributionVat);
    EInvoicePage().Data.Cb_TpCas4 = 21;  // TC22 INPS
    EInvoicePage().Data.Cb_EsCas4 = c.natureEntry;
    documents::RecalculateDocumentTotals();

    ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
    const QString errors = errorList();
    const QByteArray bytes = writtenFile();
    // The schema takes the generic natures: only the exchange system's rules refuse them.
    EXPECT_TRUE(ValidateEInvoiceXml(bytes, EInvoiceSchema::Ordinary).valid());
    EXPECT_TRUE(FatturaPaWriter().SchemaValid);
    EXPECT_EQ(fundBlock().value(QStringLiteral("Natura")), QString::fromLatin1(c.natura));
    const QList<XmlBlock> summaries = ReadBlocks(bytes, {QStringLiteral("DatiRiepilogo")});
    ASSERT_EQ(summaries.size(), 1);
    const bool refused = !c.refusals.isEmpty();
    EXPECT_EQ(summaries[0].values.value(QStringLiteral("Natura")) == QString::fromLatin1(c.natura), !refused);
    QStringList entries;
    for (const QString& line : FatturaPaWriter().Memo_Err)
      if (const qsizetype arrow = line.indexOf(QStringLiteral(" -> ")); arrow > 0 && !line.startsWith("Attenzione"))
        entries << line.mid(arrow + 4);
    EXPECT_EQ(entries, c.refusals) << errors.toStdString();
    EXPECT_EQ(FatturaPaWriter().errorCount, int(c.refusals.size()));
    EXPECT_EQ(LastFatturaPaReadyToSend(), !refused);
    EXPECT_EQ(QFile::exists(einvoicePath), !refused) << "a refused file stays out of the e-invoice folder";
    EXPECT_EQ(port.messageTexts(),
              refused ? QStringList{QStringLiteral(
                            "Attenzione: Vi sono degli errori nella creazione del documento in formato Xml")}
                      : QStringList{});
  }
}

}  // namespace
