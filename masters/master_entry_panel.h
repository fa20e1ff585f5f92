#pragma once
// What the master-record form shows around its grid: the pages "Pg1".."Pg5" that group the
// fields, the help panel ("dato", "help", "info", "note") and its labels, and the comment of a
// value taken from the field's table.
#include <QList>
#include <QString>
#include <array>

#include "masters/master_entry_options.h"

namespace masters {

// The grid rows shown on each page 1..5 (index 0 unused), in entry-form order.
struct FieldPages {
  std::array<QList<int>, 6> rows;
  bool used = false;  // some field has a page
};
FieldPages MasterFieldPages(storage::PArchivio archive, const QList<int>& gridFields);
// Page i's tab is shown: its flag is set and it has fields.
bool MasterPageShown(storage::PArchivio archive, const FieldPages& pages, int page);

// The field's help text ("#" as blanks) and " [n]".
QString FieldHelpLabel(storage::PArchivio archive, int field);
// The comment of the value in the field's table, empty when none.
QString FieldTableComment(storage::PArchivio archive, int field, const QString& value);
// Under the panel: the table comment of the value, or the field's formula.
QString FieldTableLabel(storage::PArchivio archive, int field, const QString& value);
// The field's help file: "Help/" + its information name + ".rtf" beside the program.
QString FieldHelpFilePath(storage::PArchivio archive, int field);
// "info": the fields with information to show, name and value (HTML).
QString MasterInfoHtml(storage::PArchivio archive);
// "note": the element's notes, in modify and view mode only.
QString MasterNotesText(storage::PArchivio archive);

}  // namespace masters
