// The logic behind the record windows and the mailbox reader's window: the life-cycle window's
// channel and change detection, the archiving record of a received document, the reader's
// parameters and their configuration file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_numbers.h"
#include "documents/document_system_links.h"
#include "einvoice/life_cycle_window.h"
#include "einvoice/pec_reader_parameters.h"
#include "einvoice/pec_reader_window.h"
#include "einvoice/purchase_archiving_record.h"
#include "support/data_folder_test.h"

namespace {

using namespace einvoice;

// The document, its header, the folders, the openers and the window states are reached through
// free functions and outlive a single test, so SetUp puts back those a test could inherit from the
// one before it.
class RecordWindowsTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    testing_support::DataFolderTest::SetUp();
    core::WorkingFolders().DataFolder = dataFolder();
    // The e-invoice folder is placed below the test's own data folder, so the records and copied
    // XML files of one test stay apart from those of another.
    core::WorkingFolders().EInvoiceFolder = core::MakeDataRelativeFolder(dataFolder() + QStringLiteral("FattEl/"));
    LifeCycleWindow() = LifeCycleWindowState{};
    // The tests register openers by the address of a window local to the test body, so the pointer
    // must be dropped before the next test can reach it.
    SetLifeCycleWindowOpener(nullptr);
    SetPurchaseArchivingWindowOpener(nullptr);
  }
  // Fills the shared document in place. Number, year and date are the same on each call, so two
  // documents in a test differ just by the kind and the party passed in.
  static void setDocument(int kind, const QString& party) {
    documents::Doc().CurrentDocKind = kind;
    documents::Doc().CurrentDocYear = 2026;
    auto& h = documents::DocHeader();
    // The number text is 12 while NumDoc is 345. With two different values a check can tell which
    // one was written: the archiving record is expected to hold 345.
    documents::SetDocumentNumberText(QStringLiteral("12"));
    h.NumDoc = 345;
    h.DGG = 3;
    h.DMM = 3;
    h.DAA = 2026;
    h.DestFattNom1 = party;
    h.PartitaIva = QStringLiteral("01234567890");
    h.FatturaPaOk = true;
  }
  // Writes the bytes under the data folder and returns the full path. The QFile is local, so it is
  // closed and flushed on return, before the caller hands the path on. A failed open is recorded
  // as a test failure but does not stop the test.
  QString fileIn(const QString& name, const QByteArray& bytes) {
    const QString path = dataFolder() + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
};

// A window that changes nothing and closes.
class UntouchedWindow final : public LifeCycleWindowOpener {
 public:
  // The comparison is taken inside exec, while the window counts as open, because that is the
  // state a real window would look at when deciding whether to ask about saving.
  void exec() override { unchangedAtClose = LifeCycleUnchanged(); }
  bool unchangedAtClose = false;
};

