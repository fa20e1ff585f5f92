// The rows, column order, totals, selection and settings of the documents-to-transfer list.
#include "documents/transfer_list.h"

#include <QFile>
#include <QHash>
#include <QStandardItemModel>
#include <algorithm>
#include <functional>

#include "core/date_text.h"
#include "core/folder_checks.h"
#include "core/grid_sort.h"
#include "core/grid_utilities.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "core/text_file.h"
#include "documents/document_access.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_store.h"
#include "documents/document_texts.h"
#include "documents/grid_report_hook.h"
#include "documents/line_routines.h"
#include "documents/transfer_candidates.h"
#include "documents/transfer_modes.h"

namespace documents {

namespace transfer_list {

// Turns the selected candidates of a transfer run into list rows, then sorts, totals and prints
// those rows, keeps the list's settings on disk and hands the selection back.
// BuildTransferListRows reads each document through the shared current-document state, so that
// state is changed when it returns. A row keeps its cells by column id, while the order shown is a
// separate list of ids; sorting and printing join the two in FillShownGrid.
// ApplyTransferListSelection finds the candidates again by number, series and year.
const char* ByKind(int kind, const char* invoice, const char* ddt, const char* order, const char* quote,
                   const char* other) {
  switch (kind) {
    case 1: return invoice;
    case 2:
    case 6: return ddt;
    case 3:
    case 7: return order;
    case 4: return quote;
    default: return other;
  }
}

QString Amount(double value) { return core::FormatNumber(core::SystemData().TotalsFormat, false, value); }

// The question numbers (1..33) whose label is not blank, in order.
QList<int> AnswerNumbers() {
  // Reads the parameters loaded at the moment of the call, so headings and answer cells line up
  // only while the same parameters are loaded.
  QList<int> numbers;
  for (int q = 1; q <= kHeaderQuestions; ++q)
    if (!DocParams().DocParamQuestions[q].trimmed().isEmpty()) numbers << q;
  return numbers;
}

constexpr int kDateColumnId = 4;

// The grid as shown: row 0 the titles ("Selez." and the headings by the order), then the rows.
void FillShownGrid(QStandardItemModel& model, const std::vector<TransferListRow>& rows, int count,
                   const QList<int>& order, const QStringList& headings) {
  // Grid row r + 1 shows rows[r], and grid column c + 1 shows the cell of id order[c]. With order
  // 3, 1 the first column after "Selez." shows cells[2]. A row with too few cells shows blanks,
  // because value() returns an empty text past the end.
  model.setRowCount(count + 1);
  model.setColumnCount(int(order.size()) + 1);
  model.setItem(0, 0, new QStandardItem(QStringLiteral("Selez.")));
  for (int c = 0; c < order.size(); ++c) model.setItem(0, c + 1, new QStandardItem(headings.value(order[c] - 1)));
  for (int r = 0; r < count; ++r) {
    const TransferListRow& row = rows[std::size_t(r)];
    model.setItem(r + 1, 0, new QStandardItem(row.selected ? QStringLiteral("###") : QString()));
    for (int c = 0; c < order.size(); ++c)
      model.setItem(r + 1, c + 1, new QStandardItem(row.cells.value(order[c] - 1)));
  }
}

}  // namespace transfer_list

using namespace transfer_list;

// Takes a column id, not a grid position, so the alignment goes with a column wherever the user
// places it.
bool IsRightAlignedTransferColumn(int id) { return id == 1 || (id >= 10 && id <= 12); }
bool IsCentredTransferColumn(int id) {
  return id == 0 || id == 2 || id == 3 || id == kDateColumnId || (id >= 6 && id <= 8);
}

QStringList TransferListHeadings(int kind) {
  // Orders that are production work lists say so in the number and flags headings.
  const bool production = IsProductionOrderKind(kind);
  // The place in this list is the column id minus 1. TransferListRowOfCurrent fills its cells in
  // the same sequence, and the alignment, sort and totals code relies on fixed ids, so a heading
  // inserted here would have to be followed in all of them.
  QStringList h{
      QStringLiteral("Doc."),
      QStringLiteral("Boll"),
      QStringLiteral("Anno"),
      QStringLiteral("data"),
      production ? QStringLiteral("Lav") : QString::fromLatin1(ByKind(kind, "Fatt", "Ddt", "Ord", "Prev", "D.F.")),
      production ? QStringLiteral("In") : QStringLiteral("St"),
      QString::fromLatin1(ByKind(kind, "Inc", "Tr", "Ev", "Cf", "Reg")),
      QString::fromLatin1(ByKind(kind, "Cnt", "Sc", "Tr", "Tr", "Cnt")),
      QStringLiteral("Nome"),
      QStringLiteral("Imponibile"),
      QStringLiteral("Imposta"),
      QStringLiteral("Totale"),
      QStringLiteral("Dest. Merce 1"),
      QStringLiteral("Dest. Merce 2"),
      QStringLiteral("Dest. Merce 3")};
  for (int q : AnswerNumbers()) h << DocParams().DocParamQuestions[q].trimmed();
  return h;
}

// Works on the document already read into the current state; the caller sets kind, year, series
// and number and reads it first.
TransferListRow TransferListRowOfCurrent(int series, const QStringList& headings) {
  DocumentState& d = Doc();
  const Rec_TestFatt2v& h = DocHeader();
  TransferListRow row;
  row.number = d.CurrentDocNumber;
  row.series = series;
  row.year = d.CurrentDocYear;
  row.creditNote = h.NotaCreditoOk;
  // Credit notes count negatively, so a taxable amount of 100 is kept as -100 and lowers the sums
  // of the list. The formatted cells show the same sign.
  const double sign = h.NotaCreditoOk ? -1 : 1;
  row.taxable = sign * (h.TOT_IMPONIBILE + (core::SystemData().ExemptInTaxableTotal ? h.TOT_NON_SOGG : 0));
  row.tax = sign * h.TOT_IMPOSTA;
  row.total = sign * h.TOT_FATTURA;
  // The cells follow the headings one for one. The marks of ids 7 and 8 are the heading text
  // itself when the state is set and empty otherwise, and ComputeTransferListTotals later tests
  // the cell of id 8 for emptiness. A document number of 0 leaves the number and date blank.
  row.cells = QStringList{row.number ? QString::number(row.number) : QString(),
                          QString(SeriesLetterFromIndex(series)),
                          QString::number(row.year),
                          row.number ? core::DateText(h.DGG, h.DMM, h.DAA) : QString(),
                          GetDocumentNumberText(),
                          FormatDocumentSentFlags(h.StampatoDoc3),
                          h.TrasfIncass ? headings.value(6) : QString(),
                          h.ScaricatoMag != 0 ? headings.value(7) : QString(),
                          GetDocumentPartyName(),
                          Amount(row.taxable),
                          Amount(row.tax),
                          Amount(row.total),
                          h.DestMercNom,
                          h.DestMercInd,
                          h.DestMercCit};
  for (int q : AnswerNumbers()) row.cells << h.RISPOSTE3[q];
  return row;
}

std::vector<TransferListRow> BuildTransferListRows(TransferMode mode) {
  const int kind = TransferModeOf(mode).sourceKind;
  DocumentState& d = Doc();
  std::vector<TransferListRow> rows;
  int hidden = 0;
  for (TransferCandidate& c : TransferRun().TransferCandidates) {
    // Cleared for every candidate, even those skipped below, so that no row number of an earlier
    // build survives. 0 means no row; real rows count from 1.
    c.listRow = 0;
    if (!c.selected || c.number <= 0 || c.year <= 0) continue;
    // Kind, year and series are set before the parameters are loaded, and the number before the
    // document is read, because these calls take no arguments and work on the current state.
    d.CurrentDocKind = kind;
    d.CurrentDocYear = c.year;
    SetCurrentSeriesIndex(c.series);
    LoadCurrentDocumentParameters();
    d.CurrentDocNumber = c.number;
    // Access is checked only once the document has been read. A failed read is treated like a
    // refused one: both become an empty row.
    if (!ReadCurrentDocument() || !CheckDocumentAccessSilently()) {
      ++hidden;
      continue;
    }
    // The headings are built again for each document because their question labels come from the
    // parameters just loaded.
    rows.push_back(TransferListRowOfCurrent(c.series, TransferListHeadings(kind)));
    c.listRow = int(rows.size());
  }
  // The rows of documents the user may not see stay empty at the end.
  for (int i = 0; i < hidden; ++i) {
    TransferListRow empty;
    // A row is selected by default, so this must be turned off for a row that stands for no
    // document.
    empty.selected = false;
    empty.cells = QStringList();
    rows.push_back(empty);
  }
  return rows;
}

// The result holds each id from 1 to columns exactly once, whatever the saved text contains. With
// "3|1|" and 4 columns the saved part gives 3, 1; position 3 finds its own id taken and gets 2,
// and position 4 keeps 4.
QList<int> TransferColumnOrder(const QString& text, int columns) {
  QList<int> order(columns, 0);
  QList<bool> used(columns + 1, false);
  const QStringList ids = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
  for (int pos = 0; pos < ids.size() && pos < columns; ++pos) {
    bool ok = false;
    const int id = ids[pos].trimmed().toInt(&ok);
    // An entry that is no number, out of range or a repeat leaves its position at 0 for the second
    // pass, and the entries after it keep their places.
    if (ok && id >= 1 && id <= columns && !used[id]) {
      order[pos] = id;
      used[id] = true;
    }
  }
  // The other positions keep their own id when it is free, else take the first free one.
  for (int pos = 0; pos < columns; ++pos) {
    if (order[pos]) continue;
    // The search for a free id ends within the range: this position is still unfilled, so fewer
    // than columns ids are in use.
    int id = used[pos + 1] ? 1 : pos + 1;
    while (used[id]) ++id;
    order[pos] = id;
    used[id] = true;
  }
  return order;
}

QString TransferColumnOrderText(const QList<int>& order) {
  QString text;
  for (int id : order) text += QString::number(id) + QLatin1Char('|');
  return text;
}

TransferListTotals ComputeTransferListTotals(const std::vector<TransferListRow>& rows, TransferMode mode) {
  TransferListTotals t;
  bool moved = false, notMoved = false;
  for (const TransferListRow& r : rows) {
    // Rows of documents the user may not see have no cells and drop out here, before cells 9 and
    // 11 are read.
    if (r.cells.size() < 12 || (r.cells[11].isEmpty() && r.cells[9].isEmpty())) continue;
    double* sums = r.selected ? t.selected : t.unselected;
    // The sums use the unformatted amounts of the row, which already carry the credit note sign,
    // and not the rounded cell texts.
    sums[0] += r.taxable;
    sums[1] += r.tax;
    sums[2] += r.total;
    if (r.selected) {
      ++t.selectedCount;
      (r.cells[7].isEmpty() ? notMoved : moved) = true;
    }
  }
  // Both flags are set from selected rows only, so unselected documents never cause the warning.
  if (IsDdtToInvoiceMode(mode) && moved && notMoved) {
    const QString x =
        mode == TransferMode::DdtToInvoice ? QStringLiteral("scaricati") : QStringLiteral("contabilizzati");
    t.mixedStockWarning =
        QStringLiteral("Attenzione, vi sono Ddt ") + x + QStringLiteral(" e Ddt non ") + x + QLatin1Char('.');
  }
  return t;
}

int FilledTransferListRows(const std::vector<TransferListRow>& rows) {
  int filled = 0;
  // The last numbered row decides, not a count of them: numbers 5, 0, 7 give 3, and no numbered
  // row gives 0.
  for (int r = 0; r < int(rows.size()); ++r)
    if (rows[std::size_t(r)].number > 0) filled = r + 1;
  return filled;
}

bool SortTransferListRows(std::vector<TransferListRow>& rows, const QList<int>& order, const QStringList& headings,
                          int gridColumn, const QString& caption) {
  const int count = FilledTransferListRows(rows);
  if (count < 1 || gridColumn < 0 || gridColumn > order.size()) return false;
  // The rows shown go through the sort window, titles above them; each is found again by its
  // number, book and year.
  QStandardItemModel grid;
  FillShownGrid(grid, rows, count, order, headings);
  // The titles are copied to the header before row 0 is removed, so the sort has only document
  // rows to move.
  for (int c = 0; c < grid.columnCount(); ++c) grid.setHeaderData(c, Qt::Horizontal, grid.index(0, c).data());
  grid.removeRow(0);
  // Grid column 0 is "Selez." and has no entry in order, hence the shift by one. The range check
  // above lets gridColumn equal order.size(), which is the last column.
  const int id = gridColumn == 0 ? 0 : order[gridColumn - 1];
  core::GridSortDialogRequest request;
  request.caption = QStringLiteral("Ordina ") + caption;
  request.sort.column = gridColumn;
  request.sort.lastRow = count;
  const bool numeric = IsRightAlignedTransferColumn(id) || id == kTransferPrintedNumberColumn;
  request.sort.numericKind = numeric ? core::SortKind::Yes : core::SortKind::No;
  request.sort.dateKind = id == kDateColumnId ? core::SortKind::Yes : core::SortKind::No;
  if (!core::SortStringGrid(grid, request)) return false;
  // The key joins the shown number, series letter and year. Both sides build it from the same cell
  // texts, so a row of the sorted grid matches its source whatever the column order is.
  const auto keyOf = [](const std::function<QString(int id)>& cell) {
    return cell(1) + QLatin1Char('|') + cell(2) + QLatin1Char('|') + cell(3);
  };
  // Found by a table of the keys, not row by row: a year's list has thousands of rows.
  QHash<QString, QList<int>> placeOf;
  for (int r = 0; r < count; ++r) {
    const TransferListRow& row = rows[std::size_t(r)];
    if (row.number > 0) placeOf[keyOf([&row](int k) { return row.cells.value(k - 1); })].append(r);
  }
  std::vector<TransferListRow> sorted;
  sorted.reserve(std::size_t(count));
  for (int r = 1; r <= count; ++r) {
    const QString key = keyOf([&](int k) { return core::GridCell(grid, int(order.indexOf(k)) + 1, r); });
    // Each grid row brings in all rows that share its key. Two rows with one key would add four
    // entries, which the size check below catches.
    for (int at : placeOf.value(key)) sorted.push_back(rows[std::size_t(at)]);
  }
  // rows is written only after the count agrees, so a failed match leaves the list in its former
  // order. The copy covers the first count rows, and the empty ones behind them stay in place.
  if (int(sorted.size()) != count) return false;
  std::copy(sorted.begin(), sorted.end(), rows.begin());
  return true;
}

void ReverseTransferListRows(std::vector<TransferListRow>& rows) {
  std::reverse(rows.begin(), rows.begin() + FilledTransferListRows(rows));
}

void PrintTransferList(const std::vector<TransferListRow>& rows, const QList<int>& order, const QStringList& headings,
                       const QString& caption, TransferMode mode, bool withTotals) {
  const int count = FilledTransferListRows(rows);
  QStandardItemModel grid;
  FillShownGrid(grid, rows, count, order, headings);
  GridReport report{.reportNumber = 21,
                    .title = core::FormatPrintDateTag() + caption,
                    .firstRow = 1,
                    .lastRow = count,
                    .centredColumns = {0}};
  for (int c = 0; c < order.size(); ++c) {
    // Report columns are grid positions, one more than the index in order because "Selez." takes
    // column 0.
    if (IsRightAlignedTransferColumn(order[c])) report.rightColumns << c + 1;
    if (IsCentredTransferColumn(order[c])) report.centredColumns << c + 1;
  }
  if (withTotals) {
    const TransferListTotals totals = ComputeTransferListTotals(rows, mode);
    // The totals are captured by value because the local variable is gone by the time
    // PrintGridAsReport runs. The line width reaches the note only as an argument of this call.
    report.endNote = [totals](int lineWidth) { return TransferListTotalsNote(totals, lineWidth); };
  }
  PrintGridAsReport(grid, report);
}

QStringList TransferListTotalsNote(const TransferListTotals& t, int lineWidth) {
  QStringList note{QString(), QStringLiteral("Totali: "),
                   ReportNoteLine(lineWidth, QStringLiteral(" "),
                                  {QStringLiteral("Imponibile"), QStringLiteral("Imposta"), QStringLiteral("Totale")})};
  const auto sums = [&](const QString& caption, const double(&s)[3]) {
    // A group whose three sums are all zero gets no line, while the title and headings are printed
    // in any case.
    if (s[0] != 0 || s[1] != 0 || s[2] != 0)
      note << ReportNoteLine(lineWidth, caption, {Amount(s[0]), Amount(s[1]), Amount(s[2])});
  };
  sums(QStringLiteral("Trasferiti"), t.selected);
  sums(QStringLiteral("Non trasferiti"), t.unselected);
  return note;
}

void ApplyTransferListSelection(const std::vector<TransferListRow>& rows, bool run) {
  std::vector<TransferCandidate>& list = TransferRun().TransferCandidates;
  // Everything is unselected first, so closing without a run needs no more work and a run selects
  // only what the rows ask for.
  for (TransferCandidate& c : list) c.selected = false;
  if (!run) return;
  QString missing;
  for (const TransferListRow& r : rows) {
    if (!r.selected || r.number <= 0) continue;
    bool found = false;
    for (TransferCandidate& c : list)
      if (c.number == r.number && c.series == r.series && c.year == r.year) {
        c.selected = true;
        found = true;
      }
    // Unmatched documents are collected and shown in one message after the loop; the matched ones
    // stay selected.
    if (!found)
      missing += QStringLiteral("%1/%2/%3  ").arg(r.number).arg(r.year).arg(QChar(SeriesLetterFromIndex(r.series)));
  }
  if (!missing.isEmpty()) core::ShowError(QStringLiteral("Documenti non trovati [") + missing + QLatin1Char(']'));
}

// Each kind, series and mode has its own file: kind 2, series letter A and mode number 5 give the
// name "Ptrasf__2A_5".
QString TransferListSettingsFile(int kind, int series, TransferMode mode) {
  return core::GetCompanySysFile(QStringLiteral("Ptrasf__") + QString::number(kind) +
                                     QChar(SeriesLetterFromIndex(series)) + QLatin1Char('_') +
                                     QString::number(TransferModeNumber(mode)),
                                 QStringLiteral("dat"));
}

TransferListSettings LoadTransferListSettings(int kind, int series, TransferMode mode) {
  TransferListSettings s;
  QStringList lines;
  const QString name = TransferListSettingsFile(kind, series, mode);
  // A file not yet saved is normal and gives the defaults without a message; one that exists but
  // cannot be read is reported first.
  if (!QFile::exists(name)) return s;
  if (!core::ReadTextLines(name, lines)) {
    core::SetIOResult(core::IOReadFault);
    core::CheckReadIOResult(QStringLiteral("LoadDatiStAnag"));
    return s;
  }
  s.customOrder = lines.value(1) == QLatin1String("1");
  s.printTotals = lines.value(2) == QLatin1String("1");
  s.order = lines.value(3);
  return s;
}

bool SaveTransferListSettings(int kind, int series, TransferMode mode, const TransferListSettings& s) {
  // The position of each line is the file format, and LoadTransferListSettings reads by the same
  // indexes. An unticked box is written as an empty line to keep the order at index 3.
  const QStringList lines{QStringLiteral("Vesione24122020"), s.customOrder ? QStringLiteral("1") : QString(),
                          s.printTotals ? QStringLiteral("1") : QString(), s.order};
  if (core::WriteTextLines(TransferListSettingsFile(kind, series, mode), lines)) return true;
  core::SetIOResult(core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SaveDatiStAnag"));
  core::ShowError(QStringLiteral("Impossibile salvare ") + TransferListSettingsFile(kind, series, mode));
  return false;
}

}  // namespace documents
