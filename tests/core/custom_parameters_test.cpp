// The customisation parameter files wiultima.dat and wiuMulti.dat: their tables, defaults,
// loading rules, corrections and saving.
#include "core/custom_parameters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "core/ansi_codec.h"
#include "core/clock.h"
#include "core/command_routines.h"
#include "core/globals.h"
#include "core/placeholder.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

namespace {

using namespace core;

const QString kLoadError = QStringLiteral(
    "Il programma non è riuscito a caricare i parametri. Bisogna importarli da: "
    "Utilità/Parametri/Importa/Personalizzazione");

// Gives each test its own empty program folders, so the parameter files are absent until the test
// saves or writes them. Helpers build files from the saved defaults, and the tests then change
// single lines by number.
class CustomParametersTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    SetProgramFolders(emptyDataFolder());
    QDir().mkpath(WorkingFolders().DataFolder + QStringLiteral("Archivi"));
  }

  QString sharedPath() const { return SharedCustomisationPath(); }

  // The program has been closed normally on this data folder (installation state 1).
  void markInstalled() {
    // The state is set back to 0 after the marker file is written, so that EnsureInstallationState
    // works it out again from the folder.
    WriteTextLines(WorkingFolders().DataFolder + QStringLiteral("D_Install.txt"), {"T:"});
    WorkingFolders().InstallationState = 0;
    EnsureInstallationState();
  }

  // A wiultima.dat of the given lines, the others taken from the saved defaults.
  void writeCustomisation(const QStringList& lines) { ASSERT_TRUE(WriteTextLines(CustomisationPath(), lines)); }

  QStringList savedDefaultLines() {
    SetCustomisationDefaults();
    EXPECT_TRUE(SaveCustomisationParameters());
    QStringList lines;
    EXPECT_TRUE(ReadTextLines(CustomisationPath(), lines));
    return lines;
  }

  // Counts the boxes instead of only looking for one, so a test can also prove that an error was
  // shown once and not repeated.
  int errorBoxes(const QString& text) const {
    int n = 0;
    for (const BoxRequest& box : port.boxes()) n += box.text.contains(text) ? 1 : 0;
    return n;
  }
};

// Every value of a state, compared line by line through the table.
void ExpectSameValues(const SettingsTable& table, const void* a, const void* b, const QStringList& except = {}) {
  // Both pointers must be of the state type that the table describes, as nothing here can check
  // it. Going through the table means that a new setting is compared without a change to this
  // function.
  for (const SettingLine& entry : table) {
    if (except.contains(entry.name)) continue;
    SCOPED_TRACE(entry.name.toStdString());
    EXPECT_EQ(SettingValue(table, a, entry.name), SettingValue(table, b, entry.name));
  }
}

// A setting is found by its line number in the file, so a shifted table would read existing files
// into the wrong settings. The sizes and the sample names at fixed lines guard against that;
// CheckSettingsTable returns an empty text when it finds nothing wrong.
TEST_F(CustomParametersTest, TablesNameEveryLineOnce) {
  EXPECT_EQ(CustomisationTable().size(), 796u);
  EXPECT_EQ(SharedCustomisationTable().size(), 136u);
  EXPECT_EQ(CheckSettingsTable(CustomisationTable()), QString());
  EXPECT_EQ(CheckSettingsTable(SharedCustomisationTable()), QString());
  struct Case {
    int line;
    const char* name;
  };
  const Case ultima[] = {{1, "CustomisationFileFormat"},   {43, "ActiveAccountCode"},
                         {44, "ActiveAccountName"},        {139, "LastLoginName"},
                         {313, "SeriesCounts[0]"},         {326, "DefaultSeries[6]"},
                         {348, "PreprintedFormNames[79]"}, {634, "ArticlesSummaryUseStock"},
                         {697, "CheckUnsentAtStart"},      {780, "Reserved780"},
                         {782, "DocLinesSidePage[1]"},     {796, "DocLinesSideTaxSplitMode[1]"}};
  for (const Case& c : ultima) {
    SCOPED_TRACE(c.line);
    ASSERT_NE(FindSettingAtLine(CustomisationTable(), c.line), nullptr);
    EXPECT_EQ(FindSettingAtLine(CustomisationTable(), c.line)->name, QString::fromLatin1(c.name));
  }
  const Case multi[] = {{1, "SeriesNames[0][0]"},       {25, "SharedAccessControl"},    {87, "SeriesNames[2][6]"},
                        {117, "EInvoiceDefaultSeries"}, {129, "SharedSeriesCounts[6]"}, {136, "ExchangePecAddress"}};
  for (const Case& c : multi) {
    SCOPED_TRACE(c.line);
    ASSERT_NE(FindSettingAtLine(SharedCustomisationTable(), c.line), nullptr);
    EXPECT_EQ(FindSettingAtLine(SharedCustomisationTable(), c.line)->name, QString::fromLatin1(c.name));
  }
}

