// The export parameter file of a kind and the lists the accounting writers read from it.
#include "posting/print_post_export_params.h"

#include <QFile>

#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/section_marker.h"
#include "core/settings_file.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "exchange/print_post_settings.h"

namespace posting {

// Holds one shared set of export parameters for a single document kind and carries it between the
// kind's settings file, the editing grids and the '|' lists of the accounting writers. Loading
// replaces the whole set, so edits made for the previous kind are lost unless they were saved
// first. Saving writes its blocks in the order loading reads them, and the two must change
// together. The lists are built from the grids in memory, so a run loads the kind first and builds
// the lists after.
ExportParameters& ExportParams() { return core::StateOf<ExportParameters>(); }

namespace {

// Fixed texts of one account row. The grid's fourth column, the account code, belongs to the user
// and has no place here.
struct AccountRow {
  const char* key;
  const char* description;
  const char* causal;
};
// The number of entries sets how many rows the account grid starts with, and their order is the
// order of those rows.
constexpr AccountRow kAccountRows[] = {
    {"rv", "Ricavo", "Vendita"},         {"iv", "Fat.Immediate", "Vendita"}, {"dv", "Fat.Differite", "Vendita"},
    {"nv", "Note Credito", "Vendita"},   {"cv", "Contributi", "Vendita"},    {"av", "Ritenuta Acc.", "Vendita"},
    {"pv", "Rit. Previd.", "Vendita"},   {"ra", "Costo", "Acquisti"},        {"ia", "Fat.Immediate", "Acquisti"},
    {"da", "Fat.Differite", "Acquisti"}, {"na", "Note Credito", "Acquisti"}, {"ca", "Contributi", "Acquisti"},
    {"aa", "Ritenuta Acc.", "Acquisti"}, {"pa", "Rit. Previd.", "Acquisti"}};

// Position carries the meaning: the file stores just the numbers, one per name in this order, so
// moving or inserting a name would attach saved numbers to other fields.
const QStringList& DatevFieldNames() {
  static const QStringList names = {
      QStringLiteral("Cod. Conto Cliente/Forn."), QStringLiteral("Cod. nominativo Cliente/Forn."),
      QStringLiteral("Conti contropartita separati da $"), QStringLiteral("Codice Cliente/Forn."),
      QStringLiteral("Tipologia $ Natura Cliente/Forn.")};
  return names;
}

QList<QStringList> EmptyRows(int rows, int columns) { return QList<QStringList>(rows, QStringList(columns)); }

// Adds rows until each series has one, then rewrites columns 0 and 1 by series index. Column 2,
// the user's code, is left alone, and so are rows beyond the series count, which a grid read from
// the file can have.
void FillSeriesColumns(ExportParameters& p) {
  const int count = documents::SeriesCountOf(p.kind);
  while (p.seriesCodes.size() < count) p.seriesCodes.append(QStringList(3));
  for (int i = 0; i < count; ++i) {
    p.seriesCodes[i][0] = documents::SeriesLetterFromIndex(i);
    p.seriesCodes[i][1] = documents::SeriesNameOf(p.kind, i);
  }
}

// Indexes without growing the grid, so the caller must already have sized it to the table's rows
// and at least three columns.
void FillAccountColumns(ExportParameters& p) {
  int row = 0;
  for (const AccountRow& a : kAccountRows) {
    p.accountCodes[row][0] = QString::fromLatin1(a.key);
    p.accountCodes[row][1] = QString::fromLatin1(a.description);
    p.accountCodes[row][2] = QString::fromLatin1(a.causal);
    ++row;
  }
}

bool Filled(const QString& text) { return !text.trimmed().isEmpty(); }

// A grid as a count line, then the values of each row with column 0 or 1 filled, each closed by
// 12 empty lines and the marker.
void WriteGrid(core::SettingsWriter& w, const QList<QStringList>& rows) {
  // Collected first because the count line comes before the rows. Empty rows drop out and the gaps
  // close: with just rows 0 and 2 filled the count is 2, and they are read back as rows 0 and 1.
  QList<QStringList> written;
  for (const QStringList& row : rows)
    if (Filled(row.value(0)) || Filled(row.value(1))) written.append(row);
  w.WriteParameterText(core::IntToStrOrEmpty(static_cast<int>(written.size())));
  for (const QStringList& row : written) {
    for (const QString& value : row) w.WriteParameterText(value);
    core::WriteSectionMarker(w, 12);
  }
}

// Reads rows into the grid from the first row; the grid grows to count + 100 rows (101 to 9,999).
void ReadGrid(core::SettingsReader& r, QList<QStringList>& rows, int columns, bool& error) {
  int count = 0;
  r.ReadParameterInteger(count);
  // Earlier errors are kept, so one report at the end of the load covers all the grids.
  error = error || r.numericError();
  // A count of 3 gives 103 rows, 100 of them blank for new entries; 0 or a negative count gives
  // 101, and 9,950 stops at 9,999.
  const int size = std::clamp(count + kExportGridRows, kExportGridRows + 1, 9999);
  rows = EmptyRows(size, columns);
  // The smaller bound keeps a count above 9,999 from writing past the grid; a negative count reads
  // no rows.
  for (int row = 0; row < std::min(count, size); ++row) {
    for (int column = 0; column < columns; ++column) r.ReadParameterText(rows[row][column]);
    core::SkipToSectionMarker(r);
  }
}

}  // namespace

QString ExportParametersFileNameOf(int kind) {
  return core::WorkingFolders().DocumentsFolder.file(QStringLiteral("ExpTmSy_") + documents::DocumentTypeCodeOf(kind) +
                                                     QStringLiteral(".dat"));
}

void RefreshDatevFieldTexts() {
  ExportParameters& p = ExportParams();
  for (int row = 0; row < p.datevFields.size(); ++row) {
    QStringList& r = p.datevFields[row];
    // Past the last name value() returns an empty string, and that empty column 0 is what keeps
    // the row out of the file and the lists.
    r[0] = DatevFieldNames().value(row);
    const int number = core::TextToIntDef0(r[1]);
    // Runs before the question lookup, so a 0 or a 34 leaves column 2 empty as well.
    if (Filled(r[1]) && (number < 1 || number > 33)) r[1].clear();
    r[2] = Filled(r[1]) ? p.questions.value(number) : QString();
  }
}

// The grids are sized and filled before the file is looked for, so a kind without a file still
// gets a usable set. The parameters passed in supply the question texts alone.
void LoadExportParametersOf(int kind, const documents::DocumentParameters& parameters) {
  ExportParameters& p = ExportParams();
  // A new object brings the company code back to its default and drops the previous kind's rows.
  // The kind has to be set before FillSeriesColumns, which reads it from here.
  p = ExportParameters{};
  p.kind = kind;
  p.questions.append(QString());  // the questions are numbered from 1
  for (const QString& question : parameters.DocParamQuestions) p.questions.append(question);
  p.vatCodes = EmptyRows(kExportGridRows, 2);
  p.seriesCodes = EmptyRows(documents::SeriesCountOf(kind), 3);
  p.accountCodes = EmptyRows(static_cast<int>(std::size(kAccountRows)), 4);
  p.datevFields = EmptyRows(kExportGridRows, 3);
  FillSeriesColumns(p);
  FillAccountColumns(p);
  const QString file = ExportParametersFileNameOf(kind);
  QStringList lines;
  if (QFile::exists(file) && core::ReadTextLines(file, lines)) {
    core::SettingsReader r(lines);
    bool error = false;
    r.ReadParameterText(p.companyCode);
    core::SkipToSectionMarker(r);
    // The blocks have no names in the file, so these reads must keep the order of the writes in
    // SaveExportParameters.
    ReadGrid(r, p.vatCodes, 2, error);
    ReadGrid(r, p.seriesCodes, 3, error);
    // The fixed account columns are not filled again after this, so a saved row keeps the key,
    // description and causal from the file, even if kAccountRows has changed since.
    ReadGrid(r, p.accountCodes, 4, error);
    int count = 0;
    r.ReadParameterInteger(count);
    error = error || r.numericError();
    // Not read through ReadGrid because each row stores its number alone; the name and the
    // question are derived again below.
    p.datevFields = EmptyRows(std::clamp(count + kExportGridRows, kExportGridRows + 1, 9999), 3);
    for (int row = 0; row < count && row < p.datevFields.size(); ++row) {
      r.ReadParameterText(p.datevFields[row][1]);
      core::SkipToSectionMarker(r);
    }
    core::ReportNumericErrors(error, file);
  }
  // ReadGrid has replaced the series grid, so the letters and names from the file give way here to
  // the current ones.
  FillSeriesColumns(p);
  RefreshDatevFieldTexts();
}

bool SaveExportParameters() {
  const ExportParameters& p = ExportParams();
  core::SettingsWriter w;
  w.WriteParameterText(p.companyCode);
  core::WriteSectionMarker(w, 60);
  WriteGrid(w, p.vatCodes);
  WriteGrid(w, p.seriesCodes);
  WriteGrid(w, p.accountCodes);
  QStringList datev;
  // Tests the name, not the number: a named row with a blank number is still written, which keeps
  // the later numbers on their own fields.
  for (const QStringList& row : p.datevFields)
    if (Filled(row.value(0))) datev.append(row.value(1));
  w.WriteParameterText(core::IntToStrOrEmpty(static_cast<int>(datev.size())));
  for (const QString& number : datev) {
    w.WriteParameterText(number);
    core::WriteSectionMarker(w, 6);
  }
  const QString file = ExportParametersFileNameOf(p.kind);
  if (!core::WriteTextLines(file, w.lines())) {
    core::ShowError(QStringLiteral("Impossibile salvare i parametri nel file ") + file);
    return false;
  }
  core::ShowMessageText(QStringLiteral("I parametri \"Export\" sono stati salvati"));
  return true;
}

// Puts a '|' after each value, the last one included. Each list is cleared before it is filled, so
// a repeated call replaces the texts instead of extending them.
void BuildExportParameterTexts() {
  const ExportParameters& p = ExportParams();
  exchange::AccountingExportSettingsState& s = exchange::AccountingExportSettings();
  s.TrafCompanyCode = p.companyCode;
  // A row with "22" and "V1" adds "22|V1|". A row with one cell filled still adds both separators,
  // which keeps the pairs in step.
  s.VatCodeTable.clear();
  for (const QStringList& row : p.vatCodes)
    if (Filled(row[0]) || Filled(row[1])) s.VatCodeTable += row[0] + QLatin1Char('|') + row[1] + QLatin1Char('|');
  // Keyed by the series index, not its letter: "S2" on row 1 adds "1|S2|". Series without a code
  // are left out.
  s.RegisterTable.clear();
  for (int i = 0; i < p.seriesCodes.size(); ++i)
    if (Filled(p.seriesCodes[i][2]))
      s.RegisterTable += QString::number(i) + QLatin1Char('|') + p.seriesCodes[i][2] + QLatin1Char('|');
  s.AccountTable.clear();
  for (const QStringList& row : p.accountCodes)
    if (Filled(row[3])) s.AccountTable += row[0] + QLatin1Char('|') + row[3] + QLatin1Char('|');
  // Holds numbers alone, with the position telling the field, so blanks must stay: 3, blank, 7,
  // blank, blank gives "3||7|||".
  s.ExportItemMapping.clear();
  for (const QStringList& row : p.datevFields)
    if (Filled(row[0])) s.ExportItemMapping += row[1] + QLatin1Char('|');
}

void EditDatevCell(int row, int column, const QString& typed) {
  QList<QStringList>& rows = ExportParams().datevFields;
  if (row < 0 || row >= rows.size() || column < 0 || column > 2) return;
  // The first row has no cell above it, so a "+" there is handled as ordinary typed text.
  if (row > 0 && typed == QStringLiteral("+")) {
    rows[row][column] = rows[row - 1][column];
  } else if (column == 1) {
    bool bad = false;
    core::TextToIntFlag(typed, bad);
    // Emptying the cell is a valid edit, so blank text brings no message.
    core::ReportNumericErrors(bad && Filled(typed), QStringLiteral("Numero Dato Aggiuntivo"));
    rows[row][column] = bad ? QString() : core::NormalizeNumberField(typed, 1);
  } else {
    rows[row][column] = typed;
  }
  // Rewrites columns 0 and 2, so of the typed text just a number in column 1 can last. It also
  // fetches the question of a new or copied number.
  RefreshDatevFieldTexts();
}

}  // namespace posting
