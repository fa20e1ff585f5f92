#pragma once
// The system data ("Dati di Sistema") loaded and saved: the installation-wide options kept in
// wiSys.dat in SysFolder (this workstation's full set) and wiSysMul.dat in DocumentsFolder (the
// part all workstations of a data folder share, read after wiSys.dat so its values win). The
// values themselves are core/system_data_state.h; the line of every value is in the tables of
// core/system_data_table.h and docs/settings/wiSys.md.
#include <QString>

#include "core/system_data_state.h"
#include "core/tables_payment.h"

namespace core {

inline constexpr char kSystemDataFileName[] = "wiSys.dat";
inline constexpr char kSharedSystemDataFileName[] = "wiSysMul.dat";
inline constexpr int kSystemDataIncompleteAt = 163;  // a file of 163 lines or fewer is incomplete

// The default of every system data value (also in the other units' fields listed above).
void SetSystemDataDefaults();

// Sets the defaults, then reads wiSys.dat from SysFolder or the given file. Only for the default
// file: the warning for a missing file, the numeric-error report, the incompleteness error, the
// reading of 3Dir_Sys.dat and of wiSysMul.dat. Returns whether the file could be opened.
bool LoadSystemData(const QString& fileName = {});
// Writes wiSys.dat in SysFolder (backup copies when it was read), then 3Dir_Sys.dat and
// wiSysMul.dat. Returns whether wiSys.dat was written.
bool SaveSystemData();
// The attempts at a busy archive or network before the question: 3 on one computer, 6 plus
// "Tentativi aggiuntivi per verificare la disponibilità della rete" in a network. Set by the
// load of the default file and again when the system data dialog saves.
void ApplyNetworkRetryCount();
// "Non visualizzare più questo messaggio" on a system option: the system data are read again,
// the option cleared and the file saved.
void SwitchOffSystemOption(bool SystemDataState::*option);

// Reads wiSysMul.dat from DocumentsFolder over the values of wiSys.dat; nothing while
// ProgramClosing is set.
bool LoadSharedSystemData();
// Writes wiSysMul.dat in DocumentsFolder; nothing while ProgramClosing is set.
bool SaveSharedSystemData();

// Paths of the two files.
QString SystemDataPath();
QString SharedSystemDataPath();

}  // namespace core
