// The accountant's exports of the current document: TRAF2000 records at their positions and
// the tab-separated accounting rows with their master-data file.
#include "exchange/traf2000_export.h"

#include <gtest/gtest.h>

#include <QFile>

#include "../support/data_folder_test.h"
#include "documents/current_document.h"
#include "documents/document_parameters_state.h"
#include "documents/document_value.h"
#include "exchange/exchange_document_helpers.h"
#include "exchange/print_post_settings.h"
#include "posting/print_post_export_params.h"

namespace {

using documents::DocHeader;

// Runs the two accounting exports on a known invoice and checks the text they produce. SetUp fills
// the shared export settings and invoice() fills the editing session's header; a test then changes
// single header fields and exports again. SessionRecords() gives the TRAF2000 records straight
// from memory, while written() reads back a file that an export call wrote. Header, settings and
// the list of exported documents are shared state reached through accessor functions, so a test
// sets its own values after invoice() and empties the list when it needs an exact content.
class Traf2000ExportTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    exchange::AccountingExportSettingsState& s = exchange::AccountingExportSettings();
    // Keys and accounts alternate, separated by bars. The tests below find iv on a sales invoice
    // (5802 becomes 0005802), nv on a sales credit note, rv when a sale has no account of its own,
    // and aa beside the withholding of a purchase.
    s.AccountTable = QStringLiteral("rv|58.01|iv|5802|nv|5803|ia|6601|aa|2250");
    s.VatCodeTable = QStringLiteral("22|A22");
    s.RegisterTable = QStringLiteral("0|01");
    s.ExportItemMapping = QStringLiteral("1|2|3|4|5");
  }
  // A sales invoice of 1220.00: 1000.00 at 22%.
  void invoice(int kind = 1) {
    // Kind 1 is exported as a sale and kind 5 as a purchase; the amounts and dates stay the same
    // for both.
    documents::Doc().CurrentDocKind = kind;
    documents::Rec_TestFatt2v& h = DocHeader();
    h.NUM_FATT = 17;
    h.DGG = 15;
    h.DMM = 3;
    h.DAA = 2026;
    // The registration date is one day after the document date, so an export that swapped the two
    // would fail: the record holds 16032026 first, then 15032026.
    h.RgG = 16;
    h.RgM = 3;
    h.RgA = 2026;
    // The VAT buckets are filled from index 1. The totals below must agree with the bucket: 1000
    // at 22% gives 220 of tax and 1220 in all.
    h.TOTALI_IMP[1] = 1000;
    h.ALQ_IVA[1] = 22;
    h.TOT_IMPONIBILE = 1000;
    h.TOT_IMPOSTA = 220;
    h.TOT_FATTURA = 1220;
    h.PartitaIva = QStringLiteral("01234567890");
    h.DestFattNom1 = QStringLiteral("Rossi Mario");
    // The mapped additional data: the kind's questions and this document's answers.
    h.DOMANDE3[3] = QStringLiteral("Contropartite");
    // The dollar sign separates several answers to one question. C1 is expected on the first VAT
    // row, and the 2 and 1 of the fifth answer come back in two different columns of the
    // master-data row.
    h.RISPOSTE3[3] = QStringLiteral("C1$C2");
    h.DOMANDE3[5] = QStringLiteral("Tipo$Natura");
    h.RISPOSTE3[5] = QStringLiteral("2$1");
  }
  // Positions count from 1, as in the record layout, while mid() counts from 0. So at(r, 475, 12)
  // reads characters 474 to 485.
  static QString at(const QString& record, int position, int length) { return record.mid(position - 1, length); }
  // The records of the editing session's document, without party archive.
  static QStringList SessionRecords() {
    // The overflows are collected but not looked at here, so a number too long for its field goes
    // unnoticed. Tests on refused documents call ExportTraf2000 instead.
    exchange::NumberOverflows overflows;
    return exchange::BuildTraf2000Records(documents::CurrentDocumentValue(), documents::DocParams(), nullptr,
                                          overflows);
  }
  QStringList written(const QString& name) {
    QFile f(pathOf(name));
    // A failed open does not stop the test: the read then gives nothing and the list is empty.
    // Callers therefore check the size, or use value(0), before they take a row.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so positions in the string are byte positions in
    // the file. Skipping empty parts drops the piece after the last line end.
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
};

