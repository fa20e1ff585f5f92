// The login prompt TFormPassWord and the users and rights form TFormDatiPassword, offscreen.
#include "shell/forms/users_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include "core/custom_parameters.h"
#include "core/passwords.h"
#include "core/text_file.h"
#include "core/window_colours.h"
#include "core/workstation.h"
#include "shell/forms/password_form.h"
#include "support/users_fixture.h"

namespace {

using users_testing::UsersTest;

// Fills in just the proposed name; the other members of the prompt keep the values the default
// constructor gives them.
core::LoginPrompt Proposing(const char* name) {
  core::LoginPrompt p;
  p.proposedName = QString::fromLatin1(name);
  return p;
}

// Ticking the box puts the administrator's name in the field and locks it. The form keeps the name
// that stood there, so unticking brings MARIO back and unlocks the field.
TEST_F(UsersTest, PasswordFormAdministratorBox) {
  core::TFormPassWord form(Proposing("MARIO"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Controllo"));
  EXPECT_EQ(form.EditPassword->echoMode(), QLineEdit::Password);
  EXPECT_EQ(form.EditNome->text(), QStringLiteral("MARIO"));
  EXPECT_FALSE(form.CheckBoxAmministratore->isChecked());
  EXPECT_TRUE(form.LabelUtente->isHidden());
  form.CheckBoxAmministratore->setChecked(true);
  EXPECT_EQ(form.EditNome->text(), QStringLiteral("AMMINISTRATORE"));
  EXPECT_FALSE(form.EditNome->isEnabled());
  form.CheckBoxAmministratore->setChecked(false);
  EXPECT_EQ(form.EditNome->text(), QStringLiteral("MARIO"));
  EXPECT_TRUE(form.EditNome->isEnabled());

  // Here the box starts ticked because the proposed name is the administrator's. There is no user
  // name to go back to, so unticking leaves the field empty.
  core::TFormPassWord admin(Proposing("AMMINISTRATORE"));
  EXPECT_TRUE(admin.CheckBoxAmministratore->isChecked());
  admin.CheckBoxAmministratore->setChecked(false);
  EXPECT_EQ(admin.EditNome->text(), QString());

  // setText does not emit textEdited, so the signal is emitted by hand to stand for typing. The
  // form answers by writing the upper-cased argument into the field, which was empty: "segreto"
  // becomes "SEGRETO".
  Q_EMIT admin.EditPassword->textEdited(QStringLiteral("segreto"));
  EXPECT_EQ(admin.EditPassword->text(), QStringLiteral("SEGRETO"));
  Q_EMIT admin.EditPassword->returnPressed();
  EXPECT_EQ(admin.result(), QDialog::Accepted);
}

// The login prompts take the program's window colours, as the question boxes do.
TEST_F(UsersTest, PasswordFormsTakeTheWindowColours) {
  core::WindowColours().WindowColor = 0x00204060;  // Windows order: red 0x60, green 0x40, blue 0x20
  core::TFormPassWord login(Proposing("MARIO"));
  core::TFormNuovaPassword newPassword;
  // The casts give both forms one common type, which the braced list needs to be deduced.
  for (QDialog* form : {static_cast<QDialog*>(&login), static_cast<QDialog*>(&newPassword)}) {
    SCOPED_TRACE(form->metaObject()->className());
    form->show();
    EXPECT_EQ(form->grab().toImage().pixelColor(2, 2), QColor(0x60, 0x40, 0x20));
  }
}

// The label joins the station's code, the number of stations and the station's name: 2, 3 and
// "Magazzino" give "Ut 2-3 Magazzino". In PasswordFormAdministratorBox, which sets none of these,
// the label is hidden.
TEST_F(UsersTest, PasswordFormShowsStationAndCompanyInNetworkMode) {
  core::WS().MultiUserMode = true;
  core::WS().WorkstationUserCode = 2;
  core::WS().StationCount = 3;
  core::WS().WorkstationUserName = QStringLiteral("Magazzino");
  // Proves that the callback below found the form. It is compared with null and not dereferenced
  // after the prompt has closed.
  QLabel* station = nullptr;
  core::InstallPasswordForm();
  // Queued before ShowLoginPrompt because that call blocks in the dialog's own event loop; the
  // callback runs inside that loop, while the form is the active modal widget.
  QTimer::singleShot(0, [&station] {
    auto* form = qobject_cast<core::TFormPassWord*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    station = form->LabelUtente;
    EXPECT_FALSE(form->LabelUtente->isHidden());
    EXPECT_EQ(form->LabelUtente->text(), QStringLiteral("Ut 2-3 Magazzino"));
    // Cancelling ends the modal loop, and ShowLoginPrompt then returns false.
    form->ButtonAnnulla->click();
  });
  QString name, password;
  EXPECT_FALSE(core::ShowLoginPrompt(name, password));
  EXPECT_NE(station, nullptr);
}

// Fills whatever login prompt is open with the name and password, and confirms it.
void AnswerOpenPrompts(const QString& name, const QString& password, int& shown) {
  // The timer belongs to qApp and keeps firing after this function returns, so a caller has to
  // delete it when its prompts are over. It holds a reference to the caller's counter, which must
  // outlive it.
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, [=, &shown] {
    auto* form = qobject_cast<core::TFormPassWord*>(QApplication::activeModalWidget());
    // The timer also fires when no login prompt is open, for instance between two attempts; such a
    // tick counts nothing.
    if (form == nullptr) return;
    ++shown;
    form->EditNome->setText(name);
    form->EditPassword->setText(password);
    Q_EMIT form->EditPassword->returnPressed();
  });
  // A repeating timer with interval 0 fires at every pass of the event loop, so it answers each
  // prompt of a series. A single shot would leave the second prompt waiting.
  timer->start(0);
}

// The user's password is UNO and the answer is DUE, so the login asks again until
// kMaxLoginAttempts prompts have been shown, then returns false.
TEST_F(UsersTest, FiveFailedLoginsInTheDialogEndTheLogin) {
  defineUser(1, "MARIO", "UNO", "L");
  core::Users().AccessControlOn = true;
  ASSERT_TRUE(core::SaveUsersFile());
  core::InstallPasswordForm();
  int shown = 0;
  AnswerOpenPrompts(QStringLiteral("MARIO"), QStringLiteral("DUE"), shown);
  EXPECT_FALSE(core::LoginUser(false));
  EXPECT_EQ(shown, core::kMaxLoginAttempts);
  // The first timer has to go before the second is made, or it would go on answering with the
  // wrong password and add to the same counter.
  qDeleteAll(qApp->findChildren<QTimer*>(Qt::FindDirectChildrenOnly));

  shown = 0;
  // The answers are written with setText, which emits no textEdited, so this match cannot rest on
  // the upper-casing tied to that signal.
  AnswerOpenPrompts(QStringLiteral("mario"), QStringLiteral("uno"), shown);
  EXPECT_TRUE(core::LoginUser(false));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(core::Users().LoggedUserNumber, 1);
  qDeleteAll(qApp->findChildren<QTimer*>(Qt::FindDirectChildrenOnly));
}

// Each test starts from a saved users' file in which user 1 has four free modules, one letter per
// module.
class UsersFormTest : public UsersTest {
 protected:
  void SetUp() override {
    UsersTest::SetUp();
    defineUser(1, "MARIO", "UNO", "LLLL");
    ASSERT_TRUE(core::SaveUsersFile());
  }
  // Users count from 1 and grid rows from 0, so user 2 is row 1. The form tidies the text as soon
  // as the item changes, so reading the cell back can give something other than what was set.
  static void setCell(core::TFormDatiPassword& form, int user, int column, const char* text) {
    form.StringGridUtente->item(user - 1, column)->setText(QString::fromUtf8(text));
  }
  static QString cell(core::TFormDatiPassword& form, int user, int column) {
    return form.StringGridUtente->item(user - 1, column)->text();
  }
};

TEST_F(UsersFormTest, GridNeverShowsAPasswordAndOkSavesEverything) {
  core::TFormDatiPassword form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Controlli accessi al programma"));
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheetVari);
  EXPECT_EQ(cell(form, 1, core::ColNumber), QStringLiteral("01"));
  EXPECT_EQ(cell(form, 1, core::ColPassword), QString::fromLatin1(core::kPasswordMask));
  EXPECT_EQ(cell(form, 2, core::ColPassword), QString());
  for (int row = 0; row < form.StringGridUtente->rowCount(); ++row)
    for (int c = 0; c < form.StringGridUtente->columnCount(); ++c)
      EXPECT_FALSE(form.StringGridUtente->item(row, c)->text().contains(QStringLiteral("pbkdf2")));

  // The tab and the outer blanks are dropped. This note must be set before the "+" below, which
  // copies the note of the row above.
  setCell(form, 1, core::ColNote, "  Mario\tRossi ");
  setCell(form, 2, core::ColNote, "+");
  setCell(form, 2, core::ColLoginName, " anna ");
  setCell(form, 2, core::ColPassword, "nuova");
  setCell(form, 2, core::ColActive, "si");
  setCell(form, 2, core::ColAccessType, " ln ");  // module 1 blocked by its blank, which stays
  EXPECT_EQ(cell(form, 1, core::ColNote), QStringLiteral("MarioRossi"));
  EXPECT_EQ(cell(form, 2, core::ColNote), QStringLiteral("MarioRossi"));
  EXPECT_EQ(cell(form, 2, core::ColLoginName), QStringLiteral("ANNA"));
  EXPECT_EQ(cell(form, 2, core::ColActive), QStringLiteral("S"));
  EXPECT_EQ(cell(form, 2, core::ColAccessType), QStringLiteral(" LN"));

  // The current row chooses the user whose modules the second page shows. MARIO has the letters
  // LLLL: rows 0 to 3 have a letter, while row 4 lies past the end of the string and counts as
  // blocked.
  form.StringGridUtente->setCurrentCell(0, 1);
  form.PageControl1->setCurrentIndex(1);
  EXPECT_EQ(form.LabelNomeUtente->text(), QStringLiteral("Nome Utente: MARIO"));
  EXPECT_EQ(form.StringGridStato->item(0, 1)->text(), QStringLiteral("Libero"));
  EXPECT_EQ(form.StringGridStato->item(4, 1)->text(), QStringLiteral("Bloccato"));
  // Blocking everything and then freeing row 0 for viewing gives one N and 25 B, 26 letters in
  // all, which the first page's grid must show on return.
  form.ButtonTuttiBloccati->click();
  form.StringGridStato->selectRow(0);
  form.RadioStato[3]->click();  // "No modifica"
  form.EditAccessiParziali->setText(QStringLiteral("doc"));
  form.PageControl1->setCurrentIndex(0);
  EXPECT_EQ(cell(form, 1, core::ColAccessType), QStringLiteral("N") + QString(25, QLatin1Char('B')));
  EXPECT_EQ(cell(form, 1, core::ColPartial), QStringLiteral("DOC"));

  form.PageControl1->setCurrentIndex(2);
  form.RadioControllato->setChecked(true);
  form.ButtonOk->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);

