// The summary export: positions, the formatting of one field, records and the run.
#include "summaries/summary_export.h"

#include <algorithm>

#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/date_text_parse.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/tables_codes.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lookup.h"
#include "documents/document_read.h"
#include "documents/document_records.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_totals.h"
#include "storage/archive_names.h"
#include "storage/case_rules.h"

namespace summaries {

namespace {
// Writes the listed documents to a text file, one record each, as a layout of field tables
// prescribes. BuildExportSummary turns the tables into one row per output position; for each
// document ExportRecordText walks those rows, and FormatExportField fetches and shapes each value.
// RunSummaryExport drives this, collects the whole text in memory and writes the file once at the
// end. NormalizeExportCell puts single layout cells in the form the summary step expects. The
// pointer below is the link to the window that ShowSummaryExport opens.
SummaryExportWindow* gExportWindow = nullptr;
// With this delimiter each field ends its own line, so the separator stays empty and the record
// gets no further line end.
constexpr int kLineEndDelimiter = 11;

QList<QStringList> EmptyRows(int count, int columns) {
  QList<QStringList> rows;
  // The loop includes count, giving count + 1 rows: row 0 stays blank for the titles and the
  // others carry their own number in column 0. EmptyRows(100, 3) makes 101 rows, numbered "1" to
  // "100".
  for (int r = 0; r <= count; ++r) {
    QStringList row(columns);
    if (r > 0) row[0] = QString::number(r);
    rows.append(row);
  }
  return rows;
}
}  // namespace

ExportTypeTool ExportTypeToolOf(const QString& type) {
  if (type == QLatin1String("N"))
    return {QStringLiteral("Arrotond."),
            QStringLiteral("Consente di impostare un diverso arrotondamento per il campo attivo")};
  if (type == QLatin1String("D"))
    return {QStringLiteral("Trasf. Data"), QStringLiteral("Consente di trasformare le date (es 30/05/2021 in 300521)")};
  // Any other type, a blank one included, is handled as text, as FormatExportField does.
  return {QStringLiteral("Trasforma"),
          QStringLiteral("Consente di trasformare il contenuto del campo attivo (Maiuscolo/minuscolo/ecc.))")};
}

QStringList ExportColumnTitles() {
  return {QStringLiteral("N."),    QStringLiteral("Campo"),    QStringLiteral("Pos"),       QStringLiteral("Exp S/N"),
          QStringLiteral("Lungh"), QStringLiteral("Prefisso"), QStringLiteral("Suffisso"),  QStringLiteral("Tp1"),
          QStringLiteral("Tp2"),   QStringLiteral("Allinea"),  QStringLiteral("Riempi con")};
}

SummaryExportLayout NewExportLayout(int partyFieldCount) {
  SummaryExportLayout l;
  // The fourth table has one row for each party field; a negative count is raised to 0, which
  // leaves just its title row.
  const int rows[kExportTables] = {50, 33, 50, std::max(0, partyFieldCount), 150};
  for (int t = 0; t < kExportTables; ++t) {
    l.tables[t] = EmptyRows(rows[t], kExpColumns);
    l.tables[t][0] = ExportColumnTitles();
  }
  l.targetFields = EmptyRows(100, 3);
  l.targetFields[0] = {QStringLiteral("Pos."), QStringLiteral("Nome Campo"), QString()};
  return l;
}

// Table numbers here start at 1 while l.tables starts at 0, so table 1 is l.tables[0]. Numbers
// outside 1 to 4 get the caption of the constants.
QString ExportTableCaption(int table, const QString& partyCaption) {
  switch (table) {
    case 1: return QStringLiteral("Testata");
    case 2: return QStringLiteral("Dati Aggiuntivi");
    case 3: return QStringLiteral("Totali");
    case 4: return partyCaption;
    default: return QStringLiteral("Costanti");
  }
}

// Gives 0 when no row has both a position and a yes in its export cell. The flag is never cleared
// here, so the caller sets it to false beforehand.
int FindMaxExportPosition(const SummaryExportLayout& l, bool& bad) {
  int max = 0;
  for (const QList<QStringList>& table : l.tables)
    for (int r = 1; r < table.size(); ++r) {
      const QStringList& row = table[r];
      if (core::IsFilled(row.value(kExpPos)) && core::IsYesText(row.value(kExpExport)))
        max = std::max(max, core::TextToIntFlag(row[kExpPos], bad));
    }
  return max;
}

// The result has one row for each position from 1 to the highest one used, in order. A position
// that is missing or used twice is reported and keeps its place as a default row, so the fields
// after it do not shift.
QList<ExportSummaryRow> BuildExportSummary(const SummaryExportLayout& l, const QString& partyCaption,
                                           QStringList& errors) {
  bool bad = false;
  int max = FindMaxExportPosition(l, bad);
  // A maximum out of range, such as 1200, is reported and replaced by 1, so just the first
  // position is built.
  if (max < 0 || max > 999) {
    errors << QStringLiteral("Valore max del campo posizione errato; Max = ") + QString::number(max);
    max = 1;
  }
  QList<ExportSummaryRow> rows(max);
  for (int p = 1; p <= max; ++p) {
    // Positions are compared as text: for 3 the cell must hold exactly "3", and "03" or " 3" is no
    // match.
    const QString wanted = QString::number(p);
    struct Match {
      int table, row;
    };
    QList<Match> matches;
    // Two matches are enough to report a clash, so both loops stop there.
    for (int t = 0; t < kExportTables && matches.size() < 2; ++t)
      for (int r = 1; r < l.tables[t].size() && matches.size() < 2; ++r) {
        const QStringList& row = l.tables[t][r];
        if (core::IsFilled(row.value(kExpPos)) && core::IsYesText(row.value(kExpExport)) && row[kExpPos] == wanted)
          matches.append({t + 1, r});
      }
    if (matches.size() == 2) {
      errors << QStringLiteral("La posizione ") + wanted +
                    QStringLiteral(" è indicata in due campi differenti: Tab. ") +
                    ExportTableCaption(matches[0].table, partyCaption) + QStringLiteral(" riga ") +
                    QString::number(matches[0].row) + QStringLiteral("; Tab. ") +
                    ExportTableCaption(matches[1].table, partyCaption) + QStringLiteral(" riga ") +
                    QString::number(matches[1].row);
      // Neither of the two clashing fields is taken.
      continue;
    }
    if (matches.isEmpty()) {
      errors << QStringLiteral("Il campo nella posizione ") + wanted + QStringLiteral(" non è specificato");
      continue;
    }
    const QStringList& src = l.tables[matches[0].table - 1][matches[0].row];
    ExportSummaryRow& s = rows[p - 1];
    s.pos = src[kExpPos].trimmed();
    // Empty when the target table has no such row or name; the names line then falls back to the
    // source field's name.
    s.name = l.targetFields.value(p).value(1);
    s.field = src[kExpField];
    s.table = matches[0].table;
    s.row = matches[0].row;
    s.exportFlag = core::TrimControls(src[kExpExport]);
    s.length = core::TrimControls(src[kExpLength]);
    // Prefix and suffix are copied as typed, so their leading and trailing spaces reach the
    // output; the code cells around them are trimmed.
    s.prefix = src[kExpPrefix];
    s.suffix = src[kExpSuffix];
    s.type = core::TrimControls(src[kExpType]);
    s.typeOption = core::TrimControls(src[kExpTypeOption]);
    s.align = core::TrimControls(src[kExpAlign]);
    s.fill = core::TrimControls(src[kExpFill]);
  }
  if (bad) errors << QStringLiteral("Nella colonna Posizione");
  return rows;
}

QString TransformExportDate(const QString& value, const QString& layoutText, const QString& separator, bool& error) {
  const int layout = core::TextToIntFlag(layoutText, error);
  // A layout outside 1 to 9 returns the value unread. Layout 1 also returns it as written, but
  // only after the date check below, so a bad date still becomes "**Errore**".
  if (layout < 1 || layout > 9) return value;
  quint16 d = 0, m = 0, y = 0;
  // Missing parts are filled as the date reader fills them; a text with no digit, an impossible
  // date or one whose digits the reading would leave out (a prefix of letters before it) is no
  // date, never another date.
  const bool digits = std::any_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); });
  if (!digits || !core::ReadDateExactly(value, d, m, y)) {
    error = true;
    return QStringLiteral("**Errore**");
  }
  // Only the first character of the separator is used, and it may be empty. 30/05/2021 becomes
  // "300521" by layout 2 without a separator and "2021-05-30" by layout 7 with "-".
  const QString dd = core::IntToTwoDigits(d), mm = core::IntToTwoDigits(m), yy = core::IntToTwoDigits(y % 100),
                yyyy = QString::number(y), s = separator.left(1);
  switch (layout) {
    case 2: return dd + s + mm + s + yy;
    case 3: return dd + s + mm + s + yyyy;
    case 4: return mm + s + dd + s + yy;
    case 5: return mm + s + dd + s + yyyy;
    case 6: return yy + s + mm + s + dd;
    case 7: return yyyy + s + mm + s + dd;
    case 8: return yy + s + dd + s + mm;
    case 9: return yyyy + s + dd + s + mm;
    default: return value;
  }
}

