// RiBa: the bank file read back whole (record order, widths, counts, totals, fitted fields),
// the receipts made from saved invoices, their joining and checks, the bank data file.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <utility>

#include "accounts/riba_bank_file.h"
#include "accounts/riba_data_files.h"
#include "accounts/riba_rows.h"
#include "core/clock.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "support/data_folder_test.h"

using namespace accounts;

namespace riba_test {

// Exercises the Ri.Ba. code from both ends: rows turned into a bank file, and saved invoices
// turned into rows. The file tests go through Write, which creates the file from the shared bank
// values, checks the message boxes and line widths, and hands back the records for At to pick
// fields from. The window tests save invoices with saveInvoice, call PrepareRibaWindow with a kind
// and a list of numbers, then read the state RibaWindow returns. Both the window and the document
// session are reached through global accessors, so a test must set the session after its last
// saveInvoice, which changes kind, year, number and header.
class RibaTest : public testing_support::DataFolderTest {
 protected:
  // The base set-up runs first. The bank list is positional: its 14 entries are indexes 0 to 13,
  // the blanks hold the place of optional values, and index 13 is the text expected at positions
  // 11-34 of record 20.
  void SetUp() override {
    DataFolderTest::SetUp();
    bank = {QStringLiteral("A1B2C"),
            QStringLiteral("03069"),
            {},
            {},
            QStringLiteral("03069"),
            QStringLiteral("01600"),
            {},
            {},
            QStringLiteral("01234567890"),
            QStringLiteral("Bianchi Utensili"),
            {},
            {},
            {},
            QStringLiteral("Bianchi Utensili S.p.A. Via Po 1 10100 Torino")};
  }
  // A receipt of amount cents to a debtor, fully filled.
  static QStringList Row(const QString& cents, const QString& debtor = QStringLiteral("Rossi Forniture S.r.l.")) {
    // Starts with every column blank, so the ones not filled below (0, 10, 12, 13) stay empty and
    // the tests see how blank optional fields are written. Error messages quote columns 3 and 5,
    // so changing these texts changes the expected boxes too.
    QStringList r(kRibaColumns);
    r[1] = QStringLiteral("31/12/2026");
    r[2] = cents;
    r[3] = QStringLiteral("Fattura N.7 del 12/12/2026");
    r[4] = QStringLiteral("7");
    r[5] = debtor;
    r[6] = QStringLiteral("RSSMRA80A01F205X");
    r[7] = QStringLiteral("Via Roma 12");
    r[8] = QStringLiteral("20121");
    r[9] = QStringLiteral("Milano MI");
    r[11] = QStringLiteral("05034");
    r[14] = QStringLiteral("72601");
    return r;
  }
  // Writes the file and checks every box the run showed: a right file shows only the last one.
  QStringList Write(QList<QStringList> rows, const QStringList& earlierBoxes = {}) {
    // The name is given without an extension while the file is read back as riba.txt, so
    // CreateRibaFile is also expected to add ".txt".
    RibaFileInput input{.fileName = pathOf(QStringLiteral("riba")),
                        .bankData = bank,
                        .rows = std::move(rows),
                        .creationDate = QStringLiteral("13/12/2026"),
                        .supportName = QStringLiteral("Supporto 1")};
    EXPECT_TRUE(CreateRibaFile(input));
    // The comparison covers each box since the port was last cleared, in order, with the closing
    // box last. A second Write in the same test would therefore have to list the first one's boxes
    // as earlier ones.
    EXPECT_EQ(BoxTexts(), earlierBoxes + QStringList{QStringLiteral("Creazione file per la Banca terminata")});
    QFile file(pathOf(QStringLiteral("riba.txt")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Where char is signed, a byte of 128 or more is negative, so one comparison rejects both
    // accented letters and NUL bytes.
    EXPECT_TRUE(std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return c > 0; })) << "plain ASCII";
    // The last record ends with CR LF too, so the split leaves an empty string after it. That one
    // is dropped, or it would fail the width check and add one to the record counts.
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    lines.removeLast();
    for (const QString& line : lines) EXPECT_EQ(line.size(), kRibaRecordWidth) << line.toStdString();
    return lines;
  }
  // Positions count from 1 and both ends are included, as in a record layout table: At(line, 14,
  // 19) becomes mid(13, 6), six characters.
  static QString At(const QString& line, int from, int to) { return line.mid(from - 1, to - from + 1); }
  // Invoice n of 2026 (of the kind: a sale, else a purchase) to client 7 with the deadlines text,
  // saved through the editing session.
  static void saveInvoice(int n, const QString& deadlines, int kind = 1, int year = 2026) {
    // Kind and year are set before the header is cleared and the key prepared, so that the session
    // is already on the right archive when the new document is built.
    documents::Doc().CurrentDocKind = kind;
    documents::Doc().CurrentDocYear = year;
    documents::ClearDocumentHeader();
    documents::Rec_TestFatt2v& h = documents::DocHeader();
    h.NUM_FATT = n;
    h.ALFN_FATT2 = QString::number(n);
    // Day and month are fixed at 12/12, which is why the expected receipts read "del 12/12/2026"
    // for any invoice number.
    h.DGG = 12, h.DMM = 12, h.DAA = quint16(year);
    h.NomeDoc = QStringLiteral("Fattura");
    h.NOMECLIFATT = 7;
    h.PartitaIva = QStringLiteral("01234567890");
    // The deadlines text is a count followed by date and amount pairs, each closed by a bar:
    // "1|31/01/2027|12,50|" is one instalment of 12,50 euro.
    h.sScadDoc = deadlines;
    documents::Doc().CurrentDocNumber = n;
    documents::PrepareNewDocumentKey();
    // The client goes into the key as well as the header, after PrepareNewDocumentKey, so that the
    // key being saved names client 7.
    documents::Doc().CurrentDocKey.REC.NOMECLIFATT = 7;
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
    // last number is not updated, but the calling test goes on.
    ASSERT_TRUE(documents::SaveCurrentDocument(false));
    documents::UpdateLastDocumentNumber();
  }
  QStringList BoxTexts() const {
    QStringList texts;
    for (const core::BoxRequest& box : port.boxes()) texts.append(box.text);
    return texts;
  }

