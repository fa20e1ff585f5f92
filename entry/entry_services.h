#pragma once
// The occasional shortening of the log files, run by the main window when it is shown.

namespace entry {

// With a chance of 10 in 300, and never on a secondary station in network mode, trims the
// error list, the module logs and the access log that passed their size limits.
void RotateLogsAtStart();

}  // namespace entry
