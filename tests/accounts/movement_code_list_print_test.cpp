// The movement codes table's "Stampa": the list of the ticked grids, each as it stands on screen
// down to its last filled row, a row emptied with "Cancella Riga " printed blank in its place.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "accounts/cash_book_accounts.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/movement_code_forms.h"
#include "accounts/movement_code_table.h"
#include "core/text_file.h"
#include "printing/printing_services.h"
#include "printing/table_print_run.h"
#include "support/data_folder_test.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace {

// Stands in for the table print's window and collects the rows it is given as "code|description",
// so an empty row reads "|". The codes file is written before each test and the real table window
// is driven by a script.
class MovementCodeListPrintTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    accounts::InstallCashBookForms();
    ASSERT_TRUE(core::WriteTextLines(
        accounts::GetMovementCodeFileName(),
        {QStringLiteral("E0001"), QStringLiteral("Incassi"), QStringLiteral("E0002"), QStringLiteral("Vendite"),
         QStringLiteral("E0003"), QStringLiteral("Affitti attivi"), QStringLiteral("U0001"), QStringLiteral("Spese")}));
    // The list goes to the table print; its window shows what would be printed.
    printing::ChooseTabularPrint(true);
    // The callback captures this fixture, so it must not stay installed after the test.
    printing::InstallGridPrintWindow(
        [this](const QAbstractItemModel& grid, printing::GridPrintRequest& request, printing::TablePrintWindowValues&) {
          // lastRow is the index of the last row to print, itself included; the second condition
          // keeps the loop inside the grid.
          for (int r = 0; r <= request.lastRow && r < grid.rowCount(); ++r)
            printed << grid.index(r, 0).data().toString() + u'|' + grid.index(r, 1).data().toString();
        });
  }
  // Removed before the base class tears down, while the fixture that the callback refers to is
  // still whole.
  void TearDown() override {
    printing::InstallGridPrintWindow({});
    FormsTest::TearDown();
  }
  QStringList printed;
};

// Each printed grid starts with a blank row and its title. With E0002 emptied, its "|" stays
// between E0001 and E0003 instead of the rows closing up.
TEST_F(MovementCodeListPrintTest, AnEmptiedRowIsPrintedBlankInItsPlace) {
  struct Case {
    const char* what;
    bool income, expense;
    QStringList rows;
  };
  const Case cases[] = {
      {"both grids",
       true,
       true,
       {QStringLiteral("|"), QStringLiteral("Entrate|"), QStringLiteral("E0001|Incassi"), QStringLiteral("|"),
        QStringLiteral("E0003|Affitti attivi"), QStringLiteral("|"), QStringLiteral("Uscite|"),
        QStringLiteral("U0001|Spese")}},
      {"the income grid only",
       true,
       false,
       {QStringLiteral("|"), QStringLiteral("Entrate|"), QStringLiteral("E0001|Incassi"), QStringLiteral("|"),
        QStringLiteral("E0003|Affitti attivi")}},
      {"the expense grid only",
       false,
       true,
       {QStringLiteral("|"), QStringLiteral("Uscite|"), QStringLiteral("U0001|Spese")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    printed.clear();
    testing_support::ModalScript script({testing_support::On<accounts::TFormCodMov>([&](accounts::TFormCodMov& f) {
      QApplication::setActiveWindow(&f);
      QTableWidget& income = *f.Grids.active();
      testing_support::ClickGridCell(income, 1, 0);  // E0002
      QTest::mouseClick(f.Button_CancRiga, Qt::LeftButton);
      // A box is clicked only when its state differs from the case's, so the starting ticks do not
      // matter. The click lands near the left edge, on the box itself.
      for (QCheckBox* box : {f.CheckBox_E, f.CheckBox_U})
        if (box->isChecked() != (box == f.CheckBox_E ? c.income : c.expense))
          QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
      QTest::mouseClick(f.Button_Stampa, Qt::LeftButton);
      EXPECT_TRUE(f.isVisible()) << "the table stays open after the print";
      // Refusing to save leaves the codes file as it was, so the next case finds E0002 again.
      port.answerNext(2);  // "Salvare le modifiche": No
      QTest::mouseClick(f.Button_Ann, Qt::LeftButton);
    })});
    script.start();
    accounts::ShowMovementCodeTable();
    ASSERT_EQ(script.done(), 1u) << "the codes table did not open";
    // Joined into single texts, so a failure shows the whole list and not just the first row that
    // differs.
    EXPECT_EQ(printed.join(QStringLiteral(" / ")).toStdString(), c.rows.join(QStringLiteral(" / ")).toStdString());
  }
}

}  // namespace
