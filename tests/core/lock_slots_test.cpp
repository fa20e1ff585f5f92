// Lock slots of InfoMu.dat: taking and releasing, change flags, the refusals, and two real
// processes sharing one slot.
#include <QDir>
#include <QFile>
#include <QThread>
#include <climits>

#include "core/globals.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "multi_user_fixture.h"
#include "support/system_data_clicks.h"
#include "support/worker_processes.h"

using namespace core;

namespace {
const QString kNetworkQuestion = QStringLiteral("Rete non disponibile, riprovare (1)");
const QString kBusyQuestion = QStringLiteral("Archivio occupato, riprovare");
const QString kLeaveQuestion = QStringLiteral("La rete potrebbe essere non attiva. Vuoi uscire dal programma");
}  // namespace

TEST_F(MultiUserTest, FreshControlFileHasEveryRecordFree) {
  ASSERT_TRUE(CreateInfoMuFile());
  const QByteArray bytes = readFile(QStringLiteral("InfoMu.dat"));
  EXPECT_EQ(bytes.size(), 411 * 4);
  EXPECT_EQ(bytes, QByteArray(411 * 4, '\0'));
  // Recreating clears what stations left behind.
  setRecord(51, 10000);
  ASSERT_TRUE(CreateInfoMuFile());
  EXPECT_EQ(readFile(QStringLiteral("InfoMu.dat")), QByteArray(411 * 4, '\0'));
}

TEST_F(MultiUserTest, ControlFileThatCannotBeWrittenIsReported) {
  WorkingFolders().ServerFolder = core::MakeDataRelativeFolder(pathOf(QStringLiteral("manca/")));
  EXPECT_FALSE(CreateInfoMuFile());
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_EQ(port.messageTexts().first(),
            QStringLiteral("Errore: Apertura file ") + pathOf(QStringLiteral("manca/InfoMu.dat")));
}

