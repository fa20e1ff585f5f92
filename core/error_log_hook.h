#pragma once
// The error log that every error message leaves a line in. The log is one of the program's logs
// (core/program_log.h), which stand above the messages (they find their files in the working
// folders and show a message themselves), so they install the writer at start
// (core::RegisterSeams, core/core_seams.cpp); until one is installed an error leaves no line.
#include <QString>
#include <functional>

namespace core {

using ErrorLogWriter = std::function<void(const QString& text)>;
// Not part of the reset state: the writer stays installed for the whole run.
void InstallErrorLogWriter(ErrorLogWriter writer);
bool ErrorLogWriterInstalled();

// The line of an error shown to the user, into the installed error log.
void WriteErrorLogLine(const QString& text);

}  // namespace core
