#pragma once
// The renaming and the duplication of a user archive's files and the copy of the fourth
// archive's selected elements into another archive field by field (TFormDuplicaArch). An
// archive already standing under the destination name is never overwritten: the user is asked
// and, when he agrees, it is kept under a free name of its own before the files move.
#include <QList>
#include <QString>
#include <vector>

#include "storage/archive_types.h"

namespace storage {

// The number is the one the main window's commands pass ("ShowArchiveDuplication(2)").
enum class DuplicationMode { Rename = 1, Duplicate = 2, CopyElements = 3 };

// The five files of origin renamed to destination; false (nothing moved) after a message.
bool RenameArchiveFiles(const QString& origin, const QString& destination);
// The files of origin copied to destination with a new archive number in the schema; the
// records too, or an empty record file of the same class. False (nothing written) after a
// message.
bool DuplicateArchiveFiles(const QString& origin, const QString& destination, bool withElements);

// OK of a renaming or a duplication (withElements: the form's check box): the files moved or
// copied, then the destination becomes the fourth archive, named after its file, of article
// type when a duplicated origin's name holds "ARTIC", its option files saved. False when
// nothing was done.
bool ConfirmArchiveDuplication(DuplicationMode mode, const QString& origin, const QString& destination,
                               bool withElements);

// One row of the correspondence of the copy: a destination field and the origin field copied
// into it (0 none).
struct ExportRow {
  int destinationField = 0;
  QString destinationText;  // name + " (" + length + ")"
  int originField = 0;
  QString originText;
};
// Each destination field with the origin field of the same name (case ignored), if any.
std::vector<ExportRow> BuildExportCorrespondence(PArchivio origin, PArchivio destination);
// The origin field's text for a number typed in the grid (empty when not a field).
QString ExportFieldText(PArchivio archive, int field);
// The destination's record made of an origin record's text, field by field along the rows.
QString RecordByCorrespondence(PArchivio origin, const QString& text, PArchivio destination,
                               const std::vector<ExportRow>& rows);
// Appends every selected element of origin to destination, field by field; sameCode keeps the
// origin's internal codes. The number of records written.
int ExportArchiveElements(PArchivio origin, PArchivio destination, const std::vector<ExportRow>& rows, bool sameCode);

}  // namespace storage
