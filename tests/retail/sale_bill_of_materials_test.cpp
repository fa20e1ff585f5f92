// The bill of materials of a sale's line, opened from the sale screen's "D.B.": the editor names
// the retail sale as the owner of the line's copy.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include "core/system_data.h"
#include "retail/counter_shop.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/retail_services.h"
#include "retail/sale_screen_typing.h"
#include "warehouse/forms/bom_editor_form.h"

namespace sale_bill_of_materials_test {

class SaleBillOfMaterialsTest : public retail_testing::CounterShopTest {
 protected:
  void SetUp() override {
    CounterShopTest::SetUp();
    core::SystemData().BomInDocuments = true;  // this shop builds its articles from parts
    retail::InstallRetailSaleForm();
    warehouse::InstallBomEditorForm();
  }
};

// A lamp scanned, its row clicked, "D.B." clicked: "Distinta di: LAMP-9W / ..." says the copy
// belongs to this retail sale.
TEST_F(SaleBillOfMaterialsTest, TheEditorNamesTheRetailSaleAsTheOwnerOfTheCopy) {
  QString owner;
  testing_support::ModalScript editor({testing_support::On<warehouse::TFormProduz>([&](warehouse::TFormProduz& f) {
    owner = f.Panel1_ms->text();
    QTest::mouseClick(f.BitBtn_Esci, Qt::LeftButton);
  })});
  testing_support::ModalScript script({testing_support::On<retail::TFormVenDet>([&](retail::TFormVenDet& screen) {
    retail_testing::TypeIntoSaleScreen(screen, QStringLiteral("8001234567890"));
    const QModelIndex row = screen.Grid->model()->index(0, 2);
    QTest::mouseClick(screen.Grid->viewport(), Qt::LeftButton, {}, screen.Grid->visualRect(row).center());
    editor.start();
    for (QAction* a : screen.Tools->actions())
      if (a->text() == QLatin1String("D.B.")) QTest::mouseClick(screen.Tools->widgetForAction(a), Qt::LeftButton);
    port.answerNext(1);  // "Confermi uscita senza aggiornare"
    retail_testing::ClickSaleButton(screen, QStringLiteral("Esci"));
  })});
  script.start();
  retail::ShowRetailSale(1, 0, 0, 0);
  ASSERT_EQ(editor.done(), 1u);
  EXPECT_EQ(owner,
            QStringLiteral("Distinta base utilizzata e legata solo a questa Vendita al dettaglio o Scarico Merce"));
}

}  // namespace sale_bill_of_materials_test
