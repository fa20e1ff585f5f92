// The detail history read from a hand-made ".DSV" file, its filters and the copy back into the
// editor's grid; the line editing commands on the grid.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "core/packed_date.h"
#include "core/text_file.h"
#include "documents/document_files.h"
#include "documents/document_parameters.h"
#include "documents/line_packing.h"
#include "entry/detail_history.h"
#include "entry/forms/detail_history_form.h"
#include "entry/header_editor.h"
#include "entry/line_editing_commands.h"
#include "entry/line_editor_setup.h"
#include "entry/line_editor_totals.h"
#include "entry/line_formulas.h"
#include "entry/line_grid_editing.h"
#include "entry/line_grid_lines.h"
#include "entry/touch_keypad.h"
#include "line_editor_fixture.h"
#include "storage/archive_names.h"

namespace {

using entry::kFieldCode;
using entry::kFieldDescription;
using entry::kFieldDiscount;
using entry::kFieldPrice;
using entry::kFieldQuantity;

// Builds one saved detail line for the hand-made history file. Document number, day, code,
// quantity and price vary; the rest is fixed or derived from the code and the quantity, so the
// tests can predict it. No amount is filled in, so an amount seen in the history has to come from
// the quantity and the price.
documents::FileRec_DettFatt2v HistoryRecord(int document, int day, const char* code, double quantity, double price) {
  documents::FileRec_DettFatt2v r;
  r.NumDoc = document;
  // The save date travels packed in this field. Month and year are fixed, so the day alone
  // separates one session from the next; day 2 is shown as 02/03/2026.
  r.NREC_SUCC = core::PackDate(day, 3, 2026);
  r.REC_F.CODART = QString::fromUtf8(code);
  r.REC_F.DSCR = QStringLiteral("Articolo ") + QString::fromUtf8(code);
  r.REC_F.QTA1 = quantity;
  r.REC_F.PRZ = price;
  r.REC_F.IVA3 = 22;
  r.REC_F.UM3 = QStringLiteral("pz");
  r.REC_F.CstUlt = 3.5;
  // Element 1 is the one that comes back under kFieldExtra1, as "L-TRP-18" for the first record.
  r.REC_F.ColAgg[1] = QStringLiteral("L-") + QString::fromUtf8(code);
  // The third value follows the quantity so that it differs from line to line: the SIL-TR record
  // with quantity 24 carries 2.4, which the copy test looks for.
  r.REC_F.Conai = {true, 0.055, quantity / 10, 2};  // kept by the line, shown by no column
  return r;
}

// Adds a history file to the line editor fixture, which supplies the grid helpers putRow and cell
// and the port that records boxes and messages. A test that reads the history has to call
// writeHistory first; those that work on the grid alone don't need it.
class LineHistoryTest : public entry_testing::LineEditorTest {
 protected:
  // Document 5 saved on 2, 9 (twice) and 16 March; document 6 once between them.
  void writeHistory() {
    // The order matters, because the file keeps it and the session numbers are counted along it.
    // The record of document 6 sits between two days of document 5, so a reader that did not
    // select by document number would give a sixth row.
    const documents::FileRec_DettFatt2v records[] = {
        HistoryRecord(5, 2, "TRP-18", 2, 129.9), HistoryRecord(5, 2, "VTI-4x40", 12, 6.5),
        HistoryRecord(6, 3, "ALTRO", 1, 1),      HistoryRecord(5, 9, "TRP-18", 3, 125),
        HistoryRecord(5, 9, "SIL-TR", 24, 4.2),  HistoryRecord(5, 16, "GUA-L", 10, 3.75)};
    QByteArray bytes;
    // The packed records follow one another with no header or separator, so the file is just the
    // concatenation of what PackLineRecord returns.
    for (const auto& r : records) bytes += documents::PackLineRecord(r);
    // A fatal googletest assertion can stand only in a function returning void, which is why this
    // helper returns nothing.
    ASSERT_TRUE(core::WriteFileBytes(documents::BuildDocumentFileName(QStringLiteral("DSV"), false), bytes));
  }
};

// The label in column 0 is session, dash, line within the session. The session number grows when
// the day changes and the line number starts again at 1: day 2 gives 1-1 and 1-2, day 9 gives 2-1
// and 2-2, day 16 gives 3-1.
TEST_F(LineHistoryTest, SavesOfThreeDaysAreThreeSessions) {
  writeHistory();
  const std::vector<QStringList> rows = entry::ReadDetailHistory(5, true);
  // The rows are indexed without a check below, so a wrong count has to stop the test here.
  ASSERT_EQ(rows.size(), 5u);
  QStringList sessions;
  for (const QStringList& r : rows) sessions << r[0];
  EXPECT_EQ(sessions, (QStringList{"1-1", "1-2", "2-1", "2-2", "3-1"}));
  EXPECT_EQ(rows[0][1], QStringLiteral("02/03/2026"));
  // Columns 0 and 1 hold the session and the date. The others are looked up through
  // HistoryColumnOf, since their place depends on the column order in the document parameters.
  EXPECT_EQ(rows[2][entry::HistoryColumnOf(kFieldCode)], QStringLiteral("TRP-18"));
  EXPECT_EQ(rows[2][entry::HistoryColumnOf(kFieldPrice)], QStringLiteral("125,00"));
  // Worked out from the record: 3 x 125 = 375,00.
  EXPECT_EQ(rows[2][entry::HistoryColumnOf(entry::kFieldAmount)], QStringLiteral("375,00"));
  EXPECT_EQ(rows[0][entry::HistoryColumnOf(entry::kFieldExtra1)], QStringLiteral("L-TRP-18"));
  EXPECT_EQ(entry::DetailHistoryHeadings().value(entry::HistoryColumnOf(kFieldQuantity)), QStringLiteral("Q.t\u00e0"));
  // A document number with no records gives an empty list.
  EXPECT_TRUE(entry::ReadDetailHistory(99, true).empty());
  // The second argument picks the session by its number, so "2" keeps 2-1 and 2-2. The third
  // searches the text without regard to case. The two combine: session 1 holds TRP-18 and
  // VTI-4x40, and "vti" leaves one of them. The blanks around " 1 " don't count.
  EXPECT_EQ(entry::FilterDetailHistory(rows, QStringLiteral("2"), QString()).size(), 2u);
  EXPECT_EQ(entry::FilterDetailHistory(rows, QString(), QStringLiteral("sil-")).size(), 1u);
  EXPECT_EQ(entry::FilterDetailHistory(rows, QStringLiteral(" 1 "), QStringLiteral("vti")).size(), 1u);
}

// Copies the rows of session 2 back into the editor's grid.
class CopyingWindow : public entry::DetailHistoryWindow {
 public:
  // Stands in for the user: it leaves in view.shown the rows that are to be copied and returns
  // what to do with them. ShowDetailHistory acts on both, so a window that filtered without
  // setting shown would not limit the copy.
  entry::HistoryAction run(entry::DetailHistoryView& view) override {
    view.shown = entry::FilterDetailHistory(view.rows, QStringLiteral("2"), QString());
    return action;
  }
  // The test changes this between calls to drive the same window through Add, Replace and None.
  entry::HistoryAction action = entry::HistoryAction::Add;
};

TEST_F(LineHistoryTest, AddWritesAfterTheLastLineAndChiudiLeavesTheGrid) {
  writeHistory();
  CopyingWindow window;
  // The installed pointer refers to a local object, so it has to be taken out again before the
  // test returns.
  entry::InstallDetailHistoryWindow(&window);
  entry::LineEditorGrid& grid = entry::EditorLines();
  // Grid lines start at row 1, row 0 being the headings. With rows 1 to 4 taken, the two rows of
  // session 2 must land in 5 and 6.
  for (int r = 1; r <= 4; ++r) putRow(r, {{kFieldCode, QStringLiteral("R%1").arg(r)}});
  ASSERT_TRUE(entry::ShowDetailHistory(grid, 5, true));
  EXPECT_EQ(cell(kFieldCode, 5), QStringLiteral("TRP-18"));
  EXPECT_EQ(cell(kFieldCode, 6), QStringLiteral("SIL-TR"));
  EXPECT_EQ(cell(kFieldQuantity, 6), QStringLiteral("24"));
  EXPECT_EQ(cell(kFieldCode, 4), QStringLiteral("R4"));

  // Replace starts again at row 1 and empties what was there: session 2 fills rows 1 and 2, and
  // row 3, which held R3, ends up blank.
  window.action = entry::HistoryAction::Replace;
  ASSERT_TRUE(entry::ShowDetailHistory(grid, 5, true));
  EXPECT_EQ(cell(kFieldCode, 1), QStringLiteral("TRP-18"));
  EXPECT_EQ(cell(kFieldCode, 3), QString());
  // The lines copied back keep what they kept when saved.
  bool error = false;
  // Row 2 is now the SIL-TR line, so the third value is 24 / 10 = 2.4. No column shows these
  // values, so they must travel with the row by some way other than its cells.
  EXPECT_EQ(entry::ReadGridLine(grid, 2, true, error).Conai, (documents::LineConai{true, 0.055, 2.4, 2}));
  // Every saved record carries 0.055, yet the search finds none of them, because it compares the
  // texts of the visible columns.
  EXPECT_EQ(entry::FilterDetailHistory(entry::ReadDetailHistory(5, true), QString(), QStringLiteral("0.055")).size(),
            0u)
      << "the search looks at what the list shows";

  window.action = entry::HistoryAction::None;
  // A copy of every cell, headings included, taken before the call. Comparing it with a second
  // copy catches a change in any cell, while the false result alone would say nothing about the
  // grid.
  std::vector<QString> before;
  for (int r = 0; r < grid.programRowCount(); ++r)
    for (int c = 0; c < grid.columnCount(); ++c) before.push_back(grid.cell(c, r));
  EXPECT_FALSE(entry::ShowDetailHistory(grid, 5, true));
  std::vector<QString> after;
  for (int r = 0; r < grid.programRowCount(); ++r)
    for (int c = 0; c < grid.columnCount(); ++c) after.push_back(grid.cell(c, r));
  EXPECT_EQ(before, after);
  entry::InstallDetailHistoryWindow(nullptr);
}

// A list of one row shares the grid's width: the first columns by their shares, the description
// the rest.
TEST_F(LineHistoryTest, AShortListSharesTheGridsWidth) {
  writeHistory();
  // Document 6 has a single record, which makes this the one-row list.
  entry::TFormDttSto form(entry::PrepareDetailHistory(6, true));
  form.show();
  ASSERT_EQ(form.StringGrid1_Vis->rowCount(), 1);
  const int total = form.StringGrid1_Vis->viewport()->width();
  ASSERT_GT(total, 900);
  const auto width = [&form](int column) { return form.StringGrid1_Vis->columnWidth(column); };
  // nearbyint in the default rounding mode takes halves to the even number, so 5 % of 1050, which
  // is 52.5, gives 52. Rounding halves upwards here would be a pixel off the form's widths at such
  // totals.
  const auto share = [total](int percent) { return int(std::nearbyint(total * percent / 100.0)); };
  EXPECT_EQ(width(0), share(6));
  EXPECT_EQ(width(1), share(9));
  EXPECT_EQ(width(entry::HistoryColumnOf(kFieldCode)), share(14));
  EXPECT_EQ(width(entry::HistoryColumnOf(kFieldQuantity)), share(6));
  EXPECT_EQ(width(entry::HistoryColumnOf(kFieldDiscount)), share(5));
  EXPECT_EQ(width(entry::HistoryColumnOf(kFieldPrice)), share(8));
  EXPECT_EQ(width(entry::HistoryColumnOf(entry::kFieldAmount)), share(9));
  // Each fixed column takes its share plus one pixel, and two more pixels are set aside. With a
  // total of 1000 the shares add up to 570, used becomes 570 + 7 + 2 = 579 and the description
  // gets 421.
  int used = 2;
  for (int percent : {6, 9, 14, 6, 5, 8, 9}) used += share(percent) + 1;
  EXPECT_EQ(width(entry::HistoryColumnOf(kFieldDescription)), total - used);
}

// With the price first in the column order the list shows it first, and the copy puts it back
// under the editor's price heading.
TEST_F(LineHistoryTest, WithACustomOrderTheValuesKeepTheirHeadings) {
  // The order has to be set before the history is prepared, since headings, rows and
  // HistoryColumnOf all follow it.
  documents::DocParams().DocCustomColumnOrder = true;
  documents::DocParams().DocColumnOrder = QStringLiteral("EABCDFGHIJKLMNOPQRST");
  writeHistory();
  const entry::DetailHistoryView view = entry::PrepareDetailHistory(5, true);
  ASSERT_EQ(entry::HistoryColumnOf(kFieldPrice), 2);
  EXPECT_EQ(view.headings[2], QStringLiteral("Prezzo"));
  EXPECT_EQ(view.rows[0][2], QStringLiteral("129,90"));
  EXPECT_EQ(view.headings[entry::HistoryColumnOf(kFieldCode)], QStringLiteral("Codice"));
  CopyingWindow window;
  window.action = entry::HistoryAction::Replace;
  entry::InstallDetailHistoryWindow(&window);
  ASSERT_TRUE(entry::ShowDetailHistory(entry::EditorLines(), 5, true));
  entry::InstallDetailHistoryWindow(nullptr);
  // The price is in column 2 of the history, after session and date, but in column 1 of the
  // editor. A copy made by column number would put it under the wrong heading; it has to go by
  // field.
  EXPECT_EQ(entry::EditorColumnOf(kFieldPrice), 1);
  EXPECT_EQ(entry::EditorLines().cell(1, 1), QStringLiteral("125,00"));
  EXPECT_EQ(cell(kFieldCode, 1), QStringLiteral("TRP-18"));
  EXPECT_EQ(cell(kFieldQuantity, 2), QStringLiteral("24"));
}

// With false as the second argument the cost of 3.5 comes out as CostCellText writes it. Applying
// that function a second time gives the plain text back, so one call serves both directions and
// the reader must apply it exactly once.
TEST_F(LineHistoryTest, HiddenCostsTravelScrambled) {
  writeHistory();
  const std::vector<QStringList> rows = entry::ReadDetailHistory(5, false);
  const QString cost = rows[0][entry::HistoryColumnOf(entry::kFieldCost)];
  EXPECT_EQ(cost, entry::CostCellText(QStringLiteral("3,50"), false));
  EXPECT_EQ(entry::CostCellText(cost, false), QStringLiteral("3,50"));  // the editor reads it back
}

TEST_F(LineHistoryTest, DuplicateArticleCheck) {
  putRow(1, {{kFieldCode, QStringLiteral("A1")}});
  putRow(2, {{kFieldCode, QStringLiteral("B2")}});
  // The second A1 is not next to the first, so comparing neighbouring rows would miss it.
  putRow(3, {{kFieldCode, QStringLiteral("A1")}});
  entry::CheckDuplicateArticles(entry::EditorLines());
  // last() must not be called on an empty list, so the test stops here if no box was shown.
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_TRUE(port.boxes().last().text.endsWith(storage::GetArticleNameSingular() + QStringLiteral(" (A1) duplicato")));
  // Once the codes differ the check still answers, with a box saying that there are no duplicates.
  putRow(3, {{kFieldCode, QStringLiteral("C3")}});
  entry::CheckDuplicateArticles(entry::EditorLines());
  EXPECT_TRUE(port.boxes().last().text.endsWith(QStringLiteral("Nessun ") + storage::GetArticleNameSingular() +
                                                QStringLiteral(" Duplicato")));
}

TEST_F(LineHistoryTest, BulkChanges) {
  entry::LineEditorGrid& grid = entry::EditorLines();
  putRow(1, {{kFieldDescription, QStringLiteral("Solo testo")}});
  // The only row is a text without a quantity, so there is nothing to invert and a box says so.
  entry::InvertQuantities(grid);
  EXPECT_TRUE(port.boxes().last().text.endsWith(QStringLiteral("Non vi sono quantit\u00e0 da invertire")));

  putRow(2, {{kFieldCode, QStringLiteral("A")},
             {kFieldQuantity, QStringLiteral("3")},
             {kFieldDiscount, QStringLiteral("10")},
             {kFieldPrice, QStringLiteral("10")},
             {entry::kFieldVat, QStringLiteral("22")}});
  // putRow fills cells only; the amount appears when the formulas are run: 3 x 10 less 10 % =
  // 27,00.
  entry::RecalcRowFormulas(grid, 2);
  EXPECT_EQ(cell(entry::kFieldAmount, 2), QStringLiteral("27,00"));
  // The discount moves into the price, 10 less 10 % = 9,00, and its cell is emptied. The line is
  // still worth 3 x 9 = 27,00.
  entry::ConvertDiscountsToPrices(grid);
  EXPECT_EQ(cell(kFieldPrice, 2), QStringLiteral("9,00"));
  EXPECT_EQ(cell(kFieldDiscount, 2), QString());
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("Un solo sconto azzerato")));

  entry::InvertQuantities(grid);
  EXPECT_EQ(cell(kFieldQuantity, 2), QStringLiteral("-3"));
  // Row 1 has no quantity and is not counted, hence the singular wording.
  EXPECT_TRUE(port.messageTexts().contains(QStringLiteral("Una quantit\u00e0 invertita")));
}

