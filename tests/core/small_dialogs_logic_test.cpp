// The logic of the small dialogs without a display: the language and dictionary files, the
// column bulk edit, the grid sort and the rounding chooser's codes.
#include <QStandardItemModel>
#include <algorithm>
#include <numeric>
#include <random>

#include "core/column_edit.h"
#include "core/dialog_services.h"
#include "core/format_code_chooser.h"
#include "core/forms/text_rows_model.h"
#include "core/grid_sort.h"
#include "core/grid_utilities.h"
#include "core/language_dictionary.h"
#include "core/library_routines.h"
#include "core/number_format_state.h"
#include "core/sort_keys.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/translation.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

using namespace core;

namespace small_dialogs_logic_test {

// Exercises the logic behind the small dialogs by calling its functions directly, without a
// display. The fixture points the global folders at the test's own data folder, so a file put
// there with writeFile is what the loaders read and what the savers change. Fill turns short lists
// into a grid and Column reads one column back for comparison. Questions and messages end up in
// port: a reply is queued with answerNext before the call that asks, and the boxes are read after
// it. The last tests install a window object of their own, call the service that opens it, and
// uninstall it before the object goes out of scope.
class SmallDialogsLogicTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first because the lines below ask it for dataFolder().
    DataFolderTest::SetUp();
    // A global that number texts depend on: expected results such as "1.250" and "di 1.000" carry
    // the point between thousands, so the mode is fixed before each test.
    NumberFormatGlobals().ThousandsSeparatorMode = 0;  // the point
    WorkingFolders().DataFolder = dataFolder();
    WorkingFolders().SysFolder = dataFolder();
    WorkingFolders().ArchivesFolder = core::MakeDataRelativeFolder(dataFolder());
  }
  // A one-column (or more) grid from its titles and rows.
  static void Fill(QStandardItemModel& grid, const QStringList& titles, const QList<QStringList>& rows) {
    // The model counts data rows only, while SetGridCell and GridCell use row 0 for the titles.
    // Data row r of the list therefore goes to grid row r + 1.
    grid.setColumnCount(titles.size());
    grid.setRowCount(rows.size());
    for (int c = 0; c < titles.size(); ++c) SetGridCell(grid, c, 0, titles[c]);
    for (int r = 0; r < rows.size(); ++r)
      for (int c = 0; c < rows[r].size(); ++c) SetGridCell(grid, c, r + 1, rows[r][c]);
  }
  // Starts from row 1 to leave the title out. GridRowCount includes the title row, so a grid of
  // two data rows is read at rows 1 and 2.
  static QStringList Column(const QStandardItemModel& grid, int c) {
    QStringList out;
    for (int r = 1; r < GridRowCount(grid); ++r) out.append(GridCell(grid, c, r));
    return out;
  }
};

// With translation off a text comes back as it went in, "&" included. TranslateFramed puts one
// space at each end and turns a text of blanks into an empty one, so a group box without a caption
// gets no gap.
TEST_F(SmallDialogsLogicTest, TranslationIsOffAndFramesGroupCaptions) {
  EXPECT_FALSE(IsTranslationActive());
  EXPECT_EQ(TranslateText(QStringLiteral("&Salva")), QStringLiteral("&Salva"));
  EXPECT_EQ(TranslateString(QString()), QString());
  EXPECT_EQ(TranslateFramed(QStringLiteral("Dati")), QStringLiteral(" Dati "));
  EXPECT_EQ(TranslateFramed(QStringLiteral("  ")), QString());
  // An existing frame is not recognised: each call adds a space at both ends, so a caption must be
  // framed once only.
  EXPECT_EQ(TranslateFramed(TranslateFramed(QStringLiteral("Dati"))), QStringLiteral("  Dati  "));
}

// A word, an empty file and 0 all end as language 1, while there is no upper limit here: 9 stays
// 9. Each case overwrites the file and loads again, so LoadLanguage has to replace the index left
// by the case before.
TEST_F(SmallDialogsLogicTest, LanguageFileGivesItalianForAnythingBelowOne) {
  const struct {
    QByteArray file;
    int index;
  } cases[] = {{"0\r\n", 1}, {"parola\r\n", 1}, {"", 1}, {"3\r\n", 3}, {"9\r\n", 9}};
  for (const auto& c : cases) {
    writeFile(QStringLiteral("Lingua.dat"), c.file);
    LoadLanguage();
    EXPECT_EQ(Language().LanguageIndex, c.index) << c.file.toStdString();
  }
  // The last case left 9 in the global index. Getting 1 now shows that a missing file resets the
  // index instead of leaving the old one.
  QFile::remove(LanguageFilePath());
  LoadLanguage();
  EXPECT_EQ(Language().LanguageIndex, 1);
  Language().LanguageIndex = 4;
  // Saving writes the index held in the global as a single line ended by CR LF, the form the cases
  // above are read from.
  SaveLanguage();
  EXPECT_EQ(readFile(QStringLiteral("Lingua.dat")), QByteArray("4\r\n"));
}

