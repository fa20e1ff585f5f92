// A kind of collection chosen in its table from the collection window: the window takes the
// kind's description, its account and its movement code, the account as the table keeps it (by
// its name) shown in the account box, by each road the table offers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "accounts/document_collection.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/collection_kinds_form.h"
#include "accounts/forms/document_collection_form.h"
#include "core/custom_parameters_state.h"
#include "rossi_invoice_request.h"
#include "summaries/summary_documents_fixture.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "two_collection_kinds.h"

namespace collection_kind_choice_test {

using testing_support::ModalScript;
using testing_support::On;

// Drives two nested modal windows with scripts and compares what the collection window's boxes
// held after two choices. The outer script picks row 1 in the table that opens first, then, inside
// the collection window, notes the boxes, runs a second script that picks row 0, and notes them
// again. The texts are copied into locals while the window is alive and checked only after it has
// closed.
class CollectionKindChoiceTest : public SummaryDocumentsOn<testing_support::FreshInstallationTest> {};

TEST_F(CollectionKindChoiceTest, TheChosenKindPutsItsAccountAndCodeIntoTheWindow) {
  saveDocument(1, QStringLiteral("Rossi Srl"), {}, [](documents::Rec_TestFatt2v& h) { h.TOT_FATTURA = 100; });
  ASSERT_NO_FATAL_FAILURE(accounts_testing::SaveTwoClientCollectionKinds());
  // The outer script's first step waits for the kinds table, which comes up unasked only with this
  // setting on.
  ASSERT_TRUE(core::Customisation().CollectionAuto) << "a new installation opens the kinds by itself";
  accounts::InstallCashBookForms();
  accounts::InstallDocumentCollectionForm();

  // Builds one script step. Both arguments are captured by value because the step runs after this
  // call has returned.
  const auto chooseRow = [](int row, bool byDoubleClick) {
    return On<accounts::TFormTabInP>([row, byDoubleClick](accounts::TFormTabInP& table) {
      QApplication::setActiveWindow(&table);
      QTableWidget* grid = table.StringGrid1;
      const QPoint cell = grid->visualRect(grid->model()->index(row, 0)).center();
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
      // The single click above has already selected the row, so "OK" has a row to take.
      if (byDoubleClick)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
      else
        QTest::mouseClick(table.Button_OK, Qt::LeftButton);
    });
  };
  struct Shown {
    QString type, account, code;
  };
  Shown opened, chosen;
  ModalScript script({chooseRow(1, true), On<accounts::TFormIncDoc>([&](accounts::TFormIncDoc& f) {
                        opened = {f.Edit_Tipo->text(), f.Combo_Conto1->currentText(), f.Edit_Cod1->text()};
                        // Started before the click on "Scegli", because that click opens the table
                        // modally and returns only once the table is closed.
                        ModalScript again({chooseRow(0, false)});
                        again.start();
                        QTest::mouseClick(f.Button_Scegli, Qt::LeftButton);
                        chosen = {f.Edit_Tipo->text(), f.Combo_Conto1->currentText(), f.Edit_Cod1->text()};
                        f.reject();
                      })});
  script.start();
  accounts::ShowDocumentCollection({1, 2026, 0, 1}, accounts_testing::RossiInvoiceOneRequest());
  // Emptied before the assertions, since a failing ASSERT leaves the test at once and would keep
  // the window installed.
  accounts::InstalledDocumentCollectionWindow() = {};
  // Counts the outer script's two steps; the nested script is not included.
  ASSERT_EQ(script.done(), 2u) << "the kinds table or the collection window did not open";
  EXPECT_EQ(opened.type, QStringLiteral("Bonifico bancario")) << "by a double click, as the window opened";
  EXPECT_EQ(opened.account.toStdString(), "02  Banca");
  EXPECT_EQ(opened.code, QStringLiteral("E0003"));
  EXPECT_EQ(chosen.type, QStringLiteral("Contanti")) << "by \"Scegli\" and \"OK\"";
  EXPECT_EQ(chosen.account.toStdString(), "01  Cassa");
  EXPECT_EQ(chosen.code, QStringLiteral("E0001"));
}

}  // namespace collection_kind_choice_test
