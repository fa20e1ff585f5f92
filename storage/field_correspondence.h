#pragma once
// The correspondence of an archive's fields with the predefined fields (TFormArchNm): one row
// per predefined number with the archive field linked to it by name, the search that links
// fields of similar names, and the save of the names, which rebuilds the map.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/grid_utilities.h"
#include "storage/archive_types.h"

namespace storage {

inline const QString kNoFieldText = QStringLiteral("   < Nessuno >");

struct CorrespondenceRow {
  int predefined = 0;
  QString predefinedText;  // the default name, after " * " when the archive has no field for it
  QString archiveField;    // the linked name, or kNoFieldText
  bool unassigned() const { return predefinedText.contains(QStringLiteral(" * ")); }
};

std::vector<CorrespondenceRow> CorrespondenceRows(PArchivio archive);
// kNoFieldText, then the names of the archive's fields in field order.
QStringList ArchiveFieldChoices(PArchivio archive);
// The unassigned rows' texts, or "Nessuno".
QStringList MissingCorrespondences(const std::vector<CorrespondenceRow>& rows);
QString CorrespondenceGroupCaption(const std::vector<CorrespondenceRow>& rows);
// Links the unassigned rows (every row with allRows) to the field of the same name, else of
// the same letters and digits in capitals; the number of rows changed.
int SearchCorrespondences(PArchivio archive, std::vector<CorrespondenceRow>& rows, bool allRows);
QString SearchResultText(int changed);
// The colours of a cell of the table (rows from 1): an unassigned row red on light red; otherwise
// the archive field navy, on a grey-green where its name is not the predefined one's letters and
// digits, and the rows white and the sales grid's colour in turn.
core::GridCellColours CorrespondenceCellColours(const std::vector<CorrespondenceRow>& rows,
                                                const core::GridCellPlace& place, int evenRowColour);
// The names of the rows become the archive's names for the predefined fields, saved and
// reloaded (the map follows); logged with the form's caption.
void SaveCorrespondences(PArchivio archive, const std::vector<CorrespondenceRow>& rows, const QString& caption);

}  // namespace storage
