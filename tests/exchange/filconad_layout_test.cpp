/*
 * Checks how FILCONAD layouts are stored, read back, edited and applied to a value, with no window
 * open. A list file of names gives the user's layouts their numbers from 101 up; a layout file
 * holds rows for the header, detail and totals records; a row's format turns a value into text of
 * fixed width. Tests on files use a fixture and may write raw lines by hand, to control blanks and
 * damaged counts, while tests on fields and rows work in memory. The last error text is shared
 * program state, so tests that look at it clear it first.
 */
#include "exchange/filconad_layout.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/messages.h"
#include "core/program_log.h"
#include "core/text_file.h"
#include "euritmo_fixture.h"

using namespace euritmo_testing;

namespace {

using exchange::LayoutFieldFormat;

// The output has to fill the field's width exactly, because the fields of a record are found by
// position. The table pairs a value and its row's format with the text expected, blanks and zeros
// included.
TEST(FilconadFieldTest, FieldsAreFormattedByTheirRow) {
  struct Case {
    const char* name;
    QString value;
    // Its strings are positional: width, type, a format choice that depends on the type,
    // alignment, fill, then prefix. Trailing ones left out are empty, so the order in the braces
    // below matters.
    LayoutFieldFormat format;
    QString expected;
  };
  const QString n = QStringLiteral("N"), a = QStringLiteral("A"), d = QStringLiteral("D");
  // With two decimals 1234,5 becomes 123450, the separator dropped, and seven zeros bring it to 13
  // characters. A blank alignment ignores the fill: 12 in width 5 gets three blanks although the
  // fill is 0. The prefix counts within the width, so P- leaves room for AB alone in width 4. Type
  // NO still takes up its four blanks, and leaves out the X and Y, so that later fields do not
  // shift; an empty width yields no text at all.
  const Case cases[] = {
      {"not used",
       QStringLiteral("ABC"),
       {QStringLiteral("4"), QStringLiteral("NO"), {}, {}, {}, QStringLiteral("X"), QStringLiteral("Y")},
       QStringLiteral("    ")},
      {"two decimals zero filled",
       QStringLiteral("1234,5"),
       {QStringLiteral("13"), n, QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("0")},
       QStringLiteral("0000000123450")},
      {"zero all zeros",
       QStringLiteral("0"),
       {QStringLiteral("13"), n, QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("0")},
       QString(13, u'0')},
      {"blank alignment pads with blanks",
       QStringLiteral("12"),
       {QStringLiteral("5"), a, {}, {}, QStringLiteral("0")},
       QStringLiteral("   12")},
      {"longer cut with prefix",
       QStringLiteral("ABCDEF"),
       {QStringLiteral("4"), a, {}, {}, {}, QStringLiteral("P-")},
       QStringLiteral("P-AB")},
      {"date with fill",
       QStringLiteral("30/05/2021"),
       {QStringLiteral("8"), d, QStringLiteral("2"), {}, QStringLiteral("/")},
       QStringLiteral("30/05/21")},
      {"date without fill",
       QStringLiteral("30/05/2021"),
       {QStringLiteral("6"), d, QStringLiteral("2")},
       QStringLiteral("300521")},
      {"date layout 6",
       QStringLiteral("30/05/2021"),
       {QStringLiteral("6"), d, QStringLiteral("6")},
       QStringLiteral("210530")},
      {"left aligned",
       QStringLiteral("AB"),
       {QStringLiteral("4"), a, {}, QStringLiteral("1"), QStringLiteral("*")},
       QStringLiteral("AB**")},
      {"upper case",
       QStringLiteral("via pio ix"),
       {QStringLiteral("10"), a, QStringLiteral("2"), QStringLiteral("1")},
       QStringLiteral("VIA PIO IX")},
      {"width zero leaves out", QStringLiteral("X"), {QString(), a}, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop, so an error flagged by one case cannot carry over to the next.
    bool error = false;
    EXPECT_EQ(exchange::FormatLayoutField(c.value, c.format, 3, error), c.expected);
    EXPECT_FALSE(error);
  }
  bool error = false;
  // Day 32 of month 13 is no date: the field shows an error text, here exactly as wide as its 10
  // characters, and the flag tells the caller.
  EXPECT_EQ(exchange::FormatLayoutField(QStringLiteral("32/13/2021"), {QStringLiteral("10"), d, QStringLiteral("2")}, 3,
                                        error),
            QStringLiteral("**Errore**"));
  EXPECT_TRUE(error);
}

// Tests that touch the layout files or the message port derive from the shared fixture; those on
// bare rows and fields do without it.
class FilconadLayoutTest : public EuritmoTest {
 protected:
  // Writes the list file directly, so reading is tested without relying on SaveFilconadLayoutList.
  // The lines are a version mark, the number of names, then one name per line, blank ones
  // included. A failed ASSERT here leaves this helper but does not stop the test that called it.
  static void WriteList(const QStringList& names) {
    QStringList lines = {QStringLiteral("Vrs_22-08-2017"), QString::number(names.size())};
    ASSERT_TRUE(core::WriteTextLines(exchange::FilconadLayoutListPath(), lines + names));
  }
};

// A layout's number comes from its line in the list, so a cleared name must keep its place or the
// layouts after it would be renumbered.
TEST_F(FilconadLayoutTest, ListWithAnEmptyNameKeepsItsNumbers) {
  WriteList(
      {QStringLiteral("Conad"), QStringLiteral("Sma"), QString(), QStringLiteral("Coop Nord"), QStringLiteral("Crai")});
  const QStringList list = exchange::FillFilconadLayoutList();
  // Eleven built-in entries come first, then the five names. Index 11 is therefore number 101 and
  // index 15 is 105; the blank third name still shows as 103.
  ASSERT_EQ(list.size(), 16);
  EXPECT_EQ(list[11], QStringLiteral("101  Conad"));
  EXPECT_EQ(list[13], QStringLiteral("103  "));
  EXPECT_EQ(list[15], QStringLiteral("105  Crai"));
  EXPECT_EQ(exchange::GetCustomLayoutFile(102), exchange::LayoutFileOfName(QStringLiteral("Sma")));
  // No file is returned for a number whose name is blank, for one past the end of the list (106
  // with five names), or for a built-in one such as 6.
  EXPECT_TRUE(exchange::GetCustomLayoutFile(103).isEmpty());
  EXPECT_TRUE(exchange::GetCustomLayoutFile(106).isEmpty());
  EXPECT_TRUE(exchange::GetCustomLayoutFile(6).isEmpty());
}

// No layout of the user's yet (the list never written) gives the built-in layouts and writes no
// line to the error list, however many windows ask; a list that is there and cannot be read (a
// folder in its place) is logged each time.
TEST_F(FilconadLayoutTest, AListNeverWrittenIsNoReadFailureAndADamagedOneIsLogged) {
  // Reads the log afresh at each call and keeps the lines carrying this tag. The result of the
  // read is ignored because a log that does not exist is an expected state here and counts as no
  // lines.
  const auto errorLines = [] {
    QStringList lines;
    core::ReadTextLines(core::GetErrorLogFile(), lines);
    return lines.filter(QStringLiteral("DammiNf_Lista_TpRecordFilconad"));
  };
  for (int window = 0; window < 3; ++window) {
    EXPECT_EQ(exchange::FillFilconadLayoutList().size(), 11);
    EXPECT_TRUE(exchange::GetCustomLayoutFile(101).isEmpty());
  }
  QStringList names;
  // The load still returns false for a missing list; what sets this case apart from a damaged one
  // is that nothing is logged.
  EXPECT_FALSE(exchange::LoadFilconadLayoutList(names));
  EXPECT_TRUE(errorLines().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(core::GetErrorLogFile()));

  // A folder under the list's own path makes the file exist and yet be unreadable, which is the
  // case that must be logged.
  ASSERT_TRUE(QDir().mkpath(exchange::FilconadLayoutListPath()));
  EXPECT_EQ(exchange::FillFilconadLayoutList().size(), 11);
  EXPECT_FALSE(exchange::LoadFilconadLayoutList(names));
  // One line from the fill and one from the load just above: a repeated failure is not merged into
  // a single entry.
  EXPECT_EQ(errorLines().size(), 2);
  EXPECT_TRUE(errorLines().value(0).contains(exchange::FilconadLayoutListPath()));
}

// A blank between two names holds the numbers of those after it, while a blank at the end holds
// nothing and is dropped when saving.
TEST_F(FilconadLayoutTest, ClearedNamesKeepTheirLinesUnlessLast) {
  ASSERT_TRUE(exchange::SaveFilconadLayoutList({QStringLiteral("A"), QString(), QStringLiteral("C")}));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(exchange::FilconadLayoutListPath(), lines));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("Vrs_22-08-2017"), QStringLiteral("3"), QStringLiteral("A"), QString(),
                                QStringLiteral("C")}));
  ASSERT_TRUE(exchange::SaveFilconadLayoutList({QStringLiteral("A"), QStringLiteral("B"), QString()}));
  ASSERT_TRUE(core::ReadTextLines(exchange::FilconadLayoutListPath(), lines));
  // The count is lowered along with the dropped line: version, count, A and B make four lines.
  EXPECT_EQ(lines.value(1), QStringLiteral("2"));
  EXPECT_EQ(lines.size(), 4);
}