  QStringList bank;
};

// One wholly blank row stands for an empty grid and must make no receipt. The trailer still counts
// itself and the header, hence 0000002 records beside zero receipts and zero totals.
TEST_F(RibaTest, AFileWithoutReceiptsHoldsOnlyTheHeaderAndTheTrailer) {
  const QStringList lines = Write({QStringList(kRibaColumns)});
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(At(lines[0], 1, 3), QStringLiteral(" IB"));
  EXPECT_EQ(At(lines[0], 14, 19), QStringLiteral("131226"));
  EXPECT_EQ(At(lines[0], 114, 114), QStringLiteral("E"));
  EXPECT_EQ(At(lines[1], 2, 3), QStringLiteral("EF"));
  EXPECT_EQ(At(lines[1], 46, 52), QStringLiteral("0000000"));
  EXPECT_EQ(At(lines[1], 53, 67), QString(15, QLatin1Char('0')));
  EXPECT_EQ(At(lines[1], 68, 82), QString(15, QLatin1Char('0')));
  EXPECT_EQ(At(lines[1], 83, 89), QStringLiteral("0000002"));
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("Creazione file per la Banca terminata")));
}

TEST_F(RibaTest, ThreeReceiptsGiveTwentyThreeRecordsWithEveryFieldInPlace) {
  // The name has 75 characters against two fields of 30, and each stretch has its own letter, so
  // the checks on record 30 show exactly where it is cut.
  const QString longName =
      QString(30, QLatin1Char('A')) + QString(30, QLatin1Char('B')) + QString(15, QLatin1Char('C'));
  const QStringList lines =
      Write({Row(QStringLiteral("1250"), longName), Row(QStringLiteral("2000")), Row(QStringLiteral("750"))});
  // Each receipt takes seven records, so three give 21, and the header and trailer make 23.
  ASSERT_EQ(lines.size(), 23);
  const QStringList types = {QStringLiteral("14"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"),
                             QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("70")};
  // The header is lines[0], hence i + 1. The remainder picks the record type and the quotient the
  // receipt: i = 8 is lines[10 - 1], type 20 of receipt 0000002.
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(At(lines[i + 1], 2, 3), types[i % 7]) << i;
    EXPECT_EQ(At(lines[i + 1], 4, 10), QStringLiteral("000000%1").arg(i / 7 + 1)) << i;
  }
  const QString& r14 = lines[1];
  EXPECT_EQ(At(r14, 23, 28), QStringLiteral("311226"));
  EXPECT_EQ(At(r14, 29, 33), QStringLiteral("30000"));
  EXPECT_EQ(At(r14, 34, 46), QStringLiteral("0000000001250"));
  EXPECT_EQ(At(r14, 47, 47), QStringLiteral("-"));
  EXPECT_EQ(At(r14, 75, 79), QStringLiteral("00000")) << "a blank optional numeric field is zeros";
  EXPECT_EQ(At(r14, 97, 97), QStringLiteral("4"));
  EXPECT_EQ(At(r14, 120, 120), QStringLiteral("E"));
  EXPECT_EQ(At(lines[2], 11, 34), bank[13].left(24));
  EXPECT_EQ(At(lines[3], 11, 40), QString(30, QLatin1Char('A')));
  EXPECT_EQ(At(lines[3], 41, 70), QString(30, QLatin1Char('B'))) << "the last 15 characters are lost";
  EXPECT_EQ(At(lines[6], 56, 65), QStringLiteral("0000000000"));
  EXPECT_EQ(At(lines[6], 66, 71), QStringLiteral("000000")) << "a blank authorisation date";
  EXPECT_EQ(At(lines[7], 101, 103), QStringLiteral("000"));
  const QString& ef = lines.last();
  EXPECT_EQ(At(ef, 46, 52), QStringLiteral("0000003"));
  // Amounts are whole cents: 1250 + 2000 + 750 = 4000, padded with zeros to the 15 positions of
  // the total.
  EXPECT_EQ(At(ef, 53, 67), QStringLiteral("000000000004000"));
  EXPECT_EQ(At(ef, 83, 89), QStringLiteral("0000023"));
}

