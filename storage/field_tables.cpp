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

// The tables of the "Tabelle" menu are kept there: a user who may change the archive they
// belong to.
bool MayKeepTablesOf(PArchivio archive) {
  return archive != nullptr && core::CheckModuleAccess(core::GetArchiveAccessModule(archive->TipoArc7), true, true);
}

}  // namespace field_tables

bool FieldHasTable(PArchivio archive, int predefinedField) {
  return !field_tables::TableOfPredefinedField(archive, predefinedField).isEmpty();
}

void PickFieldTableValue(PArchivio archive, const QString& initial, bool chooseMode, int predefinedField,
                         QString& result) {
  result.clear();
  const QString table = field_tables::TableOfPredefinedField(archive, predefinedField);
  if (table.isEmpty()) return;
  const int field = GetPredefinedFieldNumber(archive, predefinedField);
  core::PickTableValueFirstField({.title = archive->DatiCampi[std::size_t(field)].NomeCampo,
                                  .tableName = table,
                                  .initial = initial,
                                  .chooseMode = chooseMode},
                                 result);
}

QString GetFieldTableValueList(PArchivio archive, int predefinedField) {
  core::ValueTablesState& s = core::ValueTables();
  s.TableValueList.clear();
  const QString table = field_tables::TableOfPredefinedField(archive, predefinedField);
  if (!table.isEmpty()) core::LoadTableValueList(table);
  return s.TableValueList;
}

void ShowFieldTable(PArchivio archive, int predefinedField) {
  if (!field_tables::MayKeepTablesOf(archive)) return;
  QString result;
  if (core::SystemData().SinglePaymentDeadlineTable && field_tables::IsPaymentFieldOfParty(archive, predefinedField)) {
    ChooseFromPaymentTable(QString(), result);
    return;
  }
  PickFieldTableValue(archive, QString(), false, predefinedField, result);
}

void PickDeadlineCode(const QString& initial, bool chooseMode, PArchivio archive, QString& result) {
  if (core::SystemData().SinglePaymentDeadlineTable) {
    ChooseFromPaymentTable(initial, result);
    return;
  }
  QString table = field_tables::TableOfPredefinedField(archive, kPartyDeadlineCode);
  if (table.isEmpty()) table = QStringLiteral("ScadFat1");
  core::PickTableValueFirstField({.title = QStringLiteral("Codice Scadenze"),
                                  .tableName = table,
                                  .initial = initial,
                                  .deadlineMode = true,
                                  .chooseMode = chooseMode},
                                 result);
}

void ShowDeadlineCodeTable(const QString& initial, PArchivio archive) {
  if (!field_tables::MayKeepTablesOf(archive)) return;
  QString result;
  PickDeadlineCode(initial, false, archive, result);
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
