// Transfers of delivery notes into an invoice that are killed at random points, recovered by a
// second station while they run, followed by a save before anything put them back, or whose
// journal the disk tears or damages: nothing is lost, and no delivery note stays marked without
// its invoice.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <chrono>
#include <functional>
#include <thread>

#include "core/clock.h"
#include "core/program_log.h"
#include "core/state.h"
#include "core/write_faults.h"
#include "document_store_fixture.h"
#include "documents/document_transfer.h"
#include "documents/transfer_journal.h"
#include "support/folder_bytes.h"
#include "support/worker_processes.h"

using namespace documents;

namespace transfer_recovery_test {

const char* const kFolderVariable = "BRISOVAL_TRANSFER_RECOVERY_FOLDER";
const char* const kStationVariable = "BRISOVAL_TRANSFER_RECOVERY_STATION";
const char* const kRunsVariable = "BRISOVAL_TRANSFER_RECOVERY_RUNS";
constexpr int kRuns = 100;
constexpr int kClient = 7;
constexpr int kSecondClient = kClient + 1;

void Use(int kind, int number) {
  Doc().CurrentDocKind = kind;
  Doc().CurrentDocYear = 2026;
  SetCurrentSeriesIndex(0);
  Doc().CurrentDocNumber = number;
}

// The documents of the folder as a freshly started program finds them.
void StartIn(const QString& folder) {
  core::ResetAllState();
  core::WorkingFoldersState& wf = core::WorkingFolders();
  wf.DataFolder = wf.SysFolder = wf.TempFolder = folder;
  wf.DocumentsFolder = wf.ServerFolder = folder;
  storage::ClientsArchive()->NUMARCH = 1;
  storage::SuppliersArchive()->NUMARCH = 2;
  for (int& c : core::Customisation().SeriesCounts) c = 12;
}

// The store fixture's document maker, for the workers too.
struct Maker : DocumentStoreTest {
  using DocumentStoreTest::saveNew;
};

// Saves document `number` of the kind for the party with `lines` lines coded "D<number>-<line>".
bool SaveDocument(int kind, int number, int party, int lines = 1) {
  Use(kind, number);
  return Maker::saveNew(number, lines, party);
}

QString CodeOf(int ddt) { return QStringLiteral("D%1-1").arg(ddt); }

// Delivery notes first..first+count-1 into invoices from `invoice` on, one a client.
bool TransferDeliveryNotes(int first, int invoice, int count = 3) {
  TransferSettings s;
  s.mode = TransferMode::DdtToInvoice;
  s.year = 2026;
  s.fromNumber = first;
  s.toNumber = first + count - 1;
  s.byNumber = true;
  s.group = true;
  s.overrideParameters = true;
  s.startNumber = invoice;
  s.newDay = 12;
  s.newMonth = 12;
  s.newYear = 2026;
  return ExecuteDocumentTransfer(s, false);
}

// The codes of the current document's lines.
QStringList Codes() {
  QStringList codes;
  for (ARTC* p = Doc().CurrentDocLines; p; p = p->Pasucc)
    if (!p->REC.CODART.isEmpty()) codes << p->REC.CODART;
  return codes;
}

bool IsLive(int kind, int number) {
  Use(kind, number);
  return ReadCurrentDocument() && IsLiveState(Doc().CurrentDocKey.STATO1) && DocHeader().NOMECLIFATT >= 0;
}

// Delivery notes first..first+2 whole, and either all marked into a whole invoice `invoice` of
// the client that holds their goods, or none marked and no such invoice.
void ExpectWholeTransferOrNone(int first, int invoice, bool& transferred, int client = kClient) {
  SCOPED_TRACE(testing::Message() << "delivery notes from " << first);
  int marked = 0;
  for (int n = first; n < first + 3; ++n) {
    ASSERT_TRUE(IsLive(2, n)) << n;
    EXPECT_EQ(Codes(), QStringList{CodeOf(n)}) << n;
    if (DocHeader().TrasfIncass) {
      ++marked;
      EXPECT_EQ(DocHeader().ImpIncasso, invoice);
    }
  }
  transferred = marked == 3;
  ASSERT_TRUE(marked == 0 || marked == 3) << marked << " of 3 marked";
  if (!transferred) {
    EXPECT_FALSE(IsLive(1, invoice));
    return;
  }
  ASSERT_TRUE(IsLive(1, invoice));
  EXPECT_EQ(DocHeader().NOMECLIFATT, client);
  EXPECT_EQ(Codes(), (QStringList{CodeOf(first), CodeOf(first + 1), CodeOf(first + 2)}));
}

// Delivery notes 1 to 3 of the first client and 4 to 6 of the second saved (a run of two
// invoices); false when one was not.
bool SaveNotesOfTwoClients() {
  for (int n = 1; n <= 6; ++n)
    if (!SaveDocument(2, n, n <= 3 ? kClient : kSecondClient)) return false;
  return true;
}

// Runs `body` in a child process; its exit code.
template <typename Body>
int InChild(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The transfer of delivery notes 1..3 into invoice 1, killed (the process ends on the spot) at a
// write step or after a delay.
struct KillPoint {
  int step = -1;
  qint64 delayMicroseconds = -1;
};
void KilledTransfer(KillPoint kill) {
  InChild([kill] {
    if (kill.delayMicroseconds >= 0)
      std::thread([kill] {
        std::this_thread::sleep_for(std::chrono::microseconds(kill.delayMicroseconds));
        ::_exit(0);
      }).detach();
    SetTransferWriteHook([kill](int step) {
      if (step == kill.step) ::_exit(0);
      return TransferWriteStep::Go;
    });
    TransferDeliveryNotes(1, 1);
    return 0;
  });
}

enum class AfterKill { StartAlone, StartAndSave };

}  // namespace transfer_recovery_test

using namespace transfer_recovery_test;

class TransferRecoveryTest : public DocumentStoreTest {};

// Each run kills a transfer at one of its write steps or at a random moment of it; the program's
// next start, or its first save, then finds every document whole and the transfer done or
// undone as a whole, and an invoice saved then is never taken away by a later recovery.
TEST_F(TransferRecoveryTest, KilledTransfersAreUndoneWholeAndALaterSaveStays) {
  ASSERT_TRUE(testing_support::RunWorkerProcesses(QStringLiteral("TransferRecoveryWorker.DISABLED_KilledTransfers"),
                                                  {{{QString::fromLatin1(kFolderVariable), dataFolder()},
                                                    {QString::fromLatin1(kRunsVariable), QString::number(kRuns)}}}));
}

TEST(TransferRecoveryWorker, DISABLED_KilledTransfers) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  const int runs = qEnvironmentVariableIntValue(kRunsVariable);
  if (folder.isEmpty()) {
    GTEST_SKIP() << "started only by the killed-transfer test";
  }
  StartIn(folder);
  for (int n = 1; n <= 3; ++n) ASSERT_TRUE(SaveDocument(2, n, kClient));
  const testing_support::FolderBytes base = testing_support::ReadFolderBytes(folder);
  // How long a whole transfer takes here, so that the kill moments fall inside it.
  QElapsedTimer timer;
  timer.start();
  KilledTransfer({});
  const qint64 whole = qMax<qint64>(timer.nsecsElapsed() / 1000, 1000);
  QRandomGenerator random(4711);
  for (const AfterKill after : {AfterKill::StartAlone, AfterKill::StartAndSave}) {
    int undone = 0;
    for (int run = 0; run < runs; ++run) {
      SCOPED_TRACE(testing::Message() << (after == AfterKill::StartAlone ? "start" : "start and save") << ", run "
                                      << run);
      testing_support::ReportWorkerProgress("killed transfer", run);
      ASSERT_TRUE(testing_support::PutBackFolderBytes(folder, base));
      KillPoint kill;
      if (run % 5 == 0)
        kill.step = (run / 5) % 4;  // before the invoice, before each mark
      else
        kill.delayMicroseconds = qint64(random.bounded(double(whole) * 1.2));
      KilledTransfer(kill);
      StartIn(folder);
      // The program's start puts it back; or the first use of the files does, before the save.
      if (after == AfterKill::StartAlone)
        RecoverInterruptedTransferBeforeUse();
      else
        ASSERT_TRUE(SaveDocument(1, 5, 9, 2));
      // The start left nothing for a later transfer to put back.
      EXPECT_FALSE(QFile::exists(TransferJournalFileName()));
      EXPECT_EQ(QDir(folder).entryList({QStringLiteral("TrasfInCorso_*")}), QStringList());
      ASSERT_TRUE(RecoverInterruptedTransfer());
      bool transferred = false;
      ExpectWholeTransferOrNone(1, 1, transferred);
      if (!transferred) ++undone;
      if (after == AfterKill::StartAndSave) {
        ASSERT_TRUE(IsLive(1, 5));
        EXPECT_EQ(Codes(), (QStringList{QStringLiteral("D5-1"), QStringLiteral("D5-2")}));
      }
    }
    EXPECT_GT(undone, 0);  // the kills did land inside the transfers
  }
}

