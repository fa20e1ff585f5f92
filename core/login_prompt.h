#pragma once
// The login prompt TFormPassWord (drawn by the forms through an installed handler) and the
// password asked again for a protected module: what the access check needs of the login.
#include <QString>
#include <functional>

namespace core {

inline constexpr char kAdministratorLoginName[] = "AMMINISTRATORE";

// What the prompt shows and what the user confirmed.
struct LoginPrompt {
  QString proposedName;
  bool rememberName = false;  // "Ricordati"
  QString stationLabel;       // network mode: "Ut " + code + "-" + count + " " + user name
  QString companyLabel;       // company description, at most 60 characters
  // Answers.
  QString name;
  QString password;
  bool administratorTicked = false;  // "Amministratore"
};
// Shows the prompt; true for OK with the answers filled in, false for "Annulla".
using LoginPromptHandler = std::function<bool(LoginPrompt&)>;
// The forms install the dialog here; with none installed the prompt answers "Annulla".
void SetLoginPromptHandler(LoginPromptHandler handler);

// The administrator's new password, asked at his first login with the default password:
// typed twice; true for OK with both filled in, false for "Annulla".
struct NewPasswordPrompt {
  QString password;
  QString repeated;
};
using NewPasswordPromptHandler = std::function<bool(NewPasswordPrompt&)>;
// The forms install the dialog here; with none installed the prompt answers "Annulla".
void SetNewPasswordPromptHandler(NewPasswordPromptHandler handler);
// Shows the new-password dialog; false for "Annulla" or when none is installed.
bool ShowNewPasswordPrompt(NewPasswordPrompt& prompt);

// The login dialog: name and password trimmed and in capitals; RememberLoginName and
// AdministratorBoxTicked from the boxes. False (nothing else changed) for "Annulla".
bool ShowLoginPrompt(QString& loginName, QString& password);
// A module marked 'P': the user confirms with his password (another name is ignored).
bool ConfirmCurrentUser();

}  // namespace core
