// The help tables, information files and value tables of the field properties.
#include "storage/field_property_files.h"

#include <QFileInfo>

#include "core/help_files.h"
#include "core/rich_text_viewer_hook.h"
#include "core/text_file.h"
#include "core/value_tables.h"
#include "storage/master_file_hooks.h"

namespace storage {

// The lookup scans the table by column number, so kPropFormat gives "ArchDtArr.tab" with its
// title, while a column without an entry falls through to the empty result.
FieldPropertyHelpTable HelpTableOfColumn(int column) {
  struct Entry {
    int column;
    const char* shortName;
    const char* title;
  };
  static const Entry kTables[] = {
      {kPropKind, "Num", "Tipo Campo"},
      {kPropFormat, "Arr", "Arrotondamento da applicare"},
      {kPropCase, "Tras", "Trasformazione automatica del Campo"},
      {kPropEdit, "Mod", "Tipo modifiche del Campo"},
      {kPropFormula, "Form", "Formule associate al Campo"},
  };
  for (const Entry& e : kTables)
    if (e.column == column)
      return {QStringLiteral("ArchDt") + QLatin1String(e.shortName) + QStringLiteral(".tab"),
              QString::fromUtf8(e.title)};
  // PickPropertyValueFromTable tests for this empty table name and then hands the cell back
  // unchanged.
  return {};
}

void InstallFieldPropertyHelpTable(const QString& tableName) {
  const QString installed = core::ValueTableFilePath(tableName, false);
  // A copy already installed is never overwritten, so values added to it survive later picks.
  if (QFileInfo::exists(installed)) return;
  // The company's own copy, which the window may edit, is taken from the one shipped.
  const QString shipped = core::GetHelpFolderFile(tableName);
  if (QFileInfo(shipped).isFile()) core::CopyWholeFile(shipped, installed);
}

QString PickPropertyValueFromTable(int column, const QString& cell) {
  const FieldPropertyHelpTable table = HelpTableOfColumn(column);
  if (table.tableName.isEmpty()) return cell;
  // Installing comes before the picker opens, so that a first use already finds the shipped
  // values.
  InstallFieldPropertyHelpTable(table.tableName);
  QString result;
  core::PickTableValueFirstField(
      {.title = table.title, .columnTitle = table.title, .tableName = table.tableName, .initial = cell}, result);
  return result;
}

void EditFieldInformationFile(const QStringList& row) {
  // QStringList::value gives an empty string past the end of the list, so a row that is too short
  // counts as one naming no file.
  const QString info = row.value(kPropInfo).trimmed();
  if (info.isEmpty()) return;
  core::OpenHelpFolderPage(QStringLiteral("Help campo: ") + row.value(kPropName),
                           core::GetHelpFolderFile(info + QStringLiteral(".rtf")));
}

void EditFieldValueTable(PArchivio archive, int field, const QStringList& row) {
  const QString table = row.value(kPropTable).trimmed();
  if (table.isEmpty()) return;
  QString unused;
  // The table name comes from the row being edited, not from the archive's field description, so a
  // name typed but not yet saved is the one opened; the field number serves just for the category
  // list.
  core::PickTableValue({.title = row.value(kPropName),
                        .tableName = table + QStringLiteral(".tab"),
                        .chooseMode = false,
                        .category = CategoryListOfField(archive, field, true)},
                       unused);
}

}  // namespace storage
