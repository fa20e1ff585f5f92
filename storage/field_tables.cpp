// The value tables of archive fields over the core's value tables.
#include "storage/field_tables.h"

#include <QFileInfo>

#include "core/access_rights.h"
#include "core/library_routines.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "storage/archive_structure_services.h"
#include "storage/field_access.h"
#include "storage/master_file_hooks.h"
#include "storage/predefined_field_numbers.h"

namespace storage {

namespace field_tables {

// The table name of the field the archive maps the predefined field to; empty when none.
QString TableOfPredefinedField(PArchivio archive, int predefinedField) {
  if (archive == nullptr) return {};
  const int field = GetPredefinedFieldNumber(archive, predefinedField);
  if (field < 1 || field > archive->Arita) return {};
  return core::TrimControls(archive->DatiCampi[std::size_t(field)].NFTAB);
}

// With one table for payments and deadlines, the clients' and suppliers' payment fields open it.
bool IsPaymentFieldOfParty(PArchivio archive, int predefinedField) {
  const bool clients = archive == ClientsArchive(), suppliers = archive == SuppliersArchive();
  if (!clients && !suppliers) return false;
  const int field = GetPredefinedFieldNumber(archive, predefinedField);
  if (field < 1) return false;
  const int payments[] = {19, suppliers ? 29 : 37, suppliers ? 53 : 66};
  for (int p : payments)
    if (GetPredefinedFieldNumber(archive, p) == field) return true;
  return false;
}

// What the "Tabelle" menu may do with the tables of an archive: a user who may change the archive
// keeps them, one with "No modifica" looks at them without changing them, any other is refused.
core::ModuleAccess TablesAccessOf(PArchivio archive) {
  if (archive == nullptr) return core::ModuleAccess::Refused;
  return core::CheckModuleOpening(core::GetArchiveAccessModule(archive->TipoArc7), true);
}

void PickFieldTable(PArchivio archive, const QString& initial, bool chooseMode, int predefinedField, bool readOnly,
                    QString& result) {
  result.clear();
  const QString table = TableOfPredefinedField(archive, predefinedField);
  if (table.isEmpty()) return;
  const int field = GetPredefinedFieldNumber(archive, predefinedField);
  core::PickTableValueFirstField({.title = archive->DatiCampi[std::size_t(field)].NomeCampo,
                                  .tableName = table,
                                  .initial = initial,
                                  .chooseMode = chooseMode,
                                  .readOnly = readOnly},
                                 result);
}

// The one payments window in place of a table, from the "Tabelle" menu. It has no look-only mode,
// so it stays closed to a user who may not change it.
void ShowPaymentTableOf(PArchivio archive, core::ModuleAccess access, const QString& initial) {
  if (access == core::ModuleAccess::ReadOnly) {
    core::ShowModuleAccessRefusal(core::GetArchiveAccessModule(archive->TipoArc7));
    return;
  }
  QString result;
  ChooseFromPaymentTable(initial, result);
}

void PickDeadlineTable(const QString& initial, bool chooseMode, PArchivio archive, bool readOnly, QString& result) {
  QString table = TableOfPredefinedField(archive, kPartyDeadlineCode);
  if (table.isEmpty()) table = QStringLiteral("ScadFat1");
  core::PickTableValueFirstField({.title = QStringLiteral("Codice Scadenze"),
                                  .tableName = table,
                                  .initial = initial,
                                  .deadlineMode = true,
                                  .chooseMode = chooseMode,
                                  .readOnly = readOnly},
                                 result);
}

}  // namespace field_tables

bool FieldHasTable(PArchivio archive, int predefinedField) {
  return !field_tables::TableOfPredefinedField(archive, predefinedField).isEmpty();
}

void PickFieldTableValue(PArchivio archive, const QString& initial, bool chooseMode, int predefinedField,
                         QString& result) {
  field_tables::PickFieldTable(archive, initial, chooseMode, predefinedField, false, result);
}

QString GetFieldTableValueList(PArchivio archive, int predefinedField) {
  core::ValueTablesState& s = core::ValueTables();
  s.TableValueList.clear();
  const QString table = field_tables::TableOfPredefinedField(archive, predefinedField);
  if (!table.isEmpty()) core::LoadTableValueList(table);
  return s.TableValueList;
}

void ShowFieldTable(PArchivio archive, int predefinedField) {
  const core::ModuleAccess access = field_tables::TablesAccessOf(archive);
  if (access == core::ModuleAccess::Refused) return;
  if (core::SystemData().SinglePaymentDeadlineTable && field_tables::IsPaymentFieldOfParty(archive, predefinedField)) {
    field_tables::ShowPaymentTableOf(archive, access, QString());
    return;
  }
  QString result;
  field_tables::PickFieldTable(archive, QString(), false, predefinedField, access == core::ModuleAccess::ReadOnly,
                               result);
}

void PickDeadlineCode(const QString& initial, bool chooseMode, PArchivio archive, QString& result) {
  if (core::SystemData().SinglePaymentDeadlineTable) {
    ChooseFromPaymentTable(initial, result);
    return;
  }
  field_tables::PickDeadlineTable(initial, chooseMode, archive, false, result);
}

void ShowDeadlineCodeTable(const QString& initial, PArchivio archive) {
  const core::ModuleAccess access = field_tables::TablesAccessOf(archive);
  if (access == core::ModuleAccess::Refused) return;
  if (core::SystemData().SinglePaymentDeadlineTable) {
    field_tables::ShowPaymentTableOf(archive, access, initial);
    return;
  }
  QString result;
  field_tables::PickDeadlineTable(initial, false, archive, access == core::ModuleAccess::ReadOnly, result);
}

void PickQuickSearchValue(PArchivio archive, const QString& initial, QString& result) {
  const QString standard = QStringLiteral("RicRapid");
  QString table = standard;
  if (archive != nullptr) {
    const int field = archive->DAT.iNcRicRapd;
    if (field >= 1 && field <= archive->Arita && core::IsFilled(archive->DatiCampi[std::size_t(field)].NFTAB))
      table = core::TrimControls(archive->DatiCampi[std::size_t(field)].NFTAB);
  }
  // A table of its own starts as a copy of the standard phrases.
  if (core::TrimUpper(table) != core::TrimUpper(standard)) {
    const QString own = core::ValueTableFilePath(table, false);
    const QString shared = core::ValueTableFilePath(standard, false);
    if (!QFileInfo::exists(own) && QFileInfo::exists(shared)) core::CopyTextFile(shared, own);
  }
  core::ShowValueTable({.title = QStringLiteral("Ricerca Rapida"),
                        .columnTitle = QStringLiteral("Visualizzare nella Ricerca Rapida solo ..."),
                        .tableName = table,
                        .initial = initial,
                        .bigRows = true},
                       result);
}

}  // namespace storage