// The file's column count may differ from the twelve that are saved. The reader has to step by the
// count given in the file, or the second row would be read from the wrong line.
TEST_F(FilconadLayoutTest, LayoutFileWithThirteenColumnsReadsEveryRow) {
  const exchange::FilconadCatalogues catalogues =
      exchange::BuildFilconadFieldCatalogue(documents::DocParams().DocParamQuestions);
  ASSERT_EQ(catalogues.records[exchange::kHeaderRecord].texts.size(), 97);
  ASSERT_EQ(catalogues.records[exchange::kDetailRecord].texts.size(), 49 + 94);
  // The top line comes back as numericOption. Of the three flags under it, the blank one leaves
  // the totals record unused.
  QStringList lines = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QString()};
  lines << QStringList(30, QString()) << QStringLiteral("ScNfilVx9Ukj");
  // Builds one row as the file holds it, a line per cell: thirteen cells, six blank lines and the
  // closing mark. The note sits at index 11, so "extra" is the thirteenth cell, beyond what a
  // saved row has.
  const auto row = [](const QString& name, const QString& length) {
    QStringList r = {name,
                     QString(),
                     QString(),
                     length,
                     QStringLiteral("A"),
                     QString(),
                     QStringLiteral("3"),
                     QString(),
                     QString(),
                     QString(),
                     QString(),
                     QStringLiteral("nota"),
                     QStringLiteral("extra")};
    return r + QStringList(6, QString()) + QStringList{QStringLiteral("ScNfilVx9Ukj")};
  };
  // A record's block is its row count, its column count, the rows, then fifteen blank lines and
  // the mark. The names are deliberately stale or incomplete: loading looks up the leading number
  // and takes the catalogue's current text, so "301 vecchio" becomes "301  Tipo Record".
  lines << QStringLiteral("2") << QStringLiteral("13") << row(QStringLiteral("301 vecchio"), QStringLiteral("2"))
        << row(QStringLiteral("307"), QStringLiteral("15")) << QStringList(15, QString())
        << QStringLiteral("ScNfilVx9Ukj");
  lines << QStringLiteral("1") << QStringLiteral("13") << row(QStringLiteral("Descrizione"), QStringLiteral("30"))
        << QStringList(15, QString()) << QStringLiteral("ScNfilVx9Ukj");
  // A blank row count reads as no rows, even with a column count after it.
  lines << QString() << QStringLiteral("13") << QStringList(15, QString()) << QStringLiteral("ScNfilVx9Ukj");
  const QString path = exchange::LayoutFileOfName(QStringLiteral("Tredici"));
  ASSERT_TRUE(core::WriteTextLines(path, lines));
  exchange::FilconadLayout layout;
  ASSERT_TRUE(exchange::LoadFilconadLayout(path, layout, catalogues));
  EXPECT_EQ(layout.numericOption, 1);
  EXPECT_TRUE(layout.records[exchange::kHeaderRecord].used);
  EXPECT_FALSE(layout.records[exchange::kTotalsRecord].used);
  const auto& header = layout.records[exchange::kHeaderRecord].rows;
  // Loading adds further rows after those of the file, 18 here and 24 in the detail, so the size
  // of the list does not tell how many rows are in use; lastUsedRow does, and gives 0 when there
  // are none.
  EXPECT_EQ(header.size(), 2 + 18);
  EXPECT_EQ(header[0][0], QStringLiteral("301  Tipo Record"));
  EXPECT_EQ(header[1][0], QStringLiteral("307  Codice Fornitore"));
  EXPECT_EQ(header[1][3], QStringLiteral("15"));
  EXPECT_EQ(header[1][11], QStringLiteral("nota"));
  const auto& detail = layout.records[exchange::kDetailRecord].rows;
  EXPECT_EQ(detail.size(), 1 + 24);
  EXPECT_EQ(detail[0][0], QStringLiteral("00  Filler - Vuoto - Blank")) << "a name without a number reads as code 0";
  EXPECT_EQ(detail[0][3], QStringLiteral("30"));
  EXPECT_EQ(layout.records[exchange::kTotalsRecord].lastUsedRow(), 0);
  // Saved again: twelve columns, the rows kept.
  ASSERT_TRUE(exchange::SaveFilconadLayout(path, layout));
  exchange::FilconadLayout again;
  ASSERT_TRUE(exchange::LoadFilconadLayout(path, again, catalogues));
  // Compares the whole row, so the name taken from the catalogue, the positions and the note must
  // all survive saving and loading.
  EXPECT_EQ(again.records[exchange::kHeaderRecord].rows[1], header[1]);
  EXPECT_EQ(again.numericOption, 1);
}

