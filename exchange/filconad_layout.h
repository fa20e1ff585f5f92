#pragma once
// The FILCONAD layouts the user describes field by field: the layout model (three records of
// twelve-column rows), the field catalogues of the current document kind, the formatting of one
// field into its fixed-width text, the list file "ListaNfPfc.dat" and the ".pfc" layout files.
#include <QList>
#include <QString>
#include <QStringList>

#include "exchange/edi_fixed_record.h"  // DatumLabels

namespace exchange {

// The columns of a layout row.
enum FilconadColumn {
  kColName,
  kColStart,
  kColEnd,
  kColLength,
  kColType,
  kColTransform,
  kColAlign,
  kColFill,
  kColDefault,
  kColPrefix,
  kColSuffix,
  kColNote,
  kLayoutColumns
};
QStringList LayoutColumnTitles();  // "Nome Campo" ... "Note"

using LayoutFieldRow = QStringList;  // twelve texts
LayoutFieldRow EmptyLayoutRow();

struct LayoutRecordDefinition {
  bool used = false;
  QList<LayoutFieldRow> rows;  // rows[0] is row 1
  int lastUsedRow() const;     // the number of the last row whose Lunghezza is not blank, 0 for none
};

enum LayoutRecordKind { kHeaderRecord, kDetailRecord, kTotalsRecord, kLayoutRecords };
inline constexpr int kLayoutEditorRows = 30;  // the data rows of a new grid

struct FilconadLayout {
  int numericOption = 3;  // 0 none, 1 comma, 2 point, 3 no separator
  LayoutRecordDefinition records[kLayoutRecords];
  FilconadLayout();  // 30 empty rows each; header and detail used
};

// One catalogue: texts ("316  Totale Documento") and the column values each entry presets, at the same positions.
struct FieldCatalogue {
  QStringList texts, defaults;
};
struct FilconadCatalogues {
  FieldCatalogue records[kLayoutRecords];
};
// Built for a document kind: its additional data labels at 349 to 381.
FilconadCatalogues BuildFilconadFieldCatalogue(const DatumLabels& labels);
// The catalogue text of a code (header catalogue by code - 300, detail by position); empty
// when the catalogue has no such position.
QString CatalogueTextOfCode(const FilconadCatalogues& catalogues, int code);
// The code of a row: the first three characters as an integer (0, and error, when not a number).
int LayoutRowCode(const QString& name, bool& error);

// The list of layout types shown to the user: the eleven built-in entries, then "101  name".
QStringList FillFilconadLayoutList();
QString FilconadLayoutListPath();
// The names of the user layouts kept in the list file (101 first); false, with no name, when
// there is no list (not logged) or it cannot be read (logged in the error list).
bool LoadFilconadLayoutList(QStringList& names);
// The list written (count = last non-blank name); a file that cannot be written is told, false.
bool SaveFilconadLayoutList(const QStringList& names);
// The layout file of a user type; empty when the type has no name in the list.
QString GetCustomLayoutFile(int layoutType);
QString LayoutFileOfName(const QString& name);  // documents folder + name + ".pfc"

// The layout file read: option, flags, rows; names refreshed from the catalogues. False when
// the file could not be read, or holds a count the format cannot ("File parametri errato"); the
// layout then stays as it was. Numeric errors reported with the path.
bool LoadFilconadLayout(const QString& path, FilconadLayout& layout, const FilconadCatalogues& catalogues);
// The layout written whole; a file that cannot be written is told and stays as it was, false.
bool SaveFilconadLayout(const QString& path, const FilconadLayout& layout);

// Columns 1 and 2 of the record's rows from their Lunghezza; a bad Lunghezza is reported with
// "Nella colonna Lunghezza".
void RecomputeFieldPositions(QList<LayoutFieldRow>& rows);

// The fixed-width text of one field (width 0: empty).
struct LayoutFieldFormat {
  QString length, type, transform, align, fill, prefix, suffix;
};
LayoutFieldFormat FormatOfRow(const LayoutFieldRow& row);
// cut, when given, says whether a number ("N") was longer than its field (the text is then cut).
QString FormatLayoutField(const QString& value, const LayoutFieldFormat& format, int numericOption, bool& error,
                          bool* cut = nullptr);
QString RoundLayoutDecimals(const QString& text, int decimals);
QString TransformLayoutDate(const QString& text, const QString& code, const QString& fill, bool& error);

// Editing a record's rows.
// Cell after Tab/Enter: "+" below row 1 copies the cell above, else the text is cleaned; a
// Lunghezza is rewritten as an integer, a Tipo Dato upper-cased.
void ApplyCellEntry(QList<LayoutFieldRow>& rows, int row, int column);
// Rows from `row` (from 0) move one down; the grid grows by one row so none is lost.
void InsertLayoutRow(QList<LayoutFieldRow>& rows, int row);
void DeleteLayoutRow(QList<LayoutFieldRow>& rows, int row);
void BlankLayoutRow(QList<LayoutFieldRow>& rows, int row);  // columns 3 to 11
// The catalogue entry into the row: its text, and unless nameOnly its defaults ("P" keeps).
void ApplyCatalogueEntry(LayoutFieldRow& row, const QString& text, const QString& defaults, bool nameOnly);
// "Inizializza": header rows 1-14 from 301-314, detail rows 1-23 from 01-23, totals empty.
void InitialiseFilconadLayout(FilconadLayout& layout, const FilconadCatalogues& catalogues);
// The copy button's text: "-" before each Lunghezza.
QString LayoutLengthsText(const QList<LayoutFieldRow>& rows);

}  // namespace exchange

namespace exchange {

// The layout windows, installed by the forms layer: the list of a document kind ("Tracciati
// Filconad") and the editor of one layout file (true after "Salva+Chiudi").
struct FilconadWindowHooks {
  void (*configure)(int kind) = nullptr;
  bool (*edit)(const QString& path) = nullptr;
};
FilconadWindowHooks& FilconadWindows();
bool EditFilconadLayout(const QString& path);

}  // namespace exchange