// Two documents go through the same untouched window: one whose sending is already done keeps its
// stored channel, one whose sending is not done takes the remembered channel.
TEST_F(RecordWindowsTest, LifeCycleWindowShowsTheStoredChannelAndAsksNothingUnchanged) {
  setDocument(documents::kSalesInvoice, QStringLiteral("ALFA SRL"));
  // Preparing fills LifeCycle().record for the document and returns the path of its file. The
  // edits below therefore have to come after this call and before the save.
  const QString path = PrepareLifeCycleRecordOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                                documents::AlphanumericNumbering());
  LifeCycle().record.phase3Done = true;
  LifeCycle().record.phase3Channel = 3;  // "Servizio SDIFTP"
  ASSERT_TRUE(SaveLifeCycleRecord(path));
  // Differs from the stored 3 on purpose: if the window took the remembered channel for a finished
  // sending, the record would show 1 and count as changed.
  core::SystemData().LastTransmissionChannel = 1;  // chosen in another record

  UntouchedWindow window;
  SetLifeCycleWindowOpener(&window);
  // False means that nothing was saved while the window was open, which is right for a window that
  // just closes.
  EXPECT_FALSE(ShowLifeCycleRecordWindowOf(documents::CurrentDocumentRef(), documents::DocHeader()));
  EXPECT_TRUE(window.unchangedAtClose);
  EXPECT_EQ(LifeCycle().record.phase3Channel, 3);
  // Prepared once more after the window has closed, to show that opening it did not replace the
  // stored channel.
  PrepareLifeCycleRecordOf(documents::CurrentDocumentRef(), documents::DocHeader(), documents::AlphanumericNumbering());
  EXPECT_EQ(LifeCycle().record.phase3Channel, 3);

  // A sending not done yet takes the channel last chosen, and that is no change either.
  setDocument(documents::kSalesInvoice, QStringLiteral("BETA SRL"));
  // The remembered channel is used as an index into the channel list, and the check below expects
  // the list's last index rather than 42, so a value past the end is brought back to the last
  // entry.
  core::SystemData().LastTransmissionChannel = 42;
  EXPECT_FALSE(ShowLifeCycleRecordWindowOf(documents::CurrentDocumentRef(), documents::DocHeader()));
  EXPECT_TRUE(window.unchangedAtClose);
  EXPECT_EQ(LifeCycle().record.phase3Channel, kLifeCycleChannelCount - 1);
}

// The counterpart of the untouched window: exec edits the record and saves it itself, and the show
// function must then report true.
TEST_F(RecordWindowsTest, LifeCycleWindowSavesWhenAskedAndSeesChanges) {
  class TickingWindow final : public LifeCycleWindowOpener {
   public:
    void exec() override {
      LifeCycle().record.phase5Done = true;
      // Asked before the save, while the ticked record still differs from the one the window was
      // opened with.
      changed = !LifeCycleUnchanged();
      EXPECT_TRUE(SaveLifeCycleWindowRecord());
    }
    bool changed = false;
  } window;
  setDocument(documents::kSalesInvoice, QStringLiteral("ALFA SRL"));
  SetLifeCycleWindowOpener(&window);
  EXPECT_TRUE(ShowLifeCycleRecordWindowOf(documents::CurrentDocumentRef(), documents::DocHeader()));
  EXPECT_TRUE(window.changed);
  // Prepares the record again to obtain its path and to check that the tick is still there after
  // the window has gone.
  const QString path = PrepareLifeCycleRecordOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                                documents::AlphanumericNumbering());
  EXPECT_TRUE(QFileInfo::exists(path));
  EXPECT_TRUE(LifeCycle().record.phase5Done);
}

TEST_F(RecordWindowsTest, LifeCycleWindowGeometryAndLabels) {
  // A closed panel is 30 high at scale 1, while an open one has a height that depends on its
  // phase. Scaled heights come out as whole numbers: the open phase 4 panel is 263 at scale 1.2,
  // although 263 / 1.2 is about 219.17.
  EXPECT_EQ(PhasePanelHeight(1, false, 1.0), 30);
  EXPECT_EQ(PhasePanelHeight(2, true, 1.0), 90);
  EXPECT_EQ(PhasePanelHeight(4, true, 1.2), 263);
  EXPECT_EQ(PhasePanelHeight(5, true, PhasePanelScale(300)), 108);
  // Codes 0 and 11 have no notification name and get the generic label; a known code such as 3
  // gets a label with the name in quotes.
  EXPECT_EQ(NotificationFileLabel(0), QStringLiteral("File Notifica ..."));
  EXPECT_EQ(NotificationFileLabel(11), QStringLiteral("File Notifica ..."));
  EXPECT_TRUE(NotificationFileLabel(3).startsWith(QStringLiteral("File \"")));
}