// A non-positive amount drops its own receipt but does not stop the file. The one left gives 7
// records plus header and trailer, 9, so the trailer must count what was written and not the rows
// passed in.
TEST_F(RibaTest, ACreditNoteReceiptIsReportedAndLeftOutOfTheFileAndItsCounts) {
  const QStringList lines =
      Write({Row(QStringLiteral("1250")), Row(QStringLiteral("-1250"))},
            {QStringLiteral(
                "Errore: Importo non positivo (-1250) della Ri.Ba. di Rossi Forniture S.r.l.: esclusa dal file")});
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(At(lines.last(), 46, 52), QStringLiteral("0000001"));
  EXPECT_EQ(At(lines.last(), 83, 89), QStringLiteral("0000009"));
  EXPECT_FALSE(lines.join(QString()).contains(QStringLiteral("-1250")));
}

// A missing mandatory field names the receipt and the client whose data to fill.
TEST_F(RibaTest, AMissingBankCodeNamesTheReceiptAndItsClient) {
  // The faulty receipt is placed second and has its own debtor, so the message proves it names the
  // right row, counted from 1, and the right client. A blank mandatory field is only reported:
  // Write still expects the file to be finished, with full-width records.
  QStringList row = Row(QStringLiteral("1250"), QStringLiteral("Bianchi Ferramenta S.n.c."));
  row[11].clear();
  Write({Row(QStringLiteral("900")), row},
        {QStringLiteral("Errore: Codice ABI campo obbligatorio [14], riga 2 (Fattura N.7 del 12/12/2026), cliente "
                        "Bianchi Ferramenta S.n.c.")});
}

// 3000000000 cents is 30 million euro, beyond the 2147483647 a signed 32-bit integer can hold.
// Both the amount field and the running total, 3000001250, therefore need a wider type.
TEST_F(RibaTest, AReceiptAboveTwentyOneMillionEuroCountsWholeInTheTotal) {
  const QStringList lines = Write({Row(QStringLiteral("3000000000")), Row(QStringLiteral("1250"))});
  ASSERT_EQ(lines.size(), 16);
  EXPECT_EQ(At(lines[1], 34, 46), QStringLiteral("0003000000000"));
  EXPECT_EQ(At(lines.last(), 53, 67), QStringLiteral("000003000001250"));
}

TEST_F(RibaTest, NamesOutsideAsciiAreWrittenInPlainLetters) {
  // The replacement may be longer than the original: ß becomes ss and Œ becomes OE, so 19
  // characters turn into 20 here. Padding and cutting have to come after it, or the record would
  // lose its fixed width.
  bank[13] = QStringLiteral("Società Nörd Straße");
  QStringList row = Row(QStringLiteral("1250"), QStringLiteral("Città di Forlì – Œuvre"));
  row[9] = QStringLiteral("Forlì FC");
  const QStringList lines = Write({row});
  EXPECT_EQ(At(lines[2], 11, 34), QStringLiteral("Societa Nord Strasse").leftJustified(24));
  EXPECT_EQ(At(lines[3], 11, 40), QStringLiteral("Citta di Forli - OEuvre").leftJustified(30));
  EXPECT_EQ(At(lines[4], 46, 70), QStringLiteral("Forli FC").leftJustified(25));
  EXPECT_EQ(RibaPlainText(QStringLiteral("Perché 5€ «sì»")), QStringLiteral("Perche 5EUR \"si\""));
}

