// The kinds table's search box after "Modifica", driven by the keys a user types where the
// focus is: the text finds its row while the letters stay in the box (none typed over the cell
// found), and Invio or Tab in the box chooses that row and closes the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "accounts/accounts_services.h"
#include "accounts/forms/cash_book_forms.h"
#include "accounts/forms/collection_kinds_form.h"
#include "storage/archive_types.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/search_box_keys.h"
#include "two_collection_kinds.h"

namespace collection_kinds_search_keys_test {

using testing_support::ModalScript;
using testing_support::On;

class CollectionKindsSearchKeysTest : public testing_support::FreshInstallationTest {};

TEST_F(CollectionKindsSearchKeysTest, InvioOrTabInTheSearchBoxChoosesTheRowFound) {
  ASSERT_NO_FATAL_FAILURE(accounts_testing::SaveTwoClientCollectionKinds());
  accounts::InstallCashBookForms();
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
    SCOPED_TRACE(key == Qt::Key_Return ? "Invio" : "Tab");
    bool closedByTheKey = false;
    int rowFound = -1;
    QString typed;
    ModalScript script({On<accounts::TFormTabInP>([&](accounts::TFormTabInP& table) {
      QApplication::setActiveWindow(&table);
      QTest::mouseClick(table.Button_Modifica, Qt::LeftButton);
      QTest::mouseClick(table.ComboBox_Trova, Qt::LeftButton);
      testing_support::TypeWhereTheFocusIs(QStringLiteral("bonif"));
      typed = table.ComboBox_Trova->currentText();
      rowFound = table.StringGrid1->currentRow();
      testing_support::PressWhereTheFocusIs(key);
      closedByTheKey = !table.isVisible();
      if (!closedByTheKey) table.reject();
    })});
    script.start();
    QString chosen;
    accounts::ChooseCollectionPaymentType(storage::ClientsArchive(), true, true, QString(), chosen);
    ASSERT_EQ(script.done(), 1u) << "the kinds table did not open";
    EXPECT_EQ(typed.toStdString(), "bonif") << "every letter in the box, none in the cell found";
    EXPECT_EQ(rowFound, 1);
    EXPECT_TRUE(closedByTheKey);
    EXPECT_EQ(chosen.toStdString(), "Bonifico bancario [Banca] [E0003]");
  }
}

}  // namespace collection_kinds_search_keys_test
