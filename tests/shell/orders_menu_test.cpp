// The orders' menu: on a new installation without "Ricalcola Quantità Impegnata" and the command
// that only clears that quantity, since it keeps none; once "Dati di Sistema" > "Automatismi" >
// "Gestire" ticks "La quantità impegnata/in arrivo", with both, the second captioned in full. The
// menus' refresh after "Dati di Sistema" leaves the cash-book and warehouse-journal modules off,
// as this program keeps neither. The setting follows the company chosen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "core/tables_state.h"
#include "main_window_new_installation.h"
#include "setup/forms/system_data_form.h"
#include "shell/forms/main_menus.h"
#include "support/main_menu_clicks.h"
#include "support/manual_pictures.h"
#include "support/own_process.h"
#include "support/system_data_clicks.h"

namespace orders_menu_test {

class OrdersMenuTest : public testing_support::MainWindowOnNewInstallationTest {
 protected:
  // The captions of the shown items of "Vendite" > "Ordini" among `names`, the menu opened by clicks.
  static QStringList shownCaptions(TForm1& main, const QStringList& names) {
    QStringList captions;
    QMenu* orders = testing_support::OpenMainMenu(main, {QStringLiteral("Vendite_2"), QStringLiteral("Vendite_Doc3")});
    if (orders == nullptr) return {QStringLiteral("the menu did not open")};
    for (QAction* a : orders->actions())
      if (names.contains(a->objectName()) && a->isVisible()) captions << a->text();
    for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
      popup->close();
    return captions;
  }
  // "Utilità" > "Dati Sistema" > "Automatismi" > "Gestire": "Modifica", then "La quantità
  // impegnata/in arrivo" ticked, "OK".
  static bool tickCommittedQuantity(TForm1& main) {
    return testing_support::ChangeSystemData(
        [](setup::TFormDatSys& f) {
          testing_support::ClickSystemDataNode(f, QStringLiteral("Automatismi"), QStringLiteral("Gestire"));
          testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox_AttPar"));
          testing_support::ClickSystemDataControl(f, QStringLiteral("CheckBox_Qimp"));
        },
        [&main] {
          testing_support::ClickMainMenuItem(main, QStringLiteral("Utilit_11"), QStringLiteral("DatiSistema"));
        });
  }
};

TEST_F(OrdersMenuTest, TheCommittedQuantitysCommandsFollowTheSettingAndSayWhatTheyDo) {
  if (!testing_support::InOwnProcess()) return;
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  const QStringList names = {QStringLiteral("Vendite_Doc3_Ricalcola"), QStringLiteral("AggiornaQuantitImpegnata1")};
  EXPECT_EQ(shownCaptions(main, names), QStringList{}) << "a new installation keeps no committed quantity";

  // "La quantità impegnata/in arrivo" ticked; a module switch left on by anything before the
  // menus' refresh does not survive it.
  core::Tables().CashBookModuleEnabled = core::Tables().WarehouseModuleEnabled = true;
  ASSERT_TRUE(tickCommittedQuantity(main)) << "the system data did not open";
  EXPECT_EQ(shownCaptions(main, names), QStringList({QStringLiteral("Ricalcola Quantità Impegnata"),
                                                     QStringLiteral("Azzera solo Quantità Impegnata")}));
  EXPECT_FALSE(core::Tables().CashBookModuleEnabled);
  EXPECT_FALSE(core::Tables().WarehouseModuleEnabled);
  EXPECT_TRUE(main.close());
}

// The setting is the company's: an example company chosen with "Esempi" keeps no committed quantity,
// and the company left keeps its own when the user comes back to it.
TEST_F(OrdersMenuTest, TheCommittedQuantitysCommandsFollowTheCompanyChosen) {
  if (!testing_support::InOwnProcess()) return;
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  const QStringList names = {QStringLiteral("Vendite_Doc3_Ricalcola"), QStringLiteral("AggiornaQuantitImpegnata1")};
  ASSERT_TRUE(tickCommittedQuantity(main)) << "the system data did not open";
  ASSERT_EQ(shownCaptions(main, names).size(), 2);
  ASSERT_EQ(testing_support::ChooseExampleFromMenu(main, testing_support::kManualExampleShop), 2u);
  EXPECT_EQ(shownCaptions(main, names), QStringList{}) << "the example shop keeps no committed quantity";
  ASSERT_EQ(testing_support::ChooseExampleFromMenu(main, 0), 1u);
  EXPECT_EQ(shownCaptions(main, names).size(), 2) << "the own company's setting is back";
  EXPECT_TRUE(main.close());
}

}  // namespace orders_menu_test
