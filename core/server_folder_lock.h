#pragma once
// The company folder in use: every running program holds an OS lock on the file "InUso.lock" of
// the server folder it works on, for the whole run on that folder. A station in single-user mode
// holds it alone (it takes no lock slot, so a second station beside it would lose postings and
// undo the other's changes); the stations of a multi-user installation hold it together. The lock
// belongs to the open file (an open file description lock), so the kernel drops it with the
// process: a station that crashed leaves no lock behind, and taking it writes nothing.
#include <QString>

namespace core {

// The lock file's name (its extension keeps it out of every backup copy).
inline const QString kServerFolderLockName = QStringLiteral("InUso.lock");

// How this station works on the folder.
enum class FolderUse { Alone, Shared };
FolderUse FolderUseOfThisStation();  // Alone in single-user mode

// How a take of the folder's lock ended.
enum class FolderTake {
  Held,           // this run holds it
  HeldElsewhere,  // another program holds it in a way that excludes this use: refused
  NoLock,         // the folder is there but no lock can be taken on it (the lock file cannot be
                  // opened, or the file system takes no locks): nothing keeps another station out
  NoFolder,       // the folder is not there (yet): nothing to lock
};
// Takes the folder's lock for this run, letting go of any folder this process held before. The
// lock file is made with the folder's rights, so that every station that may write the folder
// may lock it too.
[[nodiscard]] FolderTake HoldServerFolder(const QString& folder, FolderUse use);
// Lets the folder go (the end of the process does it too).
void ReleaseServerFolder();
// True from a refused HoldServerFolder (or RefuseServerFolder) to the next take or release: this
// run has no right to the folder it was started on, and writes nothing there.
bool ServerFolderRefused();
// This run gives the folder up without working on it: the user stopped a start that could not
// lock it.
void RefuseServerFolder();
// Whether this process holds the folder's lock.
bool HoldsServerFolder(const QString& folder);
// Whether HoldServerFolder would take the folder now (the folder this process holds is free to
// it); nothing is kept. A switch asks before it leaves the company it runs on.
bool ServerFolderFree(const QString& folder, FolderUse use);

// The refusal of a start on a folder another station holds, as the user reads it.
QString ServerFolderInUseText(const QString& folder, FolderUse use);
// The question of a start that could not lock its folder: "Sì" stops the program, so that Invio
// never lets two stations work on one folder unawares.
QString ServerFolderNoLockQuestion(const QString& folder);

}  // namespace core
