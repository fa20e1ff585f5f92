// "Legare i costi ultimi ai Fornitori" ("Dati di Sistema" > "Personalizza") as the shop meets it in
// the article's card: in a new installation the field "Fornitori" names only the supplier of the
// last load; ticked, each new purchase cost puts its supplier first, the others after it in the
// order of the costs before.
#include <gtest/gtest.h>

#include <QTableWidget>

#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "masters/forms/master_entry_form.h"
#include "masters/master_entry.h"
#include "stock_update_fixture.h"
#include "support/system_data_clicks.h"

namespace last_costs_by_supplier_test {

using warehouse_testing::StockUpdateTest;

class LastCostsBySupplierTest : public StockUpdateTest {
 protected:
  // A load of one screw from the supplier at the cost, posted as a purchase posts it.
  static void purchase(const QString& supplier, double cost) {
    documents::FreeDocumentLines();
    addLine(QStringLiteral("VITE"), 1, cost);
    warehouse::StockUpdateRequest r = sale();
    r.movementKind = 1;
    r.partyText = supplier;
    r.firstLine = documents::Doc().CurrentDocLines;
    ASSERT_TRUE(warehouse::UpdateStockFromLines(documents::kPurchaseInvoice, r));
  }
  // The field "Fornitori" as the screw's card shows it.
  static QString suppliersOnTheCard() {
    storage::PArchivio a = storage::ArticlesArchive();
    masters::MasterRecordsState& f = masters::MasterRecords();
    f.FormArchive = a;
    f.Element = storage::FindElementByMainName(a, QStringLiteral("VITE"));
    f.Mode = masters::MasterFormMode::View;
    storage::ReadElementText(a, f.Element, f.WorkingRecordText);
    masters::LoadMasterGrid();
    masters::TFormInser card;
    card.Prepare();
    for (int row = 0; row < card.StringGrid1->rowCount(); ++row)
      if (card.StringGrid1->item(row, 1) &&
          card.StringGrid1->item(row, 1)->text().trimmed() == QLatin1String("Fornitori"))
        return card.StringGrid1->item(row, 2)->text().trimmed();
    ADD_FAILURE() << "no row \"Fornitori\" on the card";
    return {};
  }
};

TEST_F(LastCostsBySupplierTest, TheCardNamesTheSuppliersOfTheLastCostsOnceTicked) {
  // The cash book in the fixture's data folder, as the folders page keeps it by default.
  core::WorkingFolders().CashBookFolder = core::WorkingFolders().ServerFolder;
  purchase(QStringLiteral("Alfa"), 6);
  purchase(QStringLiteral("Beta"), 7);
  EXPECT_EQ(suppliersOnTheCard(), QStringLiteral("Beta"));
  ASSERT_TRUE(testing_support::ChangeSystemData([](setup::TFormDatSys& f) {
    testing_support::ClickSystemDataNode(f, {}, QStringLiteral("Personalizza"));
    testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox_Lcf"));
  }));
  EXPECT_TRUE(core::SystemData().LastCostsBySupplier);
  purchase(QStringLiteral("Eco"), 8);
  EXPECT_EQ(suppliersOnTheCard(), QStringLiteral("Eco/Beta/"));
  purchase(QStringLiteral("Alfa"), 6.5);
  EXPECT_EQ(suppliersOnTheCard(), QStringLiteral("Alfa/Eco/Beta"));
  EXPECT_TRUE(port.boxes().isEmpty());
}

}  // namespace last_costs_by_supplier_test
