#pragma once
// The routines the program's commands call, by name. Each subsystem binds its own services
// here in one unit (<folder>/<folder>_commands.cpp, and <folder>/forms/<folder>_form_commands.cpp
// for the routines that are windows), so the main window looks a routine up by its name and
// never includes the subsystem. The build lists those units and calls them from one place
// (RegisterAllCommandRoutines), so a new subsystem adds its commands without touching others.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/state.h"

namespace core {

// A command routine takes the command's fixed arguments as texts and returns its Boolean
// result (false for a routine with none).
using CommandRoutine = std::function<bool(const QStringList& args)>;

// What a subsystem's binding unit fills in.
class CommandRoutineTable {
 public:
  explicit CommandRoutineTable(QHash<QString, CommandRoutine>& routines) : routines_(routines) {}
  void put(const char* name, CommandRoutine routine);
  // A routine with no result.
  void plain(const char* name, std::function<void()> routine);

 private:
  QHash<QString, CommandRoutine>& routines_;
};

// Every call is recorded in CallLog, so a test sees what a command reached; a test may also
// replace a routine.
struct CommandRoutinesState {
  QHash<QString, CommandRoutine> Routines;  // filled with every subsystem's routines on first use
  QStringList CallLog;                      // "Routine(arg,arg,...)" in call order
};
CommandRoutinesState& CommandRoutines();
bool CallCommandRoutine(const QString& name, const QStringList& args = {});
// A service of a higher subsystem that a lower one must run (a step of its own routine), by
// name; not a command, so it is not recorded in CallLog. False when nothing is bound.
bool CallServiceRoutine(const QString& name, const QStringList& args = {});
// A routine of a higher subsystem that a lower one runs by name (a window it opens, most often),
// so the lower folder never includes the higher one: the placeholder answers when nothing is
// bound. Not recorded in CallLog. The lower folders call it through core/routine_calls.h, which
// names and types each routine's arguments.
bool CallRoutineOrPlaceholder(const QString& name, const QStringList& args = {});
QString CommandRoutineCallText(const QString& name, const QStringList& args);

// The calls of every subsystem's binding unit, written by the build: the logic's routines
// (CommandRoutines() fills itself with them) and the windows' routines, which the main window
// adds when it is built (the logic alone has none of them).
void RegisterAllCommandRoutines(CommandRoutineTable& table);
void RegisterAllFormCommandRoutines(CommandRoutineTable& table);

// The fixed arguments as values: a missing argument reads 0, false or empty; "-" stands for
// no text in CommandOptional.
int CommandInt(const QStringList& args, int i);
bool CommandFlag(const QStringList& args, int i);
QString CommandText(const QStringList& args, int i);
QString CommandOptional(const QStringList& args, int i);
// A symbolic argument ("@ArchivesFolder", "@Help:PelmarwMan.rtf", "@HelpP:Manuale.pdf", "@Web:videocorsi", ...) as the
// path or address it stands for; any other text unchanged.
QString ResolveCommandArgument(const QString& argument);

}  // namespace core
