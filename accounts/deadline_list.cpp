// The deadline list of a ledger.
#include "accounts/deadline_list.h"

#include <QDate>
#include <QHash>

#include "accounts/cash_book_windows.h"
#include "accounts/deadline_store.h"
#include "core/char_filters.h"
#include "core/date_text.h"
#include "core/date_text_conversions.h"
#include "core/date_text_parse.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/packed_date.h"
#include "core/packed_date_numbers.h"
#include "core/program_log.h"
#include "core/reference_date.h"
#include "core/shared_texts.h"
#include "core/system_data.h"
#include "documents/grid_report_hook.h"

namespace accounts {

namespace deadline_list {

// Turns the ledger's deadlines into rows of text for a grid and back into records.
// SplitDeadlineList fills shown and hidden rows from the shared DeadlineStore, the cell functions
// edit those texts, and DeadlineTotalsKeeper sums them. SaveDeadlineRows checks both sets,
// rebuilds the store's list from them and writes it. Hidden rows must therefore travel with the
// shown ones from loading to saving, or their deadlines would be lost.
int DeadlineAmountFormat() { return core::SystemData().DeadlineAmountFormat; }

// The sign after the weekday also drives the row colours: DeadlineCellColours looks for "<" (past)
// and "=" (today) in this text.
QString MarkOf(int day, int month, int year) {
  QString mark = core::WeekdayAbbreviation(day, month, year);
  const int date = core::PackDate(day, month, year);
  if (date < core::TodayPacked())
    mark += QStringLiteral(" <");
  else if (date == core::TodayPacked())
    mark += QStringLiteral(" =");
  return mark;
}

// The texts a ledger's rows repeat, each made once for the rows that show it: the dates and their
// marks, the amounts, the kinds and paid marks (a ledger of ten years bunches on the month ends).
struct SharedRowTexts {
  core::SharedTexts texts;
  QHash<int, QString> marks;  // by the packed date

