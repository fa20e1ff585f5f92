// The deadline rows of a document's collection: the row the user goes to, by a click or by the
// arrow keys, puts its amount and its date into the collection, "in Acconto" when it is not the
// whole amount; the window opens on the whole amount.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "accounts/document_collection.h"
#include "accounts/forms/document_collection_form.h"
#include "core/forms/typed_date_edit.h"
#include "rossi_invoice_request.h"
#include "summaries/summary_documents_fixture.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"

namespace collection_deadline_rows_test {

using testing_support::ModalScript;
using testing_support::On;

class CollectionDeadlineRowsTest : public SummaryDocumentsOn<testing_support::FreshInstallationTest> {};

TEST_F(CollectionDeadlineRowsTest, TheRowReachedByAClickOrByTheArrowKeysGivesItsAmountAndDate) {
  saveDocument(1, QStringLiteral("Rossi Srl"), {}, [](documents::Rec_TestFatt2v& h) {
    h.TOT_FATTURA = 100;
    h.sScadDoc = QStringLiteral("2|30/04/2026|40|31/05/2026|60|");
  });
  accounts::InstallDocumentCollectionForm();
  struct Step {
    const char* how;
    int clickedRow;  // -1: the key pressed where the focus is
    Qt::Key key;
    const char* amount;
    const char* date;
  };
  const Step steps[] = {
      {"click on the second row", 1, Qt::Key_unknown, "60,00", "31/05/2026"},
      {"Up", -1, Qt::Key_Up, "40,00", "30/04/2026"},
      {"Down", -1, Qt::Key_Down, "60,00", "31/05/2026"},
      {"click on the first row", 0, Qt::Key_unknown, "40,00", "30/04/2026"},
  };
  QString openedWith;
  bool openedSettled = false;
  ModalScript script({On<accounts::TFormIncDoc>([&](accounts::TFormIncDoc& f) {
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    openedWith = f.Edit_Importo->text();
    openedSettled = f.RadioButton_Saldo->isChecked();
    QTableWidget* grid = f.Grid_Scadenze;
    for (const Step& step : steps) {
      SCOPED_TRACE(step.how);
      if (step.clickedRow >= 0) {
        const QRect cell = grid->visualRect(grid->model()->index(step.clickedRow, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
      } else {
        testing_support::PressWhereTheFocusIs(step.key);
      }
      EXPECT_EQ(f.Edit_Importo->text().toStdString(), step.amount);
      EXPECT_EQ(f.Edit_DataInc->dateText().toStdString(), step.date);
      EXPECT_TRUE(f.RadioButton_Acconto->isChecked());
    }
    f.Button_Annulla->click();
  })});
  script.start();
  accounts::ShowDocumentCollection({1, 2026, 0, 1}, accounts_testing::RossiInvoiceOneRequest());
  accounts::InstalledDocumentCollectionWindow() = {};
  ASSERT_EQ(script.done(), 1u) << "the collection window did not open";
  EXPECT_EQ(openedWith, QStringLiteral("100,00"));
  EXPECT_TRUE(openedSettled);
}

}  // namespace collection_deadline_rows_test