// The table rows in the documents must be as many as the settings and in line order: row n - 1 is
// compared with the file name, number and name of line n.
TEST_F(CustomParametersTest, DocumentationListsEveryLineByName) {
  struct Case {
    const char* doc;
    const char* file;
    const SettingsTable* table;
  };
  const Case cases[] = {{"wiultima.md", "wiultima.dat", &CustomisationTable()},
                        {"wiuMulti.md", "wiuMulti.dat", &SharedCustomisationTable()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc);
    QStringList lines;
    ASSERT_TRUE(
        ReadTextLines(QStringLiteral(BRISOVAL_TEST_DATA "/../../docs/settings/") + QString::fromLatin1(c.doc), lines));
    QStringList rows;
    for (const QString& line : lines)
      if (line.startsWith(QStringLiteral("| ") + QString::fromLatin1(c.file))) rows << line;
    // Must stop the test on a mismatch, because the rows are then indexed by line number.
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(c.table->size()));
    for (const SettingLine& entry : *c.table)
      EXPECT_TRUE(rows[entry.line - 1].startsWith(
          QStringLiteral("| %1 | %2 | `%3` |").arg(QString::fromLatin1(c.file)).arg(entry.line).arg(entry.name)))
          << entry.line;
  }
}

// The registry's kind and default of every line are those of the code: a default changed in the
// code shows in docs/settings/.
TEST_F(CustomParametersTest, DocumentationGivesEveryLinesKindAndDefault) {
  // Indexed by the numeric value of LineKind, so the order here has to follow that enumeration.
  static const char* kinds[] = {"text", "integer", "real", "Boolean", "inverted Boolean", "character"};
  // The documented defaults are compared with the live states, so both have to hold their defaults
  // first.
  SetCustomisationDefaults();
  SetSharedCustomisationDefaults();
  struct Case {
    const char* doc;
    const char* file;
    const SettingsTable* table;
    const void* state;
  };
  const Case cases[] = {{"wiultima.md", "wiultima.dat", &CustomisationTable(), &Customisation()},
                        {"wiuMulti.md", "wiuMulti.dat", &SharedCustomisationTable(), &SharedCustomisation()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc);
    QFile doc(QStringLiteral(BRISOVAL_TEST_DATA "/../../docs/settings/") + QString::fromLatin1(c.doc));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(doc.readAll()).split(u'\n');  // the docs are UTF-8
    QHash<int, QStringList> cells;                                            // line -> kind, default
    const QString start = QStringLiteral("| ") + QString::fromLatin1(c.file) + QStringLiteral(" | ");
    for (const QString& line : lines) {
      if (!line.startsWith(start)) continue;
      // Split at " | ", a row gives the line number in cell 1, the kind in cell 3 and the default
      // in cell 4. An escaped "\|" inside a default is first swapped for character 1, so that it
      // can't be taken for a cell border, and is turned back into "|" when stored.
      const QStringList parts =
          QString(line).replace(QStringLiteral("\\|"), QStringLiteral("\x01")).split(QStringLiteral(" | "));
      // A row with too few cells is left out here and then reported as missing by the check of its
      // line below.
      if (parts.size() < 5) continue;
      cells.insert(parts[1].toInt(), {parts[3], QString(parts[4]).replace(QChar(1), QLatin1Char('|'))});
    }
    for (const SettingLine& entry : *c.table) {
      SCOPED_TRACE(entry.line);
      ASSERT_TRUE(cells.contains(entry.line));
      const QString kind = cells[entry.line][0], documented = cells[entry.line][1];
      EXPECT_EQ(kind, QString::fromLatin1(kinds[static_cast<int>(entry.kind)]));
      QString actual = DescribeSettingValue(entry, c.state);
      // Reals are compared as numbers with comma and point made equal, so "0,1" and "0.1" agree.
      // Other kinds must match as text.
      if (entry.kind == LineKind::Real) {
        EXPECT_DOUBLE_EQ(QString(documented).replace(u',', u'.').toDouble(),
                         QString(actual).replace(u',', u'.').toDouble());
      } else {
        // The description of a character may carry quotation marks that the documented default
        // doesn't have.
        if (entry.kind == LineKind::Character) actual.remove(u'"');
        EXPECT_EQ(documented, actual);
      }
    }
  }
}

