// Price tables by quantity: the table file, the editing operations of the table window, the
// look-up, and ShowPriceTable, which opens the window or looks a price up.
#include "masters/price_tables.h"

#include <QFileInfo>
#include <cmath>

#include "core/char_filters.h"
#include "core/field_lists.h"
#include "core/folder_names.h"
#include "core/grid_utilities.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/program_log.h"
#include "core/section_marker.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "masters/masters_services.h"
#include "masters/masters_state.h"

namespace masters {

// Keeps quantity price tables as grids of text, edits them, stores them in text files and finds
// the price for a quantity. ShowPriceTable is the entry point: in look-up mode it loads the
// numbered file and searches its thresholds, in the other modes it hands over to the installed
// editor. Cells stay text until a calculation parses them with the format code of their row, and
// parse failures gather in a hadError flag that the caller passes along. PriceTableFound in the
// shared state tells whether the last look-up really read a table.
PriceTablesState& PriceTables() { return core::StateOf<PriceTablesState>(); }

bool QuantityTablePriceWins(double tablePrice, double listPrice) {
  if (!core::SystemData().QtyPriceLowerPrice) return true;
  // On equal prices the list price stays: with both at 10 the result is false, with the table at
  // 9.5 it is true.
  return core::IsZero(listPrice) || tablePrice < listPrice;
}

namespace price_tables {

PriceTableEditor* gPriceTableEditor = nullptr;
constexpr int kBlankLines = 12;
constexpr int kMaxMarkerLines = 1001;
constexpr int kMaxImportFields = 99999;

int SalePriceCode() { return core::SystemData().SalePriceFormat; }

// A blank cell counts as 0 without an error. hadError is only ever raised here, never cleared, so
// one flag can cover a whole table if the caller starts it at false.
double ParsePriceTableCell(const QString& text, int code, bool& hadError) {
  if (core::IsBlank(text)) return 0;
  double value = 0;
  if (core::ParseNumber(text, value, code)) return value;
  hadError = true;
  return 0;
}

int ImportFieldCount(const QString& line, const QString& separator) {
  QString rest = line;
  int count = 0;
  while (!rest.isEmpty() && count <= kMaxImportFields) {
    core::TakeField(rest, separator);
    ++count;
  }
  // A line with more than 99999 fields counts as 0, which makes ImportPriceTableText leave the
  // table untouched.
  return count > kMaxImportFields ? 0 : count;
}

QStringList PriceTableImportLines(const QString& text) {
  QString normalised = text;
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Empty lines at the end are dropped so that a final line break does not count as a row; empty
  // lines in between stay and keep later rows in position.
  QStringList lines = normalised.split(QLatin1Char('\n'));
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace price_tables

using namespace price_tables;

QString PriceTable::cell(int column, int row) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
  return cells[row][column];
}

void PriceTable::setCell(int column, int row, const QString& text) {
  // Writes outside the grid are ignored. ImportPriceTableText relies on this to drop fields and
  // lines that do not fit.
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
  cells[row][column] = text;
}

void PriceTable::resize(int columns, int rows) {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  cells.resize(rows);
  // Each row gets the same length, which columnCount needs because it measures the first row only.
  for (QStringList& row : cells) row.resize(columns);
}

int PriceTableHeadingFormat() { return core::SystemData().QuantityFormat; }

QString PriceTableFileName(int number) {
  return core::BuildFilePath(core::WorkingFolders().ArchivesFolder, QStringLiteral("TabPrz") + QString::number(number),
                             QStringLiteral("tbp"));
}

int ClampPriceTableNumber(int number) { return std::clamp(number, 1, kPriceTableMaximum); }

void SetDefaultPriceTableRecord(PriceTable& table, const QString& description) {
  // The values follow the order of PriceTableField: the annotation, then from, to and step for
  // width, height and quantity. The quantity defaults are 0, 100 and 10.
  table.record = {description,           QStringLiteral("600"),  QStringLiteral("1400"), QStringLiteral("100"),
                  QStringLiteral("700"), QStringLiteral("2000"), QStringLiteral("100"),  QStringLiteral("0"),
                  QStringLiteral("100"), QStringLiteral("10")};
}

void WritePriceTableHeadings(PriceTable& table) {
  // Grows a grid that is too small to hold both headings; a table with more rows keeps them.
  if (table.rowCount() < 2 || table.columnCount() < 1) table.resize(std::max(table.columnCount(), 2), 2);
  table.setCell(0, 0, QStringLiteral("Quantità"));
  table.setCell(0, 1, QStringLiteral("Prezzo"));
}

void BuildQuantityPriceTable(PriceTable& table, bool& hadError) {
  const int heading = PriceTableHeadingFormat();
  const double from = ParsePriceTableCell(table.record[kTableQuantityFrom], heading, hadError);
  const double to = ParsePriceTableCell(table.record[kTableQuantityTo], heading, hadError);
  const double step = ParsePriceTableCell(table.record[kTableQuantityStep], kPriceTableStepFormat, hadError);
  // The two extra columns are the heading column and the closing threshold. From 0 to 100 by 10
  // gives 10 + 2 = 12 columns: 0 to 90 in columns 1 to 10 and 100 in column 11. A step of 0 or
  // less, or an empty range, leaves a single price column, and also avoids dividing by zero.
  const int columns = step <= 0 || to <= from ? 2 : int(core::Round((to - from) / step)) + 2;
  table.resize(columns, 2);
  WritePriceTableHeadings(table);
  double v = from;
  int c = 1;
  while (c <= columns - 2 && v <= to) {
    table.setCell(c, 0, core::FormatNumber(heading, false, v));
    ++c;
    v += step;
  }
  // The upper limit is written after the loop, so the last threshold is exactly the one entered
  // and not a sum of steps.
  table.setCell(c, 0, core::FormatNumber(heading, false, to));
}

void SizeEmptyPriceTable(PriceTable& table, int priceColumns, bool clear) {
  // Clearing first matters because resize keeps the cells that fit; without it the old prices
  // would survive.
  if (clear) table.cells.clear();
  table.resize(std::max(priceColumns, 0) + 1, 2);
  WritePriceTableHeadings(table);
}

void ClearPriceTablePrices(PriceTable& table) {
  for (int r = 1; r < table.rowCount(); ++r)
    for (int c = 1; c < table.columnCount(); ++c) table.setCell(c, r, QString());
}

void RecalculatePriceTable(PriceTable& table, const QString& percent, bool increase, int priceCode, bool& hadError) {
  const double p = ParsePriceTableCell(percent, priceCode, hadError);
  double factor = 1;
  // A cut of more than 100 percent stops at 0 instead of giving negative prices: 120 gives 1 -
  // 1.2, raised to 0. An increase of 10 gives 1.1, so 50 becomes 55.
  if (!core::IsZero(p)) factor = std::max(increase ? 1 + p / 100 : 1 - p / 100, 0.0);
  for (int r = 1; r < table.rowCount(); ++r)
    for (int c = 1; c < table.columnCount(); ++c)
      table.setCell(
          c, r,
          core::FormatNumber(priceCode, true, factor * ParsePriceTableCell(table.cell(c, r), priceCode, hadError)));
}

QString PriceTableImportSize(const QString& text, const QString& separator) {
  const QString sep = separator.isEmpty() ? QStringLiteral("\t") : separator;
  const QStringList lines = PriceTableImportLines(text);
  const int fields = lines.isEmpty() ? 0 : ImportFieldCount(lines[0], sep);
  return QStringLiteral("(%1x%2)").arg(fields).arg(lines.size());
}

void ImportPriceTableText(PriceTable& table, const QString& text, const QString& separator, bool createTable) {
  const QString sep = separator.isEmpty() ? QStringLiteral("\t") : separator;
  const QStringList lines = PriceTableImportLines(text);
  if (lines.isEmpty()) return;
  const int fields = ImportFieldCount(lines[0], sep);
  if (fields == 0) return;
  // Without createTable the text holds prices only, so its first field goes to column 1, row 1,
  // and the headings and thresholds are kept.
  const int offset = createTable ? 0 : 1;
  if (createTable) table.resize(fields, std::min(int(lines.size()), 2));
  for (int i = 0; i < lines.size(); ++i) {
    QString rest = lines[i];
    for (int j = 0; j < fields; ++j) table.setCell(j + offset, i + offset, core::TakeField(rest, sep).trimmed());
  }
}

void LeavePriceTableCell(PriceTable& table, int column, int row, int priceCode) {
  if (column == 0 && row == 0) {
    WritePriceTableHeadings(table);
    return;
  }
  QString text = table.cell(column, row);
  // The "+" shortcut starts at the third row, since the cell above a first price is a threshold
  // and not a price.
  text = row > 1 && text == QLatin1String("+") ? table.cell(column, row - 1) : core::RemoveControlsThenTrim(text);
  if (column > 0 && row > 0)
    text = core::NormalizeNumberText(text, priceCode);
  else if (column > 0 && row == 0)
    text = core::NormalizeNumberText(text, PriceTableHeadingFormat());
  table.setCell(column, row, text);
}

bool NextPriceTableCell(const PriceTable& table, int fixedColumns, int& column, int& row) {
  if (column + 1 < table.columnCount()) {
    ++column;
    return true;
  }
  // The second test keeps the cursor in place when every column is fixed, as there would be no
  // column to land on.
  if (row + 1 >= table.rowCount() || fixedColumns >= table.columnCount()) return false;
  ++row;
  column = fixedColumns;
  return true;
}

void PasteIntoPriceTableColumn(PriceTable& table, const QString& text, int column, int row) {
  const QStringList lines = PriceTableImportLines(text);
  // Pasted text is cleaned but not normalised as a number here; LeavePriceTableCell does that for
  // the cell the cursor leaves.
  for (int k = 0; k < lines.size() && row + k < table.rowCount(); ++k)
    table.setCell(column, row + k, core::TrimThenRemoveControls(lines[k].section(QLatin1Char('\t'), 0, 0)));
}

PriceCellColours PriceTableCellColours(int column, int row, int currentColumn, int currentRow, bool fixedCell) {
  constexpr int kRed = 0x000000FF, kBlue = 0x00FF0000;
  // The order of the tests decides: the current cell comes first, then its column above and its
  // row to the left, so a fixed heading on those lines gets the sales colour and not the header
  // colour. Colour values hold red in the lowest byte.
  if (column == currentColumn && row == currentRow)
    return PriceCellColours{.background = core::GridUtilities().ActiveRowColor, .text = kRed};
  if ((column == currentColumn && row < currentRow) || (row == currentRow && column < currentColumn))
    return PriceCellColours{.background = core::SystemData().SalesGridColor, .text = kBlue};
  if (fixedCell) return PriceCellColours{.background = core::GridUtilities().GridHeaderColor, .text = 0};
  return PriceCellColours{};
}

bool LoadPriceTable(const QString& path, const QString& description, PriceTable& table) {
  // The table is made usable before any return: a blank path leaves the 2 by 2 grid with headings,
  // while an unreadable file goes on to build the default thresholds.
  table.cells.clear();
  table.resize(2, 2);
  WritePriceTableHeadings(table);
  SetDefaultPriceTableRecord(table, description);
  if (core::IsBlank(path)) return false;
  QStringList lines;
  if (!core::ReadTextLines(path, lines)) {
    core::SetIOResult(QFileInfo::exists(path) ? core::IOReadFault : core::IOFileNotFound);
    core::CheckReadIOResult(QStringLiteral("CaricaDa"));
    bool ignored = false;
    BuildQuantityPriceTable(table, ignored);
    return false;
  }
  int at = 0;
  QString record = lines.value(at++);
  while (at < lines.size() && at <= kMaxMarkerLines && lines[at] != QLatin1String(core::kSectionMarker)) ++at;
  ++at;  // past the marker
  bool hadError = false;
  const int rows = core::TextToIntFlag(lines.value(at++), hadError);
  const int columns = core::TextToIntFlag(lines.value(at++), hadError);
  table.cells.clear();
  // The counts are kept within 1 to 10000, so the grid has at least one cell whatever the file
  // says. Cells the file lacks are read as empty.
  table.resize(std::clamp(columns, 1, 10000), std::clamp(rows, 1, 10000));
  for (int r = 0; r < table.rowCount(); ++r)
    for (int c = 0; c < table.columnCount(); ++c) table.setCell(c, r, lines.value(at++));
  core::ReportNumericErrors(hadError, path);
  for (int i = 0; i < kPriceTableFieldCount; ++i) table.record[i] = core::TakeBarField(record);
  return true;
}

bool SavePriceTable(const QString& path, const PriceTable& table) {
  if (core::IsBlank(path)) return false;
  QString record;
  for (const QString& field : table.record) record += core::MakeBarField(core::TrimThenRemoveControls(field));
  // The layout must match LoadPriceTable: record, blank lines, marker, row count, column count,
  // then one cell per line, row by row. A table of 2 rows and 12 columns takes 1 + 12 + 1 + 2 + 24
  // = 40 lines.
  QStringList lines{core::TrimThenRemoveControls(record)};
  for (int i = 0; i < kBlankLines; ++i) lines << QString();
  lines << QString::fromLatin1(core::kSectionMarker) << QString::number(table.rowCount())
        << QString::number(table.columnCount());
  for (const QStringList& row : table.cells)
    for (const QString& cell : row) lines << core::TrimThenRemoveControls(cell);
  if (core::WriteTextLines(path, lines)) return true;
  core::SetIOResult(core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SalvaIn"));
  core::ShowError(QStringLiteral("Errore di scrittura della tabella prezzi: ") + path);
  return false;
}

double LookupQuantityPrice(const PriceTable& table, double quantity, bool& hadError) {
  const double q = std::fabs(quantity);
  const int heading = PriceTableHeadingFormat();
  int c = 1;
  while (c < table.columnCount() - 1 && ParsePriceTableCell(table.cell(c + 1, 0), heading, hadError) <= q) ++c;
  return ParsePriceTableCell(table.cell(c, 1), SalePriceCode(), hadError);
}

void InstallPriceTableEditor(PriceTableEditor* editor) { gPriceTableEditor = editor; }

double ShowPriceTable(int tableNumber, const QString& articleDescription, PriceTableMode mode, double quantity) {
  PriceTablesState& state = PriceTables();
  if (mode == PriceTableMode::LookUp) {
    // Cleared before anything can return, so a failed look-up does not keep an earlier success.
    // Callers need this flag, because a returned 0 can be a real price or a table that was not
    // read.
    state.PriceTableFound = false;
    if (tableNumber <= 0) return tableNumber;
    PriceTable table;
    // A table that cannot be read gives no price: the line keeps its list price.
    if (!LoadPriceTable(PriceTableFileName(ClampPriceTableNumber(tableNumber)), QString(), table)) return 0;
    // A table a line's price came from is the one the table window opens on next.
    MastersServices().LastPriceTableNumber = ClampPriceTableNumber(tableNumber);
    bool hadError = false;
    const double price = LookupQuantityPrice(table, quantity, hadError);
    core::ReportNumericErrors(hadError, QString());
    state.PriceTableFound = true;
    return price;
  }
  if (gPriceTableEditor == nullptr) return tableNumber;
  const PriceTableEditorResult result = gPriceTableEditor->run(
      {.tableNumber = ClampPriceTableNumber(tableNumber), .articleDescription = articleDescription, .mode = mode});
  // Only a table confirmed in ChooseForArticle mode replaces the number, limited to what the
  // article field takes; otherwise the caller gets its own number back.
  if (mode == PriceTableMode::ChooseForArticle && result.selected)
    return std::clamp(result.tableNumber, 1, kArticlePriceTableMaximum);
  return tableNumber;
}

}  // namespace masters
