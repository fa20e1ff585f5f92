// Size and colour variants saved from the master-record form.
#include "masters/master_entry_variants.h"

#include "core/system_data.h"
#include "masters/master_entry.h"
#include "masters/variant_entry.h"
#include "storage/field_access.h"

namespace masters {

namespace master_entry_variants {

// Offers size and colour variants while an article is being inserted and saves the confirmed ones
// as records. Both functions ask SetVariantsArchive first and stop when it finds no variants
// possible. The command then passes each variant through the form's own values and the form's
// normal save.
constexpr int kNameWidth = 12;
constexpr int kCategoryField = 16;  // the merchandise category: its own size and colour tables

}  // namespace master_entry_variants

QString VariantsButtonCaption(storage::PArchivio archive, MasterFormMode mode) {
  if (archive == nullptr || mode != MasterFormMode::Insert || !storage::IsArticleTypeArchive(archive)) return {};
  const VariantSetup setup = SetVariantsArchive(true, archive);
  if (!setup.possible) return {};
  namespace v = master_entry_variants;
  QString caption = setup.fields.size > 0
                        ? archive->DatiCampi[setup.fields.size].NomeCampo.trimmed().left(v::kNameWidth)
                        : QStringLiteral("Taglie");
  // The size name is cut to 12 characters, but a colour name of 12 or more is left out whole:
  // "Taglia" and "Colore" give "Taglia e Colore".
  if (setup.fields.colour > 0) {
    const QString colour = archive->DatiCampi[setup.fields.colour].NomeCampo.trimmed();
    if (colour.size() < v::kNameWidth) caption += QStringLiteral(" e ") + colour;
  }
  return caption;
}

bool InsertVariantArticles() {
  MasterRecordsState& f = MasterRecords();
  storage::PArchivio a = f.FormArchive;
  if (a == nullptr || f.Mode != MasterFormMode::Insert) return false;
  const VariantSetup setup = SetVariantsArchive(true, a);
  if (!setup.possible) return false;
  const int category = storage::GetPredefinedFieldNumber(a, master_entry_variants::kCategoryField);
  const QString suffix =
      core::SystemData().SizeColourTablesByCategory && category > 0 ? MasterFieldValue(category).trimmed() : QString();
  std::vector<VariantRow> rows{VariantRow(f.FieldValues.begin(), f.FieldValues.end())};
  if (!ShowVariants(suffix, a, rows)) return false;
  for (VariantRow& row : VariantsToAppend(rows, setup.mode, setup.fields)) {
    row.resize(std::size_t(a->Arita));
    // The save takes no row, so each variant becomes the form's values first.
    f.FieldValues = QStringList(row.begin(), row.end());
    // One saved variant is enough to set the flag; a failed save does not stop the others.
    if (SaveMasterRecord(false, false)) f.MasterRecordSaved = true;
  }
  return true;
}

}  // namespace masters