  // A mark depends on today's date as well as its own, so the cache suits one filling of the rows
  // and should not be kept longer.
  QString mark(int day, int month, int year) {
    const int key = core::PackDate(day, month, year);
    auto it = marks.constFind(key);
    if (it == marks.constEnd()) it = marks.insert(key, MarkOf(day, month, year));
    return *it;
  }
  QString packedDate(int packed) {
    // A deadline without a payment date holds 0 here and shows an empty cell.
    if (packed <= 0) return QString();
    int day = 0, month = 0, year = 0;
    core::UnpackDate(packed, day, month, year);
    return texts.date(day, month, year);
  }
  DeadlineRow rowOf(const RecGSCA& d) {
    DeadlineRow row;
    row[kDeadlineMark] = mark(d.SG, d.SM, d.SA);
    row[kDeadlineDate] = texts.date(d.SG, d.SM, d.SA);
    row[kDeadlineDescription] = d.Annotz;
    row[kDeadlineAmount] = texts.number(DeadlineAmountFormat(), d.IMPORTO, true);
    row[kDeadlineType] = texts.shared(d.TIPOSC);
    row[kDeadlinePaid] = texts.shared(QString(d.Pagato));
    row[kDeadlinePayDate] = packedDate(d.DataPag);
    row[kDeadlineNotes] = d.NotePag;
    return row;
  }
};

// A date text that names a real day.
bool ReadDate(const QString& text, quint16& d, quint16& m, quint16& y) {
  // Parsing alone is not enough: the calendar check turns down a day such as 31 April.
  return core::ParseDateText(text, d, m, y) && QDate(y, m, d).isValid();
}

}  // namespace deadline_list

using namespace deadline_list;

// Any text beginning with P in either case counts as paid, so "p" and "Pagato" do too. Committing
// or saving reduces it to a plain "P".
bool IsPaidMark(const QString& text) { return text.trimmed().startsWith(QLatin1Char('P'), Qt::CaseInsensitive); }

DeadlineRow DeadlineRowOf(const RecGSCA& d) { return SharedRowTexts().rowOf(d); }

void SplitDeadlineList(DeadlineRows& shown, DeadlineRows& hidden) {
  shown.clear();
  hidden.clear();
  const QList<RecGSCA>& list = DeadlineStore().DeadlineList;
  shown.reserve(list.size());
  SharedRowTexts texts;
  for (const RecGSCA& d : list) (d.Nascondi3 ? hidden : shown).append(texts.rowOf(d));
}

// Computes from scratch with a temporary keeper and reports unreadable amounts itself, whereas a
// caller that holds a keeper gets the flag back from totals().
DeadlineTotals ComputeDeadlineTotals(const DeadlineRows& rows, int cursorRow) {
  DeadlineTotalsKeeper keeper;
  keeper.reset(rows);
  bool error = false;
  const DeadlineTotals t = keeper.totals(cursorRow, error);
  core::ReportNumericErrors(error, QStringLiteral("Scadenze"));
  return t;
}

// The figures kept a row: the amount when paid, the amount when unpaid, the two counts, an
// unreadable amount, a filled amount.
enum DeadlineFigure { kPaidAmount, kUnpaidAmount, kPaidCount, kUnpaidCount, kBadAmount, kFilledAmount };

void DeadlineTotalsKeeper::reset(const DeadlineRows& rows) {
  // The sums must have their size before the rows are set one by one.
  sums_.reset(int(rows.size()));
  for (int i = 0; i < rows.size(); ++i) setRow(i, rows[i][kDeadlineAmount], rows[i][kDeadlinePaid]);
}

void DeadlineTotalsKeeper::setRow(int row, const QString& amount, const QString& paidMark) {
  const bool filled = !amount.trimmed().isEmpty();
  bool bad = false;
  const double value = filled ? core::TextToFloatFlag(amount, DeadlineAmountFormat(), bad) : 0;
  // A paid row counts whatever its amount; an unpaid one only with an amount.
  const bool paid = IsPaidMark(paidMark), unpaid = !paid && filled;
  // The values stand in the order of DeadlineFigure, by which totals() reads them back; a change
  // to one needs the same change to the other. The flags are kept as 1 or 0 so that their sums are
  // counts.
  sums_.setRow(
      row, {paid ? value : 0, unpaid ? value : 0, paid ? 1.0 : 0, unpaid ? 1.0 : 0, bad ? 1.0 : 0, filled ? 1.0 : 0});
}

DeadlineTotals DeadlineTotalsKeeper::totals(int cursorRow, bool& readError) {
  DeadlineTotals t;
  readError = false;
  const int rows = sums_.rowCount();
  if (rows == 0) return t;
  // The rows summed end with the last that has an amount (the first at least).
  int last = rows;
  while (last > 1 && sums_.figure(last - 1, kFilledAmount) == 0) --last;
  t.paid = sums_.sumUpTo(last - 1, kPaidAmount);
  t.unpaid = sums_.sumUpTo(last - 1, kUnpaidAmount);
  t.paidCount = int(sums_.sumUpTo(last - 1, kPaidCount));
  t.unpaidCount = int(sums_.sumUpTo(last - 1, kUnpaidCount));
  readError = sums_.sumUpTo(last - 1, kBadAmount) > 0;
  // On the last summed row the partial sums would equal the totals, so they are given only above
  // it: with last 3, for cursor rows 0 and 1.
  if (cursorRow >= 0 && cursorRow < last - 1) {
    t.partial = true;
    t.partialPaid = sums_.sumUpTo(cursorRow, kPaidAmount);
    t.partialUnpaid = sums_.sumUpTo(cursorRow, kUnpaidAmount);
  }
  return t;
}

// The result is a row number counted from 1, which is also how many rows to keep; 0 means that no
// row has a description.
int LastDescribedDeadlineRow(const DeadlineRows& rows) {
  for (qsizetype i = rows.size(); i > 0; --i)
    if (!rows[i - 1][kDeadlineDescription].trimmed().isEmpty()) return int(i);
  return 0;
}

QSet<int> DeadlineRightColumns() { return {kDeadlineAmount}; }
QSet<int> DeadlineCentredColumns() { return {kDeadlineMark, kDeadlineDate, kDeadlinePaid, kDeadlinePayDate}; }

core::GridCellColours DeadlineCellColours(int row, int column, const QString& mark, int stripeColour) {
  const bool even = row % 2 == 0;
  quint32 background = even ? quint32(stripeColour) : 0xFFFFFF;
  if (mark.contains(QLatin1Char('<')))
    background = even ? quint32(core::kMarkedRowColour) : 0xEAEAFF;
  else if (mark.contains(QLatin1Char('=')))
    background = even ? 0xCAFFCA : 0xE1FFE1;
  // The darker shade comes after the choice of background, so the amount column stands out on
  // striped, past and today rows alike.
  if (column == kDeadlineAmount) background = core::AdjustColorBrightness(background, -6);
  int text = 0;                                                                // black
  if (column == kDeadlineDate) text = 0x800000;                                // navy
  if (column == kDeadlineAmount) text = 0x000080;                              // maroon
  if (column == kDeadlinePaid || column == kDeadlinePayDate) text = 0x0000FF;  // red
  return {.text = text, .background = int(background)};
}

// The sums must come in the order of the headings: paid, unpaid, total.
QStringList DeadlineTotalsNote(const QStringList& sums, int lineWidth) {
  return {
      QString(), QStringLiteral("Totali: "),
      documents::ReportNoteLine(lineWidth, QString(),
                                {QStringLiteral("Pagate"), QStringLiteral("Non pagate"), QStringLiteral("Sommano")}),
      documents::ReportNoteLine(lineWidth, QString(), sums)};
}

void CommitDeadlineCell(DeadlineRows& rows, int row, int column) {
  if (row < 0 || row >= rows.size()) return;
  QString text = rows[row][column];
  // A lone "+" repeats the cell above, and the copy still goes through the column's own treatment
  // below. The first row has nothing above it, so there "+" is handled as ordinary text.
  if (text == QLatin1String("+") && row >= 1)
    text = rows[row - 1][column];
  else
    text = core::TrimThenRemoveControls(text);
  switch (column) {
    case kDeadlineDate:
      text = core::NormalizeDateText(text);
      // The mark is derived from the date and has to be rewritten with it.
      rows[row][kDeadlineMark] = core::WeekdayAbbreviationOfDateText(text);
      break;
    case kDeadlineAmount: text = core::NormalizeNumberText(text, DeadlineAmountFormat()); break;
    case kDeadlineType: text = text.toUpper(); break;
    // Unpaid is one blank and not an empty text, the same character that SaveDeadlineRows stores
    // in Pagato.
    case kDeadlinePaid: text = IsPaidMark(text) ? QStringLiteral("P") : QStringLiteral(" "); break;
    case kDeadlinePayDate:
      // Paid on or before today: a date typed without its year is of the latest such day.
      if (!text.isEmpty()) text = core::NormalizeDateField(text, core::GetReferenceDate());
      break;
    default: break;
  }
  rows[row][column] = text;
}

void MarkDeadlinePaid(DeadlineRow& row) {
  row[kDeadlinePaid] = QStringLiteral("P");
  row[kDeadlinePayDate] = core::PackedDateText(core::TodayPacked());
}

bool MoveDeadlineToNextYear(DeadlineRow& row) {
  quint16 d = 0, m = 0, y = 0;
  // The date is read before anything is changed, so a row with an unreadable date is left
  // untouched.
  if (!ReadDate(row[kDeadlineDate], d, m, y)) return false;
  // 29 February of a leap year falls on 28 February of the next one.
  if (m == 2 && d == 29) d = 28;
  row[kDeadlineDate] = core::DateText(d, m, y + 1);
  row[kDeadlinePaid].clear();
  row[kDeadlineMark] = core::WeekdayAbbreviation(d, m, y + 1);
  return true;
}

DeadlineRowProblem CheckDeadlineRows(const DeadlineRows& shown, const DeadlineRows& hidden) {
  int number = 0;
  for (const DeadlineRows* rows : {&shown, &hidden})
    for (const DeadlineRow& row : *rows) {
      // Numbering runs on from the shown rows into the hidden ones: with 10 shown, the first
      // hidden row is 11. Rows without a description are numbered too, so the number matches the
      // row's place in the grid.
      ++number;
      // Saving leaves such a row out, so its date and amount need not be readable.
      if (row[kDeadlineDescription].trimmed().isEmpty()) continue;
      quint16 d = 0, m = 0, y = 0;
      if (!ReadDate(row[kDeadlineDate], d, m, y)) return {number, QStringLiteral("data errata")};
      bool bad = false;
      // An empty amount is accepted and saved as 0; only a filled one has to be a number.
      if (!row[kDeadlineAmount].trimmed().isEmpty())
        core::TextToFloatFlag(row[kDeadlineAmount], DeadlineAmountFormat(), bad);
      if (bad) return {number, QStringLiteral("Importo errato")};
    }
  return {};
}

bool SaveDeadlineRows(const DeadlineRows& shown, const DeadlineRows& hidden, const QString& caption) {
  // Every row is checked first: a date or amount that cannot be read is never written as 0.
  const DeadlineRowProblem problem = CheckDeadlineRows(shown, hidden);
  if (problem.row > 0) {
    core::ShowTranslatedErrorParts(QStringLiteral("Riga "), QString::number(problem.row),
                                   QStringLiteral(": ") + problem.text);
    return false;
  }
  // The new list is built apart and replaces the stored one when complete. Shown rows come first
  // and hidden ones after, each group in its own order.
  QList<RecGSCA> list;
  for (const DeadlineRows* rows : {&shown, &hidden})
    for (const DeadlineRow& row : *rows) {
      if (row[kDeadlineDescription].trimmed().isEmpty()) continue;
      RecGSCA d;
      quint16 day = 0, month = 0, year = 0;
      // The result needs no test here, nor does bad below, because CheckDeadlineRows has already
      // read the same texts with the same routines.
      core::ParseDateText(row[kDeadlineDate], day, month, year);
      d.SG = day;
      d.SM = month;
      d.SA = year;
      d.Annotz = row[kDeadlineDescription];
      bool bad = false;
      d.IMPORTO = row[kDeadlineAmount].trimmed().isEmpty()
                      ? 0
                      : core::TextToFloatFlag(row[kDeadlineAmount], DeadlineAmountFormat(), bad);
      d.TIPOSC = row[kDeadlineType].toUpper();
      d.Pagato = IsPaidMark(row[kDeadlinePaid]) ? QLatin1Char('P') : QLatin1Char(' ');
      d.DataPag = core::PackDateText(row[kDeadlinePayDate]);
      d.NotePag = row[kDeadlineNotes];
      list.append(d);
    }
  FreeDeadlineList();
  DeadlineStore().DeadlineList = list;
  // The records were made anew without setting Rd, on which the date filter relies, so the keys
  // are computed again.
  RefreshDeadlineKeys();
  // The list in memory is already the edited one at this point; a failed write returns false and
  // leaves no log entry.
  if (!SaveDeadlineList()) return false;
  core::AddModuleLog(6, QStringLiteral("Mod. ") + caption, 27);
  return true;
}

bool ShowDeadlineList(const QString& helpPage) {
  const auto& window = InstalledCashBookWindows().deadlineList;
  // Without an installed window the result is false, the same as a list closed without saving.
  return window && window(helpPage);
}

}  // namespace accounts