TEST_F(RecordWindowsTest, ReceivedDocumentRecordIsWrittenAndReadBack) {
  setDocument(documents::kPurchaseInvoice, QStringLiteral("FORNITORE SPA"));
  const QString xml = fileIn(QStringLiteral("IT09876543210_00001.xml"), "<FatturaElettronica/>");
  // The import is given an XML file and no signed file. It must write the archiving record and
  // also copy the XML into the e-invoice folder of the year, as checked further down.
  RecordImportedPurchaseEInvoiceOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                   documents::AlphanumericNumbering(), xml, QString());
  const QString path = PreparePurchaseArchivingRecordOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                                        documents::AlphanumericNumbering());
  EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("FF-")));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(path, lines));
  // The record is a text file with a fixed number of lines, where a value is known by its position
  // alone. Adding or removing a line would shift the meaning of those after it.
  ASSERT_EQ(lines.size(), 43);
  EXPECT_EQ(lines[0], QStringLiteral("$cFA#1"));
  EXPECT_EQ(lines[2], QStringLiteral("345"));
  // Day and month are padded to two digits: 3, 3 and 2026 in the header become 03/03/2026.
  EXPECT_EQ(lines[4], QStringLiteral("03/03/2026"));
  EXPECT_EQ(lines[7], QStringLiteral("IT09876543210_00001.xml"));
  EXPECT_TRUE(lines[11].isEmpty());  // XML/P7M ticked
  EXPECT_EQ(lines[42], QStringLiteral("ScNfilVx9Ukj"));
  EXPECT_TRUE(
      QFileInfo::exists(core::WorkingFolders().EInvoiceYearFolder.file(QStringLiteral("IT09876543210_00001.xml"))));

  PurchaseArchiving().record.xmlOrP7m = false;
  ASSERT_TRUE(SavePurchaseArchivingRecord(path));
  ASSERT_TRUE(core::ReadTextLines(path, lines));
  // This flag is stored the other way round: an empty line means ticked and "1" means not ticked.
  // Reading must turn it back, which the next check proves for the unticked case.
  EXPECT_EQ(lines[11], QStringLiteral("1"));
  PreparePurchaseArchivingRecordOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                   documents::AlphanumericNumbering());
  EXPECT_FALSE(PurchaseArchiving().record.xmlOrP7m);
  // The summary is made of fields separated by bars. The first lists the phases done, joined by a
  // dash, so "1-2" shows that the import completed both; the third is the received file's name.
  EXPECT_EQ(PurchaseArchivingSummaryOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                       documents::AlphanumericNumbering()),
            QStringLiteral("1-2||IT09876543210_00001.xml|"));

  // A signed source file is kept as the received file.
  const QString p7m = fileIn(QStringLiteral("IT09876543210_00001.xml.p7m"), "signed");
  // The same document is imported again, now with a signed file as the last argument. That file
  // takes the place of the XML as the phase 2 file, and so it is also the one handed over for
  // preservation.
  RecordImportedPurchaseEInvoiceOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                   documents::AlphanumericNumbering(), xml, p7m);
  EXPECT_EQ(PurchaseArchiving().record.phase2File, QStringLiteral("IT09876543210_00001.xml.p7m"));
  const PurchaseFileToPreserve f = PurchaseFileToPreserveOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                                            documents::AlphanumericNumbering());
  EXPECT_TRUE(f.found);
  EXPECT_TRUE(f.filePath.endsWith(QStringLiteral(".xml.p7m")));
}

TEST_F(RecordWindowsTest, ReceivedRecordWithOnlyPhaseOneAndItsSalesTwinApart) {
  setDocument(documents::kPurchaseInvoice, QStringLiteral("FORNITORE SPA"));
  const QString path = PreparePurchaseArchivingRecordOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                                        documents::AlphanumericNumbering());
  // Ticked by hand without any import, so phase 2 stays open and no file is named: the summary
  // keeps its bars but has just "1" before them.
  PurchaseArchiving().record.phase1Done = true;
  ASSERT_TRUE(SavePurchaseArchivingRecord(path));
  EXPECT_EQ(PurchaseArchivingSummaryOf(documents::CurrentDocumentRef(), documents::DocHeader(),
                                       documents::AlphanumericNumbering()),
            QStringLiteral("1|||"));
  // Number, date and party are the same as for the purchase above; only the kind changes. The two
  // records must still have different paths, or one would overwrite the other.
  setDocument(documents::kSalesInvoice, QStringLiteral("FORNITORE SPA"));
  EXPECT_NE(LifeCycleRecordPathOf(documents::CurrentDocumentRef()), path);
}

