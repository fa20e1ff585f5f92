#pragma once
// The check that follows every file operation: the operation leaves its result pending (0 ok,
// otherwise the file error number: 2 not found, 3 path not found, 5 access denied, 100 read
// fault, 101 write fault), and exactly one check takes it. Failures leave a trace line in the
// diagnostic log; nothing is shown. Also the decision whether a missing file may be created,
// and the wait between retries of shared-file operations.
#include <QString>

class QFileDevice;

namespace core {
class WriteOpening;
}

namespace core {

struct IOCheckState {
  int PendingIOResult = 0;  // result of the last file operation not yet checked
};
IOCheckState& IOCheckGlobals();

// Error numbers of the file operations.
inline constexpr int IOFileNotFound = 2;
inline constexpr int IOPathNotFound = 3;
inline constexpr int IOAccessDenied = 5;
inline constexpr int IOReadFault = 100;
inline constexpr int IOWriteFault = 101;

void SetIOResult(int code);
// The error number of the last operation on `file` (0 when it succeeded), left pending.
int RecordIOResult(const QFileDevice& file);
// The same after an opening for writing (core/write_opening.h): one the checks refused is access
// denied.
int RecordIOResult(const QFileDevice& file, const WriteOpening& opening);
int IOResult();  // takes the pending result, resetting it to 0

// Success when the pending result is 0; a non-empty label logs "@ read " + label + " Errore IO ".
bool CheckReadIOResult(const QString& label);
// Success when the pending result is 0 or 2 (a missing file is no failure for writers).
bool CheckWriteIOResult(const QString& label);

// Whether a file that failed to open may be created empty; asks label + " vuoto, lo creo?"
// unless silent.
bool AllowCreateMissingFile(int ioError, const QString& fileName, const QString& label, bool silent);

// Returns after that many seconds, running no window messages.
void WaitSeconds(double seconds);

}  // namespace core