// While one station transfers a hundred times, a second one keeps trying to recover: it never
// undoes a transfer that is running.
TEST_F(TransferRecoveryTest, ARecoveryOnAnotherStationNeverUndoesARunningTransfer) {
  goNetwork(true);
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("TransferRecoveryWorker.DISABLED_Station"),
      testing_support::StationEnvironments(kFolderVariable, dataFolder(), kStationVariable, 2)));
  EXPECT_FALSE(QFile::exists(TransferJournalFileName()));
  for (int run = 0; run < kRuns; ++run) {
    bool transferred = false;
    ExpectWholeTransferOrNone(3 * run + 1, run + 1, transferred);
    EXPECT_TRUE(transferred) << run;
  }
}

TEST(TransferRecoveryWorker, DISABLED_Station) {
  const QString folder = qEnvironmentVariable(kFolderVariable);
  const int station = qEnvironmentVariableIntValue(kStationVariable);
  if (folder.isEmpty() || station < 1) {
    GTEST_SKIP() << "started only by the two-station test";
  }
  StartIn(folder);
  core::WS().MultiUserMode = true;
  core::WS().StationCount = 2;
  core::WS().WorkstationUserCode = station;
  core::MU().LockRetryWait = [](double) { QThread::usleep(50); };
  const QString finished = folder + QStringLiteral("transfers.done");
  if (station == 1) {
    core::WS().LockRetryCount = 1000000;  // the transferring station always waits its turn
    for (int run = 0; run < kRuns; ++run) {
      testing_support::ReportWorkerProgress("transfer", run);
      for (int n = 3 * run + 1; n <= 3 * run + 3; ++n) ASSERT_TRUE(SaveDocument(2, n, kClient));
      ASSERT_TRUE(TransferDeliveryNotes(3 * run + 1, run + 1)) << run;
    }
    QFile done(finished);
    ASSERT_TRUE(done.open(QIODevice::WriteOnly));
  } else {
    // Gives up on a held slot after two tries (the silent port answers no), and tries again.
    core::WS().LockRetryCount = 2;
    while (!QFile::exists(finished)) {
      RecoverInterruptedTransfer();
      QThread::usleep(100);
    }
  }
}