// A value that cannot go into the file as it is stops the whole file, naming the row, its
// document and the field; a file written before stays as it was.
TEST_F(RibaTest, ANumberTooLongOrAnImpossibleDueDateRefusesTheFile) {
  // Each case spoils one column of an otherwise good row. The numbers are one digit over their
  // field, 14 digits for 13 and 11 for 10, so they sit right at the limit.
  struct Case {
    const char* name;
    int column;
    QString value;
    QString reason;
  };
  const QString place = QStringLiteral("riga 2 (Fattura N.7 del 12/12/2026), cliente Rossi Forniture S.r.l.");
  const QList<Case> cases = {
      {"due date", 1, QStringLiteral("31/02/2027"),
       QStringLiteral("Data pagamento impossibile (31/02/2027), ") + place},
      {"amount", 2, QStringLiteral("12345678901234"),
       QStringLiteral("Il valore 12345678901234 non entra nel campo importo [14] di 13 cifre, ") + place},
      {"receipt number", 14, QStringLiteral("12345678901"),
       QStringLiteral("Il valore 12345678901 non entra nel campo numero ricevuta [51] di 10 cifre, ") + place},
  };
  // The old content acts as a marker: if a refused run had opened the target for writing before
  // checking all rows, "previous" would be gone.
  ASSERT_TRUE(core::WriteTextLines(pathOf(QStringLiteral("riba.txt")), {QStringLiteral("previous")}));
  for (const Case& c : cases) {
    // Without clearing, the boxes of the case before would still be in the list, and the exact
    // comparison below would fail.
    port.clear();
    QStringList bad = Row(QStringLiteral("2000"));
    bad[c.column] = c.value;
    // The good row comes first, so the refusal has to happen when an acceptable receipt has
    // already been met, and the message has to say row 2.
    RibaFileInput input{.fileName = pathOf(QStringLiteral("riba")),
                        .bankData = bank,
                        .rows = {Row(QStringLiteral("1250")), bad},
                        .creationDate = QStringLiteral("13/12/2026"),
                        .supportName = QStringLiteral("Supporto 1")};
    EXPECT_FALSE(CreateRibaFile(input)) << c.name;
    EXPECT_EQ(BoxTexts(),
              QStringList{QStringLiteral("Errore: ") + c.reason + QStringLiteral("\nFile per la Banca non creato")})
        << c.name;
    QStringList kept;
    ASSERT_TRUE(core::ReadTextLines(pathOf(QStringLiteral("riba.txt")), kept));
    EXPECT_EQ(kept, QStringList{QStringLiteral("previous")}) << c.name;
  }
}

TEST_F(RibaTest, ABankFileThatCannotBeWrittenIsReportedAndNotRecordedAsCreated) {
  // An empty list of documents is enough here, since the outcome depends on the path and not on
  // the receipts.
  PrepareRibaWindow(1, QString());
  RibaWindow().bank.values = bank;
  RibaWindow().bank.fileName = QStringLiteral("/nonexistent/folder/riba.txt");
  EXPECT_FALSE(CreateRibaBankFile());
  EXPECT_FALSE(RibaWindow().fileCreated);
  EXPECT_TRUE(RibaHistoryLine().isEmpty());
  // Stops the test when there is no box, because last() must not be called on an empty list.
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("/nonexistent/folder/riba.txt")));

  // The same window is used again after the failure, so a failed attempt must not prevent a later
  // one. Only now may the history line be filled.
  RibaWindow().bank.fileName = pathOf(QStringLiteral("banca"));
  EXPECT_TRUE(CreateRibaBankFile());
  EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral("banca.txt"))));
  EXPECT_TRUE(RibaHistoryLine().startsWith(QStringLiteral("Creato il file delle Ri.Ba. per i documenti (")));
  // The name decides which bank data file closing the window saves to, so it is set before
  // CloseRibaWindow. The log and that file are checked afterwards.
  RibaWindow().bankDataName = QStringLiteral("Banca");
  CloseRibaWindow(false);
  QStringList log;
  ASSERT_TRUE(core::ReadTextLines(core::WorkingFolders().ArchivesFolder.file(QStringLiteral("StRiBa.log")), log));
  EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("Creato il file delle Ri.Ba.")))
      << "shown by \"Storico\"";
  EXPECT_TRUE(QFile::exists(RibaBankDataFile(QStringLiteral("Banca")))) << "the bank data saved on closing";
}

