// The named lock of the document being edited, between stations of a network installation.
#include "documents/document_number_lock.h"

#include <QFile>

#include "core/multi_user.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "server_folder_fixture.h"
#include "support/worker_processes.h"

using namespace documents;

namespace {

// Station 2 of three sharing the test's data folder, retries without waiting.
class DocumentNumberLockTest : public ServerFolderTest {
 protected:
  // The starting context is sales invoice 15 of 2025 in series 0, whose lock is named
  // KeyFat2025A15.
  void SetUp() override {
    ServerFolderTest::SetUp();
    useContext(kSalesInvoice, 2025, 0, 15);
  }
  // One process plays several stations by changing its own identity; a lock belongs to the station
  // in force when it was taken.
  static void goNetwork(int station) {
    core::WS().MultiUserMode = true;
    core::WS().StationCount = 3;
    core::WS().WorkstationUserCode = station;
    core::WS().WorkstationUserName = QStringLiteral("Postazione %1").arg(station);
  }
  // Station `station` takes the lock of the given number and leaves it held.
  static void holdElsewhere(int station, int number) {
    // Kind, year and series come from the current context, so set that first. The identity is put
    // back afterwards, but the current document number stays at the one just locked, and callers
    // that need another must set it again.
    const int own = core::WS().WorkstationUserCode;
    goNetwork(station);
    Doc().CurrentDocNumber = number;
    ASSERT_TRUE(core::LockNamedArchive(GetDocumentLockName()));
    goNetwork(own);
  }
};

}  // namespace

TEST_F(DocumentNumberLockTest, NameByKindYearSeriesAndNumber) {
  struct Case {
    int kind;
    int series;
    const char* name;
  };
  // The name joins a prefix for the kind, the year, a letter for the series and the number. Series
  // 0 is A, 1 is B and 11 is L. Kinds 1 and 30 give the same name, so their documents with equal
  // numbers exclude each other.
  const Case cases[] = {{1, 0, "KeyFat2025A15"}, {30, 0, "KeyFat2025A15"}, {2, 1, "KeyDdT2025B15"},
                        {3, 0, "KeyOrC2025A15"}, {4, 0, "KeyPre2025A15"},  {5, 2, "KeyDoF2025C15"},
                        {6, 0, "KeyDFo2025A15"}, {7, 11, "KeyOrF2025L15"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useContext(c.kind, 2025, c.series, 15);
    EXPECT_EQ(GetDocumentLockName(), QLatin1String(c.name));
  }
}

// With no network there is nobody to exclude: the call succeeds without a question and without
// creating the lock file.
TEST_F(DocumentNumberLockTest, OutsideNetworkModeTheLockIsAlwaysHeld) {
  QString name = GetDocumentLockName();
  EXPECT_TRUE(LockDocumentNumber(name, true));
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("InfoMuCf.dat"))));
}

TEST_F(DocumentNumberLockTest, OfferingTheNextNumberSkipsEveryHeldOne) {
  goNetwork(2);
  holdElsewhere(3, 15);
  holdElsewhere(3, 16);
  // holdElsewhere left the current number at 16, so it goes back to 15 before the name is built.
  Doc().CurrentDocNumber = 15;
  QString name = GetDocumentLockName();
  port.answerNext(1);
  port.answerNext(1);
  // Each yes moves on by one: 15 is held, 16 is held, 17 is free. The name is changed along with
  // the document number, so that the caller holds the name of the lock really taken.
  EXPECT_TRUE(LockDocumentNumber(name, true));
  EXPECT_EQ(Doc().CurrentDocNumber, 17);
  EXPECT_EQ(name, QStringLiteral("KeyFat2025A17"));
  ASSERT_EQ(port.boxes().size(), 2);
  EXPECT_EQ(port.boxes()[0].text,
            QStringLiteral("La Fattura N.15. risulta occupato dalla postazione N° 3 - Postazione 3."
                           "\r\n Vuoi inserire il documento successivo libero?"));
  EXPECT_TRUE(port.boxes()[1].text.startsWith(QStringLiteral("La Fattura N.16. ")));
}

TEST_F(DocumentNumberLockTest, AHeldDocumentAsksToRetryAndNoGivesUp) {
  struct Case {
    int kind;
    int series;
    const char* subject;
  };
  const Case cases[] = {
      {2, 1, "Il DdT N.15/B."}, {7, 0, "L'Ordine N.15."}, {4, 0, "Il Documento N.15."}, {5, 0, "La Fattura N.15."}};
  goNetwork(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject);
    // Each case has a lock name of its own, so locks still held from earlier cases do not get in
    // the way. The context must be set before holdElsewhere, which builds its name from it.
    useContext(c.kind, 2025, c.series, 15);
    holdElsewhere(1, 15);
    QString name = GetDocumentLockName();
    port.clear();
    port.answerNext(2);
    // With false the next number is never offered: a no ends the attempt and the document keeps
    // number 15. The subject follows the kind, and the series is shown only when it is not the
    // first, as in 15/B.
    EXPECT_FALSE(LockDocumentNumber(name, false));
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes()[0].text,
              QString::fromUtf8(c.subject) +
                  QStringLiteral(" risulta occupato dalla postazione N° 1 - Postazione 1. Riprovo?"));
    EXPECT_EQ(Doc().CurrentDocNumber, 15);
  }
}

