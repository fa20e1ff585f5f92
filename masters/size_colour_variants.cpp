/*
 * Composes the rows of size and colour variants from the base article in row 0, and keeps the
 * matrix in which combinations are marked. MakeVariantMatrix lays out the titles, the marking
 * functions fill or empty cells, and BuildMatrixVariants turns each filled cell into a row through
 * ComposeVariantRow, which also serves the list typed row by row. VariantsToAppend then picks the
 * rows worth keeping. All state is in the caller's arguments, and the base row must be in place
 * first, because nothing is composed into an empty vector.
 */
#include "masters/size_colour_variants.h"

#include <algorithm>

namespace masters {

namespace {

constexpr int kMaxCodeLength = 35;
constexpr int kMaxDescriptionLength = 160;

void Default(int& value, int fallback) {
  if (value <= 0) value = fallback;
}

// Fields count from 1. A field of 0 or one past the end of a short row reads as empty, so callers
// need not size rows before reading.
QString Cell(const VariantRow& row, int field) {
  return field > 0 && field <= int(row.size()) ? row[field - 1] : QString();
}

// A field number of 0, meaning the archive has none, drops the value; a short row grows to hold
// the field.
void SetCell(VariantRow& row, int field, const QString& value) {
  if (field <= 0) return;
  if (int(row.size()) < field) row.resize(field);
  row[field - 1] = value;
}

bool AllDigits(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

// A count of 0 therefore cannot be used to leave a part out. enterColumn is not touched, since 0
// is a usable value there.
void VariantParameters::applyDefaults() {
  Default(colourCodeFirst, 1);
  Default(colourCodeCount, 2);
  Default(sizeCodeFirst, 1);
  Default(sizeCodeCount, 4);
  Default(colourDescriptionFirst, 1);
  Default(colourDescriptionCount, 12);
  Default(sizeDescriptionFirst, 1);
  Default(sizeDescriptionCount, 4);
}

// "RO#Rosso" gives "RO" and "A#B#C" gives "A#B", while "12#Blu" stays whole because its first part
// is only digits. Without a "#" the whole text is tested the same way, so " RO " becomes "RO".
QString VariantColourCode(const QString& colour) {
  const int hash = colour.lastIndexOf(QLatin1Char('#'));
  const QString before = (hash < 0 ? colour : colour.left(hash)).trimmed();
  return before.isEmpty() || AllDigits(before) ? colour : before;
}

QString VariantValuePart(const QString& value, int first, int count) {
  // Positions count from 1, so "Medium" from 2 for 3 gives "edi". mid reads a count of -1 as
  // everything to the end, hence the lower limit of 0.
  return value.mid(std::max(first, 1) - 1, std::max(count, 0));
}

// With base "ART", size "M" and colour "RO#Rosso" the matrix form is "ART-M-RO" and the list form
// "ART-M -RO". An empty size part disappears with its separator only in the list form, giving
// "ART-RO"; the matrix form keeps both dashes.
QString ComposeVariantText(VariantMode mode, VariantTextKind kind, const QString& base, const QString& size,
                           const QString& colour, const VariantParameters& p) {
  const bool code = kind == VariantTextKind::Code;
  const QString sizePart = code ? VariantValuePart(size, p.sizeCodeFirst, p.sizeCodeCount)
                                : VariantValuePart(size, p.sizeDescriptionFirst, p.sizeDescriptionCount);
  const QString colourCode = VariantColourCode(colour);
  const QString colourPart = code ? VariantValuePart(colourCode, p.colourCodeFirst, p.colourCodeCount)
                                  : VariantValuePart(colourCode, p.colourDescriptionFirst, p.colourDescriptionCount);
  if (mode == VariantMode::Matrix) return base + QLatin1Char('-') + sizePart + QLatin1Char('-') + colourPart;
  const QString sizeText = sizePart.isEmpty() ? QString() : sizePart + QStringLiteral(" -");
  return base + QLatin1Char('-') + sizeText + colourPart;
}

QString MatrixCellCode(const QString& size, const QString& colour, const VariantParameters& p) {
  return VariantValuePart(size, p.sizeCodeFirst, p.sizeCodeCount) + QLatin1Char('-') +
         VariantValuePart(VariantColourCode(colour), p.colourCodeFirst, p.colourCodeCount);
}

bool MatrixTypingMarks(const QString& typed) {
  const QString text = typed.trimmed().toUpper();
  return !text.isEmpty() && !text.startsWith(QLatin1Char('N'));
}

void ComposeVariantRow(std::vector<VariantRow>& rows, int row, VariantMode mode, const VariantFields& fields,
                       const QString& size, const QString& colour, const VariantParameters& parameters,
                       const BarcodeIssuer& issueBarcode, VariantLengthFaults& faults) {
  if (row <= 0 || rows.empty()) return;
  if (mode == VariantMode::List && size.trimmed().isEmpty() && colour.trimmed().isEmpty()) return;
  // The resize has to come before base and target are bound, because growing the vector may move
  // its rows and leave the references dangling.
  if (int(rows.size()) <= row) rows.resize(row + 1);
  const VariantRow& base = rows[0];
  VariantRow& target = rows[row];
  // The base row is copied once: a base article without a description must not make the
  // description step copy it again over the composed code and take a second barcode.
  const int freshField = fields.code > 0 ? fields.code : fields.description;
  // Once composed, the field tested here is no longer empty, so a later change of size or colour
  // recomposes the same row without taking another barcode.
  if (freshField > 0 && Cell(target, freshField).isEmpty()) {
    target = rows[0];
    QString barcode;
    if (fields.barcode > 0 && issueBarcode && issueBarcode(barcode)) SetCell(target, fields.barcode, barcode);
  }
  if (fields.code > 0) {
    // The text starts from the base row and not from the target, so composing again replaces the
    // old size and colour instead of adding to them.
    const QString code =
        ComposeVariantText(mode, VariantTextKind::Code, Cell(base, fields.code), size, colour, parameters);
    SetCell(target, fields.code, code);
    // The flag is only raised here, never cleared, so one VariantLengthFaults can gather the
    // result of many rows. The text itself is not cut: 36 characters are stored and noted.
    if (mode == VariantMode::Matrix && code.size() > kMaxCodeLength) faults.codeTooLong = true;
  }
  if (fields.description > 0) {
    const QString description = ComposeVariantText(mode, VariantTextKind::Description, Cell(base, fields.description),
                                                   size, colour, parameters);
    SetCell(target, fields.description, description);
    if (mode == VariantMode::Matrix && description.size() > kMaxDescriptionLength) faults.descriptionTooLong = true;
  }
  // The row keeps the full size and colour; only the code and description use the cut parts.
  SetCell(target, fields.size, size);
  SetCell(target, fields.colour, colour);
}

VariantGrid MakeVariantMatrix(const QStringList& sizes, const QStringList& colours, const VariantParameters&) {
  // The limits include the title row and column, so at most 2999 sizes and 2999 colours are laid
  // out. Empty lists still give a 2 by 2 grid.
  const int columns = std::clamp(int(sizes.size()) + 1, 2, 3000);
  const int rowCount = std::clamp(int(colours.size()) + 1, 2, 3000);
  VariantGrid matrix(rowCount, QStringList(columns, QString()));
  for (int c = 0; c < sizes.size() && c + 1 < columns; ++c) matrix[0][c + 1] = sizes[c];
  for (int r = 0; r < colours.size() && r + 1 < rowCount; ++r) matrix[r + 1][0] = VariantColourCode(colours[r]);
  return matrix;
}

namespace {
bool IsMatrixCell(const VariantGrid& matrix, int row, int column) {
  return row > 0 && row < int(matrix.size()) && column > 0 && column < matrix[row].size();
}
// The result holds at least the "-" between the parts, so a marked cell is never empty, and being
// empty can stand for unmarked.
QString CombinationOf(const VariantGrid& matrix, int row, int column, const VariantParameters& p) {
  return MatrixCellCode(matrix[0][column], matrix[row][0], p);
}
}  // namespace

void ToggleMatrixCell(VariantGrid& matrix, int row, int column, const VariantParameters& p) {
  if (!IsMatrixCell(matrix, row, column)) return;
  QString& cell = matrix[row][column];
  cell = cell.isEmpty() ? CombinationOf(matrix, row, column, p) : QString();
}

void TypeIntoMatrixCell(VariantGrid& matrix, int row, int column, const QString& typed, const VariantParameters& p) {
  if (!IsMatrixCell(matrix, row, column)) return;
  matrix[row][column] = MatrixTypingMarks(typed) ? CombinationOf(matrix, row, column, p) : QString();
}

void MarkAllMatrixCells(VariantGrid& matrix, const VariantParameters& p) {
  for (int r = 1; r < int(matrix.size()); ++r)
    for (int c = 1; c < matrix[r].size(); ++c) matrix[r][c] = CombinationOf(matrix, r, c, p);
}

void BuildMatrixVariants(const VariantGrid& matrix, const QStringList& colours, std::vector<VariantRow>& rows,
                         const VariantFields& fields, const VariantParameters& parameters,
                         const BarcodeIssuer& issueBarcode, VariantLengthFaults& faults) {
  int n = 0;
  for (int r = 1; r < int(matrix.size()); ++r) {
    for (int c = 1; c < matrix[r].size(); ++c) {
      if (matrix[r][c].isEmpty()) continue;
      ++n;
      // Column 0 of the matrix holds only the shortened colour, so the full value is taken from
      // the list, where matrix row 1 is entry 0. The title serves when the list is shorter.
      const QString colour = r - 1 < colours.size() ? colours[r - 1] : matrix[r][0];
      ComposeVariantRow(rows, n, VariantMode::Matrix, fields, matrix[0][c], colour, parameters, issueBarcode, faults);
    }
  }
}

std::vector<VariantRow> VariantsToAppend(const std::vector<VariantRow>& rows, VariantMode mode,
                                         const VariantFields& fields) {
  std::vector<VariantRow> chosen;
  // Row 0 is the base article and is never offered. Rows that exist only because the vector was
  // grown past them are blank and drop out here.
  for (size_t r = 1; r < rows.size(); ++r) {
    const VariantRow& row = rows[r];
    bool take = false;
    if (mode == VariantMode::List) {
      take = !Cell(row, fields.size).trimmed().isEmpty() || !Cell(row, fields.colour).trimmed().isEmpty();
    } else {
      for (int f = 1; f <= 5; ++f) take = take || !Cell(row, f).trimmed().isEmpty();
    }
    if (take) chosen.push_back(row);
  }
  return chosen;
}

int MatrixColumnWidth(int columns) { return columns >= 4 ? 60 : columns == 3 ? 90 : 180; }

// Five columns need 61 * 4 + 240 = 484 pixels of width; ten rows of height 20 with a bottom panel
// of 40 need 210 + 40 + 81 = 331 of height. The two are tested separately, so one may change while
// the other stays, and the position is kept.
FormArea FitMatrixForm(const FormArea& form, const MatrixGridExtent& grid, const FormArea& screen) {
  FormArea fitted = form;
  const int width = (MatrixColumnWidth(grid.columns) + 1) * (grid.columns - 1) + 240;
  const int height = (grid.rowHeight + 1) * grid.rows + grid.bottomPanel + 81;
  if (form.left + width <= screen.left + screen.width) fitted.width = width;
  if (form.top + height <= screen.top + screen.height) fitted.height = height;
  return fitted;
}

}  // namespace masters
