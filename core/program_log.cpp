// The program's logs: AppendLogLine and the fixed log files built on it, and the in-memory
// operation logs of the modules, written one line per entry to the module's file.
#include "core/program_log.h"

#include <QFile>
#include <QTime>

#include "core/ansi_codec.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/field_lists.h"
#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_padding.h"
#include "core/reference_date.h"
#include "core/state.h"
#include "core/text_utils.h"
#include "core/users_state.h"
#include "core/working_folders.h"
#include "core/workstation_state.h"
#include "core/write_opening.h"

namespace core {

ProgramLogState& ProgramLogGlobals() { return StateOf<ProgramLogState>(); }

namespace program_log {

constexpr int ModuleLogLimit = 3000;
const char* const ProgramFileName = "Brisoval2";

// A log file of a working folder, found whatever its case; empty while the folder is not set,
// so no log lands in the current folder by mistake.
QString LogFileIn(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return QString();
  return FindFileNoCase(WithTrailingSlash(ResolveDataRelativeFolder(folder)), name);
}
QString InSys(const char* name) { return LogFileIn(WorkingFolders().SysFolder, QString::fromLatin1(name)); }

bool ValidModule(int module) { return module >= 1 && module <= 9; }

// Opens a log for appending, creating it when missing; false when it can be neither. A log the
// checks refuse is told the first time only: a log writer never shows a message of its own.
bool OpenForAppend(QFile& file) {
  if (file.fileName().isEmpty()) return false;
  return bool(OpenForWriting(file, QIODevice::WriteOnly | QIODevice::Append, RefusalNotice::OncePerRun));
}

// Writes lines, each ended by CR LF, to an open log and closes it; false when any failed.
bool WriteLines(QFile& file, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += EncodeAnsi(line) + "\r\n";
  const bool written = file.write(bytes) == bytes.size() && file.flush();
  file.close();
  return written && file.error() == QFileDevice::NoError;
}

// Adds an entry to a module's log and writes the log out once it passes the limit.
void AddEntry(int module, const QString& text) {
  QString& log = ProgramLogGlobals().ModuleLogs[module];
  AppendLogEntry(log, text);
  if (log.size() > ModuleLogLimit) FlushModuleLog(module, log);
}

}  // namespace program_log

QString LogDateTimeText() {
  const QDateTime now = Now();
  const QDate d = now.date();
  return DateText(d.day(), d.month(), d.year()) + QLatin1Char(' ') + now.time().toString(QStringLiteral("HH:mm:ss"));
}

void AppendLogLine(const QString& text, const QString& fileName, bool withTimestamp) {
  // A log that cannot be opened swallows the line: a log writer never shows a message.
  QFile file(fileName);
  if (!program_log::OpenForAppend(file)) return;
  ProgramLogState& s = ProgramLogGlobals();
  s.LastLogTime = LogDateTimeText();
  program_log::WriteLines(file, {withTimestamp ? s.LastLogTime + QStringLiteral(" - ") + text : text});
}

QString GetErrorLogFile() { return program_log::InSys("ErrorNumGlobal.tmp"); }
void LogErrorLine(const QString& text) {
  // A box shows some errors on two lines; the error list keeps each error on one dated line.
  QString line = text;
  line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  AppendLogLine(line, GetErrorLogFile(), true);
}

QString GetArchiveErrorLogFile() {
  return program_log::LogFileIn(WorkingFolders().TempFolder, QStringLiteral("ErrArch.txt"));
}
void LogArchiveError(const QString& text) {
  AppendLogLine(text, GetArchiveErrorLogFile(), false);
  LogArchiveErrorDiagnostic(text);
}
void LogArchiveErrorDiagnostic(const QString& text) {
  if (!ProgramLogGlobals().DiagnosticMode) return;
  AppendLogLine(text, program_log::InSys("ErrDebug3.dat"), false);
}
void LogIOError(const QString& text, int code) {
  if (!ProgramLogGlobals().DiagnosticMode) return;
  AppendLogLine(text + QStringLiteral(" = ") + FormatIntegerBlankZero(code), program_log::InSys("ErrDebug.dat"), true);
}
void LogDebugMessage(const QString& text) {
  AppendLogLine(text, program_log::InSys("DebugMess.dat"), true);
  if (ProgramLogGlobals().DiagnosticMode) ShowTranslatedError(text);
}

void AppendLogEntry(QString& log, const QString& text) {
  log += MakeBarField(LogDateTimeText() + QStringLiteral(" -> ") + GetLogUserTag() + text);
}

void AddModuleLog(int module, const QString& text, int code) {
  if (program_log::ValidModule(module)) program_log::AddEntry(module, text);
  if (code > 0) AddOptionsLog(text, code);
}

void AddModuleLogWithFile(int module, const QString&, const QString& text, int code) {
  // The entry goes to the module's log only.
  AddModuleLog(module, text, code);
}

void AddOptionsLog(const QString& text, int code) {
  if (text.isEmpty()) return;
  program_log::AddEntry(9, QStringLiteral("<%1> ").arg(code, 3, 10, QLatin1Char('0')) + text);
}

QString GetModuleLogText(int module) {
  return program_log::ValidModule(module) ? ProgramLogGlobals().ModuleLogs[module] : QString();
}
void SetModuleLogText(int module, const QString& text) {
  if (program_log::ValidModule(module)) ProgramLogGlobals().ModuleLogs[module] = text;
}

QString GetModuleLogFileName(int module) {
  static const char* const words[] = {"", "Anag", "Vend", "EstC", "PnMg", "PnCn", "Scad", "RtzM", "QtAt", "OpzS"};
  if (!program_log::ValidModule(module)) return QString();
  QString word = QString::fromLatin1(words[module]);
  if (module == 9) word += IntToTwoDigits(TodayYear());
  const QString name = KeepNameChars(QString::fromLatin1(program_log::ProgramFileName)) + QLatin1Char('_') + word +
                       QStringLiteral(".dat");
  return program_log::LogFileIn(WorkingFolders().ArchivesFolder.storedText(), name);
}

void FlushModuleLog(int module, QString& log) {
  if (log.isEmpty() || !program_log::ValidModule(module)) return;
  QString rest = log;
  QStringList lines;
  while (!rest.isEmpty()) lines.append(TakeBarField(rest));
  // A log that cannot be written stays in memory for the next flush.
  QFile file(GetModuleLogFileName(module));
  if (program_log::OpenForAppend(file) && program_log::WriteLines(file, lines)) log.clear();
}

void FlushAllModuleLogs() {
  for (int module = 1; module <= 9; ++module) FlushModuleLog(module, ProgramLogGlobals().ModuleLogs[module]);
}

QString GetStationLabel() {
  // Where users log in, the logs say who did it, not only at which station.
  if (IsAccessControlOn()) {
    if (const UserRecord* user = GetLoggedUser(); user && IsFilled(user->LoginName))
      return TrimControls(user->LoginName);
  }
  const WorkstationState& ws = WS();
  if (ws.MultiUserMode && IsFilled(ws.WorkstationUserName)) return ws.WorkstationUserName;
  return QStringLiteral("P.") + QString::number(ws.WorkstationUserCode);
}

QString GetLogUserTag() { return QStringLiteral(" - [") + GetStationLabel() + QStringLiteral("] "); }

}  // namespace core