// LoadDictionary reads the language file by itself: between the two loads only Lingua.dat changes,
// and the translated column follows it. The language number is the field's position from 1, so 2
// picks "Save" and 6 picks the empty sixth field.
TEST_F(SmallDialogsLogicTest, DictionaryLoadsTheChosenLanguageAndAtMost6000Lines) {
  writeFile(QStringLiteral("Lingua.dat"), "2\r\n");
  writeFile(QStringLiteral("Dizionario_VSK.dat"), "Salva|Save|Guardar|Enregistrer|Speichern||\r\n");
  LoadDictionary();
  EXPECT_EQ(Language().DictionaryCount, 1);
  EXPECT_EQ(Language().DictionaryItalian.value(0), QStringLiteral("Salva"));
  EXPECT_EQ(Language().DictionaryTranslated.value(0), QStringLiteral("Save"));
  writeFile(QStringLiteral("Lingua.dat"), "6\r\n");
  LoadDictionary();
  EXPECT_EQ(Language().DictionaryTranslated.value(0), QString());

  QStringList lines;
  // 500 lines more than the dictionary holds. Both %1 marks of a line get the same number, so a
  // row can be recognised from either language.
  for (int i = 1; i <= 6500; ++i) lines.append(QStringLiteral("Frase %1|Phrase %1|||||").arg(i));
  ASSERT_TRUE(WriteTextLines(DictionaryFilePath(), lines));
  std::vector<DictionaryRow> rows;
  LoadDictionary(&rows);
  EXPECT_EQ(Language().DictionaryCount, 6000);
  EXPECT_EQ(Language().DictionaryItalian.size(), 6000);
  EXPECT_EQ(Language().DictionaryItalian.last(), QStringLiteral("Frase 6000"));
  // The size is asserted before the last row is indexed, because rows[5999] on a shorter vector
  // would be undefined behaviour.
  ASSERT_EQ(rows.size(), 6000u);
  EXPECT_EQ(rows[5999][1], QStringLiteral("Phrase 6000"));
}

// The sorted save compares the Italian texts in upper case, so "salva" follows "Chiudi" although
// small letters come after capitals anyway in a plain comparison. The keys here are "", "
// ANNULLA", "CHIUDI" and "SALVA", which is the order of the expected lines.
TEST_F(SmallDialogsLogicTest, SortedSaveOrdersByUpperCasedItalianWithEmptyFirst) {
  // Of the 6000 rows only the first four are filled. The blank ones write no line, as the exact
  // comparison of the file shows.
  std::vector<DictionaryRow> rows(6000, DictionaryRow(kDictionaryLanguages));
  rows[0][0] = QStringLiteral("salva");
  rows[1][0] = QString();
  // A row without Italian still counts as filled when another language has a text, so it is kept
  // and sorts first.
  rows[1][1] = QStringLiteral("orphan");
  rows[2][0] = QStringLiteral(" Annulla");
  rows[3][0] = QStringLiteral("Chiudi");
  // "|" separates the fields of a line, so one inside a cell is written as a space. Left as it is,
  // "Close|x" would be read back as two languages.
  rows[3][1] = QStringLiteral("Close|x");
  ASSERT_TRUE(SaveDictionary(rows, true));
  EXPECT_EQ(readFile(QStringLiteral("Dizionario_VSK.dat")),
            QByteArray("|orphan|||||\r\n Annulla||||||\r\nChiudi|Close x|||||\r\nsalva||||||\r\n"));
  // Without sorting, the lines follow the rows of the vector: "salva" from row 0, then the row
  // with only "orphan".
  ASSERT_TRUE(SaveDictionary(rows, false));
  EXPECT_TRUE(readFile(QStringLiteral("Dizionario_VSK.dat")).startsWith("salva||||||\r\n|orphan"));
  ASSERT_TRUE(SortDictionaryFile(&rows));  // a plain sort of the lines: "|" after the letters
  // The sort also reads the file back into rows. " Annulla" comes first and returns without its
  // leading blank, then "Chiudi", "salva" and last the line starting with "|".
  EXPECT_EQ(rows[0][0], QStringLiteral("Annulla"));
  EXPECT_EQ(rows[3][1], QStringLiteral("orphan"));
}

