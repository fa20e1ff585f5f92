#pragma once
// The master archives of a new company: when the program starts on a data folder whose
// archives folder holds no archive at all, the clients, suppliers, articles and contacts
// archives are made with the program's default fields (the predefined fields of each layout;
// contacts: name, address and telephone), each with its help text, and empty record files.
#include <QString>

#include "storage/archive_types.h"

namespace core {

// True when the archives folder holds no record file and no schema file (or does not exist).
bool ArchivesFolderIsNew();
// Makes the archives folder and the four archives that are missing; false when one could not
// be written (reported by the archive engine).
bool CreateDefaultMasterArchives();
// Makes one archive of that kind with its default fields under the base name.
bool CreateDefaultArchive(storage::Tarchivio kind, const QString& baseName);

}  // namespace core