TEST_F(Traf2000ExportTest, ASalesInvoiceWritesTaxableVatTotalAndRevenue) {
  invoice();
  ASSERT_TRUE(exchange::ExportTraf2000(documents::CurrentDocumentValue(), documents::DocParams(), nullptr,
                                       pathOf(QStringLiteral("TRAF2000.txt")), false));
  const QStringList records = written(QStringLiteral("TRAF2000.txt"));
  ASSERT_EQ(records.size(), 1);
  const QString& r = records[0];
  EXPECT_EQ(r.size(), 7000);
  // Five digits of company code, 00001, followed by the record type 30. The withholding record of
  // a purchase has the same code and type 31.
  EXPECT_EQ(at(r, 1, 7), QStringLiteral("0000130"));
  EXPECT_EQ(at(r, 271, 15), QStringLiteral("Fat. di Vendita"));
  EXPECT_EQ(at(r, 372, 16), QStringLiteral("1603202615032026"));
  EXPECT_EQ(at(r, 396, 7), QStringLiteral("0001701"));
  // Amounts are written in cents without a decimal separator, padded with zeros to the field:
  // 1000.00 becomes 100000 in 12 characters, and the tax of 220.00 becomes 22000 in 11.
  EXPECT_EQ(at(r, 475, 12), QStringLiteral("000000100000"));
  EXPECT_EQ(at(r, 487, 3), QStringLiteral("A22"));
  EXPECT_EQ(at(r, 495, 11), QStringLiteral("00000022000"));
  EXPECT_EQ(at(r, 723, 12), QStringLiteral("000000122000"));
  EXPECT_EQ(at(r, 735, 7), QStringLiteral("0005802"));
  EXPECT_EQ(at(r, 742, 12), QStringLiteral("000000100000"));
  EXPECT_EQ(at(r, 6283, 8), QStringLiteral("000017S "));
  EXPECT_EQ(at(r, 6962, 1), QStringLiteral("0"));
  EXPECT_EQ(exchange::ExportedDocuments().ExportedDocumentsList.trimmed().isEmpty(), false);
}

TEST_F(Traf2000ExportTest, ACreditNoteTakesItsAccountAndCaption) {
  invoice();
  DocHeader().NotaCreditoOk = true;
  const QString r = SessionRecords().first();
  EXPECT_EQ(at(r, 271, 15), QStringLiteral("N.C. a Cliente "));
  EXPECT_EQ(at(r, 735, 7), QStringLiteral("0005803"));
  // Without an account of its own a sale takes the revenue account, digits only.
  exchange::AccountingExportSettings().AccountTable = QStringLiteral("rv|58.01");
  EXPECT_EQ(at(SessionRecords().first(), 735, 7), QStringLiteral("0005801"));
}

TEST_F(Traf2000ExportTest, APurchaseWithWithholdingWritesTheSecondRecord) {
  invoice(5);
  documents::Rec_TestFatt2v& h = DocHeader();
  h.TotaleRitAcc = 200;
  h.PercRitAcc = 20;
  // The header holds what is left to pay, 1220 - 200 = 1020. The record must still show the full
  // 1220.00, so the export adds the withheld 200 back.
  h.TOT_FATTURA = 1020;
  const QStringList records = SessionRecords();
  ASSERT_EQ(records.size(), 2);
  EXPECT_EQ(at(records[0], 268, 18), QStringLiteral("011Fat. d'Acqisto "));
  EXPECT_EQ(at(records[0], 6290, 1), QStringLiteral("1"));
  EXPECT_EQ(at(records[0], 6466, 12), QStringLiteral("000000020000"));
  EXPECT_EQ(at(records[0], 6740, 7), QStringLiteral("0002250"));
  EXPECT_EQ(at(records[0], 723, 12), QStringLiteral("000000122000"));
  EXPECT_EQ(records[1].size(), 7000);
  EXPECT_EQ(at(records[1], 1, 7), QStringLiteral("0000131"));
  EXPECT_EQ(at(records[1], 1912, 1), QStringLiteral("1"));
  EXPECT_EQ(at(records[1], 1913, 11), QStringLiteral("00000100000"));
  // The rate has two implied decimals, so 20% is written as 2000. The fields around it hold the
  // taxable 1000.00 and the withheld 200.00.
  EXPECT_EQ(at(records[1], 1924, 4), QStringLiteral("2000"));
  EXPECT_EQ(at(records[1], 1928, 10), QStringLiteral("0000020000"));
  // The withholding type follows from the rate: 20% gives 1 and 4% gives 3.
  h.PercRitAcc = 4;
  EXPECT_EQ(at(SessionRecords()[0], 6290, 1), QStringLiteral("3"));
}

