// "Movimentazione dei Magazzini" in the move mode, driven with the mouse: the move posts the parts
// the user leaves ticked, "il Carico" (kind 12, "CM-") and "lo Scarico" (kind 13, "SM-"), and
// "Sposta" waits for one of them.
#include "warehouse/forms/warehouse_movement_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "core/users.h"
#include "stock_update_fixture.h"
#include "support/logged_user.h"
#include "support/modal_script.h"
#include "warehouse/warehouse_movement.h"
#include "warehouse/warehouse_services.h"

using namespace warehouse;

namespace {

class WarehouseMovementFormTest : public warehouse_testing::StockUpdateTest {
 protected:
  void SetUp() override {
    StockUpdateTest::SetUp();
    InstallWarehouseMovementForms();
    addMoveLines();
    documents::Doc().CurrentDocLines->REC.CstUlt = 5;
    CollectLineWarehouses();
  }
  void TearDown() override {
    InstalledMovementDialogs() = {};
    StockUpdateTest::TearDown();
  }
  // The move of the two lines from warehouse 1 to warehouse 2, the named boxes clicked off
  // first; "Sposta" clicked when it can be, "Annulla" otherwise.
  bool moveUnticking(const QStringList& boxes, bool& okEnabled) {
    testing_support::ModalScript script({[&](QWidget* window) {
      auto* form = qobject_cast<TFormMagazz*>(window);
      if (form == nullptr) return false;
      for (const QString& caption : boxes) {
        QCheckBox* box = caption == form->CheckBox_Scar->text() ? form->CheckBox_Scar : form->CheckBox_Carc;
        EXPECT_EQ(box->text(), caption);
        EXPECT_TRUE(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        EXPECT_FALSE(box->isChecked());
      }
      okEnabled = form->Button_OK->isEnabled();
      QTest::mouseClick(okEnabled ? form->Button_OK : form->Button_Annulla, Qt::LeftButton);
      return true;
    }});
    script.start();
    const bool moved =
        ShowWarehouseMovementDialog(MovementType::Move, QStringLiteral("15"), 12, 12, 2026, QString(), true);
    EXPECT_EQ(script.done(), 1u);
    return moved;
  }
  QStringList moves() const {
    QStringList lines;
    for (const REC_PNOT2v& p : journal(JournalKind::Warehouse))
      lines << QStringLiteral("%1 %2 %3").arg(p.TpMovPN).arg(p.nBolFat, p.CodArt3.trimmed());
    return lines;
  }
};

}  // namespace

TEST_F(WarehouseMovementFormTest, WithLoScaricoClickedOffTheMoveOnlyLoads) {
  port.answerNext(1);  // "Confermi spostamento Merce"
  bool okEnabled = false;
  EXPECT_TRUE(moveUnticking({QStringLiteral("lo Scarico")}, okEnabled));
  EXPECT_TRUE(okEnabled);
  EXPECT_EQ(moves(), QStringList({"12 CM-15 VITE", "12 CM-15 DADO"}));
  EXPECT_DOUBLE_EQ(number(QStringLiteral("VITE"), kFieldStock), 13);
  EXPECT_DOUBLE_EQ(warehouseStock(QStringLiteral("VITE"), 1), 10);
  EXPECT_DOUBLE_EQ(warehouseStock(QStringLiteral("VITE"), 2), 3);
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Spostamento merce effettuata")});
}

TEST_F(WarehouseMovementFormTest, WithIlCaricoClickedOffTheMoveOnlyUnloads) {
  port.answerNext(1);
  bool okEnabled = false;
  EXPECT_TRUE(moveUnticking({QStringLiteral("il Carico")}, okEnabled));
  EXPECT_EQ(moves(), QStringList({"13 SM-15 VITE", "13 SM-15 DADO"}));
  EXPECT_DOUBLE_EQ(number(QStringLiteral("VITE"), kFieldStock), 7);
  EXPECT_DOUBLE_EQ(warehouseStock(QStringLiteral("VITE"), 1), 7);
  EXPECT_DOUBLE_EQ(warehouseStock(QStringLiteral("VITE"), 2), 0);
}

// Moving goods writes the warehouse: a user who may only look at it is refused before the window.
TEST_F(WarehouseMovementFormTest, AReadOnlyUserOfTheWarehouseMovesNothing) {
  testing_support::LogInUserWith({{12, 'N'}});
  EXPECT_FALSE(ShowWarehouseMovementDialog(MovementType::Move, QStringLiteral("15"), 12, 12, 2026, QString(), true));
  EXPECT_EQ(moves(), QStringList());
  EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Errore: Accesso \"Magazzino\" non autorizzato")});
}

TEST_F(WarehouseMovementFormTest, WithBothClickedOffNothingCanBeMoved) {
  bool okEnabled = true;
  EXPECT_FALSE(moveUnticking({QStringLiteral("lo Scarico"), QStringLiteral("il Carico")}, okEnabled));
  EXPECT_FALSE(okEnabled) << "\"Sposta\" with nothing to post";
  EXPECT_EQ(moves(), QStringList());
  EXPECT_DOUBLE_EQ(warehouseStock(QStringLiteral("VITE"), 1), 10);
  EXPECT_TRUE(port.boxes().isEmpty());
}
