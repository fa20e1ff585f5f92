#pragma once
// TFormPassWord, "Controllo": the login prompt, name and password in capitals (the password
// hidden), the boxes "Amministratore" and "Ricordati"; in network mode the station and the
// company are shown. Installed as the prompt of core/login_prompt.h.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "shell/users_login.h"

namespace core {

class TFormPassWord : public QDialog {
  Q_OBJECT
 public:
  explicit TFormPassWord(const LoginPrompt& prompt, QWidget* parent = nullptr);

  // The answers of a confirmed prompt.
  void fillAnswers(LoginPrompt& prompt) const;

  QLabel* Label1;        // "Inserire nome utente e password"
  QLabel* Label2;        // "Nome Utente"
  QLabel* Label3;        // "Password"
  QLabel* LabelUtente;   // station, network mode
  QLabel* LabelAzienda;  // company, network mode
  QLineEdit* EditNome;
  QLineEdit* EditPassword;
  QCheckBox* CheckBoxAmministratore;
  QCheckBox* CheckBoxRicordati;
  QPushButton* ButtonOk;
  QPushButton* ButtonAnnulla;

  void CheckBoxAmministratoreClick();

 private:
  QString proposedName_;
};

// The administrator's new password at his first login with the default one, typed twice in
// capitals and hidden.
class TFormNuovaPassword : public QDialog {
  Q_OBJECT
 public:
  explicit TFormNuovaPassword(QWidget* parent = nullptr);

  void fillAnswers(NewPasswordPrompt& prompt) const;

  QLabel* Label1;  // "Primo accesso dell'amministratore"
  QLabel* Label2;  // "Inserire nuova password 2 volte"
  QLineEdit* EditNuova;
  QLineEdit* EditRipeti;
  QPushButton* ButtonOk;
  QPushButton* ButtonAnnulla;
};

// Makes TFormPassWord the login prompt of the program and TFormNuovaPassword the prompt of
// the administrator's new password.
void InstallPasswordForm();

}  // namespace core
