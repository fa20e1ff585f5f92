// The installed error log writer, or none.
#include "core/error_log_hook.h"

namespace core {

namespace {

ErrorLogWriter& InstalledErrorLogWriter() {
  static ErrorLogWriter writer;  // installed once for the run
  return writer;
}

}  // namespace

void InstallErrorLogWriter(ErrorLogWriter writer) { InstalledErrorLogWriter() = std::move(writer); }
bool ErrorLogWriterInstalled() { return bool(InstalledErrorLogWriter()); }

void WriteErrorLogLine(const QString& text) {
  if (const ErrorLogWriter& writer = InstalledErrorLogWriter()) writer(text);
}

}  // namespace core
