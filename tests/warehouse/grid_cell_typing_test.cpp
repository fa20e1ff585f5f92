// The warehouse's grids typed into as the user types: a cell written and left with Invio in its
// editor, a box its rules show closed with Invio or with a click; the window stays at work, Enter
// goes where the grid's own Enter goes, and Qt never writes the cell twice.
#include <gtest/gtest.h>

#include <QTableWidget>

#include "documents/document_lookup.h"
#include "stock_update_fixture.h"
#include "support/typed_grid_cells.h"
#include "warehouse/bom_editor.h"
#include "warehouse/forms/bom_editor_form.h"
#include "warehouse/forms/production_form.h"
#include "warehouse/forms/warehouse_movement_form.h"
#include "warehouse/warehouse_movement.h"

using namespace warehouse;
using testing_support::TypedCellCase;
using testing_support::TypedCellWindow;

namespace {

class WarehouseTypedCellsTest : public warehouse_testing::StockUpdateTest {
 protected:
  void SetUp() override {
    StockUpdateTest::SetUp();
    addLine(QStringLiteral("VITE"), 3, 10);
    addLine(QStringLiteral("DADO"), 4, 1);
    CollectLineWarehouses();
  }
};

TEST_F(WarehouseTypedCellsTest, ACellTypedAndLeftWithInvioIsWrittenOnceAndItsBoxesCloseByKeyAndMouse) {
  const auto production = [] {
    auto form = std::make_shared<TFormDisLav>(QList<ProductionRow>{});
    return TypedCellWindow{form, form->StringGrid1};
  };
  const auto bom = [] {
    // KIT's own bill: 2 DADO, 1 RONDELLA.
    auto form = std::make_shared<TFormProduz>(documents::FindArticle(QStringLiteral("KIT"), 1), kNoBomRecord);
    return TypedCellWindow{form, form->JvSg};
  };
  // The dialog over the document's lines, moving from one warehouse to the other.
  struct Movement {
    MovementDialogModel model;
    std::unique_ptr<TFormMagazz> form;
  };
  const auto movement = [] {
    auto held = std::make_shared<Movement>();
    EXPECT_EQ(PrepareMovementDialog(MovementType::Move, held->model), QString());
    held->form = std::make_unique<TFormMagazz>(held->model, true);
    return TypedCellWindow{std::shared_ptr<QWidget>(held, held->form.get()), held->form->StringGrid1};
  };
  testing_support::TypeEachCellCase(
      {
          // name, window, cell typed, keys, boxes, where Enter goes, the cell written
          {"production, a quantity that is no number", production, 0, 3, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)"), 1, 1, QStringLiteral("tre")},
          {"production, a code", production, 0, 1, QStringLiteral("dado"), QString(), 0, 3, QStringLiteral("DADO")},
          {"bill of materials, a quantity that is no number", bom, 0, kBomQuantity, QStringLiteral("tre"),
           QStringLiteral("Valore numerico errato (tre)\nDati numerici errati"), 1, kBomCode, QStringLiteral("tre")},
          {"bill of materials, the finished article itself", bom, 2, kBomCode, QStringLiteral("KIT"),
           QStringLiteral("Articolo Composto da se stesso"), 2, kBomQuantity, QStringLiteral("KIT")},
          {"warehouse movement, a quantity that is no number", movement, 0, 4, QStringLiteral("tre"),
           QStringLiteral("Q.tà"), 0, 5, QStringLiteral("tre")},
      },
      port);
}

}  // namespace
