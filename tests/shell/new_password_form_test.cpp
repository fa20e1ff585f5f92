// TFormNuovaPassword, the administrator's new password at his first login, offscreen.
#include <QLineEdit>
#include <QPixmap>

#include "shell/forms/password_form.h"
#include "support/form_shots.h"
#include "support/users_fixture.h"

namespace {

using users_testing::UsersTest;

TEST_F(UsersTest, NewPasswordFormTakesThePasswordTwiceInCapitals) {
  core::TFormNuovaPassword form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Controllo"));
  EXPECT_EQ(form.EditNuova->echoMode(), QLineEdit::Password);
  EXPECT_EQ(form.EditRipeti->echoMode(), QLineEdit::Password);
  Q_EMIT form.EditNuova->textEdited(QStringLiteral("segreto"));
  Q_EMIT form.EditRipeti->textEdited(QStringLiteral("segreto"));
  core::NewPasswordPrompt prompt;
  form.fillAnswers(prompt);
  EXPECT_EQ(prompt.password, QStringLiteral("SEGRETO"));
  EXPECT_EQ(prompt.repeated, QStringLiteral("SEGRETO"));
  // Its picture, to look at: texts whole, fields and buttons apart.
  form.EditNuova->setEchoMode(QLineEdit::Normal);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormNuovaPassword")));
  Q_EMIT form.EditRipeti->returnPressed();
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

}  // namespace
