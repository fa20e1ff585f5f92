// Pictures of the warehouse dialogs filled with a hardware shop's lines, and what their
// commands do to the rows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "stock_update_fixture.h"
#include "support/form_shots.h"
#include "warehouse/forms/warehouse_movement_form.h"

using namespace warehouse;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

namespace {

class WarehouseMovementShotsTest : public warehouse_testing::StockUpdateTest {
 protected:
  void SetUp() override {
    StockUpdateTest::SetUp();
    addLine(QStringLiteral("VITE"), 3, 10);
    addLine(QStringLiteral("DADO"), 4, 1);
    addLine(QStringLiteral("RONDELLA"), 0, 0);
    for (documents::ARTC* p = documents::Doc().CurrentDocLines; p != nullptr; p = p->Pasucc) p->REC.CodProd3 = 1;
    documents::Doc().CurrentDocLines->REC.DSCR = QStringLiteral("Vite testa esagonale M6x30");
    CollectLineWarehouses();
  }
};

TEST_F(WarehouseMovementShotsTest, TheMoveBetweenTwoWarehouses) {
  MovementDialogModel model;
  ASSERT_EQ(PrepareMovementDialog(MovementType::Move, model), QString());
  TFormMagazz form(model, true);
  EXPECT_EQ(form.Button_OK->text(), QStringLiteral("Sposta"));
  EXPECT_EQ(form.StringGrid1->horizontalHeaderItem(form.targetColumn())->text(), QStringLiteral("Carica su"));
  EXPECT_EQ(form.StringGrid1->item(0, form.targetColumn())->text(), QStringLiteral("2-Mag. Nord"));
  EXPECT_EQ(form.StringGrid1->item(1, 1)->text(), QStringLiteral("*2"));  // above the stock of warehouse 1
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormMagazz")));
  EXPECT_EQ(CutTexts(form), "");
  EXPECT_FALSE(form.Label3->isHidden());
  // "Ridimensiona le Colonne Iniziali" fits the leading columns again; a warehouse column keeps its width.
  for (int c = 1; c <= 4; ++c) form.StringGrid1->setColumnWidth(c, 8);
  form.StringGrid1->setColumnWidth(5, 150);
  form.ResizeInitialColumns();
  const QFontMetrics metrics(form.StringGrid1->font());
  EXPECT_GE(form.StringGrid1->columnWidth(3), metrics.horizontalAdvance(form.StringGrid1->item(0, 3)->text()));
  for (int c = 1; c <= 4; ++c)
    EXPECT_GE(form.StringGrid1->columnWidth(c),
              metrics.horizontalAdvance(form.StringGrid1->horizontalHeaderItem(c)->text()))
        << c;
  EXPECT_EQ(form.StringGrid1->columnWidth(5), 150);

  // Source equal to target: bad; "Modifica tutti" on warehouse 2 as source makes the first row good.
  form.EditCell(0, form.targetColumn(), QStringLiteral("1"));
  EXPECT_TRUE(model.rows[0].bad);
  form.EditCell(0, form.targetColumn(), QStringLiteral("+"));  // nothing above the first row
  form.ComboBox_car->setCurrentIndex(1);
  form.Button_TuttiClick();
  EXPECT_EQ(model.rows[0].source, QStringLiteral("2-Mag. Nord"));
  EXPECT_TRUE(model.rows[0].bad) << "no stock in warehouse 2";
  form.ChooseWarehouseOfColumn(0, 5);  // the column of warehouse 1
  form.EditCell(0, form.targetColumn(), QStringLiteral("2"));
  EXPECT_FALSE(model.rows[0].bad);
  form.EditCell(1, form.sourceColumn(), QStringLiteral("+"));
  EXPECT_EQ(model.rows[1].source, QStringLiteral("1-Mag. Centrale"));
  // Enter from the last column goes to the choice column of the next row.
  form.StringGrid1->setCurrentCell(0, form.targetColumn());
  form.MoveToNextCell();
  EXPECT_EQ(form.StringGrid1->currentRow(), 1);
  EXPECT_EQ(form.StringGrid1->currentColumn(), form.sourceColumn());
}

TEST_F(WarehouseMovementShotsTest, TheUnloadChoiceAndTheActiveWarehouse) {
  MovementDialogModel model;
  ASSERT_EQ(PrepareMovementDialog(MovementType::UnloadFrom, model), QString());
  TFormMagazz form(model, true);
  EXPECT_TRUE(form.RadioGroup1->isHidden());
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Scarica  Merce"));
  ASSERT_TRUE(SaveFormShot(form, QStringLiteral("TFormMagazz-scarico")));
  EXPECT_EQ(CutTexts(form), "");

  TFormMagDef choice;
  choice.Prepare(1, true);
  EXPECT_EQ(choice.ComboBox_mm->currentIndex(), 1);
  ASSERT_TRUE(SaveFormShot(choice, QStringLiteral("TFormMagDef")));
  EXPECT_EQ(CutTexts(choice), "");
}

}  // namespace
