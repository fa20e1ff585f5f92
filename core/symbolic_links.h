#pragma once
// Symbolic links met by the program's saves, copies and zips. A link in a data folder may lead
// anywhere somebody pointed it; the program follows one only where what it leads to lies inside
// the program's own folders: the installation's data folder (its Dati, Altri, Sys and Tmp
// folders) and the working folders the settings name (the company's, the cash book's, the PDF,
// exchange, e-invoice and fiscal printer folders). Anywhere else a save is refused and says so.
#include <QString>
#include <QStringList>

namespace core {

// True when path itself is a symbolic link (the link is not followed).
bool IsSymbolicLink(const QString& path);
// Where the link at path finally leads, every link on the way followed; for a link to a file
// that is not there, that file's path in its folder (the folder resolved). Empty when it leads
// nowhere that can be named (a loop, a folder that is not there).
QString LinkDestination(const QString& path);
// The program's folders, resolved: no blank folder and never the file system's root.
QStringList ProgramFolderRoots();
// True when the resolved path lies inside one of the program's folders, or inside `alsoInside`
// when that folder is given.
bool LiesInProgramFolders(const QString& resolvedPath, const QString& alsoInside = {});
// True when path is a symbolic link that leads nowhere that can be named or outside the
// program's folders (and outside `alsoInside`, when given).
bool LinkLeadsOutside(const QString& path, const QString& alsoInside = {});
// The save of path refused because it is a link leading outside the program's folders: logged
// and shown, naming the file and where it leads; nothing is written.
void ReportLinkedFileRefused(const QString& path);

}  // namespace core
