/*
 * Keeps a form's design grid as plain texts and converts it to a PreprintedFormModel and back.
 * DesignGridFromModel builds the texts, NormalizeDesignCell settles a typed cell, the row
 * operations shift whole rows, and CollectDesignGrid parses the result into the model. Index 0
 * holds the titles, so grid row n is model row n, and cell 0 repeats that number.
 * SpreadLongDescription instead fills the shared PreprintedForm() state, and the last two
 * functions search the first places of a model.
 */
#include "printing/preprinted_design.h"

#include "core/char_filters.h"
#include "core/field_lists.h"
#include "core/library_routines.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/number_format_texts.h"

namespace printing {

namespace {

constexpr int kCoordinateFormat = 11;
const char* const kPlaceTitles[] = {"Lung", "X", "Y", "Carattere", "St", "Dim", "Col"};

QString IntCell(int value) { return core::FormatIntegerBlankZero(value); }
QString RealCell(double value) { return core::FormatNumber(kCoordinateFormat, true, value); }

// Blank reads as 0 without an error, matching IntCell, which shows 0 as blank. The flag is only
// added to, so one variable can gather the errors of a whole grid.
int ReadInt(const QString& text, bool& error) {
  if (text.trimmed().isEmpty()) return 0;
  bool bad = false;
  const int v = core::TextToIntFlag(text, bad);
  error |= bad;
  return bad ? 0 : v;
}

double ReadReal(const QString& text, bool& error) {
  if (text.trimmed().isEmpty()) return 0;
  bool bad = false;
  const double v = core::TextToFloatFlag(text, kCoordinateFormat, bad);
  error |= bad;
  return bad ? 0 : v;
}

QStringList EmptyRow(int row) {
  QStringList cells(kDesignColumns);
  cells[0] = QString::number(row);
  return cells;
}

// Rows from..to-1 take the cells of the next row (numbers kept).
void ShiftUp(DesignGrid& grid, int from) {
  // Going upwards, each row is read before it is overwritten. Cell 0 comes along with the copy, so
  // the number is written again.
  for (int r = from; r < kPreprintedFormRows; ++r) grid[r] = grid[r + 1], grid[r][0] = QString::number(r);
  grid[kPreprintedFormRows] = EmptyRow(kPreprintedFormRows);
}
// Runs from the bottom so that no row is lost before it is copied; the old last row drops out. Row
// from keeps its cells for the caller to replace.
void ShiftDown(DesignGrid& grid, int from) {
  for (int r = kPreprintedFormRows; r > from; --r) grid[r] = grid[r - 1], grid[r][0] = QString::number(r);
}

}  // namespace

QStringList DesignGridTitles() {
  QStringList t{QStringLiteral("N."), QStringLiteral("Costante"), QStringLiteral("Valore")};
  // This nesting must match the column order of the cells: place 2 starts at 3 + 7 = 10, so X-2 is
  // column 11. In all 3 + 21 + 3 = 27 titles.
  for (int place = 1; place <= 3; ++place)
    for (const char* title : kPlaceTitles) t << QStringLiteral("%1-%2").arg(QLatin1String(title)).arg(place);
  for (int place = 1; place <= 3; ++place) t << QStringLiteral("Tp-%1").arg(place);
  return t;
}

DesignGrid DesignGridFromModel(const PreprintedFormModel& m) {
  DesignGrid grid{DesignGridTitles()};
  for (int n = 1; n <= kPreprintedFormRows; ++n) {
    const PreprintedFormRow& r = m.row(n);
    QStringList cells = EmptyRow(n);
    cells[1] = r.ConstantName;
    cells[2] = r.ValueTemplate;
    for (int k = 0; k < 3; ++k) {
      const RecParModu& p = r.Positions[std::size_t(k)];
      const int c = DesignPlaceColumn(k);
      cells[c] = IntCell(p.Lung1);
      cells[c + 1] = RealCell(p.x1);
      cells[c + 2] = RealCell(p.y1);
      cells[c + 3] = p.Cart1;
      cells[c + 4] = IntCell(p.Styl12);
      cells[c + 5] = IntCell(p.Size1);
      cells[c + 6] = IntCell(p.Colr1);
      cells[kDesignKindColumn + k] = IntCell(p.Tipo1);
    }
    grid << cells;
  }
  return grid;
}

void CollectDesignGrid(const DesignGrid& grid, PreprintedFormModel& m, bool& numericError) {
  // A shorter grid leaves the remaining model rows unchanged. numericError is not cleared here, so
  // the caller must start it at false.
  for (int n = 1; n <= kPreprintedFormRows && n < grid.size(); ++n) {
    const QStringList& cells = grid[n];
    PreprintedFormRow& r = m.row(n);
    r.ConstantName = cells[1];
    r.ValueTemplate = cells[2];
    for (int k = 0; k < 3; ++k) {
      RecParModu& p = r.Positions[std::size_t(k)];
      const int c = DesignPlaceColumn(k);
      p.Lung1 = ReadInt(cells[c], numericError);
      p.x1 = ReadReal(cells[c + 1], numericError);
      p.y1 = ReadReal(cells[c + 2], numericError);
      p.Cart1 = cells[c + 3].trimmed();
      p.Styl12 = ReadInt(cells[c + 4], numericError);
      p.Size1 = ReadInt(cells[c + 5], numericError);
      p.Colr1 = ReadInt(cells[c + 6], numericError);
      p.Tipo1 = ReadInt(cells[kDesignKindColumn + k], numericError);
    }
  }
}

bool IsDesignXYColumn(int column) {
  for (int k = 0; k < 3; ++k)
    if (column == DesignPlaceColumn(k) + 1 || column == DesignPlaceColumn(k) + 2) return true;
  return false;
}

int DesignFontPlace(int column) {
  for (int k = 0; k < 3; ++k)
    if (column >= DesignPlaceColumn(k) + 3 && column <= DesignPlaceColumn(k) + 6) return k;
  return -1;
}

int DesignAlignmentPlace(int column) {
  // Tested from the right, so one lower bound per place is enough: column 25 gives 1, 18 gives 2,
  // 12 gives 1.
  if (column >= kDesignKindColumn) return column - kDesignKindColumn;
  if (column >= DesignPlaceColumn(2)) return 2;
  if (column >= DesignPlaceColumn(1)) return 1;
  return 0;
}

QString NormalizeDesignCell(const DesignGrid& grid, int row, int column, const QString& typed) {
  QString cell = typed;
  // The copied cell still passes through the rules below. In row 1 a + is ordinary text, since the
  // row above holds the titles.
  if (row > 1 && cell == QStringLiteral("+"))
    cell = grid[row - 1][column];
  else
    cell = core::RemoveControlsThenTrim(cell);
  if (column == 1 && row == 1) return QStringLiteral("Importo in cifre");
  if (column == 1 && row == 2) return QStringLiteral("Importo in lettere");
  if (column == 1 || column == 2 || column >= kDesignKindColumn) return cell;
  if (IsDesignXYColumn(column)) return core::NormalizeNumberText(cell, kCoordinateFormat);
  const int place = DesignFontPlace(column);
  // DesignFontPlace spans four columns, font name to colour. Only the first, such as 6 or 13, is
  // text; the other three fall through to the number normalising at the end.
  if (place >= 0 && column == DesignPlaceColumn(place) + 3) {
    if (cell == QStringLiteral(".") && row > 1) return grid[row - 1][column];
    return cell;
  }
  return core::NormalizeNumberText(cell, 0);
}

void DeleteDesignRow(DesignGrid& grid, int row) {
  if (row < 1 || row > kPreprintedFormRows) return;
  ShiftUp(grid, row);
}

void DuplicateDesignRow(DesignGrid& grid, int row) {
  if (row < 1 || row >= kPreprintedFormRows) return;
  ShiftDown(grid, row + 1);
  grid[row + 1] = grid[row];
  grid[row + 1][0] = QString::number(row + 1);
}

QString CopyDesignRow(const DesignGrid& grid, int row) {
  QString stored;
  for (int c = 1; c < kDesignColumns; ++c) stored += core::MakeBarField(grid[row][c]);
  return stored;
}

void PasteDesignRow(DesignGrid& grid, int row, const QString& stored) {
  if (row < 1 || row >= kPreprintedFormRows || stored.isEmpty()) return;
  // Duplicating first puts the current row at row + 1, so overwriting row acts as an insertion.
  // Fields are taken in the column order CopyDesignRow wrote them.
  DuplicateDesignRow(grid, row);
  QString rest = stored;
  for (int c = 1; c < kDesignColumns; ++c) grid[row][c] = core::TakeBarField(rest);
}

bool MoveDesignValues(DesignGrid& grid, int row, int column, const QString& delta, MoveScope scope) {
  if (!IsDesignXYColumn(column)) return true;
  bool error = false;
  const double step = ReadReal(delta, error);
  if (error) return false;
  auto move = [&](int r) {
    const double v = ReadReal(grid[r][column], error);
    grid[r][column] = RealCell(v + step);
  };
  if (scope == MoveScope::CurrentRow) {
    // A blank cell counts as 0 here, so a delta of 5 puts 5 into it; the pass over the column
    // skips blanks.
    if (row >= 1 && row < kPreprintedFormRows) move(row);
  } else {
    for (int r = 1; r <= kPreprintedFormRows; ++r)
      if (!grid[r][column].trimmed().isEmpty()) move(r);
  }
  return !error;
}

int SpreadLongDescription(int startRow, QString text, int width) {
  PreprintedFormState& s = PreprintedForm();
  int row = startRow;
  while (true) {
    QString line;
    core::TakeWrappedLine(text, width, line);
    s.value(row) = line;
    const int next = row + 1;
    // The bound is tested before the caption is indexed. From row 5, with quotes in captions 6 and
    // 7 but not 8, at most three lines are written and 7 is returned.
    if (text.isEmpty() || next > kPreprintedFormRows ||
        !s.RowCaptions[std::size_t(next - 1)].contains(QLatin1Char('"')))
      return row;
    row = next;
  }
}

int NextUsedFormRow(const PreprintedFormModel& m, int current) {
  auto used = [&](int n) { return m.row(n).Positions[0].Lung1 > 0; };
  for (int n = current + 1; n < kPreprintedFormRows; ++n)
    if (used(n)) return n;
  // This pass includes current, so a lone used row is found again.
  for (int n = 1; n < kPreprintedFormRows; ++n)
    if (used(n)) return n;
  return kPreprintedFormRows;
}

int PickFieldAtPoint(const PreprintedFormModel& m, double scaleX, double scaleY, int x, int y) {
  if (scaleX == 0 || scaleY == 0) return 0;
  // Undoes the FormX conversion, plus 1 mm: at scale 5 with LeftSpace 5, pixel 125 is 25 - 5 + 1 =
  // 21.
  const int mmX = core::RoundToInt(x / scaleX - m.LeftSpace) + 1;
  const int mmY = core::RoundToInt(y / scaleY - m.TopSpace);
  // Ten pixels as millimetres: at scale 5 this is 2, so y1 50 is hit from 48 to 52. Where fields
  // overlap, the lowest row wins.
  const int t = core::RoundToInt(10 / scaleY);
  for (int n = 1; n < kPreprintedFormRows; ++n) {
    const RecParModu& p = m.row(n).Positions[0];
    if (p.x1 <= mmX && mmX <= p.x1 + p.Lung1 && p.y1 - t <= mmY && mmY <= p.y1 + t) return n;
  }
  return 0;
}

}  // namespace printing