// A transfer stopped after its invoice and the first mark, then a write the recovery did not
// come before (another station that had checked earlier): nothing is undone, the journal goes
// aside under a dated name and the user is told which documents to check.
TEST_F(TransferRecoveryTest, WritesAfterAStopKeepTheTransferAsItWasAndNameItsDocuments) {
  struct Case {
    const char* what;
    std::function<void()> write;
  };
  const Case cases[] = {{"a new invoice", [] { ASSERT_TRUE(SaveDocument(1, 5, 9)); }},
                        {"a header of a delivery note not marked yet",
                         [] {
                           Use(2, 3);
                           ASSERT_TRUE(ReadCurrentDocument());
                           DocHeader().DestMercNom = QStringLiteral("Cantiere Modena");
                           ASSERT_TRUE(SaveCurrentDocumentHeader());
                         }},
                        {"the header of the marked delivery note", [] {
                           Use(2, 1);
                           ASSERT_TRUE(ReadCurrentDocument());
                           DocHeader().DestMercNom = QStringLiteral("Cantiere Carpi");
                           ASSERT_TRUE(SaveCurrentDocumentHeader());
                         }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) QFile::remove(dataFolder() + name);
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(SaveDocument(2, n, kClient));
    SetTransferWriteHook([](int step) { return step == 2 ? TransferWriteStep::Stop : TransferWriteStep::Go; });
    EXPECT_FALSE(TransferDeliveryNotes(1, 1));
    SetTransferWriteHook({});
    ASSERT_TRUE(QFile::exists(TransferJournalFileName()));
    c.write();
    port.clear();
    EXPECT_TRUE(RecoverInterruptedTransfer());
    ASSERT_EQ(port.messageTexts().size(), 1);
    const QString text = port.messageTexts()[0];
    EXPECT_TRUE(text.contains(QStringLiteral("Un trasferimento di documenti si era interrotto a metà")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("non è stato annullato nulla")));
    EXPECT_TRUE(text.contains(QStringLiteral("2026: N. 1/A; ")));
    EXPECT_TRUE(text.contains(QStringLiteral("2026: N. 1/A, 2/A, 3/A")));
    EXPECT_FALSE(QFile::exists(TransferJournalFileName()));
    EXPECT_EQ(QDir(dataFolder()).entryList({QStringLiteral("TrasfInCorso_20261212_*.tmp")}).size(), 1);
    // Nothing was undone: the invoice, the mark and the later write all stay.
    ASSERT_TRUE(IsLive(1, 1));
    ASSERT_TRUE(IsLive(2, 1));
    EXPECT_TRUE(DocHeader().TrasfIncass);
    if (QLatin1String(c.what) == QLatin1String("a new invoice")) {
      EXPECT_TRUE(IsLive(1, 5));
    }
    port.clear();
    core::AdvanceClock(10000);
  }
}