TEST_F(RibaTest, InstalmentsBecomeReceiptsThatJoinPerDebtorAndDate) {
  // Client 7 is the party saveInvoice puts on its invoices, so the clients archive must hold it
  // before the receipts are made.
  storage::PArchivio clients = storage::ClientsArchive();
  clients->NUMARCH = 1;
  storage::NewElementAtEnd(clients, 7, 1);
  saveInvoice(41, QStringLiteral("3|31/01/2027|12,50|28/02/2027|10|31/03/2027|10|"));
  saveInvoice(42, QStringLiteral("1|31/01/2027|5|"));
  PrepareRibaWindow(1, QStringLiteral("41-42/2026"));
  RibaWindowState& w = RibaWindow();
  // The receipt number joins the invoice number, two digits of the year and two of the instalment:
  // 41, 26 and 01 give 412601.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w.detail[i][14], QStringLiteral("41260%1").arg(i + 1));
  EXPECT_EQ(w.detail[0][2], QStringLiteral("1250"));
  EXPECT_EQ(w.detail[0][3], QStringLiteral("Fattura N.41 del 12/12/2026"));
  // Invoice 42 follows directly after the three instalments of 41, in the fourth row, with its
  // instalment count starting again at 01.
  EXPECT_EQ(w.detail[3][14], QStringLiteral("422601"));
  EXPECT_TRUE(w.totalText.endsWith(QStringLiteral("su 4 RiBa")));

  // Rows 0 and 3 share debtor and date, so 1250 + 500 = 1750 lands in the first of them, the two
  // descriptions are joined and the other row is blanked. The grid keeps its rows, so receipts are
  // told by a filled amount, not by the number of lines.
  MergeRibaRows();
  EXPECT_EQ(w.detail[0][2], QStringLiteral("1750")) << "12,50 and 5 on 31/01/2027";
  EXPECT_EQ(w.detail[0][3], QStringLiteral("Fattura N.41 del 12/12/2026 Fattura N.42 del 12/12/2026"));
  EXPECT_TRUE(w.detail[3][2].isEmpty());
  EXPECT_TRUE(w.totalText.endsWith(QStringLiteral("su 3 RiBa")));
}

// A listed document that gives the bank nothing to collect (no instalment, or none above zero) is
// named, once for the whole list, before the window shows the others' receipts.
TEST_F(RibaTest, TheListedDocumentsWithNothingToCollectAreNamed) {
  storage::PArchivio clients = storage::ClientsArchive();
  clients->NUMARCH = 1;
  storage::NewElementAtEnd(clients, 7, 1);
  saveInvoice(41, QStringLiteral("1|31/01/2027|12,50|"));
  saveInvoice(42, QString());
  // Two instalments, but of 0 and -5: having deadlines is not enough, at least one must be above
  // zero.
  saveInvoice(43, QStringLiteral("2|31/01/2027|0|28/02/2027|-5|"));
  // The list is deliberately out of order. The box follows the order of the list, 42 then 43, and
  // skips 41, which has a receipt.
  PrepareRibaWindow(1, QStringLiteral("42-41-43"));
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Attenzione: Nessuna rata da incassare con Ri.Ba. per:\n"
                                                   "Fattura N.42 del 12/12/2026\nFattura N.43 del 12/12/2026\n"
                                                   "Le rate sono quelle della pagina \"Scadenze\" del documento, "
                                                   "calcolate dal suo codice scadenze o scritte a mano.")});
  EXPECT_TRUE(RibaWindow().totalText.endsWith(QStringLiteral("su 1 RiBa")));
  port.clear();
  // A box repeated within 3 seconds is not shown, so without moving the clock a wrongly repeated
  // warning could be hidden and the empty list would prove nothing.
  core::AdvanceClock(5000);
  PrepareRibaWindow(1, QStringLiteral("41"));
  EXPECT_EQ(BoxTexts(), QStringList{}) << "every listed document has a receipt";
}

// The listed invoices are read as values: the document being edited keeps its number and header,
// and a number with no invoice is said with the read's message and makes no receipt.
TEST_F(RibaTest, TheListedInvoicesAreReadLeavingTheDocumentBeingEditedAsItWas) {
  storage::PArchivio clients = storage::ClientsArchive();
  clients->NUMARCH = 1;
  storage::NewElementAtEnd(clients, 7, 1);
  saveInvoice(41, QStringLiteral("1|31/01/2027|12,50|"));
  // Builds an edit in progress that exists only in memory: nothing is saved after this point, so
  // reading an invoice through the session would overwrite these values and show up below. Client
  // 12 differs from the invoices' client 7 for the same reason.
  documents::Doc().CurrentDocNumber = 50;
  documents::DocHeader().DestFattNom1 = QStringLiteral("In modifica");
  documents::DocHeader().sScadDoc = QStringLiteral("1|28/02/2027|99|");
  documents::DocHeader().NOMECLIFATT = 12;
  documents::Doc().CurrentDocKey.REC.NOMECLIFATT = 12;
  // The dash separates entries and does not mean a range: 41 and 43 are read, and 42, which does
  // not exist either, is not mentioned in the box.
  PrepareRibaWindow(1, QStringLiteral("41-43/2026/A"));
  const RibaWindowState& w = RibaWindow();
  EXPECT_EQ(w.detail[0][2], QStringLiteral("1250"));
  EXPECT_TRUE(w.totalText.endsWith(QStringLiteral("su 1 RiBa")));
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Errore: Il documento N.43 non esiste")});
  EXPECT_EQ(documents::Doc().CurrentDocNumber, 50);
  EXPECT_EQ(documents::DocHeader().DestFattNom1, QStringLiteral("In modifica"));
  EXPECT_EQ(documents::DocHeader().sScadDoc, QStringLiteral("1|28/02/2027|99|"));
  EXPECT_EQ(documents::DocHeader().NOMECLIFATT, 12) << "the receipts' debtor is not the edited document's party";
  EXPECT_EQ(documents::Doc().CurrentDocKey.REC.NOMECLIFATT, 12);
}

