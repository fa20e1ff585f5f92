#pragma once
// The summary export: the documents of a summary written to a text file, one record a document,
// each output position taken from a row of five source tables (header, additional data, totals,
// party fields, constants) with its length, prefix, suffix, type, alignment and fill, delimited
// or fixed width; the field catalogue of the tables and the placeholder tags; the layout file
// with the default layout "Ultima"; the import of a target format's field list.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "documents/document_value.h"
#include "storage/archive_types.h"
#include "summaries/summary_list.h"

namespace summaries {

// The columns of a source table row.
enum ExportColumn {
  kExpNumber = 0,
  kExpField,
  kExpPos,
  kExpExport,
  kExpLength,
  kExpPrefix,
  kExpSuffix,
  kExpType,
  kExpTypeOption,
  kExpAlign,
  kExpFill,
  kExpColumns
};
inline constexpr int kExportTables = 5;  // 1 "Testata", 2 "Dati Aggiuntivi", 3 "Totali", 4 party, 5 "Costanti"

// Everything the export form holds.
struct SummaryExportLayout {
  QString fileName;        // Edit1
  QString folder;          // Edit2; blank: the exchange folder
  int recordKind = 0;      // 0 delimited, 1 fixed width
  int qualifier = 0;       // 0 none, 1 "'", 2 '"'
  int delimiter = 2;       // 0 none .. 11 "invio"
  int numberMode = 0;      // 0 no, 1 comma decimals only, 2 point decimals only
  int categoryOption = 0;  // 0 number, 1 description, 2 both
  bool sameFileName = false;
  bool fieldNames = false;
  int specQualifier = 0;
  int specDelimiter = 3;
  bool standard = false;  // "Esportazione Standard (excel)"
  // tables[0..4]: rows from 1 (row 0 the titles), each kExpColumns cells.
  std::array<QList<QStringList>, kExportTables> tables;
  QList<QStringList> targetFields;  // rows from 1: "Pos.", "Nome Campo", example
};

// The titles of a source table's columns and of the target field list.
QStringList ExportColumnTitles();
// The caption and hint of the third row tool, which works on the row's type option ("Tp2"):
// its rounding for "N", its date layout for "D", else its text transform.
struct ExportTypeTool {
  QString caption, hint;
};
ExportTypeTool ExportTypeToolOf(const QString& type);
// A layout with empty tables (party rows: the field count of the kind's party archive).
SummaryExportLayout NewExportLayout(int partyFieldCount);
// "Clienti" or the suppliers' plural name, by the kind.
QString ExportPartyCaptionOf(int kind);
// The table captions used in messages (4 is the party archive's plural name).
QString ExportTableCaption(int table, const QString& partyCaption);

// ---- The catalogue --------------------------------------------------------------------------

// What the values depend on besides the document: the run's counter, the gift bucket,
// the category option, the print options that hide totals and weight.
struct ExportRunValues {
  int recordCounter = 0;
  double giftVatDifference = 0;
  bool hasGiftVatDifference = false;
  int categoryOption = 0;
  bool noPrintTotals = false;
  bool noPrintWeight = false;
  storage::PArchivio partyArchive = nullptr;
  const QList<QStringList>* constants = nullptr;  // the constants table (rows from 1)
  // The kind of the exported documents and what the export takes from its parameters.
  int kind = 1;
  bool alphanumericNumbers = true;  // the printed numbers are the alphanumeric texts
  bool manageWithholding = false;   // contributions deducted from the total are added back
};
// The names of the rows of table 1..4 for a kind and its 33 question labels (row n at index
// n - 1).
QStringList ExportFieldNamesOf(int kind, const QStringList& questionLabels, int table, storage::PArchivio partyArchive);
// The value of row n of table 1..5 for the document.
QString GetExportSourceValue(int table, int n, const documents::Document& document, const ExportRunValues& run);
// [CEn], [TSn], [TDn], [TTn] replaced by the values of those tables.
QString ResolveExportTags(const QString& text, const documents::Document& document, const ExportRunValues& run);
QString GetExportCategoryText(int list, int number, int option);

// ---- Positions and records -------------------------------------------------------------------

struct ExportSummaryRow {
  QString pos, name, field;
  int table = 0, row = 0;
  QString exportFlag, length, prefix, suffix, type, typeOption, align, fill;
};
// The highest position of an exported row (0 when none); bad numbers set badNumber.
int FindMaxExportPosition(const SummaryExportLayout& layout, bool& badNumber);
// The summary of the positions 1..max; the layout faults found are added to errors.
QList<ExportSummaryRow> BuildExportSummary(const SummaryExportLayout& layout, const QString& partyCaption,
                                           QStringList& errors);
// A date rewritten by layout 1..9 with the separator; "**Errore**" (error set) when no date.
QString TransformExportDate(const QString& value, const QString& layoutText, const QString& separator, bool& error);
// The value of one position (names line: the names record).
QString FormatExportField(ExportSummaryRow& row, bool namesLine, const SummaryExportLayout& layout,
                          const documents::Document& document, const ExportRunValues& run, bool& error);
// One record as written (without the line end after it).
QString ExportRecordText(QList<ExportSummaryRow>& rows, bool namesLine, const SummaryExportLayout& layout,
                         const documents::Document& document, const ExportRunValues& run, bool& error);

// The run: the records of the documents in order; true when the file is whole on disk. A file
// that cannot be written is reported by its name.
struct ExportRunResult {
  bool written = false;
  QString path;
  int records = 0;
  bool badNumbers = false;
  QStringList layoutErrors;
};
ExportRunResult RunSummaryExport(SummaryExportLayout& layout, const QList<SummaryDocumentRef>& documents,
                                 const ExportRunValues& options);
// The file's path: the folder (the exchange folder when blank) and the name with "txt" added.
QString ExportFilePath(const SummaryExportLayout& layout);

// A cell of table 1..5 normalised as Tab or Enter leaves it: "*" in "Pos" takes the next free
// position; "+" copies the cell above; "Pos" and "Lungh" as integers, "Exp S/N" "S" / "N",
// "Tp1" upper case; a filled "Pos" with no "Exp S/N" is exported.
void NormalizeExportCell(SummaryExportLayout& layout, int table, int row, int column);

// ---- Layout files and target field lists --------------------------------------------------------

QString GetDefaultExportLayoutFile();  // the Sys file "Ultima" + company suffix, extension "~24"
QStringList ExportLayoutLines(const SummaryExportLayout& layout);
bool SaveSummaryExportLayout(const QString& file, const SummaryExportLayout& layout);
// Reads the layout; false for a blank name or a file that cannot be read; bad numbers reported.
bool LoadSummaryExportLayout(const QString& file, SummaryExportLayout& layout);
void ReadExportLayoutLines(const QStringList& lines, SummaryExportLayout& layout, bool& badNumber);
// Fills column 1 or 2 of the target field list from the text (line < 0: the whole text).
void ImportTargetFieldList(SummaryExportLayout& layout, int column, const QString& text, int line);
// "Inserisci nella Tabella Costanti": the row after the last constant with a text gets the
// target field list's row k (its name, position k, exported, its example as prefix); false when no
// row is left or k is not a data row.
bool InsertTargetFieldConstant(SummaryExportLayout& layout, int k);
// The parameters of the table export's settings (no default layout file).
void ApplyTableExportSettings(SummaryExportLayout& layout);

// The documents of the summary's "Esporta": one a row with a "Doc." value, in list order, with
// the series of "/B" and the year of "Data". A "Doc." that is no number is reported.
QList<SummaryDocumentRef> SummaryExportDocuments(const SummaryList& list);

// The window "Esporta: " + title; installed by the forms layer.
class SummaryExportWindow {
 public:
  virtual ~SummaryExportWindow() = default;
  // On the scope's kind.
  virtual void runFor(const SummaryScope& scope, const QList<SummaryDocumentRef>& documents, const QString& title) = 0;
};
void InstallSummaryExportWindow(SummaryExportWindow* window);
// The export window on the documents of the scope's kind.
void ShowSummaryExport(const SummaryScope& scope, const QList<SummaryDocumentRef>& documents, const QString& title);

}  // namespace summaries
