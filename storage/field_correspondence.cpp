// The correspondence of an archive's fields with the predefined fields.
#include "storage/field_correspondence.h"

#include "core/char_filters.h"
#include "core/program_log.h"
#include "core/text_utils.h"
#include "storage/archive_schema.h"
#include "storage/predefined_fields.h"

namespace storage {

namespace field_correspondence {

// This mark inside predefinedText is the one sign that a row is unassigned: unassigned() looks for
// the same " * " literal, so the two must stay equal, and taking the mark out turns the row into a
// linked one.
const QString kMissingMark = QStringLiteral(" * ");

// Spaces, punctuation and case stop counting, so "Cod. fiscale" and "COD FISCALE" both give
// "CODFISCALE".
QString Reduced(const QString& name) { return core::UpperText(core::KeepAlphanumeric(name)); }

}  // namespace field_correspondence

using field_correspondence::kMissingMark;

core::GridCellColours CorrespondenceCellColours(const std::vector<CorrespondenceRow>& rows,
                                                const core::GridCellPlace& place, int evenRowColour) {
  // Blue is the high byte and red the low one, so 0x0000FF is red and 0x800000 is navy.
  constexpr int kRed = 0x0000FF, kLightRed = 0xCFD6FE, kNavy = 0x800000, kRenamed = 0xCEDFDF;
  // Row n shows rows[n - 1], so row 0 and rows past the end get the default colours before the
  // vector is indexed.
  if (place.row < 1 || place.row > int(rows.size())) return {};
  const CorrespondenceRow& r = rows[std::size_t(place.row - 1)];
  if (r.unassigned()) return {.text = kRed, .background = kLightRed};
  const int background = place.row % 2 == 0 ? evenRowColour : 0xFFFFFF;
  if (place.column != 2) return {.text = 0, .background = background};
  const bool renamed = field_correspondence::Reduced(r.archiveField) !=
                       field_correspondence::Reduced(QString(r.predefinedText).remove(kMissingMark));
  return {.text = kNavy, .background = renamed ? kRenamed : background};
}

std::vector<CorrespondenceRow> CorrespondenceRows(PArchivio a) {
  std::vector<CorrespondenceRow> rows;
  // The two archive arrays below are read at p, so the count stops at kPredefinedSlots even when
  // there are more predefined fields.
  const int count = qMin(GetPredefinedFieldCount(a), kPredefinedSlots);
  for (int p = 1; p <= count; ++p) {
    CorrespondenceRow r;
    r.predefined = p;
    // The mark follows the map, while the name beside it follows the stored names: a row can show
    // a field name and still be marked when the map holds no field number for it.
    r.predefinedText = (a->DAT.CorrCampiDef3[p] < 1 ? kMissingMark : QString()) + GetPredefinedFieldDefaultName(a, p);
    r.archiveField = core::IsBlank(a->NomeCampiDef3[p]) ? kNoFieldText : a->NomeCampiDef3[p];
    rows.push_back(r);
  }
  return rows;
}

QStringList ArchiveFieldChoices(PArchivio a) {
  // With the no-field text at index 0, an item's index equals its field number.
  QStringList names{kNoFieldText};
  for (int i = 1; i <= a->Arita; ++i) names << a->DatiCampi[i].NomeCampo;
  return names;
}

QStringList MissingCorrespondences(const std::vector<CorrespondenceRow>& rows) {
  QStringList missing;
  for (const CorrespondenceRow& r : rows)
    if (r.unassigned()) missing << r.predefinedText;
  return missing.isEmpty() ? QStringList{QStringLiteral("Nessuno")} : missing;
}

QString CorrespondenceGroupCaption(const std::vector<CorrespondenceRow>& rows) {
  int missing = 0;
  for (const CorrespondenceRow& r : rows) missing += r.unassigned() ? 1 : 0;
  QString caption = QStringLiteral(" Corrispondenza con i campi dell'anagrafica ");
  if (missing == 1) caption += QStringLiteral("(manca una corrispondenza) ");
  if (missing > 1)
    caption += QStringLiteral("(mancano ") + QString::number(missing) + QStringLiteral(" corrispondenze) ");
  return caption;
}

int SearchCorrespondences(PArchivio a, std::vector<CorrespondenceRow>& rows, bool allRows) {
  int changed = 0;
  for (CorrespondenceRow& r : rows) {
    if (!allRows && !r.unassigned()) continue;
    const QString name = QString(r.predefinedText).remove(kMissingMark);
    int found = 0;
    // Exact names are tried over all the fields before reduced ones, so an exact match in field 9
    // wins over a merely similar field 2; within one loop the lowest field number wins.
    for (int i = 1; i <= a->Arita && found == 0; ++i)
      if (a->DatiCampi[i].NomeCampo == name) found = i;
    const QString reduced = field_correspondence::Reduced(name);
    for (int i = 1; i <= a->Arita && found == 0; ++i)
      if (field_correspondence::Reduced(a->DatiCampi[i].NomeCampo) == reduced) found = i;
    if (found == 0) continue;
    r.archiveField = a->DatiCampi[found].NomeCampo;
    // Dropping the mark is what makes the row count as assigned. The archive itself is not touched
    // until SaveCorrespondences.
    r.predefinedText = name;
    ++changed;
  }
  return changed;
}

QString SearchResultText(int changed) {
  if (changed == 0) return QStringLiteral("Nessuna corrispondenza modificata");
  if (changed == 1) return QStringLiteral("Una corrispondenza modificata");
  return QString::number(changed) + QStringLiteral(" corrispondenze modificate");
}

void SaveCorrespondences(PArchivio a, const std::vector<CorrespondenceRow>& rows, const QString& caption) {
  for (const CorrespondenceRow& r : rows)
    if (r.predefined >= 1 && r.predefined <= kPredefinedSlots) a->NomeCampiDef3[r.predefined] = r.archiveField;
  SaveDefaultFieldNames(a);
  LoadDefaultFieldNames(a);
  core::AddModuleLog(1, QStringLiteral("Mod. ") + caption, 39);
}

}  // namespace storage