TEST_F(Traf2000ExportTest, ALargeNumberAndSplitPayment) {
  invoice();
  // Only the digits 123456 are exported, without the letters before them and the suffix after the
  // slash. Six digits do not fit the five-character number field, which stays blank, and go to the
  // wider field at 6283.
  DocHeader().ALFN_FATT2 = QStringLiteral("FT123456/B");
  DocHeader().SplitPaymentOk = true;
  const QString r = SessionRecords().first();
  EXPECT_EQ(at(r, 396, 5), QStringLiteral("     "));
  EXPECT_EQ(at(r, 6283, 6), QStringLiteral("123456"));
  EXPECT_EQ(at(r, 6962, 1), QStringLiteral("4"));
  // With split payment the VAT is added to the header's total. The fixture leaves that total at
  // 1220, so the record shows 1220 + 220 = 1440.00.
  EXPECT_EQ(at(r, 723, 12), QStringLiteral("000000144000"));
}

TEST_F(Traf2000ExportTest, AmountsSurnamesAndTitles) {
  // Zero is written as blanks, not as zeros. This is why the sums in later tests trim a field
  // before converting it: an empty text converts to 0.
  EXPECT_EQ(exchange::TrafAmount(0, 5), QStringLiteral("     "));
  // The import manual: right-aligned, the sign in the last position, no sign for +.
  EXPECT_EQ(exchange::TrafAmount(-12.5, 6), QStringLiteral("01250-"));
  EXPECT_EQ(exchange::TrafAmount(12.5, 6), QStringLiteral("001250"));
  // The length includes the separator after the surname: "Rossi " is 6. An asterisk marks the end
  // explicitly, a short particle such as "De" is kept with the next word, and a single word gives
  // 0.
  EXPECT_EQ(exchange::SurnameLength(QStringLiteral("Rossi Mario")), 6);
  EXPECT_EQ(exchange::SurnameLength(QStringLiteral("De*Luca Anna")), 3);
  EXPECT_EQ(exchange::SurnameLength(QStringLiteral("De Lucia Anna")), 9);
  EXPECT_EQ(exchange::SurnameLength(QStringLiteral("Bianchi")), 0);
  EXPECT_EQ(exchange::GetAccountingFieldTitle(3), QStringLiteral("Conti contropartita separati da $"));
  EXPECT_TRUE(exchange::GetAccountingFieldTitle(6).isEmpty());
}