// Rows without an amount lose their quantity, price, discount, VAT, packages and unit; only those
// with a description are counted.
TEST_F(LineHistoryTest, DescriptiveRowsCleared) {
  entry::LineEditorGrid& grid = entry::EditorLines();
  // This row has a quantity but no price, so it never gets an amount and counts as descriptive.
  putRow(1, {{kFieldDescription, QStringLiteral("Consegna al piano")},
             {kFieldQuantity, QStringLiteral("2")},
             {entry::kFieldUnit, QStringLiteral("pz")},
             {entry::kFieldVat, QStringLiteral("22")}});
  putRow(2, {{kFieldCode, QStringLiteral("A")},
             {kFieldQuantity, QStringLiteral("3")},
             {kFieldPrice, QStringLiteral("10")},
             {entry::kFieldVat, QStringLiteral("22")}});
  // Gives row 2 its amount of 30,00. Without it the row would have none and would be cleared with
  // the descriptive ones.
  entry::RecalcRowFormulas(grid, 2);
  // No description here: the packages are cleared, but the row stays out of the count.
  putRow(3, {{entry::kFieldPackages, QStringLiteral("1")}});
  putRow(4, {{kFieldDescription, QStringLiteral("Fine")}});
  entry::ComputeGridTotals();  // the total shown
  // Drops what the preparation may have reported, because the whole message list is compared
  // below.
  port.clear();
  entry::ClearDescriptiveRows(grid);
  EXPECT_EQ(cell(kFieldQuantity, 1), QString());
  EXPECT_EQ(cell(entry::kFieldUnit, 1), QString());
  EXPECT_EQ(cell(entry::kFieldVat, 1), QString());
  EXPECT_EQ(cell(entry::kFieldPackages, 3), QString());
  EXPECT_EQ(cell(kFieldDescription, 1), QStringLiteral("Consegna al piano"));
  EXPECT_EQ(cell(kFieldQuantity, 2), QStringLiteral("3"));
  EXPECT_EQ(cell(entry::kFieldVat, 2), QStringLiteral("22"));
  // Rows 1 and 4 are the two counted.
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("2 righe descrittive")});
  EXPECT_TRUE(entry::HeaderEditor().DocumentModified);

  // Taking away one description at a time walks through the wordings: two rows, then one, then no
  // message at all.
  putRow(4, {{kFieldDescription, QString()}});
  port.clear();
  entry::ClearDescriptiveRows(grid);
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Una sola riga descrittiva")});
  putRow(1, {{kFieldDescription, QString()}});
  port.clear();
  entry::ClearDescriptiveRows(grid);
  EXPECT_TRUE(port.messageTexts().isEmpty());

  entry::SetExtraColumnCell(grid, 6, 2, QStringLiteral("T"));
  // Column 7 is past the last extra column: the call must leave the "T" written in column 6 alone.
  entry::SetExtraColumnCell(grid, 7, 2, QStringLiteral("oltre"));
  EXPECT_EQ(cell(entry::kFieldExtra6, 2), QStringLiteral("T"));
}