// The colours are numbers with blue in the high byte and red in the low one, which is why 0x800000
// is navy and 0x000080 maroon. The text colour depends on the column alone, the background on the
// row and on the search hit.
TEST_F(SmallDialogsLogicTest, DictionaryCellsShowTheLanguagesAndTheSearchHit) {
  SystemData().SalesGridColor = 0xE8FFFF;
  // The hit is not passed as an argument: DictionaryCellColours finds it in these globals. Row 4
  // is even, so its greens also show that the hit wins over the table colour.
  GridUtilities().ActiveGridRow = 4;
  GridUtilities().ActiveGridCol = 2;
  struct Case {
    int row, column, text, background;
  };
  const Case cases[] = {
      {1, 1, 0x800000, 0xFFFFFF},                              // Italian navy on an odd row's white
      {2, 2, 0x000080, 0xE8FFFF},                              // English maroon on an even row's table colour
      {3, 5, 0, 0xFFFFFF},        {4, 2, 0x000080, 0x008000},  // the hit cell green
      {4, 1, 0x800000, 0xC0DCC0},                              // the rest of its row light green
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    const GridCellColours colours = DictionaryCellColours(c.row, c.column);
    EXPECT_EQ(colours.text, c.text);
    EXPECT_EQ(colours.background, c.background);
  }
}

// Leaving language 1 needs no restart, going from 2 to 1 does, and choosing the language already
// in use does not. The captions for language 6 are the Italian ones.
TEST_F(SmallDialogsLogicTest, LanguageChangeWarnsOnlyFromAnotherLanguage) {
  EXPECT_FALSE(LanguageChangeNeedsRestart(1, 2));
  EXPECT_TRUE(LanguageChangeNeedsRestart(2, 1));
  EXPECT_FALSE(LanguageChangeNeedsRestart(2, 2));
  EXPECT_EQ(CaptionTranslationDialog(2).cancel, QStringLiteral("Cancel"));
  EXPECT_EQ(CaptionTranslationDialog(6).form, QStringLiteral("Personalizza Programma"));
}

// Column bulk edit.

TEST_F(SmallDialogsLogicTest, PercentRaisesNumbersAndLeavesUnreadableCellsAlone) {
  QStandardItemModel grid;
  Fill(grid, {QStringLiteral("Prezzo")},
       {{QStringLiteral("200")}, {QStringLiteral("-50")}, {QStringLiteral("001-X")}, {QString()}});
  ColumnEditParameters p;
  p.operation = ColumnEditOperation::Arithmetic;
  // The operation is recognised from the caption of the chosen item, and the operand is stored
  // ready for use in p. This has to succeed before ApplyColumnEdit runs, since the edit takes its
  // numbers from p.
  ASSERT_TRUE(PrepareColumnArithmetic(QStringLiteral("10"), QStringLiteral("% applicando la percentuale del"), p));
  ApplyColumnEdit(grid, 0, 10, false, p, 4);
  // Ten per cent more makes 200 into 220 and -50 into -55, so a negative number moves away from
  // zero. "001-X" does not read as a number and stays, as does the empty cell, and the whole run
  // gives one message.
  EXPECT_EQ(Column(grid, 0),
            (QStringList{QStringLiteral("220"), QStringLiteral("-55"), QStringLiteral("001-X"), QString()}));
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("Dati numerici errati")));
}

// The cases run in this order for a reason: the second "abc" is silent only because the same error
// was reported just before. Multiplying by zero is not refused outright but asked about, and goes
// on with answer 1, not with 2.
TEST_F(SmallDialogsLogicTest, ArithmeticRefusesBadOperands) {
  const struct {
    const char* operand;
    const char* item;
    int answer;  // -1 none asked
    bool runs;
    const char* message;
  } cases[] = {
      {"0", "/  dividendo per il numero", -1, false, "Divisione per zero"},
      {"abc", "+ addizionando il numero", -1, false, "Valore % errato"},
      {"abc", "*  moltiplicando per il numero", -1, false, ""},  // the same error is not repeated at once
      {"0", "*  moltiplicando per il numero", 2, false, ""},
      {"0", "*  moltiplicando per il numero", 1, true, ""},
      {"5", "", -1, false, "Operazione non valida"},
  };
  for (const auto& c : cases) {
    // Clears what the port recorded for the previous case. The memory of the last error is kept
    // elsewhere, so the third case still finds its message already given.
    port.clear();
    // The reply is queued before the call because the question is asked inside it. With -1 nothing
    // is queued.
    if (c.answer >= 0) port.answerNext(c.answer);
    ColumnEditParameters p;
    EXPECT_EQ(PrepareColumnArithmetic(QString::fromUtf8(c.operand), QString::fromUtf8(c.item), p), c.runs)
        << c.operand << c.item;
    // An empty expected text leaves the messages unchecked, and the case then rests on the
    // returned value alone.
    if (*c.message) {
      ASSERT_EQ(port.messageTexts().size(), 1);
      EXPECT_TRUE(port.messageTexts().first().contains(QString::fromUtf8(c.message)));
    }
  }
}

