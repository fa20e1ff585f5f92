#pragma once
// Before an update: a copy of the running program is kept, and the user is told which folder
// to choose in the installer when the program does not run from the folder it installs to.
#include <QString>

namespace core {

// The folder the installer puts the program in when the user changes nothing.
QString DefaultProgramFolder();
// True when ProgramFolder is not the expected folder (with or without the final "/",
// ignoring case): the user must then be told where the program is.
bool UpdateFolderHintNeeded(const QString& programFolder, const QString& expectedFolder);
// BackupProgramExecutable; then, when needed, the warning with ProgramFolder, which is also
// put on the clipboard so that it can be pasted into the installer.
void ShowUpdateFolderHint(const QString& expectedFolder);

}  // namespace core
