// 260 invoices drawn from a fixed seed, as a shop writes them: up to five VAT values (rates and
// the natures N2.2, N3.1, N4), quantities and prices with decimals, line and header discounts,
// a fund or INPS contribution with or without withholding, stamp duty, split payment towards a
// public body, a rounding of the total. Each one written by "Crea XML" is valid against the
// agency's schema, its summaries add up to the cent with their lines, contribution and
// Arrotondamento, and its total is the sum of its summaries and matches the document's amounts;
// one the writer refuses (a fifth VAT value) is refused with its blocking error and never lands
// in the e-invoice folder.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <random>

#include "core/system_data.h"
#include "documents/document_parameters.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_file_name.h"
#include "invoice_fixture.h"

namespace fatturapa_random_invoices_test {

using namespace einvoice;
using invoice_fixture::ReadBlocks;
using invoice_fixture::ReadTexts;
using invoice_fixture::XmlBlock;

constexpr int kInvoices = 260;
constexpr quint8 kFundKind = 1, kInpsKind = 2;
constexpr double kStampCode = -11;  // N1, the nature of the stamp duty line

// The VAT values a line may take: four rates and three natures.
const double kLineCodes[] = {22, 10, 4, 5, -22, -31, invoice_fixture::kExemptCode};

// What the test drew for one invoice, to compute its expected amounts apart from the program.
struct DrawnLine {
  double quantity, price, vatCode, discount1, discount2;
};
struct DrawnInvoice {
  QList<DrawnLine> lines;
  double headerDiscount = 0;  // percent
  quint8 contributionKind = 0;
  double contributionPercent = 0, contributionVat = 0;
  double withholding = 0;  // percent
  bool stampDuty = false, splitPayment = false;
  double rounding = 0;
  // More than four VAT values among the lines and the contribution: no summary place for one.
  bool fifthVatValue() const {
    QList<double> codes;
    for (const DrawnLine& l : lines)
      if (!codes.contains(l.vatCode)) codes << l.vatCode;
    if (contributionKind != 0 && !codes.contains(contributionVat)) codes << contributionVat;
    return codes.size() > 4;
  }
};

double Cents(double v) { return std::round(v * 100) / 100; }
double Number(const QString& text) { return text.toDouble(); }
// A summary and the lines it sums are told by their rate and nature.
QString SummaryKey(const QMap<QString, QString>& values) {
  return values.value(QStringLiteral("AliquotaIVA")) + QLatin1Char('/') + values.value(QStringLiteral("Natura"));
}

// The invoice as a failure names it.
std::string Describe(const DrawnInvoice& inv) {
  QString text;
  for (const DrawnLine& l : inv.lines)
    text += QStringLiteral("%1 x %2 IVA %3 sc %4+%5; ")
                .arg(l.quantity)
                .arg(l.price)
                .arg(l.vatCode)
                .arg(l.discount1)
                .arg(l.discount2);
  text += QStringLiteral("sconto testata %1, contributo %2 %3%% IVA %4, ritenuta %5, bollo %6, split %7, arrot. %8")
              .arg(inv.headerDiscount)
              .arg(inv.contributionKind)
              .arg(inv.contributionPercent)
              .arg(inv.contributionVat)
              .arg(inv.withholding)
              .arg(inv.stampDuty)
              .arg(inv.splitPayment)
              .arg(inv.rounding);
  return text.toStdString();
}

DrawnInvoice Draw(std::mt19937& random) {
  auto chance = [&random](int percent) { return int(random() % 100) < percent; };
  DrawnInvoice inv;
  // The VAT values of the lines: one to four, now and then five.
  QList<double> codes;
  const int wanted = chance(5) ? 5 : 1 + int(random() % 4);
  while (codes.size() < wanted) {
    const double code = kLineCodes[random() % std::size(kLineCodes)];
    if (!codes.contains(code)) codes << code;
  }
  const int lineCount = int(codes.size()) + int(random() % 9);
  const double discounts[] = {0, 0, 0, 5, 10, 12.5, 33};
  for (int i = 0; i < lineCount; ++i) {
    DrawnLine l;
    const int quantityDecimals = int(random() % 4);
    const double scale = std::pow(10.0, quantityDecimals);
    l.quantity = double(1 + random() % unsigned(60 * scale)) / scale;
    l.price = double(5 + random() % 60000) / 100;
    l.vatCode = i < codes.size() ? codes[i] : codes[random() % codes.size()];
    l.discount1 = discounts[random() % std::size(discounts)];
    l.discount2 = l.discount1 != 0 && chance(30) ? 3 : 0;
    inv.lines << l;
  }
  if (chance(15)) inv.headerDiscount = double(1 + random() % 5);
  if (chance(60)) {
    inv.contributionKind = chance(50) ? kInpsKind : kFundKind;
    inv.contributionPercent = inv.contributionKind == kInpsKind ? 4 : (chance(50) ? 2 : 4);
    const double rates[] = {22, 22, 10, 4};
    inv.contributionVat = rates[random() % std::size(rates)];
  }
  if (chance(40)) inv.withholding = 20;
  inv.stampDuty = chance(25);
  inv.splitPayment = chance(12);
  if (chance(20)) inv.rounding = (double(random() % 9) - 4) / 100;
  return inv;
}

// The VAT of a taxable amount at a whole rate, in cents, half a cent up: counted in whole cents,
// so a binary fraction cannot turn a half cent down.
double TaxOf(double taxable, double rate) {
  const long long tenths = std::llround(taxable * 100) * std::llround(rate) * 10 / 100;
  const long long cents = (tenths + 5) / 10;
  return double(cents) / 100;
}

// The document's total as the lines, contribution, stamp duty and rounding make it, computed
// here apart from the program: each line's amount in cents, each VAT value's taxable amount and
// its tax. The header discount of a new installation only fills in the discounts of new lines:
// it is no discount of the document's total.
double ExpectedDocumentTotal(const DrawnInvoice& inv) {
  QMap<double, double> taxable;
  double base = 0;
  for (const DrawnLine& l : inv.lines) {
    const double amount = Cents(l.quantity * l.price * (1 - l.discount1 / 100) * (1 - l.discount2 / 100));
    taxable[l.vatCode] += amount;
    base += amount;
  }
  if (inv.contributionKind != 0) taxable[inv.contributionVat] += Cents(base * inv.contributionPercent / 100);
  double total = inv.rounding + (inv.stampDuty ? 2 : 0);
  for (auto it = taxable.cbegin(); it != taxable.cend(); ++it)
    total += it.value() + TaxOf(it.value(), std::max(it.key(), 0.0));
  return total;
}

class FatturaPaRandomInvoicesTest : public invoice_fixture::InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    // Contributions and withholding are what these invoices are about: the company manages them.
    documents::DocParams().DocManageWithholding = true;
  }

  // The invoice entered as the user enters it: lines, header, the e-invoice page.
  static void enter(const DrawnInvoice& inv, int number) {
    freshInvoice();
    int n = 0;
    for (const DrawnLine& l : inv.lines) {
      ++n;
      documents::ARTC* node =
          addLine(QStringLiteral("ART%1").arg(n), QStringLiteral("Articolo %1 della fattura %2").arg(n).arg(number),
                  l.quantity, l.price, l.vatCode, l.discount1);
      node->REC.SC2 = l.discount2;
    }
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    EInvoiceData& d = EInvoicePage().Data;
    h.ScontoPerc1 = inv.headerDiscount;
    if (inv.contributionKind != 0) {
      h.TpContributi_123 = inv.contributionKind;
      h.PercContrb3 = float(inv.contributionPercent);
      h.IvaContrb3 = float(inv.contributionVat);
      d.Cb_TpCas4 = inv.contributionKind == kInpsKind ? 21 : 3;  // TC22 INPS, TC04 engineers and architects
    }
    h.PercRitAcc = float(inv.withholding);
    d.Cb_TipRit4 = 0;  // RT01
    d.Cb_CasPag4 = 0;  // A
    if (inv.stampDuty) {
      h.SPEBOLLI = 2;
      d.CheckBox_BolVirt = true;
      d.Ed_21162 = QStringLiteral("2,00");
    }
    if (inv.splitPayment) {
      h.SplitPaymentOk = true;
      d.Cb_EsigIva5 = 3;  // S, split payment
      d.RadioButton_UPA6 = true;
      d.Ed_CodUf1 = QStringLiteral("UFY9MH");
    } else {
      d.RadioButton_UPA6 = false;
    }
    h.ArrotTotDoc = inv.rounding;
    documents::RecalculateDocumentTotals();
  }
};

