// The VAT summaries of a whole invoice: each adds up to the cent with the lines it sums, however
// many decimals their prices carry, and a line whose VAT value has no summary stops the file
// from being ready to send.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/system_data.h"
#include "documents/vat_bucket_check.h"
#include "invoice_fixture.h"

namespace {

using namespace einvoice;
using invoice_fixture::ReadBlocks;
using invoice_fixture::XmlBlock;

class FatturaPaSummaryTest : public invoice_fixture::InvoiceTest {
 protected:
  // A summary and the lines it sums are told by their rate and nature.
  static QString SummaryKey(const XmlBlock& b) {
    return b.values.value(QStringLiteral("AliquotaIVA")) + QLatin1Char('/') + b.values.value(QStringLiteral("Natura"));
  }
};

TEST_F(FatturaPaSummaryTest, EachSummaryAddsUpToTheCentWhateverTheDecimalsOfItsLines) {
  core::SystemData().SalePriceFormat = 28;  // prices kept with up to 6 decimals
  std::mt19937 random(20260315);            // NOLINT(bugprone-random-generator-seed): the same lines on every run
  const double codes[] = {22, 10, invoice_fixture::kExemptCode};
  for (const int count : {1, 2, 3, 17, 100, 347, 1000}) {
    SCOPED_TRACE(count);
    freshInvoice();
    for (int i = 0; i < count; ++i) {
      const int decimals = 3 + int(random() % 4);
      const double scale = std::pow(10.0, decimals);
      const double price = double(random() % 300) + double(1 + random() % unsigned(scale)) / scale;
      const double quantity = double(1 + random() % 40000) / 1000;
      const double discount = random() % 4 == 0 ? 7.5 : 0;
      addLine(QStringLiteral("ART%1").arg(i), QStringLiteral("Articolo %1").arg(i), quantity, price,
              codes[random() % 3], discount);
    }
    documents::RecalculateDocumentTotals();
    ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
    EXPECT_TRUE(FatturaPaWriter().SchemaValid) << errorList().toStdString();
    EXPECT_EQ(FatturaPaWriter().errorCount, 0) << errorList().toStdString();

    const QByteArray bytes = writtenFile();
    QMap<QString, double> linesOf;
    for (const XmlBlock& line : ReadBlocks(bytes, {QStringLiteral("DettaglioLinee")}))
      linesOf[SummaryKey(line)] += line.values.value(QStringLiteral("PrezzoTotale")).toDouble();
    const QList<XmlBlock> summaries = ReadBlocks(bytes, {QStringLiteral("DatiRiepilogo")});
    EXPECT_EQ(summaries.size(), linesOf.size());
    for (const XmlBlock& s : summaries) {
      SCOPED_TRACE(SummaryKey(s).toStdString());
      const double taxable = s.values.value(QStringLiteral("ImponibileImporto")).toDouble();
      const double rounding = s.values.value(QStringLiteral("Arrotondamento")).toDouble();
      EXPECT_NEAR(linesOf.value(SummaryKey(s)) + rounding, taxable, 0.000001);
      EXPECT_LT(std::fabs(rounding), 0.005 * count + 0.01) << "a rounding, not an amount";
    }
  }
}

TEST_F(FatturaPaSummaryTest, ALineBeyondTheFourVatValuesOfTheSummaryIsABlockingError) {
  addLine(QStringLiteral("CONS"), QStringLiteral("Consulenza a cliente estero"), 1, 100, -22);
  addLine(QStringLiteral("EXP"), QStringLiteral("Merce esportata"), 2, 100, -31);
  addLine(QStringLiteral("SUB"), QStringLiteral("Lavori in subappalto"), 1, 150, -63);
  addLine(QStringLiteral("VITI8"), QStringLiteral("Viti"), 10, 21.1, 22);
  addLine(QStringLiteral("LIBRO"), QStringLiteral("Manuale tecnico"), 1, 20, 4);
  documents::RecalculateDocumentTotals();
  EXPECT_EQ(documents::AmountsOutsideVatBuckets(), QStringList{QStringLiteral("riga 5 (IVA 4)")});

  ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
  const QString errors = errorList();
  EXPECT_TRUE(errors.contains(QStringLiteral("2.2.2 - La linea 5 (IVA 4.00%) non ha il suo riepilogo IVA")))
      << errors.toStdString();
  EXPECT_FALSE(errors.contains(QStringLiteral("Nessun errore")));
  EXPECT_GT(FatturaPaWriter().errorCount, 0);
  EXPECT_FALSE(LastFatturaPaReadyToSend());
  // The four values that have a summary stay as they were.
  EXPECT_EQ(ReadBlocks(writtenFile(), {QStringLiteral("DatiRiepilogo")}).size(), 4);
}

}  // namespace
