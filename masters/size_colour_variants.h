#pragma once
// Size and colour variants of a new article: the codes and descriptions composed from the base
// article, a size and a colour, the list of variants typed row by row and the matrix of colours
// by sizes whose marked cells become articles. Rows hold one value per archive field (column
// f - 1 holds field f); row 0 is the base article.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace masters {

enum class VariantMode { None = 0, List = 1, Matrix = 2 };

// The parts of the size and of the colour taken into the code and the description: first
// character and number of characters.
struct VariantParameters {
  int enterColumn = 0;  // Enter moves to the next row from this column on
  int colourCodeFirst = 1, colourCodeCount = 2;
  int sizeCodeFirst = 1, sizeCodeCount = 4;
  int colourDescriptionFirst = 1, colourDescriptionCount = 12;
  int sizeDescriptionFirst = 1, sizeDescriptionCount = 4;
  // The stored values, each replaced by its default when not above 0.
  void applyDefaults();
};

// The part before the last "#", trimmed; the whole value when that is empty or all digits.
QString VariantColourCode(const QString& colour);
// Up to count characters from position first (from 1).
QString VariantValuePart(const QString& value, int first, int count);

enum class VariantTextKind { Code, Description };
// The base code or description with the size's and colour's parts.
QString ComposeVariantText(VariantMode mode, VariantTextKind kind, const QString& base, const QString& size,
                           const QString& colour, const VariantParameters& parameters);
// The short code a marked matrix cell shows: size part + "-" + colour part (code parts).
QString MatrixCellCode(const QString& size, const QString& colour, const VariantParameters& parameters);
// A cell typed into: marked unless the text is blank or begins with "N".
bool MatrixTypingMarks(const QString& typed);

using VariantRow = std::vector<QString>;

// Field numbers (0 when the archive has none) of the article's code, description, size,
// colour and automatically numbered barcode.
struct VariantFields {
  int code = 0;
  int description = 0;
  int size = 0;
  int colour = 0;
  int barcode = 0;
};

struct VariantLengthFaults {
  bool codeTooLong = false;         // over 35 characters
  bool descriptionTooLong = false;  // over 160 characters
};

// Issues the next automatic barcode; empty when the archive does not number barcodes.
using BarcodeIssuer = std::function<bool(QString& barcode)>;

// Composes row `row` of rows for the size and colour: a fresh row (its code, or without a code
// field its description, still empty) first takes the whole base row once and the next
// barcode; then the code and description are composed and the size and colour set. A list row
// with both blank is left alone. Matrix rows note lengths over the limits.
void ComposeVariantRow(std::vector<VariantRow>& rows, int row, VariantMode mode, const VariantFields& fields,
                       const QString& size, const QString& colour, const VariantParameters& parameters,
                       const BarcodeIssuer& issueBarcode, VariantLengthFaults& faults);

// The matrix: row 0 the sizes, column 0 the colours, marked cells their combination code.
using VariantGrid = std::vector<QStringList>;
VariantGrid MakeVariantMatrix(const QStringList& sizes, const QStringList& colours,
                              const VariantParameters& parameters);
void ToggleMatrixCell(VariantGrid& matrix, int row, int column, const VariantParameters& parameters);
void TypeIntoMatrixCell(VariantGrid& matrix, int row, int column, const QString& typed,
                        const VariantParameters& parameters);
void MarkAllMatrixCells(VariantGrid& matrix, const VariantParameters& parameters);
// On OK: marked cells numbered row by row, variant n composed in rows[n] with the colour as
// the table holds it (colours[r - 1] for matrix row r).
void BuildMatrixVariants(const VariantGrid& matrix, const QStringList& colours, std::vector<VariantRow>& rows,
                         const VariantFields& fields, const VariantParameters& parameters,
                         const BarcodeIssuer& issueBarcode, VariantLengthFaults& faults);

// The width of the matrix's columns after the colours: narrower as there are more of them.
int MatrixColumnWidth(int columns);
// When the size and colour tables go by category the matrix form is made as wide and as high as
// its grid needs, each only when it still fits on the screen from where the form stands.
struct FormArea {
  int left = 0, top = 0, width = 0, height = 0;
};
struct MatrixGridExtent {
  int columns = 0, rows = 0, rowHeight = 0, bottomPanel = 0;
};
FormArea FitMatrixForm(const FormArea& form, const MatrixGridExtent& grid, const FormArea& screen);

// The rows the caller appends: list rows with a size or colour, matrix rows whose first five
// fields are not all blank.
std::vector<VariantRow> VariantsToAppend(const std::vector<VariantRow>& rows, VariantMode mode,
                                         const VariantFields& fields);

}  // namespace masters
