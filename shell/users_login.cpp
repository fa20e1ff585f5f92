// The login at start and after a pause, and the administrator's check.
#include "shell/users_login.h"

#include "core/custom_parameters.h"
#include "core/folder_checks.h"
#include "core/messages.h"
#include "core/passwords.h"
#include "core/program_log.h"
#include "core/text_utils.h"
#include "core/users.h"
#include "core/wait_window.h"
#include "core/workstation.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"

namespace core {

namespace users_login_detail {

const QString kAdministrator = QString::fromLatin1(kAdministratorLoginName);
const QString kDefaultPassword = QString::fromLatin1(kDefaultAdministratorPassword);

// The administrator logged in with the default password, known to everybody: he chooses
// another one, saved before the login goes on. False when he gave none.
bool ReplaceDefaultAdministratorPassword() {
  ShowTranslatedMessage(QStringLiteral("Primo accesso dell'amministratore: scegliere una nuova password"));
  for (;;) {
    NewPasswordPrompt prompt;
    if (!ShowNewPasswordPrompt(prompt)) return false;
    const QString password = TrimUpper(prompt.password);
    if (password != TrimUpper(prompt.repeated)) {
      ShowTranslatedError(QStringLiteral("Le nuove password non coincidono"));
    } else if (password.isEmpty() || password == kDefaultPassword) {
      ShowTranslatedError(QStringLiteral("Scegliere una password diversa da quella iniziale"));
    } else {
      Users().AdministratorPassword = password;
      return SaveUsersFile();
    }
  }
}

}  // namespace users_login_detail

using namespace users_login_detail;

bool LoginUser(bool pause) {
  LoadUsersFile();
  if (!UsersFileUsable(QStringLiteral("Il programma non può partire senza il file degli utenti "))) return false;
  if (!IsAccessControlOn() && !pause) {
    AppendAccessLogLine(QStringLiteral("Inizio:  ") + GetStationLabel());
    return true;
  }
  HideWaitMessage();
  CustomisationState& c = Customisation();
  const QString proposed = c.RememberLoginName ? c.LastLoginName : QString();
  for (int round = 1; round <= kMaxLoginAttempts; ++round) {
    QString name = proposed;
    QString password;
    if (!ShowLoginPrompt(name, password)) return false;
    if (CheckLogin(name, password, true)) {
      if (name == kAdministrator && password == kDefaultPassword && !ReplaceDefaultAdministratorPassword()) {
        Users().LoggedUserNumber = 0;
        return false;
      }
      c.LastLoginName = name;
      AppendAccessLogLine((pause ? QStringLiteral("Pausa: ") : QStringLiteral("Inizio: ")) + name);
      // A file of the older format keeps passwords that can be read back: now hashed.
      if (Users().UsersFileHasPlainPasswords) SaveUsersFile();
      // The cost fields are shown or hidden for this user: at the next load of the articles, and
      // at once when they are loaded already (a login at "Metti in Pausa").
      storage::S().CostFieldsVisibility = 1;
      storage::ReloadArticleArchivesForLoggedUser();
      return true;
    }
    AppendAccessLogLine(QStringLiteral("ERRORE: ") + name);
  }
  return false;
}

bool AdministratorPasswordCheck() {
  UsersState& u = Users();
  const int keptUser = u.LoggedUserNumber;
  const bool keptBox = u.AdministratorBoxTicked;
  QString name = kAdministrator;
  QString password;
  const bool confirmed = ShowLoginPrompt(name, password);
  const bool ok = confirmed && name == kAdministrator && CheckLogin(name, password, false);
  u.LoggedUserNumber = keptUser;
  u.AdministratorBoxTicked = keptBox;
  // "Annulla" is the user's own choice not to go on: a refusal shown then would read as the
  // answer to whatever he does next.
  if (confirmed && !ok) ShowTranslatedError(QStringLiteral("Accesso consentito al solo Amministratore"));
  return ok;
}

}  // namespace core
