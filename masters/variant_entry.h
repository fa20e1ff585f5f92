#pragma once
// The variants of a new article in its archive: whether variants are possible, the fields they
// fill, the sizes and colours of the value tables, the list typed row by row, and the window
// the entry form shows ("Inserimento Taglie e Colori").
#include "masters/size_colour_variants.h"
#include "storage/archive_types.h"

namespace masters {

struct VariantSetup {
  storage::PArchivio archive = nullptr;
  VariantMode mode = VariantMode::None;
  VariantFields fields;
  bool possible = false;  // mode above 0, enabled and a size or colour field
};
// Reads the mode from the system options and the fields from the archive.
VariantSetup SetVariantsArchive(bool enable, storage::PArchivio archive);
// The first-column values of a field's value table: NFTAB + suffix + ".tab" in the archives
// folder; none when the field has no table or it cannot be read.
QStringList VariantTableValues(storage::PArchivio archive, int field, const QString& tableSuffix);
// The next automatic barcode of the archive, when it numbers barcodes.
BarcodeIssuer ArchiveBarcodeIssuer(storage::PArchivio archive);

// List mode: row 0 titles, column 0 the row number, 1 size, 2 colour, then the entry form's
// active fields (column = active position + 2).
struct VariantList {
  VariantGrid cells;
  std::vector<int> columnFields;  // archive field of each column (0 for the number column)
};
VariantList MakeVariantList(storage::PArchivio archive, const VariantFields& fields, int rows = 101);
// A confirmed cell: "+" below row 1 takes the cell above, otherwise the text is cleaned, then
// follows its field's kind and case rule and is cut to its length. A size or colour change
// composes the row in rows at once.
void ConfirmVariantListCell(VariantList& list, int row, int column, const QString& typed, storage::PArchivio archive,
                            const VariantSetup& setup, const VariantParameters& parameters,
                            std::vector<VariantRow>& rows);
// Enter in a cell: the cell it moves to. From enterColumn on, the next row's first editable
// column; on the last row with a size filled one row is added.
void EnterInVariantList(VariantList& list, int& row, int& column, const VariantParameters& parameters);
// On OK: the typed cells of the active columns copied into the result rows.
void CopyVariantList(const VariantList& list, std::vector<VariantRow>& rows);

// The nine parameters kept with the station's customisation, with their defaults.
VariantParameters LoadVariantParameters();
void StoreVariantParameters(const VariantParameters& parameters);

// The window: true on OK with rows[1..] the variants (rows[0] the base article as given).
class VariantsDialog {
 public:
  virtual ~VariantsDialog() = default;
  virtual bool run(const VariantSetup& setup, const QString& tableSuffix, std::vector<VariantRow>& rows) = 0;
};
void InstallVariantsDialog(VariantsDialog* dialog);  // not owned; nullptr for none
// False at once for no archive, variants not possible or no window.
bool ShowVariants(const QString& tableSuffix, storage::PArchivio archive, std::vector<VariantRow>& rows);

}  // namespace masters
