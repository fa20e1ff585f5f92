/*
 * Ties the composing of variants to an archive, its value tables, the stored options and the
 * window. SetVariantsArchive works out the mode and the fields, and ShowVariants hands them to the
 * installed window, so InstallVariantsDialog has to come first. In list mode the cells start in
 * MakeVariantList, each confirmed cell passes through ConfirmVariantListCell, which composes the
 * result row when a size or colour changes, and CopyVariantList adds the other typed fields at the
 * end. List row r and result row r are the same variant throughout.
 */
#include "masters/variant_entry.h"

#include <QLocale>
#include <algorithm>

#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/date_text_parse.h"
#include "core/field_lists.h"
#include "core/number_format_texts.h"
#include "core/system_data.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "storage/automatic_codes.h"
#include "storage/case_rules.h"
#include "storage/field_access.h"

namespace masters {

namespace {

constexpr int kCodeField = 1;
constexpr int kDescriptionField = 3;
constexpr int kSizeField = 50;
constexpr int kColourField = 51;
constexpr int kSizeColumn = 1;
constexpr int kColourColumn = 2;
constexpr int kFirstFieldColumn = 3;

// Turns a predefined field number into the archive's own; 0 stands for a field the archive lacks,
// and the composing code skips it.
int FieldOf(storage::PArchivio archive, int predefined) {
  const int field = archive->DAT.CorrCampiDef3[predefined];
  return storage::IsFieldNumberValid(field, archive->Arita) ? field : 0;
}

// ARRNM has two uses: for a number it goes to the number formatting, for plain text a value above
// 0 turns on the case rule. The cut to the field length comes last, so it also holds for what the
// formatting produced.
QString FieldValue(storage::PArchivio archive, int field, const QString& cleaned, const QString& previous) {
  const storage::INF_CAMPI& info = archive->DatiCampi[field];
  QString value = cleaned;
  if (info.NUMOK == 1) {
    value = core::NormalizeNumberText(value, info.ARRNM);
  } else if (info.NUMOK == 2) {
    // A date is taken only as typed: a text that reads as no date exactly keeps what the cell held.
    value = core::TakeTypedDateText(value, previous, core::EmptyTypedDate::StaysEmpty);
  } else if (info.ARRNM > 0) {
    value = storage::ApplyFieldCaseRule(archive, value, field);
  }
  return value.left(info.LunghCampo);
}

VariantsDialog* g_variantsDialog = nullptr;

// Each parameter and the customisation line that keeps it.
struct StoredParameter {
  // Pointers to members let one table drive both loading and storing, so the two directions cannot
  // disagree. The pairing within a line matters, the order of the lines does not.
  int VariantParameters::*parameter;
  int core::CustomisationState::*stored;
};
constexpr StoredParameter kStoredParameters[] = {
    {&VariantParameters::enterColumn, &core::CustomisationState::SizeColourEntryLastColumn},
    {&VariantParameters::colourCodeFirst, &core::CustomisationState::SizeColourCodeCharsFrom},
    {&VariantParameters::colourCodeCount, &core::CustomisationState::SizeColourTo393},
    {&VariantParameters::colourDescriptionFirst, &core::CustomisationState::SizeColourDescriptionCharsFrom},
    {&VariantParameters::colourDescriptionCount, &core::CustomisationState::SizeColourTo394},
    {&VariantParameters::sizeCodeFirst, &core::CustomisationState::SizeColourFrom489},
    {&VariantParameters::sizeCodeCount, &core::CustomisationState::SizeColourOption485},
    {&VariantParameters::sizeDescriptionFirst, &core::CustomisationState::SizeColourFrom490},
    {&VariantParameters::sizeDescriptionCount, &core::CustomisationState::SizeColourTo486},
};

}  // namespace

VariantParameters LoadVariantParameters() {
  VariantParameters parameters;
  for (const StoredParameter& s : kStoredParameters) parameters.*s.parameter = core::Customisation().*s.stored;
  // The defaults come after the copy because an option that was never set may hold 0.
  // StoreVariantParameters writes values as they are, and any not above 0 are replaced at the next
  // load.
  parameters.applyDefaults();
  return parameters;
}

void StoreVariantParameters(const VariantParameters& parameters) {
  for (const StoredParameter& s : kStoredParameters) core::Customisation().*s.stored = parameters.*s.parameter;
}

VariantSetup SetVariantsArchive(bool enable, storage::PArchivio archive) {
  VariantSetup setup;
  setup.archive = archive;
  // A stored mode outside the enumeration is pulled to the nearest end, so 5 is read as Matrix and
  // -1 as None.
  setup.mode = VariantMode(std::clamp(core::SystemData().SizeColourEntryMode, 0, 2));
  if (archive == nullptr) return setup;
  setup.fields = {
      FieldOf(archive, kCodeField), FieldOf(archive, kDescriptionField), FieldOf(archive, kSizeField),
      FieldOf(archive, kColourField),
      archive->DAT.InsCodBarAutoOk && storage::IsFieldNumberValid(archive->DAT.NumCCodBarAuto, archive->Arita)
          ? archive->DAT.NumCCodBarAuto
          : 0};
  // Either field is enough, so an archive with colours and no sizes can still have variants.
  setup.possible = setup.mode != VariantMode::None && enable && (setup.fields.size > 0 || setup.fields.colour > 0);
  return setup;
}

QStringList VariantTableValues(storage::PArchivio archive, int field, const QString& tableSuffix) {
  if (archive == nullptr || field <= 0 || archive->DatiCampi[field].NFTAB.trimmed().isEmpty()) return {};
  const QString path =
      core::WorkingFolders().ArchivesFolder.file(archive->DatiCampi[field].NFTAB.trimmed() + tableSuffix + ".tab");
  bool opened = false;
  QStringList values;
  for (const core::ValueTableRow& row : core::ReadValueTableFile(path, false, opened)) {
    const QString value = core::FirstBarField(row.value);
    // Blank values are left out; the others are added as read, because trim serves only the test.
    if (!value.trimmed().isEmpty()) values << value;
  }
  return values;
}

BarcodeIssuer ArchiveBarcodeIssuer(storage::PArchivio archive) {
  // The function keeps the archive pointer, so it must not be called after the archive is gone.
  return [archive](QString& barcode) {
    double number = 0;
    if (!storage::TakeAutomaticBarcode(archive, number)) return false;
    // Fixed notation without decimals keeps all the digits: 8001234567890 would come out as
    // 8.00123e+12 in the default format.
    barcode = QString::number(number, 'f', 0);
    return true;
  };
}

VariantList MakeVariantList(storage::PArchivio archive, const VariantFields& fields, int rows) {
  VariantList list;
  const int active = archive ? archive->AritaAtt2_0Ana1Ric[0] : 0;
  // Three leading columns are followed by one for each active field, so 3 active fields give 6
  // columns and field position 1 stands in column 3. Entries left at 0 are columns without an
  // archive field.
  list.columnFields.assign(kFirstFieldColumn + active, 0);
  list.columnFields[kSizeColumn] = fields.size;
  list.columnFields[kColourColumn] = fields.colour;
  for (int k = 1; k <= active; ++k) list.columnFields[k + 2] = archive->DatiCampi[k].CorrDaAttANum21_0Ana1Ric[0];
  list.cells.assign(rows, QStringList(int(list.columnFields.size()), QString()));
  // Row 0 is written without a test, so rows must be at least 1.
  list.cells[0][0] = QStringLiteral("N.");
  for (size_t c = 1; c < list.columnFields.size(); ++c) {
    const int field = list.columnFields[c];
    list.cells[0][int(c)] = field > 0 ? archive->DatiCampi[field].NomeCampo : QString();
  }
  for (int r = 1; r < rows; ++r) list.cells[r][0] = QString::number(r);
  return list;
}

void ConfirmVariantListCell(VariantList& list, int row, int column, const QString& typed, storage::PArchivio archive,
                            const VariantSetup& setup, const VariantParameters& parameters,
                            std::vector<VariantRow>& rows) {
  if (row <= 0 || row >= int(list.cells.size()) || column <= 0 || column >= int(list.columnFields.size())) return;
  QString value =
      row > 1 && typed == QLatin1String("+") ? list.cells[row - 1][column] : core::RemoveControlsThenTrim(typed);
  const int field = list.columnFields[column];
  if (archive != nullptr && field > 0) value = FieldValue(archive, field, value, list.cells[row][column]);
  // The comparison uses the value after cleaning, so confirming a cell without a real change
  // composes nothing.
  const bool changed = list.cells[row][column] != value;
  list.cells[row][column] = value;
  if (changed && (column == kSizeColumn || column == kColourColumn)) {
    // The faults are dropped, as ComposeVariantRow notes lengths only for the matrix.
    VariantLengthFaults faults;
    ComposeVariantRow(rows, row, VariantMode::List, setup.fields, list.cells[row][kSizeColumn],
                      list.cells[row][kColourColumn], parameters,
                      setup.fields.barcode > 0 ? ArchiveBarcodeIssuer(archive) : BarcodeIssuer{}, faults);
  }
}

void EnterInVariantList(VariantList& list, int& row, int& column, const VariantParameters& parameters) {
  const int columns = int(list.columnFields.size());
  // With enterColumn 3, Enter goes from column 1 to 2 and from 2 to 3, then down; with 0 it goes
  // down from any column.
  if (column < parameters.enterColumn && column + 1 < columns) {
    ++column;
    return;
  }
  if (row + 1 >= int(list.cells.size())) {
    // A blank size on the last row leaves the cell where it is, which stops Enter from adding
    // empty rows without end.
    if (list.cells[row][kSizeColumn].trimmed().isEmpty()) return;
    QStringList added(columns, QString());
    // Titles take row 0, so the new row's index is also its number: after row 100 comes 101.
    added[0] = QString::number(row + 1);
    list.cells.push_back(added);
  }
  ++row;
  column = list.columnFields[kSizeColumn] > 0 ? kSizeColumn : kColourColumn;
}

// Runs after the rows are composed, so a code or description typed in its own column replaces the
// composed one. The size and colour columns are passed over because ComposeVariantRow has already
// set them. The result grows to the length of the list, and VariantsToAppend later leaves out list
// rows without size and colour.
void CopyVariantList(const VariantList& list, std::vector<VariantRow>& rows) {
  for (int r = 1; r < int(list.cells.size()); ++r) {
    if (int(rows.size()) <= r) rows.resize(r + 1);
    for (size_t c = kFirstFieldColumn; c < list.columnFields.size(); ++c) {
      const int field = list.columnFields[c];
      // A blank cell keeps the composed or copied value of the result row.
      if (field <= 0 || list.cells[r][int(c)].isEmpty()) continue;
      if (int(rows[r].size()) < field) rows[r].resize(field);
      rows[r][field - 1] = list.cells[r][int(c)];
    }
  }
}

void InstallVariantsDialog(VariantsDialog* dialog) { g_variantsDialog = dialog; }

bool ShowVariants(const QString& tableSuffix, storage::PArchivio archive, std::vector<VariantRow>& rows) {
  if (archive == nullptr || g_variantsDialog == nullptr) return false;
  // The setup is worked out again at each call, so a change of the entry mode or of the archive's
  // fields counts the next time the window is shown.
  const VariantSetup setup = SetVariantsArchive(true, archive);
  if (!setup.possible) return false;
  return g_variantsDialog->run(setup, tableSuffix, rows);
}

}  // namespace masters
