// The three messages of a complete document kept byte for byte in tests/data/exchange/euritmo,
// made from the record tables, to be compared with a chain's message guide.
#include <gtest/gtest.h>

#include "documents/document_value.h"
#include "euritmo_fixture.h"

using namespace euritmo_testing;

namespace {

// CompleteDocument fills the session's document, then Compare exports it and holds the bytes
// against the stored file. The tests set the document kind and RISPOSTE3[6] between the two calls,
// because these differ by message.
class EuritmoGoldenTest : public EuritmoTest {
 protected:
  // The invoice with a deadline, bank data, references, a point of sale, charges and a
  // discounted line.
  void CompleteDocument() {
    SaveSender();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    // A count followed by date and amount pairs: 80.00 + 84.70 makes the invoice total of 164.70.
    h.sScadDoc = QStringLiteral("2|30/04/2026|80,00|31/05/2026|84,70|");
    h.RISPOSTE3[1] = QStringLiteral("RIMESSA DIRETTA 60 GG");
    h.RISPOSTE3[2] = QStringLiteral("BANCA DI PARMA");
    h.RISPOSTE3[3] = QStringLiteral("Consegna al magazzino centrale");
    h.RISPOSTE3[15] = QStringLiteral("03069");
    h.RISPOSTE3[16] = QStringLiteral("12700");
    h.RISPOSTE3[17] = QStringLiteral("IT60X0542811101000000123456");
    h.RISPOSTE3[18] = QStringLiteral("10");
    h.RISPOSTE3[19] = QStringLiteral("Esenzione CONAI art. 5");
    h.RISPOSTE3[20] = QStringLiteral("8000111222333$14");
    h.RISPOSTE3[21] = QStringLiteral("8000111000000$14");
    h.RISPOSTE3[22] = QStringLiteral("ORDRSP");
    h.RISPOSTE3[24] = QStringLiteral("20260320$0800$2");
    h.RISPOSTE3[25] = QStringLiteral("DP01$92$Magazzino Centrale$Via Po 1$Modena$MO$41100$IT");
    h.RISPOSTE3[26] = QStringLiteral("4500 01/03/2026");
    h.RISPOSTE3[28] = QStringLiteral("998877$VA|445566");
    h.TotTrasportoDoc = 5;
    h.DestMercNom = QStringLiteral("Bianchi Sassuolo");
    h.DestMercInd = QStringLiteral("Via Radici 1");
    h.DestMercCit = QStringLiteral("41049 Sassuolo (MO)");
    // Taken before the reference line is prepended, while the head of the list is still the
    // article of 60 pieces. Its successor is the second article, which gets the two discounts.
    documents::ARTC* first = documents::Doc().CurrentDocLines;
    first->REC.Ncolli = 5;
    first->REC.ColAgg[4] = QStringLiteral("L2026-11");
    first->REC.ColAgg[6] = QStringLiteral("30/09/2026");
    first->Pasucc->REC.SC1 = 10;
    first->Pasucc->REC.SC2 = 5;
    documents::ARTC* ref = documents::NewDocumentLine();
    ref->REC.CODART = QStringLiteral("RF.N.");
    ref->REC.DSCR = QStringLiteral("ON|4500|20260301");
    // The list ends up as RF.N., the two articles, the delivery note, the article of 24 pieces and
    // PV.D.
    documents::PrependDocumentLine(ref);
    // This point of sale is the code of the second client in the fixture's archive, so it can be
    // found there.
    addDeliveryNote(QStringLiteral("DDT N. 71 DEL 10/03/2026 PV 8001234$14"));
    addLine(QStringLiteral("ACQ-05"), QStringLiteral("Acqua minerale 0,5 l"), QStringLiteral("PZ"), 24, 1.5);
    documents::ARTC* pv = documents::NewDocumentLine();
    pv->REC.CODART = QStringLiteral("PV.D.");
    pv->REC.DSCR = QStringLiteral("123$14|Bianchi Vignola|Via Libertà 2|Vignola|MO|41058|IT");
    // Repeats the 24 pieces of the article line just before it.
    pv->REC.QTA1 = 24;
    pv->REC.UM3 = QStringLiteral("PZ");
    documents::AppendDocumentLine(pv);
  }

