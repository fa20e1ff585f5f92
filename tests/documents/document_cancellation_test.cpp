// Deleting documents for real in a data folder: what a deleted document leaves in its files,
// the last used number, a failed write undone, a deletion killed part way, a year's files, the
// invoice cancellation's choice about the electronic-invoice files, and the cancellations with
// postings leaving the editing session's document alone.
#include "documents/document_cancellation.h"

#include <unistd.h>

#include <QDir>

#include "core/folder_names.h"
#include "core/placeholder.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "document_store_fixture.h"
#include "documents/document_files.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_store_numbers.h"
#include "documents/document_texts_output_names.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/posting_cancellation.h"
#include "documents/posting_hooks.h"
#include "support/worker_processes.h"
#include "warehouse/journal_store.h"
#include "warehouse/warehouse_services.h"

using namespace documents;

namespace {

// The environment carries the parent test's data folder and the chosen write to the worker
// process, which shares no memory with it.
constexpr char kKillFolder[] = "BRISOVAL_CANCELLATION_FOLDER";
constexpr char kKillAtWrite[] = "BRISOVAL_CANCELLATION_KILL_AT";

// Each test saves small documents, deletes or cancels some of them and then compares the raw
// records of the main files and of their mirrors, as well as what the program reads back. The
// stock hook and the cancellation write hook outlive a single test, so SetUp and TearDown install
// and restore them around each one.
class DocumentCancellationTest : public DocumentStoreTest {
 protected:
  void SetUp() override {
    DocumentStoreTest::SetUp();
    // The data folder holds no articles: the stock update (the warehouse's, tested there, and
    // with faults in the cancellation's tests of tests/posting) answers done, as it would.
    installedStockUpdate = InstalledPostingHooks().updateStock;
    InstalledPostingHooks().updateStock = [](const Document&, const StockUpdateRequest&) { return true; };
  }
  void TearDown() override {
    // Restored before the base class tears down. Left in place, the replacement would also answer
    // the stock updates of later tests in the same process.
    InstalledPostingHooks().updateStock = installedStockUpdate;
    SetCancellationWriteHook(nullptr);
    DocumentStoreTest::TearDown();
  }
  std::function<bool(const Document&, const StockUpdateRequest&)> installedStockUpdate;
  // Documents 1..count of three lines each, and the last used number written.
  void saveDocuments(int count) {
    // A failed ASSERT returns from this helper only, so the calling test goes on. The three lines
    // per document are what the write counts in the tests below are based on.
    for (int n = 1; n <= count; ++n) ASSERT_TRUE(saveNew(n, 3));
    ASSERT_TRUE(documents::WriteLastDocumentNumber(count));
  }
  // Joins the key, header and line files of both copies into one value, so that a single
  // comparison shows a changed byte in any of the six.
  QByteArray allFiles() const {
    QByteArray bytes;
    for (bool mirror : {false, true})
      for (const char* ext : {"KEY", "TST", "DTT"}) bytes += fileBytes(QString::fromLatin1(ext), mirror);
    return bytes;
  }
  // Each document of the list still reads whole, with its own lines.
  void expectReadable(const QList<int>& numbers) {
    for (int n : numbers) {
      SCOPED_TRACE(n);
      ASSERT_TRUE(open(n));
      // Deletion resets this field to -1, so 7 shows that the header is still the saved one.
      EXPECT_EQ(Doc().CurrentDocHeader.REC.NOMECLIFATT, 7);
      ASSERT_EQ(CountDocumentLines(), 3);
      // The article code carries the document number, so a chain that led into another document's
      // lines would show here even with the right count of lines.
      EXPECT_EQ(Doc().CurrentDocLines->REC.CODART, QStringLiteral("D%1-1").arg(n));
    }
  }
};

TEST_F(DocumentCancellationTest, ADeletedDocumentKeepsItsRecordsMarkedAndItsKeyIsAResetKey) {
  saveDocuments(3);
  const qint64 keySize = fileBytes(QStringLiteral("KEY")).size();
  // Taken before the deletion, because the reset key no longer tells where the header and the
  // first line of document 2 are.
  const FILEKEY_TESTFATT2f before = keyRecord(2);
  DeleteDocumentRange(2, 2, false);
  EXPECT_EQ(DocumentCancellation().MarkedNumbers, QList<int>{2});
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Cancellato Documento N. 2"));
  const QByteArray reset = PackKeyRecord(FILEKEY_TESTFATT2f{});
  for (bool mirror : {false, true}) {
    SCOPED_TRACE(mirror);
    const QByteArray keys = fileBytes(QStringLiteral("KEY"), mirror);
    EXPECT_EQ(keys.size(), keySize);
    // A key's place is its document number times the record size, so document 2 is at 2 *
    // kKeyRecordSize. Deletion overwrites the record there and does not close the gap, which would
    // shift the keys of later documents.
    EXPECT_EQ(keys.mid(2 * kKeyRecordSize, kKeyRecordSize), reset);
    const FileRec_TestFatt2v header = UnpackHeaderRecord(
        fileBytes(QStringLiteral("TST"), mirror).mid(before.REC.NUMRECTEST * kHeaderRecordSize, kHeaderRecordSize));
    EXPECT_EQ(header.Stato2, 'A');
    EXPECT_EQ(header.REC.NOMECLIFATT, -1);
    // The lines keep their content and links; only their state changes.
    qint64 r = before.REC.NUMRECDETT3;
    for (int i = 1; i <= 3; ++i) {
      const FileRec_DettFatt2v line = lineRecord(r, mirror);
      EXPECT_EQ(line.Stato3, 'A');
      EXPECT_EQ(line.REC_F.CODART, QStringLiteral("D2-%1").arg(i));
      // The walk relies on the links stored in the deleted lines themselves, so it would go astray
      // if the deletion had cleared them.
      r = line.NREC_SUCC;
    }
  }
  expectReadable({1, 3});
}

TEST_F(DocumentCancellationTest, TheLastNumberGoesBackOnlyWhenTheWholeEndOfTheNumberingWasDeleted) {
  struct Case {
    int first, last;
    int lastUsedAfter;
  };
  // 5..6 is in the middle; 9..12 runs past the next free number; 8..10 takes the end whole.
  const Case cases[] = {{5, 6, 10}, {9, 12, 10}, {8, 10, 7}};
  saveDocuments(10);
  // The cases run on the same files, each starting from what the one before left. 9..12 deletes 9
  // and 10 but ends beyond 10, so the number stays at 10; 8..10 ends exactly there, and the number
  // falls to 8 - 1 = 7.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    DeleteDocumentRange(c.first, c.last, false);
    EXPECT_EQ(ReadLastDocumentNumber(), c.lastUsedAfter);
  }
  // 9 and 10 were already deleted by the second case: 8..10 marked only 8.
  EXPECT_EQ(DocumentCancellation().MarkedNumbers, QList<int>{8});
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Cancellati Documenti: 8"));
}

