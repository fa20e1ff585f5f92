/*
 * Checks that a file error leaves a pending code which the next check or IOResult() takes, so the
 * first three tests set a code just before each check that has to see it. The fixture sends the
 * trace to the test's data folder and turns diagnostics on, and trace() then splits ErrDebug.dat
 * into lines for comparison. The later tests give the code straight to AllowCreateMissingFile, and
 * move the fixed clock.
 */
#include "core/io_check.h"

#include <QFile>

#include "core/ansi_codec.h"
#include "core/clock.h"
#include "core/program_log.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "support/data_folder_test.h"

using namespace core;

class IOCheckTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    WorkingFolders().SysFolder = dataFolder();
    // Without this flag even a labelled failure writes no line, as the code 5 labelled C shows
    // further down.
    ProgramLogGlobals().DiagnosticMode = true;
  }
  void openMissingForRead() {
    QFile f(pathOf(QStringLiteral("manca.dat")));
    EXPECT_FALSE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(RecordIOResult(f), IOFileNotFound);
  }
  QStringList trace() const {
    return DecodeAnsi(readFile(QStringLiteral("ErrDebug.dat"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
};

TEST_F(IOCheckTest, MissingFileFailsReadersButNotWriters) {
  openMissingForRead();
  // Code 2 passes the write check and leaves no trace. The open is then repeated, so the read
  // check meets a fresh code.
  EXPECT_TRUE(CheckWriteIOResult(QStringLiteral("SalvaDoc")));
  EXPECT_TRUE(trace().isEmpty());
  openMissingForRead();
  EXPECT_FALSE(CheckReadIOResult(QStringLiteral("LeggiDoc")));
  EXPECT_EQ(trace(), QStringList{QStringLiteral("12/12/2026 10:00:00 - @ read LeggiDoc Errore IO  = 2")});
  // The check took the result: the next one finds nothing pending.
  EXPECT_TRUE(CheckReadIOResult(QStringLiteral("LeggiDoc")));
}

TEST_F(IOCheckTest, FailuresAreTracedOnlyWithALabel) {
  struct Case {
    int code;
    bool write;
    QString label;
    bool ok;
    QString line;
  };
  const Case cases[] = {
      {0, false, QStringLiteral("A"), true, {}},
      {5, true, QStringLiteral("B"), false, QStringLiteral("@ write B Errore IO  = 5")},
      {3, false, QString(), false, {}},
      {101, true, QString(), false, {}},
  };
  // The trace file grows over the cases, so the list is cumulative: after the unlabelled codes 3
  // and 101 it still holds just the line of code 5.
  QStringList expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SetIOResult(c.code);
    EXPECT_EQ(c.write ? CheckWriteIOResult(c.label) : CheckReadIOResult(c.label), c.ok);
    if (!c.line.isEmpty()) expected << QStringLiteral("12/12/2026 10:00:00 - ") + c.line;
    EXPECT_EQ(trace(), expected);
  }
  ProgramLogGlobals().DiagnosticMode = false;
  SetIOResult(5);
  EXPECT_FALSE(CheckReadIOResult(QStringLiteral("C")));
  EXPECT_EQ(trace(), expected);
}

TEST_F(IOCheckTest, ResultOfAFolderThatDoesNotExist) {
  QFile f(pathOf(QStringLiteral("nessuna/x.dat")));
  EXPECT_FALSE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(RecordIOResult(f), IOPathNotFound);
  // Reading the code also clears it, so the second call gives 0.
  EXPECT_EQ(IOResult(), IOPathNotFound);
  EXPECT_EQ(IOResult(), 0);
}

TEST_F(IOCheckTest, MissingFileMayBeCreated) {
  const QString missing = pathOf(QStringLiteral("Tabella.dat"));
  const QString existing = writeFile(QStringLiteral("Presente.dat"), "x");
  EXPECT_TRUE(AllowCreateMissingFile(2, missing, QStringLiteral("Tabella"), true));
  EXPECT_FALSE(AllowCreateMissingFile(2, existing, QStringLiteral("Presente"), true));
  // The answer is queued before the call that asks. With the last argument true, the calls above
  // needed none.
  port.answerNext(1);
  EXPECT_TRUE(AllowCreateMissingFile(2, missing, QStringLiteral("Tabella"), false));
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Tabella vuoto, lo creo?"));

  WS().MultiUserMode = true;
  EXPECT_FALSE(AllowCreateMissingFile(5, missing, QStringLiteral("Tabella"), false));
  // Still the one box from before: code 5 was refused without a question.
  EXPECT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(AllowCreateMissingFile(2, missing, QStringLiteral("Tabella"), true));
}

TEST_F(IOCheckTest, WaitSecondsMovesAFixedClockOn) {
  // Now() moves by exactly 1500 ms, which an exact comparison can check because the clock is
  // fixed.
  WaitSeconds(1.5);
  EXPECT_EQ(Now(), startMoment().addMSecs(1500));
}
