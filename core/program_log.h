#pragma once
// The program's logs: the one line appender that never fails loudly, the error log, the
// archive-error log, the diagnostic logs, and the operation logs of the nine modules kept in
// memory and written to one file per module past 3000 characters and when the program closes.
// The logs lie in the working folders (Sys, temporary and archives folder); while a folder is
// not set its logs are not written.
#include <QString>

namespace core {

struct ProgramLogState {
  QString LastLogTime;          // date-time text of the latest AppendLogLine
  bool DiagnosticMode = false;  // writes ErrDebug.dat and ErrDebug3.dat, shows debug messages
  QString ModuleLogs[10];       // in-memory logs of modules 1..9 ('|' fields); [0] unused
};
ProgramLogState& ProgramLogGlobals();

// The date-time text of the logs: "dd/MM/yyyy HH:mm:ss" of the current moment.
QString LogDateTimeText();

// Appends one line (CR LF ended) to a text file, creating it; with withTimestamp the line is
// the date-time text + " - " + text. A file that can be neither opened nor created is skipped.
void AppendLogLine(const QString& text, const QString& fileName, bool withTimestamp);

QString GetErrorLogFile();               // ErrorNumGlobal.tmp in the Sys folder
void LogErrorLine(const QString& text);  // one dated line, line breaks made blanks
QString GetArchiveErrorLogFile();        // ErrArch.txt in the temporary folder
void LogArchiveError(const QString& text);
void LogArchiveErrorDiagnostic(const QString& text);  // ErrDebug3.dat, diagnostic mode only
void LogIOError(const QString& text, int code);       // ErrDebug.dat, diagnostic mode only
void LogDebugMessage(const QString& text);            // DebugMess.dat; shown in diagnostic mode

// Module logs, modules 1..9 (9 is the options log).
void AppendLogEntry(QString& log, const QString& text);
void AddModuleLog(int module, const QString& text, int code);
void AddModuleLogWithFile(int module, const QString& logFileName, const QString& text, int code);
void AddOptionsLog(const QString& text, int code);  // "<" + code in 3 digits + "> " + text
QString GetModuleLogText(int module);
void SetModuleLogText(int module, const QString& text);
QString GetModuleLogFileName(int module);
void FlushModuleLog(int module, QString& log);
void FlushAllModuleLogs();
QString GetStationLabel();
QString GetLogUserTag();  // " - [" + label + "] "

}  // namespace core