TEST_F(CustomParametersTest, DefaultsAreSetBeforeAnythingIsRead) {
  SetCustomisationDefaults();
  const CustomisationState& c = Customisation();
  EXPECT_EQ(c.CustomisationFileFormat, 33);
  EXPECT_EQ(c.ActiveAccountCode, QStringLiteral("01"));
  EXPECT_EQ(c.ActiveAccountName, QStringLiteral("Cassa"));
  EXPECT_EQ(c.ActiveAccountKind, QChar(u'C'));
  EXPECT_EQ(c.PrintSheetWidthLandscape, 297);
  EXPECT_DOUBLE_EQ(c.AmountTolerance, 0.1);
  EXPECT_EQ(c.Reserved617, QStringLiteral("Dichiarazione di conformita"));
  EXPECT_EQ(c.Reserved780, 7);
  // The backup dates start at today, not at 0, so the expected value has to be worked out when the
  // test runs.
  for (const int date : c.LastBackupDate) EXPECT_EQ(date, TodayPacked());
  SetSharedCustomisationDefaults();
  const SharedCustomisationState& s = SharedCustomisation();
  EXPECT_EQ(s.SeriesNames[2][6], QStringLiteral("Fatture"));
  EXPECT_EQ(s.SeriesNames[2][9], QStringLiteral("Fatture Elettroniche"));
  EXPECT_EQ(s.SeriesNames[3][6], QString());
  EXPECT_EQ(s.EInvoiceDefaultSeries, 100);
  EXPECT_TRUE(s.PreservationIndexInXml);
}

TEST_F(CustomParametersTest, SavedDefaultsHaveTheLineCountsAndReloadEqual) {
  // A first run: no file, defaults saved and read back with their corrections; from then on a
  // save and a load give back every value.
  ASSERT_FALSE(LoadCustomisationParameters());
  ASSERT_TRUE(SaveCustomisationParameters());
  ASSERT_TRUE(LoadCustomisationParameters());
  // The copy is taken after a first save and load, when the corrections have already been made; a
  // copy of the raw defaults would differ from the reloaded state.
  const CustomisationState before = Customisation();
  ASSERT_TRUE(SaveCustomisationParameters());
  const QByteArray bytes = readFile(QStringLiteral("Dati/Sys/wiultima.dat"));
  // Equal counts of CR LF and of LF show that no line ends with a bare LF, and 796 of them that
  // the last line is ended too.
  EXPECT_EQ(bytes.count("\r\n"), 796);
  EXPECT_EQ(bytes.count('\n'), 796);
  EXPECT_TRUE(bytes.startsWith("33\r\n"));

  ASSERT_TRUE(LoadCustomisationParameters());
  ExpectSameValues(CustomisationTable(), &before, &Customisation());

  // The result isn't checked: there is no shared file yet, and the call serves to put the defaults
  // in place.
  LoadSharedCustomisationParameters();
  ASSERT_TRUE(SaveSharedCustomisationParameters());
  ASSERT_TRUE(LoadSharedCustomisationParameters());
  const SharedCustomisationState sharedBefore = SharedCustomisation();
  ASSERT_TRUE(SaveSharedCustomisationParameters());
  QStringList lines;
  ASSERT_TRUE(ReadTextLines(sharedPath(), lines));
  EXPECT_EQ(lines.size(), 136);
  ASSERT_TRUE(LoadSharedCustomisationParameters());
  ExpectSameValues(SharedCustomisationTable(), &sharedBefore, &SharedCustomisation());
}

