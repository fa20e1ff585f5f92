// The table print's per-report settings file: its lines, and a save read back.
#include "printing/table_print_settings.h"

#include <gtest/gtest.h>

#include "support/data_folder_test.h"

using namespace printing;

namespace {

// Writes the table print's settings to lines or to a file, reads them back and compares. Each
// value has its own line number, a marker line ends the values, and the note blocks come after it.
// Two layouts are covered: the report's settings, with the marker at index 184, and the
// configuration, with the marker at index 174. They place values on different lines and disagree
// on what counts as true, so a line number or a flag's text from one cannot be used for the other.
class TablePrintSettingsTest : public testing_support::DataFolderTest {};

TEST_F(TablePrintSettingsTest, ZeroMarginsAreEmptyLinesAndReadBackAsZero) {
  TablePrintSettingsState settings;
  // Only these two margins are set to 0. The right margin keeps its default of 7, which shows that
  // an empty line stands for zero and not for the default.
  settings.LeftMargin = 0;
  settings.TopMargin = 0;
  TablePrintWindowValues window;
  const QStringList lines = TablePrintSettingsLines(settings, window);
  EXPECT_EQ(lines[0], QStringLiteral("Vesione291203"));
  EXPECT_EQ(lines[1], QString());
  EXPECT_EQ(lines[3], QString());
  EXPECT_EQ(lines[2], QStringLiteral("7"));
  // Decimals are written with a comma and must come back as 1.5, as checked at the end.
  EXPECT_EQ(lines[7], QStringLiteral("1,5"));
  EXPECT_EQ(lines[184], QStringLiteral("ScNfilVx9Ukj"));
  TablePrintSettingsState back;
  TablePrintWindowValues backWindow;
  // Starts as true so that the check proves the reader clears the flag itself on good input.
  bool error = true;
  ReadTablePrintSettingsLines(lines, back, backWindow, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(back.LeftMargin, 0);
  EXPECT_EQ(back.TopMargin, 0);
  EXPECT_EQ(back.RightMargin, 7);
  EXPECT_EQ(back.LineSpacing, 1.5);
}

TEST_F(TablePrintSettingsTest, SpacingLikeTheTableIsAnInvertedLine) {
  TablePrintWindowValues window;
  window.spaceLikeTable = true;
  // On is written as an empty line and off as "1". The configuration stores the same setting the
  // other way round, at index 48.
  EXPECT_EQ(TablePrintSettingsLines({}, window)[58], QString());
  window.spaceLikeTable = false;
  EXPECT_EQ(TablePrintSettingsLines({}, window)[58], QStringLiteral("1"));
}

TEST_F(TablePrintSettingsTest, ASavedFileReadsBackWithItsNoteBlocks) {
  TablePrintSettingsState settings;
  settings.Copies = 2;
  settings.Orientation = 1;
  TablePrintWindowValues window;
  window.dataFont = {.name = QStringLiteral("Courier New"), .style = 1, .size = 11, .colour = 255};
  window.printTotals = true;
  window.totalsCaption = QStringLiteral("Totali");
  window.keepColumnsMask = true;
  window.columnsMask = QStringLiteral("SNS");
  window.boldMask = QStringLiteral("NSN");
  window.headingLines = {QStringLiteral("Ditta Esempio S.r.l."), QStringLiteral("Via Roma 1")};
  window.keepHeading = true;  // "Salva Intestazione": the heading is read back
  // keepNotes is not set, so this line must be missing after loading, while the personal notes
  // come back without any such flag.
  window.notesLines = {QStringLiteral("Nota non salvata")};
  // The accented letter also checks that writing and reading the file agree on the encoding.
  window.notesPersonal = {QStringLiteral("Nota però")};
  const QString path = pathOf(QStringLiteral("Ds_05.Dst"));
  ASSERT_TRUE(SaveTablePrintSettings(path, settings, window));
  TablePrintSettingsState back;
  // Loading goes into fresh objects, so values that differ from the defaults can only have come
  // from the file.
  TablePrintWindowValues w;
  ASSERT_TRUE(LoadTablePrintSettings(path, back, w));
  EXPECT_EQ(back.Copies, 2);
  EXPECT_EQ(back.Orientation, 1);
  EXPECT_EQ(w.dataFont.name, QStringLiteral("Courier New"));
  EXPECT_EQ(w.dataFont.size, 11);
  EXPECT_TRUE(w.printTotals);
  EXPECT_EQ(w.totalsCaption, QStringLiteral("Totali"));
  EXPECT_EQ(w.columnsMask, QStringLiteral("SNS"));
  EXPECT_EQ(w.boldMask, QStringLiteral("NSN"));
  EXPECT_EQ(w.headingLines, window.headingLines);
  EXPECT_TRUE(w.notesLines.isEmpty());  // without "Salva Note finali" the notes are skipped
  EXPECT_EQ(w.notesPersonal, window.notesPersonal);
}

TEST_F(TablePrintSettingsTest, AMissingFileLeavesTheValues) {
  TablePrintSettingsState settings;
  settings.Copies = 3;
  TablePrintWindowValues window;
  // A failed load returns false and must not reset what the caller already holds, here 3 copies.
  EXPECT_FALSE(LoadTablePrintSettings(pathOf(QStringLiteral("nessuno.Dst")), settings, window));
  EXPECT_EQ(settings.Copies, 3);
}

// The notes follow the first marker, however many filler lines stand before it, in both files.
TEST_F(TablePrintSettingsTest, TheNotesFollowTheMarkerWhateverTheFillerLines) {
  TablePrintWindowValues window;
  window.keepHeading = true;
  window.headingLines = {QStringLiteral("Ditta Esempio S.r.l.")};
  window.notesPersonal = {QStringLiteral("Tel. 0521 000000")};
  // The marker's index also tells the two layouts apart further down, where it selects the reader
  // to call.
  const struct {
    QStringList lines;
    qsizetype marker;
  } files[] = {{TablePrintSettingsLines({}, window), 184}, {TablePrintConfigurationLines(window), 174}};
  for (const auto& file : files) {
    // value() gives an empty string for an index past the end, so a list that is too short fails
    // here instead of stopping the program.
    ASSERT_EQ(file.lines.value(file.marker), QStringLiteral("ScNfilVx9Ukj"));
    for (const int filler : {-40, 30}) {
      QStringList lines = file.lines;
      if (filler < 0)
        lines.remove(file.marker + filler, -filler);
      else
        for (int i = 0; i < filler; ++i) lines.insert(file.marker, QString());
      TablePrintSettingsState settings;
      TablePrintWindowValues back;
      bool error = true;
      if (file.marker == 184)
        ReadTablePrintSettingsLines(lines, settings, back, error);
      else
        ReadTablePrintConfigurationLines(lines, back, error);
      EXPECT_FALSE(error);
      EXPECT_EQ(back.headingLines, window.headingLines) << file.marker << " " << filler;
      EXPECT_EQ(back.notesPersonal, window.notesPersonal) << file.marker << " " << filler;
    }
  }
}

TEST_F(TablePrintSettingsTest, ABadNumberReadsAsZeroAndIsReportedOnce) {
  QStringList lines = TablePrintSettingsLines({}, {});
  // Index 5 holds the number of copies. The bad text sets the error flag and gives 0, not the
  // default.
  lines[5] = QStringLiteral("due");
  TablePrintSettingsState back;
  TablePrintWindowValues w;
  bool error = false;
  ReadTablePrintSettingsLines(lines, back, w, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(back.Copies, 0);
}

TEST_F(TablePrintSettingsTest, AConfigurationKeepsSpacingUninvertedAndReadsOnlyOneAsTrue) {
  TablePrintWindowValues window;
  window.spaceLikeTable = true;
  window.editTitles = true;
  window.title = QStringLiteral("Clienti");
  // Zoom and margin are both 0 but are written differently: the zoom as "0", the margin as an
  // empty line.
  window.zoom = 0;
  window.shown.LeftMargin = 0;
  const QStringList lines = TablePrintConfigurationLines(window);
  EXPECT_EQ(lines[48], QStringLiteral("1"));
  EXPECT_EQ(lines[22], QStringLiteral("0"));  // the zoom as a plain number
  EXPECT_EQ(lines[16], QString());            // a margin of 0
  EXPECT_EQ(lines[174], QStringLiteral("ScNfilVx9Ukj"));
  TablePrintWindowValues back;
  bool error = true;
  ReadTablePrintConfigurationLines(lines, back, error);
  EXPECT_FALSE(error);
  EXPECT_TRUE(back.spaceLikeTable);
  EXPECT_TRUE(back.editTitles);
  EXPECT_EQ(back.title, QStringLiteral("Clienti"));
  EXPECT_EQ(back.shown.LeftMargin, 0);
  // Only the exact "1" is true in a configuration; the report's file takes any number above 0.
  for (const QString& text : {QStringLiteral("true"), QStringLiteral("2")}) {
    QStringList changed = lines;
    changed[0] = text;
    ReadTablePrintConfigurationLines(changed, back, error);
    // back was filled with editTitles true above, so a false here means that the reader overwrote
    // it.
    EXPECT_FALSE(back.editTitles) << text.toStdString();
  }
  QStringList report = TablePrintSettingsLines({}, {});
  report[28] = QStringLiteral("2");  // "Stampa griglia"
  TablePrintSettingsState settings;
  // The same "2" that was false in the configuration must turn the grid lines on here.
  ReadTablePrintSettingsLines(report, settings, back, error);
  EXPECT_TRUE(back.gridLines);
}

TEST_F(TablePrintSettingsTest, ASavedConfigurationReadsBackWithItsNotes) {
  TablePrintWindowValues window;
  window.shown.Copies = 3;
  window.shown.Orientation = 1;
  window.columnsMask = QStringLiteral("SNS");
  window.nextTabular = false;
  window.roundingCodes = QStringLiteral("0|0|12|");
  window.headingLines = {QStringLiteral("Ditta Esempio S.r.l.")};
  window.keepHeading = true;
  window.keepNotes = true;
  // keepNotes is on, so it is the blank content, not the flag, that makes these notes come back
  // empty.
  window.notesLines = {QString(), QStringLiteral(" "), QString()};  // blank lines only
  window.notesPersonal = {QStringLiteral("Firma")};
  const QString path = pathOf(QStringLiteral("Clienti.~16"));
  ASSERT_TRUE(SaveTablePrintConfiguration(path, window));
  // Loaded into fresh values, so the three copies and the mask must come from the file.
  TablePrintWindowValues back;
  ASSERT_TRUE(LoadTablePrintConfiguration(path, back));
  EXPECT_EQ(back.shown.Copies, 3);
  EXPECT_EQ(back.shown.Orientation, 1);
  EXPECT_EQ(back.columnsMask, QStringLiteral("SNS"));
  EXPECT_FALSE(back.nextTabular);
  EXPECT_EQ(back.roundingCodes, QStringLiteral("0|0|12|"));
  EXPECT_EQ(back.headingLines, window.headingLines);
  EXPECT_TRUE(back.notesLines.isEmpty());
  EXPECT_EQ(back.notesPersonal, window.notesPersonal);
  EXPECT_FALSE(LoadTablePrintConfiguration(pathOf(QStringLiteral("nessuna.~16")), back));
}

}  // namespace
