#pragma once
// The integrity check of the archives that the main window and the start of the program call:
// the master archives (storage/archive_integrity.h) and the document files of the chosen years,
// through the check's window; the start-up's periodic check is skipped with a log line while no
// window is installed.

namespace documents {

// onRequest false: the periodic check at start.
void RunArchiveIntegrityCheck(bool onRequest);

}  // namespace documents
