/*
 * Tests the reading of Euritmo invoice files by writing one first: the fixture's current document
 * is exported, the file is read back as it is or with some bytes altered, and the outcome is
 * compared with what was written. Most of the state is global, since the readers called directly
 * fill the same current document that the export wrote from, and their messages are collected in
 * port. A test therefore has to finish the file, or take its bytes, before the import replaces the
 * document. The damage tests work at fixed byte offsets in the records, and tests that loop over
 * cases clear port before each one. Imports started with StartImport are checked through the
 * document saved on disk instead.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/custom_parameters_state.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_state.h"
#include "documents/document_kinds.h"
#include "documents/document_read.h"
#include "documents/document_value.h"
#include "documents/received_invoice_imports.h"
#include "euritmo_fixture.h"
#include "exchange/document_import.h"
#include "held_session.h"
#include "support/imports_into_session.h"
#include "unattended_import.h"

using namespace euritmo_testing;

namespace {

// The tests in euritmo_reader_damage use this class too: the unnamed namespace makes it visible
// throughout the translation unit, so they belong to the same test suite.
class EuritmoReaderTest : public EuritmoTest {
 protected:
  // The invoice of the fixture as it stands, its totals those of its lines, written.
  QString exportInvoice() {
    SaveSender();
    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and this
    // one returns the path.
    EXPECT_TRUE(exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), true,
                                            exchange::kEdiInvoic));
    // The path is worked out again from the same document and parameters the export used, so it
    // has to be asked for before either changes.
    return exchange::EdiFileNameOf(exchange::kEdiInvoic, documents::CurrentDocumentValue(),
                                   exchange::ChainFileParametersOf(documents::DocParams()));
  }
  // A file that cannot be opened gives an empty array; callers notice it when the offsets or
  // fields they look for in the bytes are not there.
  static QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A fatal failure leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop the test as well. The file is closed when f goes out of scope, so the bytes are on disk
  // before the import opens it.
  static void rewrite(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
  }
  // The invoice of the fixture with deadlines, a discount and a second VAT bucket, written.
  QString writeInvoice() {
    // A reference to the live header: what is set here goes straight into the export. The header's
    // totals are not recomputed, so the second VAT bucket, the transport and the discounts below
    // leave the document total at 164.70.
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    // The number of deadlines, then a date and an amount for each; 80,00 and 84,70 add up to the
    // document total of 164,70.
    h.sScadDoc = QStringLiteral("2|30/04/2026|80,00|31/05/2026|84,70|");
    h.RISPOSTE3[1] = QStringLiteral("RIMESSA DIRETTA 60 GG");
    h.RISPOSTE3[3] = QStringLiteral("Consegna al magazzino centrale");
    h.ALQ_IVA[2] = 10;
    h.TOTALI_IMP[2] = 0.5;
    h.TotTrasportoDoc = 5;
    // The second line takes two discounts in a row, 10 and then 5 percent, so that the read back
    // can show how they are merged.
    documents::Doc().CurrentDocLines->Pasucc->REC.SC1 = 10;
    documents::Doc().CurrentDocLines->Pasucc->REC.SC2 = 5;
    return exportInvoice();
  }
};

TEST_F(EuritmoReaderTest, ReadingBackAWrittenInvoiceGivesTheSameDocument) {
  const QString path = writeInvoice();
  // Starts as true so that the false expected below can only have been set by the reader.
  bool partyNotFound = true;
  ASSERT_TRUE(testing_support::ImportEuritmoInvoice(storage::ClientsArchive(), partyNotFound, path));
  EXPECT_FALSE(partyNotFound);
  EXPECT_TRUE(port.boxes().isEmpty()) << port.messageTexts().join(u'\n').toStdString();
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  EXPECT_EQ(h.NOMECLIFATT, 1);
  EXPECT_EQ(h.ALFN_FATT2, QStringLiteral("41"));
  EXPECT_EQ(h.DGG, 15);
  EXPECT_EQ(h.DMM, 3);
  EXPECT_EQ(h.DAA, 2026);
  EXPECT_FALSE(h.NotaCreditoOk);
  EXPECT_EQ(h.DestFattNom1, QStringLiteral("Supermercati Bianchi S.p.A."));
  EXPECT_EQ(h.PartitaIva, kChainVat);
  EXPECT_EQ(h.DestFattCit, QStringLiteral("Modena"));
  // The count of deadlines comes back padded to three digits: "2|" was written, "002|" is read.
  EXPECT_EQ(h.sScadDoc.left(4), QStringLiteral("002|"));
  EXPECT_TRUE(h.sScadDoc.contains(QStringLiteral("30/04/2026|")));
  EXPECT_EQ(h.RISPOSTE3[1], QStringLiteral("RIMESSA DIRETTA 60 GG"));
  EXPECT_EQ(h.RISPOSTE3[3], QStringLiteral("Consegna al magazzino centrale"));
  EXPECT_DOUBLE_EQ(h.TotTrasportoDoc, 5);
  // 135 taxable plus 29.70 tax. The 0.50 of the second bucket and the transport of 5 are not in
  // these figures: they are the totals that were written, not a new sum made while reading.
  EXPECT_DOUBLE_EQ(h.TOT_FATTURA, 164.7);
  EXPECT_DOUBLE_EQ(h.TOT_IMPOSTA, 29.7);
  EXPECT_DOUBLE_EQ(h.TOT_IMPONIBILE, 135);
  EXPECT_DOUBLE_EQ(h.ALQ_IVA[1], 22);
  EXPECT_DOUBLE_EQ(h.TOTALI_IMP[1], 135);
  EXPECT_DOUBLE_EQ(h.ALQ_IVA[2], 10);
  EXPECT_DOUBLE_EQ(h.TOTALI_IMP[2], 0.5);
  // The lines are a linked list through Pasucc, ended by a null pointer; the checks below pin it
  // to exactly two lines.
  const documents::ARTC* first = documents::Doc().CurrentDocLines;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->Pasucc, nullptr);
  EXPECT_EQ(first->Pasucc->Pasucc, nullptr);
  EXPECT_EQ(first->REC.CODART, QStringLiteral("ACQ-05"));
  EXPECT_EQ(first->REC.DSCR, QStringLiteral("Acqua minerale 0,5 l"));
  EXPECT_EQ(first->REC.UM3, QStringLiteral("PCE"));
  EXPECT_DOUBLE_EQ(first->REC.QTA1, 60);
  EXPECT_DOUBLE_EQ(first->REC.PRZ, 1.5);
  EXPECT_DOUBLE_EQ(first->REC.IVA3, 22);
  EXPECT_EQ(first->Pasucc->REC.UM3, QStringLiteral("KGM"));
  // 10 percent and then 5 percent leave 0.90 * 0.95 = 0.855 of the price, which is a single
  // discount of 14.5 percent.
  EXPECT_NEAR(first->Pasucc->REC.SC1, 14.5, 1e-9) << "the line discounts as one percentage";
}

TEST_F(EuritmoReaderTest, UnknownRecordsAndAFifthVatBucketAreListed) {
  const QString path = writeInvoice();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::Append));
  f.write("XYZ something\r\n");
  // The invoice already fills VAT buckets 1 and 2 (22 and 10 percent). Of these four records at 4
  // percent the first two take buckets 3 and 4, and the other two find no place.
  for (int i = 0; i < 4; ++i)
    f.write(QByteArray("IVA") + QByteArray("VAT").leftJustified(3) + QByteArray(35, ' ') + "S  0040000" +
            "+000000000001000\r\n");
  // Closed before the import so that the appended records are flushed to the file.
  f.close();
  bool partyNotFound = false;
  ASSERT_TRUE(testing_support::ImportEuritmoInvoice(storage::ClientsArchive(), partyNotFound, path));
  const QStringList shown = port.messageTexts();
  // One message lists all the records left out, in file order: the unknown XYZ and the two IVA
  // records too many. The import itself still succeeds.
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("Vi sono dei recond non importati: -XYZ-IVA-IVA-")))
      << shown[0].toStdString();
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  EXPECT_DOUBLE_EQ(h.ALQ_IVA[3], 4);
  EXPECT_DOUBLE_EQ(h.ALQ_IVA[4], 4);
}

TEST_F(EuritmoReaderTest, MissingFileAndUnknownParty) {
  bool partyNotFound = true;
  // Without an archive the reader returns false and resets the flag, with no message: the single
  // message counted below belongs to the second call, which has an archive but no file.
  EXPECT_FALSE(testing_support::ImportEuritmoInvoice(nullptr, partyNotFound, pathOf(QStringLiteral("x.txt"))));
  EXPECT_FALSE(partyNotFound);
  EXPECT_FALSE(
      testing_support::ImportEuritmoInvoice(storage::ClientsArchive(), partyNotFound, pathOf(QStringLiteral("x.txt"))));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("File [") + pathOf(QStringLiteral("x.txt")) +
                                              QStringLiteral("] non trovato")));

  MakeInvoice();  // the failed reads cleared the document
  // A VAT number, an empty tax code and a name chosen so that no client matches. The invoice is
  // still imported, and only the flag tells the caller that the party is new.
  documents::DocHeader().PartitaIva = QStringLiteral("09999999999");
  documents::DocHeader().CodiceFisc.clear();
  documents::DocHeader().DestFattNom1 = QStringLiteral("Nuovo Market");
  documents::DocHeader().DestFattNom2.clear();
  const QString path = writeInvoice();
  ASSERT_TRUE(testing_support::ImportEuritmoInvoice(storage::ClientsArchive(), partyNotFound, path));
  EXPECT_TRUE(partyNotFound);
}

TEST_F(EuritmoReaderTest, DeliveryNoteReferencesBecomeLines) {
  SaveSender();
  // The fixture's own lines are dropped, so the list holds just the delivery note and the two
  // articles that follow it.
  documents::FreeDocumentLines();
  addDeliveryNote(QStringLiteral("DDT N. 71 DEL 10/03/2026 PV 8001234$14"));
  addLine(QStringLiteral("ACQ-05"), QStringLiteral("Acqua"), QStringLiteral("PZ"), 6, 1.5);
  addLine(QStringLiteral("ACQ-06"), QStringLiteral("Acqua frizzante"), QStringLiteral("PZ"), 6, 1.5);
  ASSERT_TRUE(exchange::ExportEdiDocument(documents::CurrentDocumentValue(), documents::DocParams(), true,
                                          exchange::kEdiInvoic));
  // The expected file name is spelled out here, with the document number right-aligned in five
  // positions ("   41").
  const QString path = filconadFolder + QStringLiteral("Pastificio FAT_2026_A_   41_Supermercati Bianchi");
  bool partyNotFound = false;
  ASSERT_TRUE(testing_support::ImportEuritmoInvoice(storage::ClientsArchive(), partyNotFound, path));
  const documents::ARTC* first = documents::Doc().CurrentDocLines;
  ASSERT_NE(first, nullptr);
  // The reference is rebuilt from the fields of the record rather than copied from the typed text,
  // so the spacing differs and the blanks that pad the store code stay.
  EXPECT_EQ(first->REC.DSCR, QStringLiteral("DDT N.71 del 10/03/2026; PV PV07    "));
  ASSERT_NE(first->Pasucc, nullptr);
  EXPECT_EQ(first->Pasucc->REC.CODART, QStringLiteral("ACQ-05"));
  // Both articles fall under the same delivery note, so it becomes one line and not two: one
  // reference plus two articles.
  EXPECT_EQ(documents::CountDocumentLines(), 3) << "the second NAD repeats the same delivery note";
}

TEST_F(EuritmoReaderTest, TheImportReadsEuritmoFiles) {
  const QString path = writeInvoice();
  // With this parameter off, the number expected below is the one in the file, 41.
  documents::DocParams().DocInitNumberOnEntry = false;
  bool newParty = true;
  ASSERT_TRUE(testing_support::ImportDocumentFile(storage::ClientsArchive(), newParty, path, exchange::kEdiFormat));
  EXPECT_FALSE(newParty);
  EXPECT_EQ(documents::DocHeader().ALFN_FATT2, QStringLiteral("41"));
}

// The sales import run saves the file as an invoice of its own by the invoice kind's parameters
// (its name): the editing session keeps its purchase invoice, its lines and its parameters.
TEST_F(EuritmoReaderTest, TheImportRunLeavesTheSessionsDocumentAndParameters) {
  const QString path = writeInvoice();
  // Both folders point to the test's own data folder, so parameters and documents are saved and
  // read there.
  core::WorkingFolders().DataFolder = core::WorkingFolders().SysFolder = dataFolder();
  for (int& c : core::Customisation().SeriesCounts) c = 12;
  // The invoice kind's parameters get a name of their own, which the imported document must carry
  // in NomeDoc; the session's parameters get a different one below, so a mix-up would show.
  documents::DocumentParameters invoice = documents::ReadDocumentParametersOf(1, 0);
  invoice.DocParamName = QStringLiteral("Fattura EDI");
  ASSERT_TRUE(documents::SaveDocumentParametersOf(invoice, documents::DocumentParametersFileNameOf(1, 0)));
  exchange_testing::PrepareUnattendedImport(1, false, exchange::kEdiFormat);
  const exchange_testing::HeldSession session;
  documents::AppendDescriptionLine(QStringLiteral("Riga del documento aperto"));
  documents::DocParams() = documents::ReadDocumentParametersOf(5, 1);
  documents::DocParams().DocParamName = QStringLiteral("Documento della sessione");
  // Taken after the session's line and parameters are set and before the run, so that any
  // difference afterwards comes from the import.
  const exchange_testing::SessionSnapshot before = exchange_testing::TakeSession(dataFolder());

  exchange::StartImport(path, QString(), false, false);
  // The imported invoice is saved as number 1 of 2026, while the file's number, 41, is kept in
  // ALFN_FATT2.
  const documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, 1});
  ASSERT_TRUE(read.document) << read.failure.toStdString();
  const documents::Rec_TestFatt2v& h = read.document->head();
  EXPECT_EQ(h.ALFN_FATT2, QStringLiteral("41"));
  EXPECT_EQ(h.PartitaIva, kChainVat);
  EXPECT_EQ(h.NomeDoc, QStringLiteral("Fattura EDI"));
  EXPECT_EQ(read.document->lines.count(), 2);
  session.expectKept();
  EXPECT_EQ(exchange_testing::TakeSession(dataFolder()), before);
}

}  // namespace

namespace euritmo_reader_damage {

// Damaged files: each refused with its reason, the document left empty, nothing saved.
TEST_F(EuritmoReaderTest, AFileWithoutTheRequiredRecordsIsRefusedWithItsReason) {
  const QString written = writeInvoice();
  QFile source(written);
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray good = source.readAll();
  source.close();
  // Splitting at LF leaves the CR at the end of each record, and an empty piece after the last
  // one. Adding '\n' to a non-empty piece therefore restores the full CR LF ending.
  const QList<QByteArray> records = good.split('\n');
  // Rebuilds the file leaving out the records that start with tag.
  const auto without = [&](const char* tag) {
    QByteArray out;
    for (const QByteArray& r : records)
      if (!r.isEmpty() && !r.startsWith(tag)) out += r + '\n';
    return out;
  };
  // Every DET record is cut to 120 characters and given its CR back, so that the length is the
  // only thing wrong with it.
  QByteArray shortDetail;
  for (const QByteArray& r : records)
    if (!r.isEmpty()) shortDetail += (r.startsWith("DET") ? r.left(120) + '\r' : r) + '\n';
  // The totals record with a field wider than the layout: every field after it would be read shifted.
  QByteArray longTotals;
  int totalsRow = 0;
  for (const QByteArray& r : records) {
    if (r.isEmpty()) continue;
    if (r.startsWith("TMA")) totalsRow = int(records.indexOf(r)) + 1;
    // Seven blanks go in before the CR, which takes the record from the 233 characters of the
    // layout to 240.
    longTotals += (r.startsWith("TMA") ? r.left(r.size() - 1) + QByteArray(7, ' ') + '\r' : r) + '\n';
  }
  QByteArray withControl = good;
  // Offset 10 in the record is position 11 in the message, which counts from 1.
  withControl[good.indexOf("DES") + 10] = '\x01';
  QByteArray lfOnly = good;
  lfOnly.replace("\r\n", "\n");
  QByteArray garbage;
  // The same bytes on every run. The first is 13 (i = 0), a CR with no LF after it, which the
  // check reports as a control character at position 1.
  for (int i = 0; i < 3000; ++i) garbage += char((i * 7919 + 13) % 256);
  struct Case {
    const char* name;
    QByteArray bytes;
    QString reason;
  };
  // Several files have more than one thing wrong, so the expected reasons also fix the order of
  // the checks. The 2,000 Q lack a CR LF as well, but the missing BGM is named; the header alone
  // lacks the TMA too, but the missing DET is named; the garbage has no BGM either, but its
  // control character is named.
  const QList<Case> cases = {
      {"truncated", good.left(good.indexOf("DES") + 40),
       QStringLiteral("il file è troncato: l'ultima riga non termina con CR LF")},
      {"no totals", without("TMA"), QStringLiteral("manca il record dei totali TMA")},
      {"short detail", shortDetail,
       QStringLiteral("riga 7: il record DET è troncato (120 caratteri, ne servono almeno 237)")},
      {"long totals", longTotals,
       QStringLiteral("riga %1: il record TMA è più lungo del tracciato (240 caratteri, al massimo 233): i suoi campi "
                      "sarebbero letti spostati")
           .arg(totalsRow)},
      {"control bytes", withControl, QStringLiteral("riga 8: carattere di controllo (codice 1) alla posizione 11")},
      {"LF only", lfOnly,
       QStringLiteral("riga 1: la riga non termina con CR LF (il file è stato trasferito come testo?)")},
      {"garbage", garbage, QStringLiteral("riga 1: carattere di controllo (codice 13) alla posizione 1")},
      {"0 bytes", QByteArray(), QStringLiteral("il file è vuoto")},
      {"header only", records[0] + '\n', QStringLiteral("il file non ha righe di dettaglio (record DET)")},
      {"2,000 Q", QByteArray(2000, 'Q'), QStringLiteral("manca il record di testata BGM all'inizio del file")},
  };
  const QString path = pathOf(QStringLiteral("ricevuta.edi"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Boxes left by the case before would break the count of exactly one below.
    port.clear();
    core::MessagesGlobals().LastErrorText.clear();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    // The check is called on the bytes directly, and then the import is expected to show the same
    // reason after its own "Errore: File [...] non importato: ".
    EXPECT_EQ(exchange::CheckEuritmoInvoicFile(c.bytes), c.reason);
    bool newParty = false;
    EXPECT_FALSE(testing_support::ImportDocumentFile(storage::ClientsArchive(), newParty, path, exchange::kEdiFormat));
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes()[0].text,
              QStringLiteral("Errore: File [") + path + QStringLiteral("] non importato: ") + c.reason);
    EXPECT_EQ(documents::Doc().CurrentDocLines, nullptr);
    EXPECT_TRUE(documents::DocHeader().PartitaIva.isEmpty());
    EXPECT_EQ(documents::DocHeader().TOT_FATTURA, 0);
  }
  EXPECT_EQ(exchange::CheckEuritmoInvoicFile(good), QString()) << "the whole file passes";
}

// A price written with a decimal comma is no number of the layout: the file is refused naming the
// row and the field, instead of an invoice line saved at price 0.
TEST_F(EuritmoReaderTest, ANumberThatCannotBeReadRefusesTheFile) {
  const QString path = writeInvoice();
  QByteArray bytes = fileBytes(path);
  // A sign and fifteen digits, the last three of them decimals: 1500 is the price 1.5. The AAA
  // after it keeps the search from stopping at another field with the same number.
  const qsizetype price = bytes.indexOf("+000000000001500AAA");
  ASSERT_GE(price, 0);
  // The new text is also 16 characters wide, so the fields after it keep their positions and only
  // this number is wrong.
  bytes.replace(price, 16, "+0000000001,5000");
  ASSERT_NO_FATAL_FAILURE(rewrite(path, bytes));
  bool newParty = false;
  EXPECT_FALSE(testing_support::ImportDocumentFile(storage::ClientsArchive(), newParty, path, exchange::kEdiFormat));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text.toStdString(),
            ("Errore: File [" + path +
             "] non importato: riga 7: nel record DET il numero alla posizione 222 non si può leggere "
             "(\"+0000000001,5000\")")
                .toStdString());
  EXPECT_EQ(documents::Doc().CurrentDocLines, nullptr);
  EXPECT_EQ(documents::DocHeader().TOT_FATTURA, 0);
}

// A priced line whose quantity is blank, or a total record whose document total holds a letter:
// the file is refused naming the row and the field, instead of an invoice saved for less than
// its total record says.
TEST_F(EuritmoReaderTest, AMissingQuantityOrATotalThatIsNoNumberRefusesTheFile) {
  const QString path = writeInvoice();
  const QByteArray good = fileBytes(path);
  // The search finds the CR LF before the record and + 2 steps over it. If nothing is found, -1 +
  // 2 gives 1, which is why the assertions below ask for more than 1.
  const qsizetype firstLine = good.indexOf("\r\nDET") + 2;
  const qsizetype totals = good.indexOf("\r\nTMA") + 2;
  ASSERT_GT(firstLine, 1);
  ASSERT_GT(totals, 1);
  // These two assertions tie the offsets to the layout: 183 holds 60.000 and 3 in the TMA holds
  // 164.700. If the writer moved a field, the test would stop here instead of damaging the wrong
  // one.
  ASSERT_EQ(good.mid(firstLine + 183, 16), "+000000000060000") << "the first line's quantity";
  ASSERT_EQ(good.mid(totals + 3, 16), "+000000000164700") << "the document total";
  struct Case {
    const char* name;
    qsizetype at;
    QByteArray field;
    QString reason;
  };
  // Offsets count from 0 and the messages from 1, so 183 is reported as position 184 and 3 as
  // position 4. The damaged total has the letter O where a digit belongs.
  const Case cases[] = {
      {"blank quantity", firstLine + 183, QByteArray(16, ' '),
       QStringLiteral("riga 7: nel record DET manca la quantità (posizione 184), obbligatoria")},
      {"letter in the total", totals + 3, "000000000164O700",
       QStringLiteral("riga %1: nel record TMA il numero alla posizione 4 non si può leggere (\"000000000164O700\")")
           .arg(good.left(totals).count('\n') + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.clear();
    core::MessagesGlobals().LastErrorText.clear();
    // The replacement is made on a copy, so each case starts from the whole file and carries just
    // its own damage.
    ASSERT_NO_FATAL_FAILURE(rewrite(path, QByteArray(good).replace(c.at, 16, c.field)));
    bool newParty = false;
    EXPECT_FALSE(testing_support::ImportDocumentFile(storage::ClientsArchive(), newParty, path, exchange::kEdiFormat));
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes()[0].text.toStdString(),
              (QStringLiteral("Errore: File [") + path + QStringLiteral("] non importato: ") + c.reason).toStdString());
    EXPECT_EQ(documents::Doc().CurrentDocLines, nullptr);
    EXPECT_EQ(documents::DocHeader().TOT_FATTURA, 0);
  }
}

// A line bills by its price or by its amount, either alone (the guide's shortest DET ends with the
// price): with a blank quantity it would be saved at nothing, so the file is refused naming the row.
// A line with neither (a text line) may leave its quantity blank.
TEST_F(EuritmoReaderTest, ALineWithAPriceOrAnAmountAloneNeedsItsQuantity) {
  const QString path = writeInvoice();
  const QByteArray good = fileBytes(path);
  const qsizetype firstLine = good.indexOf("\r\nDET") + 2;
  const qsizetype lineEnd = good.indexOf("\r\n", firstLine);
  ASSERT_GT(firstLine, 1);
  ASSERT_EQ(good.mid(firstLine + 183, 16), "+000000000060000") << "the first line's quantity";
  ASSERT_EQ(good.mid(firstLine + 221, 16), "+000000000001500") << "its price";
  // The amount has to be filled in as written; otherwise the case with only an amount left would
  // have nothing to bill.
  ASSERT_NE(good.mid(firstLine + 265, 16).trimmed(), "") << "its amount";
  // Takes positions counted from 1, as the messages give them, and blanks the 16 characters of
  // each field without changing the length of the record.
  const auto blanked = [&](std::initializer_list<int> positions) {
    QByteArray bytes = good;
    for (const int position : positions) bytes.replace(firstLine + position - 1, 16, QByteArray(16, ' '));
    return bytes;
  };
  QByteArray shortest = blanked({184});
  // Keeps 237 characters, which end exactly with the price (221 + 16), and the CR LF. That is also
  // the least a DET record may have.
  shortest.remove(firstLine + 237, lineEnd - firstLine - 237);
  const QString missing = QStringLiteral("riga 7: nel record DET manca la quantità (posizione 184), obbligatoria");
  const struct Case {
    const char* name;
    QByteArray bytes;
    QString reason;  // empty: imported
  } cases[] = {
      {"a price, a blank amount", blanked({184, 266}), missing},
      {"the guide's shortest record, a price", shortest, missing},
      {"an amount, a blank price", blanked({184, 222}), missing},
      {"neither: a text line", blanked({184, 222, 266}), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.clear();
    core::MessagesGlobals().LastErrorText.clear();
    ASSERT_NO_FATAL_FAILURE(rewrite(path, c.bytes));
    bool newParty = false;
    const bool imported =
        testing_support::ImportDocumentFile(storage::ClientsArchive(), newParty, path, exchange::kEdiFormat);
    if (!c.reason.isEmpty()) {
      EXPECT_FALSE(imported);
      ASSERT_EQ(port.boxes().size(), 1);
      EXPECT_EQ(
          port.boxes()[0].text.toStdString(),
          (QStringLiteral("Errore: File [") + path + QStringLiteral("] non importato: ") + c.reason).toStdString());
      EXPECT_EQ(documents::Doc().CurrentDocLines, nullptr);
      continue;
    }
    EXPECT_TRUE(imported);
    // No message is expected, although the first line now bills nothing and the total record still
    // says 164.70.
    EXPECT_TRUE(port.boxes().isEmpty()) << port.messageTexts().join(u'\n').toStdString();
    ASSERT_NE(documents::Doc().CurrentDocLines, nullptr);
    const documents::ARTC* first = documents::Doc().CurrentDocLines;
    EXPECT_EQ(first->REC.CODART, QStringLiteral("ACQ-05"));
    // The blank fields are read as 0, and the article code shows that the line itself was kept.
    EXPECT_EQ(first->REC.QTA1, 0);
    EXPECT_EQ(first->REC.PRZ, 0);
  }
}

// A file whose lines come to less than its total record says is imported and the user told,
// with the two totals and the file; the file as written, its lines and totals agreeing, is
// imported with nothing said.
TEST_F(EuritmoReaderTest, LinesThatDisagreeWithTheTotalRecordAreTold) {
  // The plain invoice and not writeInvoice(), whose discounts would already make the lines come to
  // less than the total record.
  const QString path = exportInvoice();
  const QByteArray written = fileBytes(path);
  // Invoice 42, whose first line bills 50 bottles where the file's totals were made for 60.
  QByteArray fewer = written;
  ASSERT_EQ(fewer.mid(115, 3), "41 ");
  fewer.replace(115, 2, "42");
  const qsizetype firstLine = fewer.indexOf("\r\nDET") + 2;
  // The quantity stands in the record twice, so both copies go from 60 to 50 and the record does
  // not contradict itself.
  for (const qsizetype at : {firstLine + 164, firstLine + 183}) {
    ASSERT_EQ(fewer.mid(at, 16), "+000000000060000");
    fewer.replace(at, 16, "+000000000050000");
  }
  const struct Case {
    const char* name;
    QByteArray bytes;
    QStringList told;
  } cases[] = {
      {"as written", written, {}},
      {"50 bottles billed for 60",
       fewer,
       {QStringLiteral("Errore: Verificare il totale del documento N.42 (Importato=164,70 <> Calcolato=146,40) su ") +
        core::SafeFileStem(QFileInfo(path).fileName())}},
  };
  core::WorkingFolders().DataFolder = core::WorkingFolders().SysFolder = dataFolder();
  exchange_testing::PrepareUnattendedImport(1, false, exchange::kEdiFormat);
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    port.clear();
    ASSERT_NO_FATAL_FAILURE(rewrite(path, c.bytes));
    exchange::StartImport(path, QString(), false, false);
    // All the box texts are joined, so the file as written must give an empty string: any message
    // at all fails the case.
    QStringList shown;
    for (const core::BoxRequest& box : port.boxes()) shown << box.text;
    EXPECT_EQ(shown.join(u'\n').toStdString(), c.told.join(u'\n').toStdString());
    // The runs save their invoices as numbers 1 and 2. The one that disagrees with its total is
    // saved too, with both its lines.
    const documents::DocumentReadResult read = documents::ReadDocument({1, 2026, 0, ++number});
    ASSERT_TRUE(read.document) << read.failure.toStdString();
    EXPECT_EQ(read.document->lines.count(), 2);
  }
}

}  // namespace euritmo_reader_damage