TEST_F(DocumentCancellationTest, NothingMarkedSaysSoAndKeepsTheNumbering) {
  saveDocuments(2);
  // Both numbers lie above the two saved documents, so the range finds no key to mark.
  DeleteDocumentRange(5, 6, false);
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Nessun documento cancellato"));
  EXPECT_EQ(ReadLastDocumentNumber(), 2);
}

TEST_F(DocumentCancellationTest, AFailedWriteAtAnyStepLeavesEveryFileAsItWas) {
  saveDocuments(4);
  const QByteArray before = allFiles();
  // 2 documents x (header, 3 lines, key) x 2 passes = 20 writes.
  for (int failAt : {0, 3, 9, 10, 19}) {
    SCOPED_TRACE(failAt);
    // The hook receives the count of writes already done, so 0 stands for the first one. Returning
    // false makes that write fail.
    SetCancellationWriteHook([failAt](int done) { return done != failAt; });
    DeleteDocumentRange(2, 3, false);
    // Each round depends on the undo of the one before: the files are not saved again between
    // rounds, so a partial undo would also spoil the following ones.
    EXPECT_EQ(allFiles(), before);
    EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("cancellazione annullata")));
    EXPECT_TRUE(DocumentCancellation().MarkedNumbers.isEmpty());
  }
  EXPECT_EQ(ReadLastDocumentNumber(), 4);
  // The PDF copies lie outside the undo of the records, so their removal must not be reached when
  // the deletion is called off.
  EXPECT_FALSE(core::PlaceholderReached(QStringLiteral("DeleteDocumentPdfCopies")));
  expectReadable({1, 2, 3, 4});
}

