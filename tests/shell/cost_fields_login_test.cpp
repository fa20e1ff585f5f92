// The articles' cost fields follow the user who logs in with "Metti in Pausa": hidden for a user
// denied the purchase costs, shown again for the next user who may see them, in the article's
// window opened from the menu right after the login.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/passwords.h"
#include "core/users.h"
#include "main_window_new_installation.h"
#include "masters/forms/master_entry_form.h"
#include "shell/forms/main_window.h"
#include "shell/forms/password_form.h"
#include "shell/forms/program_forms.h"
#include "shell/main_commands.h"
#include "shell/main_commands_rules.h"
#include "shell/users_grid.h"
#include "storage/forms/archive_structure_form.h"
#include "support/main_menu_clicks.h"
#include "support/modal_script.h"
#include "support/own_process.h"
#include "support/search_box_keys.h"

namespace cost_fields_login_test {

using testing_support::ModalScript;
using testing_support::On;

class CostFieldsLoginTest : public testing_support::MainWindowWithLoginPromptsTest {
 protected:
  // Two users: CASSA denied the purchase costs (module 24 blocked), MAGAZZ free everywhere.
  static void giveUsers() {
    core::Users().PasswordHashIterations = core::kMinPasswordHashIterations;  // quick hashes
    core::UsersFormData data = core::LoadUsersFormData();
    QString noCosts(26, QLatin1Char('L'));
    noCosts[23] = QLatin1Char('B');
    const struct {
      int row;
      const char* name;
      const char* password;
      QString letters;
    } users[] = {{1, "CASSA", "TURNO1", noCosts}, {2, "MAGAZZ", "TURNO2", QString(26, QLatin1Char('L'))}};
    for (const auto& u : users) {
      data.cells[u.row][core::ColLoginName] = QString::fromLatin1(u.name);
      data.cells[u.row][core::ColPassword] = QString::fromLatin1(u.password);
      data.cells[u.row][core::ColActive] = QStringLiteral("S");
      data.cells[u.row][core::ColAccessType] = u.letters;
    }
    data.accessControlOn = true;
    ASSERT_TRUE(core::ApplyUsersFormData(data));
    core::ApplyPauseItemRule();  // as the users' window does at its OK: "Metti in Pausa" shown
  }
  void logIn(TForm1& main, const QString& name, const QString& password) {
    ModalScript login({On<core::TFormPassWord>([&](core::TFormPassWord& w) {
      w.EditNome->setText(name);
      QTest::keyClicks(w.EditPassword, password);
      QTest::keyClick(w.EditPassword, Qt::Key_Return);
    })});
    login.start();
    testing_support::ClickMainMenuItem(main, QStringLiteral("Utilit_11"), QStringLiteral("MettiInPausa"));
    QApplication::processEvents();
    ASSERT_EQ(login.done(), 1u) << "no login prompt";
  }
  // The names of the rows of "Inserisci Articolo" (opened from the menu) that speak of costs.
  static QStringList costRowsOfNewArticle(TForm1& main) {
    QStringList rows;
    ModalScript window({On<masters::TFormInser>([&](masters::TFormInser& f) {
      for (int r = 0; r < f.StringGrid1->rowCount(); ++r)
        if (const QTableWidgetItem* name = f.StringGrid1->item(r, 1); name && name->text().startsWith("Costo"))
          rows << name->text();
      QTest::mouseClick(f.BitBtn_Chiudi, Qt::LeftButton);
    })});
    window.start();
    testing_support::ClickMainMenuItem(main, {QStringLiteral("Anagrafica_1"), core::RegistryItemName(QChar('A'), {}),
                                              core::RegistryItemName(QChar('A'), QStringLiteral("Nuovo"))});
    QApplication::processEvents();
    EXPECT_EQ(window.done(), 1u) << "the article's window did not open";
    return rows;
  }
};

TEST_F(CostFieldsLoginTest, ThePausedStationShowsTheCostsOfTheUserWhoLogsIn) {
  if (!testing_support::InOwnProcess()) return;
  shell::InstallProgramForms();
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  ASSERT_TRUE(costRowsOfNewArticle(main).contains(QStringLiteral("Costo Ultimo")));
  ASSERT_NO_FATAL_FAILURE(giveUsers());
  const struct {
    const char* name;
    const char* password;
    bool seesCosts;
  } turns[] = {{"CASSA", "TURNO1", false}, {"MAGAZZ", "TURNO2", true}, {"CASSA", "TURNO1", false}};
  for (const auto& t : turns) {
    SCOPED_TRACE(t.name);
    ASSERT_NO_FATAL_FAILURE(logIn(main, QString::fromLatin1(t.name), QString::fromLatin1(t.password)));
    const QStringList costs = costRowsOfNewArticle(main);
    EXPECT_EQ(costs.contains(QStringLiteral("Costo Ultimo")), t.seesCosts) << costs.join(", ").toStdString();
    EXPECT_EQ(costs.contains(QStringLiteral("Costo Medio Attuale")), t.seesCosts);
  }
  QTest::mouseClick(main.BitBtn1, Qt::LeftButton);
}

// A user denied the purchase costs who saves the articles' schema, by confirming the field
// activation or by changing a field's length, leaves the cost fields as they were stored: the next
// user who may see costs still finds them.
TEST_F(CostFieldsLoginTest, TheHiddenCostFieldsAreNotStoredOffByTheUserWhoCannotSeeThem) {
  if (!testing_support::InOwnProcess()) return;
  shell::InstallProgramForms();
  TForm1 main({programPath()});
  ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
  ASSERT_NO_FATAL_FAILURE(giveUsers());
  const ModalScript::Step confirmActivation = [](QWidget* w) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == QLatin1String("OK") && b->isVisible()) {
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
      }
    return false;
  };
  const ModalScript::Step lengthenFirstField = On<storage::TFormArchst>([](storage::TFormArchst& d) {
    QApplication::setActiveWindow(&d);
    QTableWidget& g = *d.StringGrid1;
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(0, 1)).center());
    QTest::mouseClick(d.SpinEdit2, Qt::LeftButton);
    testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
    testing_support::TypeWhereTheFocusIs(QString::number(d.SpinEdit2->value() + 1));
    QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    if (d.isVisible()) QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
  });
  const struct {
    const char* item;
    ModalScript::Step inWindow;
  } roads[] = {{"Archivi_A_Attiva", confirmActivation}, {"Archivi_A_Lunghezza", lengthenFirstField}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.item);
    ASSERT_NO_FATAL_FAILURE(logIn(main, QStringLiteral("CASSA"), QStringLiteral("TURNO1")));
    port.answerUnscripted(1);
    ModalScript window({road.inWindow});
    window.start();
    testing_support::ClickMainMenuItem(
        main, {QStringLiteral("Archivi_9"), QStringLiteral("Archivi_A"), QString::fromLatin1(road.item)});
    QApplication::processEvents();
    ASSERT_EQ(window.done(), 1u) << "the window was not confirmed";
    EXPECT_FALSE(costRowsOfNewArticle(main).contains(QStringLiteral("Costo Ultimo")));
    ASSERT_NO_FATAL_FAILURE(logIn(main, QStringLiteral("MAGAZZ"), QStringLiteral("TURNO2")));
    EXPECT_TRUE(costRowsOfNewArticle(main).contains(QStringLiteral("Costo Ultimo")));
  }
  QTest::mouseClick(main.BitBtn1, Qt::LeftButton);
}

}  // namespace cost_fields_login_test