TEST_F(FatturaPaRandomInvoicesTest, EveryInvoiceIsValidAndAddsUpOrIsRefusedWithItsBlockingError) {
  std::mt19937 random(20261213);  // NOLINT(bugprone-random-generator-seed): the same invoices on every run
  int written = 0, refused = 0, withContribution = 0, withheldContribution = 0;
  const QString einvoicePath = GetEInvoiceFilePath(false);
  for (int number = 1; number <= kInvoices; ++number) {
    const DrawnInvoice inv = Draw(random);
    SCOPED_TRACE(std::to_string(number) + ": " + Describe(inv));
    enter(inv, number);
    QFile::remove(einvoicePath);
    ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
    const QString errors = errorList();
    if (inv.fifthVatValue()) {
      ++refused;
      EXPECT_TRUE(errors.contains(QStringLiteral("non ha il suo riepilogo IVA"))) << errors.toStdString();
      EXPECT_GT(FatturaPaWriter().errorCount, 0);
      EXPECT_FALSE(LastFatturaPaReadyToSend());
      EXPECT_FALSE(QFile::exists(einvoicePath)) << "a refused file is kept out of the e-invoice folder";
      continue;
    }
    ++written;
    EXPECT_EQ(FatturaPaWriter().errorCount, 0) << errors.toStdString();
    EXPECT_TRUE(FatturaPaWriter().SchemaValid) << errors.toStdString();
    ASSERT_TRUE(LastFatturaPaReadyToSend()) << errors.toStdString();
    ASSERT_EQ(FatturaPaWriter().FilePath, einvoicePath);
    const QByteArray bytes = writtenFile();

    QMap<QString, double> linesOf;
    for (const XmlBlock& line : ReadBlocks(bytes, {QStringLiteral("DettaglioLinee")}))
      linesOf[SummaryKey(line.values)] += Number(line.values.value(QStringLiteral("PrezzoTotale")));
    const QList<XmlBlock> funds = ReadBlocks(bytes, {QStringLiteral("DatiCassaPrevidenziale")});
    for (const XmlBlock& fund : funds) {
      ++withContribution;
      linesOf[SummaryKey(fund.values)] += Number(fund.values.value(QStringLiteral("ImportoContributoCassa")));
      const bool withheld = inv.contributionKind == kInpsKind && inv.withholding > 0;
      withheldContribution += withheld ? 1 : 0;
      EXPECT_EQ(fund.values.value(QStringLiteral("Ritenuta")), withheld ? QStringLiteral("SI") : QString());
    }
    EXPECT_EQ(funds.size(), inv.contributionKind != 0 ? 1 : 0);
    double summariesTotal = 0;
    const QList<XmlBlock> summaries = ReadBlocks(bytes, {QStringLiteral("DatiRiepilogo")});
    EXPECT_EQ(summaries.size(), linesOf.size());
    for (const XmlBlock& s : summaries) {
      SCOPED_TRACE(SummaryKey(s.values).toStdString());
      const double taxable = Number(s.values.value(QStringLiteral("ImponibileImporto")));
      const double tax = Number(s.values.value(QStringLiteral("Imposta")));
      const double rounding = Number(s.values.value(QStringLiteral("Arrotondamento")));
      EXPECT_TRUE(linesOf.contains(SummaryKey(s.values))) << "a summary with no line";
      EXPECT_NEAR(linesOf.value(SummaryKey(s.values)) + rounding, taxable, 0.005);
      EXPECT_NEAR(TaxOf(taxable, Number(s.values.value(QStringLiteral("AliquotaIVA")))), tax, 0.0001);
      EXPECT_EQ(s.values.value(QStringLiteral("EsigibilitaIVA")) == QStringLiteral("S"), inv.splitPayment);
      summariesTotal += taxable + tax;
    }
    const QList<XmlBlock> general = ReadBlocks(bytes, {QStringLiteral("DatiGeneraliDocumento")});
    ASSERT_EQ(general.size(), 1);
    const double total = Number(general[0].values.value(QStringLiteral("ImportoTotaleDocumento")));
    const double documentRounding = Number(general[0].values.value(QStringLiteral("Arrotondamento")));
    EXPECT_NEAR(total, summariesTotal + documentRounding, 0.005);
    EXPECT_NEAR(total, ExpectedDocumentTotal(inv), 0.0151);
    EXPECT_EQ(ReadTexts(bytes, QStringLiteral("BolloVirtuale")).size(), inv.stampDuty ? 1 : 0);
    // The header discount reached no amount: the file declares no discount of the document.
    EXPECT_FALSE(bytes.left(bytes.indexOf("<DatiBeniServizi>")).contains("<ScontoMaggiorazione>"));
  }
  // The draw covers what it is meant to.
  EXPECT_EQ(written + refused, kInvoices);
  EXPECT_GT(refused, 5);
  EXPECT_GT(withContribution, 100);
  EXPECT_GT(withheldContribution, 20);
}

