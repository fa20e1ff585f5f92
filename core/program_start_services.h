#pragma once
// Services of the core's own company switch, users and access rights, and of the archive
// sort and integrity check, as the start and stop of the program call them. Until those parts
// of the program are built, the company switch and the setup forms reach the placeholder, the
// login and the access checks behave as with access control off, and the start-up's sort and
// check are skipped with a log line.
#include <QString>

#include "storage/archive_types.h"

namespace core {

// Results of the company switch.
enum class CompanySwitchResult { Closing, Switched, NotSwitched };

CompanySwitchResult SwitchCompany(bool atStart);
void OpenCompanySetup(bool firstStart, bool activityOnly);
// The login at start; true when the user may go on. With access control off it only writes
// its access-log line.
bool LoginUser(bool pause);
// Whether the access rights let the user into the module (1..26).
bool CheckModuleAccess(int module);
// One line of the access log.
void AppendAccessLogLine(const QString& text);
// Sorts the archive by two fields; interactive false: no dialog, a wait message only.
void SortArchive(storage::PArchivio archive, int firstField, int secondField, bool ascending,
                 bool interactive);
// The archive integrity check; onRequest false: the periodic check at start.
void RunArchiveIntegrityCheck(bool onRequest);
// Starts the remote-assistance program.
void StartRemoteAssistance();

}  // namespace core
