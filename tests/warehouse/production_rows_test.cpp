// The articles grid of the production form: the committed cell, the article look-up, Enter,
// and the article lists written and read back.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/file_dialogs.h"
#include "core/forms/named_file_form.h"
#include "core/named_configurations.h"
#include "core/number_format_texts.h"
#include "core/system_data.h"
#include "core/working_folders.h"
#include "documents/document_lookup.h"
#include "entry/line_import_parameters.h"
#include "stock_update_fixture.h"
#include "storage/case_rules.h"
#include "support/list_window_steps.h"
#include "support/modal_script.h"
#include "warehouse/forms/production_form.h"
#include "warehouse/production_launch.h"

using namespace warehouse;

namespace {

using ProductionRowsTest = warehouse_testing::StockUpdateTest;

// Cells count from 0: the code is cell 0, the quantity cell 2, the unit cell 3. The rest is padded
// with empty strings to kProductionRowValues, so a test can index any later cell, such as the
// reference in cell 4.
ProductionRow RowOf(const QString& code, const QString& quantity) {
  ProductionRow row;
  row.cells << code << QStringLiteral("descrizione") << quantity << QStringLiteral("PZ");
  while (row.cells.size() < kProductionRowValues) row.cells << QString();
  return row;
}

TEST_F(ProductionRowsTest, ACommittedCellIsCleanedFormattedAndAsksForTheRightLookUp) {
  // The expected quantities go through NormalizeNumberText with the same format, so the table
  // holds whatever number of decimals the settings ask for.
  const int q = core::SystemData().QuantityFormat;
  // Each case commits one typed text into a two-row list: row 0 is KIT with quantity 3, row 1 has
  // the case's code and no quantity. Columns count from 1, so 1 is the code, 2 the description, 3
  // the quantity and 4 the unit. A "+" in row 1 takes the value above it: 3 in the quantity
  // column, KIT in the code column. A description asks for a look-up only while the row has no
  // code, which is why "Vite" is tried both without a code and with DADO.
  struct Case {
    int row, column;
    QString typed, code, expected;
    ProductionLookUp lookUp;
  } cases[] = {
      {1, 3, QStringLiteral("+"), QStringLiteral("KIT"), core::NormalizeNumberText(QStringLiteral("3"), q),
       ProductionLookUp::kNone},
      {0, 3, QStringLiteral(" 2,5\t"), QStringLiteral("KIT"), core::NormalizeNumberText(QStringLiteral("2,5"), q),
       ProductionLookUp::kNone},
      {1, 1, QStringLiteral(" vite "), QString(), QStringLiteral("VITE"), ProductionLookUp::kCode},
      {1, 1, QStringLiteral("+"), QString(), QStringLiteral("KIT"), ProductionLookUp::kCode},
      {1, 1, QString(), QString(), QString(), ProductionLookUp::kNone},
      {1, 2, QStringLiteral("Vite"), QString(), QStringLiteral("Vite"), ProductionLookUp::kDescription},
      {1, 2, QStringLiteral("Vite"), QStringLiteral("DADO"), QStringLiteral("Vite"), ProductionLookUp::kNone},
      {1, 4, QStringLiteral(" pz "), QString(), storage::ApplyUnitCaseRule(QStringLiteral("pz")),
       ProductionLookUp::kNone},
  };
  for (const Case& c : cases) {
    // The rows are built anew for each case, because the commit changes them in place.
    QList<ProductionRow> rows{RowOf(QStringLiteral("KIT"), QStringLiteral("3")), RowOf(c.code, QString())};
    EXPECT_EQ(CommitProductionCell(rows, c.row, c.column, c.typed), c.lookUp) << c.typed.toStdString();
    // The column counts from 1 and the cells from 0, hence the minus one: column 3 is checked in
    // cell 2.
    EXPECT_EQ(rows[c.row].cells[c.column - 1], c.expected) << c.typed.toStdString();
  }
  QList<ProductionRow> none;
  EXPECT_EQ(CommitProductionCell(none, 0, 17, QStringLiteral("x")), ProductionLookUp::kNone) << "past the chain column";
  // Row index 2 of a list that does not reach it: the rows before it have to be created too, which
  // gives the three counted below. The code asks for its look-up although nothing stands above it.
  EXPECT_EQ(CommitProductionCell(none, 2, 1, QStringLiteral("kit")), ProductionLookUp::kCode);
  EXPECT_EQ(none.size(), 3) << "the rows up to the committed one exist";

  // The results are compared as pointers, so the lower-case code must lead to the very element
  // that FindArticle returns, not to an equal copy.
  EXPECT_EQ(FindProductionArticle(QStringLiteral("vite"), ProductionLookUp::kCode),
            documents::FindArticle(QStringLiteral("VITE"), 1));
  EXPECT_EQ(FindProductionArticle(QStringLiteral("NESSUNO"), ProductionLookUp::kCode), nullptr);
  EXPECT_EQ(FindProductionArticle(QStringLiteral("Nessuna descrizione"), ProductionLookUp::kDescription), nullptr);
  // The row starts with neither code nor quantity. Filling it from the article sets the code, puts
  // in a quantity of 1 and writes the reference into cell 4.
  ProductionRow row = RowOf(QString(), QString());
  FillProductionRow(row, documents::FindArticle(QStringLiteral("DADO"), 1), ProductionLookUp::kCode,
                    QStringLiteral("7/2026"));
  EXPECT_EQ(row.code(), QStringLiteral("DADO"));
  EXPECT_EQ(row.quantityText(), QStringLiteral("1"));
  EXPECT_EQ(row.cells.value(4), QStringLiteral("7/2026"));
  EXPECT_FALSE(PrintProductionLabels({RowOf(QStringLiteral("KIT"), QStringLiteral("0"))}))
      << "no labels without a quantity";
}

TEST_F(ProductionRowsTest, TypingACodeFillsTheRowAndEnterMovesToTheQuantityThenTheNextRow) {
  TFormDisLav form({RowOf(QStringLiteral("KIT"), QStringLiteral("3"))});
  // Setting an item's text makes QTableWidget emit its change signals, as the end of an edit does.
  // The form's handler runs inside the call, so the cleaned code, the description and the quantity
  // can be read straight after it.
  form.StringGrid1->item(1, 1)->setText(QStringLiteral("dado"));
  EXPECT_EQ(form.StringGrid1->item(1, 1)->text(), QStringLiteral("DADO"));
  EXPECT_EQ(form.StringGrid1->item(1, 2)->text(), QStringLiteral("Dado"));
  EXPECT_EQ(form.StringGrid1->item(1, 3)->text(), QStringLiteral("1"));
  form.StringGrid1->item(2, 3)->setText(QStringLiteral("+"));
  EXPECT_EQ(form.StringGrid1->item(2, 3)->text(), form.StringGrid1->item(1, 3)->text())
      << "\"+\" copies the cell above";
  // Empties row 2 again, so that the copied quantity does not stay in the grid for the steps
  // below.
  form.StringGrid1->item(2, 3)->setText(QString());

  // Pairs of a starting cell and the cell Enter must lead to, as row and column. Code and
  // description both go to the quantity of the same row, and the quantity goes to the code of the
  // next row.
  const std::pair<int, int> moves[][2] = {{{1, 1}, {1, 3}}, {{1, 2}, {1, 3}}, {{1, 3}, {2, 1}}};
  for (const auto& move : moves) {
    form.StringGrid1->setCurrentCell(move[0].first, move[0].second);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key at once and leaves the event with the caller, so a local event
    // will do and the grid needs no keyboard focus. The current cell can be checked on the next
    // line.
    QCoreApplication::sendEvent(form.StringGrid1, &enter);
    EXPECT_EQ(form.StringGrid1->currentRow(), move[1].first);
    EXPECT_EQ(form.StringGrid1->currentColumn(), move[1].second);
  }
  // KIT and DADO count. Row 2, where the last Enter landed, is blank and does not.
  EXPECT_EQ(form.Rows().size(), 2);
}

TEST_F(ProductionRowsTest, RowsAreCopiedAndAddedToAnArticleListAndPastedBack) {
  const QString file = core::WorkingFolders().DocumentsFolder.file(QStringLiteral("Produzione kit.Laa"));
  EXPECT_FALSE(WriteProductionList(file, {RowOf(QString(), QStringLiteral("2"))}, false)) << "no row with a code";
  EXPECT_FALSE(QFileInfo::exists(file));
  // The last argument chooses between replacing the list (false) and adding to it (true). The
  // second row has no code and is left out, so the file holds only KIT until VITE is added below,
  // and two rows are read back.
  ASSERT_TRUE(WriteProductionList(
      file, {RowOf(QStringLiteral("KIT"), QStringLiteral("3")), RowOf(QString(), QString())}, false));
  ASSERT_TRUE(WriteProductionList(file, {RowOf(QStringLiteral("VITE"), QStringLiteral("2"))}, true));
  const QList<ProductionRow> read = ReadProductionList(file, QStringLiteral("12/2026"));
  ASSERT_EQ(read.size(), 2);
  EXPECT_EQ(read[0].code(), QStringLiteral("KIT"));
  EXPECT_EQ(read[1].code(), QStringLiteral("VITE"));
  EXPECT_EQ(read[1].cells.value(3), QStringLiteral("PZ"));
  EXPECT_EQ(read[1].cells.value(4), QStringLiteral("12/2026")) << "the list takes the form's reference";
  // A row read from the file has the full number of cells, like one made by RowOf, so both can go
  // into the grid.
  EXPECT_EQ(read[0].cells.size(), kProductionRowValues);
  ASSERT_TRUE(WriteProductionList(file, {RowOf(QStringLiteral("DADO"), QStringLiteral("1"))}, false));
  EXPECT_EQ(ReadProductionList(file, QString()).size(), 1) << "\"Copia su\" replaces the list";
  // A list that does not exist reads as an empty one.
  EXPECT_TRUE(ReadProductionList(file + QStringLiteral(".manca"), QString()).isEmpty());

  TFormDisLav form({RowOf(QStringLiteral("KIT"), QStringLiteral("3"))});
  // The two rows read are put after the form's own KIT, so VITE ends up third, at index 2.
  form.AppendRows(read);
  ASSERT_EQ(form.Rows().size(), 3);
  EXPECT_EQ(form.Rows()[2].code(), QStringLiteral("VITE"));
  EXPECT_TRUE(form.Button_Lancio->isEnabled());
  TFormDisLav empty({});
  EXPECT_FALSE(empty.Button_Lancio->isEnabled()) << "the launch waits for a filled row";
}

// "Copia su" a list already there asks once whether to replace it; "Aggiungi su" asks nothing.
TEST_F(ProductionRowsTest, ReplacingAListAsksOnceAndAddingToItAsksNothing) {
  TFormDisLav form({RowOf(QStringLiteral("KIT"), QStringLiteral("3"))});
  core::InstallNamedFileForm();
  // Reads the file whose name the dialog left in ChosenFileName, so the count follows the list the
  // form has just written.
  const auto rowsInList = [] { return ReadProductionList(core::FileDialogs().ChosenFileName, QString()).size(); };
  // The steps build on each other through one file. The first copy finds no list and asks nothing,
  // the second replaces it after one question and still leaves 1 row, and the addition brings it
  // to 2 without asking.
  struct Step {
    bool append;
    int answers;  // questions answered "Sì"
    qsizetype rows;
  } steps[] = {{false, 0, 1}, {false, 1, 1}, {true, 0, 2}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.append ? "Aggiungi su" : "Copia su");
    port.clear();
    // The answers are queued before the click, since the question comes up while CopiaSuClick is
    // running.
    for (int k = 0; k < step.answers; ++k) port.answerNext(1);
    testing_support::ModalScript script({testing_support::AcceptProposedFileName()});
    // The script has to be running before the click, because the name dialog is modal and must be
    // accepted from within it.
    script.start();
    form.CopiaSuClick(step.append);
    EXPECT_EQ(script.done(), 1u);
    // Compares the number of boxes shown with the number of answers queued, so an unexpected
    // question fails the step as well as a missing one.
    EXPECT_EQ(port.boxes().size(), step.answers);
    EXPECT_EQ(rowsInList(), step.rows);
  }
  // The installed dialog is shared by the whole process, so it is taken out again for the tests
  // that follow.
  core::InstallNamedFileDialog(nullptr);
}

