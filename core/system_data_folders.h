#pragma once
// The folder file 3Dir_Sys.dat in DataFolder: the working folders and the folder layout mode,
// one per line, read after wiSys.dat and written with it.
#include "core/settings_file.h"

namespace core {

inline constexpr char kFolderFileName[] = "3Dir_Sys.dat";

// Lines: ServerFolder, CashBookFolder, PdfFolder, ExchangeFolder, FiscalPrinterFolder,
// EInvoiceFolder (a file may end after line 5), FolderLayoutMode (empty line for 0).
const SettingsTable& FolderFileTable();

QString FolderFilePath();  // DataFolder + "3Dir_Sys.dat"

// Reads the folder file and sets the working folders; an unreadable file changes nothing.
// Returns whether it was read.
bool Load3DirSys();
// Writes the folder file, with backup copies when wiSys.dat was read at start.
bool Save3DirSys();
// The lines Save3DirSys writes for the working folders in memory (a copy staged elsewhere).
QStringList FolderFileLines();

}  // namespace core