TEST_F(SmallDialogsLogicTest, ColumnEditOperationsOnTextColumns) {
  ColumnEditParameters progressive;
  progressive.operation = ColumnEditOperation::Progressive;
  progressive.progressiveStart = 1;
  progressive.progressiveStep = 1;
  // The number is padded with zeros to this length: 1 becomes "001" and the next row, one step on,
  // "002". With the prefix set and "-" between them, "X" becomes "001-X".
  progressive.progressiveMinLength = 3;
  progressive.progressivePrefix = true;
  progressive.firstText = QStringLiteral("-");
  // Copied from the progressive case, then changed: it counts from 10, needs no padding and puts
  // the number after the text, so "X" and "Y" become "X10" and "Y11".
  ColumnEditParameters plain = progressive;
  plain.progressiveMinLength = 1;
  plain.progressiveStart = 10;
  plain.progressivePrefix = false;
  plain.firstText.clear();
  ColumnEditParameters fromTo;
  // This case keeps the default operation, which replaces a cell whose whole text matches. Outer
  // blanks are ignored on both sides, so " ABC " matches "ABC" and " ABC", but case counts and
  // "abc" stays.
  fromTo.firstText = QStringLiteral(" ABC ");
  fromTo.secondText = QStringLiteral("Z");
  ColumnEditParameters range;
  range.operation = ColumnEditOperation::Assign;
  range.secondText = QStringLiteral("*");
  range.allRows = false;
  // A range wider than the grid, from the title row to row 99. The edit reaches the two data rows
  // there are and both become "*".
  range.firstRow = 0;
  range.lastRow = 99;
  const struct {
    ColumnEditParameters p;
    QStringList before, after;
  } cases[] = {
      {progressive, {"X", "Y"}, {"001-X", "002-Y"}},
      {plain, {"X", "Y"}, {"X10", "Y11"}},
      {fromTo, {"ABC", "abc", " ABC"}, {"Z", "abc", "Z"}},
      {range, {"a", "b"}, {"*", "*"}},
  };
  for (const auto& c : cases) {
    QStandardItemModel grid;
    QList<QStringList> rows;
    for (const QString& t : c.before) rows.append({t});
    Fill(grid, {QStringLiteral("Codice")}, rows);
    ApplyColumnEdit(grid, 0, 0, true, c.p, int(c.before.size()));
    EXPECT_EQ(Column(grid, 0), c.after);
  }
}

// Words and characters are counted from 1. In "Via Roma 1" the blank is character 4, so FromChar 5
// starts at the "R", and word 2 is "Roma". The FromWord and FromChar parts run to the end of the
// text, with the separators inside kept.
TEST_F(SmallDialogsLogicTest, TakePartOfAText) {
  const QString text = QStringLiteral("Via Roma 1");
  const QString blank = QStringLiteral(" ");
  EXPECT_EQ(TakeTextPart(text, TextPart::OnlyWord, 2, blank), QStringLiteral("Roma"));
  EXPECT_EQ(TakeTextPart(text, TextPart::FirstWords, 2, blank), QStringLiteral("Via Roma"));
  EXPECT_EQ(TakeTextPart(text, TextPart::FromChar, 5, blank), QStringLiteral("Roma 1"));
  EXPECT_EQ(TakeTextPart(text, TextPart::FirstChars, 3, blank), QStringLiteral("Via"));
  EXPECT_EQ(TakeTextPart(text, TextPart::FromWord, 2, blank), QStringLiteral("Roma 1"));
}

TEST_F(SmallDialogsLogicTest, RoundingLeavesEmptyCellsEmpty) {
  QStandardItemModel grid;
  Fill(grid, {QStringLiteral("Importo")}, {{QStringLiteral("12,345")}, {QString()}});
  ColumnEditParameters p;
  p.operation = ColumnEditOperation::Round;
  // Code 12 always shows two decimals, so 12,345 becomes 12,35. The empty cell is not taken for a
  // zero and stays empty.
  p.roundingCode = 12;
  ApplyColumnEdit(grid, 0, 10, false, p, 2);
  EXPECT_EQ(Column(grid, 0), (QStringList{QStringLiteral("12,35"), QString()}));
}

// Grid sort.

