#pragma once
// The login: the prompt TFormPassWord (drawn by the forms through an installed handler), the
// login at start and after a pause with at most five attempts, the password asked again for
// a protected module, and the administrator's check before reserved commands.
#include <QString>
#include <functional>

namespace core {

inline constexpr int kMaxLoginAttempts = 5;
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

// The login dialog: name and password trimmed and in capitals; RememberLoginName and
// AdministratorBoxTicked from the boxes. False (nothing else changed) for "Annulla".
bool ShowLoginPrompt(QString& loginName, QString& password);
// The login at start (pause false) or after "Metti in Pausa": true when the user may go on.
bool LoginUser(bool pause);
// A module marked 'P': the user confirms with his password (another name is ignored).
bool ConfirmCurrentUser();
// The administrator's password asked before reserved commands; the login state is kept.
bool AdministratorPasswordCheck();

}  // namespace core
