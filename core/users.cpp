// The users' file, the user numbers of documents and the access log.
#include "core/users.h"

#include <QFileInfo>

#include "core/char_filters.h"
#include "core/clock.h"
#include "core/custom_parameters.h"
#include "core/date_text.h"
#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/passwords.h"
#include "core/program_log.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "core/workstation_state.h"

namespace core {

namespace users_detail {

constexpr int kLinesPerUser = 6;
constexpr int kAdministratorPasswordLine = 601;

const QString kYes = QStringLiteral("Si Bool");
const QString kNo = QStringLiteral("No Bool");

QString DocumentsFile(const QString& name) { return FindFileNoCase(WorkingFolders().DocumentsFolder.path(), name); }

QString CleanText(const QString& text) { return RemoveControlChars(TrimControls(text)); }

// A password line: a hash as it stands, otherwise a scrambled password of the older format.
// A hash that is not sound (cut, or a round count out of range) marks the file as damaged.
QString ReadPasswordLine(const QString& line, bool& plain, bool& damaged) {
  if (IsPasswordHash(line)) {
    if (!IsSoundPasswordHash(line)) damaged = true;
    return line;
  }
  const QString password = ScrambleTextWithNumericKey(line);
  if (!password.isEmpty()) plain = true;
  return password;
}

// The password as written: a hash; an empty password stays an empty line. False when the
// hash could not be made: the password is kept as it was.
bool PasswordLine(QString& password, QString& line) {
  if (!password.isEmpty() && !IsPasswordHash(password)) {
    const QString hash = HashPassword(password);
    if (hash.isEmpty()) return false;
    password = hash;
  }
  line = password;
  return true;
}

}  // namespace users_detail

using namespace users_detail;

QString GetUsersFileName() { return DocumentsFile(QStringLiteral("PelmarPkey.dat")); }
QString GetUsersFileCopyName() { return DocumentsFile(QStringLiteral("PelmarPkey.Old")); }
QString GetAccessLogFileName() { return DocumentsFile(QStringLiteral("PelmarLog.dat")); }

QString TrimAccessString(const QString& text) { return TrimRightControls(RemoveControlChars(text)); }

QString ExpandAccessString(const QString& text) {
  QString s = text + QString(kAccessTypeWidth, QLatin1Char(' '));
  // Modules added later start from the letters of the older modules they came from.
  static const int derived[][2] = {{23, 1}, {22, 17}, {19, 4}, {20, 9}, {21, 9}, {24, 9}, {25, 18}, {26, 1}};
  for (const auto& pair : derived) {
    if (s[pair[0] - 1] == QLatin1Char(' ')) s[pair[0] - 1] = s[pair[1] - 1];
  }
  return TrimAccessString(s);
}

namespace users_detail {

void SetDefaults(UsersState& u) {
  for (UserRecord& user : u.Users) user = UserRecord{};
  u.AdministratorPassword = QString::fromLatin1(kDefaultAdministratorPassword);
  u.AccessControlOn = false;
  u.AllowDocumentsForBlockedClients = false;
  u.NoPasswordOnCompanyChange = false;
  u.UsersFileHasPlainPasswords = false;
  u.UsersFileUnreadable = false;
}

// A users' file holds its 604 short lines: far less than this.
constexpr qint64 kMostUsersFileBytes = qint64(1) << 20;

// Reads a users' file whole into u; false (u at its defaults) when it cannot be read, holds
// fewer than its 604 lines or a damaged password line.
bool ReadUsersFile(const QString& path, UsersState& u) {
  SetDefaults(u);
  QStringList lines;
  if (!ReadTextLines(path, lines, kMostUsersFileBytes) || lines.size() < kUsersFileLines) return false;
  auto line = [&lines](int n) { return lines[n - 1]; };  // from 1
  auto text = [&line](int n) { return ScrambleTextWithNumericKey(line(n)); };
  bool plain = false;
  bool damaged = false;
  for (int n = 1; n <= kUserCount; ++n) {
    const int first = kLinesPerUser * (n - 1) + 1;
    UserRecord& user = u.Users[n];
    user.AccessType = ExpandAccessString(text(first));
    user.Note = text(first + 1);
    user.LoginName = text(first + 2);
    user.Password = ReadPasswordLine(line(first + 3), plain, damaged);
    user.PartialAccesses = text(first + 4);
    user.Active = text(first + 5) != kNo;
  }
  u.AdministratorPassword = ReadPasswordLine(line(kAdministratorPasswordLine), plain, damaged);
  u.AccessControlOn = text(602) == kYes;
  u.AllowDocumentsForBlockedClients = text(603) == kYes;
  u.NoPasswordOnCompanyChange = text(604) == kYes;
  u.UsersFileHasPlainPasswords = plain;
  if (damaged) SetDefaults(u);
  return !damaged;
}

// With access control on for every station, a users' file that says it is off is an older copy
// put back: read as it says, it would switch the control off and let in the users it kept.
bool SaysControlOffWhereSharedOn(const UsersState& u) {
  return !u.AccessControlOn && SharedCustomisation().SharedAccessControl;
}

}  // namespace users_detail

void LoadUsersFile() {
  UsersState& u = Users();
  const QString path = GetUsersFileName();
  if (ReadUsersFile(path, u)) {
    if (!SaysControlOffWhereSharedOn(u)) return;
    // Taken as a missing file is: defaults in memory, never overwritten, its good copy offered.
    SetDefaults(u);
    u.UsersFileUnreadable = true;
    ShowError(QStringLiteral("Il file degli utenti ") + path +
              QStringLiteral(" ha il controllo degli accessi spento mentre per tutte le postazioni è acceso: è una "
                             "copia più vecchia e non viene usato"));
    return;
  }
  if (QFileInfo::exists(path)) {
    // Defaults in memory would open the program with access control off: the login refuses.
    u.UsersFileUnreadable = true;
    ShowError(QStringLiteral("Il file degli utenti ") + path +
              QStringLiteral(" è danneggiato o non può essere letto per intero"));
    return;
  }
  // Only a new installation has neither the file, nor its good copy, nor the shared choice of
  // access control: any station can delete a file of the shared folder, and a deleted file must
  // neither switch access control off nor hand out the administrator's default password.
  if (!QFileInfo::exists(GetUsersFileCopyName()) && !SharedCustomisation().SharedAccessControl) return;
  u.UsersFileUnreadable = true;
  ShowError(QStringLiteral("Il file degli utenti ") + path + QStringLiteral(" manca"));
}

namespace users_detail {

enum class CopyRestore { Restored, Unreadable, ControlOff, NotWritten };

// The good copy read whole and written in the file's place; u keeps the defaults, marked, when not.
CopyRestore RestoreCopy(UsersState& u) {
  const QString copy = GetUsersFileCopyName();
  QByteArray bytes;
  CopyRestore result = CopyRestore::Restored;
  if (!QFileInfo::exists(copy) || !ReadUsersFile(copy, u) || !ReadFileBytes(copy, bytes, kMostUsersFileBytes))
    result = CopyRestore::Unreadable;
  else if (SaysControlOffWhereSharedOn(u))
    result = CopyRestore::ControlOff;
  else if (!WriteFileBytes(GetUsersFileName(), bytes, NewFileAccess::OwnerAndGroup))
    result = CopyRestore::NotWritten;
  if (result != CopyRestore::Restored) {
    SetDefaults(u);
    u.UsersFileUnreadable = true;
  }
  return result;
}

}  // namespace users_detail

bool RestoreUsersFileCopy() { return RestoreCopy(Users()) == CopyRestore::Restored; }

bool UsersFileUsable(const QString& refusal) {
  if (!Users().UsersFileUnreadable) return true;
  if (!QFileInfo::exists(GetUsersFileCopyName()) ||
      !AskYesNo(QStringLiteral("Ripristinare l'ultima copia valida del file degli utenti (") + GetUsersFileCopyName() +
                QStringLiteral(")"))) {
    ShowError(refusal + GetUsersFileName());
    return false;
  }
  switch (RestoreCopy(Users())) {
    case CopyRestore::Restored: return true;
    case CopyRestore::ControlOff:
      ShowError(QStringLiteral("Anche la copia del file degli utenti ha il controllo degli accessi spento: ") +
                GetUsersFileCopyName());
      break;
    case CopyRestore::NotWritten:
      ShowError(QStringLiteral("Impossibile scrivere il file degli utenti ") + GetUsersFileName());
      break;
    case CopyRestore::Unreadable:
      ShowError(QStringLiteral("Anche la copia del file degli utenti è danneggiata: ") + GetUsersFileCopyName());
      break;
  }
  return false;
}

bool SaveUsersFile() {
  if (G().ProgramClosing) return false;
  UsersState& u = Users();
  if (u.UsersFileUnreadable) {
    ShowError(QStringLiteral("Il file degli utenti non è stato letto e non viene sovrascritto: ") + GetUsersFileName());
    return false;
  }
  auto scrambled = [](const QString& value) { return ScrambleTextWithNumericKey(CleanText(value)); };
  auto flag = [&scrambled](bool value) { return scrambled(value ? kYes : kNo); };
  bool hashed = true;
  auto password = [&hashed](QString& value) {
    QString line;
    hashed = PasswordLine(value, line) && hashed;
    return line;
  };
  QStringList lines;
  lines.reserve(kUsersFileLines);
  for (int n = 1; n <= kUserCount; ++n) {
    UserRecord& user = u.Users[n];
    lines << ScrambleTextWithNumericKey(TrimAccessString(user.AccessType)) << scrambled(user.Note)
          << scrambled(user.LoginName) << password(user.Password) << scrambled(user.PartialAccesses)
          << flag(user.Active);
  }
  lines << password(u.AdministratorPassword) << flag(u.AccessControlOn) << flag(u.AllowDocumentsForBlockedClients)
        << flag(u.NoPasswordOnCompanyChange);
  if (!hashed) {
    ShowError(QStringLiteral("Impossibile cifrare le password: il file degli utenti non è stato salvato"));
    return false;
  }
  const QByteArray bytes = TextLinesBytes(lines);
  if (!WriteFileBytes(GetUsersFileName(), bytes, NewFileAccess::OwnerAndGroup)) {
    LogErrorLine(QStringLiteral("Salvataggio utenti non riuscito: ") + GetUsersFileName());
    ShowError(QStringLiteral("Impossibile scrivere il file degli utenti ") + GetUsersFileName());
    return false;
  }
  u.UsersFileHasPlainPasswords = false;
  // The good copy that a damaged file can be restored from; the file itself is already whole.
  if (!WriteFileBytes(GetUsersFileCopyName(), bytes, NewFileAccess::OwnerAndGroup))
    LogErrorLine(QStringLiteral("Copia del file utenti non riuscita: ") + GetUsersFileCopyName());
  return true;
}

namespace users_detail {
int StationUserNumber(int base) {
  const WorkstationState& ws = WS();
  if (!ws.MultiUserMode) return 0;
  return ws.WorkstationUserCode <= 55 ? base + ws.WorkstationUserCode : 0;
}
QString UserTextByNumber(int number, QString UserRecord::*field) {
  if (number == kAdministratorUser) return QStringLiteral("Amministratore");
  if (number >= 1 && number <= kUserCount) return Users().Users[number].*field;
  const WorkstationState& ws = WS();
  if (ws.MultiUserMode && number > 200 && number <= 200 + ws.StationCount)
    return QStringLiteral("P.") + QString::number(number - 200);
  return {};
}
}  // namespace users_detail

int GetCurrentUserNumber() { return IsAccessControlOn() ? Users().LoggedUserNumber : StationUserNumber(200); }

int GetCurrentUserOrStationNumber() { return IsAccessControlOn() ? Users().LoggedUserNumber : StationUserNumber(0); }

QString GetUserNameByNumber(int number) { return UserTextByNumber(number, &UserRecord::LoginName); }
QString GetUserNoteByNumber(int number) { return UserTextByNumber(number, &UserRecord::Note); }

QString MakeAccessLogLine(const QString& text) {
  const int code = WS().WorkstationUserCode;
  return DateText(TodayDay(), TodayMonth(), TodayYear()) + QLatin1Char(' ') +
         Now().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" - [") +
         (code == 0 ? QString() : QString::number(code)) + QStringLiteral("] ") + text;
}

void AppendAccessLogLine(const QString& text) { AppendLogLine(MakeAccessLogLine(text), GetAccessLogFileName(), false); }

QString MakePerUserFileName(const QString& name) {
  return StripExtension(name) + QLatin1Char('_') + QString::number(Users().LoggedUserNumber) + QLatin1Char('.') +
         FileExtension(name);
}

}  // namespace core