TEST_F(SmallDialogsLogicTest, GridSortCases) {
  using Rows = QStringList;
  // Automatic order depends on what the column holds: numbers and dates go from the greatest down.
  // The texts are read in the Italian way, so "1.234,50" is above 7, and 01/02/2020 is the first
  // of February, later than 15/01/2020. Sorting by date also rewrites the cells, hence
  // "03/01/2020" for "3/1/2020". A text among numbers goes to the end.
  const struct {
    const char* name;
    Rows before;
    SortOrder order;
    SortKind numeric, date;
    Rows after;
  } cases[] = {
      {"numbers", {"10", "9", "100"}, SortOrder::Ascending, SortKind::Yes, SortKind::No, {"9", "10", "100"}},
      {"as text", {"10", "9", "100"}, SortOrder::Ascending, SortKind::No, SortKind::No, {"10", "100", "9"}},
      {"auto numbers descend",
       {"-3", "1.234,50", "7"},
       SortOrder::Automatic,
       SortKind::Automatic,
       SortKind::Automatic,
       {"1.234,50", "7", "-3"}},
      {"auto dates descend",
       {"15/01/2020", "01/02/2020", "3/1/2020"},
       SortOrder::Automatic,
       SortKind::Automatic,
       SortKind::Automatic,
       {"01/02/2020", "15/01/2020", "03/01/2020"}},
      {"text among numbers",
       {"5", "abc", "10"},
       SortOrder::Automatic,
       SortKind::Automatic,
       SortKind::Automatic,
       {"10", "5", "abc"}},
  };
  for (const auto& c : cases) {
    QStandardItemModel grid;
    QList<QStringList> rows;
    for (const QString& t : c.before) rows.append({t});
    Fill(grid, {QStringLiteral("Dato")}, rows);
    ASSERT_TRUE(SortGridRows(grid, 0, 1, int(c.before.size()), c.order, c.numeric, c.date)) << c.name;
    EXPECT_EQ(Column(grid, 0), c.after) << c.name;
  }
}

TEST_F(SmallDialogsLogicTest, GridSortIsStableAndKeepsColumnsBeforeTheFirstMoved) {
  QStandardItemModel grid;
  Fill(grid, {QStringLiteral("N."), QStringLiteral("Codice"), QStringLiteral("Nome")},
       {{"1", "B", "primo"}, {"2", "A", "secondo"}, {"3", "B", "terzo"}, {"4", "A", "quarto"}});
  // Sorts on column 1 and moves the cells from column 1 onwards, rows 1 to 4. Column 0 keeps its
  // numbers 1 to 4 in place, so a row's number tells its position and not the record it started
  // with.
  ASSERT_TRUE(RunGridSort(grid, {1, 1, 1, 4, SortOrder::Ascending, SortKind::No, SortKind::No}, true));
  EXPECT_EQ(Column(grid, 0), (QStringList{"1", "2", "3", "4"}));
  // The two "A" rows come out as secondo, quarto and the two "B" rows as primo, terzo: equal keys
  // keep the order they had.
  EXPECT_EQ(Column(grid, 2), (QStringList{"secondo", "quarto", "primo", "terzo"}));
  // Refused: one row, a column left of the first moved one.
  EXPECT_FALSE(RunGridSort(grid, {1, 1, 2, 2, SortOrder::Ascending, SortKind::No, SortKind::No}, true));
  EXPECT_FALSE(RunGridSort(grid, {0, 1, 1, 4, SortOrder::Ascending, SortKind::No, SortKind::No}, true));
  // The grid has columns 0 to 2, so column 3 does not exist and the request is refused.
  EXPECT_FALSE(RunGridSort(grid, {3, 1, 1, 4, SortOrder::Ascending, SortKind::No, SortKind::No}, true));
}