// A receipt names its invoice by the number the invoices of its series show, whatever series,
// numbered otherwise, the session is on.
TEST_F(RibaTest, AReceiptNamesItsInvoiceAsItsSeriesNumbersIt) {
  storage::PArchivio clients = storage::ClientsArchive();
  clients->NUMARCH = 1;
  storage::NewElementAtEnd(clients, 7, 1);
  // A precondition of the test: series A must show the alphanumeric number, or the "41/S" expected
  // at the end could not appear.
  ASSERT_TRUE(documents::ReadDocumentParametersOf(1, 0).DocAlphanumericNumber);
  saveInvoice(41, QStringLiteral("1|31/01/2027|12,50|"));
  // saveInvoice writes the alphanumeric number equal to the internal one, so the invoice is read
  // back and saved again as "41/S". Only then can the two ways of numbering be told apart.
  documents::Doc().CurrentDocNumber = 41;
  ASSERT_TRUE(documents::ReadCurrentDocument());
  documents::DocHeader().ALFN_FATT2 = QStringLiteral("41/S");
  ASSERT_TRUE(documents::SaveCurrentDocument(false));
  // Series B numbers its invoices by the internal number.
  documents::DocumentParameters seriesB = documents::ReadDocumentParametersOf(1, 1, documents::NewLayouts::WriteToFile);
  seriesB.DocAlphanumericNumber = false;
  ASSERT_TRUE(documents::SaveDocumentParametersOf(seriesB, seriesB.DocParamFileName));
  // The session is left on series B, which shows internal numbers. If its setting were used for an
  // invoice of series A, the receipt would say N.41.
  documents::SetCurrentSeriesIndex(1);
  PrepareRibaWindow(1, QStringLiteral("41/2026/A"));
  EXPECT_EQ(RibaWindow().detail[0][3], QStringLiteral("Fattura N.41/S del 12/12/2026"));
}

// The receipts are made from the documents of the list's kind, not from those of the kind the
// editor holds; a bare number is of the working year (here 2025, the reference date's) and the
// kind's default series, not of the editor's year.
TEST_F(RibaTest, TheReceiptsAreReadAsDocumentsOfTheListsKind) {
  storage::PArchivio clients = storage::ClientsArchive();
  clients->NUMARCH = 1;
  storage::NewElementAtEnd(clients, 7, 1);
  // Three documents share number 41 and differ in kind or year, each with its own amount, so the
  // cents in the grid tell which one was read: 1250, 9900 or 700.
  saveInvoice(41, QStringLiteral("1|31/01/2027|12,50|"), 1, 2025);
  saveInvoice(41, QStringLiteral("1|28/02/2027|99|"), 5, 2025);
  saveInvoice(41, QStringLiteral("1|31/03/2027|7|"), 1, 2026);
  core::ReferenceDateGlobals().TodayYear = 2025;  // the working year the test is about
  // The editor is put on a kind and a year that neither list should use. Reading by the editor's
  // year would give the 700 cents of 2026.
  documents::Doc().CurrentDocKind = 4;
  documents::Doc().CurrentDocYear = 2026;
  // The reference is taken once and stays good through both calls, since PrepareRibaWindow refills
  // the same window state.
  const RibaWindowState& w = RibaWindow();
  PrepareRibaWindow(5, QStringLiteral("41"));
  EXPECT_EQ(BoxTexts(), QStringList{});
  EXPECT_EQ(w.detail[0][1], QStringLiteral("28/02/2027"));
  EXPECT_EQ(w.detail[0][2], QStringLiteral("9900"));
  PrepareRibaWindow(1, QStringLiteral("41"));
  EXPECT_EQ(w.detail[0][1], QStringLiteral("31/01/2027"));
  EXPECT_EQ(w.detail[0][2], QStringLiteral("1250"));
  EXPECT_EQ(BoxTexts(), QStringList{});
}

