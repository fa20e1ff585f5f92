#pragma once
// Parameter files: opening a settings file for reading (with retries and the Old copy),
// writing it whole with its backup copies, and the file-copy routines used across the program.
#include <QString>
#include <QStringList>

#include "core/settings_file.h"

namespace core {

// What one settings file's last load found; the next save reads it.
struct SettingsFileStatus {
  bool wasRead = false;           // the file itself (not its Old copy) was read: backups on save
  bool opened = false;            // the file or its Old copy was read
  bool unreadableAtLoad = false;  // the file was there but could not be read: never overwritten
                                  // without the user's consent
  bool incomplete = false;        // the file ended at or before its completeness line
  bool numericError = false;      // a numeric line could not be read
  QString lastBadText;            // the last numeric text that could not be read
  int badLine = 0;                // the first line that could not be read as its kind (from 1)
  QString badLineName;            // its setting's name
  QString badLineText;            // its text
  int lineCount = 0;              // lines in the file that was read
};

// Up to 4 attempts on the file, then up to 4 on its Old copy. wasRead says the file itself
// was read. When neither opens, warn is set and the installation is known (state 1), the
// warning "Attenzione! File parametri "<name>" non trovato" is shown.
// Returns whether the file or its copy was read; lines holds its lines.
bool OpenParameterFileForRead(const QString& path, bool warn, QStringList& lines, bool& wasRead,
                              bool* unreadable = nullptr);

// Writes the lines through a temporary file and a rename (up to 4 attempts); with makeBackup
// the file there is copied to its Old and to one random Sv0..Sv9 copy once the new contents
// are whole on disk, just before the rename, so a failed save (a full disk) leaves the file and
// every copy exactly as they were. A failure is reported ("Impossibile scrivere il file ...").
// Returns whether the file was written.
bool OpenParameterFileForWrite(const QString& path, bool makeBackup, const QStringList& lines);

// Copies the file, when it exists, to its Old copy and to one Sv0..Sv9 copy; each copy is
// replaced whole or not at all. False when a copy could not be written.
bool BackupParameterFile(const QString& path);

// The same path with its extension replaced ("wiSys.dat" -> "wiSys.Old").
QString ParameterFileCopyName(const QString& path, const QString& extension);

// Loads a settings file by its table: state must already hold the defaults. Lines past the end
// keep them. incompleteAtOrBefore > 0 marks a file of that many lines or fewer as incomplete.
// Returns whether the file (or its Old copy) was read.
bool LoadSettingsFile(const SettingsTable& table, void* state, const QString& path, bool warn, int incompleteAtOrBefore,
                      SettingsFileStatus& status);

// Saves a settings file by its table, with backup copies when the last load read the file
// (SettingsBackups::None: never, for a number a posting saves with itself). A file that was there
// but could not be read at load time is overwritten only when the user agrees. Returns whether
// the file was written.
enum class SettingsBackups { WhenRead, None };
bool SaveSettingsFile(const SettingsTable& table, const void* state, const QString& path, SettingsFileStatus& status,
                      SettingsBackups backups = SettingsBackups::WhenRead);

// The numeric-error report of a loaded default file, once for the file, naming the first line
// that could not be read: "Dati numerici errati -> <file> riga <n> (<name>) [<text>]".
void ReportSettingsNumericErrors(const SettingsFileStatus& status, const QString& fileName);

// Copies source over destination (CopyWholeFile): false when the copy is not whole, the
// destination then as it was. Nothing is shown: a caller whose copy matters tells the user.
bool CopyFileOverwriting(const QString& source, const QString& destination);
// CopyFileOverwriting, then for the extensions Arc, Dat, Key, Rec, Tab a second copy whose
// extension has its third letter replaced by '-' (Ar-, Da-, Ke-, Re-, Ta-).
void CopyDataFile(const QString& source, const QString& destination);

// Copies the running program beside itself, named after its file date.
void BackupProgramExecutable();

}  // namespace core