// The order a sort gives is the order of two cells (IsSortedBefore: numbers when both read as
// numbers, else their text keys), equal ones kept in place, whatever mixes a column holds and
// whichever way the grid's rows are moved (cell by cell or a list's rows at once).
TEST_F(SmallDialogsLogicTest, GridSortFollowsTheOrderOfTwoCellsInMixedColumns) {
  // Holds numbers, dates, signs, blanks and words, with pairs that can compare equal, such as "0"
  // and "0,0" or the two spellings of "Zeta 12". Those pairs are what puts the keeping of the
  // original order to the test.
  const QStringList kinds = {"10",         "9",   "100", "1.234,50", "-3",  "7,5",      "abc",
                             "Abc",        "a-b", "A B", "",         "  ",  "3/1/2020", "01/02/2020",
                             "15/01/2020", "9a",  "-",   "0",        "0,0", "Zeta 12",  "zeta 12"};
  // The generator's sequence is fixed by the standard for a given seed, so the same rows come up
  // at every run and a failing round can be repeated.
  std::mt19937 random(2026);
  for (const bool alphanumericOnly : {false, true}) {
    // The setting is global, so set here it holds both for the expected order and for the sorts
    // compared with it.
    SystemData().SortAlphanumericOnly = alphanumericOnly;
    for (int round = 0; round < 12; ++round) {
      // Rows of a number, a cell of the mixes and a tag telling where each row began.
      QList<QStringList> rows;
      // From 5 to 44 rows, drawn from 21 texts: the longer lists must contain repeated keys.
      const int count = 5 + int(random() % 40);
      for (int r = 0; r < count; ++r)
        rows.append({QString::number(r + 1), kinds[int(random() % kinds.size())], QStringLiteral("riga %1").arg(r)});
      const QStringList titles = {QStringLiteral("N."), QStringLiteral("Dato"), QStringLiteral("Riga")};
      for (const SortOrder order : {SortOrder::Ascending, SortOrder::Descending, SortOrder::Automatic})
        for (const SortKind kind : {SortKind::No, SortKind::Yes, SortKind::Automatic})
          for (const bool dates : {false, true})
            for (const int moved : {0, 1}) {
              SCOPED_TRACE(testing::Message()
                           << "round " << round << " order " << int(order) << " kind " << int(kind) << " dates "
                           << dates << " moved " << moved << " alnum " << alphanumericOnly);
              // A sort by date turns the numeric kind off, so one request never asks for both.
              const GridSortRequest request{
                  1, moved, 1, count, order, dates ? SortKind::No : kind, dates ? SortKind::Yes : SortKind::No};
              // The expected rows: the cells' order as two cells are compared, found the slow way.
              QStandardItemModel sample;
              Fill(sample, titles, rows);
              // Dates count as numeric because they are compared as packed numbers. For the
              // automatic kind the column itself is asked, on a grid not yet sorted, since the
              // answer may depend on the order of its rows.
              const bool numeric =
                  dates || kind == SortKind::Yes || (kind == SortKind::Automatic && IsNumericColumn(sample, 1, 1));
              // Automatic means ascending for texts and descending for numbers and dates.
              const bool ascending = order == SortOrder::Ascending || (order == SortOrder::Automatic && !numeric);
              QStringList keys;
              for (const QStringList& row : rows) keys << (dates ? PackDateTextAsNumber(row[1]) : row[1]);
              std::vector<int> at(rows.size());
              std::iota(at.begin(), at.end(), 0);
              // Sorts positions and not rows: at[i] is the original row that must end in place i.
              // For keys 10, 9, 100 ascending as numbers, at becomes 1, 0, 2. The stable sort
              // keeps equal keys in their first order.
              std::stable_sort(at.begin(), at.end(),
                               [&](int a, int b) { return IsSortedBefore(numeric, ascending, keys[a], keys[b]); });
              QList<QStringList> expected;
              for (int i = 0; i < count; ++i) {
                QStringList row = rows[at[std::size_t(i)]];
                // When the first moved column is 1, column 0 stays behind, so place i shows the
                // number that was there before the sort.
                if (moved == 1) row[0] = rows[i][0];
                // The sort writes dates back in their regular form, so the expected cell makes the
                // same trip through the packed number.
                if (dates) row[1] = DateTextOfPackedNumber(keys[at[std::size_t(i)]]);
                expected << row;
              }
              // Cell by cell in a grid of items, and the rows at once in a list's model.
              QStandardItemModel items;
              Fill(items, titles, rows);
              ASSERT_TRUE(RunGridSort(items, request, true));
              // The list model takes the titles as its first row, which lets GridCell address both
              // models with the same r + 1.
              QList<QStringList> listRows = QList<QStringList>{titles} + rows;
              TextRowsModel list(listRows, 3);
              ASSERT_TRUE(RunGridSort(list, request, true));
              for (int r = 0; r < count; ++r)
                for (int c = 0; c < 3; ++c) {
                  ASSERT_EQ(GridCell(items, c, r + 1), expected[r][c]) << "row " << r << " column " << c;
                  ASSERT_EQ(GridCell(list, c, r + 1), expected[r][c]) << "row " << r << " column " << c;
                }
            }
    }
  }
}

TEST_F(SmallDialogsLogicTest, LongSortAsksFirst) {
  QStandardItemModel grid;
  QList<QStringList> rows;
  // The numbers run from 2000 down to 1, so an ascending sort that did run would change the first
  // cell. After the refusal it must still be "2000".
  for (int i = 0; i < 2000; ++i) rows.append({QString::number(2000 - i)});
  Fill(grid, {QStringLiteral("N.")}, rows);
  port.answerNext(2);
  EXPECT_FALSE(SortGridRows(grid, 0, 1, 2000, SortOrder::Ascending, SortKind::Yes, SortKind::No));
  EXPECT_EQ(GridCell(grid, 0, 1), QStringLiteral("2000"));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes().first().text, QStringLiteral("L'ordinamento può richiedere alcuni minuti. Continuo ?"));
  // 1,499 rows are not asked about, 1,500 are.
  EXPECT_TRUE(SortGridRows(grid, 0, 1, 1499, SortOrder::Ascending, SortKind::Yes, SortKind::No));
  // Still the one box from the refused sort: 1,499 rows were sorted without a question.
  EXPECT_EQ(port.boxes().size(), 1);
  port.answerNext(1);
  EXPECT_TRUE(SortGridRows(grid, 0, 1, 1500, SortOrder::Ascending, SortKind::Yes, SortKind::No));
  // The sort of 1,499 rows covered 2000 down to 502 and left 501 in row 1500. Including that row
  // brings 501 to the top, which shows that the limit of the range is respected both times.
  EXPECT_EQ(GridCell(grid, 0, 1), QStringLiteral("501"));
}