// The steps run in a fixed order: cut to length, number form, prefix and suffix, date or case
// change, padding. Each works on the outcome of the one before.
QString FormatExportField(ExportSummaryRow& r, bool namesLine, const SummaryExportLayout& l,
                          const documents::Document& document, const ExportRunValues& run, bool& error) {
  if (!core::IsYesText(r.exportFlag)) return {};
  // The names line returns before the steps below: titles are neither cut, converted nor padded
  // here.
  if (namesLine) return core::IsFilled(r.name) ? r.name : r.field;
  QString value = GetExportSourceValue(r.table, r.row, document, run);
  const int length = core::TextToIntFlag(r.length, error);
  // The cut comes before prefix and suffix are added, so they lengthen the field: length 5 with a
  // one-character prefix can give six characters.
  if (length > 0) value = value.left(length);
  if (r.type == QStringLiteral("N")) {
    if (!r.typeOption.isEmpty()) value = core::NormalizeNumberText(value, core::TextToIntFlag(r.typeOption, error));
    // Mode 1 turns "1.234,50" into "1234,50" and mode 2 into "1234.50". The thousands dots must go
    // before the comma becomes a dot, or the decimal point would be removed with them.
    if (l.numberMode == 1 || l.numberMode == 2) {
      value.remove(u' ');
      value.remove(u'.');
      if (l.numberMode == 2) value.replace(u',', u'.');
    }
  }
  value = r.prefix + value + r.suffix;
  // For a date the option cell is the layout number and the fill cell the separator. For text the
  // option is counted from 1 and the case rule from 0, hence the subtraction.
  if (r.type == QStringLiteral("D"))
    value = TransformExportDate(value, r.typeOption, r.fill, error);
  else if (r.type != QStringLiteral("N"))
    value = storage::ApplyCaseRule(value, core::TextToIntDef0(r.typeOption) - 1);
  const std::optional<core::FitAlignment> alignment = core::FitAlignmentOfCode(r.align);
  // Only a value shorter than the length is padded, and only with a recognised alignment code.
  // With length 5, fill "0" and the value placed at the right, "12" becomes "00012".
  if (length > 0 && alignment && value.size() < length) {
    if (r.fill.isEmpty()) r.fill = QStringLiteral(" ");
    value = core::FitTextAligned(value, length, r.fill[0], *alignment);
  }
  return value;
}