PecReaderParameters SampleParameters() {
  PecReaderParameters p;
  p.checkLast = true;
  p.checkFromDate = true;
  p.importAutomatically = true;
  p.downloadPurchaseInvoices = true;
  p.whichPec = 1;
  p.toDate = QDate(2026, 12, 31);
  p.fromDate = QDate(2026, 1, 1);
  // The blanks and the tab around the name are there to show that the folder is trimmed when it is
  // written.
  p.folder = QStringLiteral("  Posta SdI\t ");
  p.fromNumber = 10;
  p.toNumber = 2500;
  p.lastCount = 30;
  p.autoIncrement = true;
  p.daysInAdvance = 5;
  p.withConfirmation = true;
  return p;
}

TEST_F(RecordWindowsTest, ReaderConfigurationRoundTripsAsItsLines) {
  const PecReaderParameters p = SampleParameters();
  const QStringList lines = PecReaderConfigurationLines(p);
  // Like the records, the configuration is known by line position. Options that are on are written
  // as "1" and those that are off as an empty line.
  ASSERT_EQ(lines.size(), 29);
  EXPECT_EQ(lines[0], QStringLiteral("1"));
  EXPECT_TRUE(lines[4].isEmpty());
  EXPECT_EQ(lines[7], QStringLiteral("1"));
  // The day number counts from 30 December 1899, which makes 1 January 2026 day 46023.
  EXPECT_EQ(lines[9], QString::number(46023));  // 1 January 2026 as a day number
  EXPECT_EQ(lines[10], QStringLiteral("Posta SdI"));
  EXPECT_EQ(lines[12], QStringLiteral("2500"));
  EXPECT_EQ(lines[15], QStringLiteral("5"));
  for (int i = 18; i < 28; ++i) EXPECT_TRUE(lines[i].isEmpty()) << i;
  EXPECT_EQ(lines[28], QStringLiteral("ScNfilVx9Ukj"));

  const QString path = dataFolder() + QStringLiteral("PecSdi.cfg");
  ASSERT_TRUE(SavePecReaderConfiguration(path, p));
  PecReaderParameters back;
  ASSERT_TRUE(LoadPecReaderConfiguration(path, back));
  // Compared through the written lines and not field by field, since the folder was trimmed on
  // saving and no longer equals the sample's text.
  EXPECT_EQ(PecReaderConfigurationLines(back), lines);

  QStringList bad = lines;
  // Index 11 holds the first message number, 10 in the sample. Text that is no number sets
  // numericError and leaves 0 in the field instead of refusing the whole configuration.
  bad[11] = QStringLiteral("dieci#");
  const PecReaderConfigurationRead read = ParsePecReaderConfiguration(bad);
  EXPECT_TRUE(read.numericError);
  EXPECT_EQ(read.parameters.fromNumber, 0);
  EXPECT_FALSE(LoadPecReaderConfiguration(dataFolder() + QStringLiteral("missing.cfg"), back));
}