TEST_F(DocumentCancellationTest, ALineChainThatLoopsOrRunsIntoAnotherDocumentIsNotFollowed) {
  saveDocuments(2);
  // Document 1's last line points back to its first; document 2's first line to document 1's.
  const qint64 first1 = keyRecord(1).REC.NUMRECDETT3;
  // The three lines of a document saved here lie in consecutive records, so first1 + 2 is the
  // third and last one. Its link now closes a ring over document 1.
  FileRec_DettFatt2v last = lineRecord(first1 + 2);
  last.NREC_SUCC = qint32(first1);
  writeLineRecord(first1 + 2, last);
  const qint64 first2 = keyRecord(2).REC.NUMRECDETT3;
  FileRec_DettFatt2v line = lineRecord(first2 + 2);
  // The third line of document 2, at first2 + 2, now leads into document 1 instead of ending the
  // chain.
  line.NREC_SUCC = qint32(first1);
  writeLineRecord(first2 + 2, line);
  DeleteDocumentRange(2, 2, false);
  for (qint64 r = first2; r < first2 + 3; ++r) EXPECT_EQ(lineRecord(r).Stato3, 'A');
  // Document 1 is not in the range, so its lines must still be live ('N') although the chain of
  // document 2 reaches them.
  for (qint64 r = first1; r < first1 + 3; ++r) EXPECT_EQ(lineRecord(r).Stato3, 'N');
  // With the ring in place a walk that trusted the links alone would not end. It has to stop after
  // the three lines and still mark each of them.
  DeleteDocumentRange(1, 1, false);
  for (qint64 r = first1; r < first1 + 3; ++r) EXPECT_EQ(lineRecord(r).Stato3, 'A');
}

TEST_F(DocumentCancellationTest, TheFilesAreHeldOnceAndFreedOnEveryWayOut) {
  goNetwork(true);
  saveDocuments(3);
  // Without the main line file the deletion has to give up after it has taken the lock, which is
  // the way out under test.
  ASSERT_TRUE(QFile::remove(BuildDocumentFileName(QStringLiteral("DTT"), false)));
  DeleteDocumentRange(1, 1, false);
  EXPECT_TRUE(port.boxes().last().text.contains(QStringLiteral("Archivio dettaglio documento non trovato")));
  EXPECT_TRUE(DocumentCancellation().MarkedNumbers.isEmpty());
  // Nothing was marked in the mirror either, and the slot is free again.
  EXPECT_TRUE(
      IsLiveState(UnpackKeyRecord(fileBytes(QStringLiteral("KEY"), true).mid(kKeyRecordSize, kKeyRecordSize)).STATO1));
  // False means that the slot was obtained, hence the release that follows. Had the failed
  // deletion kept its lock, the deletions after it would be blocked.
  ASSERT_FALSE(core::AcquireLockSlot(GetDocumentLockSlot(), false));
  core::ReleaseLockSlot(GetDocumentLockSlot(), false, false);
  // Held by another station: nothing is touched.
  const QByteArray before = fileBytes(QStringLiteral("KEY"));
  // Takes the pause out of the lock retries, so the test does not wait in real time.
  core::MU().LockRetryWait = [](double) {};
  bool flag = false;
  ASSERT_EQ(core::ManageInfoMuRecord(GetDocumentLockSlot(), core::InfoMuAcquire, false, flag), 0);
  // The slot is taken first and the station code changed afterwards, so the program now sees a
  // lock that belongs to another station. In the opposite order it would be holding the lock
  // itself.
  core::WS().WorkstationUserCode = 2;
  port.answerNext(2);  // "Archivio occupato, riprovare": no
  DeleteDocumentRange(2, 2, false);
  EXPECT_EQ(fileBytes(QStringLiteral("KEY")), before);
}

// A deletion of 4..6 stopped dead at one of its record writes (the process ends there).
TEST_F(DocumentCancellationTest, DISABLED_KilledDeletionWorker) {
  const QString folder = qEnvironmentVariable(kKillFolder);
  ASSERT_FALSE(folder.isEmpty());
  core::WorkingFoldersState& wf = core::WorkingFolders();
  wf.DataFolder = wf.SysFolder = wf.TempFolder = folder;
  // Points this process at the parent's folder in place of the one the fixture prepared, so that
  // the deletion works on the parent's files.
  wf.DocumentsFolder = wf.ServerFolder = core::MakeDataRelativeFolder(folder);
  const int killAt = qEnvironmentVariableIntValue(kKillAtWrite);
  SetCancellationWriteHook([killAt](int done) {
    // _exit ends the process at once, without destructors, exit handlers or TearDown, so no undo
    // can run. The files stay as the writes done so far left them.
    if (done == killAt) _exit(0);
    return true;
  });
  DeleteDocumentRange(4, 6, false);
  // Reached when the hook did not fire, for example with a write number beyond the deletion's
  // last. The failure keeps such a run from passing as a kill.
  FAIL() << "the deletion was not stopped";
}

