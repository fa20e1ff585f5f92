#pragma once
// Outside programs started as programs, and files handed to the desktop's opener. A program (the signer, the
// certified-mail program, remote assistance, drivers and viewers set as programs) is started as a program, on its own
// and not waited for; a document, folder or web address goes to the program the desktop opens it
// with. Whatever cannot be started or opened is told by name: nothing happens silently.
#include <QString>
#include <QStringList>

namespace core {

struct OutsideProgramStart {
  QString program;        // a path, or a name found along PATH
  QStringList arguments;  // passed as they are, none when empty
  QString workingFolder;  // the program's current folder; DataFolder when empty
  bool operator==(const OutsideProgramStart&) const = default;
};

// What a file named as a program is on this system.
enum class ProgramFileKind {
  Missing,      // no such file
  Runnable,     // an executable file with a binary or script header: it runs here
  Windows,      // a Windows program (by its type or its header): it cannot run here
  NotAProgram,  // a document, a folder or a file that cannot be run
};
ProgramFileKind ProgramFileKindOf(const QString& path);

// Starts the program on its own, without waiting for it. False, after a message naming the
// program, when it is missing, is a Windows program, cannot be run or does not start.
bool StartOutsideProgram(const OutsideProgramStart& start);

// A document, folder or web address handed to the program the desktop opens it with. A missing
// file, or a file that is a program (this system's or Windows'), is told and not handed over:
// what is opened so may come from outside (a received attachment), and a program is started
// only through StartOutsideProgram. When no program opens the target, the user is told which
// file, folder or address it was, at once or as soon as the opener gives up. False when told at
// once.
bool OpenWithItsProgram(const QString& target);

// The message of a target the desktop's opener could not open, naming the kind of program the
// desktop lacks for it (a PDF viewer, a word processor for rich text, a file manager, a browser).
void TellNothingOpened(const QString& target);

// The last outside program started in this run and its process: the log and the tests read it.
struct OutsideProgramsState {
  OutsideProgramStart lastStarted;
  qint64 lastProcessId = 0;
};
OutsideProgramsState& OutsidePrograms();

}  // namespace core