namespace {

QString QualifierText(int q) { return q == 1 ? QStringLiteral("'") : q == 2 ? QStringLiteral("\"") : QString(); }

QString PrepareExportValue(QString value, const QString& separator, const SummaryExportLayout& l,
                           const documents::Document& document, const ExportRunValues& run) {
  // Without a qualifier nothing marks where a field ends, so a separator inside the value would
  // split it in two: with ";" the value "a;b" becomes "a b".
  if (!value.isEmpty() && !separator.isEmpty() && separator != QStringLiteral(" ") && l.qualifier == 0)
    value.replace(separator, QStringLiteral(" "));
  return ResolveExportTags(core::TrimControls(value), document, run);
}

}  // namespace

QString ExportRecordText(QList<ExportSummaryRow>& rows, bool namesLine, const SummaryExportLayout& l,
                         const documents::Document& document, const ExportRunValues& run, bool& error) {
  const QString separator = l.delimiter == kLineEndDelimiter ? QString() : core::GetSeparatorByKind(l.delimiter);
  // Qualifiers belong to delimited records; any other record kind gets none.
  const QString q = l.recordKind == 0 ? QualifierText(l.qualifier) : QString();
  QString text;
  for (ExportSummaryRow& r : rows) {
    const QString field = FormatExportField(r, namesLine, l, document, run, error);
    // Fixed-width records are fitted to the length after the tags are resolved, because resolving
    // them can change the size of the text.
    const QString value = l.recordKind == 1 ? core::FitTextLeft(PrepareExportValue(field, separator, l, document, run),
                                                                core::TextToIntDef0(r.length))
                                            : PrepareExportValue(q + field + q, separator, l, document, run);
    text += value;
    // The separator follows each field, the last one included: A, B and C with ";" give "A;B;C;".
    text += l.delimiter == kLineEndDelimiter ? QStringLiteral("\n") : separator;
  }
  return text;
}

