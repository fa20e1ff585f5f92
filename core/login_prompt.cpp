// The login prompt and the password asked again for a protected module.
#include "core/login_prompt.h"

#include "core/custom_parameters.h"
#include "core/folder_checks.h"
#include "core/passwords.h"
#include "core/text_utils.h"
#include "core/users.h"
#include "core/workstation_state.h"

namespace core {

namespace login_prompt_detail {

LoginPromptHandler& Handler() {
  static LoginPromptHandler handler;  // installed once for the run
  return handler;
}

NewPasswordPromptHandler& NewPasswordHandler() {
  static NewPasswordPromptHandler handler;  // installed once for the run
  return handler;
}

}  // namespace login_prompt_detail

void SetNewPasswordPromptHandler(NewPasswordPromptHandler handler) {
  login_prompt_detail::NewPasswordHandler() = std::move(handler);
}

bool ShowNewPasswordPrompt(NewPasswordPrompt& prompt) {
  const NewPasswordPromptHandler& handler = login_prompt_detail::NewPasswordHandler();
  return handler && handler(prompt);
}

void SetLoginPromptHandler(LoginPromptHandler handler) { login_prompt_detail::Handler() = std::move(handler); }

// The caller's loginName serves as the proposed name and is overwritten, like password, only after
// OK. The handler works on its own LoginPrompt, so edits made before a cancel never reach the
// caller.
bool ShowLoginPrompt(QString& loginName, QString& password) {
  UsersState& u = Users();
  // Cleared before the prompt, so a cancelled login does not keep the tick of an earlier one.
  u.AdministratorBoxTicked = false;
  LoginPrompt prompt;
  prompt.proposedName = loginName;
  prompt.rememberName = Customisation().RememberLoginName;
  const WorkstationState& ws = WS();
  if (ws.MultiUserMode) {
    // Code 3, count 5 and user ROSSI give "Ut 3-5 ROSSI"; the name is cut at 45 characters.
    prompt.stationLabel = QStringLiteral("Ut ") + QString::number(ws.WorkstationUserCode) + QLatin1Char('-') +
                          QString::number(ws.StationCount) + QLatin1Char(' ') + ws.WorkstationUserName.left(45);
    prompt.companyLabel = CompanyNaming().CompanyName.left(60);
  }
  LoginPromptHandler& handler = login_prompt_detail::Handler();
  // The empty test must come first: calling an empty std::function throws std::bad_function_call.
  if (!handler || !handler(prompt)) return false;
  loginName = TrimUpper(prompt.name);
  password = TrimUpper(prompt.password);
  Customisation().RememberLoginName = prompt.rememberName;
  u.AdministratorBoxTicked = prompt.administratorTicked;
  return true;
}

// Prompts until CheckLogin accepts the password or the user cancels; a wrong password just starts
// another round. With access control off it answers true without asking.
bool ConfirmCurrentUser() {
  if (!IsAccessControlOn()) return true;
  const QString last = Customisation().LastLoginName;
  const QString administrator = QString::fromLatin1(kAdministratorLoginName);
  for (;;) {
    // Set again on each round, so a name typed in a refused attempt is not proposed next time.
    QString name = last;
    QString password;
    if (!ShowLoginPrompt(name, password)) return false;
    if (name != last && name != administrator) continue;  // another user's name is ignored
    if (CheckLogin(name, password, true)) return true;
  }
}

}  // namespace core