// The header's discount 1 of a new installation only fills in the discounts of new lines: the
// file declares no discount of the document that its total does not give. Carried into the
// lines by the system option, it is the document's discount and is declared.
TEST_F(FatturaPaRandomInvoicesTest, OnlyAHeaderDiscountThatReachesTheTotalIsDeclared) {
  struct Case {
    bool toLines;
    const char* declared;  // the types of the document's ScontoMaggiorazione blocks
    const char* total;
  };
  for (const Case& c : {Case{false, "", "1220.00"}, Case{true, "SC", "1098.00"}}) {
    SCOPED_TRACE(c.toLines);
    core::SystemData().AddHeaderDiscountsToLines = c.toLines;  // the option this case is about
    freshInvoice();
    addLine(QStringLiteral("PROG"), QStringLiteral("Progetto impianto elettrico"), 1, 1000, 22);
    documents::DocHeader().ScontoPerc1 = 10;
    documents::RecalculateDocumentTotals();
    ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
    EXPECT_EQ(FatturaPaWriter().errorCount, 0) << errorList().toStdString();
    const QByteArray bytes = writtenFile();
    const QByteArray general = bytes.left(bytes.indexOf("<DatiBeniServizi>"));
    QString declared;
    for (const XmlBlock& b : ReadBlocks(general, {QStringLiteral("ScontoMaggiorazione")}))
      declared += b.values.value(QStringLiteral("Tipo"));
    EXPECT_EQ(declared, QString::fromLatin1(c.declared));
    EXPECT_EQ(ReadTexts(bytes, QStringLiteral("ImportoTotaleDocumento")), QStringList{QString::fromLatin1(c.total)});
  }
}

}  // namespace fatturapa_random_invoices_test
