// The table export to text.
#include "exchange/table_text_export.h"

#include "core/custom_parameters_state.h"
#include "core/folder_names.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/program_log.h"
#include "core/section_marker.h"
#include "core/settings_file.h"
#include "core/state.h"
#include "core/tables_codes.h"
#include "core/tables_grid.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "exchange/exchange_services.h"

namespace exchange {

namespace {

// Bounds the copy of a source table; the written file has its own, lower limit, kMaxExportColumns,
// so a column past that one can be copied and listed and still not be exported.
constexpr int kMaxColumns = 999;
constexpr int kMaxCopiedRows = 9999999;
constexpr int kMinimumWidth = 3;
constexpr int kSpareConfigurationLines = 60;
constexpr int kFirstTickedColumns = 33;

// Answers for one cell but gathers over a column: digit is set when a digit is met and never
// cleared, so the caller passes the same flag through every cell. An empty cell passes without
// setting it.
bool NumericCell(const QString& cell, bool& digit) {
  for (const QChar c : cell) {
    if (c.isDigit())
      digit = true;
    else if (!QStringLiteral(" +,-.").contains(c))
      return false;
  }
  return true;
}

}  // namespace

// Field names, file name and folder pass through untouched. The forced values give tab-delimited
// fields without qualifier, and numbers that lose their thousands points but keep the decimal
// comma.
TableExportOptions StandardExportOptions(TableExportOptions options) {
  options.recordForm = 0;
  options.qualifier = 0;
  options.delimiter = 2;
  options.numberMode = 1;
  return options;
}

// lastRow is included. Row firstRow of the source becomes row 0 of the copy, which the rest of the
// export takes as the field names, so the caller must point it at the title row.
TableRows CopyTableRows(const QList<QStringList>& source, int columnCount, int firstRow, int lastRow) {
  const int columns = std::clamp(columnCount, 1, kMaxColumns);
  TableRows rows;
  for (int r = std::max(0, firstRow); r <= lastRow && r < source.size() && rows.size() < kMaxCopiedRows; ++r) {
    QStringList row;
    // value() gives an empty string past the end of a short row, so every copied row has the same
    // number of columns.
    for (int c = 0; c < columns; ++c) row << source[r].value(c);
    rows << row;
  }
  // The copy is never empty: with no row in range it holds one blank title row.
  if (rows.isEmpty()) rows << QStringList(columns, QString());
  return rows;
}

QStringList ColumnItems(const TableRows& rows) {
  QStringList items;
  const QStringList titles = rows.value(0);
  for (int c = 0; c < titles.size(); ++c)
    items << (titles[c].trimmed().isEmpty() ? QStringLiteral("Dato ") + QString::number(c) : titles[c].trimmed());
  // The number is the zero-based position: a blank title in the third column is listed as "Dato
  // 2".
  return items;
}

QList<bool> TickedColumns(const QString& mask, int count) {
  QList<bool> ticked;
  for (int c = 0; c < count; ++c) ticked << core::IsColumnSelected(mask, c);
  return ticked;
}

QString OpeningColumnMask(bool columnChoice, const QString& callerMask) {
  if (!columnChoice) return callerMask;
  // A reference into the customisation state: filling in the default mask below also changes the
  // saved one, so later openings find it there.
  QString& saved = core::Customisation().ExportColumnMask;
  if (saved.isEmpty()) saved = QString(kFirstTickedColumns, QLatin1Char('S'));
  return saved;
}

QString MaskOfTicks(const QList<bool>& ticked) {
  QString mask;
  for (const bool t : ticked) mask += t ? QLatin1Char('S') : QLatin1Char('N');
  return mask;
}

bool IsNumericColumn(const TableRows& rows, int column) {
  // Shared by all the cells of the column: blanks and signs alone do not make it numeric.
  // "1.234,50", "" and "-3" do; "-" and "" do not.
  bool digit = false;
  for (qsizetype r = 1; r < rows.size(); ++r)
    if (!NumericCell(rows[r].value(column), digit)) return false;
  return digit;
}

// Works in two passes: first each ticked column gets its width and its numeric answer from all the
// rows, then the lines are built from them.
QStringList TableExportLines(const TableRows& rows, const QList<bool>& ticked, const TableExportOptions& given) {
  // The standard form is applied here, on a copy, so the caller's own choices survive for storing
  // while the flag is set.
  const TableExportOptions o = given.standard ? StandardExportOptions(given) : given;
  const bool fixed = o.recordForm == 1;
  const bool newLine = o.delimiter == kDelimiterNewLine;
  const QString separator = newLine ? QString() : core::GetSeparatorByKind(o.delimiter);
  const QString qualifier =
      fixed || o.qualifier == 0 ? QString() : (o.qualifier == 1 ? QStringLiteral("'") : QStringLiteral("\""));
  const int firstRow = o.fieldNames ? 0 : 1;
  QList<int> columns;
  // The limit is on the column's position, not on how many are ticked: a tick at position 301 or
  // beyond is ignored.
  for (int c = 0; c < std::min<qsizetype>(ticked.size(), kMaxExportColumns); ++c)
    if (ticked[c]) columns << c;
  QHash<int, int> widths;
  QHash<int, bool> numeric;
  for (const int c : columns) {
    int width = kMinimumWidth;
    // Widths are measured on the text before numbers are cleaned. Cleaning can only shorten it, so
    // the widest cell still fits; titles count only when they are written.
    if (fixed)
      for (qsizetype r = firstRow; r < rows.size(); ++r) width = std::max(width, int(rows[r].value(c).size()));
    widths[c] = width;
    numeric[c] = o.numberMode > 0 && IsNumericColumn(rows, c);
  }
  QStringList lines;
  for (qsizetype r = firstRow; r < rows.size(); ++r) {
    QString line;
    for (const int c : columns) {
      QString text = rows[r].value(c);
      // Row 0 is left as it is even in a numeric column, since a title may hold points and blanks
      // of its own.
      if (numeric[c] && r > 0) {
        text.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
        // Must follow the removal of the points, or the new decimal point would go with the
        // thousands ones: "1.234,50" becomes "1234,50", then "1234.50" in mode 2.
        if (o.numberMode == 2) text.replace(QLatin1Char(','), QLatin1Char('.'));
      }
      if (!fixed) text = qualifier + text + qualifier;
      // Without a qualifier, a separator inside a field would split it in two, so it becomes a
      // blank: with ';', "a;b" is written "a b". A blank separator has nothing to be replaced by.
      if (!separator.isEmpty() && separator != QLatin1String(" ") && o.qualifier == 0)
        text.replace(separator, QStringLiteral(" "));
      if (fixed) text = core::FitTextLeft(text.trimmed(), widths[c]);
      if (newLine) {
        lines << text;
      } else {
        // The separator also follows the last field, and fixed-width fields too unless the
        // delimiter is 0: two fields with ';' give "a;b;".
        line += text + separator;
      }
    }
    if (!newLine) lines << line;
  }
  return lines;
}

QString TableExportFileName(const QString& title) { return core::KeepNameChars(title) + QStringLiteral(".txt"); }

QString TableExportPath(const TableExportOptions& o) {
  return core::JoinPath(o.folder, core::AddExtensionIfMissing(o.fileName.trimmed(), QStringLiteral("txt")));
}

bool WriteTableExportFile(const TableRows& rows, const QList<bool>& ticked, const TableExportOptions& options) {
  const QString path = TableExportPath(options);
  if (!core::WriteTextLines(path, TableExportLines(rows, ticked, options))) {
    core::ShowError(QStringLiteral("Scrittura su ") + path);
    core::LogErrorLine(QStringLiteral("Scrittura su ") + path);
    return false;
  }
  core::ShowMessageText(QStringLiteral("Esportazione dati terminata"));
  return true;
}

QString TableClipboardText(const TableRows& rows, const QList<bool>& ticked, bool fieldNames) {
  // The forced values are filled in directly, so the window's choices play no part here; the join
  // leaves no line end after the last row.
  TableExportOptions o = StandardExportOptions({});
  o.fieldNames = fieldNames;
  return TableExportLines(rows, ticked, o).join(QStringLiteral("\r\n"));
}

TableExportOptions LoadTableExportOptions() {
  const core::CustomisationState& c = core::Customisation();
  TableExportOptions o;
  o.recordForm = c.ExportFixedWidth ? 1 : 0;
  o.qualifier = c.ExportTextQualifier;
  o.delimiter = c.ExportDelimiter;
  o.numberMode = c.ExportNumberMode;
  o.fieldNames = c.ExportFieldNames;
  o.sameFileName = c.ExportSameFileName;
  o.standard = c.ExportStandard;
  o.fileName = c.ExportFileName;
  // A blank stored folder falls back to the exchange folder, so the window opens with a folder
  // proposed.
  o.folder = c.ExportFolder.trimmed().isEmpty() ? core::WorkingFolders().ExchangeFolder.path() : c.ExportFolder;
  return o;
}

void StoreTableExportOptions(const TableExportOptions& o, const QString& mask) {
  core::CustomisationState& c = core::Customisation();
  c.ExportFixedWidth = o.recordForm == 1;
  c.ExportTextQualifier = o.qualifier;
  c.ExportDelimiter = o.delimiter;
  c.ExportNumberMode = o.numberMode;
  c.ExportFieldNames = o.fieldNames;
  c.ExportSameFileName = o.sameFileName;
  c.ExportStandard = o.standard;
  c.ExportFolder = o.folder;
  // The name is kept only when the same file is to be used again; otherwise any earlier stored
  // name is cleared.
  c.ExportFileName = o.sameFileName ? o.fileName : QString();
  // An empty mask means no choice to store, and the saved one stays.
  if (!mask.isEmpty()) c.ExportColumnMask = mask;
}

// The values are written by position, without names: their order must stay that of
// LoadTableExportParameters, with the mask between sameFileName and numberMode.
bool SaveTableExportParameters(const QString& path, const TableExportOptions& o, const QString& mask) {
  core::SettingsWriter w;
  w.WriteParameterText(o.fileName);
  w.WriteParameterText(o.folder);
  w.WriteParameterInteger(o.recordForm);
  w.WriteParameterInteger(o.qualifier);
  w.WriteParameterInteger(o.delimiter);
  w.WriteParameterBoolean(o.fieldNames);
  w.WriteParameterBoolean(o.sameFileName);
  w.WriteParameterText(mask);
  w.WriteParameterInteger(o.numberMode);
  w.WriteParameterBoolean(o.standard);
  core::WriteSectionMarker(w, kSpareConfigurationLines);
  if (core::WriteTextLines(path, w.lines())) return true;
  core::SetIOResult(core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SalvaIn"));
  return false;
}

// When the file cannot be read, the options and the mask keep the values they came with.
bool LoadTableExportParameters(const QString& path, TableExportOptions& o, QString& mask) {
  QStringList lines;
  if (!core::ReadTextLines(path, lines)) {
    core::SetIOResult(core::IOFileNotFound);
    core::CheckReadIOResult(QStringLiteral("CaricaDa"));
    return false;
  }
  core::SettingsReader in(lines);
  in.ReadParameterText(o.fileName);
  in.ReadParameterText(o.folder);
  in.ReadParameterInteger(o.recordForm);
  in.ReadParameterInteger(o.qualifier);
  in.ReadParameterInteger(o.delimiter);
  in.ReadParameterBoolean(o.fieldNames);
  in.ReadParameterBoolean(o.sameFileName);
  in.ReadParameterText(mask);
  in.ReadParameterInteger(o.numberMode);
  in.ReadParameterBoolean(o.standard);
  // Bad numbers are reported but do not fail the load: the result is still true, and the caller
  // goes on with the options as read.
  core::ReportNumericErrors(in.numericError(), path);
  return true;
}

void SetTableExportWindow(TableExportWindow window) { InstalledTableExportWindow() = std::move(window); }

// The one slot shared by the installer and ExportTableToText; until a window is set it holds an
// empty function.
TableExportWindow& InstalledTableExportWindow() { return core::StateOf<TableExportWindow>(); }

void ExportTableToText(const QList<QStringList>& grid, int columnCount, int lastRow, int firstRow, const QString& title,
                       const QString& columnMask, bool showColumnChoice) {
  // Without an installed window the export does nothing, and the saved column mask is not filled
  // in either.
  if (!InstalledTableExportWindow()) return;
  // The window works on its own copy of the rows, cut to the requested range.
  InstalledTableExportWindow()({CopyTableRows(grid, columnCount, firstRow, lastRow), title,
                                OpeningColumnMask(showColumnChoice, columnMask), showColumnChoice});
}

}  // namespace exchange