TEST_F(MultiUserTest, SingleUserModeGrantsEverythingAndTouchesNoFile) {
  WS().MultiUserMode = false;
  EXPECT_FALSE(AcquireLockSlot(ClientsLockSlot, false));
  EXPECT_FALSE(ReleaseLockSlot(ClientsLockSlot, true, true));
  EXPECT_FALSE(TestLockSlotChanged(ClientsLockSlot));
  QString list = QStringLiteral("x");
  ListConnectedStations(list);
  EXPECT_TRUE(list.isEmpty());
  EXPECT_TRUE(LockArchiveFile(QStringLiteral("GSCA2021.DAT"), QStringLiteral("Scadenze")));
  EXPECT_TRUE(QDir(dataFolder()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(MultiUserTest, TakeAndReleaseWriteTheSlotValues) {
  ASSERT_TRUE(CreateInfoMuFile());
  struct Case {
    int slot;
    bool shared;
    int held;
  };
  const Case cases[] = {{ClientsLockSlot, false, 10000},
                        {ArticlesLockSlot, true, 1},
                        {JournalLockSlot(2026), true, 1},
                        {OrderDocumentSlotBase + 5, false, 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_FALSE(AcquireLockSlot(c.slot, c.shared));
    EXPECT_EQ(record(c.slot), c.held);
    EXPECT_FALSE(ReleaseLockSlot(c.slot, false, false));
    EXPECT_EQ(record(c.slot), 0);
  }
  EXPECT_TRUE(pauses.empty());
}

TEST_F(MultiUserTest, HeldSlotIsRetriedThenAskedAndNotShared) {
  ASSERT_TRUE(CreateInfoMuFile());
  setRecord(ClientsLockSlot, 1);  // another station reads
  port.answerNext(2);
  EXPECT_TRUE(AcquireLockSlot(ClientsLockSlot, true));
  EXPECT_EQ(record(ClientsLockSlot), 1);
  EXPECT_EQ(pauses, (std::vector<double>{0.12, 0.24, 0.36, 0.48}));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes().first().text, kBusyQuestion);
  EXPECT_FALSE(G().ProgramClosing);
}

// "Tentativi aggiuntivi per verificare la disponibilità della rete" (system data, page 40): in
// network mode the system data make the attempts before the question 6 plus that number, so a
// station on a slow network asks later.
TEST_F(MultiUserTest, TheSystemDataAddTheirNetworkAttemptsBeforeTheQuestion) {
  SystemData().NetworkRetryCount = 4;
  ASSERT_TRUE(SaveSystemData());
  SystemData().NetworkRetryCount = 0;
  ASSERT_TRUE(LoadSystemData());
  EXPECT_EQ(SystemData().NetworkRetryCount, 4);
  EXPECT_EQ(WS().LockRetryCount, 10);
  ASSERT_TRUE(CreateInfoMuFile());
  setRecord(ClientsLockSlot, 1);  // another station reads
  port.answerNext(2);
  EXPECT_TRUE(AcquireLockSlot(ClientsLockSlot, true));
  EXPECT_EQ(pauses.size(), 11u);  // ten attempts after the first, then the question
  EXPECT_EQ(port.boxes().size(), 1);
  // Single-user mode keeps its three attempts whatever the setting.
  WS().MultiUserMode = false;
  ASSERT_TRUE(LoadSystemData());
  EXPECT_EQ(WS().LockRetryCount, 3);
}

// The same number typed by the user on the network page "Multiutenza" counts from "OK": the
// next archive found busy is tried ten times before the question, with no new start.
TEST_F(MultiUserTest, TheNetworkAttemptsTypedInTheSystemDataCountFromOk) {
  // The cash book in the fixture's data folder, as the folders page keeps it by default.
  WorkingFolders().CashBookFolder = WorkingFolders().ServerFolder;
  ASSERT_TRUE(CreateInfoMuFile());
  ASSERT_TRUE(SaveSystemData());
  ASSERT_TRUE(LoadSystemData());
  ASSERT_EQ(WS().LockRetryCount, 6);
  ASSERT_TRUE(testing_support::ChangeSystemData(
      [](setup::TFormDatSys& f) {
        testing_support::ClickSystemDataNode(f, {}, QStringLiteral("Multiutenza"));
        testing_support::TypeIntoSystemDataSpin(f, QStringLiteral("SpinEdit13"), QStringLiteral("4"));
      },
      [] { setup::ShowSystemDataDialog(true, false); }));
  EXPECT_EQ(SystemData().NetworkRetryCount, 4);
  setRecord(ClientsLockSlot, 1);  // another station reads
  port.answerNext(2);
  EXPECT_TRUE(AcquireLockSlot(ClientsLockSlot, true));
  EXPECT_EQ(pauses.size(), 11u);  // ten attempts after the first, then the question
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes().first().text, kBusyQuestion);
}

TEST_F(MultiUserTest, AnsweringSiGoesOnUntilTheOtherStationReleases) {
  ASSERT_TRUE(CreateInfoMuFile());
  setRecord(ClientsLockSlot, 10000);
  port.answerNext(1);
  onPause = [this](int count) {
    if (count == 6) setRecord(ClientsLockSlot, 0);
  };
  EXPECT_FALSE(AcquireLockSlot(ClientsLockSlot, false));
  EXPECT_EQ(record(ClientsLockSlot), 10000);
  EXPECT_EQ(port.boxes().size(), 1);
}

TEST_F(MultiUserTest, WriteReleaseWithNoticeWritesOnlyTheNamedRecords) {
  ASSERT_TRUE(CreateInfoMuFile());
  ASSERT_FALSE(AcquireLockSlot(ClientsLockSlot, false));
  const QByteArray before = readFile(QStringLiteral("InfoMu.dat"));
  EXPECT_FALSE(ReleaseLockSlot(ClientsLockSlot, true, false));
  const QByteArray after = readFile(QStringLiteral("InfoMu.dat"));
  ASSERT_EQ(after.size(), before.size());
  QList<int> changed;
  for (int i = 0; i < after.size(); ++i)
    if (after[i] != before[i] && !changed.contains(i / 4)) changed.append(i / 4);
  EXPECT_EQ(changed, (QList<int>{51, 51 + 150, 51 + 170}));
  EXPECT_EQ(record(51), 0);
  EXPECT_EQ(record(51 + 150), 3);
  EXPECT_EQ(record(51 + 160), 0);
  EXPECT_EQ(record(51 + 170), 3);
}

TEST_F(MultiUserTest, OnlyTheArchiveSlotsRaiseChangeFlags) {
  // The document and journal slots have no change flags: the records their flags would take are
  // other slots (an order's flag of station 1 is the purchase invoices' slot 310), which a raised
  // flag would leave held until the server's next start.
  ASSERT_TRUE(CreateInfoMuFile());
  const int slots[] = {OrderDocumentSlotBase, OtherDocumentSlotBase + 23, JournalLockSlot(2029)};
  for (const int slot : slots) {
    SCOPED_TRACE(slot);
    ASSERT_FALSE(AcquireLockSlot(slot, false));
    EXPECT_FALSE(ReleaseLockSlot(slot, true, true));
    EXPECT_EQ(readFile(QStringLiteral("InfoMu.dat")), QByteArray(411 * 4, '\0'));
    EXPECT_FALSE(TestLockSlotChanged(slot));
  }
  // The purchase invoices of series 0 are then free at the first try.
  EXPECT_FALSE(AcquireLockSlot(PurchaseInvoiceSlotBase, false));
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_TRUE(pauses.empty());
  // A slot other stations test still tells them.
  ASSERT_FALSE(AcquireLockSlot(ClientStatementsLockSlot, false));
  EXPECT_FALSE(ReleaseLockSlot(ClientStatementsLockSlot, true, false));
  EXPECT_EQ(record(ChangeFlagRecord(ClientStatementsLockSlot, 1)), 3);
}

TEST_F(MultiUserTest, ReadReleaseNotifiesNobody) {
  ASSERT_TRUE(CreateInfoMuFile());
  ASSERT_FALSE(AcquireLockSlot(ArticlesLockSlot, true));
  EXPECT_FALSE(ReleaseLockSlot(ArticlesLockSlot, true, false));
  EXPECT_EQ(readFile(QStringLiteral("InfoMu.dat")), QByteArray(411 * 4, '\0'));
}

TEST_F(MultiUserTest, ChangeFlagIsReportedOnceAndCanBeClearedAtRelease) {
  ASSERT_TRUE(CreateInfoMuFile());
  setRecord(ChangeFlagRecord(ClientsLockSlot, 2), 3);
  EXPECT_TRUE(TestLockSlotChanged(ClientsLockSlot));
  EXPECT_FALSE(TestLockSlotChanged(ClientsLockSlot));

  setRecord(ChangeFlagRecord(ContactsLockSlot, 2), 3);
  ASSERT_FALSE(AcquireLockSlot(ContactsLockSlot, false));
  EXPECT_FALSE(ReleaseLockSlot(ContactsLockSlot, false, true));
  EXPECT_EQ(record(ChangeFlagRecord(ContactsLockSlot, 2)), 0);
  EXPECT_FALSE(TestLockSlotChanged(ContactsLockSlot));
}

TEST_F(MultiUserTest, RecordsOutsideTheFileAndFreeSlotsLeaveTraces) {
  ProgramLogGlobals().DiagnosticMode = true;
  ASSERT_TRUE(CreateInfoMuFile());
  EXPECT_TRUE(AcquireLockSlot(411, false));
  EXPECT_FALSE(ReleaseLockSlot(ClientsLockSlot, false, false));  // was free: stays 0
  EXPECT_EQ(readFile(QStringLiteral("InfoMu.dat")), QByteArray(411 * 4, '\0'));
  const QByteArray trace = readFile(QStringLiteral("ErrDebug.dat"));
  EXPECT_TRUE(trace.contains("@05 ContrMaxRecMultiUt = 411")) << trace.constData();
  EXPECT_TRUE(trace.contains("@06 Chiusura file = 51")) << trace.constData();
}

TEST_F(MultiUserTest, StationsTheFileCannotHoldAreRefused) {
  struct Case {
    int station;
    int count;
    bool refused;
  };
  const Case cases[] = {{11, 11, false}, {12, 12, true}, {2, 12, true}, {12, 3, true}, {0, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 of %2").arg(c.station).arg(c.count).toStdString());
    port.clear();
    ASSERT_TRUE(CreateInfoMuFile());
    WS().WorkstationUserCode = c.station;
    WS().StationCount = c.count;
    EXPECT_EQ(AcquireLockSlot(ClientsLockSlot, false), c.refused);
    EXPECT_EQ(ReleaseLockSlot(ClientsLockSlot, true, true), c.refused);
    if (c.refused) {
      EXPECT_EQ(readFile(QStringLiteral("InfoMu.dat")), QByteArray(411 * 4, '\0'));
      ASSERT_EQ(port.messageTexts().size(), 1);  // the same error is not repeated at once
      EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("da 1 a 11")));
    } else {
      EXPECT_EQ(record(ChangeFlagRecord(ClientsLockSlot, 10)), 3);  // record 301, below the documents
      EXPECT_TRUE(port.messageTexts().isEmpty());
    }
  }
}

TEST_F(MultiUserTest, MissingControlFileAsksAndMayCloseTheProgram) {
  port.answerNext(2);  // "Rete non disponibile, riprovare (1)": No
  port.answerNext(1);  // leave the program: Si
  EXPECT_TRUE(AcquireLockSlot(ClientsLockSlot, false));
  ASSERT_EQ(port.boxes().size(), 2);
  EXPECT_EQ(port.boxes().at(0).text, kNetworkQuestion);
  EXPECT_EQ(port.boxes().at(1).text, kLeaveQuestion);
  EXPECT_TRUE(G().ProgramClosing);
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("InfoMu.dat"))));
}

