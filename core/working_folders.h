#pragma once
// The working folders every file of the program is joined to, and the installation state
// kept by the first-run marker D_Install.txt. Folder texts end with "/" (one written with "\"
// keeps its own final "\"). A working folder whose text begins with "." lies inside DataFolder
// (".Archivi/" is DataFolder + "Archivi/").
#include <QString>
#include <optional>

#include "core/state.h"

namespace core {

// A working folder as the settings keep it: inside DataFolder it is written relative to it
// (".Archivi/"), elsewhere as a full path. Its text is no path (the working directory would
// read ".Archivi/" as a folder of its own), so it has no "+": a file of the folder is named
// only by file() or by the joins of core/folder_names.h, which read the text against
// DataFolder. storedText() is for the settings file, captions and comparisons.
class WorkingFolder {
 public:
  WorkingFolder() = default;
  // Implicit: set from a settings text. A filled text gets its final "/" when it has no final
  // separator, so a working folder always ends with one, as every folder of the program does.
  WorkingFolder(const QString& stored);

  const QString& storedText() const { return stored_; }
  bool isBlank() const;
  // The folder as a path ending with "/"; a blank folder is DataFolder.
  QString path() const;
  // The file `name` of the folder.
  QString file(const QString& name) const;

  bool operator==(const WorkingFolder&) const = default;

 private:
  QString stored_;
};

struct WorkingFoldersState {
  // Base folders, set once at start.
  QString ProgramFolder;  // folder of the running program
  QString BaseFolder;     // where the installation's data lie (the data folder of this machine)
  QString OthersFolder;   // BaseFolder + "Altri/"
  QString DataFolder;     // BaseFolder + "Dati/"
  QString SysFolder;      // DataFolder + "Sys/": this workstation's own settings
  QString TempFolder;     // OthersFolder + "Tmp/"

  // Working folders (may begin with "." = inside DataFolder).
  WorkingFolder ServerFolder = QStringLiteral(".Archivi");  // "Cartella Server"
  WorkingFolder ArchivesFolder;                             // copies of ServerFolder made by SetWorkingFolders
  WorkingFolder DocumentsFolder;
  WorkingFolder DeadlinesFolder;
  WorkingFolder WarehouseJournalFolder;
  WorkingFolder StatementsFolder;
  WorkingFolder CashBookFolder;       // "Cartella prima nota"
  WorkingFolder MovementCodesFolder;  // copy of CashBookFolder
  WorkingFolder PdfFolder;            // "Cartella doc. in Pdf"
  WorkingFolder ExchangeFolder;       // "Cartella di scambio"
  WorkingFolder EInvoiceFolder;       // "Cartella Fatture El."
  WorkingFolder EInvoiceYearFolder;   // "Anno_" + the current document year inside EInvoiceFolder
  WorkingFolder FiscalPrinterFolder;  // "Cartella di Scambio dati con la stampante fiscale"
  int FolderLayoutMode = 0;           // 1 folders follow the server folder, 2 each on its own, 0 unknown

  // 0 not yet known; 1 D_Install.txt exists in DataFolder; 2 it does not (first run).
  int InstallationState = 0;
};

WorkingFoldersState& WorkingFolders();

// The base folders: ProgramFolder is the running program's folder; BaseFolder is baseFolder
// (the default data folder when empty). Dati/, Dati/Sys/ and Altri/ are made in a base folder
// that is still empty; when one of them is missing DataFolder, SysFolder and OthersFolder are
// all BaseFolder (flat layout) and TempFolder is BaseFolder + "Tmp/". Then ServerFolder is
// ".Archivi" and the working folders are set under it.
void SetProgramFolders(const QString& baseFolder = {});

// Sets the working folders: ServerFolder and its copies, CashBookFolder and its copy, PdfFolder,
// ExchangeFolder, EInvoiceFolder (each trimmed of blanks and control characters).
void SetWorkingFolders(const QString& server, const QString& cashBook, const QString& pdf, const QString& exchange,
                       const QString& xml);
// S = server + "/": SetWorkingFolders(S, S, S + "DocPdf/", S + "Pdf/", S + "Xml/").
void SetWorkingFoldersUnder(const QString& server);
// S = server + "/": SetWorkingFolders(S, S, S + "DocPdf/", exchange, S + "Xml/").
void SetWorkingFoldersWithExchange(const QString& server, const QString& exchange);
// The folders chosen from a picked server folder (exchange, Xml and DocPdf found beside it).
void SetWorkingFoldersFromServerFolder(const QString& server);

// A folder text read against DataFolder: one beginning with "." lies inside it (".Archivi" is
// DataFolder + "Archivi"); any other is a path of this machine (core/file_lookup.h).
QString ResolveDataRelativeFolder(const QString& folder);
QString ResolveDataRelativeFolder(const WorkingFolder& folder);
// ResolveDataRelativeFolder of a filled folder; DataFolder for a blank one.
QString FolderOrDataFolder(const QString& folder);
QString FolderOrDataFolder(const WorkingFolder& folder);

// A folder as stored in a settings file, read as a folder of this machine: "\" becomes "/";
// a path with a drive letter or a network share written by the Windows program is placed
// under DataFolder (the part after a "Dati" component, else the whole path without its drive).
QString LocalFolderFromStored(const QString& stored);
// A folder made relative to DataFolder where it lies under it ("." + the rest).
QString MakeDataRelativeFolder(const QString& folder);
// The part of `folder` (a path of this machine) inside `base`, ending as folder does ("" for base
// itself): found by the path, or, for a path that is not there, one left where `base` lay before
// it moved (a copy of the whole folder, a restore on another computer): base's own name in the
// path, what follows it a folder inside `base` now. Nothing when it is neither.
std::optional<QString> FolderPartInside(const QString& folder, const QString& base);
// A folder setting as read back from its file (LocalFolderFromStored first): a folder inside
// DataFolder relative to it, also one kept as a full path, before this data folder moved, under
// where it lay then (FolderPartInside); any other as it is. So a setting follows its data folder.
QString FolderSettingOf(const QString& stored);
// The key two folders are compared by: trimmed, upper-cased, with a trailing "/".
QString FolderCompareKey(const QString& folder);

// Determines InstallationState once from D_Install.txt in DataFolder; true when known as 1
// (the marker exists) or already determined.
bool EnsureInstallationState();
// Rewrites the marker with the single line "T:" + today's date; failures are ignored.
void WriteInstallMarker(const QString& path);
QString InstallMarkerPath();  // DataFolder + "D_Install.txt"

}  // namespace core