TEST_F(Traf2000ExportTest, ThreeInvoicesOfOneClientGiveThreeSequencesAndOneMasterDataRow) {
  invoice();
  // Two deadlines, their amounts as the deadline grid pads them.
  DocHeader().sScadDoc = QStringLiteral("2|30/04/2026|   610,00|31/05/2026|   610,00|");
  // One run object serves the whole batch and is passed to every call. Three exports of the same
  // client must leave a single master-data row.
  exchange::AccountingRowsRun run;
  // As the print-and-post dialog runs a batch: the list emptied, the last document -3.
  exchange::ExportedDocuments().ExportedDocumentsList.clear();
  exchange::ExportedDocuments().LastExportedDocument = -3;
  for (int sequence = 1; sequence <= 3; ++sequence) {
    documents::Doc().CurrentDocNumber = sequence + 20;
    // The flag is false for the first document and true afterwards, so later calls keep the rows
    // already written: two rows for each document, six in the end.
    ASSERT_TRUE(exchange::ExportAccountingRows(
        documents::CurrentDocumentValue(), documents::DocParams(), nullptr, pathOf(QStringLiteral("Righe.txt")),
        pathOf(QStringLiteral("Anagraf_Righe.txt")), sequence, sequence > 1, run));
  }
  const QStringList rows = written(QStringLiteral("Righe.txt"));
  ASSERT_EQ(rows.size(), 6);
  for (int i = 0; i < 3; ++i) {
    const QStringList doc = rows[2 * i].split(QLatin1Char('\t'));
    ASSERT_EQ(doc.size(), 56);  // 55 fields, each followed by a tab
    EXPECT_EQ(doc[0], QString::number(i + 1));
    EXPECT_EQ(doc[2], QStringLiteral("V05"));
    EXPECT_EQ(doc[11], QStringLiteral("Fattura emessa"));
    // The leading count and the padding spaces of the deadline text are gone; only the pairs of
    // date and amount remain.
    EXPECT_EQ(doc[20], QStringLiteral("30/04/2026|610,00|31/05/2026|610,00"));
    EXPECT_EQ(doc[39], QStringLiteral("1220"));
    const QStringList vat = rows[2 * i + 1].split(QLatin1Char('\t'));
    ASSERT_EQ(vat.size(), 38);
    EXPECT_EQ(vat[1], QStringLiteral("2"));
    EXPECT_EQ(vat[17], QStringLiteral("C1"));
    EXPECT_EQ(vat[21], QStringLiteral("1000"));
    EXPECT_EQ(vat[22], QStringLiteral("220"));
  }
  EXPECT_TRUE(exchange::ExportedDocuments().ExportedDocumentsList.contains(QStringLiteral("21")));
  const QStringList parties = written(QStringLiteral("Anagraf_Righe.txt"));
  ASSERT_EQ(parties.size(), 1);
  const QStringList party = parties[0].split(QLatin1Char('\t'));
  ASSERT_EQ(party.size(), 57);
  EXPECT_EQ(party[5], QStringLiteral("2"));
  EXPECT_EQ(party[6], QStringLiteral("Rossi Mario"));
  EXPECT_EQ(party[17], QStringLiteral("1"));
}

TEST_F(Traf2000ExportTest, ADocumentValueIsExportedByItsOwnKindSeriesAndNumber) {
  invoice();
  exchange::AccountingExportSettings().RegisterTable = QStringLiteral("0|01|1|02");
  // The value is taken before the session changes below. Series 1 must select register 02 and
  // number 33 must enter the exported list, whatever the session holds by then.
  documents::Document value = documents::CurrentDocumentValue();
  value.ref.series = 1;
  value.ref.number = 33;
  // The editing session meanwhile holds a purchase credit note of series A.
  documents::Doc().CurrentDocKind = 5;
  documents::Doc().CurrentDocNumber = 4;
  DocHeader().NotaCreditoOk = true;
  exchange::NumberOverflows overflows;
  const QString r = exchange::BuildTraf2000Records(value, documents::DocParams(), nullptr, overflows).first();
  EXPECT_EQ(at(r, 268, 18), QStringLiteral("001Fat. di Vendita"));
  EXPECT_EQ(at(r, 401, 2), QStringLiteral("02"));
  exchange::ExportedDocuments() = {};
  exchange::AccountingRowsRun run;
  ASSERT_TRUE(exchange::ExportAccountingRows(value, documents::DocParams(), nullptr,
                                             pathOf(QStringLiteral("Righe.txt")),
                                             pathOf(QStringLiteral("Anagraf_Righe.txt")), 1, false, run));
  const QStringList doc = written(QStringLiteral("Righe.txt")).value(0).split(QLatin1Char('\t'));
  EXPECT_EQ(doc.value(2), QStringLiteral("V05"));
  EXPECT_EQ(doc.value(11), QStringLiteral("Fattura emessa"));
  EXPECT_EQ(exchange::ExportedDocuments().ExportedDocumentsList, QStringLiteral("33"));
}

