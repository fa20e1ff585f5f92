/*
 * Writes through the log functions and reads back the files, the entries kept in memory and the
 * message boxes. Plain logs append a line to their file at once. Numbered module logs gather
 * entries in memory, each closed by "|", until they pass 3000 characters or are flushed, and then
 * become one file line per entry. The expected lines rely on the test clock standing still at one
 * moment.
 */
#include "core/program_log.h"

#include <QFile>

#include "core/ansi_codec.h"
#include "core/number_format.h"
#include "core/users.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "support/data_folder_test.h"

using namespace core;

class ProgramLogTest : public testing_support::DataFolderTest {
 protected:
  // The three folders are all the one data folder, so pathOf and readFile find a log by its bare
  // name whichever folder it is written to. The base SetUp runs first because it prepares that
  // folder.
  void SetUp() override {
    DataFolderTest::SetUp();
    WorkingFolders().SysFolder = dataFolder();
    WorkingFolders().TempFolder = dataFolder();
    WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
  }
  // A log ends with a line break, so the split leaves an empty last piece; skipping empty parts
  // makes a one-line log compare equal to a list of one.
  QStringList linesOf(const QString& name) const {
    return DecodeAnsi(readFile(name)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  // The moment the test clock shows; advancing the clock in a test here would break the
  // comparisons made with it.
  static QString stamp() { return QStringLiteral("12/12/2026 10:00:00"); }
};

TEST_F(ProgramLogTest, AppendsLinesWithAndWithoutTimestamp) {
  const QString file = pathOf(QStringLiteral("prova.log"));
  AppendLogLine(QStringLiteral("primo"), file, true);
  AppendLogLine(QStringLiteral("città"), file, false);
  // The file is in the ANSI code page, so "à" is the single byte E0 and not the two bytes of
  // UTF-8. Only the line asked for with a time carries one.
  EXPECT_EQ(readFile(QStringLiteral("prova.log")), QByteArray("12/12/2026 10:00:00 - primo\r\ncitt\xE0\r\n"));
  EXPECT_EQ(ProgramLogGlobals().LastLogTime, stamp());
}

TEST_F(ProgramLogTest, MissingFolderSwallowsTheLine) {
  AppendLogLine(QStringLiteral("perso"), pathOf(QStringLiteral("manca/x.log")), true);
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("manca/x.log"))));
  // The last log time is noted only for a line that reached its file, so a failed write leaves it
  // empty.
  EXPECT_TRUE(ProgramLogGlobals().LastLogTime.isEmpty());
  WorkingFolders().SysFolder.clear();
  LogErrorLine(QStringLiteral("nessuna cartella"));  // nothing written anywhere, no message
  EXPECT_TRUE(port.boxes().isEmpty());
}

TEST_F(ProgramLogTest, FixedLogsGoToTheirFiles) {
  LogErrorLine(QStringLiteral("errore"));
  LogArchiveError(QStringLiteral("arch"));
  LogIOError(QStringLiteral("@ read X Errore IO "), 2);
  LogDebugMessage(QStringLiteral("debug"));
  EXPECT_EQ(linesOf(QStringLiteral("ErrorNumGlobal.tmp")), QStringList{stamp() + QStringLiteral(" - errore")});
  EXPECT_EQ(linesOf(QStringLiteral("ErrArch.txt")), QStringList{QStringLiteral("arch")});
  EXPECT_EQ(linesOf(QStringLiteral("DebugMess.dat")), QStringList{stamp() + QStringLiteral(" - debug")});
  // Outside diagnostic mode the I/O error and the debug message leave no trace in the ErrDebug
  // files, and no box opens.
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("ErrDebug.dat"))));
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("ErrDebug3.dat"))));
  EXPECT_TRUE(port.boxes().isEmpty());

  // Diagnostic mode adds the ErrDebug files, and a debug message now also opens a box.
  ProgramLogGlobals().DiagnosticMode = true;
  LogArchiveError(QStringLiteral("arch2"));
  LogIOError(QStringLiteral("@05 ContrMaxRecMultiUt"), 4110);
  LogIOError(QStringLiteral("zero"), 0);
  LogDebugMessage(QStringLiteral("visto"));
  EXPECT_EQ(linesOf(QStringLiteral("ErrDebug3.dat")), QStringList{QStringLiteral("arch2")});
  // A code is written after " = " with the program's number format; code 0 leaves that place
  // blank, so the line ends in "= ".
  EXPECT_EQ(linesOf(QStringLiteral("ErrDebug.dat")),
            (QStringList{stamp() + QStringLiteral(" - @05 ContrMaxRecMultiUt = ") + FormatInteger(4110),
                         stamp() + QStringLiteral(" - zero = ")}));
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Errore: visto")});
}

