// An agent's invoice: commissions with the withholding (23 % on 50 %) and the Enasarco
// contribution (8.5 %) taken off what the principal pays. Under every set of the form's options
// " Riportare il contributo "Enasarco" ... " the file is either ready to send, valid against the
// shipped schema and adding up as the exchange system adds it (checked here on its own), or
// refused with an error that names the option to change. The options of a new installation give
// the right file: the Enasarco as an RT04 withholding, one summary per VAT value, the stamp duty
// on its own N1 summary.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <string>

#include "documents/document_parameters.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_file_name.h"
#include "einvoice/fatturapa_options.h"
#include "einvoice/xml_schema_validation.h"
#include "invoice_fixture.h"

namespace fatturapa_enasarco_test {

using namespace einvoice;
using invoice_fixture::ReadBlocks;
using invoice_fixture::ReadTexts;
using invoice_fixture::XmlBlock;

constexpr quint8 kEnasarcoKind = 3;  // the header's contribution kind: "Enasarco" of the parameters, plus 1

long long Cents(const QString& text) { return std::llround(text.toDouble() * 100); }
QString Key(const QMap<QString, QString>& values) {
  return values.value(QStringLiteral("AliquotaIVA")) + QLatin1Char('/') + values.value(QStringLiteral("Natura"));
}

// The exchange system's sums of a file, checked to the cent: every line and fund contribution has
// its summary, a summary's taxable amount is its lines and contribution plus its rounding, its tax
// is its rate of its taxable amount, and the document's total is the summaries plus the rounding.
QStringList ArithmeticFaults(const QByteArray& bytes) {
  QStringList faults;
  QMap<QString, long long> under;  // what the lines and the fund contributions put under a VAT value
  for (const XmlBlock& line : ReadBlocks(bytes, {QStringLiteral("DettaglioLinee")}))
    under[Key(line.values)] += Cents(line.values.value(QStringLiteral("PrezzoTotale")));
  for (const XmlBlock& fund : ReadBlocks(bytes, {QStringLiteral("DatiCassaPrevidenziale")}))
    under[Key(fund.values)] += Cents(fund.values.value(QStringLiteral("ImportoContributoCassa")));
  QMap<QString, long long> summarised;
  long long summariesTotal = 0;
  for (const XmlBlock& s : ReadBlocks(bytes, {QStringLiteral("DatiRiepilogo")})) {
    const long long taxable = Cents(s.values.value(QStringLiteral("ImponibileImporto")));
    const long long tax = Cents(s.values.value(QStringLiteral("Imposta")));
    const long long rate = Cents(s.values.value(QStringLiteral("AliquotaIVA")));  // hundredths of a percent
    const long long due = (taxable * rate + 5000) / 10000;
    if (tax != due) faults << QStringLiteral("%1: Imposta %2 invece di %3").arg(Key(s.values)).arg(tax).arg(due);
    summarised[Key(s.values)] += taxable - Cents(s.values.value(QStringLiteral("Arrotondamento")));
    summariesTotal += taxable + tax;
  }
  for (auto it = under.cbegin(); it != under.cend(); ++it)
    if (summarised.value(it.key(), -1) != it.value())
      faults << QStringLiteral("%1: riepilogo %2, linee e cassa %3")
                    .arg(it.key())
                    .arg(summarised.value(it.key(), -1))
                    .arg(it.value());
  for (auto it = summarised.cbegin(); it != summarised.cend(); ++it)
    if (!under.contains(it.key())) faults << QStringLiteral("%1: riepilogo senza linee").arg(it.key());
  const QList<XmlBlock> general = ReadBlocks(bytes, {QStringLiteral("DatiGeneraliDocumento")});
  const long long total =
      general.isEmpty() ? 0 : Cents(general[0].values.value(QStringLiteral("ImportoTotaleDocumento")));
  const long long rounding = general.isEmpty() ? 0 : Cents(general[0].values.value(QStringLiteral("Arrotondamento")));
  if (total != summariesTotal + rounding)
    faults << QStringLiteral("totale %1, riepiloghi %2").arg(total).arg(summariesTotal + rounding);
  return faults;
}

// The options " Riportare il contributo "Enasarco" ... " of set 0 to 15, one bit each, ticked;
// their names and ticks for the trace.
std::string TickEnasarcoOptions(int set) {
  FatturaPaOptionsState& o = FatturaPaOptions();
  o.CheckBox_EnRitAc = (set & 1) != 0;
  o.CheckBox_EnRpIva = (set & 2) != 0;
  o.CheckBox_EnCsPrv = (set & 4) != 0;
  o.CheckBox_EnAltr = (set & 8) != 0;
  return QStringLiteral("Ritenuta %1, Riepilogo IVA %2, Cassa %3, Altri Dati %4")
      .arg(o.CheckBox_EnRitAc)
      .arg(o.CheckBox_EnRpIva)
      .arg(o.CheckBox_EnCsPrv)
      .arg(o.CheckBox_EnAltr)
      .toStdString();
}

class FatturaPaEnasarcoTest : public invoice_fixture::InvoiceTest {
 protected:
  void SetUp() override {
    InvoiceTest::SetUp();
    // The options as a new installation's FatturaPA form takes them when it opens.
    LoadFatturaPaOptions();
    // The agent's own parameters: the withholding is on half of the commissions.
    documents::DocParams().DocWithholdingOnTaxablePercent = true;
  }