// A count the format cannot hold (a row count of two thousand million, a row of ten thousand
// columns, more rows than the file has lines) is a damaged file: "File parametri errato", and the
// layout stays as it was.
TEST_F(FilconadLayoutTest, ACountTheFileCannotHoldIsRefused) {
  const exchange::FilconadCatalogues catalogues =
      exchange::BuildFilconadFieldCatalogue(documents::DocParams().DocParamQuestions);
  const QStringList head = QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"), QString()} +
                           QStringList(30, QString()) + QStringList{QStringLiteral("ScNfilVx9Ukj")};
  // The first count is the largest 32-bit signed integer, so adding to it or multiplying it before
  // checking would overflow. The last would be plausible by itself, but only twenty lines follow
  // it, far fewer than 900 rows need.
  const QList<QStringList> counts = {{QStringLiteral("2147483647"), QStringLiteral("12")},
                                     {QStringLiteral("1"), QStringLiteral("10000")},
                                     {QStringLiteral("900"), QStringLiteral("12")}};
  const QString path = exchange::LayoutFileOfName(QStringLiteral("Rotto"));
  for (const QStringList& count : counts) {
    SCOPED_TRACE(count.join(u' ').toStdString());
    // The port gathers boxes across cases; clearing it lets the check for exactly one box hold for
    // each count.
    port.clear();
    core::MessagesGlobals().LastErrorText.clear();
    ASSERT_TRUE(core::WriteTextLines(path, head + count + QStringList(20, QStringLiteral("x"))));
    exchange::FilconadLayout layout;
    // The damage is in the first block, yet the mark is put in the detail record: a refused file
    // must leave the whole layout alone, not just the record where reading stopped.
    layout.records[exchange::kDetailRecord].rows[0][0] = QStringLiteral("kept");
    EXPECT_FALSE(exchange::LoadFilconadLayout(path, layout, catalogues));
    EXPECT_EQ(layout.records[exchange::kDetailRecord].rows[0][0], QStringLiteral("kept"));
    EXPECT_EQ(layout.records[exchange::kHeaderRecord].rows.size(), exchange::kLayoutEditorRows);
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Errore: File parametri errato\n") + path);
  }
}