namespace transfer_recovery_test {

// A document file of delivery note `number` (kind 2, 2026, series A): its path and the offset of
// the note's key or header record in it.
struct NoteRecord {
  QString path;
  qint64 offset = 0, length = 0;
};
NoteRecord NoteRecordOf(int number, const char* extension, bool mirror) {
  Use(2, number);
  ReadCurrentDocumentHeader();
  const bool key = QLatin1String(extension) == QLatin1String("KEY");
  return {BuildDocumentFileName(QLatin1String(extension), mirror),
          key ? qint64(number) * kKeyRecordSize : qint64(Doc().CurrentDocKey.REC.NUMRECTEST) * kHeaderRecordSize,
          key ? kKeyRecordSize : kHeaderRecordSize};
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The document files (of delivery notes and invoices) that differ between two snapshots of the
// folder, added or gone; the document parameters the first transfer writes are not among them.
std::string ChangedDocumentFiles(const testing_support::FolderBytes& before,
                                 const testing_support::FolderBytes& after) {
  auto document = [](const QString& name) {
    return name.startsWith(QLatin1String("DT_")) || name.startsWith(QLatin1String("FT_"));
  };
  QStringList changed;
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    if (document(it.key()) && (after.value(it.key()) != it.value() || !after.contains(it.key()))) changed << it.key();
  for (auto it = after.cbegin(); it != after.cend(); ++it)
    if (document(it.key()) && !before.contains(it.key())) changed << it.key();
  changed.sort();
  return changed.join(QLatin1Char(' ')).toStdString();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// Where the last block appended to the journal (a document's or a step) starts and where its end
// line starts.
struct AppendedStepPlace {
  qsizetype start = -1, endLine = -1;
};
AppendedStepPlace LastAppendedBlockIn(const QByteArray& journal) {
  const qsizetype endLine = journal.lastIndexOf("\r\nEND\t");
  if (endLine < 0) return {};
  const qsizetype previousEnd = journal.lastIndexOf("\r\nEND", endLine - 1);
  if (previousEnd < 0) return {};
  return {journal.indexOf("\r\n", previousEnd + 2) + 2, endLine + 2};
}

// The journal left by a stop, damaged as a stop while its last block was being appended leaves it,
// or without its last block (a step not synced, lost with the power).
enum class TailDamage { None, CutInALine, NoEnd, WrongDigest, NoLastDocument, LastBlockLost };
void DamageAppendedStep(TailDamage damage) {
  if (damage == TailDamage::None) return;
  const QString name = TransferJournalFileName();
  QByteArray journal = ReadAll(name);
  if (damage == TailDamage::NoLastDocument) {
    // As a stop between two documents of the run leaves it: the next one's block not begun.
    const qsizetype document = journal.lastIndexOf("\r\nN\r\n");
    ASSERT_GT(document, 0);
    WriteAll(name, journal.left(document + 2));
    return;
  }
  const AppendedStepPlace step = LastAppendedBlockIn(journal);
  ASSERT_GT(step.start, 0);
  ASSERT_GT(step.endLine, step.start);
  switch (damage) {
    case TailDamage::LastBlockLost: journal.truncate(step.start); break;
    case TailDamage::CutInALine: journal.truncate((step.start + step.endLine) / 2); break;
    case TailDamage::NoEnd: journal.truncate(step.endLine); break;
    case TailDamage::WrongDigest: {
      // A byte of the step's first checkpoint (the digest of a file), which a step taken as
      // whole would make the recovery find that file changed.
      qsizetype at = journal.lastIndexOf('\t', journal.indexOf("\r\n", step.start)) + 1;
      journal[at] = journal[at] == 'A' ? 'B' : 'A';
      break;
    }
    case TailDamage::None:
    case TailDamage::NoLastDocument: break;
  }
  WriteAll(name, journal);
}

}  // namespace transfer_recovery_test

// The records the journal expects a mark to write are those the header save writes, byte for
// byte, main and mirror: an empty name (saved as "-") and a note saved once more alike.
TEST_F(TransferRecoveryTest, TheRecordsOfAMarkAreThoseTheHeaderSaveWrites) {
  for (int n = 1; n <= 2; ++n) ASSERT_TRUE(SaveDocument(2, n, kClient));
  for (const bool emptyName : {false, true}) {
    SCOPED_TRACE(emptyName ? "empty name" : "name");
    for (int n = 1; n <= 2; ++n) {
      Use(2, n);
      ASSERT_TRUE(ReadCurrentDocument());
      DocHeader().TrasfIncass = true;
      DocHeader().ImpIncasso = 4;
      if (emptyName) DocHeader().DestFattNom1.clear();
      const HeaderSaveRecords expected = HeaderSaveRecordsOfCurrentDocument();
      ASSERT_TRUE(SaveCurrentDocumentHeader());
      for (const bool mirror : {false, true}) {
        const NoteRecord key = NoteRecordOf(n, "KEY", mirror), header = NoteRecordOf(n, "TST", mirror);
        EXPECT_EQ(ReadAll(key.path).mid(key.offset, key.length), expected.key) << n << mirror;
        EXPECT_EQ(ReadAll(header.path).mid(header.offset, header.length), expected.header) << n << mirror;
      }
    }
  }
}

// A transfer of three notes stopped at each point of its marks, all of one journal step: while
// the step is appended to the journal (torn, without its end, with a wrong digest), before each
// mark, half-way through a mark (some of its four records written), with every mark written; and
// with the marks' step lost (it is not synced: the invoice's block holds the marks already). The
// recovery puts every document file back as it was before the transfer, byte for byte.
TEST_F(TransferRecoveryTest, AStopAtAnyPointOfTheMarksIsUndoneWhole) {
  for (int n = 1; n <= 3; ++n) ASSERT_TRUE(SaveDocument(2, n, kClient));
  const QString folder = dataFolder();
  const testing_support::FolderBytes base = testing_support::ReadFolderBytes(folder);
  ASSERT_TRUE(TransferDeliveryNotes(1, 1));
  const testing_support::FolderBytes transferred = testing_support::ReadFolderBytes(folder);
  ASSERT_NE(ChangedDocumentFiles(base, transferred), "");
  // The records of note 2's mark in the order the header save writes them.
  const NoteRecord secondMark[] = {NoteRecordOf(2, "TST", false), NoteRecordOf(2, "KEY", false),
                                   NoteRecordOf(2, "TST", true), NoteRecordOf(2, "KEY", true)};
  struct Case {
    const char* what;
    int stopAt;
    TailDamage damage = TailDamage::None;
    int secondMarkRecordsWritten = 0;
  };
  const Case cases[] = {
      {"the marks' step torn in a line", 1, TailDamage::CutInALine},
      {"the marks' step without its end", 1, TailDamage::NoEnd},
      {"the marks' step with a wrong digest", 1, TailDamage::WrongDigest},
      {"before the first mark", 1},
      {"before the second mark", 2},
      {"the second mark's main header written", 2, TailDamage::None, 1},
      {"the second mark's main header and key written", 2, TailDamage::None, 2},
      {"the second mark's main records and mirror header written", 2, TailDamage::None, 3},
      {"before the third mark", 3},
      {"every mark written", 4},
      {"the marks' step lost, before the first mark", 1, TailDamage::LastBlockLost},
      {"the marks' step lost, the second mark's main header and key written", 2, TailDamage::LastBlockLost, 2},
      {"the marks' step lost, every mark written", 4, TailDamage::LastBlockLost}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(testing_support::PutBackFolderBytes(folder, base));
    const int stopAt = c.stopAt;
    SetTransferWriteHook(
        [stopAt](int step) { return step == stopAt ? TransferWriteStep::Stop : TransferWriteStep::Go; });
    EXPECT_FALSE(TransferDeliveryNotes(1, 1));
    SetTransferWriteHook({});
    ASSERT_TRUE(QFile::exists(TransferJournalFileName()));
    DamageAppendedStep(c.damage);
    for (int r = 0; r < c.secondMarkRecordsWritten; ++r) {
      const NoteRecord& record = secondMark[r];
      QByteArray bytes = ReadAll(record.path);
      bytes.replace(record.offset, record.length,
                    transferred[QFileInfo(record.path).fileName()].mid(record.offset, record.length));
      WriteAll(record.path, bytes);
    }
    port.clear();
    // The program starts again: its first use of the document files puts the transfer back.
    StartIn(folder);
    RecoverInterruptedTransferBeforeUse();
    ASSERT_EQ(port.messageTexts().size(), 1);
    EXPECT_TRUE(
        port.messageTexts()[0].contains(QStringLiteral("è stato annullato e i documenti sono tornati come erano")))
        << port.messageTexts()[0].toStdString();
    EXPECT_FALSE(QFile::exists(TransferJournalFileName()));
    EXPECT_EQ(ChangedDocumentFiles(base, testing_support::ReadFolderBytes(folder)), "");
    core::AdvanceClock(10000);
  }
}

// Another station writes a delivery note after a transfer stopped in its marks (it had checked
// for a stopped transfer before): the note not marked yet, at each stop, or already marked. Its
// write is kept, nothing is undone and the user is told which documents to check.
TEST_F(TransferRecoveryTest, AWriteIntoANoteAfterAStopInTheMarksIsKept) {
  for (int stopAt = 1; stopAt <= 4; ++stopAt) {
    SCOPED_TRACE(testing::Message() << "stopped at " << stopAt);
    for (const QString& name : QDir(dataFolder()).entryList(QDir::Files)) QFile::remove(dataFolder() + name);
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(SaveDocument(2, n, kClient));
    SetTransferWriteHook(
        [stopAt](int step) { return step == stopAt ? TransferWriteStep::Stop : TransferWriteStep::Go; });
    EXPECT_FALSE(TransferDeliveryNotes(1, 1));
    SetTransferWriteHook({});
    ASSERT_TRUE(QFile::exists(TransferJournalFileName()));
    Use(2, 3);
    ASSERT_TRUE(ReadCurrentDocument());
    const bool thirdMarked = DocHeader().TrasfIncass;
    EXPECT_EQ(thirdMarked, stopAt == 4);
    DocHeader().DestMercNom = QStringLiteral("Cantiere Modena");
    ASSERT_TRUE(SaveCurrentDocumentHeader());
    port.clear();
    EXPECT_TRUE(RecoverInterruptedTransfer());
    ASSERT_EQ(port.messageTexts().size(), 1);
    const QString text = port.messageTexts()[0];
    EXPECT_TRUE(text.contains(QStringLiteral("non è stato annullato nulla"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2026: N. 1/A, 2/A, 3/A")));
    EXPECT_FALSE(QFile::exists(TransferJournalFileName()));
    EXPECT_EQ(QDir(dataFolder()).entryList({QStringLiteral("TrasfInCorso_*.tmp")}).size(), 1);
    ASSERT_TRUE(IsLive(1, 1));
    for (int n = 1; n <= 3; ++n) {
      ASSERT_TRUE(IsLive(2, n));
      EXPECT_EQ(bool(DocHeader().TrasfIncass), n < stopAt) << n;
    }
    EXPECT_EQ(DocHeader().DestMercNom, QStringLiteral("Cantiere Modena"));
    port.clear();
    core::AdvanceClock(10000);
  }
}

// A run of two invoices (the notes of two clients) killed at each point of its second invoice,
// or between the two: the first invoice and its notes' marks stay, the second is undone whole, or
// had written nothing and the journal goes silently.
TEST_F(TransferRecoveryTest, AStopInARunUndoesOnlyItsLastInvoice) {
  ASSERT_TRUE(SaveNotesOfTwoClients());
  const QString folder = dataFolder();
  const testing_support::FolderBytes base = testing_support::ReadFolderBytes(folder);
  // The write steps of each invoice: its save, its three marks, every mark written.
  constexpr int kStepsAnInvoice = 5;
  struct Case {
    const char* what;
    int stopAt;
    TailDamage damage = TailDamage::None;
    bool undone = true;  // the user is told of an undo
  };
  const Case cases[] = {{"between the two invoices", kStepsAnInvoice, TailDamage::NoLastDocument, false},
                        {"the second invoice's block torn in a line", kStepsAnInvoice, TailDamage::CutInALine, false},
                        {"the second invoice's block without its end", kStepsAnInvoice, TailDamage::NoEnd, false},
                        {"before the second invoice", kStepsAnInvoice},
                        {"the second invoice's marks' step torn", kStepsAnInvoice + 1, TailDamage::CutInALine},
                        {"the second invoice's marks' step lost", kStepsAnInvoice + 2, TailDamage::LastBlockLost},
                        {"before the second invoice's second mark", kStepsAnInvoice + 2},
                        {"every mark of the second invoice written", 2 * kStepsAnInvoice - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(testing_support::PutBackFolderBytes(folder, base));
    // Killed there: the run goes no further (a stop would go on to the editor's work on the first invoice).
    const int stopAt = c.stopAt;
    InChild([stopAt] {
      int calls = 0;
      SetTransferWriteHook([&calls, stopAt](int) {
        if (calls++ == stopAt) ::_exit(0);
        return TransferWriteStep::Go;
      });
      TransferDeliveryNotes(1, 1, 6);
      return 1;
    });
    ASSERT_TRUE(QFile::exists(TransferJournalFileName()));
    DamageAppendedStep(c.damage);
    port.clear();
    StartIn(folder);
    RecoverInterruptedTransferBeforeUse();
    ASSERT_EQ(port.messageTexts().size(), c.undone ? 1 : 0) << port.messageTexts().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(TransferJournalFileName()));
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("TrasfInCorso_*")}), QStringList());
    bool first = false, second = true;
    ExpectWholeTransferOrNone(1, 1, first);
    ExpectWholeTransferOrNone(4, 2, second, kSecondClient);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    core::AdvanceClock(10000);
  }
}

// A run of two invoices whose journal the disk tears at one of its appends (a document's block, a
// step, a document's end; a few bytes written, or all of them with the sync failing), every write
// after it going through: the tear is cut back and stops the run there, its document put back at
// once and told, so that nothing is ever appended after torn bytes. A stop later on (had the run
// gone on) would find the run's journal unreadable past the tear and keep the second invoice half
// written; here the next start finds nothing to put back: the first invoice whole or not made, the
// second not made.
TEST_F(TransferRecoveryTest, AJournalNoteTheDiskTearsIsCutBackAndStopsTheRun) {
  ASSERT_TRUE(SaveNotesOfTwoClients());
  const QString folder = dataFolder();
  const testing_support::FolderBytes base = testing_support::ReadFolderBytes(folder);
  // Every mark of the second invoice written, just before its end: a stop there, as a kill.
  constexpr int kLastStepOfTheSecondInvoice = 9;
  for (const qint64 bytes : {qint64(5), qint64(1) << 20}) {
    int torn = 0;
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(testing::Message() << "append " << nth << " torn after " << bytes << " bytes");
      ASSERT_TRUE(testing_support::PutBackFolderBytes(folder, base));
      port.clear();
      int calls = 0;
      SetTransferWriteHook([&calls](int) {
        return calls++ == kLastStepOfTheSecondInvoice ? TransferWriteStep::Stop : TransferWriteStep::Go;
      });
      core::InjectAppendCut(nth, bytes);
      const bool generated = TransferDeliveryNotes(1, 1, 6);
      const bool met = !core::AppendCutAhead();
      core::InjectAppendCut(0, -1);
      SetTransferWriteHook({});
      if (!met) {  // the run made fewer appends: it went on to its stop
        EXPECT_TRUE(QFile::exists(TransferJournalFileName()));
        break;
      }
      ++torn;
      EXPECT_EQ(port.messageTexts().filter(QStringLiteral("i documenti sono rimasti come erano")).size(), 1)
          << port.messageTexts().join(u'|').toStdString();
      EXPECT_LT(calls, kLastStepOfTheSecondInvoice) << "the run went on after the tear";
      EXPECT_FALSE(QFile::exists(TransferJournalFileName()));
      port.clear();
      StartIn(folder);
      RecoverInterruptedTransferBeforeUse();
      EXPECT_EQ(port.messageTexts(), QStringList());
      EXPECT_EQ(QDir(folder).entryList({QStringLiteral("TrasfInCorso*")}), QStringList());
      bool first = false, second = true;
      ExpectWholeTransferOrNone(1, 1, first);
      ExpectWholeTransferOrNone(4, 2, second, kSecondClient);
      EXPECT_FALSE(second);
      EXPECT_EQ(generated, first);
      core::AdvanceClock(10000);
    }
    EXPECT_GE(torn, 5);  // each invoice's block and marks, the first one's end
  }
}

// A journal that cannot be read (its first block damaged) is never removed nor undone from: the
// next start keeps it aside byte for byte under a dated name, names it and the documents it still
// names, and transfers go on. One that cannot be moved aside (every dated name taken) stays where it
// is, and no transfer runs over it until it is gone.
TEST_F(TransferRecoveryTest, AJournalThatCannotBeReadIsKeptNamedAndNeverUndone) {
  for (int n = 1; n <= 3; ++n) ASSERT_TRUE(SaveDocument(2, n, kClient));
  const QString folder = dataFolder();
  const QByteArray damaged = "S\t100\r\nRUN\r\n#!\r\nD\t1\t2026\t0\t1\r\nD\t2\t2026\t0\t2\r\nEND\r\n";
  // The folder's files, the error log (which keeps the boxes) apart.
  const auto files = [&folder] {
    testing_support::FolderBytes bytes = testing_support::ReadFolderBytes(folder);
    bytes.remove(QFileInfo(core::GetErrorLogFile()).fileName());
    return bytes;
  };
  // Every name the journal could be kept aside under now taken by another file.
  const auto takeEveryDatedName = [&folder] {
    const QString dated = QStringLiteral("TrasfInCorso_") + core::Now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    WriteAll(folder + dated + QStringLiteral(".tmp"), "altro");
    for (int n = 2; n < 100; ++n) WriteAll(folder + dated + QStringLiteral("_%1.tmp").arg(n), "");
  };
  for (const bool everyNameTaken : {false, true}) {
    SCOPED_TRACE(everyNameTaken ? "every dated name taken" : "kept aside");
    const QString aside = QStringLiteral("TrasfInCorso_") + core::Now().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                          QStringLiteral(".tmp");
    for (const QString& name : QDir(folder).entryList({QStringLiteral("TrasfInCorso*")})) QFile::remove(folder + name);
    if (everyNameTaken) takeEveryDatedName();
    WriteAll(TransferJournalFileName(), damaged);
    const testing_support::FolderBytes before = files();
    port.clear();
    StartIn(folder);
    RecoverInterruptedTransferBeforeUse();
    ASSERT_EQ(port.messageTexts().size(), 1);
    const QString text = port.messageTexts()[0];
    EXPECT_TRUE(
        text.contains(QStringLiteral("il suo registro non è leggibile: non è stato annullato nulla, "
                                     "controllare i documenti Fatture 2026: N. 1/A; DdT")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2026: N. 2/A."))) << text.toStdString();
    testing_support::FolderBytes after = files();
    if (!everyNameTaken) {
      EXPECT_TRUE(text.endsWith(QStringLiteral("Il registro del trasferimento è stato conservato nel file ") + folder +
                                aside + u'.'))
          << text.toStdString();
      EXPECT_EQ(after.take(aside), damaged);
      testing_support::FolderBytes expected = before;
      expected.remove(QFileInfo(TransferJournalFileName()).fileName());
      EXPECT_EQ(after, expected);
      port.clear();
      EXPECT_TRUE(TransferDeliveryNotes(1, 1));
    } else {
      EXPECT_TRUE(text.contains(QStringLiteral("resta nel file ") + TransferJournalFileName() +
                                QStringLiteral(", che non è stato possibile rinominare: nessun trasferimento viene "
                                               "eseguito finché resta.")))
          << text.toStdString();
      EXPECT_EQ(after, before);
      port.clear();
      core::AdvanceClock(10000);  // the same box again is shown only after a while
      takeEveryDatedName();
      const testing_support::FolderBytes taken = files();
      EXPECT_FALSE(TransferDeliveryNotes(1, 1));
      ASSERT_EQ(port.messageTexts().size(), 1) << port.messageTexts().join(u'|').toStdString();
      EXPECT_TRUE(port.messageTexts()[0].contains(QStringLiteral("non è stato possibile rinominare")));
      EXPECT_EQ(files(), taken);
    }
    core::AdvanceClock(10000);
  }
}