TEST_F(LineHistoryTest, KeypadAndCaptions) {
  entry::LineEditorGrid& grid = entry::EditorLines();
  const int column = entry::EditorColumnOf(kFieldQuantity);
  // Each key is added to the end of the cell's text, so a number can be half typed, such as "1,",
  // between two keys.
  entry::AppendToActiveCell(grid, column, 1, QStringLiteral("1"));
  entry::AppendToActiveCell(grid, column, 1, QStringLiteral(","));
  EXPECT_EQ(grid.cell(column, 1), QStringLiteral("1,"));
  entry::BackspaceActiveCell(grid, column, 1);
  EXPECT_EQ(grid.cell(column, 1), QStringLiteral("1"));
  // With this flag set the next key overwrites the cell: "7" replaces "1" and does not make "17".
  entry::LineGridEdit().ReplaceOnNextKey = true;
  entry::AppendToActiveCell(grid, column, 1, QStringLiteral("7"));
  EXPECT_EQ(grid.cell(column, 1), QStringLiteral("7"));
  const QString heading = grid.cell(column, 0);
  // Row 0 holds the headings, which the keypad must not alter.
  entry::AppendToActiveCell(grid, column, 0, QStringLiteral(","));
  EXPECT_EQ(grid.cell(column, 0), heading);
  entry::ClearActiveCell(grid, column, 1);
  EXPECT_EQ(grid.cell(column, 1), QString());

  const auto captions = entry::ColumnMenuCaptions(QStringLiteral("Q.t\u00e0"));
  EXPECT_EQ(captions[0].second, QStringLiteral("Inserimento Multiplo \"Q.t\u00e0\""));
  EXPECT_EQ(captions[2].second, QStringLiteral("Digita fino a \"Q.t\u00e0\""));

  // The first key is 65 wide from pixel 10, and the second starts at 10 + 65 + 2 = 77, so two
  // pixels separate the keys. A normal key of 50 therefore takes a step of 52.
  const std::vector<entry::TouchKeyPlace> keys = entry::LayoutTouchKeypad(692, 100);  // u = 50
  EXPECT_EQ(keys.front().width, 65);
  EXPECT_EQ(keys.front().left, 10);
  EXPECT_EQ(keys[1].left, 77);
  // "Invio" 75 wide after the nine columns, "Stampa" up to ten pixels from the edge.
  const auto print = std::find_if(keys.begin(), keys.end(), [](const entry::TouchKeyPlace& p) {
    return entry::TouchKeypadKeys()[size_t(p.key)].caption == QLatin1String("Stampa");
  });
  ASSERT_NE(print, keys.end());
  // 77 + 468 + 75 + 2 = 622. With the right edge at 682, "Stampa" takes the 60 pixels that are
  // left.
  EXPECT_EQ(print->left, 77 + 9 * 52 + 75 + 2);
  EXPECT_EQ(print->left + print->width, 692 - 10);
}

}  // namespace