// With access control on, the operations logs and the access log name who logged in; a name
// kept from an earlier login does not count once access control is off.
TEST_F(ProgramLogTest, TheTagNamesTheLoggedInUserWhenUsersLogIn) {
  WS().MultiUserMode = true;
  WS().WorkstationUserName = QStringLiteral("Cassa");
  Users().Users[4].LoginName = QStringLiteral("MARIO");
  Users().LoggedUserNumber = 4;
  // User 4 is already the logged user, but with access control off the workstation's name still
  // wins.
  EXPECT_EQ(GetStationLabel(), QStringLiteral("Cassa"));
  Users().AccessControlOn = true;
  EXPECT_EQ(GetStationLabel(), QStringLiteral("MARIO"));
  AddModuleLog(1, QStringLiteral("Cliente salvato"), 0);
  EXPECT_EQ(GetModuleLogText(1), stamp() + QStringLiteral(" ->  - [MARIO] Cliente salvato|"));
  // A login name made of blanks counts as none, and the label falls back to the workstation's
  // name.
  Users().Users[4].LoginName = QStringLiteral("  ");
  EXPECT_EQ(GetStationLabel(), QStringLiteral("Cassa"));
}

TEST_F(ProgramLogTest, ModuleEntryCarriesTheStationTagAndIsOneLine) {
  // "|" separates entries in memory and a line break separates them in the file, so neither may
  // stay in the text: the bar becomes a blank and the break is dropped, giving "Fattura
  // 12salvata".
  AddModuleLog(2, QStringLiteral("Fattura|12\r\nsalvata"), 0);
  EXPECT_EQ(GetModuleLogText(2), stamp() + QStringLiteral(" ->  - [P.1] Fattura 12salvata|"));
  WS().MultiUserMode = true;
  WS().WorkstationUserCode = 3;
  EXPECT_EQ(GetStationLabel(), QStringLiteral("P.3"));
  // A station's name takes precedence over its code, so "P.3" gives way to "Cassa".
  WS().WorkstationUserName = QStringLiteral("Cassa");
  EXPECT_EQ(GetLogUserTag(), QStringLiteral(" - [Cassa] "));
  FlushAllModuleLogs();
  // The tag is fixed when the entry is added: the line still says P.1 although the station has
  // changed its label since.
  EXPECT_EQ(linesOf(QStringLiteral("Brisoval2_Vend.dat")),
            QStringList{stamp() + QStringLiteral(" ->  - [P.1] Fattura 12salvata")});
  EXPECT_TRUE(GetModuleLogText(2).isEmpty());
}

TEST_F(ProgramLogTest, ModuleLogIsWrittenPastThreeThousandCharacters) {
  const QString entryHead = stamp() + QStringLiteral(" ->  - [P.1] ");
  const QString text = QStringLiteral("x");
  // The 1 is the "|" that closes the entry.
  const int entryLength = int(entryHead.size() + text.size() + 1);
  const QString file = QStringLiteral("Brisoval2_Anag.dat");

  // Filler and entry together make exactly 3000 characters, the most that stays in memory.
  SetModuleLogText(1, QString(3000 - entryLength, QLatin1Char('a')));
  AddModuleLog(1, text, 0);
  EXPECT_EQ(GetModuleLogText(1).size(), 3000);
  EXPECT_FALSE(QFile::exists(pathOf(file)));

  // The added "|" brings the total to 3001, which writes the log out and empties it. It also parts
  // the filler from the entry, hence two lines in the file.
  SetModuleLogText(1, QString(3000 - entryLength, QLatin1Char('a')) + QStringLiteral("|"));
  AddModuleLog(1, text, 0);
  EXPECT_TRUE(GetModuleLogText(1).isEmpty());
  const QStringList lines = linesOf(file);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[1], entryHead + text);
}

TEST_F(ProgramLogTest, OptionsLogTakesTheCodeAndTheYear) {
  // An entry with a code other than 0 goes to its own module's log and also to the options log,
  // where 1 is written as <001>.
  AddModuleLog(1, QStringLiteral("Modifica Rapida Articoli"), 1);
  AddOptionsLog(QStringLiteral("Fine Cambio Azienda"), 998);
  // An options entry without text is dropped; code 5 appears in no line below.
  AddOptionsLog(QString(), 5);
  EXPECT_EQ(GetModuleLogFileName(9), pathOf(QStringLiteral("Brisoval2_OpzS2026.dat")));
  FlushAllModuleLogs();
  EXPECT_EQ(linesOf(QStringLiteral("Brisoval2_OpzS2026.dat")),
            (QStringList{stamp() + QStringLiteral(" ->  - [P.1] <001> Modifica Rapida Articoli"),
                         stamp() + QStringLiteral(" ->  - [P.1] <998> Fine Cambio Azienda")}));
  EXPECT_EQ(linesOf(QStringLiteral("Brisoval2_Anag.dat")).size(), 1);
}

TEST_F(ProgramLogTest, UnwritableModuleLogStaysInMemory) {
  WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(pathOf(QStringLiteral("manca/")));
  AddModuleLog(4, QStringLiteral("movimento"), 0);
  FlushAllModuleLogs();
  // A flush that cannot write must keep the entries, or they would be lost for good.
  EXPECT_FALSE(GetModuleLogText(4).isEmpty());
  WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
  FlushAllModuleLogs();
  EXPECT_TRUE(GetModuleLogText(4).isEmpty());
  // One line and not two: the failed flush left nothing behind to be written twice.
  EXPECT_EQ(linesOf(QStringLiteral("Brisoval2_PnMg.dat")).size(), 1);
}
