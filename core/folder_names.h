#pragma once
// How the program names its files: joining a folder and a name, folders given relative to the
// data folder (a folder text beginning with "." lies inside it: ".Archivi"), file extensions
// (the last "." among the last eight characters) and the standard Pdf and Xml sub-folders.
// Folder texts end with "/" here; a stored path written with "\" and a drive letter is read as
// a path of this machine (core/file_lookup.h), and both "\" and "/" separate folders when a
// path is taken apart. The library's WithTrailingBackslash is core::WithTrailingSlash.
#include <QString>

#include "core/working_folders.h"  // the folders the names are joined to, and their resolving

namespace core {

// Folders and paths.
QString JoinPath(const QString& folder, const QString& name);                 // blank name: warns, uses "Temp"
QString JoinPathUnlessQualified(const QString& folder, const QString& name);  // a name with a separator is kept
QString JoinPathIfNamed(const QString& folder, const QString& name);          // empty when name is blank
QString BuildFilePath(const QString& folder, const QString& name, const QString& extension);
QString JoinFolderName(const QString& folder, const QString& name);
QString InProgramFolder(const QString& name);
QString InOthersFolder(const QString& name);
QString InTempFolder(const QString& name);
QString InDataFolder(const QString& name);
QString InSysFolder(const QString& name);
QString ResolvedSysFolder();
QString FolderOfFileOrDefault(const QString& folder, const QString& fileName);  // start of file dialogs
QString SubFolder(const QString& folder, const QString& sub);
QString PdfSubFolder(const QString& folder);
QString XmlSubFolder(const QString& folder);
QString DocPdfSubFolder(const QString& folder);
QString FolderOfPath(const QString& path);         // without its trailing separator (a root keeps it)
QString BeforeLastBackslash(const QString& path);  // up to and including the last separator
QString FileNameOfPath(const QString& path);       // after the last separator or ":"
QString FileBaseName(const QString& path);         // file name without its extension
QString SafeFileStem(const QString& path);         // file name before its first ".", name chars only
QString KeepNameChars(const QString& text);        // A-Z a-z 0-9 blank "-" "_", trimmed
// A file name a person is given to read or keep (the "-> PDF" name proposed, a mail's attachment):
// name characters only, one blank between its words.
QString ReadableFileName(const QString& name);
QString CompactTitleName(const QString& text);  // default name of a field's value table
QString FileNameCutTo(const QString& path, int maxLength);

// Extensions.
int ExtensionDotPosition(const QString& name);  // from 1; 0 when none
QString FileExtension(const QString& name);     // without the dot
QString FileExtensionOrDefault(const QString& name, const QString& defaultExtension);
bool HasExtension(const QString& name, const QString& extension);
QString StripExtension(const QString& name);
QString ReplaceExtension(const QString& name, const QString& extension);  // empty when name blank
QString AddExtensionIfMissing(const QString& name, const QString& extension);
QString ChangeExtension(const QString& name, const QString& extension);  // the platform's rule

// Comparing and keeping folder texts.
bool SameFileName(const QString& a, const QString& b);  // ignoring case and surrounding blanks
QString ChooseExistingFolder(const QString& folder, const QString& fallback);
QString FolderOfPathOrDefault(const QString& path, const QString& defaultFolder);
// DataFolder + "Archivi" → ".Archivi" when relative; the one-argument form and FolderCompareKey
// are in core/working_folders.h.
QString MakeDataRelativeFolder(const QString& path, bool relative);
QString MakeDataRelativeFolderAlways(const QString& path);
QString GetViewerPageFile(const QString& path, const QString& tag);  // "Visualizza_" page of a viewer
QString GetFileTitleCapitalized(const QString& path);

// The joins above that read a folder against DataFolder, for a working folder
// (core/working_folders.h): the same results as for its stored text.
QString JoinPath(const WorkingFolder& folder, const QString& name);
QString JoinPathUnlessQualified(const WorkingFolder& folder, const QString& name);
QString JoinPathIfNamed(const WorkingFolder& folder, const QString& name);
QString BuildFilePath(const WorkingFolder& folder, const QString& name, const QString& extension);
QString SubFolder(const WorkingFolder& folder, const QString& sub);

}  // namespace core