TEST_F(DocumentCancellationTest, ADeletionKilledInTheMiddleLeavesEveryOtherDocumentReadable) {
  saveDocuments(8);
  // Each run starts from the same files.
  QHash<QString, QByteArray> files;
  // All the files of the folder are kept, not just the document ones, since a killed run may leave
  // other state behind as well.
  for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) files[name] = readFile(name);
  // 3 documents x 5 records x 2 passes: cut in the first document, between two, in the mirror pass.
  for (int killAt : {1, 6, 14, 22}) {
    SCOPED_TRACE(killAt);
    for (auto it = files.cbegin(); it != files.cend(); ++it) writeFile(it.key(), it.value());
    ASSERT_TRUE(
        testing_support::RunWorkerProcesses(QStringLiteral("DocumentCancellationTest.DISABLED_KilledDeletionWorker"),
                                            {{{QString::fromLatin1(kKillFolder), dataFolder()},
                                              {QString::fromLatin1(kKillAtWrite), QString::number(killAt)}}}));
    expectReadable({1, 2, 3, 7, 8});
    // The documents being deleted read either whole or as deleted, never as another's.
    for (int n : {4, 5, 6}) {
      SCOPED_TRACE(n);
      ASSERT_TRUE(open(n));
      // A deleted document can still be opened, as its key record is there, so the key's state
      // tells which of the two outcomes this is. Lines are counted only for a live key.
      if (IsLiveState(Doc().CurrentDocKey.STATO1)) {
        EXPECT_EQ(CountDocumentLines(), 3);
      }
    }
  }
}

TEST_F(DocumentCancellationTest, DeletingAYearRemovesItsFilesAndTheMirrorsOnlyWhenConfirmed) {
  saveDocuments(2);
  // Answer 2 declines the confirmation and 1, given below, accepts it. The declined round comes
  // first, while there are still files to keep.
  port.answerNext(2);
  DeleteDocumentYear();
  EXPECT_TRUE(QFile::exists(BuildDocumentFileName(QStringLiteral("KEY"), false)));
  port.answerNext(1);
  DeleteDocumentYear();
  EXPECT_TRUE(port.boxes().last().text.startsWith(
      QStringLiteral("Confermi la cancellazione di tutti i documenti relativi all'anno 2026")));
  for (bool mirror : {false, true})
    for (const char* ext : {"KEY", "TST", "DTT", "DAT", "NID"})
      EXPECT_FALSE(QFile::exists(BuildDocumentFileName(QString::fromLatin1(ext), mirror))) << ext << mirror;
  EXPECT_FALSE(QFile::exists(BuildDocumentFileName(QStringLiteral("DSV"), false)));
  // No file with the Del extension may remain once the year has been removed.
  EXPECT_TRUE(QDir(dataFolder()).entryList({QStringLiteral("*.Del")}).isEmpty());
}

