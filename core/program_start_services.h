#pragma once
// Services of the archive sort and integrity check and of remote assistance, as the start and
// stop of the program call them. Until those parts of the program are built they reach the
// placeholder; the start-up's sort and check are skipped with a log line.
#include <QString>

#include "storage/archive_types.h"

namespace core {

// Sorts the archive by two fields; interactive false: no dialog, a wait message only.
void SortArchive(storage::PArchivio archive, int firstField, int secondField, bool ascending,
                 bool interactive);
// The archive integrity check; onRequest false: the periodic check at start.
void RunArchiveIntegrityCheck(bool onRequest);
// Starts the remote-assistance program.
void StartRemoteAssistance();

}  // namespace core
