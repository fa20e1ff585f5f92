#pragma once
// The users of the installation: up to 100 users with their rights on the 26 access modules
// (user 99 also holds the administrator's letters), the administrator's password and the
// access flags, kept in the users' file PelmarPkey.dat of the documents folder, and the user
// numbers that documents store.
#include <QString>
#include <array>

#include "core/state.h"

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
  // damaged password line): it is never overwritten and nobody logs in until it is restored.
  bool UsersFileUnreadable = false;
  // PBKDF2 rounds of the hashes made from now on; tests lower it to keep their runs short.
  int PasswordHashIterations = 600000;
};
UsersState& Users();

QString GetUsersFileName();  // DocumentsFolder + "PelmarPkey.dat"
// The last good copy of the users' file, rewritten after every successful save ("PelmarPkey.Old").
QString GetUsersFileCopyName();
// Defaults, then the users' file when it can be read whole. A file that is there but cannot be
// read whole is reported and marked (UsersFileUnreadable); the defaults then stay in memory.
void LoadUsersFile();
// Rewrites the 604 lines; every password not yet hashed is hashed first; then the good copy.
// False when not written: also when the file was there but could not be read whole at load (its
// users would be lost) and when a password could not be hashed (the account would be left
// without one).
bool SaveUsersFile();
// True when the good copy reads whole; it then replaces the damaged file and is loaded.
bool RestoreUsersFileCopy();
// The rule of every way in (the start, the users form): a users' file that could not be read
// whole leaves only defaults in memory (access control off, the administrator's default
// password), so nobody goes on until its good copy is restored, which is offered. False, after
// the message `refusal` + the file's name, when it stays damaged.
bool UsersFileUsable(const QString& refusal);
// Modules added later take the letters of related older modules when blank; trimmed.
QString ExpandAccessString(const QString& text);

// AccessControlOn or the shared customisation's SharedAccessControl.
bool IsAccessControlOn();
// LoggedUserNumber when 1..100, else the user whose login name is LastLoginName; 0 for none.
int GetLoggedUserIndex();
const UserRecord* GetLoggedUser();

int GetCurrentUserNumber();
int GetCurrentUserOrStationNumber();
QString GetUserNameByNumber(int number);
QString GetUserNoteByNumber(int number);

// The access log PelmarLog.dat of the documents folder.
QString GetAccessLogFileName();
// The reference date, the time, " - [", the station code, "] " and the text.
QString MakeAccessLogLine(const QString& text);
// Appends one event line to the access log; a log that cannot be written drops the line.
void AppendAccessLogLine(const QString& text);
// name without extension + "_" + LoggedUserNumber + "." + extension.
QString MakePerUserFileName(const QString& name);

}  // namespace core