TEST_F(Traf2000ExportTest, AnUnwritablePathIsReportedAndNothingCountsAsExported) {
  invoice();
  // A plain file stands where the path needs a folder, so nothing can be created beneath it.
  writeFile(QStringLiteral("blocco"), "x");
  exchange::ExportedDocuments() = {};
  const QString path = pathOf(QStringLiteral("blocco/TRAF2000.txt"));
  EXPECT_FALSE(
      exchange::ExportTraf2000(documents::CurrentDocumentValue(), documents::DocParams(), nullptr, path, false));
  exchange::AccountingRowsRun run;
  EXPECT_FALSE(exchange::ExportAccountingRows(documents::CurrentDocumentValue(), documents::DocParams(), nullptr, path,
                                              path, 1, false, run));
  EXPECT_TRUE(port.messageTexts().join(QLatin1Char('|')).contains(QStringLiteral("Scrittura su ") + path));
  EXPECT_TRUE(exchange::ExportedDocuments().ExportedDocumentsList.isEmpty());
}

// Amounts outside the four VAT buckets (stamp duty, amounts not subject to VAT) take the next
// element of the VAT table, so the record balances: taxable amounts and taxes add to the total.
TEST_F(Traf2000ExportTest, AnInvoiceWithStampDutyBalances) {
  invoice();
  documents::Rec_TestFatt2v& h = DocHeader();
  // 180 at 22% gives 39.60 of tax and the 300 at rate -2 gives none. With 2.00 of stamp duty the
  // total is 480 + 39.60 + 2 = 521.60.
  h.TOTALI_IMP[1] = 180;
  h.ALQ_IVA[1] = 22;
  h.TOTALI_IMP[2] = 300;
  h.ALQ_IVA[2] = -2;
  h.TOT_IMPONIBILE = 480;
  h.TOT_IMPOSTA = 39.6;
  h.SPEBOLLI = 2;
  h.TOT_NON_SOGG = 2;
  h.TOT_FATTURA = 521.6;
  const QString r = SessionRecords().first();
  qint64 sum = 0;
  // Eight VAT elements follow each other 31 characters apart, with the tax 20 characters after the
  // taxable amount. Here the sum is 18000 + 3960 + 30000 + 200 = 52160 cents.
  for (int i = 0; i < 8; ++i) {
    sum += at(r, 475 + 31 * i, 12).trimmed().toLongLong();
    sum += at(r, 495 + 31 * i, 11).trimmed().toLongLong();
  }
  EXPECT_EQ(at(r, 723, 12), QStringLiteral("000000052160"));
  EXPECT_EQ(sum, 52160) << "the record balances";
  // 599 is 475 + 4 * 31, the fifth element and so the first one after the four buckets.
  EXPECT_EQ(at(r, 599, 12), QStringLiteral("000000000200"));
  EXPECT_EQ(at(r, 619, 11), QString(11, u' ')) << "no tax on it";
  EXPECT_EQ(at(r, 742, 12), QStringLiteral("000000048200")) << "the revenue holds the stamp duty charged";
}