  // Reloading makes the checks below read what was saved, not what the form left in memory.
  core::LoadUsersFile();
  const core::UsersState& u = core::Users();
  EXPECT_TRUE(u.AccessControlOn);
  // The cell of user 1 held the mask when OK was clicked; the old password still matches, so the
  // mask was not taken for a new one.
  EXPECT_TRUE(core::PasswordMatches(u.Users[1].Password, QStringLiteral("UNO")));
  EXPECT_TRUE(core::PasswordMatches(u.Users[2].Password, QStringLiteral("NUOVA")));
  EXPECT_EQ(u.Users[2].LoginName, QStringLiteral("ANNA"));
  EXPECT_EQ(u.Users[2].AccessType.left(3), QStringLiteral(" LN"));
  EXPECT_EQ(u.Users[1].PartialAccesses, QStringLiteral("DOC"));
  EXPECT_EQ(u.Users[1].AccessType, QStringLiteral("N") + QString(25, QLatin1Char('B')));
  // Cleared in memory first, so that a true value afterwards can come from the saved parameters
  // alone.
  core::SharedCustomisation().SharedAccessControl = false;
  core::LoadSharedCustomisationParameters();
  EXPECT_TRUE(core::SharedCustomisation().SharedAccessControl);
}

TEST_F(UsersFormTest, AdministratorPasswordChange) {
  struct Case {
    const char* old;
    const char* new1;
    const char* new2;
    const char* message;
  };
  // The successful change comes last, because the second case still needs the starting password as
  // the old one. A null message marks the case that must succeed.
  const Case cases[] = {{"SBAGLIATA", "NUOVA", "NUOVA", "Password non riconosciuta"},
                        {"TOLV REK", "NUOVA", "NUOVE", "Le nuove password non coincidono"},
                        {"TOLV REK", "NUOVA", "NUOVA", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.new2);
    // Drops the messages of the previous case, so that the count below concerns this one.
    port.clear();
    core::LoadUsersFile();
    core::TFormDatiPassword form;
    form.CheckBoxModificaPassword->setChecked(true);
    EXPECT_FALSE(form.EditVecchiaPassword->isHidden());
    form.EditVecchiaPassword->setText(QString::fromLatin1(c.old));
    form.EditNuovaPassword1->setText(QString::fromLatin1(c.new1));
    form.EditNuovaPassword2->setText(QString::fromLatin1(c.new2));
    form.PageControl1->setCurrentIndex(0);  // leaving " Vari " checks the fields
    if (c.message != nullptr) {
      ASSERT_EQ(port.messageTexts().size(), 1);
      EXPECT_TRUE(port.messageTexts()[0].contains(QString::fromLatin1(c.message)));
    } else {
      EXPECT_TRUE(port.messageTexts().isEmpty());
    }
    // OK is clicked after a refused change too: the reloaded file must then still reject the new
    // password.
    form.ButtonOk->click();
    core::LoadUsersFile();
    EXPECT_EQ(core::IsAdministratorPassword(QStringLiteral("NUOVA")), c.message == nullptr);
  }
}

// A blank letter reads as blocked, while an empty name gives L, free. Names are matched without
// regard to outer blanks or case, so " protetto" gives P.
TEST(UsersGridTest, AccessLetterNames) {
  EXPECT_EQ(core::AccessLetterName(QLatin1Char('N')), QStringLiteral("No modifica"));
  EXPECT_EQ(core::AccessLetterName(QLatin1Char(' ')), QStringLiteral("Bloccato"));
  EXPECT_EQ(core::AccessLetterOfName(QString()), QLatin1Char('L'));
  EXPECT_EQ(core::AccessLetterOfName(QStringLiteral(" protetto")), QLatin1Char('P'));
}

}  // namespace
