// An old per-invoice ".ddx" data file converted into the e-invoice data text (the form in
// mode 9): its values, its tables, the old payment columns moved to today's, nothing kept
// from the conversion before it.
#include "einvoice/legacy_einvoice_data.h"

#include <gtest/gtest.h>

#include "core/section_marker.h"
#include "core/text_file.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_data_page.h"
#include "einvoice/fatturapa_form.h"
#include "einvoice/fatturapa_payment.h"
#include "einvoice_fixture.h"

namespace {

using namespace einvoice;

// The lines of an old file: the header section (one value a line, from line 1), then the
// eight tables, each row closed by the marker.
class LegacyFile {
 public:
  LegacyFile() : header_(124) {}
  LegacyFile& set(int line, const QString& value) {
    header_[line - 1] = value;
    return *this;
  }
  // Rows of a table after its title row; the tables in file order 212 ... 218, 242.
  LegacyFile& table(int index, int columns, const QList<QStringList>& rows) {
    tables_[index] = {columns, rows};
    return *this;
  }
  QStringList lines() const {
    const int columns[] = {7, 7, 7, 7, 7, 1, 3, 22};
    QStringList out = header_;
    out << QStringLiteral("fine testata") << QLatin1String(core::kSectionMarker);
    for (int t = 0; t < 8; ++t) {
      const QList<QStringList> rows = tables_.value(t).second;
      out << QString::number(rows.size() + 1);
      QList<QStringList> all{QStringList(columns[t], QStringLiteral("titolo"))};
      all += rows;
      for (const QStringList& row : all) {
        for (int c = 0; c < columns[t]; ++c) out << row.value(c);
        out << QLatin1String(core::kSectionMarker);
      }
    }
    return out;
  }

 private:
  QStringList header_;
  QMap<int, std::pair<int, QList<QStringList>>> tables_;
};

class LegacyEInvoiceDataTest : public EInvoiceTest {
 protected:
  QString writeLegacy(const LegacyFile& file) {
    const QString path = pathOf(QStringLiteral("FT26A7-12.ddx"));
    EXPECT_TRUE(core::WriteTextLines(path, file.lines()));
    return path;
  }
  static LegacyFile invoice() {
    QStringList payment(22, QString());
    payment[2] = QStringLiteral("MP05");        // mode
    payment[5] = QStringLiteral("30/04/2014");  // due date
    payment[6] = QStringLiteral("150,00");      // amount
    payment[12] = QStringLiteral("Banca Popolare dell'Emilia");
    payment[13] = QStringLiteral("IT60X0542811101000000123456");
    payment[19] = QStringLiteral("5");  // columns from 17 on keep their place
    LegacyFile file;
    file.set(4, QStringLiteral("0")).set(9, QStringLiteral("3")).set(13, QStringLiteral("EUR"));
    file.set(29, QStringLiteral("M5UXCR1")).set(50, QStringLiteral("00007")).set(66, QStringLiteral("0"));
    file.set(81, QStringLiteral("1"));  // "Dati Pagamenti"
    file.set(83, QString()).set(90, QStringLiteral("Fornitura materiale edile"));
    file.table(6, 3, {{QStringLiteral("45"), QStringLiteral("12/04/2014"), QString()}});
    file.table(7, 22, {payment});
    return file;
  }
};

TEST_F(LegacyEInvoiceDataTest, AnOldFileBecomesTheDataTextWithTodaysPaymentColumns) {
  // What a previous use of the form left on the page must not pass into this conversion.
  EInvoiceData& d = EInvoicePage().Data;
  d.Ed_PecCl1 = QStringLiteral("cliente.precedente@pec.it");
  d.CheckBox_25 = true;
  d.StringGrid_25.rows[0][0] = QStringLiteral("contratto_precedente.pdf");
  d.Ed_15131_Den = QStringLiteral("Terzo Intermediario Srl");

  DataPage().defaultChargeability = 1;
  FatturaPaForm().legacyDataFile = writeLegacy(invoice().set(4, QStringLiteral("2")));
  ASSERT_TRUE(ShowFatturaPaForm(FatturaPaMode::LegacyConversion));
  EXPECT_EQ(DataPage().defaultChargeability, 2);  // the file's chargeability is the document's default
  const QString text = FatturaPaForm().convertedData;
  EXPECT_FALSE(text.isEmpty());
  EXPECT_FALSE(text.contains(QStringLiteral("precedente")));
  EXPECT_FALSE(text.contains(QStringLiteral("Terzo Intermediario")));

  const EInvoiceData page = ReadEInvoiceDataText(text, 2).data;
  EXPECT_EQ(page.Ed_CodUf1, QStringLiteral("M5UXCR1"));
  EXPECT_EQ(page.Ed_NumInvio1, QStringLiteral("00007"));
  EXPECT_EQ(page.Cb_TipDoc4, 3);
  EXPECT_EQ(page.Ed_IT6, QStringLiteral("IT"));
  EXPECT_TRUE(page.CheckBox_24);
  EXPECT_FALSE(page.CheckBox_25);
  EXPECT_TRUE(page.Ed_PecCl1.isEmpty());
  // The reason moved into the reasons table at today's rules.
  EXPECT_TRUE(page.Ed_Causale.isEmpty());
  EXPECT_EQ(page.StringGrid_Causale.cell(0, 0), QStringLiteral("Fornitura materiale edile"));
  EXPECT_EQ(page.StringGrid_218.cell(0, 0), QStringLiteral("45"));
  const EInvoiceTable& pay = page.StringGrid_242;
  EXPECT_EQ(pay.cell(0, kPayMode), QStringLiteral("MP05"));
  EXPECT_EQ(pay.cell(0, kPayDueDate), QStringLiteral("30/04/2014"));
  EXPECT_EQ(pay.cell(0, kPayAmount), QStringLiteral("150,00"));
  EXPECT_EQ(pay.cell(0, kPayBank), QStringLiteral("Banca Popolare dell'Emilia"));
  EXPECT_EQ(pay.cell(0, kPayIban), QStringLiteral("IT60X0542811101000000123456"));
  EXPECT_EQ(pay.cell(0, kPayPenalty), QStringLiteral("5"));
  // A table of its title row only has two blank data rows.
  EXPECT_EQ(page.StringGrid_212.rows.size(), 2);
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(LegacyEInvoiceDataTest, AtRulesLevelZeroTheReasonStaysInItsField) {
  core::ReferenceDateGlobals().EInvoiceRulesLevel = 0;
  ASSERT_TRUE(ReadLegacyEInvoiceData(writeLegacy(invoice())));
  EXPECT_EQ(EInvoicePage().Data.Ed_Causale, QStringLiteral("Fornitura materiale edile"));
}

TEST_F(LegacyEInvoiceDataTest, AMissingFileGivesNoDataAndABadNumberIsReportedOnce) {
  FatturaPaForm().legacyDataFile = pathOf(QStringLiteral("manca.ddx"));
  EXPECT_FALSE(ShowFatturaPaForm(FatturaPaMode::LegacyConversion));
  EXPECT_TRUE(FatturaPaForm().convertedData.isEmpty());

  LegacyFile file = invoice();
  file.set(9, QStringLiteral("TD04")).set(10, QStringLiteral("x"));
  ASSERT_TRUE(ReadLegacyEInvoiceData(writeLegacy(file)));
  EXPECT_EQ(EInvoicePage().Data.Cb_TipDoc4, 0);
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("Dati numerici errati")));
}

}  // namespace