TEST_F(RecordWindowsTest, ReaderKeptValuesAndVisibility) {
  PecReaderParameters p = SampleParameters();
  KeepPecReaderParameters(p);
  // Kept beyond the run: through the customisation parameters' file (of the test's folder).
  core::WorkingFolders().SysFolder = dataFolder();
  // Saving, resetting to the defaults and loading again makes sure that the values restored below
  // came from the file and not from memory.
  ASSERT_TRUE(core::SaveCustomisationParameters());
  core::SetCustomisationDefaults();
  ASSERT_TRUE(core::LoadCustomisationParameters());
  EXPECT_EQ(core::Customisation().PecDownloadToDate705, 2);
  PecReaderParameters expected = p;
  expected.toDate = QDate();  // with "Auto incremento" the one value is the days of advance
  expected.folder = QStringLiteral("Posta SdI");
  EXPECT_EQ(PecReaderConfigurationLines(RestorePecReaderParameters()), PecReaderConfigurationLines(expected));
  // With "Auto incremento" on, this value is the days of advance. The count of 1000 is refused and
  // restored as 0, not cut down to a limit.
  core::Customisation().PecDownloadValue708 = 1000;  // out of range: not put back
  EXPECT_EQ(RestorePecReaderParameters().daysInAdvance, 0);
  // An "al" date is put back only as a day number.
  p.autoIncrement = false;
  p.checkToDate = true;
  p.toDate = QDate(2026, 4, 30);
  KeepPecReaderParameters(p);
  EXPECT_EQ(RestorePecReaderParameters().toDate, QDate(2026, 4, 30));
  p.checkToDate = false;
  p.autoIncrement = true;
  KeepPecReaderParameters(p);

  // The new start is the day of the run less the days in advance: 10 March less 5 is 5 March. The
  // call also keeps the new date, since restoring finds it with no other keep in between.
  AdvanceFromDateAfterRun(p, QDate(2026, 3, 10));
  EXPECT_EQ(p.fromDate, QDate(2026, 3, 5));
  EXPECT_EQ(RestorePecReaderParameters().fromDate, QDate(2026, 3, 5));

  PecReaderVisibility v = ApplyPecReaderVisibility(p, false);
  EXPECT_FALSE(v.numbersOption);  // "Controlla le ultime" on hides "Controlla da"
  EXPECT_FALSE(v.numbers);
  EXPECT_FALSE(v.toDateOption);
  EXPECT_TRUE(v.daysInAdvance);
  EXPECT_TRUE(v.withConfirmation);
  // The second argument hides the purchase group, and the call changes the parameters as well: the
  // purchase download is switched off, so a hidden option cannot stay active.
  v = ApplyPecReaderVisibility(p, true);
  EXPECT_FALSE(v.purchaseGroup);
  EXPECT_FALSE(p.downloadPurchaseInvoices);

  // Values left at their defaults are completed with a folder and a count of last messages when
  // the window opens.
  PecReaderParameters empty;
  CompleteOpenedParameters(empty);
  EXPECT_EQ(empty.folder, QStringLiteral("INBOX"));
  EXPECT_EQ(empty.lastCount, 30);
  EXPECT_FALSE(ApplyPecReaderVisibility(empty, false).numbers);
}