void NormalizeExportCell(SummaryExportLayout& l, int table, int row, int column) {
  // Table and row both count from 1 here; row 0, the titles, is refused along with anything out of
  // range.
  if (table < 1 || table > kExportTables || row < 1 || row >= l.tables[table - 1].size()) return;
  QStringList& cells = l.tables[table - 1][row];
  QString& cell = cells[column];
  // "*" asks for the next position: with 4 as the highest, the cell becomes "5" and the row is
  // marked for export. The error flag is dropped, since the cell still holds "*" while the maximum
  // is sought.
  if (column == kExpPos && cell.trimmed() == QStringLiteral("*")) {
    bool bad = false;
    cell = QString::number(FindMaxExportPosition(l, bad) + 1);
    cells[kExpExport] = QStringLiteral("S");
  } else if (cell == QStringLiteral("+") && row > 1) {
    cell = l.tables[table - 1][row - 1][column];
  } else {
    cell = core::RemoveControlsThenTrim(cell);
  }
  // Runs after "*" and "+" too, so a generated or copied cell gets the same form as a typed one.
  if (column == kExpPos || column == kExpLength)
    cell = core::NormalizeNumberText(cell, 1);
  else if (column == kExpExport)
    cell = core::NormalizeSNText(cell);
  else if (column == kExpType)
    cell = core::TrimUpper(cell);
  // Giving a position is taken as a wish to export; only an empty flag is filled, so an explicit
  // "N" stays.
  if (core::IsFilled(cells[kExpPos]) && cells[kExpExport].isEmpty()) cells[kExpExport] = QStringLiteral("S");
}

QString ExportPartyCaptionOf(int kind) {
  return documents::IsClientDocumentKind(kind) ? storage::GetClientNamePlural() : storage::GetSupplierNamePlural();
}

QString ExportFilePath(const SummaryExportLayout& l) {
  const QString name = core::AddExtensionIfMissing(l.fileName.trimmed(), QStringLiteral("txt"));
  // A blank folder means the exchange folder of the working folders.
  if (l.folder.trimmed().isEmpty()) return core::JoinPath(core::WorkingFolders().ExchangeFolder, name);
  return core::JoinPath(l.folder.trimmed(), name);
}

// The path is set before the early returns, but written becomes true only once the file has been
// saved, so callers should judge success by written and not by path or records.
ExportRunResult RunSummaryExport(SummaryExportLayout& l, const QList<SummaryDocumentRef>& documentsToWrite,
                                 const ExportRunValues& options) {
  ExportRunResult result;
  QList<ExportSummaryRow> rows = BuildExportSummary(l, ExportPartyCaptionOf(options.kind), result.layoutErrors);
  // Layout errors are shown but do not end the run; the faulty positions go out as default rows.
  for (const QString& e : result.layoutErrors) core::ShowError(e);
  result.path = ExportFilePath(l);
  // A layout that exports no field (the one a new installation opens with) would write a record
  // of bare separators for each document: nothing is written, and the user is told why.
  if (std::none_of(rows.cbegin(), rows.cend(), [](const ExportSummaryRow& r) { return r.table > 0; })) {
    core::ShowTranslatedMessage(
        QStringLiteral("Nessun campo da esportare: indicare nelle tabelle la posizione (\"Pos\") dei campi"));
    return result;
  }
  // The layout belongs to the caller, so these settings remain in it after the run.
  if (l.standard) {
    // The spreadsheet export: tab-delimited, no qualifier, comma decimals, category texts.
    l.recordKind = 0;
    l.qualifier = 0;
    l.delimiter = 2;
    l.numberMode = 1;
    l.categoryOption = 1;
  }
  // A working copy: the counter and the per-document values below change it and leave the caller's
  // options alone.
  ExportRunValues run = options;
  run.categoryOption = l.categoryOption;
  // This points into the layout instead of copying it, so the tables must stay in place until the
  // last record is built.
  run.constants = &l.tables[4];
  run.recordCounter = 0;
  QString text;
  const auto addRecord = [&](bool names, const documents::Document& document) {
    text += ExportRecordText(rows, names, l, document, run, result.badNumbers);
    if (l.delimiter != kLineEndDelimiter) text += u'\n';
  };
  // The names line needs no document, hence the empty one, and it counts neither as a record nor
  // in the counter.
  if (l.fieldNames) addRecord(true, documents::Document{});
  // Each document read once as a value; the files of each year and series opened once for the run.
  const int kind = run.kind;
  documents::DocumentReaders readers;
  for (const SummaryDocumentRef& ref : documentsToWrite) {
    const documents::DocumentReadResult read = readers.read({kind, ref.year, ref.series, ref.number});
    // A document that cannot be read is passed over without a message, and the run goes on.
    if (!read) continue;
    const documents::Document& document = *read.document;
    const documents::Rec_TestFatt2v& h = document.head();
    // These tests stand before the counter is raised, so documents left out make no gap in the
    // record numbers.
    if (document.header.Stato2 == 'A' || !documents::IsLiveState(document.key.STATO1) ||
        !documents::MayAccessDocument(h))
      continue;
    if (run.partyArchive != nullptr) documents::LocatePartyOfDocument(run.partyArchive, document, h.NOMECLIFATT, false);
    double slots = 0;
    for (int s = 1; s <= 4; ++s) slots += documents::VatSlotTaxOf(h, s);
    // The part of the total tax that the four VAT slots do not explain: a total of 220 with slots
    // of 150, 50, 0 and 0 leaves 20. The small tolerance keeps floating-point residue from
    // counting as a difference.
    run.giftVatDifference = h.TOT_IMPOSTA - slots;
    run.hasGiftVatDifference = std::abs(run.giftVatDifference) > 0.000001;
    ++run.recordCounter;
    addRecord(false, document);
    ++result.records;
  }
  QStringList lines = text.split(u'\n');
  // With no record and no names line the text is empty; the split gives one empty string, its
  // removal leaves no lines, and the file is still written.
  lines.removeLast();  // the text ends with its last line end
  if (!core::WriteFileBytes(result.path, core::TextLinesBytes(lines))) {
    core::ShowError(QStringLiteral("Impossibile scrivere il file ") + result.path);
    return result;
  }
  result.written = true;
  // Numbers that could not be read are reported after the file is saved; they do not prevent the
  // export.
  core::ReportNumericErrors(result.badNumbers, QStringLiteral("Nel Riepilogo"));
  core::ShowTranslatedMessage(QStringLiteral("Esportazione dati terminata"));
  return result;
}