// Saves the defaults before any correction and checks that loading changes nothing beyond the
// listed names. A new correction made at load must be added to that list, or the comparison at the
// end fails.
TEST_F(CustomParametersTest, RawDefaultsReloadEqualButForTheCorrectedLines) {
  SetCustomisationDefaults();
  const CustomisationState defaults = Customisation();
  ASSERT_TRUE(SaveCustomisationParameters());
  ASSERT_TRUE(LoadCustomisationParameters());
  QStringList corrected;
  for (int i = 0; i < 7; ++i) {
    corrected << QStringLiteral("SeriesCounts[%1]").arg(i) << QStringLiteral("XmlImportSettingNames[%1]").arg(i);
    // Loading gives each of the seven document kinds 6 series and a numbered import name, from
    // "DatiImportaXml1" for index 0 to "DatiImportaXml7".
    EXPECT_EQ(Customisation().SeriesCounts[i], 6);
    EXPECT_EQ(Customisation().XmlImportSettingNames[i], QStringLiteral("DatiImportaXml%1").arg(i + 1));
  }
  // Forced after reading, and a default text whose trailing blank the text writer trims.
  corrected << QStringLiteral("LineImportFieldOrder") << QStringLiteral("MovementCodesByDescription")
            << QStringLiteral("CashBookTotalPrefix");
  EXPECT_EQ(Customisation().CashBookTotalPrefix, QStringLiteral("->"));
  ExpectSameValues(CustomisationTable(), &defaults, &Customisation(), corrected);
}

TEST_F(CustomParametersTest, AccountCodeKeepsFiveCharactersAndKindOneCharacter) {
  QStringList lines = savedDefaultLines();
  lines[42] = QStringLiteral("123456");
  lines[45] = QStringLiteral("Banca");
  writeCustomisation(lines);
  ASSERT_TRUE(LoadCustomisationParameters());
  EXPECT_EQ(Customisation().ActiveAccountCode, QStringLiteral("12345"));
  EXPECT_EQ(Customisation().ActiveAccountKind, QChar(u'B'));
}

TEST_F(CustomParametersTest, FileCutShortKeepsDefaultsForTheMissingLines) {
  // The error box is shown only for an installed folder, so without this the failing cases would
  // count no box.
  markInstalled();
  QStringList lines = savedDefaultLines();
  lines[1] = QString();                    // line 2 CalculatorScientific false
  lines[699] = QStringLiteral("via pec");  // line 700
  struct Case {
    int keep;
    bool failed;
  };
  const Case cases[] = {{700, false}, {618, false}, {617, true}, {10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keep);
    port.clear();
    AdvanceClock(10000);  // the same error is not repeated within 3 seconds
    writeCustomisation(lines.mid(0, c.keep));
    EXPECT_EQ(LoadCustomisationParameters(), !c.failed);
    // Holds for the refused files too: lines that were read keep their values even when the load
    // as a whole fails.
    EXPECT_FALSE(Customisation().CalculatorScientific);             // read
    EXPECT_EQ(Customisation().Reserved701, QStringLiteral("993"));  // default
    EXPECT_EQ(Customisation().SendByPecText, c.keep >= 700 ? QStringLiteral("via pec") : QString());
    EXPECT_EQ(errorBoxes(kLoadError), c.failed ? 1 : 0);
    // The load state is the file's format number, 33, after a good load and -5 after a failed one.
    EXPECT_EQ(CustomParametersFiles().CustomisationLoadState, c.failed ? -5 : 33);
  }
}

