#pragma once
// What the users and rights form (TFormDatiPassword) edits, kept apart from its widgets: the
// users' grid with its cell rules, the access letters of one user, the administrator's
// password change and the OK that writes everything back. A password is never shown: a user
// who has one shows kPasswordMask, and a cell changed by the user holds the new password.
#include <QString>
#include <QStringList>
#include <array>

#include "core/users.h"

namespace core {

inline constexpr int kUsersGridColumns = 7;
enum UsersGridColumn { ColNumber = 0, ColNote, ColLoginName, ColPassword, ColActive, ColPartial, ColAccessType };
inline constexpr char kPasswordMask[] = "********";

// The column titles: "N.", "Note", "Nome Utente", "Password", "Attivo S/", "Accessi parziali",
// "Tipo Accesso"; and their widths in percent of the grid's width.
const QStringList& UsersGridTitles();
const std::array<int, kUsersGridColumns>& UsersGridWidthPercents();

struct UsersFormData {
  std::array<std::array<QString, kUsersGridColumns>, kUserCount + 1> cells;  // rows 1..100
  std::array<QString, kUserCount + 1> storedPasswords;                       // what a masked cell stands for
  bool accessControlOn = false;
  bool allowDocumentsForBlockedClients = false;
  bool noPasswordOnCompanyChange = false;
  bool changeAdministratorPassword = false;  // "Modifica password amministratore"
  QString oldAdministratorPassword;          // "Inserire vecchia password"
  QString newAdministratorPassword1;         // "Inserire nuova password 2 volte"
  QString newAdministratorPassword2;
};

// The form's data from the users' table in memory.
UsersFormData LoadUsersFormData();
// The rules of Enter or Tab in a cell (row 1..100): "+" from row 2 on copies the cell above;
// otherwise controls removed and trimmed; "Attivo S/" becomes "S" or blank; from "Nome
// Utente" on in capitals.
void NormalizeUsersCell(UsersFormData& data, int row, int column);

// The 26 state names of a user's access letters, and the letters of 26 state names.
QStringList AccessStatesOfType(const QString& accessType);
QString AccessTypeOfStates(const QStringList& states);

// Leaving the " Vari " page with the password change ticked: "Password non riconosciuta" or
// "Le nuove password non coincidono" (shown when asked) and false.
bool CheckAdministratorPasswordChange(const UsersFormData& data, bool showError);
// OK: the grid and the flags into the users' table, the administrator's password when its
// change checks out, the users' file saved; the shared access-control choice follows.
bool ApplyUsersFormData(UsersFormData& data);

// The access letter names of the users form: "Libero", "Protetto", "No modifica", "Bloccato".
QString AccessLetterName(QChar letter);
QChar AccessLetterOfName(const QString& name);  // first letter; 'L' for an empty name

}  // namespace core