TEST_F(DocumentCancellationTest, AnInvoiceCancellationDeletesTheXmlFilesOnlyWhenTheBoxSaysSo) {
  for (bool deleteXml : {false, true}) {
    SCOPED_TRACE(deleteXml);
    ASSERT_TRUE(saveNew(1, 2));
    // Set and saved again after the first save, because the cancellation finds the XML file by the
    // name kept in the stored header.
    DocHeader().FatturaPaOk = true;
    DocHeader().nf_Xml = QStringLiteral("IT01234567890_00001");
    ASSERT_TRUE(SaveCurrentDocument(false));
    ASSERT_TRUE(documents::WriteLastDocumentNumber(1));
    const core::WorkingFoldersState& wf = core::WorkingFolders();
    const QString xml = core::BuildFilePath(core::FolderOrDataFolder(wf.EInvoiceFolder),
                                            QStringLiteral("IT01234567890_00001"), QStringLiteral("xml"));
    // Built before the cancellation, while the invoice is still the current document, because the
    // output name is derived from it.
    const QString pdf = core::BuildFilePath(core::FolderOrDataFolder(wf.PdfFolder), BuildDocumentOutputFileName(0),
                                            QStringLiteral("pdf"));
    // Empty files are enough, since only their existence is checked.
    for (const QString& path : {xml, pdf}) {
      QDir().mkpath(QFileInfo(path).absolutePath());
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    CancelInvoiceAndPostings({.kind = 1, .series = 0, .year = 2026, .number = 1, .deleteXml = deleteXml});
    EXPECT_EQ(DocumentCancellation().MarkedNumbers, QList<int>{1});
    EXPECT_EQ(QFile::exists(xml), !deleteXml);
    // The PDF copy goes in both rounds; the box's choice concerns the XML file alone.
    EXPECT_FALSE(QFile::exists(pdf));
    // The first round keeps the XML file, so it is removed here to let the second start without
    // it.
    QFile::remove(xml);
  }
}

namespace journal_postings {
// Appends a posting to a journal of 2026.
void Post(warehouse::JournalKind journal, int kind, const QString& document, const QString& party, const QString& code,
          int day, int month) {
  // Movement kind, document number and party are what the cancellations match a posting by. The
  // article code serves the tests as a label to tell which postings are left.
  warehouse::REC_PNOT2v p;
  p.TpMovPN = quint16(kind);
  p.nBolFat = document;
  p.ForCli = party;
  p.CodArt3 = code;
  p.PNG = quint16(day);
  p.PNM = quint16(month);
  p.PNA = 2026;
  p.QTA = 1;
  ASSERT_TRUE(warehouse::AppendJournalPosting(p, journal));
}
// The article codes of a journal of 2026 in record order; each NumPN is its record number.
QStringList Codes(warehouse::JournalKind journal) {
  QStringList codes;
  int n = 0;
  for (const warehouse::REC_PNOT2v& p : warehouse::ReadJournalPostings(2026, journal)) {
    // Checked on every read: after a rewrite the remaining postings must be numbered again from 1
    // without gaps.
    EXPECT_EQ(p.NumPN, ++n);
    codes << p.CodArt3;
  }
  return codes;
}
QByteArray JournalFolderFile(const char* name) {
  QByteArray bytes;
  core::ReadFileBytes(core::WorkingFolders().WarehouseJournalFolder.file(QString::fromLatin1(name)), bytes);
  return bytes;
}
}  // namespace journal_postings

TEST_F(DocumentCancellationTest, CancellingOnlyThePostingsClearsThePostedStateAndKeepsTheInvoice) {
  using namespace journal_postings;
  using warehouse::JournalKind;
  ASSERT_TRUE(saveNew(1, 2));
  ASSERT_TRUE(open(1));
  Doc().CurrentDocHeader.REC.ScaricatoMag = 3;
  ASSERT_TRUE(SaveCurrentDocument(false));
  // Number and party are taken from the open invoice, so that the postings carry the same texts
  // the cancellation will look for.
  const QString document = FormatDocumentNumberWithSeries();
  const QString party = GetDocumentPartyName();
  for (JournalKind journal : {JournalKind::StockQuantity, JournalKind::Warehouse}) {
    Post(journal, 4, document, party, QStringLiteral("VENDUTO"), 1, 2);
    // The same kind and party under number 2: this posting must survive, which shows that the
    // document number takes part in the match.
    Post(journal, 4, QStringLiteral("2"), party, QStringLiteral("ALTRO"), 1, 2);
  }
  // The stock update's request is kept.
  QList<StockUpdateRequest> updates;
  const auto installed = InstalledPostingHooks().updateStock;
  // Wraps the fixture's replacement instead of dropping it, so the request is recorded and the
  // answer stays the same. The lambda refers to locals of this test, so it must be taken out again
  // before they go.
  InstalledPostingHooks().updateStock = [&](const Document& d, const StockUpdateRequest& r) {
    updates << r;
    return installed(d, r);
  };
  CancelInvoiceAndPostings(
      {.kind = 1, .series = 0, .year = 2026, .number = 1, .postingsOnly = true, .warehouse = true, .statement = true});
  InstalledPostingHooks().updateStock = installed;
  ASSERT_TRUE(open(1));
  EXPECT_EQ(Doc().CurrentDocHeader.REC.ScaricatoMag, 0);
  // The posted state is stored in the header and in the key, and both have to be cleared or the
  // two would disagree.
  EXPECT_EQ(keyRecord(1).ScaricatoMag, 0);
  EXPECT_TRUE(IsLiveState(keyRecord(1).STATO1));
  ASSERT_EQ(updates.size(), 1);
  EXPECT_EQ(updates[0].movementKind, 4);
  // The movement is repeated with its sign turned, which takes the invoice's effect on the stock
  // back.
  EXPECT_TRUE(updates[0].negateQuantities);
  EXPECT_FALSE(updates[0].updateStatistics);
  // An immediate invoice moved the stock itself: both journals lose its postings.
  EXPECT_EQ(Codes(JournalKind::StockQuantity), QStringList{QStringLiteral("ALTRO")});
  EXPECT_EQ(Codes(JournalKind::Warehouse), QStringList{QStringLiteral("ALTRO")});
  EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Cancellazione degli aggiornamenti terminata"));
}

TEST_F(DocumentCancellationTest, ADeferredInvoiceLeavesTheStockMovementsOfItsTransportDocuments) {
  using namespace journal_postings;
  using warehouse::JournalKind;
  ASSERT_TRUE(saveNew(1, 2));
  ASSERT_TRUE(open(1));
  DocHeader().ScaricatoMag = 3;
  DocHeader().TipoDocForn2 = 10;  // deferred: movement kind 3
  ASSERT_TRUE(SaveCurrentDocument(false));
  // Both journals get a posting that matches the invoice in full, so the difference in the outcome
  // comes from the journal and not from the match.
  for (JournalKind journal : {JournalKind::StockQuantity, JournalKind::Warehouse})
    Post(journal, 3, FormatDocumentNumberWithSeries(), GetDocumentPartyName(), QStringLiteral("VENDUTO"), 1, 2);
  CancelInvoiceAndPostings(
      {.kind = 1, .series = 0, .year = 2026, .number = 1, .postingsOnly = true, .warehouse = true});
  // The quantity journal keeps its posting even though the request asks for the warehouse: for a
  // deferred invoice those quantities belong to the transport documents.
  EXPECT_EQ(Codes(JournalKind::StockQuantity), QStringList{QStringLiteral("VENDUTO")});
  EXPECT_TRUE(Codes(JournalKind::Warehouse).isEmpty());
}

TEST_F(DocumentCancellationTest, CancellingATransportDocumentTakesExactlyItsMovementsOutOfTheQuantityJournal) {
  using namespace journal_postings;
  using warehouse::JournalKind;
  use(2, 2026, 0);
  ASSERT_TRUE(saveNew(1, 2));
  ASSERT_TRUE(open(1));
  DocHeader().ScaricatoMag = 3;
  ASSERT_TRUE(SaveCurrentDocument(false));
  const QString document = FormatDocumentNumberWithSeries();
  const QString party = GetDocumentPartyName();
  const JournalKind q = JournalKind::StockQuantity;
  Post(q, 3, QStringLiteral("99"), party, QStringLiteral("MARZO-1"), 10, 3);
  Post(q, 3, document, party, QStringLiteral("VIA-1"), 1, 2);
  Post(q, 3, QStringLiteral("99"), party, QStringLiteral("MARZO-2"), 10, 3);  // same day and number: after MARZO-1
  // The spaces and the lower case differ from the document's own texts, yet the posting still has
  // to be recognised as its movement.
  Post(q, 3, QStringLiteral(" ") + document + QStringLiteral(" "), QStringLiteral("  ") + party.toLower(),
       QStringLiteral("VIA-2"), 1, 2);
  // This posting and the next each differ from the cancelled movements in one matched field, the
  // kind here and the party there, so both must stay.
  Post(q, 4, document, party, QStringLiteral("ALTRO-TIPO"), 2, 2);
  Post(q, 3, document, QStringLiteral("Bianchi Spa"), QStringLiteral("ALTRA-PARTE"), 3, 2);
  Post(q, 3, QStringLiteral("5"), party, QString(), 1, 1);  // no article code: dropped by every rewrite
  Post(q, 0, QStringLiteral("7"), QStringLiteral("Fornitore"), QStringLiteral("CARICO"), 15, 1);
  Post(JournalKind::Warehouse, 3, document, party, QStringLiteral("GIORNALE"), 1, 2);
  const QByteArray before = JournalFolderFile("PnotaMag_.q26");
  const QByteArray warehouseJournal = JournalFolderFile("PnotaMag_.a26");
  // Eight postings were made, and the file is nine records long because postings are numbered from
  // 1 and record 0 comes before them.
  ASSERT_EQ(before.size(), 9 * warehouse::kJournalRecordSize);

  CancelTransportDocumentAndPostings({.kind = 2, .series = 0, .year = 2026, .number = 1, .postingsOnly = true});
  // The rewrite also sorts by date: 15 January, 2 and 3 February, then the two of 10 March in the
  // order they were entered. VIA-1, VIA-2 and the posting without a code are gone.
  EXPECT_EQ(Codes(q),
            (QStringList{QStringLiteral("CARICO"), QStringLiteral("ALTRO-TIPO"), QStringLiteral("ALTRA-PARTE"),
                         QStringLiteral("MARZO-1"), QStringLiteral("MARZO-2")}));
  // GIORNALE matches in kind, number and party, yet the other journal must stay the same byte for
  // byte.
  EXPECT_EQ(JournalFolderFile("PnotaMag_.a26"), warehouseJournal);
  EXPECT_EQ(JournalFolderFile("PnotaMag_.SAV"), before) << "the journal before the rewrite";
  EXPECT_FALSE(port.messageTexts().contains(QStringLiteral("Movimenti non trovati")));
}

namespace session_snapshot {
// What the editing session holds: its document and its kind's parameters as their files would
// be written.
struct Session {
  DocumentRef ref;
  FileRec_TestFatt2v header;
  QList<Rec_DettFatt2v> lines;
  QByteArray parameters;
  bool operator==(const Session&) const = default;
};
// Saves a copy of the parameters to a file in the given folder and compares bytes, which covers
// the fields without naming them. Both the main and the user file are read, because the parameters
// are divided between them.
Session Take(const QString& folder) {
  const QString file = folder + QStringLiteral("/session_parameters.dat");
  DocumentParameters p = DocParams();
  EXPECT_TRUE(SaveDocumentParametersOf(p, file));
  QByteArray main, user;
  core::ReadFileBytes(file, main);
  core::ReadFileBytes(UserDocumentParametersFileName(file), user);
  return {CurrentDocumentRef(), Doc().CurrentDocHeader, LineRecordsOf(CurrentDocumentValue().lines), main + user};
}
}  // namespace session_snapshot

TEST_F(DocumentCancellationTest, TheCancellationsWorkOnTheirDocumentAndLeaveTheSessionsAlone) {
  using namespace journal_postings;
  using warehouse::JournalKind;
  struct Case {
    int kind, number;
    bool postingsOnly;
  };
  const Case cases[] = {{1, 1, true}, {1, 2, false}, {2, 1, true}, {2, 2, false}};
  // Incremented before use, so the session's documents are 11 to 14, clear of the numbers being
  // cancelled.
  int sessionNumber = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.number);
    // The document, posted, and its movements in the quantity journal beside another's.
    use(c.kind, 2026, 0);
    ASSERT_TRUE(saveNew(c.number, 2));
    ASSERT_TRUE(documents::WriteLastDocumentNumber(c.number));
    ASSERT_TRUE(open(c.number));
    DocHeader().ScaricatoMag = 3;
    // With a withholding rate in the header, the totals depend on whether the parameters manage
    // withholding. The check of TotaleRitAcc at the end needs this.
    DocHeader().PercRitAcc = 20;
    ASSERT_TRUE(SaveCurrentDocument(false));
    const int movementKind = c.kind == 1 ? 4 : 3;
    const QString posted = QStringLiteral("VENDUTO-%1-%2").arg(c.kind).arg(c.number);
    // Posted under its number as its kind's parameters show it.
    const DocumentParameters own = ReadDocumentParametersOf(c.kind, 0);
    // Its PDF copy, named by its kind's parameters.
    const Document stored = CurrentDocumentValue();
    const QString pdfFolder = core::FolderOrDataFolder(core::WorkingFolders().PdfFolder);
    const QString pdf =
        core::BuildFilePath(pdfFolder, BuildDocumentOutputFileNameOf(stored, 0, own), QStringLiteral("pdf"));
    QDir().mkpath(pdfFolder);
    ASSERT_TRUE(QFile(pdf).open(QIODevice::WriteOnly));
    Post(JournalKind::StockQuantity, movementKind,
         DocumentNumberWithSeriesOf(DocHeader(), c.number, 0, own.DocAlphanumericNumber), GetDocumentPartyName(),
         posted, 1, 2);
    Post(JournalKind::StockQuantity, movementKind, QStringLiteral("99"), GetDocumentPartyName(),
         QStringLiteral("ALTRO"), 1, 2);
    // The session holds another document, of series B, with parameters of its own.
    use(1, 2026, 1);
    ASSERT_TRUE(saveNew(++sessionNumber, 3, 8));
    DocParams().DocCashBookCategory = 3;
    DocParams().DocWarnNegativeStock = !DocParams().DocWarnNegativeStock;
    DocParams().DocSupplierScheduleNumber = 77;
    // This and the next setting are the opposite of the document's own, so a cancellation that
    // took the session's parameters would compute other totals or look for another number.
    DocParams().DocManageWithholding = !own.DocManageWithholding;
    DocParams().DocAlphanumericNumber = !own.DocAlphanumericNumber;
    const DocumentParameters sessionParameters = DocParams();
    // The session's parameters would name the copy otherwise.
    ASSERT_NE(BuildDocumentOutputFileNameOf(stored, 0, sessionParameters),
              BuildDocumentOutputFileNameOf(stored, 0, own));
    const session_snapshot::Session before = session_snapshot::Take(dataFolder());

    const PostingCancellation request{.kind = c.kind,
                                      .series = 0,
                                      .year = 2026,
                                      .number = c.number,
                                      .postingsOnly = c.postingsOnly,
                                      .warehouse = true,
                                      .statement = true,
                                      .cashBook = true,
                                      .deadlines = true,
                                      .rows = DefaultCashBookPostingRows(true)};
    if (c.kind == 1)
      CancelInvoiceAndPostings(request);
    else
      CancelTransportDocumentAndPostings(request);

    EXPECT_TRUE(session_snapshot::Take(dataFolder()) == before) << "the session's document or parameters changed";
    // The PDF copy stays when only the postings are cancelled and goes together with the document
    // otherwise.
    EXPECT_EQ(QFile::exists(pdf), c.postingsOnly);
    QFile::remove(pdf);
    const QStringList codes = Codes(JournalKind::StockQuantity);
    EXPECT_FALSE(codes.contains(posted));
    EXPECT_TRUE(codes.contains(QStringLiteral("ALTRO")));
    use(c.kind, 2026, 0);
    if (c.postingsOnly) {
      EXPECT_EQ(port.messageTexts().last(), QStringLiteral("Cancellazione degli aggiornamenti terminata"));
      const DocumentReadResult read = ReadDocument({c.kind, 2026, 0, c.number});
      ASSERT_TRUE(read);
      EXPECT_EQ(read.document->head().ScaricatoMag, 0);
      EXPECT_EQ(read.document->key.ScaricatoMag, 0);
      EXPECT_TRUE(IsLiveState(read.document->key.STATO1));
      // The header saved holds the totals of the document's own kind's parameters.
      Document byKind = *read.document, bySession = *read.document;
      RecalculateDocumentTotalsOf(byKind, own);
      RecalculateDocumentTotalsOf(bySession, sessionParameters);
      EXPECT_TRUE(read.document->head() == byKind.head());
      EXPECT_NE(read.document->head().TotaleRitAcc, bySession.head().TotaleRitAcc);
    } else {
      EXPECT_EQ(DocumentCancellation().MarkedNumbers, QList<int>{c.number});
      EXPECT_TRUE(ReadDocument({c.kind, 2026, 0, c.number}).missing);
    }
  }
}