TEST_F(CustomParametersTest, NegativeFormatAndMissingFileFailOnlyOnAnInstalledFolder) {
  QStringList lines = savedDefaultLines();
  lines[0] = QStringLiteral("-1");
  writeCustomisation(lines);
  WorkingFolders().InstallationState = 2;  // first run: no error
  EXPECT_FALSE(LoadCustomisationParameters());
  EXPECT_EQ(errorBoxes(kLoadError), 0);
  // The same file is loaded again, now as an installed folder: the result is still false, but this
  // time the user is told.
  markInstalled();
  EXPECT_FALSE(LoadCustomisationParameters());
  EXPECT_EQ(errorBoxes(kLoadError), 1);
}

// One file holds many values that loading must put right, so each expectation below belongs to one
// of the set() calls.
TEST_F(CustomParametersTest, CorrectionsAfterLoading) {
  QStringList lines = savedDefaultLines();
  // Takes the line number as the file counts it, from 1. It changes the list only;
  // writeCustomisation has to follow before a load can see it.
  auto set = [&](int line, const QString& text) { lines[line - 1] = text; };
  set(40, QString());  // false, forced back to true
  set(139, QStringLiteral("mario"));
  set(559, QStringLiteral("1"));  // inverted: RememberLoginName off
  set(560, QStringLiteral("1"));  // ScheduleInterval on, but 561 and 562 are both 0
  set(650, QString());            // 0 becomes 0.99
  set(252, QStringLiteral("  "));
  set(313, QStringLiteral("1"));  // quotes use one series
  set(314, QStringLiteral("5"));
  set(315, QStringLiteral("3"));
  set(316, QStringLiteral("2"));
  writeCustomisation(lines);
  ASSERT_TRUE(LoadCustomisationParameters());
  const CustomisationState& c = Customisation();
  EXPECT_TRUE(c.SearchSingleSelection);
  EXPECT_TRUE(c.MovementCodesByDescription);
  EXPECT_TRUE(c.StockJournalInsertion);
  EXPECT_EQ(c.LastLoginName, QString());
  EXPECT_FALSE(c.ScheduleInterval);
  EXPECT_DOUBLE_EQ(c.DocImportValue650, 0.99);
  EXPECT_EQ(c.RibaBankDataFileName, QStringLiteral("RiBaCost"));
  EXPECT_EQ(c.SeriesCounts[0], 1);
  EXPECT_EQ(c.DefaultSeries[0], 0);
  EXPECT_EQ(c.SeriesCounts[1], 3);
  EXPECT_EQ(c.DefaultSeries[1], 2);
  EXPECT_EQ(c.LineImportFieldOrder, QStringLiteral("1|2|3|4|"));

  set(559, QString());  // "Ricordati" on: the login name stays
  writeCustomisation(lines);
  ASSERT_TRUE(LoadCustomisationParameters());
  EXPECT_EQ(Customisation().LastLoginName, QStringLiteral("mario"));
}

// The first run has no file: it shows and saves the series counts that every later load reads.
TEST_F(CustomParametersTest, FirstRunSeriesCountsAreWhatTheNextLoadReads) {
  // State 2 marks a first run. The load finds no file, yet it must already leave the count of 6 in
  // memory, because that is what is shown and then saved.
  WorkingFolders().InstallationState = 2;
  LoadCustomisationParameters();
  EXPECT_EQ(Customisation().SeriesCounts[2], 6);  // invoices
  ASSERT_TRUE(SaveCustomisationParameters());
  ASSERT_TRUE(LoadCustomisationParameters());
  for (const int count : Customisation().SeriesCounts) EXPECT_EQ(count, 6);
}

