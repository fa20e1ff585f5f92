// A login refused closes the program even when the user asked to confirm the exit: nobody logged
// in may answer "No" to "Confermi uscita dal programma" and stay in. The login prompt is the
// program's own window, driven by clicks and keys where the focus is; the user's own close box
// still asks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/system_data.h"
#include "core/users.h"
#include "main_window_new_installation.h"
#include "shell/forms/main_window.h"
#include "shell/forms/password_form.h"
#include "shell/main_commands_rules.h"
#include "shell/users_login.h"
#include "support/main_menu_clicks.h"
#include "support/modal_script.h"
#include "support/own_process.h"
#include "support/search_box_keys.h"
#include "support/users_fixture.h"

namespace refused_login_close_test {

using testing_support::ModalScript;
using testing_support::On;

const QString kExitQuestion = QStringLiteral("Confermi uscita dal programma");

// What the user does in each login prompt that opens.
enum class Answer { Cancel, WrongPassword };

ModalScript::Step AnswerPrompt(Answer answer, int& prompts) {
  return On<core::TFormPassWord>([answer, &prompts](core::TFormPassWord& w) {
    ++prompts;
    QApplication::setActiveWindow(&w);
    if (answer == Answer::Cancel) {
      QTest::mouseClick(w.ButtonAnnulla, Qt::LeftButton);
      return;
    }
    QTest::mouseClick(w.EditNome, Qt::LeftButton);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("CASSA"));
    QTest::mouseClick(w.EditPassword, Qt::LeftButton);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("SBAGLIATA"));
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
  });
}

class RefusedLoginCloseTest : public testing_support::MainWindowWithLoginPromptsTest {
 protected:
  // The exit confirmation switched on (the setting under test) and the access controlled with
  // user "CASSA", everything free to him.
  void confirmExitAndControlAccess() {
    core::SystemData().ConfirmMainWindowClose = true;
    core::SaveSystemData();
    ASSERT_TRUE(users_testing::TurnAccessControlOnWithUser(QStringLiteral("CASSA"), QStringLiteral("TURNO1"),
                                                           QString(26, u'L')));
  }
  void pauseAndRefuse(Answer answer, int count) {
    TForm1 main({programPath()});
    ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
    ASSERT_NO_FATAL_FAILURE(confirmExitAndControlAccess());
    core::ApplyPauseItemRule();  // as the users window's OK shows "Metti in Pausa"
    port.answerUnscripted(2);    // "No" to a question the program should not ask
    int prompts = 0;
    std::vector<ModalScript::Step> steps;
    for (int i = 0; i < count; ++i) steps.push_back(AnswerPrompt(answer, prompts));
    ModalScript script(steps);
    script.start();
    testing_support::ClickMainMenuItem(main, QStringLiteral("Utilit_11"), QStringLiteral("MettiInPausa"));
    letTheWindowClose(main);
    EXPECT_EQ(prompts, count);
    EXPECT_EQ(core::Users().LoggedUserNumber, 0);
    EXPECT_FALSE(main.isVisible()) << "the program stayed open with nobody logged in";
    EXPECT_FALSE(questions(port).contains(kExitQuestion));
    port.clear();
  }
  static void letTheWindowClose(TForm1& main) {
    for (int round = 0; round < 200 && main.isVisible(); ++round) QApplication::processEvents();
  }
  static QStringList questions(const testing_support::ScriptedUiPort& p) {
    QStringList out;
    for (const core::BoxRequest& box : p.boxes())
      if (!box.isMessage) out << box.text;
    return out;
  }
};

// "Metti in Pausa" from the menu, then the login refused by the user's answers to each prompt.
TEST_F(RefusedLoginCloseTest, APauseWhoseLoginIsCancelledClosesWithoutTheExitQuestion) {
  if (!testing_support::InOwnProcess()) return;
  pauseAndRefuse(Answer::Cancel, 1);
}

TEST_F(RefusedLoginCloseTest, APauseWithFiveWrongPasswordsClosesWithoutTheExitQuestion) {
  if (!testing_support::InOwnProcess()) return;
  pauseAndRefuse(Answer::WrongPassword, core::kMaxLoginAttempts);
}

// At the start of the next run the login prompt cancelled closes the program as well; the close
// box of a user who logged in still asks, and "No" keeps the program open.
TEST_F(RefusedLoginCloseTest, ARefusedLoginAtStartClosesWhileTheCloseBoxStillAsks) {
  if (!testing_support::InOwnProcess()) return;
  {
    TForm1 main({programPath()});
    ASSERT_NO_FATAL_FAILURE(startNewInstallation(main));
    ASSERT_NO_FATAL_FAILURE(confirmExitAndControlAccess());
    QTest::mouseClick(main.BitBtn1, Qt::LeftButton);  // "F i n e"
    ASSERT_FALSE(main.isVisible());
  }
  newRun();
  {
    port.answerUnscripted(2);
    int prompts = 0;
    ModalScript script({AnswerPrompt(Answer::Cancel, prompts)});
    script.start();
    TForm1 main({programPath()});
    main.show();
    QApplication::setActiveWindow(&main);
    for (int round = 0; round < 1000 && script.done() == 0; ++round) QApplication::processEvents();
    letTheWindowClose(main);
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(main.isVisible()) << "the program stayed open with nobody logged in";
    EXPECT_FALSE(questions(port).contains(kExitQuestion));
    port.clear();
  }
  newRun();
  {
    int prompts = 0;
    ModalScript script({On<core::TFormPassWord>([&prompts](core::TFormPassWord& w) {
      ++prompts;
      QApplication::setActiveWindow(&w);
      QTest::mouseClick(w.EditNome, Qt::LeftButton);
      testing_support::TypeWhereTheFocusIs(QStringLiteral("CASSA"));
      QTest::mouseClick(w.EditPassword, Qt::LeftButton);
      testing_support::TypeWhereTheFocusIs(QStringLiteral("TURNO1"));
      testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    })});
    script.start();
    TForm1 main({programPath()});
    main.show();
    QApplication::setActiveWindow(&main);
    for (int round = 0; round < 1000 && script.done() == 0; ++round) QApplication::processEvents();
    ASSERT_EQ(prompts, 1);
    ASSERT_EQ(core::Users().LoggedUserNumber, 1);
    port.answerNext(2);
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(questions(port), QStringList{kExitQuestion});
    port.clear();
    QTest::mouseClick(main.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(main.isVisible());
  }
}

}  // namespace refused_login_close_test
