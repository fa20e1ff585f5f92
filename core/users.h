#pragma once
// The users' file PelmarPkey.dat of the documents folder, which keeps the users of the
// installation (core/users_state.h), the logged-in user, the user numbers that documents store
// and the access log.
#include <QString>

#include "core/users_state.h"  // the users the file keeps

namespace core {

QString GetUsersFileName();  // DocumentsFolder + "PelmarPkey.dat"
// The last good copy of the users' file, rewritten after every successful save ("PelmarPkey.Old").
QString GetUsersFileCopyName();
// Defaults, then the users' file when it can be read whole. A file that is there but cannot be
// read whole is reported and marked (UsersFileUnreadable); the defaults then stay in memory. A
// missing file is the same when its good copy is there or the shared customisation says access
// control is on: only a new installation starts from the defaults. A file that says access
// control is off while the shared customisation says it is on (an older copy put back) is taken
// as missing too.
void LoadUsersFile();
// Rewrites the 604 lines; every password not yet hashed is hashed first; then the good copy.
// False when not written: also when the file was there but could not be read whole at load (its
// users would be lost) and when a password could not be hashed (the account would be left
// without one).
bool SaveUsersFile();
// True when the good copy reads whole (and does not say access control is off while the shared
// customisation says it is on); it then replaces the damaged file and is loaded.
bool RestoreUsersFileCopy();
// The rule of every way in (the start, the users form): a users' file that could not be read
// whole leaves only defaults in memory (access control off, the administrator's default
// password), so nobody goes on until its good copy is restored, which is offered. False, after
// the message `refusal` + the file's name, when it stays damaged.
bool UsersFileUsable(const QString& refusal);
// A user's access letters as kept: control characters dropped, trailing blanks trimmed and a
// leading blank kept (a blank letter is a module without access, and no letter may move to
// another module).
QString TrimAccessString(const QString& text);
// Modules added later take the letters of related older modules when blank; trimmed at the end.
QString ExpandAccessString(const QString& text);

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
