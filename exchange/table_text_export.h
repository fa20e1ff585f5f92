#pragma once
// A table of the print preview written to a text file: delimited (a separator after every
// field, optionally a text qualifier) or in fixed-width columns, with or without the field
// names, numbers cleaned of thousands points; the options kept in the customisation parameters
// and in named configurations.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace exchange {

// Row 0 the field names, then the data rows.
using TableRows = QList<QStringList>;

struct TableExportOptions {
  int recordForm = 0;  // 0 delimited, 1 fixed width
  int qualifier = 0;   // 0 none, 1 "'", 2 '"'
  int delimiter = 2;   // 0 none, 1 ',', 2 tab, 3 ';', 4 ':', 5 blank, 6 '$', 7 '#', 8 '@', 9 '|', 10 '*', 11 "invio"
  int numberMode = 0;  // 0 no, 1 comma for decimals, 2 point for decimals
  bool fieldNames = false;
  bool sameFileName = false;
  bool standard = false;  // "Esportazione Standard (excel)"
  QString fileName;
  QString folder;
};
inline constexpr int kDelimiterNewLine = 11;
inline constexpr int kMaxExportColumns = 301;

// The options as "Esportazione Standard (excel)" forces them.
TableExportOptions StandardExportOptions(TableExportOptions options);
// The rows copied from a source table (at least 1, at most 999 columns).
TableRows CopyTableRows(const QList<QStringList>& source, int columnCount, int firstRow, int lastRow);
// The items of the column list: the titles, or "Dato " + the column's number when blank.
QStringList ColumnItems(const TableRows& rows);
// Columns ticked by a mask of "S"/"N" letters; an empty mask ticks every column.
QList<bool> TickedColumns(const QString& mask, int count);
// The mask the window opens with: with the column choice the saved one (33 "S" when empty),
// otherwise the caller's.
QString OpeningColumnMask(bool columnChoice, const QString& callerMask);
QString MaskOfTicks(const QList<bool>& ticked);
// Every data cell holds only digits, blanks, "+", ",", "-", "." and one of them a digit.
bool IsNumericColumn(const TableRows& rows, int column);
// The file's lines (without their line ends; with "invio" one line a field).
QStringList TableExportLines(const TableRows& rows, const QList<bool>& ticked, const TableExportOptions& options);
// The file name proposed for a title: the title's name characters + ".txt".
QString TableExportFileName(const QString& title);
// The path the export writes: the name with "txt" added when it has none, in the folder.
QString TableExportPath(const TableExportOptions& options);
// Writes the file (CR LF, Windows-1252) and says "Esportazione dati terminata"; false, after
// "Scrittura su " + path, when it cannot be written.
bool WriteTableExportFile(const TableRows& rows, const QList<bool>& ticked, const TableExportOptions& options);
// "Copy": the ticked columns as tab-separated lines, numbers with the comma only.
QString TableClipboardText(const TableRows& rows, const QList<bool>& ticked, bool fieldNames);

// The options of the customisation parameters, and back.
TableExportOptions LoadTableExportOptions();
void StoreTableExportOptions(const TableExportOptions& options, const QString& mask);
// A named configuration of the options; the mask as "S"/"N" per column.
bool SaveTableExportParameters(const QString& path, const TableExportOptions& options, const QString& mask);
bool LoadTableExportParameters(const QString& path, TableExportOptions& options, QString& mask);

// The window "Esporta dati: " + title on the rows; installed by the forms library.
struct TableExportRequest {
  TableRows rows;
  QString title;
  QString columnMask;
  bool showColumnChoice = false;
};
using TableExportWindow = std::function<void(const TableExportRequest&)>;
void SetTableExportWindow(TableExportWindow window);
TableExportWindow& InstalledTableExportWindow();

}  // namespace exchange