TEST_F(MultiUserTest, ClosingProgramNeitherReadsNorWritesTheFile) {
  ASSERT_TRUE(CreateInfoMuFile());
  setRecord(ChangeFlagRecord(ClientsLockSlot, 2), 3);
  const QByteArray before = readFile(QStringLiteral("InfoMu.dat"));
  G().ProgramClosing = true;
  EXPECT_TRUE(AcquireLockSlot(ClientsLockSlot, false));
  EXPECT_TRUE(ReleaseLockSlot(ClientsLockSlot, true, true));
  EXPECT_TRUE(TestLockSlotChanged(ClientsLockSlot));
  EXPECT_FALSE(CreateInfoMuFile());
  EXPECT_EQ(readFile(QStringLiteral("InfoMu.dat")), before);
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(MultiUserTest, DamagedControlFileIsAFileErrorAndTakesNothing) {
  writeFile(QStringLiteral("InfoMu.dat"), QByteArray(100, '\0'));
  EXPECT_TRUE(AcquireLockSlot(ClientsLockSlot, false));
  EXPECT_EQ(readFile(QStringLiteral("InfoMu.dat")), QByteArray(100, '\0'));
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(MultiUserTest, GuardReleasesOnEveryWayOut) {
  ASSERT_TRUE(CreateInfoMuFile());
  auto work = [this](bool fail) {
    LockSlotGuard guard(ClientsLockSlot, SlotUse::Write, ReleaseNotice::NotifyOthers);
    if (!guard) return false;
    EXPECT_EQ(record(ClientsLockSlot), 10000);
    if (fail) return false;  // an error path
    return true;
  };
  EXPECT_FALSE(work(true));
  EXPECT_EQ(record(ClientsLockSlot), 0);
  EXPECT_EQ(record(ChangeFlagRecord(ClientsLockSlot, 1)), 3);
  EXPECT_TRUE(work(false));
  EXPECT_EQ(record(ClientsLockSlot), 0);

  // A guard that did not obtain the slot leaves the other station's lock alone.
  setRecord(ClientsLockSlot, 10000);
  port.answerNext(2);
  EXPECT_FALSE(work(false));
  EXPECT_EQ(record(ClientsLockSlot), 10000);
}

TEST_F(MultiUserTest, JournalAndBillOfMaterialsSlots) {
  struct Case {
    int year;
    int slot;
  };
  for (const Case& c : {Case{2026, 66}, Case{2030, 60}, Case{2019, 69}}) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(JournalLockSlot(c.year), c.slot);
  }
  EXPECT_EQ(BillOfMaterialsLockSlot, 57);
}

TEST_F(MultiUserTest, FirstStartOfDayFollowsTheControlFileDate) {
  WS().WorkstationUserCode = 1;
  WS().IsMainWorkstation = true;
  struct Case {
    bool exists;
    QDateTime written;
    int state;
  };
  const Case cases[] = {{false, {}, 2},
                        {true, QDateTime(QDate(2026, 12, 12), QTime(8, 0)), 2},
                        {true, QDateTime(QDate(2026, 12, 11), QTime(23, 0)), 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    QFile::remove(pathOf(QStringLiteral("InfoMu.dat")));
    if (c.exists) {
      QFile f(writeFile(QStringLiteral("InfoMu.dat"), QByteArray(411 * 4, '\0')));
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(c.written, QFileDevice::FileModificationTime));
    }
    UpdateInfoMuState();
    EXPECT_EQ(MU().InfoMuState, c.state);
    EXPECT_EQ(IsServerFirstStartOfDay(), c.state == 1);
  }
}

// Two station processes take and release slot 51 around a shared counter; each checks that
// the other never holds it at the same time.
namespace lock_slots_worker {
constexpr int kRounds = 10000;
const char* const kFolderVariable = "BRISOVAL_LOCK_WORKER_FOLDER";
const char* const kStationVariable = "BRISOVAL_LOCK_WORKER_STATION";
// Counter file: holder station at 0, count at 4, overlaps seen at 8.
constexpr int kCounterSize = 12;
}  // namespace lock_slots_worker

TEST_F(MultiUserTest, TwoStationProcessesNeverHoldSlot51Together) {
  using namespace lock_slots_worker;
  ASSERT_TRUE(CreateInfoMuFile());
  writeFile(QStringLiteral("counter.dat"), QByteArray(kCounterSize, '\0'));
  QList<testing_support::WorkerEnvironment> stations;
  for (int i = 1; i <= 2; ++i)
    stations.append({{QString::fromLatin1(kFolderVariable), dataFolder()},
                     {QString::fromLatin1(kStationVariable), QString::number(i)}});
  ASSERT_TRUE(
      testing_support::RunWorkerProcesses(QStringLiteral("LockSlotWorker.DISABLED_TakeAndReleaseSlot51"), stations));
  const BinaryRecord counter(readFile(QStringLiteral("counter.dat")));
  EXPECT_EQ(counter.i32(0), 0);
  EXPECT_EQ(counter.i32(4), 2 * kRounds);
  EXPECT_EQ(counter.i32(8), 0) << "both stations held the slot at once";
  EXPECT_EQ(record(ClientsLockSlot), 0);
}

// The station process of the test above, run only when that test starts it.
TEST(LockSlotWorker, DISABLED_TakeAndReleaseSlot51) {
  using namespace lock_slots_worker;
  const QString folder = qEnvironmentVariable(kFolderVariable);
  const int station = qEnvironmentVariableIntValue(kStationVariable);
  if (folder.isEmpty() || station < 1) {
    GTEST_SKIP() << "started only by the two-station test";
  }
  ResetAllState();
  WorkingFolders().DataFolder = WorkingFolders().SysFolder = folder;
  WorkingFolders().ServerFolder = core::MakeDataRelativeFolder(folder);
  WS().MultiUserMode = true;
  WS().StationCount = 2;
  WS().WorkstationUserCode = station;
  WS().LockRetryCount = INT_MAX;  // never ask: keep trying while the other station holds it
  MU().LockRetryWait = [](double) { QThread::yieldCurrentThread(); };

  QFile file(folder + QStringLiteral("counter.dat"));
  auto readCounter = [&file] {
    file.seek(0);
    return BinaryRecord(file.read(kCounterSize));
  };
  auto writeCounter = [&file](const BinaryRecord& r) {
    file.seek(0);
    return file.write(r.bytes()) == kCounterSize && file.flush();
  };
  for (int round = 0; round < kRounds; ++round) {
    LockSlotGuard lock(ClientsLockSlot, SlotUse::Write, ReleaseNotice::NotifyOthers);
    ASSERT_TRUE(lock.held());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    BinaryRecord r = readCounter();
    int overlaps = r.i32(0) != 0 ? 1 : 0;
    r.setI32(0, station);
    ASSERT_TRUE(writeCounter(r));
    r = readCounter();
    r.setI32(4, r.i32(4) + 1);
    if (r.i32(0) != station) ++overlaps;
    r.setI32(0, 0);
    r.setI32(8, r.i32(8) + overlaps);
    ASSERT_TRUE(writeCounter(r));
    file.close();
    ASSERT_TRUE(lock.release());
  }
}