// The mail accounts are read, and their missing incoming server filled, after every load.
TEST_F(CustomParametersTest, LoadFillsTheIncomingMailServer) {
  writeCustomisation(savedDefaultLines());
  int calls = 0;
  // A counting routine is registered under the name that loading calls, which shows that the call
  // is made exactly once for a load. The counter is captured by reference and so must outlive that
  // load.
  CommandRoutines().Routines.insert(QStringLiteral("CompletePecImapHost"), [&calls](const QStringList&) {
    ++calls;
    return true;
  });
  ASSERT_TRUE(LoadCustomisationParameters());
  EXPECT_EQ(calls, 1);
}

// Follows one file through three saves: after a load from the Old copy, after a load of the file
// itself with nothing changed, and after a change. Only the third may leave a backup.
TEST_F(CustomParametersTest, BackupsOnlyWhenTheFileWasReadAtLoad) {
  QStringList lines = savedDefaultLines();
  const QString old = WorkingFolders().SysFolder + QStringLiteral("wiultima.Old");
  // QFile::rename doesn't replace an existing file, so an Old copy must be removed first.
  QFile::remove(old);
  QFile::rename(CustomisationPath(), old);  // only the Old copy is there
  EXPECT_TRUE(LoadCustomisationParameters());
  // The load succeeds from the Old copy, but wasRead speaks of the main file alone and stays
  // false, so the save that follows has nothing to back up.
  EXPECT_FALSE(CustomParametersFiles().CustomisationFile.wasRead);
  ASSERT_TRUE(SaveCustomisationParameters());
  EXPECT_EQ(QDir(WorkingFolders().SysFolder).entryList({"wiultima.Sv*"}).size(), 0);

  EXPECT_TRUE(LoadCustomisationParameters());
  EXPECT_TRUE(CustomParametersFiles().CustomisationFile.wasRead);
  // Unchanged contents are not written again, so nothing is backed up either.
  ASSERT_TRUE(SaveCustomisationParameters());
  EXPECT_EQ(QDir(WorkingFolders().SysFolder).entryList({"wiultima.Sv*"}).size(), 0);
  Customisation().ActiveAccountName = QStringLiteral("Banca");
  ASSERT_TRUE(SaveCustomisationParameters());
  // The changed account name makes the contents differ, so the file that was read is kept as one
  // wiultima.Sv* copy before the new one takes its place.
  EXPECT_EQ(QDir(WorkingFolders().SysFolder).entryList({"wiultima.Sv*"}).size(), 1);
}

TEST_F(CustomParametersTest, UnreadableFileIsNamedAndNotOverwrittenWithoutConsent) {
  // A name that is there but cannot be read as a file (a folder stands in for a damaged disk).
  ASSERT_TRUE(QDir().mkpath(CustomisationPath()));
  // The result is left unchecked here; what counts is that the file is named in one box, marked as
  // unreadable, and that the defaults are in use.
  LoadCustomisationParameters();
  EXPECT_EQ(errorBoxes(QStringLiteral("\"wiultima.dat\"")), 1);
  EXPECT_TRUE(CustomParametersFiles().CustomisationFile.unreadableAtLoad);
  EXPECT_EQ(Customisation().ActiveAccountName, QStringLiteral("Cassa"));
  port.answerNext(2);  // No: keep what is there
  // A refused save returns false and leaves the name on disk as it was, so a damaged file isn't
  // replaced by defaults unless the user agrees.
  EXPECT_FALSE(SaveCustomisationParameters());
  EXPECT_TRUE(QFileInfo(CustomisationPath()).isDir());
}

// A bad number doesn't fail the load. The setting becomes 0, not its default of 297, and one box
// names the file.
TEST_F(CustomParametersTest, NumericErrorsAreReportedWithTheFileName) {
  QStringList lines = savedDefaultLines();
  lines[46] = QStringLiteral("abc");  // line 47, an integer
  writeCustomisation(lines);
  ASSERT_TRUE(LoadCustomisationParameters());
  EXPECT_EQ(Customisation().PrintSheetWidthLandscape, 0);
  EXPECT_EQ(errorBoxes(QStringLiteral("wiultima.dat")), 1);
}