// A fund contribution added to the taxable amount is revenue of its own account; an agent's
// Enasarco contribution is taken off what the principal pays and is no revenue: it is declared
// apart (TRF-RIT-PREV). Either way the revenue and the VAT make up the document total.
TEST_F(Traf2000ExportTest, AContributionAddedOrDeductedKeepsTheRecordBalanced) {
  struct Case {
    const char* name;
    double taxable, tax, contribution, percent, toPay;
    QString total, revenue, contributionRevenue, deducted;
  };
  const Case cases[] = {
      {"a fund of 4 % added to the taxable amount", 1040, 228.8, 40, 4, 1268.8, "000000126880", "000000100000",
       "000000004000", QString(12, u' ')},
      {"an agent's Enasarco of 8.5 % deducted from the total", 1000, 220, 85, -8.5, 1135, "000000122000",
       "000000100000", QString(12, u' '), "000000008500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    invoice();
    documents::Rec_TestFatt2v& h = DocHeader();
    h.TOTALI_IMP[1] = h.TOT_IMPONIBILE = c.taxable;
    h.TOT_IMPOSTA = c.tax;
    h.TotaleContrb = c.contribution;
    // The sign of the percentage decides the treatment. A positive one splits the taxable 1040
    // into 1000 and 40 of revenue; a negative one leaves the revenue at 1000 and adds the 85 back
    // to the 1135 to pay, giving 1220.
    h.PercContrb3 = float(c.percent);
    h.TOT_FATTURA = c.toPay;
    const QString r = SessionRecords().first();
    EXPECT_EQ(at(r, 723, 12), c.total);
    EXPECT_EQ(at(r, 742, 12), c.revenue);
    EXPECT_EQ(at(r, 761, 12), c.contributionRevenue);
    EXPECT_EQ(at(r, 6478, 12), c.deducted);
    qint64 sum = at(r, 742, 12).trimmed().toLongLong() + at(r, 761, 12).trimmed().toLongLong();
    for (int i = 0; i < 8; ++i) sum += at(r, 495 + 31 * i, 11).trimmed().toLongLong();
    EXPECT_EQ(sum, at(r, 723, 12).toLongLong()) << "revenue and VAT make up the total";
  }
}

TEST_F(Traf2000ExportTest, ANewInstallationWritesTheFirstCompanyCode) {
  invoice();
  posting::LoadExportParametersOf(documents::Doc().CurrentDocKind, documents::DocParams());
  posting::BuildExportParameterTexts();
  const QStringList records = [] {
    DocHeader().TotaleRitAcc = 200;
    DocHeader().PercRitAcc = 20;
    return SessionRecords();
  }();
  ASSERT_EQ(records.size(), 2);
  EXPECT_EQ(at(records[0], 1, 5), QStringLiteral("00001"));
  EXPECT_EQ(at(records[1], 1, 5), QStringLiteral("00001"));
}

TEST_F(Traf2000ExportTest, ANegativeAmountCarriesItsSignLast) {
  invoice();
  DocHeader().NotaCreditoOk = true;
  DocHeader().TOTALI_IMP[1] = -50;
  // The sign takes the last of the 12 positions, leaving 11 digits for the 5000 cents.
  EXPECT_EQ(at(SessionRecords().first(), 475, 12), QStringLiteral("00000005000-"));
}

// A number too long for its field is never cut: the document is refused naming the field, and
// nothing is written.
TEST_F(Traf2000ExportTest, AnAmountTooLongForItsFieldRefusesTheDocument) {
  invoice();
  DocHeader().NomeDoc = QStringLiteral("Fattura");
  // In cents this has 13 digits, one more than the field holds. The revenue, which is the total
  // less 220 of VAT, is too long as well, so a single box must name both fields.
  DocHeader().TOT_FATTURA = 12345678901.23;
  EXPECT_FALSE(exchange::ExportTraf2000(documents::CurrentDocumentValue(), documents::DocParams(), nullptr,
                                        pathOf(QStringLiteral("TRAF2000.txt")), false));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text.toStdString(),
            QStringLiteral("Errore: Fattura N.17 del 15/03/2026: numeri troppo lunghi per il tracciato\n"
                           "campo TRF-TOT-FATT: 12345678901,23 non entra in 12 caratteri\n"
                           "campo TRF-IMP-RIC: 12345678681,23 non entra in 12 caratteri\n"
                           "Documento non esportato")
                .toStdString());
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("TRAF2000.txt"))));
  EXPECT_TRUE(exchange::ExportedDocuments().ExportedDocumentsList.trimmed().isEmpty());
}

TEST_F(Traf2000ExportTest, ARefusedDocumentValueIsNamedInTheMessage) {
  invoice();
  DocHeader().NomeDoc = QStringLiteral("Fattura");
  DocHeader().TOT_FATTURA = 12345678901.23;
  const documents::Document value = documents::CurrentDocumentValue();
  // The editing session meanwhile holds invoice 99 of another day.
  DocHeader().NUM_FATT = 99;
  DocHeader().DGG = 2;
  EXPECT_FALSE(
      exchange::ExportTraf2000(value, documents::DocParams(), nullptr, pathOf(QStringLiteral("TRAF2000.txt")), false));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.startsWith(QStringLiteral("Errore: Fattura N.17 del 15/03/2026: numeri troppo")))
      << port.boxes()[0].text.toStdString();
}

}  // namespace
