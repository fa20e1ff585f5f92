#pragma once
// The users of the installation as the program holds them: up to 100 users with their rights on
// the 26 access modules (user 99 also holds the administrator's letters), the administrator's
// password, the access flags and the user logged in.
#include <QString>
#include <array>

namespace core {

inline constexpr int kUserCount = 100;
inline constexpr int kAccessModuleCount = 26;
inline constexpr int kAccessTypeWidth = 78;
inline constexpr int kUsersFileLines = 604;
inline constexpr int kAdministratorUser = 99;
inline constexpr char kDefaultAdministratorPassword[] = "TOLV REK";

// One user. Password holds a salted hash (see core/passwords.h); read from a file of the older
// format, or typed in the users form and not saved yet, it holds the password itself.
struct UserRecord {
  QString AccessType;       // one letter per module, padded with blanks to 78 when read
  QString Note;             // "Note"
  QString LoginName;        // "Nome Utente", upper case
  QString Password;         // "Password": hash, or the password until saved
  QString PartialAccesses;  // "Accessi parziali": cash-book accounts, "BLOC", "DOC"
  bool Active = true;       // "Attivo S/"
};

struct UsersState {
  std::array<UserRecord, kUserCount + 1> Users;  // [1..100]
  bool AccessControlOn = false;                  // "Controllato con nome utente e password"
  QString AdministratorPassword = QString::fromLatin1(kDefaultAdministratorPassword);
  bool AllowDocumentsForBlockedClients = false;
  bool NoPasswordOnCompanyChange = false;
  int LoggedUserNumber = 0;                 // 0 none, 1..100 a user, 99 also the administrator
  bool AdministratorBoxTicked = false;      // "Amministratore" as confirmed at the last prompt
  bool UsersFileHasPlainPasswords = false;  // the file read holds passwords not yet hashed
  // The file is there but could not be read whole (unreadable, fewer than its 604 lines, a
  // damaged password line), or it is missing where it was kept (its good copy is there, or the
  // shared customisation says access control is on), or it says access control is off where the
  // shared customisation says on: it is never overwritten and nobody logs in until it is restored.
  bool UsersFileUnreadable = false;
  // PBKDF2 rounds of the hashes made from now on; tests lower it to keep their runs short.
  int PasswordHashIterations = 600000;
};
UsersState& Users();

// AccessControlOn or the shared customisation's SharedAccessControl.
bool IsAccessControlOn();
// LoggedUserNumber when 1..100, else the user whose login name is LastLoginName; 0 for none.
int GetLoggedUserIndex();
const UserRecord* GetLoggedUser();

}  // namespace core
