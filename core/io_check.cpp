// The result checks that follow every file operation, the decision whether a missing file may
// be created, and the wait between retries of shared-file operations.
#include "core/io_check.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QThread>

#include "core/clock.h"
#include "core/messages.h"
#include "core/program_log.h"
#include "core/state.h"
#include "core/translation.h"
#include "core/workstation_state.h"
#include "core/write_opening.h"

namespace core {

IOCheckState& IOCheckGlobals() { return StateOf<IOCheckState>(); }

void SetIOResult(int code) { IOCheckGlobals().PendingIOResult = code; }

int RecordIOResult(const QFileDevice& file) {
  int code = 0;
  switch (file.error()) {
    case QFileDevice::NoError: code = 0; break;
    case QFileDevice::ReadError: code = IOReadFault; break;
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError: code = IOWriteFault; break;
    default: {
      // An open that failed: tell a missing file from a missing folder and a refusal.
      const QFileInfo info(file.fileName());
      if (info.exists())
        code = IOAccessDenied;
      else if (!info.absoluteDir().exists())
        code = IOPathNotFound;
      else
        code = IOFileNotFound;
    }
  }
  SetIOResult(code);
  return code;
}

int RecordIOResult(const QFileDevice& file, const WriteOpening& opening) {
  if (!opening.refused()) return RecordIOResult(file);
  SetIOResult(IOAccessDenied);
  return IOAccessDenied;
}

int IOResult() {
  const int code = IOCheckGlobals().PendingIOResult;
  IOCheckGlobals().PendingIOResult = 0;
  return code;
}

namespace io_check {

bool Check(const QString& kind, const QString& label, bool missingIsSuccess) {
  const int code = IOResult();
  const bool ok = code == 0 || (missingIsSuccess && code == IOFileNotFound);
  if (!ok && !label.isEmpty()) LogIOError(kind + label + QStringLiteral(" Errore IO "), code);
  return ok;
}

}  // namespace io_check

bool CheckReadIOResult(const QString& label) { return io_check::Check(QStringLiteral("@ read "), label, false); }

bool CheckWriteIOResult(const QString& label) { return io_check::Check(QStringLiteral("@ write "), label, true); }

bool AllowCreateMissingFile(int ioError, const QString& fileName, const QString& label, bool silent) {
  // A shared file is created only when the failure was a missing file.
  if (WS().MultiUserMode && ioError != IOFileNotFound) return false;
  if (QFileInfo::exists(fileName)) return false;
  if (silent) return true;
  return AskYesNo(label + TranslateText(QStringLiteral(" vuoto, lo creo?")));
}

void WaitSeconds(double seconds) {
  if (seconds <= 0) return;
  const qint64 ms = qint64(seconds * 1000);
  // A fixed clock (tests) moves on at once instead of waiting.
  if (IsClockFixed()) {
    AdvanceClock(ms);
    return;
  }
  QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace core