TEST_F(DocumentCancellationTest, MovementKindsOfTheCancellations) {
  struct Case {
    int kind, subKind, invoiceKind, transportKind;
  };
  // The value -1 means that the cancellation does not handle that kind. For kinds 1 and 5 the
  // result also depends on the subkind: 11 gives 4 but 10 gives 3 for kind 1.
  const Case cases[] = {{1, 11, 4, -1}, {1, 10, 3, -1}, {5, 10, 0, -1}, {5, 3, 1, -1},
                        {2, 0, -1, 3},  {6, 0, -1, 0},  {3, 0, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.subKind);
    EXPECT_EQ(InvoiceMovementKind(c.kind, c.subKind), c.invoiceKind);
    EXPECT_EQ(TransportMovementKind(c.kind), c.transportKind);
  }
  // The text is a run of three fields per row: the switch, the account and the code. A lower-case
  // s switches a row on just as S does, so the third row is on.
  const CashBookPostingRows rows = ParseCashBookPostingRows(QStringLiteral("S|04|EIF02|N|05|EIF02|s|09|ABC01|"), true);
  EXPECT_TRUE(rows[0].on);
  EXPECT_FALSE(rows[1].on);
  EXPECT_TRUE(rows[2].on);
  EXPECT_EQ(rows[2].account, QStringLiteral("09"));
  EXPECT_EQ(rows[2].code, QStringLiteral("ABC01"));
  // With no text to parse the rows still come back filled, from built-in defaults.
  EXPECT_EQ(ParseCashBookPostingRows(QString(), false)[2].account, QStringLiteral("07"));
  EXPECT_EQ(ParseCashBookPostingRows(QString(), false)[0].code, QStringLiteral("UPF01"));
}

}  // namespace