  // The message of the document given, or of the editing session's one, against the golden file.
  void Compare(int message, const QString& golden, const documents::Document* value = nullptr) {
    // With both options on and the txt extension off, the file is named by the message alone,
    // EDI_INVOIC and not EDI_INVOIC-9, as kNames expects.
    exchange::FilconadSettings().FilconadSingleFile = true;
    exchange::FilconadSettings().EdiMultipleSupplierCodes = true;
    ASSERT_TRUE(exchange::ExportEdiDocument(value != nullptr ? *value : documents::CurrentDocumentValue(),
                                            documents::DocParams(), true, message));
    // Indexed by message, so the order has to follow the values of kEdiInvoic, kEdiDesadv and
    // kEdiOrders.
    static const char* const kNames[] = {"EDI_INVOIC", "EDI_DESADV", "EDI_ORDERS"};
    QFile written(filconadFolder + QString::fromLatin1(kNames[message]));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray actual = written.readAll();
    QFile expected(testing_support::TestDataPath(QStringLiteral("exchange/euritmo/") + golden));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << golden.toStdString();
    // Splitting at the line feed leaves the carriage return on the record, so line ends are
    // compared too. The size check must stay an ASSERT, because the loop indexes got by the length
    // of want.
    const QList<QByteArray> want = expected.readAll().split('\n'), got = actual.split('\n');
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "record " << i + 1;
  }
};

TEST_F(EuritmoGoldenTest, Invoic) {
  CompleteDocument();
  // Without a point of sale in the header, the one named by the delivery note line can take
  // effect.
  documents::DocHeader().RISPOSTE3[6].clear();
  Compare(exchange::kEdiInvoic, QStringLiteral("INVOIC.txt"));
}

TEST_F(EuritmoGoldenTest, Desadv) {
  CompleteDocument();
  // Must be set before Compare, which takes the value of the session's document when it is called.
  documents::Doc().CurrentDocKind = 2;
  documents::DocHeader().RISPOSTE3[6] = QStringLiteral("PV55$92");
  Compare(exchange::kEdiDesadv, QStringLiteral("DESADV.txt"));
}

TEST_F(EuritmoGoldenTest, Orders) {
  CompleteDocument();
  documents::Doc().CurrentDocKind = 3;
  documents::DocHeader().RISPOSTE3[6] = QStringLiteral("PV55$92");
  Compare(exchange::kEdiOrders, QStringLiteral("ORDERS.txt"));
}

// The exporter has to work from the value it is given and leave the session as it was. Each
// message occurs once in the cases, because in single-file mode a second export of the same
// message would be added to the first one's file.
TEST_F(EuritmoGoldenTest, ADocumentValueIsWrittenWhileTheSessionHoldsAnother) {
  const struct {
    int message, kind;
    const char* pointOfSale;
    const char* golden;
  } cases[] = {{exchange::kEdiInvoic, 1, "", "INVOIC.txt"},
               {exchange::kEdiDesadv, 2, "PV55$92", "DESADV.txt"},
               {exchange::kEdiOrders, 3, "PV55$92", "ORDERS.txt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    documents::Doc().CurrentDocKind = c.kind;
    // CompleteDocument adds to the lines already present, so it needs the plain invoice under it.
    MakeInvoice();
    CompleteDocument();
    documents::DocHeader().RISPOSTE3[6] = QString::fromLatin1(c.pointOfSale);
    // MakeInvoice frees the session's lines further down, so this value has to keep lines of its
    // own for the golden file to match.
    const documents::Document value = documents::CurrentDocumentValue();
    // The session moves on to the plain invoice of the fixture.
    documents::Doc().CurrentDocKind = 1;
    MakeInvoice();
    const documents::Document session = documents::CurrentDocumentValue();
    Compare(c.message, QString::fromLatin1(c.golden), &value);
    EXPECT_EQ(documents::Doc().CurrentDocKind, 1);
    EXPECT_EQ(documents::Doc().CurrentDocHeader, session.header);
    EXPECT_EQ(documents::LineRecordsOf(documents::CurrentDocumentValue().lines),
              documents::LineRecordsOf(session.lines));
  }
}

}  // namespace