// Names are listed without extension and in alphabetical order, whichever file was written first,
// and other extensions are left out. In a table file a code line is followed by its description
// line, so "Nord" is the comment of the first row. A missing table gives no rows.
TEST_F(SmallDialogsLogicTest, TableListNamesAndChoice) {
  writeFile(QStringLiteral("Zone.tab"), "N\r\nNord\r\n");
  writeFile(QStringLiteral("Agenti.tab"), "1\r\nRossi\r\n");
  writeFile(QStringLiteral("Altro.txt"), "x");
  EXPECT_EQ(ListTableNames(QStringLiteral("tab")), (QStringList{"Agenti", "Zone"}));
  const ValueTableRows preview = TablePreviewRows(QStringLiteral("Zone"), QStringLiteral("tab"));
  ASSERT_FALSE(preview.empty());
  EXPECT_EQ(preview[0].comment, QStringLiteral("Nord"));
  EXPECT_TRUE(TablePreviewRows(QStringLiteral("Manca"), QStringLiteral("tab")).empty());
}

// Rounding chooser.

TEST_F(SmallDialogsLogicTest, EveryChooserCodeMapsBothWays) {
  // Whole-number codes run from 0 to 8, decimal ones from 10 to 18 and from 21 to 32, and negative
  // ones round to a multiple. Each must return unchanged from the trip through the chooser's
  // selections, or opening and confirming the window would alter a stored code.
  QList<int> codes;
  for (int c = 0; c <= 8; ++c) codes.append(c);
  for (int c = 10; c <= 18; ++c) codes.append(c);
  for (int c = 21; c <= 32; ++c) codes.append(c);
  codes.append({-50, -1000, -1, -7});
  for (int code : codes) {
    const FormatChoices choices = ChoicesFromFormatCode(code);
    EXPECT_EQ(FormatCodeFromChooser(choices), code) << code;
    EXPECT_EQ(choices.decimals, code >= 10) << code;
  }
  FormatChoices c = ChoicesFromFormatCode(-50);
  EXPECT_EQ(c.integerItem, kOtherMultipleItem);
  // The sign only marks the code as a multiple: the user sees and types "50".
  EXPECT_EQ(c.multiple, QStringLiteral("50"));
  c = ChoicesFromFormatCode(12);
  EXPECT_EQ(c.digitsItem, 1);
  // displayItem is a position in a list that changes with the number of digits. It must be looked
  // up in the list for the same digitsItem: one digit offers two entries, while position 3 used
  // further down needs a list of at least four.
  EXPECT_EQ(DisplayItemsForDigits(c.digitsItem)[c.displayItem], QStringLiteral("sempre"));
  c = ChoicesFromFormatCode(6);
  EXPECT_EQ(c.integerItem, 2);
  EXPECT_EQ(c.zerosItem, 1);
  EXPECT_EQ(DisplayItemsForDigits(0), (QStringList{"se serve", "sempre"}));
  EXPECT_EQ(FormatCodeFromChooser({.decimals = true, .digitsItem = 2, .displayItem = 3}), 23);
}

// The description follows the chooser's path, from the page to the digits to the way they are
// shown. A multiple is written with the thousands separator, so "di 1.000" relies on the mode set
// in SetUp.
TEST_F(SmallDialogsLogicTest, DescribeFormatCodeNamesEveryCode) {
  const struct {
    int code;
    const char* text;
  } cases[] = {{0, "Intero/Senza punti migliaia"},
               {7, "Intero/Centinaia,00"},
               {-1000, "Intero/di 1.000"},
               {11, "Decimale/due cifre/quante ne servono"},
               {15, "Decimale/tre cifre/sempre"},
               {21, "Decimale/una cifra/se serve"},
               {24, "Decimale/quattro cifre/minimo due"},
               {28, "Decimale/sei cifre/minimo due"},
               {29, "Decimale/otto cifre/se diverse da zero"}};
  for (const auto& c : cases) EXPECT_EQ(DescribeFormatCode(c.code), QString::fromUtf8(c.text)) << c.code;
}

TEST_F(SmallDialogsLogicTest, ChooserExample) {
  QString result;
  // The nearest multiple of 50 to 1263,4264 is 25 times 50, shown as "1.250".
  EXPECT_TRUE(FormatChooserExample(QStringLiteral("1263,4264"), -50, result));
  EXPECT_EQ(result, QStringLiteral("1.250"));
  EXPECT_FALSE(FormatChooserExample(QStringLiteral("abc"), 12, result));
  // A failed example empties the result, so the "1.250" of the call before cannot stay on show.
  EXPECT_TRUE(result.isEmpty());
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("Il numero dell'esempio è errato")));
}

}  // namespace small_dialogs_logic_test

