#pragma once
// Every file of a folder with its bytes, and the folder put back as such a snapshot held it: a
// test runs two ways of writing the same thing from one starting point and compares the files.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace testing_support {

using FolderBytes = QMap<QString, QByteArray>;

// The files of the folder (not its subfolders) by name.
FolderBytes ReadFolderBytes(const QString& folder);
// Files made since the snapshot go, the others get its bytes back; false when one could not.
bool PutBackFolderBytes(const QString& folder, const FolderBytes& before);

// The files of the folder and of all its subfolders, by their path under it ("Sub/name").
FolderBytes ReadTreeBytes(const QString& folder);
// The same put back: files made since go, the others get the snapshot's bytes back (their
// subfolders made again); false when one could not.
bool PutBackTreeBytes(const QString& folder, const FolderBytes& before);
// The paths whose bytes differ between two snapshots, made and removed files included.
QStringList ChangedPaths(const FolderBytes& before, const FolderBytes& after);

}  // namespace testing_support
