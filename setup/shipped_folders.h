#pragma once
// The folders of data the program ships (the activity sets, the example companies), found where
// its shipped data are, and their whole copy into the data folder.
#include <QString>
#include <QStringList>

#include "core/text_file.h"

namespace setup {

// The shipped folder of that relative name ("examples/Arch_08", "ArchDef"), ending with "/";
// empty when the installation holds none.
QString FindShippedFolder(const QString& relative);

// Every file under `from`, subfolders too, copied into `to` through the checked copy, its syncs
// made as `sync` says; the names that could not be copied (empty when the copy is whole).
QStringList CopyFolderTree(const QString& from, const QString& to, core::FileSync sync);

}  // namespace setup