// "Parametri Importa Dati" beside "Importa Dati", clicked: the line import's parameters open on
// the ones in use, as from the line editor, and "OK" makes the ones chosen current.
TEST_F(ProductionRowsTest, TheImportParametersOpenFromTheirButton) {
  // Stands in for the parameters window. It notes the file name it was opened with, then changes
  // it and returns true, as a user would by choosing another file and pressing "OK".
  struct Recording : entry::LineImportWindow {
    int runs = 0;
    QString shownFile;
    bool run(entry::LineImportView& view) override {
      ++runs;
      shownFile = view.parameters.fileName;
      view.parameters.fileName = QStringLiteral("Distinta.csv");
      return true;
    }
  } window;
  // A copy of the current parameters with only the file name changed. Righe.txt is the value the
  // window must be opened on.
  entry::LineImportParameters kept = entry::CurrentLineImportParameters();
  kept.fileName = QStringLiteral("Righe.txt");
  entry::SetLineImportParameters(kept);
  entry::InstallLineImportWindow(&window);
  TFormDisLav form({RowOf(QStringLiteral("KIT"), QStringLiteral("3"))});
  // isVisible is true only when the parent windows are shown too, so the form is shown before the
  // button is checked and clicked.
  form.show();
  QPushButton* button = nullptr;
  for (QPushButton* b : form.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Parametri Importa Dati")) button = b;
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  QTest::mouseClick(button, Qt::LeftButton);
  entry::InstallLineImportWindow(nullptr);
  EXPECT_EQ(window.runs, 1);
  EXPECT_EQ(window.shownFile, QStringLiteral("Righe.txt"));
  // The name set inside run has become the current one, so the edited view was taken over when run
  // returned true.
  EXPECT_EQ(entry::CurrentLineImportParameters().fileName, QStringLiteral("Distinta.csv"));
  form.close();
}

}  // namespace