// A listed number is read in the year and series it gives; a bare one in those of the entry before
// it, and the first in the working year (2026) and the kind's first series, whatever year (2025)
// and series (B) the editor is on.
TEST_F(RibaTest, AListedNumberIsReadInItsOwnYearAndSeries) {
  storage::PArchivio clients = storage::ClientsArchive();
  clients->NUMARCH = 1;
  storage::NewElementAtEnd(clients, 7, 1);
  // Each pairing of series and year gets its own amount: A 2025 is 100 cents, A 2026 is 200, B
  // 2025 is 300 and B 2026 is 400.
  documents::SetCurrentSeriesIndex(0);
  saveInvoice(41, QStringLiteral("1|31/01/2026|1|"), 1, 2025);
  saveInvoice(41, QStringLiteral("1|31/01/2027|2|"), 1, 2026);
  documents::SetCurrentSeriesIndex(1);
  saveInvoice(41, QStringLiteral("1|28/02/2026|3|"), 1, 2025);
  saveInvoice(41, QStringLiteral("1|28/02/2027|4|"), 1, 2026);
  documents::Doc().CurrentDocYear = 2025;
  // The first case expects 200, the invoice of 2026, so the working year is checked before relying
  // on it.
  ASSERT_EQ(core::TodayYear(), 2026);
  struct Case {
    const char* list;
    const char* cents;
  };
  // In the last list 41/2025 has no entry before it and takes the first series, 100; 41/2026/B
  // gives 400; the bare 41 inherits both year and series, 400 again; 41/2025/A returns to 100.
  // Repeated entries make separate receipts, as nothing joins them here.
  const Case cases[] = {{"41", "200"},
                        {"41/2025", "100"},
                        {"41/2026/B", "400"},
                        {"41/2025/B-41", "300 300"},
                        {"41/2025-41/2026/B-41-41/2025/A", "100 400 400 100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ASSERT_EQ(documents::GetCurrentSeriesIndex(), 1) << "the editor stays on series B";
    PrepareRibaWindow(1, QString::fromLatin1(c.list));
    QStringList cents;
    // The grid has blank lines beyond the receipts, so only rows with an amount are collected.
    for (const QStringList& line : RibaWindow().detail)
      if (!line[2].isEmpty()) cents << line[2];
    EXPECT_EQ(cents.join(u' ').toStdString(), c.cents);
    EXPECT_EQ(BoxTexts(), QStringList{});
  }
}

TEST_F(RibaTest, TypedValuesFollowTheirDefinitions) {
  PrepareRibaWindow(1, QString());
  RibaWindowState& w = RibaWindow();
  // The edits below are judged by these definitions, so the test stops if they were not loaded.
  ASSERT_GE(w.detailDefinitions.size(), kRibaColumns + 1) << "the installed definitions";
  ASSERT_EQ(w.bank.values.size(), kRibaBankData);
  w.detail[3] = Row(QStringLiteral("1000"));
  w.detail[4][2] = QStringLiteral("500");
  EXPECT_EQ(EditRibaDetailCell(5, 7, QStringLiteral("+")), QStringLiteral("Via Roma 12")) << "line 5 copies line 4";
  // Amounts are whole cents, so 12,6 is rounded to 13.
  EXPECT_EQ(EditRibaDetailCell(5, 2, QStringLiteral("12,6")), QStringLiteral("13"));
  // A wrong number is reported but comes back as typed, so callers cannot take the returned text
  // as already valid.
  EXPECT_EQ(EditRibaBankValue(2, QStringLiteral("abc")), QStringLiteral("abc"));
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("Numero \"abc\" errato")));
  EditRibaDetailCell(5, 8, QStringLiteral("201210"));
  QStringList texts;
  for (const core::BoxRequest& box : port.boxes()) texts.append(box.text);
  EXPECT_TRUE(texts.join(QLatin1Char('\n')).contains(QStringLiteral("Lunghezza errata [201210]")))
      << texts.join(QLatin1Char('\n')).toStdString();
}

TEST_F(RibaTest, TheBankDataFileKeepsTheOptionsAndTheValues) {
  // The name is reduced to something usable as a file name: folder, extension and brackets are
  // removed.
  EXPECT_EQ(RibaBankDataName(QStringLiteral("/tmp/banche/Banca Intesa (2).drb")), QStringLiteral("Banca Intesa 2"));
  RibaBankData data;
  data.stampHours = true;
  data.supportName = QStringLiteral("Creato alle 10:00:00");
  data.fileName = QStringLiteral("riba.txt");
  data.mergeSameDebtor = true;
  data.values = {QStringLiteral("A1B2C"), QStringLiteral("03069"), QStringLiteral("x")};
  ASSERT_TRUE(SaveRibaBankData(QStringLiteral("Intesa"), data));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(RibaBankDataFile(QStringLiteral("Intesa")), lines));
  EXPECT_EQ(lines[0], QStringLiteral("Vers-06-05"));
  EXPECT_EQ(lines[1], QString()) << "the hours are stamped at loading";
  EXPECT_EQ(lines[5], QStringLiteral("1"));
  EXPECT_EQ(lines[36], QStringLiteral("#{@]"));

  RibaBankData loaded;
  // The size of the list passed in decides how many values are loaded. The file holds three: a
  // list of 2 takes the first two, and a list of 5 gets the third and blanks after it.
  loaded.values = QStringList(2);
  ASSERT_TRUE(LoadRibaBankData(QStringLiteral("Intesa"), loaded));
  EXPECT_TRUE(loaded.stampHours);
  // Only the beginning is compared, because the time is put in at loading and differs from the
  // 10:00:00 that was saved.
  EXPECT_TRUE(loaded.supportName.startsWith(QStringLiteral("Creato alle ")));
  EXPECT_EQ(loaded.values, (QStringList{QStringLiteral("A1B2C"), QStringLiteral("03069")})) << "extra lines ignored";
  loaded.values = QStringList(5);
  ASSERT_TRUE(LoadRibaBankData(QStringLiteral("Intesa"), loaded));
  EXPECT_EQ(loaded.values[2], QStringLiteral("x"));
  EXPECT_TRUE(loaded.values[4].isEmpty());

  // A file that cannot be written is reported and the old one stays.
  ASSERT_TRUE(QDir().mkpath(RibaBankDataFile(QStringLiteral("Bloccata"))));
  EXPECT_FALSE(SaveRibaBankData(QStringLiteral("Bloccata"), data));
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("non sono stati salvati")));
  EXPECT_FALSE(LoadRibaBankData(QString(), loaded)) << "no name, no file";
}

