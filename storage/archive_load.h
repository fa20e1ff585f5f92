#pragma once
// The whole-archive load (schema, every record into the element list, options, predefined
// map), the compaction of the record file, and the reload of archives changed by another
// workstation.
#include <QString>

#include "storage/archive_types.h"

namespace storage {

bool LoadArchive(PArchivio archive, const QString& name, bool allowCompaction, bool showError);
// Rewrites the record file with only the live records, in list order. False when the file
// was not rewritten (the old records stay where they were).
bool RewriteArchiveFile(PArchivio archive);
// True when a load failed.
bool ReloadArchivesIfChanged(int kindSelector, bool freeFirst);
// True when every archive of the selector is in memory; otherwise "Archivio ... non trovato".
bool EnsureArchivesLoaded(int kindSelector);
QString GetArchiveGroupTitle(int kind);
// Whether a load that found `deleted` of `read` records would compact the file.
bool CompactionWanted(int deleted, int read, bool multiUser);

}  // namespace storage