// Start and end, columns 1 and 2, are derived from the lengths in column 3, so a command that
// changes the rows must also renumber those below.
TEST(FilconadRowsTest, RowCommandsKeepTheGridWhole) {
  // The lengths are 2, 3 and 4, which places the three fields at 1-2, 3-5 and 6-9.
  QList<exchange::LayoutFieldRow> rows(3, exchange::EmptyLayoutRow());
  for (int r = 0; r < 3; ++r) {
    rows[r][0] = QStringLiteral("riga %1").arg(r + 1);
    rows[r][3] = QString::number(r + 2);
  }
  // "+" copies the cell above below row 1.
  rows[2][7] = QStringLiteral("X");
  // The cell above is empty and the one below holds X, so a copy taken from the wrong side would
  // show. The "+" in row 0 has nothing above it and stays as typed.
  rows[1][7] = QStringLiteral("+");
  rows[0][8] = QStringLiteral("+");
  exchange::ApplyCellEntry(rows, 1, 7);
  exchange::ApplyCellEntry(rows, 0, 8);
  EXPECT_EQ(rows[1][7], QString());
  EXPECT_EQ(rows[0][8], QStringLiteral("+"));
  rows[2][7] = QStringLiteral("+");
  exchange::ApplyCellEntry(rows, 2, 7);
  EXPECT_EQ(rows[2][7], rows[1][7]);
  // Inserting on a full grid keeps every row.
  exchange::InsertLayoutRow(rows, 1);
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0][0], QStringLiteral("riga 1"));
  EXPECT_TRUE(rows[1][0].isEmpty());
  EXPECT_EQ(rows[3][0], QStringLiteral("riga 3"));
  // The inserted row has no length and takes no room: 2 + 3 characters come before "riga 3", which
  // still runs from 6 to 9.
  EXPECT_EQ(rows[3][1], QStringLiteral("6"));
  EXPECT_EQ(rows[3][2], QStringLiteral("9"));
  exchange::DeleteLayoutRow(rows, 1);
  EXPECT_EQ(rows[1][0], QStringLiteral("riga 2"));
  EXPECT_EQ(rows[1][1], QStringLiteral("3"));
  EXPECT_EQ(exchange::LayoutLengthsText(rows), QStringLiteral("-2-3-4"));
  // Blanking keeps the row and its name but empties its length, so "riga 2" moves up to start at
  // 1.
  exchange::BlankLayoutRow(rows, 0);
  EXPECT_EQ(rows[0][0], QStringLiteral("riga 1"));
  EXPECT_TRUE(rows[0][3].isEmpty());
  EXPECT_EQ(rows[1][1], QStringLiteral("1"));
}