  // Commissions of 2,500.00 at 22 %, withholding 23 % on 50 % (none for an agent that is a
  // company), Enasarco 8.5 % taken off the total.
  static void enterAgentInvoice(bool stampDuty, double withholding = 23) {
    freshInvoice();
    addLine(QStringLiteral("PV-VEN"), QStringLiteral("Provvigioni su vendite del periodo"), 1, 2500, 22);
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.PercRitAcc = float(withholding);
    h.PercImpRit = 50;
    h.TpContributi_123 = kEnasarcoKind;
    h.PercContrb3 = -8.5f;  // stored negative: taken off the total
    h.IvaContrb3 = 22;
    EInvoiceData& d = EInvoicePage().Data;
    d.Cb_TpCas4 = 6;  // TC07 ENASARCO
    if (stampDuty) {
      h.SPEBOLLI = 2;
      d.CheckBox_BolVirt = true;
    }
    documents::RecalculateDocumentTotals();
  }
};

TEST_F(FatturaPaEnasarcoTest, EveryOptionSetGivesARightFileOrARefusalNamingTheOption) {
  const FatturaPaOptionsState atStart = FatturaPaOptions();
  const QString einvoicePath = GetEInvoiceFilePath(false);
  int ready = 0, refused = 0;
  for (int set = 0; set < 16; ++set) {
    for (const bool stampDuty : {false, true}) {
      SCOPED_TRACE(TickEnasarcoOptions(set) + ", bollo " + std::to_string(stampDuty));
      enterAgentInvoice(stampDuty);
      const documents::Rec_TestFatt2v& h = documents::DocHeader();
      ASSERT_DOUBLE_EQ(h.TotaleContrb, 212.5);
      ASSERT_DOUBLE_EQ(h.TotaleRitAcc, 287.5);
      ASSERT_DOUBLE_EQ(h.TOT_FATTURA, stampDuty ? 2552 : 2550);
      QFile::remove(einvoicePath);
      ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
      const QByteArray bytes = writtenFile();
      const QString errors = errorList();
      EXPECT_TRUE(ValidateEInvoiceXml(bytes, EInvoiceSchema::Ordinary).valid()) << errors.toStdString();
      const QStringList faults = ArithmeticFaults(bytes);
      if (LastFatturaPaReadyToSend()) {
        ++ready;
        EXPECT_TRUE(faults.isEmpty()) << "a file marked ready does not add up: " << faults.join("; ").toStdString();
        EXPECT_TRUE(QFile::exists(einvoicePath));
        continue;
      }
      ++refused;
      EXPECT_FALSE(faults.isEmpty()) << "a file that adds up was refused: " << errors.toStdString();
      EXPECT_TRUE(errors.contains(QStringLiteral("Riportare il contributo \"Enasarco\""))) << errors.toStdString();
      EXPECT_FALSE(QFile::exists(einvoicePath)) << "a refused file is kept out of the e-invoice folder";
    }
  }
  EXPECT_GT(ready, 0);
  EXPECT_GT(refused, 0);
  FatturaPaOptions() = atStart;
}

// The fund block of an agent's invoice refused for its nature (00413 none on an exempt rate, 00414
// one on a VAT rate, 00445 a generic one): whenever the Enasarco is written in a summary or as a
// fund contribution, the refusal also names the options that write it so, whatever refused the
// file first, so that mending the nature is not followed by another refusal.
TEST_F(FatturaPaEnasarcoTest, ARefusedFundNatureAlsoNamesTheOptionsWritingTheEnasarco) {
  struct Nature {
    const char* code;
    double vat;       // the contribution's VAT code
    int natureEntry;  // "Natura eventuale esenzione IVA"
  };
  const Nature natures[] = {{"00413", invoice_fixture::kExemptCode, 0}, {"00414", 22, 4}, {"00445", -22, 2}};
  const FatturaPaOptionsState atStart = FatturaPaOptions();
  for (const Nature& n : natures) {
    for (int set = 0; set < 16; ++set) {
      SCOPED_TRACE(std::string(n.code) + ": " + TickEnasarcoOptions(set));
      const FatturaPaOptionsState& o = FatturaPaOptions();
      enterAgentInvoice(false);
      documents::DocHeader().IvaContrb3 = float(n.vat);
      EInvoicePage().Data.Cb_EsCas4 = n.natureEntry;
      documents::RecalculateDocumentTotals();
      ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
      const QString errors = errorList();
      const bool fundWritten = !ReadBlocks(writtenFile(), {QStringLiteral("DatiCassaPrevidenziale")}).isEmpty();
      EXPECT_EQ(fundWritten, o.CheckBox_EnCsPrv);
      EXPECT_EQ(errors.contains(QStringLiteral("Codice ") + QString::fromLatin1(n.code)), fundWritten)
          << errors.toStdString();
      const bool named = errors.contains(QStringLiteral("Riportare il contributo \"Enasarco\""));
      if (LastFatturaPaReadyToSend()) {
        EXPECT_FALSE(named) << errors.toStdString();
        continue;
      }
      EXPECT_EQ(named, o.CheckBox_EnRpIva || o.CheckBox_EnCsPrv) << errors.toStdString();
      if (!named) continue;
      EXPECT_EQ(errors.contains(QStringLiteral("\"sul \"Riepilogo IVA\"\"")), o.CheckBox_EnRpIva);
      EXPECT_EQ(errors.contains(QStringLiteral("\"nei \"Dati Cassa Previdenziale\"\"")), o.CheckBox_EnCsPrv);
      EXPECT_EQ(errors.contains(QStringLiteral("spuntare \"nei \"Dati Ritenuta d’Acconto\"\"")), !o.CheckBox_EnRitAc);
    }
  }
  FatturaPaOptions() = atStart;
}

// The options a new installation starts with: the Enasarco is a withholding (RT04) beside the
// agent's own, no fund contribution with VAT, one summary per VAT value (the stamp duty on its
// own N1 row), a total before the withholdings that is the sum of the summaries.
TEST_F(FatturaPaEnasarcoTest, ANewInstallationWritesTheEnasarcoAsAWithholding) {
  struct Case {
    const char* name;
    bool stampDuty;
    double withholding;
    const char* withholdings;  // TipoRitenuta ImportoRitenuta AliquotaRitenuta
    const char* summaries;     // AliquotaIVA/Natura ImponibileImporto Imposta
    const char* total;
  };
  const Case cases[] = {
      {"the agent's invoice", false, 23, "RT01 287.50 23.00; RT04 212.50 8.50", "22.00/ 2500.00 550.00", "3050.00"},
      {"with a stamp duty", true, 23, "RT01 287.50 23.00; RT04 212.50 8.50", "22.00/ 2500.00 550.00; 0.00/N1 2.00 0.00",
       "3052.00"},
      {"an agent with no withholding of its own", false, 0, "RT04 212.50 8.50", "22.00/ 2500.00 550.00", "3050.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enterAgentInvoice(c.stampDuty, c.withholding);
    ASSERT_TRUE(WriteFatturaPaXmlOf(documents::CurrentDocumentValue(), documents::DocParams(), false));
    const std::string errors = errorList().toStdString();
    EXPECT_EQ(FatturaPaWriter().errorCount, 0) << errors;
    EXPECT_TRUE(FatturaPaWriter().SchemaValid) << errors;
    EXPECT_TRUE(LastFatturaPaReadyToSend()) << errors;
    const QByteArray bytes = writtenFile();
    EXPECT_EQ(ArithmeticFaults(bytes).join(QStringLiteral("; ")).toStdString(), "");

    QStringList withholdings;
    for (const XmlBlock& w : ReadBlocks(bytes, {QStringLiteral("DatiRitenuta")}))
      withholdings << w.values.value(QStringLiteral("TipoRitenuta")) + QLatin1Char(' ') +
                          w.values.value(QStringLiteral("ImportoRitenuta")) + QLatin1Char(' ') +
                          w.values.value(QStringLiteral("AliquotaRitenuta"));
    EXPECT_EQ(withholdings.join(QStringLiteral("; ")).toStdString(), c.withholdings);
    EXPECT_TRUE(ReadBlocks(bytes, {QStringLiteral("DatiCassaPrevidenziale")}).isEmpty());
    QStringList summaries;
    for (const XmlBlock& s : ReadBlocks(bytes, {QStringLiteral("DatiRiepilogo")}))
      summaries << Key(s.values) + QLatin1Char(' ') + s.values.value(QStringLiteral("ImponibileImporto")) +
                       QLatin1Char(' ') + s.values.value(QStringLiteral("Imposta"));
    EXPECT_EQ(summaries.join(QStringLiteral("; ")).toStdString(), c.summaries);
    EXPECT_EQ(ReadTexts(bytes, QStringLiteral("ImportoTotaleDocumento")).join(QString()).toStdString(), c.total);
    // The exchange system wants a line withheld on beside any DatiRitenuta: the commissions.
    EXPECT_EQ(ReadTexts(bytes, QStringLiteral("Ritenuta")).join(QString()).toStdString(), "SI");
  }
}

}  // namespace fatturapa_enasarco_test
