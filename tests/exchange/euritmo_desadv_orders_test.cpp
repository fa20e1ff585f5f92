/*
 * Builds the records of the dispatch advice (DESADV) and of the order (ORDERS) from the fixture's
 * document and checks them as fixed-width text. A test saves the sender's settings, changes the
 * header's answers or the lines, makes a run for the message and passes it to the builder with the
 * document's value. Tagged picks the records of one kind, and At reads a field by its position,
 * counted from 1 with the three-letter tag first. The last test goes through the whole export
 * instead, to see that a refused document leaves no file.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "core/clock.h"
#include "core/system_data.h"
#include "documents/document_value.h"
#include "euritmo_fixture.h"

using namespace euritmo_testing;

namespace {

// Makes a document line that describes a point of sale: the kind goes in the article code and the
// place's data in the description. Once appended, the node belongs to the document's list, and the
// returned pointer serves just for further changes to it.
documents::ARTC* AddLocationLine(const QString& kind, const QString& text, double quantity, const QString& unit) {
  documents::ARTC* node = documents::NewDocumentLine();
  node->REC.CODART = kind;
  node->REC.DSCR = text;
  node->REC.QTA1 = quantity;
  node->REC.UM3 = unit;
  documents::AppendDocumentLine(node);
  return node;
}

TEST_F(EuritmoTest, DesadvRecordsHaveTheirLengths) {
  SaveSender();
  // With these variants on, the message type is DESPRE; the next test leaves them alone and gets
  // DESADV.
  exchange::EuritmoVariants().LotVariant = true;
  exchange::EuritmoVariants().DeliveryPointVariant = true;
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  // The default mapping of this message reads answers 20, 21, 25 and 26, so the last two set here
  // reach the records without touching the settings. The delivery point is one text, with its
  // code, type, name and address split by dollars.
  h.RISPOSTE3[6] = QStringLiteral("PV55$92");
  h.RISPOSTE3[26] = QStringLiteral("4500 01/03/2026");
  h.RISPOSTE3[25] = QStringLiteral("DP01$92$Magazzino$Via Po 1$Modena$MO$41100$IT");
  // The parcels are what brings in the CNT record; the next test enters none and has no CNT.
  documents::Doc().CurrentDocLines->REC.Ncolli = 3;
  documents::Doc().CurrentDocLines->REC.ColAgg[4] = QStringLiteral("L2026-11");
  documents::Doc().CurrentDocLines->REC.ColAgg[6] = QStringLiteral("30/09/2026");
  AddLocationLine(QStringLiteral("PV.D."), QStringLiteral("123$14|Bianchi Vignola|Via Libertà 2|Vignola|MO|41058|IT"),
                  6, QStringLiteral("PZ"));
  exchange::EdiExportRun run = Run(exchange::kEdiDesadv);
  const QStringList records = exchange::BuildDesadvRecords(documents::CurrentDocumentValue(), run);
  CheckLengths(records, {{"BGM", 162},
                         {"DTM", 44},
                         {"RFF", 53},
                         {"NAD", 326},
                         {"LIN", 235},
                         {"MOA", 27},
                         {"CNT", 24},
                         {"LOC", 237},
                         {"CCI", 63}});
  EXPECT_EQ(At(records[0], 110, 6), QStringLiteral("DESPRE"));
  EXPECT_EQ(Tagged(records, QStringLiteral("RFF")).size(), 2);
  EXPECT_EQ(Tagged(records, QStringLiteral("NAD")).size(), 5) << "SU, BY, IV, UC and DP";
  const QStringList cci = Tagged(records, QStringLiteral("CCI"));
  ASSERT_EQ(cci.size(), 1);
  EXPECT_EQ(At(cci[0], 4, 6), QStringLiteral("000002")) << "the counter of the last article line";
  EXPECT_EQ(At(cci[0], 20, 18), QString(18, u'0'));
}

// A lot and its date typed in the extra columns of a line are enough for the IMB and CCI records.
// The header's answers for other places are not filled in, so three NAD records are left instead
// of the five above.
TEST_F(EuritmoTest, DesadvLotsFromTheLineColumns) {
  SaveSender();
  documents::Doc().CurrentDocLines->REC.ColAgg[4] = QStringLiteral("L2026-11");
  documents::Doc().CurrentDocLines->REC.ColAgg[6] = QStringLiteral("30/09/2026");
  exchange::EdiExportRun run = Run(exchange::kEdiDesadv);
  const QStringList records = exchange::BuildDesadvRecords(documents::CurrentDocumentValue(), run);
  CheckLengths(records, {{"BGM", 162}, {"DTM", 44}, {"NAD", 326}, {"LIN", 235}, {"IMB", 115}, {"CCI", 63}});
  EXPECT_EQ(At(records[0], 110, 6), QStringLiteral("DESADV"));
  EXPECT_TRUE(Tagged(records, QStringLiteral("CNT")).isEmpty()) << "no parcels entered";
  EXPECT_EQ(At(Tagged(records, QStringLiteral("IMB"))[0], 48, 35).trimmed(), QStringLiteral("L2026-11"));
  EXPECT_EQ(At(Tagged(records, QStringLiteral("CCI"))[0], 10, 10).trimmed(), QStringLiteral("17"));
  const QStringList nad = Tagged(records, QStringLiteral("NAD"));
  ASSERT_EQ(nad.size(), 3);
  EXPECT_EQ(At(nad[0], 4, 3), QStringLiteral("SU "));
  // The party's code takes 35 characters from position 7 and its type the three after them, padded
  // with blanks, so the code is trimmed before comparing while the type is compared with its
  // blank.
  EXPECT_EQ(At(nad[0], 7, 35).trimmed(), QStringLiteral("8009876543210"));
  EXPECT_EQ(At(nad[0], 42, 3), QStringLiteral("14 "));
  EXPECT_EQ(At(nad[2], 4, 3), QStringLiteral("IV "));
  EXPECT_EQ(At(nad[2], 7, 35).trimmed(), QStringLiteral("998877"));
}

// Of the four lines added, two have a code with its type and become LOC records, for both
// messages. The two NOPE lines have no type: they write no record, and one message in all names
// the code.
TEST_F(EuritmoTest, PointOfSaleLineWithItsDataWritesALocation) {
  SaveSender();
  AddLocationLine(QStringLiteral("PV.D."), QStringLiteral("123$14|Bianchi Vignola|Via Libertà 2|Vignola|MO|41058|IT"),
                  6, QStringLiteral("KG"));
  AddLocationLine(QStringLiteral("PV.C."), QStringLiteral("8001234$14|altro"), 4, QString());
  AddLocationLine(QStringLiteral("PV.C."), QStringLiteral("NOPE"), 4, QString());
  AddLocationLine(QStringLiteral("pv.c."), QStringLiteral("NOPE"), 4, QString());
  for (int message : {exchange::kEdiDesadv, exchange::kEdiOrders}) {
    SCOPED_TRACE(message);
    // Drops the messages of the first turn, as the count at the end of the loop is for one message
    // alone.
    port.clear();
    core::AdvanceClock(10000);  // the same box is not repeated within seconds
    exchange::EdiExportRun run = Run(message);
    const QStringList records = message == exchange::kEdiDesadv
                                    ? exchange::BuildDesadvRecords(documents::CurrentDocumentValue(), run)
                                    : exchange::BuildOrdersRecords(documents::CurrentDocumentValue(), run);
    const QStringList loc = Tagged(records, QStringLiteral("LOC"));
    ASSERT_EQ(loc.size(), 2);
    // The code is padded to 17 characters and the type to 3, which makes the 20 read here.
    EXPECT_EQ(At(loc[0], 4, 20), QStringLiteral("123              14 "));
    EXPECT_EQ(At(loc[0], 24, 70).trimmed(), QStringLiteral("Bianchi Vignola"));
    EXPECT_EQ(At(loc[0], 164, 35).trimmed(), QStringLiteral("Vignola"));
    EXPECT_EQ(At(loc[0], 208, 9).trimmed(), QStringLiteral("41058"));
    // The quantity has 15 digits with the last three as decimals, so 6 is written as 6000 with
    // zeros in front. The unit's code follows and ends the record at position 237.
    EXPECT_EQ(At(loc[0], 220, 18), QStringLiteral("000000000006000KGM"));
    EXPECT_EQ(At(loc[1], 4, 20), QStringLiteral("8001234          14 "));
    // This line has a quantity of 4 and no unit, so it counts as pieces.
    EXPECT_EQ(At(loc[1], 235, 3), QStringLiteral("PCE"));
    EXPECT_EQ(port.messageTexts().filter(QStringLiteral("PV=\"NOPE\"")).size(), 1);
  }
}

TEST_F(EuritmoTest, OrdersRecordsHaveTheirLengths) {
  SaveSender();
  documents::DocHeader().RISPOSTE3[6] = QStringLiteral("PV55$92");
  documents::DocHeader().DestMercNom = QStringLiteral("Bianchi Sassuolo");
  // The code and its type are split by a bar here and not by a dollar; the LOC record comes out
  // the same as with the dollar.
  AddLocationLine(QStringLiteral("PV.D."), QStringLiteral("123|14|Bianchi Vignola"), 6, QStringLiteral("PZ"));
  exchange::EdiExportRun run = Run(exchange::kEdiOrders);
  const QStringList records = exchange::BuildOrdersRecords(documents::CurrentDocumentValue(), run);
  CheckLengths(
      records,
      {{"BGM", 171}, {"NAS", 564}, {"NAB", 305}, {"NAD", 305}, {"DTM", 38}, {"LIN", 295}, {"CNT", 36}, {"LOC", 237}});
  EXPECT_EQ(At(records[0], 110, 6), QStringLiteral("ORDERS"));
  // The last 9 characters of the BGM record, blank for a plain order; the confirmation in the next
  // test fills them.
  EXPECT_EQ(At(records[0], 163, 9), QString(9, u' '));
  const QString dtm = Tagged(records, QStringLiteral("DTM"))[0];
  // Eight characters of date, four of time and three of type. No time was given, so its four stay
  // blank.
  EXPECT_EQ(At(dtm, 4, 15), QStringLiteral("20260315    069")) << "the order's date, for delivery on it";
  EXPECT_EQ(At(Tagged(records, QStringLiteral("LOC"))[0], 4, 20), QStringLiteral("123              14 "));
}

// Answers 22, 23 and 24 are items 2 to 4 of the orders' default mapping. The test fills them one
// after the other and builds again with the same run: each build takes the document's value anew,
// so it sees the answer just set.
TEST_F(EuritmoTest, OrdersConfirmationFields) {
  SaveSender();
  documents::DocHeader().RISPOSTE3[22] = QStringLiteral("ORDRSP");
  exchange::EdiExportRun run = Run(exchange::kEdiOrders);
  QString bgm = exchange::BuildOrdersRecords(documents::CurrentDocumentValue(), run)[0];
  EXPECT_EQ(At(bgm, 110, 6), QStringLiteral("ORDRSP"));
  // With no answer 23, a confirmation gets an A in the first of three fields of 3 characters.
  EXPECT_EQ(At(bgm, 163, 9), QStringLiteral("A        "));
  documents::DocHeader().RISPOSTE3[23] = QStringLiteral("X$Y$Z");
  bgm = exchange::BuildOrdersRecords(documents::CurrentDocumentValue(), run)[0];
  // The three parts of X$Y$Z go one to each field, padded with blanks.
  EXPECT_EQ(At(bgm, 163, 9), QStringLiteral("X  Y  Z  "));
  documents::DocHeader().RISPOSTE3[24] = QStringLiteral("20260320$0800$2");
  const QString dtm =
      Tagged(exchange::BuildOrdersRecords(documents::CurrentDocumentValue(), run), QStringLiteral("DTM"))[0];
  // The delivery answer replaces the order's own date: 20260320, then 0800, then type 2 with two
  // blanks.
  EXPECT_EQ(At(dtm, 4, 15), QStringLiteral("2026032008002  "));
}

TEST_F(EuritmoTest, OrdersNetPriceAndFirstUnit) {
  SaveSender();
  core::SystemData().SalePricesIncludeVat = true;
  // Removes the fixture's lines before adding new ones, so the LIN records and the total come from
  // these two alone.
  documents::FreeDocumentLines();
  documents::ARTC* line = addLine(QStringLiteral("ACQ-05"), QStringLiteral("Acqua"), QStringLiteral("CF"), 4, 10);
  line->REC.SC1 = 10;
  addLine(QStringLiteral("BISC-1"), QStringLiteral("Biscotti"), QStringLiteral("KG"), 2.5, 4);
  exchange::EdiExportRun run = Run(exchange::kEdiOrders);
  const QStringList records = exchange::BuildOrdersRecords(documents::CurrentDocumentValue(), run);
  const QStringList lin = Tagged(records, QStringLiteral("LIN"));
  ASSERT_EQ(lin.size(), 2);
  // The price is written net of discount and tax: 10 less 10 per cent is 9, and 9 / 1.22 is 7.377,
  // written with three decimals and no point.
  EXPECT_EQ(At(lin[0], 209, 15), QStringLiteral("000000000007377"));
  EXPECT_EQ(At(lin[0], 206, 3), QStringLiteral("CF "));
  EXPECT_EQ(At(lin[1], 206, 3), QStringLiteral("KGM"));
  const QString cnt = Tagged(records, QStringLiteral("CNT"))[0];
  // The total adds the quantities whatever their units, 4 + 2.5 = 6.5, and takes the unit of the
  // first line.
  EXPECT_EQ(At(cnt, 4, 15), QStringLiteral("000000000006500"));
  EXPECT_EQ(At(cnt, 19, 3), QStringLiteral("CF "));
}

// A number that does not fit its field is never written as stars (read back as 0): the dispatch
// advice or the order is refused naming the document, the line and the field, and no file is
// written.
TEST_F(EuritmoTest, DesadvAndOrdersRefuseANumberTooLongForItsField) {
  // The expected text lists the fields in the order in which the message reports them.
  struct Case {
    int message;
    QString fields;
  };
  // The number has 13 whole digits, one more than the 12 that the 15-character field leaves beside
  // its 3 decimals.
  const QString room = QStringLiteral(": 1234567890123,5 non entra in 12 cifre intere e 3 decimali\n");
  // The dispatch advice writes the quantity twice, for the line and for its lot, so it reports two
  // fields; the order writes it once. All of a document's errors come together in one box.
  const Case cases[] = {
      {exchange::kEdiDesadv, QStringLiteral("riga 2, campo quantità spedita") + room +
                                 QStringLiteral("riga 2, campo quantità del lotto") + room},
      {exchange::kEdiOrders, QStringLiteral("riga 2, campo quantità ordinata") + room},
  };
  SaveSender();
  documents::DocHeader().NomeDoc = QStringLiteral("Ordine");
  documents::Doc().CurrentDocLines->Pasucc->REC.QTA1 = 1234567890123.5;
  documents::Doc().CurrentDocLines->Pasucc->REC.ColAgg[4] = QStringLiteral("L2026-11");
  // Takes the place of the window and confirms at once, so the export goes on to build the records
  // with nobody to press the button.
  exchange::InstallEdiExportWindow([] { exchange::EdiExportForm().Confirmed = true; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    port.clear();
    core::AdvanceClock(10000);  // the same box is not repeated within seconds
    exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), false, c.message);
    ASSERT_EQ(port.boxes().size(), 1);
    const QString text = port.boxes()[0].text;
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Errore: Ordine N.41 del 15/03/2026: numeri troppo lunghi per il tracciato\n") + c.fields))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nDocumento non esportato"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u'*'));
    // The name depends on the message, so it is worked out for each case with the same parameters
    // as the export.
    EXPECT_FALSE(QFile::exists(exchange::EdiFileNameOf(c.message, documents::CurrentDocumentValue(),
                                                       exchange::ChainFileParametersOf(documents::DocParams()))));
  }
  // Removes the function installed above, which would otherwise go on confirming later exports.
  exchange::InstallEdiExportWindow({});
  // A refused document must not be listed as exported either, whichever message it was for.
  EXPECT_TRUE(exchange::ExportedDocuments().ExportedDocumentsList.isEmpty());
}

}  // namespace
