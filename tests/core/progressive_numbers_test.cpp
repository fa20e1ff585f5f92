// Progressive-number files: the number given and the one left, damaged files, and two
// station processes taking numbers from the same file at once.
#include "core/progressive_numbers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include "core/clock.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"
#include "support/worker_processes.h"

using namespace core;

namespace {

class ProgressiveNumbersTest : public testing_support::DataFolderTest {
 protected:
  // Number files live in the documents folder, so it must point at the test's own folder before a
  // number is taken.
  void SetUp() override {
    DataFolderTest::SetUp();
    WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
  }
};

}  // namespace

TEST_F(ProgressiveNumbersTest, TakesTheNumberAndLeavesTheNext) {
  struct Case {
    const char* name;
    // A missing file and an empty one differ: with no file the numbering starts at 1, while an
    // empty file is reported as damaged.
    const char* file;  // nullptr: no file
    int number;
    const char* left;
  };
  const Case cases[] = {
      {"number in the file", "57\r\n", 57, "58\r\n"},
      {"no file yet", nullptr, 1, "2\r\n"},
      {"blanks around it", " 9 \r\n", 9, "10\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must start without the number the one before left; otherwise "no file yet" would
    // find 58 and not start from 1.
    QFile::remove(pathOf(QStringLiteral("Scontrini.dat")));
    if (c.file != nullptr) writeFile(QStringLiteral("Scontrini.dat"), c.file);
    int number = -1;
    // The caller's name ends in .txt, but the file read and written is Scontrini.dat.
    EXPECT_TRUE(TakeNextProgressiveNumber(number, QStringLiteral("Scontrini.txt")));
    EXPECT_EQ(number, c.number);
    // The file holds the next number to give: 57 is handed out and 58 is left.
    EXPECT_EQ(readFile(QStringLiteral("Scontrini.dat")), QByteArray(c.left));
  }
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(ProgressiveNumbersTest, SaveRewritesTheFileWithTheExtensionReplaced) {
  EXPECT_EQ(ProgressiveNumberFilePath(QStringLiteral("Etichette.cfg")), pathOf(QStringLiteral("Etichette.dat")));
  EXPECT_TRUE(SaveProgressiveNumber(100, QStringLiteral("Etichette.cfg")));
  // Saving writes the number as it is, without adding one, so 100 is the next number to be taken.
  EXPECT_EQ(readFile(QStringLiteral("Etichette.dat")), QByteArray("100\r\n"));
  // A name without an extension gets .dat as well.
  EXPECT_TRUE(SaveProgressiveNumber(7, QStringLiteral("Etichette")));
  EXPECT_EQ(readFile(QStringLiteral("Etichette.dat")), QByteArray("7\r\n"));
}

TEST_F(ProgressiveNumbersTest, DamagedFileIsReportedAndKept) {
  // An emptied file (a full disk) never starts the numbering again from 1.
  const QString empty = QStringLiteral("Errore: File dei numeri vuoto o danneggiato, nessun numero assegnato: ") +
                        pathOf(QStringLiteral("Scontrini.dat"));
  struct Case {
    QByteArray file;
    QString message;
  };
  const Case cases[] = {{"dodici\r\n", QStringLiteral("Errore: Dati numerici errati -> Scontrini.dat [dodici]")},
                        {"", empty},
                        {" \r\n", empty}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    // Drops the box of the case before, so that the single message compared below belongs to this
    // one.
    port.clear();
    core::AdvanceClock(10000);  // the same error again is shown only after three seconds
    writeFile(QStringLiteral("Scontrini.dat"), c.file);
    int number = -1;
    EXPECT_FALSE(TakeNextProgressiveNumber(number, QStringLiteral("Scontrini.txt")));
    // A failed take sets the number to 0 and does not leave the caller's old value, here -1, in
    // place.
    EXPECT_EQ(number, 0);
    EXPECT_EQ(port.messageTexts(), QStringList{c.message});
    // The damaged file is left byte for byte as it was, so that its number can still be put right
    // by hand.
    EXPECT_EQ(readFile(QStringLiteral("Scontrini.dat")), c.file);
  }
}

TEST_F(ProgressiveNumbersTest, MissingFolderGivesNoNumber) {
  // Taking and saving both lock a .LCK file beside the numbers first; in a folder that does not
  // exist the lock cannot be made, and both fail.
  WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(pathOf(QStringLiteral("manca/")));
  int number = -1;
  EXPECT_FALSE(TakeNextProgressiveNumber(number, QStringLiteral("Scontrini.txt")));
  EXPECT_EQ(number, 0);
  EXPECT_FALSE(SaveProgressiveNumber(3, QStringLiteral("Scontrini.txt")));
  ASSERT_EQ(port.messageTexts().size(), 1);  // the same box is not repeated at once
  EXPECT_EQ(port.messageTexts()[0],
            QStringLiteral("Errore: Impossibile bloccare il file ") + pathOf(QStringLiteral("manca/Scontrini.LCK")));
}

// Two station processes take numbers from one file at the same time.
namespace progressive_numbers_worker {
// Takes made by each station: two stations use up 1 to 2000 and leave 2001 in the file.
constexpr int kTakes = 1000;
// The stations are separate processes started by test name, so their folder and station number
// reach them through the environment.
const char* const kFolderVariable = "BRISOVAL_PROGRESSIVE_WORKER_FOLDER";
const char* const kStationVariable = "BRISOVAL_PROGRESSIVE_WORKER_STATION";
const QString kName = QStringLiteral("Ricevute.txt");
// Each station writes a list of its own, so the lists cannot disturb each other and only the
// number file is shared.
QString TakenFile(const QString& folder, int station) { return folder + QStringLiteral("taken%1.txt").arg(station); }
}  // namespace progressive_numbers_worker

// Starts both stations on an empty folder, waits for their lists and joins them in one set.
// Locking that let both read the same number would show as a set smaller than 2000.
TEST_F(ProgressiveNumbersTest, TwoStationsNeverTakeTheSameNumber) {
  using namespace progressive_numbers_worker;
  QList<testing_support::WorkerEnvironment> stations;
  for (int i = 1; i <= 2; ++i)
    stations.append({{QString::fromLatin1(kFolderVariable), dataFolder()},
                     {QString::fromLatin1(kStationVariable), QString::number(i)}});
  ASSERT_TRUE(
      testing_support::RunWorkerProcesses(QStringLiteral("ProgressiveNumberWorker.DISABLED_TakeNumbers"), stations));
  QSet<int> taken;
  for (int station = 1; station <= 2; ++station) {
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(TakenFile(dataFolder(), station), lines));
    // Checked per station, so that a short list is not mistaken for a repeated number in the count
    // below.
    ASSERT_EQ(lines.size(), kTakes);
    for (const QString& line : lines) taken.insert(line.toInt());
  }
  EXPECT_EQ(taken.size(), 2 * kTakes) << "a number was given twice";
  // With 2000 different numbers, both ends present and 2001 left in the file, none was skipped
  // either.
  EXPECT_TRUE(taken.contains(1));
  EXPECT_TRUE(taken.contains(2 * kTakes));
  EXPECT_EQ(readFile(QStringLiteral("Ricevute.dat")), QByteArray("2001\r\n"));
}

// The station process of the test above, run only when that test starts it.
TEST(ProgressiveNumberWorker, DISABLED_TakeNumbers) {
  using namespace progressive_numbers_worker;
  const QString folder = qEnvironmentVariable(kFolderVariable);
  const int station = qEnvironmentVariableIntValue(kStationVariable);
  // Without the variables this is a run of the disabled tests by hand, with no folder to work in.
  if (folder.isEmpty() || station < 1) {
    GTEST_SKIP() << "started only by the two-station test";
  }
  // There is no fixture here, so the process sets up its own state; the reset comes before the
  // folder is set so that it cannot undo it.
  ResetAllState();
  WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(folder);
  QStringList taken;
  for (int i = 0; i < kTakes; ++i) {
    int number = 0;
    // A failed take ends the process before its list is written, so a list always holds all 1000
    // numbers.
    ASSERT_TRUE(TakeNextProgressiveNumber(number, kName));
    taken.append(QString::number(number));
  }
  ASSERT_TRUE(WriteTextLines(TakenFile(folder, station), taken));
}
