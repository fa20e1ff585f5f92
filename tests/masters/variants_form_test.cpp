#include "masters/forms/variants_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "core/state.h"
#include "core/system_data.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/typed_grid_cells.h"
#include "variant_articles.h"

namespace {

using namespace masters;

// The table window confirming a given row of the loaded table.
class ChoosingTable : public core::ValueTableDialog {
 public:
  int row = 1;
  core::ValueTableRequest seen;
  core::ValueTableChoice run(const core::ValueTableRequest& request) override {
    seen = request;
    return {.confirmed = true, .rows = core::ValueTables().Rows, .currentRow = row};
  }
};

// The articles of the variants (variant_articles.h).
class VariantsFormTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    core::ResetAllState();
    ASSERT_TRUE(masters_testing::SetUpVariantArticles(articles, dataFolder()));
  }
  static std::vector<VariantRow> base() { return masters_testing::VariantBaseArticle(); }
  storage::RecArchivio articles;
};

TEST_F(VariantsFormTest, TheListTakesRowsAndBuildsTheVariants) {
  core::SystemData().SizeColourEntryMode = 1;
  TFormInsMis form;
  form.Prepare(SetVariantsArchive(true, &articles), QString(), base());
  EXPECT_TRUE(form.Button_SetTutti->isHidden());
  form.TypeCell(1, 1, QStringLiteral("XL"));
  form.TypeCell(1, 2, QStringLiteral("ROSSO#12"));
  form.TypeCell(2, 1, QStringLiteral("M"));
  form.TypeCell(2, 2, QStringLiteral("BLU NOTTE"));
  form.TypeCell(2, 4, QStringLiteral("21,50"));
  EXPECT_EQ(form.StringGridk2_Tgl->item(0, 1)->text(), QStringLiteral("XL"));
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormInsMis")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.BitBtn1Click();
  ASSERT_TRUE(form.Confirmed());
  const auto rows = VariantsToAppend(form.Rows(), VariantMode::List, SetVariantsArchive(true, &articles).fields);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], QStringLiteral("MAG01-XL -RO"));
  EXPECT_EQ(rows[1][0], QStringLiteral("MAG01-M -BL"));
  EXPECT_EQ(rows[1][5], QStringLiteral("21,50"));
}

// The parts of a colour are not asked of an archive without a colour field; the parameters shown
// are kept for the next time also when the window is left with "Annulla".
TEST_F(VariantsFormTest, OnlyTheFieldsPartsAreAskedAndTheParametersStayOnAnnulla) {
  core::SystemData().SizeColourEntryMode = 1;
  VariantSetup setup = SetVariantsArchive(true, &articles);
  setup.fields.colour = 0;  // as an archive without a colour field sets it
  TFormInsMis form;
  form.Prepare(setup, QString(), base());
  form.show();
  QStringList asked;
  for (const QLabel* label : form.findChildren<QLabel*>())
    if (label->text().contains(QLatin1String("caratteri")) && !label->isHidden()) asked << label->text();
  asked.sort();
  EXPECT_EQ(asked, (QStringList{QStringLiteral("Codice: caratteri della misura"),
                                QStringLiteral("Descrizione: caratteri della misura")}));
  form.SpinEdit1->setValue(5);
  QTest::mouseClick(form.BitBtn3, Qt::LeftButton);
  EXPECT_FALSE(form.Confirmed());
  EXPECT_EQ(LoadVariantParameters().enterColumn, 5);
}

TEST_F(VariantsFormTest, TheMatrixMarksCellsAndBuildsTheVariants) {
  core::SystemData().SizeColourEntryMode = 2;
  TFormInsMis form;
  form.Prepare(SetVariantsArchive(true, &articles), QString(), base());
  EXPECT_TRUE(form.BitBtn4_Tgl->isHidden());
  ASSERT_EQ(form.StringGridk2_Tgl->rowCount(), 3);
  ASSERT_EQ(form.StringGridk2_Tgl->columnCount(), 5);
  form.ClickCell(1, 4);
  form.TypeCell(2, 2, QStringLiteral("si"));
  form.ClickCell(3, 1);
  EXPECT_EQ(form.StringGridk2_Tgl->item(0, 4)->text(), QStringLiteral("XL-RO"));
  // With tables by category the form takes the size of its three colours by four sizes.
  core::SystemData().SizeColourTablesByCategory = true;
  form.move(0, 0);
  form.resize(300, 150);
  form.FitMatrixToTables();
  EXPECT_EQ(form.width(), (60 + 1) * 4 + 240);
  EXPECT_GT(form.height(), 150);
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormInsMis_matrice")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.BitBtn1Click();
  ASSERT_EQ(form.Rows().size(), 4u);
  EXPECT_EQ(form.Rows()[1][0], QStringLiteral("MAG01-XL-RO"));
  EXPECT_EQ(form.Rows()[1][4], QStringLiteral("ROSSO#12"));
  EXPECT_EQ(form.Rows()[2][0], QStringLiteral("MAG01-M-BL"));
  EXPECT_EQ(form.Rows()[3][2], QStringLiteral("Maglia girocollo cotone-S-VERDE"));
}

