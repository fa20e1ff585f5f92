#pragma once
// The compaction of an archive's record file: the live records are written in list order to a
// temporary file beside it (".A1C"), read back and checked, the record file is kept as the
// backup ".Sr<digit>" and the checked file is renamed over it in one step. At every moment the
// record file on disk is complete (the old one or the new one), so a compaction cut short by a
// crash or a kill never loses a record. The load calls RecoverInterruptedCompaction first.
#include <QString>
#include <functional>
#include <vector>

#include "storage/archive_types.h"

namespace storage {

// Rewrites the record file with only the live records, in list order. False when the file
// was not rewritten (the old records stay where they were, the list unchanged).
bool RewriteArchiveFile(PArchivio archive);

// Whether the disk holds the compacted copy of the live records (their room is reserved in the
// temporary file and given back). A compaction the load would start by itself is skipped when
// it does not: nothing is lost, and the error log says so once a run for each archive.
bool CompactionHasRoom(PArchivio archive);

// A whole-file rewrite of the record file through the same checked temporary file: the
// elements in another order, their texts changed, a new record class, and a step that runs
// once the new file is checked and the old one kept, before it is replaced (a changed schema
// saved there goes with the records; its undo runs when the replacement then fails).
struct RecordFileRewrite {
  std::vector<PuntElem> order;                        // empty: the list's order
  int recordClass = -1;                               // -1: the archive's class
  std::function<QString(const QString&)> changeText;  // empty: every text kept
  std::function<bool()> beforeReplace;                // false: nothing is replaced
  std::function<void()> undoBeforeReplace;            // after beforeReplace, when the rename failed
};
bool RewriteArchiveFileWith(PArchivio archive, const RecordFileRewrite& how);

// The steps of a rewrite at which a test may make it fail.
enum class RewriteStep { Write, Check, Backup, BeforeReplace, Replace };
// For tests: asked at each step; false makes that step fail as a full disk would.
void SetRewriteFaultHook(std::function<bool(RewriteStep)> hook);

// A file kept under a second name (a hard link, else a copy); false when it could not be.
bool KeepFileAs(const QString& path, const QString& keptPath);
// The same path with its extension replaced ("CLIENTI.A1R", "Sr3" -> "CLIENTI.Sr3").
QString PathWithExtension(const QString& path, const QString& extension);

// Where a layout change keeps the old schema until its new record file is in place.
QString KeptSchemaPath(const QString& recordFilePath);

// The temporary file a compaction of the record file writes first.
QString CompactionTempPath(const QString& recordFilePath);

// Before a load: a temporary file left by an interrupted compaction is removed when the record
// file is there (it is then the complete copy), and the schema kept by a layout change cut
// short goes back; with no record file beside it, nothing is touched and the error names both
// files. False when the load must not go on.
bool RecoverInterruptedCompaction(const QString& recordFilePath);

// For tests: called at each step of a compaction (every 1000 records written, once they are
// durable, after the check, after the backup, after the rename), so a test can stop a worker process at any of them.
void SetCompactionStepHook(std::function<void()> hook);

}  // namespace storage