TEST_F(CustomParametersTest, TextsAreStoredInWindows1252) {
  SetCustomisationDefaults();
  Customisation().ActiveAccountName = QStringLiteral("Cassa più €");
  ASSERT_TRUE(SaveCustomisationParameters());
  // Looks at the bytes on disk, since a round trip alone would also pass with another encoding
  // used on both sides.
  EXPECT_TRUE(readFile(QStringLiteral("Dati/Sys/wiultima.dat")).contains(EncodeAnsi(QStringLiteral("Cassa più €"))));
  ASSERT_TRUE(LoadCustomisationParameters());
  EXPECT_EQ(Customisation().ActiveAccountName, QStringLiteral("Cassa più €"));
}

// Shared counts are taken as a whole or not at all. With all of them at 0 the local 4s stay; with
// a single 2 in the list the others are copied as well, so quotes go from 4 to 0.
TEST_F(CustomParametersTest, SharedSeriesCountsReplaceTheLocalOnesOnlyWhenAnyIsSet) {
  SetSharedCustomisationDefaults();
  for (int& n : Customisation().SeriesCounts) n = 4;
  for (int& n : SharedCustomisation().SharedSeriesCounts) n = 0;
  // The lines are written through the table instead of the save function, which gives the test the
  // text to change for its second half.
  SettingsWriter writer;
  WriteSettingsLines(SharedCustomisationTable(), &SharedCustomisation(), writer);
  ASSERT_TRUE(WriteTextLines(sharedPath(), writer.lines()));
  ASSERT_TRUE(LoadSharedCustomisationParameters());
  for (const int n : Customisation().SeriesCounts) EXPECT_EQ(n, 4);

  QStringList lines = writer.lines();
  lines[123] = QStringLiteral("2");  // line 124: customer DdT
  ASSERT_TRUE(WriteTextLines(sharedPath(), lines));
  ASSERT_TRUE(LoadSharedCustomisationParameters());
  EXPECT_EQ(Customisation().SeriesCounts[0], 0);
  EXPECT_EQ(Customisation().SeriesCounts[1], 2);
}

TEST_F(CustomParametersTest, SharedWidthsAreClampedAndClosingReadsNothing) {
  SetSharedCustomisationDefaults();
  // One value below and one above the accepted range of 15 to 160; each must come back as the
  // nearer limit.
  SharedCustomisation().LongDescriptionWidthDefault[0] = 5;
  SharedCustomisation().LongDescriptionWidthDefault[1] = 400;
  SharedCustomisation().SalesRegisterTitle = QStringLiteral("Registro");
  ASSERT_TRUE(SaveSharedCustomisationParameters());
  ASSERT_TRUE(LoadSharedCustomisationParameters());
  EXPECT_EQ(SharedCustomisation().LongDescriptionWidthDefault[0], 15);
  EXPECT_EQ(SharedCustomisation().LongDescriptionWidthDefault[1], 160);
  EXPECT_EQ(SharedCustomisation().SalesRegisterTitle, QStringLiteral("Registro"));

  // While the program closes, loading returns false and leaves the title empty although the file
  // holds "Registro". Saving is refused as well, so that emptied state isn't written over the
  // file.
  G().ProgramClosing = true;
  EXPECT_FALSE(LoadSharedCustomisationParameters());
  EXPECT_EQ(SharedCustomisation().SalesRegisterTitle, QString());
  EXPECT_FALSE(CustomParametersFiles().SharedCustomisationFile.wasRead);
  EXPECT_FALSE(SaveSharedCustomisationParameters());
}

// Unlike an unreadable customisation file, an absent shared file isn't an error: the load returns
// false without a box and the defaults are used.
TEST_F(CustomParametersTest, MissingSharedFileKeepsDefaultsSilently) {
  EXPECT_FALSE(LoadSharedCustomisationParameters());
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_EQ(SharedCustomisation().EInvoiceDefaultSeries, 100);
}

}  // namespace
