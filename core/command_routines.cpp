// The table of command routines by name, the record of their calls, and the readers of their
// fixed arguments.
#include "core/command_routines.h"

#include <QDir>

#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/help_files.h"
#include "core/placeholder.h"
#include "core/program_log.h"
#include "core/shipped_files.h"
#include "core/web_pages.h"
#include "core/working_folders.h"

namespace core {

// Binds routine names to callables and runs them on request, so a caller needs just a name and a
// list of texts. CommandRoutines fills the shared table when it finds it empty, and three entry
// points then look names up in it: one records the call, one runs it unrecorded, and one shows a
// placeholder when nothing is bound. The small readers turn the text arguments into values, and
// ResolveCommandArgument turns symbolic ones into paths or addresses.
void CommandRoutineTable::put(const char* name, CommandRoutine routine) {
  const QString key = QString::fromLatin1(name);
  // Checked in debug builds; where asserts are compiled out, emplace replaces the entry and the
  // later binding wins.
  Q_ASSERT_X(!routines_.contains(key), "CommandRoutineTable", name);  // one binding per routine
  routines_.emplace(key, std::move(routine));
}

void CommandRoutineTable::plain(const char* name, std::function<void()> routine) {
  // The wrapper owns the moved callable and drops the arguments. Its false is the same answer an
  // unbound name gives, so callers cannot tell the two apart by the result.
  put(name, [routine = std::move(routine)](const QStringList&) {
    routine();
    return false;
  });
}

CommandRoutinesState& CommandRoutines() {
  CommandRoutinesState& r = StateOf<CommandRoutinesState>();
  // Emptiness is the sign that the table is not filled yet, so a routine replaced later is not
  // overwritten by another registration.
  if (r.Routines.isEmpty()) {
    CommandRoutineTable table(r.Routines);
    RegisterAllCommandRoutines(table);
  }
  return r;
}

QString CommandRoutineCallText(const QString& name, const QStringList& args) {
  return name + QChar('(') + args.join(QChar(',')) + QChar(')');
}

bool CallCommandRoutine(const QString& name, const QStringList& args) {
  CommandRoutinesState& r = CommandRoutines();
  // Recorded before the lookup, so a name with nothing bound still leaves its entry.
  r.CallLog.append(CommandRoutineCallText(name, args));
  const auto it = r.Routines.constFind(name);
  if (it == r.Routines.constEnd() || !*it) return false;
  // A copy: the routine may replace entries of the table while it runs.
  const CommandRoutine routine = *it;
  return routine(args);
}

bool CallServiceRoutine(const QString& name, const QStringList& args) {
  const CommandRoutinesState& r = CommandRoutines();
  const auto it = r.Routines.constFind(name);
  // The second test catches an entry holding an empty std::function, which would throw when
  // called.
  if (it == r.Routines.constEnd() || !*it) return false;
  const CommandRoutine routine = *it;
  return routine(args);
}

bool CallRoutineOrPlaceholder(const QString& name, const QStringList& args) {
  const CommandRoutinesState& r = CommandRoutines();
  const auto it = r.Routines.constFind(name);
  if (it == r.Routines.constEnd() || !*it) {
    NotYetAvailable(name);
    return false;
  }
  const CommandRoutine routine = *it;
  return routine(args);
}

// Text that is not a number converts to 0, just like a missing argument. The index is checked
// against the upper end alone, so it must not be negative.
int CommandInt(const QStringList& args, int i) { return i < args.size() ? args[i].toInt() : 0; }
// Flags are numbers: "1" and "-1" read true, while the word "true" converts to 0 and reads false.
bool CommandFlag(const QStringList& args, int i) { return CommandInt(args, i) != 0; }
QString CommandText(const QStringList& args, int i) { return i < args.size() ? args[i] : QString(); }

QString CommandOptional(const QStringList& args, int i) {
  const QString t = CommandText(args, i);
  return t == QStringLiteral("-") ? QString() : t;
}

QString ResolveCommandArgument(const QString& argument) {
  if (!argument.startsWith(QChar('@'))) return argument;
  const WorkingFoldersState& f = WorkingFolders();
  const QString key = argument.mid(1).section(QChar(':'), 0, 0);
  // Takes everything after the first colon, so "@Web:a:b" gives the key "Web" and the value "a:b".
  const QString value = argument.section(QChar(':'), 1);
  if (key == QStringLiteral("ProgramFolder")) return f.ProgramFolder;
  if (key == QStringLiteral("ProgramParent")) {
    QDir dir(f.ProgramFolder);
    // absolutePath() ends without a slash, so one is added: "/opt/app/" becomes "/opt/". If the
    // step up fails, the program folder itself is the answer.
    return dir.cdUp() ? dir.absolutePath() + QChar('/') : f.ProgramFolder;
  }
  if (key == QStringLiteral("ArchivesFolder")) return ResolveDataRelativeFolder(f.ArchivesFolder);
  if (key == QStringLiteral("ExchangeFolder")) return ResolveDataRelativeFolder(f.ExchangeFolder);
  if (key == QStringLiteral("EInvoiceFolder")) return ResolveDataRelativeFolder(f.EInvoiceFolder);
  if (key == QStringLiteral("ErrorLog")) return GetErrorLogFile();
  if (key == QStringLiteral("Help")) return GetHelpFolderFile(value);
  if (key == QStringLiteral("HelpP")) return GetHelpPFolderFile(value);
  if (key == QStringLiteral("Program")) return FindProgramFolderFile(value);
  if (key == QStringLiteral("Specification"))
    return GetHelpFolderFile(GetSpecificationFile(value == QStringLiteral("1")));
  if (key == QStringLiteral("RemoteAssistance")) return GetRemoteAssistanceProgram();
  if (key == QStringLiteral("InvoiceViewer")) return GetInvoiceViewerProgram();
  if (key == QStringLiteral("Web")) return WebPageAddress(value);
  // An unknown key after "@" gives an empty text, not the argument itself.
  return {};
}

}  // namespace core
