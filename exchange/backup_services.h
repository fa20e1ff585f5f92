#pragma once
// The periodic backup as the program core starts it: at start, at exit and at the set time.

namespace exchange {

// One run of the periodic backup; onRequest false: automatic, only when the backup settings
// allow it and it is due.
void RunPeriodicBackup(bool onRequest);

}  // namespace exchange
