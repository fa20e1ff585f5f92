// The data of the users and rights form and its rules.
#include "shell/users_grid.h"

#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/custom_parameters.h"
#include "core/messages.h"
#include "core/passwords.h"
#include "core/text_utils.h"

namespace core {

const QStringList& UsersGridTitles() {
  static const QStringList titles = {QStringLiteral("N."),          QStringLiteral("Note"),
                                     QStringLiteral("Nome Utente"), QStringLiteral("Password"),
                                     QStringLiteral("Attivo S/"),   QStringLiteral("Accessi parziali"),
                                     QStringLiteral("Tipo Accesso")};
  return titles;
}

// The figures add up to 154, so the columns together are wider than the width the percentages are
// taken of.
const std::array<int, kUsersGridColumns>& UsersGridWidthPercents() {
  static const std::array<int, kUsersGridColumns> widths = {5, 35, 25, 25, 10, 30, 24};
  return widths;
}

UsersFormData LoadUsersFormData() {
  const UsersState& u = Users();
  UsersFormData data;
  // Users and rows both count from 1, so row 0 of the cells is not filled here.
  for (int n = 1; n <= kUserCount; ++n) {
    const UserRecord& user = u.Users[n];
    auto& row = data.cells[n];
    row[ColNumber] = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    row[ColNote] = user.Note;
    row[ColLoginName] = user.LoginName;
    // The cell gets only the mask, and the password itself travels beside it in storedPasswords,
    // from where ApplyUsersFormData takes it back. An empty password shows an empty cell, so the
    // two cases can be told apart.
    row[ColPassword] = user.Password.isEmpty() ? QString() : QString::fromLatin1(kPasswordMask);
    row[ColActive] = user.Active ? QStringLiteral("S") : QString();
    row[ColPartial] = user.PartialAccesses;
    row[ColAccessType] = user.AccessType;
    data.storedPasswords[n] = user.Password;
  }
  data.accessControlOn = u.AccessControlOn;
  data.allowDocumentsForBlockedClients = u.AllowDocumentsForBlockedClients;
  data.noPasswordOnCompanyChange = u.NoPasswordOnCompanyChange;
  return data;
}

void NormalizeUsersCell(UsersFormData& data, int row, int column) {
  if (row < 1 || row > kUserCount || column <= ColNumber || column >= kUsersGridColumns) return;
  QString& cell = data.cells[row][column];
  // A lone "+" copies the cell above, already normalised if the rows are handled from the top
  // down; that way a run of "+" cells all take the value of the first real one. For a password the
  // stored text must come along, or the copied mask would stand for this row's old password. In
  // row 1 "+" is ordinary text.
  if (row >= 2 && cell == QLatin1String("+")) {
    cell = data.cells[row - 1][column];
    if (column == ColPassword) data.storedPasswords[row] = data.storedPasswords[row - 1];
    return;
  }
  if (column == ColAccessType) {
    // Trimmed at the end only: a leading blank is module 1 without access, not a blank to drop.
    cell = UpperText(TrimAccessString(cell));
    return;
  }
  cell = TrimControls(RemoveControlChars(cell));
  if (column == ColActive) cell = IsYesText(cell) ? QStringLiteral("S") : QString();
  // Runs from the login name on, so the note keeps its letter case.
  if (column >= ColLoginName) cell = TrimUpper(cell);
}

// Positions past the end of the text count as blank: "LP" gives Libero, Protetto and then Bloccato
// for the remaining modules.
QStringList AccessStatesOfType(const QString& accessType) {
  QStringList states;
  for (int m = 1; m <= kAccessModuleCount; ++m)
    states << AccessLetterName(m <= accessType.size() ? accessType[m - 1] : QLatin1Char(' '));
  return states;
}

// Going through the names and back may change the text but not its meaning: a blank becomes
// Bloccato and returns as B, which AccessLetterName again reads as Bloccato.
QString AccessTypeOfStates(const QStringList& states) {
  QString letters;
  for (const QString& state : states) letters += AccessLetterOfName(state);
  return letters;
}

bool CheckAdministratorPasswordChange(const UsersFormData& data, bool showError) {
  if (!data.changeAdministratorPassword) return true;
  QString error;
  // The old password is tested first, so when both tests would fail only this message is shown.
  if (!IsAdministratorPassword(data.oldAdministratorPassword))
    error = QStringLiteral("Password non riconosciuta");
  else if (data.newAdministratorPassword1 != data.newAdministratorPassword2)
    error = QStringLiteral("Le nuove password non coincidono");
  if (error.isEmpty()) return true;
  if (showError) ShowTranslatedError(error);
  return false;
}

bool ApplyUsersFormData(UsersFormData& data) {
  UsersState& u = Users();
  for (int n = 1; n <= kUserCount; ++n) {
    // The cells are normalised in the caller's data, from row 1 down, which is the order that "+"
    // relies on.
    for (int c = ColNote; c < kUsersGridColumns; ++c) NormalizeUsersCell(data, n, c);
    const auto& row = data.cells[n];
    UserRecord& user = u.Users[n];
    user.Note = row[ColNote];
    user.LoginName = row[ColLoginName];
    // A masked cell keeps the password it stands for; any other text is the new password.
    user.Password = row[ColPassword] == QLatin1String(kPasswordMask) ? data.storedPasswords[n] : row[ColPassword];
    user.Active = row[ColActive] == QLatin1String("S");
    user.PartialAccesses = row[ColPartial];
    user.AccessType = row[ColAccessType];
  }
  u.AccessControlOn = data.accessControlOn;
  u.AllowDocumentsForBlockedClients = data.allowDocumentsForBlockedClients;
  u.NoPasswordOnCompanyChange = data.noPasswordOnCompanyChange;
  // The check is silent here, and a failed one leaves the administrator password as it was while
  // everything else is still saved. A form that wants the message calls the check itself with
  // showError first.
  if (data.changeAdministratorPassword && CheckAdministratorPasswordChange(data, false))
    u.AdministratorPassword = data.newAdministratorPassword1;
  // By now Users() already holds the new values, and a failed save does not take them back. The
  // shared settings are then left untouched.
  if (!SaveUsersFile()) {
    ShowTranslatedErrorWithDetail(QStringLiteral("Salvataggio non riuscito: "), GetUsersFileName());
    return false;
  }
  if (SharedCustomisation().SharedAccessControl != u.AccessControlOn) {
    // Loaded again just before the single value is changed, so that the save does not write back
    // an older copy of the other shared settings.
    LoadSharedCustomisationParameters();
    SharedCustomisation().SharedAccessControl = u.AccessControlOn;
    SaveSharedCustomisationParameters();
  }
  return true;
}

// Only the capitals L, P and N are known; a blank, a lower-case letter or anything else reads as
// Bloccato. NormalizeUsersCell puts access types in capitals beforehand.
QString AccessLetterName(QChar letter) {
  switch (letter.unicode()) {
    case 'L': return QStringLiteral("Libero");
    case 'P': return QStringLiteral("Protetto");
    case 'N': return QStringLiteral("No modifica");
    default: return QStringLiteral("Bloccato");
  }
}

// This relies on the names starting with different letters, so a new state needs its own initial.
// An empty name counts as L, free access, unlike a blank letter, which reads as Bloccato.
QChar AccessLetterOfName(const QString& name) {
  const QString t = TrimControls(name);
  return t.isEmpty() ? QLatin1Char('L') : t[0].toUpper();
}

}  // namespace core