// A typed width is rewritten as an integer (a bad one stays and is told); a typed type upper-cased.
TEST(FilconadRowsTest, TypedWidthAndTypeAreRewritten) {
  struct Case {
    int column;
    const char* typed;
    const char* kept;
    bool told;
  };
  // A width of 0 becomes an empty cell, and 1500 gains a thousands separator. Text that is no
  // number is left for the user to correct, and surrounding blanks are dropped from widths and
  // types alike.
  const Case cases[] = {{3, " 12 ", "12", false}, {3, "0", "", false},      {3, "1500", "1 500", false},
                        {3, "tre", "tre", true},  {4, " no ", "NO", false}, {4, "d", "D", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Without this the message raised by "tre" would still be there when the next case expects
    // none.
    core::MessagesGlobals().LastErrorText.clear();
    QList<exchange::LayoutFieldRow> rows(1, exchange::EmptyLayoutRow());
    rows[0][c.column] = QString::fromUtf8(c.typed);
    exchange::ApplyCellEntry(rows, 0, c.column);
    EXPECT_EQ(rows[0][c.column], QString::fromUtf8(c.kept));
    EXPECT_EQ(core::MessagesGlobals().LastErrorText.contains(QStringLiteral("Valore numerico errato")), c.told);
  }
  // A width written with its thousands separator still places the field.
  QList<exchange::LayoutFieldRow> rows(1, exchange::EmptyLayoutRow());
  rows[0][3] = QStringLiteral("1500");
  exchange::ApplyCellEntry(rows, 0, 3);
  core::MessagesGlobals().LastErrorText.clear();
  exchange::RecomputeFieldPositions(rows);
  // The cell now reads "1 500", so the separator must be accepted when the width is read back.
  // Starting at 1, the field ends at 1 + 1500 - 1 = 1500, and positions are written without a
  // separator.
  EXPECT_EQ(rows[0][2], QStringLiteral("1500"));
  EXPECT_TRUE(core::MessagesGlobals().LastErrorText.isEmpty());
}

// The parts of a spec, split at the bars, go to columns 3 onwards: the first is the length, the
// second the type, the fourth column 6, the ninth the note in column 11. A part that is just P
// leaves the cell as it was, so the length 8 stays while type N becomes A.
TEST(FilconadRowsTest, CatalogueEntryKeepsWhatItsSpecMarksP) {
  exchange::LayoutFieldRow row = exchange::EmptyLayoutRow();
  row[3] = QStringLiteral("8");
  row[4] = QStringLiteral("N");
  exchange::ApplyCatalogueEntry(row, QStringLiteral("315  Costante"),
                                QStringLiteral("P|A||3|||||Inserire il valore costante nella colonna default"), false);
  EXPECT_EQ(row[0], QStringLiteral("315  Costante"));
  EXPECT_EQ(row[3], QStringLiteral("8"));
  EXPECT_EQ(row[4], QStringLiteral("A"));
  EXPECT_EQ(row[6], QStringLiteral("3"));
  EXPECT_EQ(row[11], QStringLiteral("Inserire il valore costante nella colonna default"));
  // With the last argument true the spec is not applied, so its 13 does not replace the length 8.
  exchange::ApplyCatalogueEntry(row, QStringLiteral("316  Totale Documento"), QStringLiteral("13|N|2|3|0"), true);
  EXPECT_EQ(row[3], QStringLiteral("8")) << "only the name";
}

TEST_F(FilconadLayoutTest, InitialiseFillsHeaderAndDetail) {
  const exchange::FilconadCatalogues catalogues =
      exchange::BuildFilconadFieldCatalogue(documents::DocParams().DocParamQuestions);
  exchange::FilconadLayout layout;
  // Set beforehand so that the check at the end proves the flag is cleared, not merely unset by
  // default.
  layout.records[exchange::kTotalsRecord].used = true;
  exchange::InitialiseFilconadLayout(layout, catalogues);
  const auto& header = layout.records[exchange::kHeaderRecord].rows;
  EXPECT_EQ(header.size(), 97 + 6);
  EXPECT_EQ(header[0][0], QStringLiteral("301  Tipo Record"));
  // Header rows are filled in catalogue order, index 13 holding 314, and stop there: index 14 has
  // no name although the grid is sized from all 97 texts plus six.
  EXPECT_EQ(header[13][0], QStringLiteral("314  Codice divisa, a tab, = \"EUR\""));
  EXPECT_TRUE(header[14][0].isEmpty());
  const auto& detail = layout.records[exchange::kDetailRecord].rows;
  EXPECT_EQ(detail[22][0], QStringLiteral("23  Data Documento (AAMMGG) (T)"));
  // The second detail field starts at 3, so positions are already computed after initialising,
  // with a first field two characters wide.
  EXPECT_EQ(detail[1][1], QStringLiteral("3"));
  EXPECT_FALSE(layout.records[exchange::kTotalsRecord].used);
  EXPECT_EQ(layout.records[exchange::kTotalsRecord].lastUsedRow(), 0);
}

}  // namespace
