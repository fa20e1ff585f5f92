#pragma once
// The whole-archive load (schema, every record into the element list, options, predefined
// map), the compaction of the record file when it is due (storage/archive_compaction.h), and the reload of archives
// changed by another workstation.
#include <QString>
#include <vector>

#include "storage/archive_compaction.h"
#include "storage/archive_types.h"

namespace storage {

bool LoadArchive(PArchivio archive, const QString& name, bool allowCompaction, bool showError);
// True when a load failed.
bool ReloadArchivesIfChanged(int kindSelector, bool freeFirst);
// True when every archive of the selector is in memory; otherwise "Archivio ... non trovato".
bool EnsureArchivesLoaded(int kindSelector);
// After a schema was read or saved: the purchase-cost fields switched off in memory for a user
// without the right to see costs (articles), and the unit's case rule kept.
void ApplyPostSchemaAdjustments(PArchivio archive);
// The loaded archives of article type loaded again, so that their cost fields are shown or hidden
// for the user logged in now (the adjustment above, after a login while the program runs).
void ReloadArticleArchivesForLoggedUser();
// The fields about to be stored for the archive: while its cost fields are hidden from the
// logged-in user, they keep the activation the stored schema gives them.
// `sourceOf`, when given, names for each field of `fields` the archive's field it comes from (a
// changed layout; 0 for a new field).
void KeepStoredCostFieldActivation(PArchivio archive, TINF_CAMPI& fields, const std::vector<int>& sourceOf = {});
QString GetArchiveGroupTitle(int kind);
// Whether a load that found `deleted` of `read` records would compact the file.
bool CompactionWanted(int deleted, int read, bool multiUser);

}  // namespace storage