// A definitions file whose counts are beyond its lines (9999 rows of 9999 columns would be a
// hundred million cells) is a damaged file: told, and the grid stays empty; so is each count on
// its own, with none of the other (no rows of 1e99, read as two thousand million, columns). A
// negative count is no size either: the file is read as holding no cell.
TEST_F(RibaTest, DefinitionCountsBeyondTheFileOrNegativeAreADamagedFile) {
  struct Case {
    const char* rows;
    const char* columns;
    bool told;
  };
  // The file has two value lines after the counts. The pair -2 and -1 is there because its product
  // is 2, which would match those lines if only the product were checked.
  const Case cases[] = {{"9999", "9999", true}, {"0", "1e99", true}, {"1e99", "0", true}, {"0", "6", true},
                        {"-2", "-1", false},    {"2", "-3", false},  {"-3", "2", false}};
  const QString path = pathOf(QStringLiteral("RiBaDett.txt"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rows) + " x " + c.columns);
    port.clear();
    core::AdvanceClock(5000);  // the same box is not shown twice within 3 seconds
    ASSERT_TRUE(core::WriteTextLines(path, {QStringLiteral("Definizioni"), QString::fromLatin1(c.rows),
                                            QString::fromLatin1(c.columns), QStringLiteral("a"), QStringLiteral("b")}));
    // The grid starts with 3 rows of 2 cells, so the zero expected below shows that loading clears
    // old content and does not merely add nothing.
    RibaDefinitions grid(3, QStringList(2));
    LoadRibaFieldDefinitions(grid, path);
    // Cells are counted, not rows, because rows without columns are acceptable as an empty grid.
    qsizetype cells = 0;
    for (const QStringList& row : grid) cells += row.size();
    EXPECT_EQ(cells, 0);
    EXPECT_EQ(BoxTexts(),
              c.told ? QStringList{QStringLiteral("Errore: File parametri errato\n") + path} : QStringList());
  }
}

TEST_F(RibaTest, TheSummarySortsByPaymentDateThenDebtorKeepingItsNumbers) {
  PrepareRibaWindow(1, QString());
  RibaWindowState& w = RibaWindow();
  // As text "28/02/2027" comes before "31/01/2027", and Alfa is also first by name. Only a
  // comparison as real dates puts it last, while the two equal dates leave Beta and Gamma to the
  // debtor order.
  const QStringList dates = {QStringLiteral("28/02/2027"), QStringLiteral("31/01/2027"), QStringLiteral("31/01/2027")};
  const QStringList debtors = {QStringLiteral("Alfa"), QStringLiteral("Gamma"), QStringLiteral("Beta")};
  for (int i = 0; i < 3; ++i) {
    w.summary[i][0] = QString::number(i + 1);
    w.summary[i][1] = dates[i];
    w.summary[i][3] = QStringLiteral("Fattura N.%1").arg(i + 1);
    w.summary[i][4] = debtors[i];
  }
  SortRibaSummary();
  EXPECT_EQ(w.summary[0][4], QStringLiteral("Beta"));
  EXPECT_EQ(w.summary[1][4], QStringLiteral("Gamma"));
  EXPECT_EQ(w.summary[2][4], QStringLiteral("Alfa"));
  EXPECT_EQ(w.summary[0][1], QStringLiteral("31/01/2027"));
  EXPECT_EQ(w.summary[2][1], QStringLiteral("28/02/2027"));
  // Beta came from the third row, numbered 3, and now stands beside 1: column 0 is a line number
  // and is left out of the exchange of rows.
  EXPECT_EQ(w.summary[0][0], QStringLiteral("1")) << "the numbers stay";
  EXPECT_TRUE(port.waitTexts().contains(QStringLiteral("Ordino Tabella")));
}

}  // namespace riba_test
