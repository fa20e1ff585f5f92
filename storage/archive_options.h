#pragma once
// The two option files of an archive: the shared ".DAT" in the archives folder (what every
// workstation agrees on) and the local "_m.Dat" in the Sys folder (how this workstation
// searches and shows the archive, with its recent search texts).
#include <QString>

#include "storage/archive_types.h"

namespace storage {

QString SharedOptionsFilePath(PArchivio archive);
QString LocalOptionsFilePath(PArchivio archive);

void LoadArchiveOptions(PArchivio archive);
void LoadArchiveSharedOptions(PArchivio archive);
bool SaveArchiveSharedOptions(PArchivio archive);
bool SaveArchiveOptions(PArchivio archive);
bool SaveAllArchiveOptions(PArchivio archive);

}  // namespace storage
