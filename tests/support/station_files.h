#pragma once
// The files of the data folder that using the program's windows may write without changing the
// company: its logs and notes, its scratch files, and the station's own memory.
#include <QString>

namespace testing_support {

// The logs any command writes, and the version the "About" window notes as seen.
bool IsLogOrNote(const QString& path);

// Besides: the program's scratch files (a search's results, a check's report, a preview, a copy of
// the mail settings), the mails' history, the stylesheets shown beside the e-invoices, the help
// pages (shipped, or the user's own copy), and the station's own memory in its system folder:
// where its windows stand, their columns, the choices each window remembers, its own language.
bool IsStationMemory(const QString& path);

}  // namespace testing_support