void ApplyTableExportSettings(SummaryExportLayout& l) {
  const core::CustomisationState& c = core::Customisation();
  l.recordKind = c.ExportFixedWidth ? 1 : 0;
  l.qualifier = c.ExportTextQualifier;
  l.delimiter = c.ExportDelimiter;
  l.numberMode = c.ExportNumberMode;
  l.sameFileName = c.ExportSameFileName;
  l.fieldNames = c.ExportFieldNames;
  l.standard = c.ExportStandard;
  l.fileName = c.ExportFileName;
  l.folder = c.ExportFolder;
  // Qualifier and delimiter are kept a second time because the standard export overwrites the
  // first pair; these copies still hold the customised values.
  l.specQualifier = c.ExportTextQualifier;
  l.specDelimiter = c.ExportDelimiter;
}

QList<SummaryDocumentRef> SummaryExportDocuments(const SummaryList& list) {
  QList<SummaryDocumentRef> refs;
  const int numberColumn = list.columnOf(SummaryColumn::Number), seriesColumn = list.columnOf(SummaryColumn::Series),
            dateColumn = list.columnOf(SummaryColumn::Date);
  bool error = false;
  // Column 0 or below counts as absent for all three columns; without a number column the list
  // stays empty.
  for (int r = 1; r < list.rows.size() && numberColumn > 0; ++r) {
    const QStringList& row = list.rows[r];
    const QString number = row.value(numberColumn).trimmed();
    if (number.isEmpty()) continue;
    SummaryDocumentRef ref;
    ref.number = core::TextToIntFlag(number, error);
    // Without a series column each document is taken as series index 0.
    ref.series = seriesColumn > 0 ? documents::SeriesIndexFromText(row.value(seriesColumn).trimmed()) : 0;
    quint16 day = 0, month = 0, year = 0;
    // The year comes from the row's date; without a readable date it keeps the reference's initial
    // value.
    if (dateColumn > 0 && core::ParseDateText(row.value(dateColumn).trimmed(), day, month, year)) ref.year = year;
    refs << ref;
  }
  core::ReportNumericErrors(error, QStringLiteral("Nella colonna N.Doc del Riepilogo"));
  return refs;
}

// One window at a time: a later call replaces the earlier one, and null removes it. Only the
// pointer is kept, so the window must be removed here before it is destroyed.
void InstallSummaryExportWindow(SummaryExportWindow* window) { gExportWindow = window; }

void ShowSummaryExport(const SummaryScope& scope, const QList<SummaryDocumentRef>& documentsToWrite,
                       const QString& title) {
  // Does nothing when no window has been installed.
  if (gExportWindow != nullptr) gExportWindow->runFor(scope, documentsToWrite, title);
}

}  // namespace summaries
