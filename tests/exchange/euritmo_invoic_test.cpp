/*
 * Checks the export at three levels: the functions that format single fields, the records
 * BuildInvoicRecords makes from a document, and the whole export with its file name, message boxes
 * and settings. The record tests change the fixture's invoice, take its value with
 * CurrentDocumentValue and read fields by their 1-based place. Tests of an export that is not
 * silent install a function in place of the window, which confirms at once, and remove it
 * afterwards. The boxes shown are collected by port, so a test can count them and read their text.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "core/custom_parameters.h"
#include "core/system_data.h"
#include "documents/document_store.h"
#include "documents/document_value.h"
#include "euritmo_fixture.h"
#include "exchange/edi_fixed_record.h"
#include "shell/main_commands_rules.h"

using namespace euritmo_testing;

namespace {

// Numbers are scaled to whole units of their last decimal and filled with zeros on the left. An
// amount is a sign and 15 digits, 3 of them decimals: 1234.5 is 1234500 thousandths, so
// +000000001234500. A percentage has 7 digits with 4 decimals, a quantity 15 digits with 3 and no
// sign. Zero becomes blanks of the same width.
TEST(EdiFieldsTest, NumbersAreWrittenAsFixedDigits) {
  struct Case {
    const char* name;
    QString text;
    QString expected;
  };
  // The tiny amount, 0.0000005, rounds to no thousandths at all and so is left blank like a true
  // zero, not written as a sign and zeros.
  const Case cases[] = {
      {"amount", exchange::EdiAmount(1234.5), QStringLiteral("+000000001234500")},
      {"negative amount", exchange::EdiAmount(-2.25), QStringLiteral("-000000000002250")},
      {"zero amount", exchange::EdiAmount(0), QString(16, u' ')},
      {"tiny amount", exchange::EdiAmount(0.0000005), QString(16, u' ')},
      {"percent", exchange::EdiPercent(22), QStringLiteral("0220000")},
      {"zero percent", exchange::EdiPercent(0), QString(7, u' ')},
      {"quantity", exchange::EdiQuantity(60), QStringLiteral("000000000060000")},
      {"zero quantity", exchange::EdiQuantity(0), QString(15, u' ')},
      {"line number", exchange::EdiLineNumber(7), QStringLiteral("000007")},
      {"zero line number", exchange::EdiLineNumber(0), QString(6, u' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.text, c.expected);
  }
  EXPECT_EQ(exchange::EdiAmount(-2.25).size(), 16);
  // 1e13 has 14 integer digits where the field has room for 12. Stars keep the fields after it in
  // place; an export refuses such a document, as ANumberTooLongForItsFieldRefusesTheDocument
  // checks.
  EXPECT_EQ(exchange::EdiAmount(1e13), QString(16, u'*')) << "too large: the record keeps its width";
  bool error = false;
  // The way back: the second argument goes with a leading sign and the third is the number of
  // decimals, so 0220000 read with 4 decimals is 22.
  EXPECT_DOUBLE_EQ(exchange::ParseFixedDigits(QStringLiteral("+000000001234500"), true, 3, error), 1234.5);
  EXPECT_DOUBLE_EQ(exchange::ParseFixedDigits(QStringLiteral("0220000"), false, 4, error), 22);
  EXPECT_FALSE(error);
}

// Each call adds one field of the given width after the tag. The text method trims, then cuts or
// pads on the right; compact drops the inner spaces as well; zeros fills on the left but cuts an
// overlong value on the right, so 12345 in 3 places gives 123. An empty value in zeros gives
// zeros, not blanks.
TEST(EdiFieldsTest, TextFieldsAreTrimmedCutAndPadded) {
  const QString r = exchange::EdiRecord(QStringLiteral("XXX"))
                        .text(5, QStringLiteral("  ab\t"))
                        .text(3, QStringLiteral("abcdef"))
                        .compact(6, QStringLiteral(" 1 2 3 "))
                        .zeros(5, QStringLiteral("42"))
                        .zeros(3, QStringLiteral("12345"))
                        .zeros(2, QString())
                        .blank(2)
                        .line();
  // The widths are 3 + 5 + 3 + 6 + 5 + 3 + 2 + 2, 29 characters. The literal is split so that the
  // two zeros of the empty value and the two blanks at the end stand out.
  EXPECT_EQ(r, QStringLiteral("XXXab   abc123   00042123"
                              "00"
                              "  "));
  // In Latin-1 the accented letter takes one byte, so places counted in characters also hold in
  // the file.
  EXPECT_EQ(exchange::EncodeEdiRecords({QStringLiteral("Città")}), QByteArray("Citt\xe0\r\n"));
}

// Sets enough of the header and lines for the 15 record types in the map to appear at least once.
// CheckLengths fails on a tag that is missing or unknown as well as on a wrong length, so a new
// record type needs both data here and a row in the map.
TEST_F(EuritmoTest, EveryRecordHasItsLength) {
  SaveSender();
  core::SystemData().AddHeaderDiscountsToLines = true;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.sScadDoc = QStringLiteral("1|30/04/2026|164,70|");
  h.RISPOSTE3[19] = QStringLiteral("Esente CONAI");
  h.RISPOSTE3[6] = QStringLiteral("PV01$92");
  h.TotTrasportoDoc = 5;
  h.SPEVARIE = 2;
  h.SPEBOLLI = 2;
  h.TotaleRitAcc = 10;
  h.PercRitAcc = 20;
  h.TotaleContrb = 3;
  h.PercContrb3 = 4;
  h.ScontoPercAgg = 2;
  h.SCONTO2PERC = 5;
  // Done before the reference line is prepended, while CurrentDocLines still points to the first
  // article.
  documents::Doc().CurrentDocLines->REC.SC1 = 10;
  documents::ARTC* ref = documents::NewDocumentLine();
  ref->REC.CODART = QStringLiteral("RF.N.");
  ref->REC.DSCR = QStringLiteral("ON|4500|20260301");
  documents::PrependDocumentLine(ref);
  exchange::EdiExportRun run = Run(exchange::kEdiInvoic);
  const QStringList invoic = exchange::BuildInvoicRecords(documents::CurrentDocumentValue(), run);

  CheckLengths(invoic, {{"BGM", 168},
                        {"NAS", 676},
                        {"NAI", 324},
                        {"FTX", 356},
                        {"PAT", 198},
                        {"DET", 312},
                        {"DES", 178},
                        {"RFN", 49},
                        {"TAX", 67},
                        {"ALD", 76},
                        {"NAD", 305},
                        {"FTT", 356},
                        {"ALT", 73},
                        {"IVA", 83},
                        {"TMA", 233}});
  // The header above sets seven charges and discounts, taking a total with its percentage as one:
  // TotTrasportoDoc, SPEVARIE, SPEBOLLI, TotaleRitAcc, TotaleContrb, ScontoPercAgg and
  // SCONTO2PERC.
  EXPECT_EQ(Tagged(invoic, QStringLiteral("ALT")).size(), 7);
}

// A PAT record is written for each date and amount pair of sScadDoc, in the order of the text.
// With sScadDoc empty there is none, which the first check holds.
TEST_F(EuritmoTest, DeadlinesWriteOnePatEachInListOrder) {
  SaveSender();
  exchange::EdiExportRun run = Run(exchange::kEdiInvoic);
  EXPECT_TRUE(
      Tagged(exchange::BuildInvoicRecords(documents::CurrentDocumentValue(), run), QStringLiteral("PAT")).isEmpty());

  // The leading 3 is the number of pairs, and 50.00 + 50.00 + 64.70 makes the invoice total of
  // 164.70.
  documents::DocHeader().sScadDoc = QStringLiteral("3|30/04/2026|50,00|31/05/2026|50,00|30/06/2026|64,70|");
  const QStringList pats =
      Tagged(exchange::BuildInvoicRecords(documents::CurrentDocumentValue(), run), QStringLiteral("PAT"));
  ASSERT_EQ(pats.size(), 3);
  // Dates are turned from dd/mm/yyyy into yyyymmdd, in places 7 to 14.
  EXPECT_EQ(At(pats[0], 7, 8), QStringLiteral("20260430"));
  EXPECT_EQ(At(pats[1], 7, 8), QStringLiteral("20260531"));
  EXPECT_EQ(At(pats[2], 7, 8), QStringLiteral("20260630"));
  EXPECT_EQ(At(pats[2], 27, 16), QStringLiteral("+000000000064700"));
}

// Answers 15 and 16 are joined as 03069-12700- in places 88 to 99, and the account number follows
// in 100 to 122. Answer 17 may hold a whole IBAN or the bare account number, and both forms must
// give the same field.
TEST_F(EuritmoTest, BankDataOfTheDeadlines) {
  SaveSender();
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.sScadDoc = QStringLiteral("1|30/04/2026|164,70|");
  h.RISPOSTE3[15] = QStringLiteral("03069");
  h.RISPOSTE3[16] = QStringLiteral("12700");
  // Typed in groups of four: the spaces must not count when the last 12 characters, 000000123456,
  // are taken as the account number.
  h.RISPOSTE3[17] = QStringLiteral("IT60 X054 2811 1010 0000 0123 456");
  h.RISPOSTE3[18] = QStringLiteral("10");
  exchange::EdiExportRun run = Run(exchange::kEdiInvoic);
  // With no PAT record, value(0) gives an empty string, so the checks below fail instead of
  // reading outside the list.
  QString pat =
      Tagged(exchange::BuildInvoicRecords(documents::CurrentDocumentValue(), run), QStringLiteral("PAT")).value(0);
  EXPECT_EQ(At(pat, 88, 12), QStringLiteral("03069-12700-"));
  EXPECT_EQ(At(pat, 100, 23), QStringLiteral("000000123456").leftJustified(23));
  // Two codes of three places each: answer 18 stands in the second, at 196 to 198, and the first
  // one differs between the two halves of this test, 35 here and 1 below.
  EXPECT_EQ(At(pat, 193, 6), QStringLiteral("35 10 "));

  // Already the bare account number, so it is written as it stands.
  h.RISPOSTE3[17] = QStringLiteral("000000123456");
  h.RISPOSTE3[18] = QStringLiteral("5");
  pat = Tagged(exchange::BuildInvoicRecords(documents::CurrentDocumentValue(), run), QStringLiteral("PAT")).value(0);
  EXPECT_EQ(At(pat, 100, 23), QStringLiteral("000000123456").leftJustified(23));
  EXPECT_EQ(At(pat, 193, 6), QStringLiteral("1  5  "));
}

// On a credit note the document type reads NOTACC and the priced lines carry L02, where the
// invoice of ArticleLineRecords has L01. A line without a price is marked L03 even here, so the
// gift mark goes before the credit note's.
TEST_F(EuritmoTest, CreditNotesAndGiftLines) {
  SaveSender();
  core::SystemData().VatOnFreeGoods = true;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.NotaCreditoOk = true;
  h.DAA = 2018;
  // Added after the fixture's two articles, so it is the third DET record, det[2].
  addLine(QStringLiteral("OM-1"), QStringLiteral("Omaggio grembiule"), QStringLiteral("PZ"), 1, 0);
  exchange::EdiExportRun run = Run(exchange::kEdiInvoic);
  const QStringList records = exchange::BuildInvoicRecords(documents::CurrentDocumentValue(), run);
  EXPECT_EQ(At(records[0], 110, 6), QStringLiteral("NOTACC"));
  const QStringList det = Tagged(records, QStringLiteral("DET"));
  ASSERT_EQ(det.size(), 3);
  EXPECT_EQ(At(det[0], 162, 3), QStringLiteral("L02"));
  EXPECT_EQ(At(det[2], 162, 3), QStringLiteral("L03"));
  EXPECT_EQ(At(det[2], 222, 16), QString(16, u' ')) << "a zero price is blank";
}

// Follows one discounted line through its DET, ALD and TAX records. The DET amount stays gross, 60
// x 1.5 = 90; the discount is written apart in ALD, and TAX is worked out on the net.
TEST_F(EuritmoTest, ArticleLineRecords) {
  SaveSender();
  documents::Doc().CurrentDocLines->REC.SC1 = 10;
  documents::Doc().CurrentDocLines->REC.SC2 = 5;
  exchange::EdiExportRun run = Run(exchange::kEdiInvoic);
  const QStringList records = exchange::BuildInvoicRecords(documents::CurrentDocumentValue(), run);
  const QStringList det = Tagged(records, QStringLiteral("DET"));
  EXPECT_EQ(At(det[0], 4, 6), QStringLiteral("000001"));
  EXPECT_EQ(At(det[0], 92, 35).trimmed(), QStringLiteral("ACQ-05"));
  EXPECT_EQ(At(det[0], 162, 3), QStringLiteral("L01"));
  // Units are translated from the document's own to the message's codes: PZ to PCE, KG to KGM.
  EXPECT_EQ(At(det[0], 181, 3), QStringLiteral("PCE"));
  EXPECT_EQ(At(det[1], 181, 3), QStringLiteral("KGM"));
  EXPECT_EQ(At(det[0], 222, 16), QStringLiteral("+000000000001500"));
  EXPECT_EQ(At(det[0], 266, 16), QStringLiteral("+000000000090000"));
  const QStringList ald = Tagged(records, QStringLiteral("ALD"));
  ASSERT_EQ(ald.size(), 1) << "only the discounted line";
  EXPECT_EQ(At(ald[0], 4, 3), QStringLiteral("A  "));
  // The two discounts apply one after the other, 0.90 x 0.95 = 0.855, so they make 14.5% and not
  // 15%. On a line of 90 that is 13.05, the amount checked next.
  EXPECT_EQ(At(ald[0], 67, 7), QStringLiteral("0145000"));
  EXPECT_EQ(At(ald[0], 51, 16), QStringLiteral("+000000000013050"));
  const QString tax = Tagged(records, QStringLiteral("TAX")).value(0);
  EXPECT_EQ(At(tax, 42, 3), QStringLiteral("S  "));
  EXPECT_EQ(At(tax, 45, 7), QStringLiteral("0220000"));
  EXPECT_EQ(At(tax, 52, 16), QStringLiteral("+000000000016929")) << "90 x 0.855 x 22%";
}

// With no rate and no taxable amount in the buckets the summary is not left out: one IVA record is
// still written, described as Esente and with the category X.
TEST_F(EuritmoTest, EmptyVatBucketsStillWriteOneSummary) {
  SaveSender();
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.ALQ_IVA[1] = 0;
  h.TOTALI_IMP[1] = 0;
  exchange::EdiExportRun run = Run(exchange::kEdiInvoic);
  const QStringList iva =
      Tagged(exchange::BuildInvoicRecords(documents::CurrentDocumentValue(), run), QStringLiteral("IVA"));
  ASSERT_EQ(iva.size(), 1);
  EXPECT_EQ(At(iva[0], 7, 35).trimmed(), QStringLiteral("Esente"));
  EXPECT_EQ(At(iva[0], 42, 3), QStringLiteral("X  "));
}

// Three delivery notes, 70 to 72, name a point of sale that is not among the clients. No NAD
// record is written for them, and the user sees one box, not three.
TEST_F(EuritmoTest, MissingPointOfSaleIsReportedOnce) {
  SaveSender();
  for (int i = 0; i < 3; ++i) {
    addDeliveryNote(QStringLiteral("DDT N. 7%1 DEL 10/03/2026 PV ZZ99").arg(i));
    addLine(QStringLiteral("ACQ-05"), QStringLiteral("Acqua"), QStringLiteral("PZ"), 6, 1.5);
  }
  exchange::EdiExportRun run = Run(exchange::kEdiInvoic);
  const QStringList records = exchange::BuildInvoicRecords(documents::CurrentDocumentValue(), run);
  EXPECT_TRUE(Tagged(records, QStringLiteral("NAD")).isEmpty());
  // Keeps the messages about a point of sale and leaves out others that the builder might show.
  const QStringList shown = port.messageTexts().filter(QStringLiteral("PV="));
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("Punto Vendita (PV=\"ZZ99\") non trovato nell'anagrafica Clienti")));
  // The code is listed once too, with a dash in front; the list belongs to the run, so a new run
  // starts without it.
  EXPECT_EQ(run.missingPointsOfSale, QStringLiteral("-ZZ99"));
}

// The code and type after PV are looked up in the clients archive, where record 2 supplies the
// name and address. The two article lines after the delivery note each get a NAD record.
TEST_F(EuritmoTest, DeliveryNotePointOfSaleFoundAmongTheClients) {
  SaveSender();
  // The fixture's articles are dropped so that the delivery note stands before all the lines;
  // articles ahead of it would have no point of sale.
  documents::FreeDocumentLines();
  addDeliveryNote(QStringLiteral("DDT N. 71 DEL 10/03/2026 PV 8001234$14"));
  addLine(QStringLiteral("ACQ-05"), QStringLiteral("Acqua"), QStringLiteral("PZ"), 6, 1.5);
  addLine(QStringLiteral("ACQ-05"), QStringLiteral("Acqua"), QStringLiteral("PZ"), 6, 1.5);
  documents::DocHeader().RISPOSTE3[26] = QStringLiteral("4500 01/03/2026");
  exchange::EdiExportRun run = Run(exchange::kEdiInvoic);
  const QStringList nad =
      Tagged(exchange::BuildInvoicRecords(documents::CurrentDocumentValue(), run), QStringLiteral("NAD"));
  ASSERT_EQ(nad.size(), 2) << "the point of sale lasts for the following lines";
  // The text 8001234$14 is split at the dollar sign into 17 places for the code and 3 for its
  // type.
  EXPECT_EQ(At(nad[0], 4, 20), QStringLiteral("8001234          14 "));
  EXPECT_EQ(At(nad[0], 24, 70).trimmed(), QStringLiteral("Bianchi Punto Carpi"));
  // The clients archive has no country field, so IT does not come from the record.
  EXPECT_EQ(At(nad[0], 217, 3), QStringLiteral("IT "));
  // Number and date of the delivery note come from the line's own text, while the order's 4500 and
  // 01/03/2026 below come from answer 26 of the header. The last date ends at place 305, the
  // length of the record.
  EXPECT_EQ(At(nad[0], 220, 35).trimmed(), QStringLiteral("71"));
  EXPECT_EQ(At(nad[0], 255, 8), QStringLiteral("20260310"));
  EXPECT_EQ(At(nad[0], 263, 35).trimmed(), QStringLiteral("4500"));
  EXPECT_EQ(At(nad[0], 298, 8), QStringLiteral("20260301"));
}

// A point of sale given in the header holds for the whole document, so one NAD record is written
// although there are two articles. Its address comes from the goods destination in the header and
// not from the clients archive, which has no PV55.
TEST_F(EuritmoTest, HeaderPointOfSaleWritesOneNadFromTheDestination) {
  SaveSender();
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.RISPOSTE3[6] = QStringLiteral("PV55$92");
  h.DestMercNom = QStringLiteral("Bianchi Sassuolo");
  h.DestMercInd = QStringLiteral("Via Radici 1");
  // Postcode, town and province stand in one text and have to be taken apart: 41049, Sassuolo and
  // the MO in brackets go to three separate fields.
  h.DestMercCit = QStringLiteral("41049 Sassuolo (MO) IT");
  exchange::EdiExportRun run = Run(exchange::kEdiInvoic);
  const QStringList records = exchange::BuildInvoicRecords(documents::CurrentDocumentValue(), run);
  const QStringList nad = Tagged(records, QStringLiteral("NAD"));
  ASSERT_EQ(nad.size(), 1);
  // The record comes straight after the first TAX, that is, within the first article's group.
  EXPECT_EQ(records.indexOf(nad[0]), records.indexOf(Tagged(records, QStringLiteral("TAX"))[0]) + 1);
  EXPECT_EQ(At(nad[0], 164, 35).trimmed(), QStringLiteral("Sassuolo"));
  EXPECT_EQ(At(nad[0], 199, 9).trimmed(), QStringLiteral("MO"));
  EXPECT_EQ(At(nad[0], 208, 9).trimmed(), QStringLiteral("41049"));
}

// The third argument, true, makes the export silent: no window, no end message. The sender then
// comes from the saved settings, which is why SaveSender goes first.
TEST_F(EuritmoTest, SilentExportWritesTheFileAndShowsNoBox) {
  SaveSender();
  ASSERT_TRUE(exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), true,
                                          exchange::kEdiInvoic));
  EXPECT_TRUE(port.boxes().isEmpty());
  // The number 41 is right-aligned in five places, which gives the three spaces in the name.
  const QString path = filconadFolder + QStringLiteral("Pastificio FAT_2026_A_   41_Supermercati Bianchi");
  const QStringList records = fileRecords(path);
  ASSERT_FALSE(records.isEmpty()) << QDir(filconadFolder).entryList().join(u',').toStdString();
  // The second record carries the supplier code of the settings, 998877$VA|X, split into code and
  // type; the part after the bar is left out.
  EXPECT_EQ(At(records[1], 4, 20), QStringLiteral("998877           VA "));
  // The list holds the document's number in the session, not the printed 41;
  // ARangeOfStoredDocumentsGoesIntoOneFile shows the difference.
  EXPECT_EQ(exchange::ExportedDocuments().ExportedDocumentsList, QStringLiteral("0"));
  EXPECT_EQ(exchange::FilconadSettings().FilconadLayoutType, 0) << "the layout type is put back";
}

// The file's name by its options: "txt" after the dot when asked, else no extension and no dot
// left at the end.
TEST_F(EuritmoTest, FileNameHasTheTxtExtensionOrNoneAtAll) {
  struct Case {
    int message;
    bool singleFile, multipleCodes, txt;
    const char* name;
  };
  const Case cases[] = {
      {exchange::kEdiInvoic, false, false, false, "Pastificio FAT_2026_A_   41_Supermercati Bianchi"},
      {exchange::kEdiInvoic, false, false, true, "Pastificio FAT_2026_A_   41_Supermercati Bianchi.txt"},
      {exchange::kEdiInvoic, true, false, false, "EDI_INVOIC-9"},
      {exchange::kEdiInvoic, true, false, true, "EDI_INVOIC-9.txt"},
      {exchange::kEdiDesadv, true, true, false, "EDI_DESADV"},
      {exchange::kEdiOrders, true, true, true, "EDI_ORDERS.txt"},
  };
  // All four settings are written in each turn, so no case depends on the one before it.
  for (const Case& c : cases) {
    exchange::FilconadSettings().FilconadSingleFile = c.singleFile;
    exchange::FilconadSettings().EdiMultipleSupplierCodes = c.multipleCodes;
    exchange::FilconadSettings().FilconadTxtExtension = c.txt;
    exchange::FilconadSettings().FilconadLayoutType = 9;  // the EDI layout, as an export sets it
    const QString path =
        exchange::EdiFileNameOf(c.message, documents::CurrentDocumentValue(), exchange::ChainFileParameters{});
    EXPECT_EQ(path, filconadFolder + QString::fromUtf8(c.name));
  }
}

// In single-file mode the second export adds its records to the existing file and does not replace
// them. The two BGM records in order, 41 then 42, and the single file in the folder show it.
TEST_F(EuritmoTest, SingleFileCollectsTwoExports) {
  SaveSender();
  exchange::FilconadSettings().FilconadSingleFile = true;
  ASSERT_TRUE(exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), true,
                                          exchange::kEdiInvoic));
  // Both forms of the number are changed, the numeric one and the text, to keep the header
  // consistent.
  documents::DocHeader().NUM_FATT = 42;
  documents::DocHeader().ALFN_FATT2 = QStringLiteral("42");
  ASSERT_TRUE(exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), true,
                                          exchange::kEdiInvoic));
  const QStringList records = fileRecords(filconadFolder + QStringLiteral("EDI_INVOIC-9"));
  const QStringList bgm = Tagged(records, QStringLiteral("BGM"));
  ASSERT_EQ(bgm.size(), 2);
  EXPECT_EQ(At(bgm[0], 116, 35).trimmed(), QStringLiteral("41"));
  EXPECT_EQ(At(bgm[1], 116, 35).trimmed(), QStringLiteral("42"));
  EXPECT_EQ(QDir(filconadFolder).entryList(QDir::Files).size(), 1);
}

// As the print-and-post dialog does for a range of documents: each document read from the
// store, then written; the numbers collected for the message after the last one.
TEST_F(EuritmoTest, ARangeOfStoredDocumentsGoesIntoOneFile) {
  SaveSender();
  for (int& c : core::Customisation().SeriesCounts) c = 12;
  for (int n = 1; n <= 3; ++n) {
    // The number under which the document is stored, 1 to 3, is kept apart from the printed one,
    // 41 to 43, so a mix-up of the two would show in the checks.
    documents::Doc().CurrentDocNumber = n;
    MakeInvoice();
    documents::DocHeader().NUM_FATT = 40 + n;
    documents::DocHeader().ALFN_FATT2 = QString::number(40 + n);
    documents::PrepareNewDocumentKey();
    ASSERT_TRUE(documents::SaveCurrentDocument(true));
  }
  // The session is emptied so that what is exported can come only from the store.
  documents::FreeDocumentLines();
  documents::ClearDocumentHeader();
  exchange::FilconadSettings().FilconadSingleFile = true;
  exchange::ExportedDocuments() = {QString(), -3};
  for (int n = 1; n <= 3; ++n) {
    documents::Doc().CurrentDocNumber = n;
    ASSERT_TRUE(documents::ReadCurrentDocument());
    ASSERT_TRUE(exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), true,
                                            exchange::kEdiInvoic));
  }
  // Called once after the last document. The list checked below holds the stored numbers 1 to 3,
  // not the printed ones.
  exchange::CloseExportedNumbers();
  EXPECT_EQ(exchange::ExportedDocuments().ExportedDocumentsList, QStringLiteral("1 -2 -3"));
  const QStringList records = fileRecords(filconadFolder + QStringLiteral("EDI_INVOIC-9"));
  const QStringList bgm = Tagged(records, QStringLiteral("BGM"));
  ASSERT_EQ(bgm.size(), 3);
  EXPECT_EQ(At(bgm[2], 116, 35).trimmed(), QStringLiteral("43"));
  // Three documents with two articles each.
  EXPECT_EQ(Tagged(records, QStringLiteral("DET")).size(), 6);
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(EuritmoTest, ExportWithTheWindowShowsTheEndMessage) {
  SaveSender();
  // Takes the place of the window and confirms at once, so the export goes on without a user. It
  // stays installed until it is replaced by an empty one, as done after the export.
  exchange::InstallEdiExportWindow([] { exchange::EdiExportForm().Confirmed = true; });
  exchange::FilconadSettings().FilconadTxtExtension = true;
  exchange::FilconadSettings().FilconadSingleFile = true;
  exchange::FilconadSettings().EdiMultipleSupplierCodes = true;
  // With multiple supplier codes on, the document's own list is used in place of the one in the
  // settings, and its first entry is the one written: 5544 with type 14.
  documents::DocHeader().RISPOSTE3[28] = QStringLiteral("5544$14|7788");
  ASSERT_TRUE(exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), false,
                                          exchange::kEdiOrders));
  exchange::InstallEdiExportWindow({});
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(QStringLiteral("Fine scrittura su file (Euritmo-ORDER) ")));
  const QStringList records = fileRecords(filconadFolder + QStringLiteral("EDI_ORDERS.txt"));
  ASSERT_FALSE(records.isEmpty());
  EXPECT_EQ(At(records[1], 4, 20), QStringLiteral("5544             14 "));
}

// The supplier code passed in takes the place of the one in the settings. During the export the
// layout type has to be 9, which the window function records, and afterwards the caller's 3 has to
// be back.
TEST_F(EuritmoTest, FilconadExportWritesAnInvoiceForItsSupplierCode) {
  SaveSender();
  exchange::FilconadSettings().FilconadLayoutType = 3;
  int layoutSeen = 0;
  exchange::InstallEdiExportWindow([&layoutSeen] {
    layoutSeen = exchange::FilconadSettings().FilconadLayoutType;
    exchange::EdiExportForm().Confirmed = true;
  });
  ASSERT_TRUE(exchange::ExportEdiInvoiceForSupplierCode(documents::CurrentDocumentValue(),
                                                        exchange::ChainFileParametersOf(documents::DocParams()),
                                                        QStringLiteral("112233$14")));
  exchange::InstallEdiExportWindow({});
  EXPECT_EQ(layoutSeen, 9);
  EXPECT_EQ(exchange::FilconadSettings().FilconadLayoutType, 3);
  // The name is worked out after the export, with the layout type already back at 3; without the
  // single-file option the name is made from the document and not from the message and layout.
  const QStringList records =
      fileRecords(exchange::EdiFileNameOf(exchange::kEdiInvoic, documents::CurrentDocumentValue(),
                                          exchange::ChainFileParametersOf(documents::DocParams())));
  ASSERT_FALSE(records.isEmpty());
  EXPECT_EQ(At(records[1], 4, 20), QStringLiteral("112233           14 "));
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(QStringLiteral("Fine scrittura su file (Euritmo-INVOIC)")));
}

// The folder does not exist, so the file cannot be opened. The export still returns true, so a
// caller cannot take that result as proof of a written file. The failure shows in a message, even
// in silent mode, and in the list of exported numbers, which stays empty.
TEST_F(EuritmoTest, UnwritableFileIsReported) {
  SaveSender();
  core::CompanyNaming().FilconadFolder = dataFolder() + QStringLiteral("missing/deeper/");
  EXPECT_TRUE(exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), true,
                                          exchange::kEdiInvoic))
      << "the export ran";
  EXPECT_TRUE(port.messageTexts().join(u'\n').contains(QStringLiteral("Scrittura su ")));
  EXPECT_TRUE(exchange::ExportedDocuments().ExportedDocumentsList.isEmpty());
}

// The menu's sources are functions that read the settings when called, so a change is seen at once
// without installing them again.
TEST_F(EuritmoTest, FilconadSettingsReachTheMainMenu) {
  EXPECT_EQ(core::MainMenuSources().FilconadRecordLayout(), 0);
  EXPECT_FALSE(core::MainMenuSources().EdiMultipleSupplierCodes());
  exchange::FilconadSettings().FilconadLayoutType = 9;
  exchange::FilconadSettings().EdiMultipleSupplierCodes = true;
  EXPECT_EQ(core::MainMenuSources().FilconadRecordLayout(), 9);
  EXPECT_TRUE(core::MainMenuSources().EdiMultipleSupplierCodes());
}

}  // namespace

namespace euritmo_invoic_checks {

// A number that does not fit its field is never written as stars (read back as 0): the document
// is refused naming the document, the line and the field, and no file is written. The totals
// record is held as the lines are.
TEST_F(EuritmoTest, ANumberTooLongForItsFieldRefusesTheDocument) {
  struct Case {
    const char* name;
    std::function<void()> change;
    QString fields;
  };
  // The quantity 1234567890123.5 has 13 integer digits, one too many. It also spoils the values
  // derived from it, so the message lists the line amount, x 4.5 = 5555555505555.75, and its tax,
  // 22% of that, 1222222211222.265. The total is used in two fields of the totals record, and
  // those errors name no line.
  const Case cases[] = {
      {"a line's quantity", [] { documents::Doc().CurrentDocLines->Pasucc->REC.QTA1 = 1234567890123.5; },
       QStringLiteral("riga 2, campo quantità fatturata: 1234567890123,5 non entra in 12 cifre intere e 3 decimali\n"
                      "riga 2, campo quantità consegnata: 1234567890123,5 non entra in 12 cifre intere e 3 decimali\n"
                      "riga 2, campo importo riga: 5555555505555,75 non entra in 12 cifre intere e 3 decimali\n"
                      "riga 2, campo imposta riga: 1222222211222,265 non entra in 12 cifre intere e 3 decimali\n")},
      {"the amount to pay in the totals record", [] { documents::DocHeader().TOT_FATTURA = 1234567890123.5; },
       QStringLiteral("campo totale documento: 1234567890123,5 non entra in 12 cifre intere e 3 decimali\n"
                      "campo totale da pagare: 1234567890123,5 non entra in 12 cifre intere e 3 decimali\n")},
  };
  SaveSender();
  documents::DocHeader().NomeDoc = QStringLiteral("Fattura");
  // References into the live document, so the loop can put back the values saved below before the
  // next case makes its own change. The node must not be freed while they are in use.
  double& quantity = documents::Doc().CurrentDocLines->Pasucc->REC.QTA1;
  double& toPay = documents::DocHeader().TOT_FATTURA;
  const double quantityBefore = quantity, toPayBefore = toPay;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Boxes of the case before would otherwise be counted in this one.
    port.clear();
    quantity = quantityBefore;
    toPay = toPayBefore;
    c.change();
    exchange::InstallEdiExportWindow([] { exchange::EdiExportForm().Confirmed = true; });
    // Run with the window and not silently; the result is not looked at, because the single box,
    // the absent file and the empty list tell the outcome.
    exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), false, exchange::kEdiInvoic);
    exchange::InstallEdiExportWindow({});
    const QString expected =
        QStringLiteral("Errore: Fattura N.41 del 15/03/2026: numeri troppo lunghi per il tracciato\n") + c.fields +
        QStringLiteral("Documento non esportato");
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes()[0].text.toStdString(), expected.toStdString());
    EXPECT_FALSE(QFile::exists(exchange::EdiFileNameOf(exchange::kEdiInvoic, documents::CurrentDocumentValue(),
                                                       exchange::ChainFileParametersOf(documents::DocParams()))));
    EXPECT_TRUE(exchange::ExportedDocuments().ExportedDocumentsList.isEmpty());
  }
}

// A blank required field gives a warning that says where to fill it in, and the file is still
// written. The boxes come in a fixed order: the recipient, the VAT description, then the end
// message.
TEST_F(EuritmoTest, ABlankRecipientOrVatDescriptionIsWarnedNamingTheSetting) {
  SaveSender();
  // Answer 20 of the header holds the recipient that the first warning asks for.
  documents::DocHeader().RISPOSTE3[20].clear();
  exchange::InstallEdiExportWindow([] { exchange::EdiExportForm().Confirmed = true; });
  exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), false, exchange::kEdiInvoic);
  exchange::InstallEdiExportWindow({});
  QStringList texts;
  for (const core::BoxRequest& box : port.boxes()) texts << box.text;
  ASSERT_EQ(texts.size(), 3) << texts.join(u'\n').toStdString();
  // A new installation's VAT table has no descriptions: the guide requires one.
  EXPECT_EQ(texts[0],
            QStringLiteral("Attenzione: Manca l'identificativo EDI del destinatario (BGM 57-91): compilare il dato "
                           "aggiuntivo \"Destinatario$Tp (odf-BGM 57-92)\" del documento"));
  EXPECT_EQ(texts[1],
            QStringLiteral("Attenzione: Manca la descrizione dell'aliquota IVA 22 (IVA 7-41): compilarla nella "
                           "Tabella IVA"));
  EXPECT_EQ(texts[2], QStringLiteral("Fine scrittura su file (Euritmo-INVOIC)"));
  EXPECT_TRUE(QFile::exists(exchange::EdiFileNameOf(exchange::kEdiInvoic, documents::CurrentDocumentValue(),
                                                    exchange::ChainFileParametersOf(documents::DocParams()))))
      << "a warning does not stop the file";
}

TEST_F(EuritmoTest, TheUnitPriceKeepsTheThreeDecimalsOfItsField) {
  SaveSender();
  documents::Doc().CurrentDocLines->REC.PRZ = 0.125;
  exchange::EdiExportRun run = Run(exchange::kEdiInvoic);
  const QStringList det =
      Tagged(exchange::BuildInvoicRecords(documents::CurrentDocumentValue(), run), QStringLiteral("DET"));
  EXPECT_EQ(At(det[0], 222, 16), QStringLiteral("+000000000000125"));
  EXPECT_EQ(At(det[0], 266, 16), QStringLiteral("+000000000007500")) << "60 x 0,125";
}

}  // namespace euritmo_invoic_checks