TEST_F(DocumentNumberLockTest, TheGuardFreesTheLockOnLeaving) {
  goNetwork(2);
  {
    DocumentNumberLock lock(false);
    ASSERT_TRUE(lock.obtained());
    EXPECT_EQ(lock.name(), QStringLiteral("KeyFat2025A15"));
    goNetwork(3);
    EXPECT_FALSE(core::LockNamedArchive(lock.name())) << "held against another station";
    // Station 2 took the lock, so the guard must end its life as station 2.
    goNetwork(2);
  }
  goNetwork(3);
  // The same request by station 3 failed inside the block, so success here shows that leaving it
  // freed the lock.
  EXPECT_TRUE(core::LockNamedArchive(QStringLiteral("KeyFat2025A15")));
}

// Two station processes ask for the same document at once.
namespace document_number_lock_worker {
const char* const kFolderVariable = "BRISOVAL_NUMBER_LOCK_FOLDER";
const char* const kStationVariable = "BRISOVAL_NUMBER_LOCK_STATION";
// One file for each station, so the two processes never write over each other's outcome.
QString OutcomeFile(const QString& folder, int station) {
  return folder + QStringLiteral("station%1.txt").arg(station);
}
}  // namespace document_number_lock_worker

TEST_F(DocumentNumberLockTest, OfTwoStationsOneGetsTheLockAndTheOtherIsToldWhoHoldsIt) {
  using namespace document_number_lock_worker;
  // The empty lock file is there before either process starts, so both begin from the same state.
  writeFile(QStringLiteral("InfoMuCf.dat"), QByteArray());
  // The worker's DISABLED_ prefix keeps it out of ordinary runs; it is started by name from here.
  ASSERT_TRUE(testing_support::RunWorkerProcesses(
      QStringLiteral("DocumentNumberLockWorker.DISABLED_AskForInvoice15"),
      testing_support::StationEnvironments(kFolderVariable, dataFolder(), kStationVariable, 2)));
  QStringList outcomes;
  for (int station = 1; station <= 2; ++station) {
    QStringList lines;
    ASSERT_TRUE(core::ReadTextLines(OutcomeFile(dataFolder(), station), lines));
    outcomes.append(lines.value(0));
  }
  // If station 1 did not get the lock, station 2 is taken as the winner and the next check proves
  // it. Should both have got it, station 1 counts as winner and the loser's text fails to match.
  const int winner = outcomes[0] == QStringLiteral("preso") ? 1 : 2;
  const int loser = 3 - winner;
  EXPECT_EQ(outcomes[winner - 1], QStringLiteral("preso"));
  EXPECT_EQ(outcomes[loser - 1], QStringLiteral("La Fattura N.15. risulta occupato dalla postazione N° %1 - "
                                                "Postazione %1. Riprovo?")
                                     .arg(winner));
}

// The station process of the test above: asks once, answers no to a retry, and writes
// "preso" or the question it was asked.
TEST(DocumentNumberLockWorker, DISABLED_AskForInvoice15) {
  using namespace document_number_lock_worker;
  const QString folder = qEnvironmentVariable(kFolderVariable);
  const int station = qEnvironmentVariableIntValue(kStationVariable);
  // Without both variables there is no shared folder to work in, so a run by hand is skipped and
  // does not fail.
  if (folder.isEmpty() || station < 1) {
    GTEST_SKIP() << "started only by the two-station test";
  }
  core::ResetAllState();
  testing_support::ScriptedUiPort port;
  core::InstallUiPort(&port);
  core::WorkingFolders().ServerFolder = core::MakeDataRelativeFolder(folder);
  // Retries must not really wait, or the test would be slowed by them.
  core::MU().LockRetryWait = [](double) {};
  core::WS().MultiUserMode = true;
  core::WS().StationCount = 2;
  core::WS().WorkstationUserCode = station;
  core::WS().WorkstationUserName = QStringLiteral("Postazione %1").arg(station);
  // This is a plain test with no fixture, so the document is set by hand. Both processes use the
  // same kind, year and number and therefore compete for one name.
  Doc().CurrentDocKind = kSalesInvoice;
  Doc().CurrentDocYear = 2025;
  Doc().CurrentDocNumber = 15;
  // The no is prepared in both processes, but only the one that finds the lock held uses it.
  port.answerNext(2);
  QString name = GetDocumentLockName();
  // The lock stays held when this process ends, so the other station finds it whatever the order.
  const bool taken = LockDocumentNumber(name, false);
  const QString outcome = taken ? QStringLiteral("preso") : port.boxes().value(0).text;
  // The port is a local object, so it is uninstalled before it goes out of scope.
  core::InstallUiPort(nullptr);
  ASSERT_TRUE(core::WriteTextLines(OutcomeFile(folder, station), {outcome}));
}