TEST_F(VariantsFormTest, EnterMovesOnAndTheSizeButtonPicksFromTheTable) {
  core::SystemData().SizeColourEntryMode = 1;
  TFormInsMis form;
  form.Prepare(SetVariantsArchive(true, &articles), QString(), base());
  form.SpinEdit1->setValue(2);  // from the colour column on, Enter goes to the next row
  form.StringGridk2_Tgl->setCurrentCell(0, 1);
  form.KeyEnter();
  EXPECT_EQ(form.StringGridk2_Tgl->currentColumn(), 2);
  form.KeyEnter();
  EXPECT_EQ(form.StringGridk2_Tgl->currentRow(), 1);
  EXPECT_EQ(form.StringGridk2_Tgl->currentColumn(), 1);

  ChoosingTable table;
  table.row = 4;
  core::InstallValueTableDialog(&table);
  form.BitBtn4_Tgl->click();
  core::InstallValueTableDialog(nullptr);
  EXPECT_EQ(table.seen.title, QStringLiteral("Taglia/Misura"));
  EXPECT_EQ(form.StringGridk2_Tgl->item(1, 1)->text(), QStringLiteral("XL"));
  EXPECT_EQ(form.Rows()[2][0], QStringLiteral("MAG01-XL -")) << "the row is composed at once";

  // Enter on the last row with a size adds a row.
  const int rows = form.StringGridk2_Tgl->rowCount();
  form.TypeCell(rows, 1, QStringLiteral("M"));
  form.StringGridk2_Tgl->setCurrentCell(rows - 1, 2);
  form.KeyEnter();
  EXPECT_EQ(form.StringGridk2_Tgl->rowCount(), rows + 1);
  EXPECT_EQ(form.StringGridk2_Tgl->item(rows, 0)->text(), QString::number(rows + 1));
}

// The list typed into as the user types: a price that is no number, left with Invio in its cell,
// shows its box once the cell's editor is closed (closed with Invio or with a click), keeps the
// text, and Enter then moves on to the next row's size; a size typed moves on to the colour.
TEST_F(VariantsFormTest, ACellTypedAndLeftWithInvioIsTakenOnceThenEnterMovesOn) {
  core::SystemData().SizeColourEntryMode = 1;
  articles.DatiCampi[6].NUMOK = 1;  // the price is a number
  const auto list = [this] {
    auto form = std::make_shared<TFormInsMis>();
    form->Prepare(SetVariantsArchive(true, &articles), QString(), base());
    form->SpinEdit1->setValue(2);  // from the colour column on, Enter goes to the next row
    return testing_support::TypedCellWindow{form, form->StringGridk2_Tgl};
  };
  constexpr int kSize = 1, kColour = 2, kPrice = 4;
  testing_support::TypeEachCellCase(
      {
          // name, window, cell typed, keys, boxes, where Enter goes, the cell written
          {"a price that is no number", list, 0, kPrice, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)"), 1, kSize, QStringLiteral("tre")},
          {"a size", list, 0, kSize, QStringLiteral("M"), QString(), 0, kColour, QStringLiteral("M")},
      },
      port);
}

// Invio pressed where the focus is after a click on a cell, as the user presses it: in the list
// it moves on as in a typed cell; in the matrix the cell keeps its mark. Either way the window
// stays open and nothing is confirmed: no variant becomes an article before "OK".
TEST_F(VariantsFormTest, InvioOnACellNotTypedMovesOnAndNeverPressesOk) {
  struct Case {
    const char* name;
    int mode;
    int row, column;
    QString after;  // row,column of the cursor after Invio (list only)
  };
  for (const Case& c : {Case{"list", 1, 0, 1, QStringLiteral("0,2")}, Case{"matrix", 2, 0, 4, QString()}}) {
    SCOPED_TRACE(c.name);
    core::SystemData().SizeColourEntryMode = c.mode;
    TFormInsMis form;
    form.Prepare(SetVariantsArchive(true, &articles), QString(), base());
    form.SpinEdit1->setValue(2);  // from the colour column on, Enter goes to the next row
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    QTableWidget& grid = *form.StringGridk2_Tgl;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid.visualRect(grid.model()->index(c.row, c.column)).center());
    const QString marked = grid.item(c.row, c.column)->text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Confirmed());
    if (c.mode == 1)
      EXPECT_EQ(QStringLiteral("%1,%2").arg(grid.currentRow()).arg(grid.currentColumn()), c.after);
    else
      EXPECT_EQ(grid.item(c.row, c.column)->text(), marked) << "Invio keeps the mark the click made";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible()) << "Invio again";
    EXPECT_FALSE(form.Confirmed());
  }
}

}  // namespace