namespace small_dialogs_logic_test {

// A window that answers as the user would.
class ChoosingLanguage : public LanguageDialog {
 public:
  int choice = 1;
  bool confirm = true;
  // The chosen language travels through the global Language(), and the returned value only tells
  // whether the user confirmed. On cancel the index is left alone.
  bool run(bool) override {
    if (confirm) Language().LanguageIndex = choice;
    return confirm;
  }
};
class ChoosingCode : public FormatCodeDialog {
 public:
  int answer = 0;
  bool confirm = true;
  QString caption;
  // A cancel is told twice: chosen becomes false and the code passed in is handed back, so the
  // caller keeps its preset.
  int run(const QString& c, int code, bool& chosen) override {
    caption = c;
    chosen = confirm;
    return confirm ? answer : code;
  }
};
class ChoosingEdit : public ColumnEditDialog {
 public:
  QString title, cell;
  bool text = false;
  // Notes what the caller passed, for the test to check, then always confirms with the same edit:
  // "-B" added at the end of the cells.
  bool run(const QString& t, const QString& c, bool textColumn, int, ColumnEditParameters& p) override {
    title = t;
    cell = c;
    text = textColumn;
    p.operation = ColumnEditOperation::Suffix;
    p.secondText = QStringLiteral("-B");
    return true;
  }
};

TEST_F(SmallDialogsLogicTest, LanguageChoiceIsSavedAndWarnsWhenLeavingAnotherLanguage) {
  ChoosingLanguage window;
  InstallLanguageDialog(&window);
  writeFile(QStringLiteral("Lingua.dat"), "1\r\n");
  // Loads language 1 as the starting point, because the warning depends on the language being
  // left.
  LoadLanguage();
  window.choice = 2;
  EXPECT_TRUE(ShowLanguageForm(false));
  EXPECT_EQ(readFile(QStringLiteral("Lingua.dat")), QByteArray("2\r\n"));
  EXPECT_TRUE(port.boxes().isEmpty());
  window.choice = 1;
  EXPECT_TRUE(ShowLanguageForm(false));
  ASSERT_EQ(port.messageTexts().size(), 1);
  // The first change, from 1 to 2, was saved without a box. Going back from 2 to 1 is the one that
  // tells the user to restart.
  EXPECT_EQ(port.messageTexts().first(), QString::fromUtf8(kRestartForTranslation));
  window.confirm = false;
  EXPECT_FALSE(ShowLanguageForm(true));
  // The edit mode follows the argument of ShowLanguageForm even when the window is cancelled.
  EXPECT_TRUE(Language().TranslationEditMode);
  // The installed pointer refers to a local object, so it is taken out before the object is
  // destroyed.
  InstallLanguageDialog(nullptr);
}

TEST_F(SmallDialogsLogicTest, FormatCodeChoiceKeepsThePresetWhenCancelled) {
  ChoosingCode window;
  InstallFormatCodeDialog(&window);
  window.answer = 23;
  EXPECT_EQ(ChooseFormatCode(QStringLiteral("Prezzo"), 12), 23);
  EXPECT_EQ(window.caption, QStringLiteral("Arrotondamento: Prezzo"));
  // Tells a confirmed code from a kept one. The returned number alone could not, since a user may
  // confirm the very code that was preset.
  EXPECT_TRUE(FormatChooser().FormatChoiceMade);
  window.confirm = false;
  EXPECT_EQ(ChooseFormatCode(QStringLiteral("Prezzo"), 12), 12);
  EXPECT_FALSE(FormatChooser().FormatChoiceMade);
  InstallFormatCodeDialog(nullptr);
}

TEST_F(SmallDialogsLogicTest, QuickEditTakesTheCurrentColumnAndItsKind) {
  ChoosingEdit window;
  InstallColumnEditDialog(&window);
  QStandardItemModel grid;
  Fill(grid, {QStringLiteral("Codice"), QStringLiteral("Prezzo")}, {{"A1", "10"}, {"A2", "20"}});
  // Column 0 and row 2 are the current cell, which is why the window gets the title "Codice" and
  // the text "A2". The closing list names the text columns.
  ASSERT_TRUE(QuickEditGridColumn(grid, 0, 2, 0, 2, {0}));
  EXPECT_EQ(window.title, QStringLiteral("Codice"));
  EXPECT_EQ(window.cell, QStringLiteral("A2"));
  EXPECT_TRUE(window.text);
  // The current cell only fills the window. The edit itself goes over both rows.
  EXPECT_EQ(Column(grid, 0), (QStringList{"A1-B", "A2-B"}));
  ASSERT_TRUE(QuickEditGridColumn(grid, 1, 1, 0, 2, {0}));
  // Column 1 is not in the list of text columns, so the window is told it holds numbers.
  EXPECT_FALSE(window.text);
  InstallColumnEditDialog(nullptr);
}

}  // namespace small_dialogs_logic_test