// A run's log replayed: the receipts of the messages in the range are applied again; a message
// the run did not tell as the exchange system's (no kind logged) is left.
TEST_F(RecordWindowsTest, ReaderReplaysASavedLog) {
  // Message 1 names file 00008 but has no "Tp=" line, so it must not touch that row. Message 2
  // rejects 00007, named here with .xml.p7m while the row has the bare name. Message 3 delivers
  // 00008, with its data in XML tags.
  const QStringList log{
      QStringLiteral(">>> Inizio importazione Dati dalla pec, cartella: \"INBOX\" <<<  -  12/12/2026 10:00:00"),
      QStringLiteral("Totale Messaggi = 3"),
      QStringLiteral("Analizzo il messaggio N. 1 del 01/02/2026 <<<<"),
      QStringLiteral("Address...=offerte@example.com"),
      QStringLiteral("Il file IT01234567890_00008.xml ricevuto in data 01/02/2026"),
      QStringLiteral("Analizzo il messaggio N. 2 del 02/02/2026 <<<<"),
      QStringLiteral("Address...=posta-certificata@pec.aruba.it"),
      QStringLiteral("posta certificata: notifica di scarto >>> Tp=1 < < < < < < < < < "),
      QStringLiteral("Il file IT01234567890_00007.xml.p7m ricevuto in data 01/02/2026"),
      QStringLiteral("con identificativo 456 e' stato scartato"),
      QStringLiteral("Analizzo il messaggio N. 3 del 03/02/2026 <<<<"),
      QStringLiteral("posta certificata: ricevuta di consegna >>> Tp=3 < < < < < < < < < "),
      QStringLiteral("<IdentificativoSdI>789</IdentificativoSdI><NomeFile>IT01234567890_00008.xml</NomeFile>"),
      QStringLiteral("<DataOraConsegna>2026-02-03T10:00:00</DataOraConsegna>")};
  // Document number 0: the grid is written, no document is touched.
  const QList<QStringList> summary{
      {"Doc.", "/B", "Data", "Fatt", "Stato FE", "File XML", "Sdi/file (SdI)", "Data Cons (SdI)"},
      {"0", "", "01/02/2026", " 7/b ", "", "IT01234567890_00007", "", ""},
      {"0", "", "01/02/2026", "8", "", "IT01234567890_00008", "", ""}};
  SummaryGrid grid = CopySummaryGrid(summary);
  // Copying the grid also tidies the invoice number, trimming it and turning it to capitals: " 7/b
  // " becomes "7/B".
  EXPECT_EQ(grid.cell(1, QStringLiteral("Fatt")), QStringLiteral("7/B"));
  PecReaderSettings all;
  PecReaderRun run = ReplayPecLog(log, all, grid);
  EXPECT_EQ(run.updated, 0);  // rows without a document: no document updated
  EXPECT_EQ(run.errors, 0);
  // Skips the four columns that identify the invoice. The rejected row gets the identifier 456 but
  // no delivery date; in the delivered row the timestamp 2026-02-03T10:00:00 becomes 03/02/2026.
  EXPECT_EQ(grid.rows[1].mid(4), (QStringList{"Scartata", "IT01234567890_00007", "456", ""}));
  EXPECT_EQ(grid.rows[2].mid(4), (QStringList{"Consegnata", "IT01234567890_00008", "789", "03/02/2026"}));

  PecReaderSettings lastOne;
  lastOne.checkLast = true;
  lastOne.lastCount = 1;
  // A replay writes into the grid it is given, so a fresh copy is needed; otherwise the states
  // from the first replay would still be there.
  grid = CopySummaryGrid(summary);
  run = ReplayPecLog(log, lastOne, grid);
  // With three messages and a count of one, just message 3 is in the range: 00008 is marked
  // delivered while 00007 keeps its empty state.
  EXPECT_EQ(grid.cell(2, QStringLiteral("Stato FE")), QStringLiteral("Consegnata"));
  EXPECT_EQ(grid.cell(1, QStringLiteral("Stato FE")), QString());
  // A text without any recognised log line gives a run whose own log is empty.
  EXPECT_TRUE(ReplayPecLog({QStringLiteral("niente")}, all, grid).log.isEmpty());
}

TEST_F(RecordWindowsTest, ReaderImportFolderFallsBackToTheExchangeFolder) {
  // This folder is never created in the test, so the fallback is returned without asking that it
  // exist. The import folder itself must exist: a missing or blank one is passed over.
  const QString exchange = dataFolder() + QStringLiteral("Scambio/");
  EXPECT_EQ(PecReaderImportFolder(dataFolder(), exchange), dataFolder());
  EXPECT_EQ(PecReaderImportFolder(dataFolder() + QStringLiteral("manca/"), exchange), exchange);
  EXPECT_EQ(PecReaderImportFolder(QStringLiteral("  "), exchange), exchange);
}

}  // namespace
