// The statement of account table.
#include "accounts/statement_table.h"

#include <QDate>
#include <algorithm>
#include <cmath>

#include "accounts/journal_counters.h"
#include "accounts/statement_store.h"
#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/lire_euro.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/packed_date.h"
#include "core/packed_date_calendar.h"
#include "core/system_data.h"
#include "documents/document_series.h"

namespace accounts {

namespace statement_table {

// Turns the movements held in StatementStore into rows of text cells and back, and works on those
// rows: balances, year totals, open items, carried balances, split collections, moves and currency
// conversion. The rows are the working form, so each calculation parses the cell texts again,
// amounts through one system-wide format. Most row loops stop at the last row that has a
// description, which makes the description the sign that a row is in use. StatementRowsToStore
// replaces the shared list, and the open items view and the balance carry also go through it, so
// calling them discards whatever movements were loaded before. StatementBalancesKeeper holds the
// parsed figures of each row, from which running balances and totals are summed.
int AmountFormat() { return core::SystemData().StatementAmountFormat; }

// The outputs are written only on success, so callers that set them to 0 first read a year of 0 as
// "no date". The QDate test rejects days that the calendar lacks, such as 31 February.
bool ReadDate(const QString& text, int& d, int& m, int& y) {
  quint16 dd = 0, mm = 0, yy = 0;
  if (!core::ParseDateText(text, dd, mm, yy) || !QDate(yy, mm, dd).isValid()) return false;
  d = dd;
  m = mm;
  y = yy;
  return true;
}

// A blank cell counts as 0 without being parsed. The error flag is dropped here;
// CheckStatementRows is the place where an unreadable amount is reported.
double Amount(const QString& text) {
  bool bad = false;
  return text.trimmed().isEmpty() ? 0 : core::TextToFloatFlag(text, AmountFormat(), bad);
}

QString AmountText(double v) { return core::FormatNumber(AmountFormat(), true, v); }

// The balance cell stays empty, because it depends on the rows above and is filled by
// UpdateStatementBalances. A document number or year of 0 becomes a blank cell, which DataOf reads
// back as 0.
StatementRow RowOf(const StatementMovementData& m) {
  StatementRow r;
  r[kStDate] = core::DateText(m.day, m.month, m.year);
  r[kStReference] = m.reference;
  r[kStDescription] = m.description;
  r[kStDebit] = AmountText(m.debit);
  r[kStCredit] = AmountText(m.credit);
  r[kStDocument] = m.documentNumber == 0 ? QString() : QString::number(m.documentNumber);
  r[kStYear] = m.documentYear == 0 ? QString() : QString::number(m.documentYear);
  r[kStSeries] = QString(documents::SeriesLetterFromIndex(m.series));
  r[kStProgressive] = QString::number(m.progressive);
  return r;
}

// An unreadable date leaves the date fields at their initial values, hence the check that
// StatementRowsToStore runs beforehand. Dots are removed from the document number before
// conversion, so "1.234" gives 1234; blank or non-numeric text gives 0.
StatementMovementData DataOf(const StatementRow& r) {
  StatementMovementData m;
  ReadDate(r[kStDate], m.day, m.month, m.year);
  m.reference = r[kStReference];
  m.description = r[kStDescription];
  m.debit = Amount(r[kStDebit]);
  m.credit = Amount(r[kStCredit]);
  m.documentNumber = QString(r[kStDocument]).remove(QLatin1Char('.')).trimmed().toInt();
  m.documentYear = r[kStYear].trimmed().toInt();
  m.series = documents::SeriesIndexFromText(r[kStSeries]);
  m.progressive = r[kStProgressive].trimmed().toInt();
  return m;
}

int YearOfRow(const StatementRow& r) {
  int d = 0, m = 0, y = 0;
  ReadDate(r[kStDate], d, m, y);
  return y;
}

// Entry 0 is the working year and each further entry is one year older; the last one gathers
// everything older still. With a working year of 2024, a row of 2025 gives -1 and is clamped to 0,
// while a row without a readable date has year 0 and lands in the last entry.
int EntryOfYear(int year, int workingYear) { return std::clamp(workingYear - year, 0, kStatementYearEntries - 1); }

}  // namespace statement_table

using namespace statement_table;

StatementRows StatementRowsFromStore() {
  StatementRows rows;
  for (const StatementItem& item : StatementStore().StatementMovements) rows.append(RowOf(item.data));
  // A hundred blank rows follow the movements as room for new entries. Having no description, they
  // are left out of the filled count.
  rows.resize(rows.size() + 100);
  return rows;
}

// Searches from the end, so blank rows between described ones are included: with descriptions in
// rows 0 and 2 only, the result is 3. Loops that use it must therefore expect rows without a
// description.
int FilledStatementRowCount(const StatementRows& rows) {
  for (qsizetype i = rows.size(); i > 0; --i)
    if (!rows[i - 1][kStDescription].trimmed().isEmpty()) return int(i);
  return 0;
}

// The balance cells are rewritten for all the filled rows, whatever lastRow is. lastRow is a
// number of rows and not an index: 3 totals rows 0 to 2, 0 gives zero totals, and a negative value
// totals everything.
StatementTotals UpdateStatementBalances(StatementRows& rows, int lastRow) {
  StatementBalancesKeeper keeper;
  keeper.reset(rows);
  const int filled = keeper.filledCount();
  for (int i = 0; i < filled; ++i) rows[i][kStBalance] = keeper.balanceText(i);
  return keeper.totalsUpTo(lastRow < 0 ? filled - 1 : lastRow - 1);
}

// The figures kept a row: its debit, its credit, a description, no amount at all.
enum StatementFigure { kRowDebit, kRowCredit, kRowDescribed, kRowWithoutAmount };

// Must run before the other methods are used on a set of rows, since it gives sums_ its row count
// and parses each row once.
void StatementBalancesKeeper::reset(const StatementRows& rows) {
  sums_.reset(int(rows.size()));
  for (int i = 0; i < rows.size(); ++i) setRow(i, rows[i]);
}

// Replaces the figures of one row alone, so an edited row can be updated without parsing the
// others. The four values must stand in the order of StatementFigure. "Without amount" is judged
// on the text: a typed 0 is an amount, two blank cells are not.
void StatementBalancesKeeper::setRow(int row, const StatementRow& cells) {
  const bool blank = cells[kStDebit].trimmed().isEmpty() && cells[kStCredit].trimmed().isEmpty();
  sums_.setRow(row, {Amount(cells[kStDebit]), Amount(cells[kStCredit]),
                     cells[kStDescription].trimmed().isEmpty() ? 0.0 : 1.0, blank ? 1.0 : 0});
}

int StatementBalancesKeeper::filledCount() const {
  for (int i = sums_.rowCount(); i > 0; --i)
    if (sums_.figure(i - 1, kRowDescribed) != 0) return i;
  return 0;
}

// A row past the last described one is brought back to it, so amounts typed below without a
// description stay out of the totals. With no filled row the totals are those of an empty
// StatementTotals.
StatementTotals StatementBalancesKeeper::totalsUpTo(int row) {
  StatementTotals t;
  const int last = std::min(row, filledCount() - 1);
  if (last < 0) return t;
  t.debit = sums_.sumUpTo(last, kRowDebit);
  t.credit = sums_.sumUpTo(last, kRowCredit);
  // The sign sets which side shows as positive: debits of 100 and credits of 30 give -70 with a
  // sign of 1, and 70 with a sign of -1.
  t.balance = StatementBalanceSign() * (t.credit - t.debit);
  return t;
}

// The balance includes the row itself and everything above it. A row with both amounts blank shows
// no balance, as it would only repeat the one before.
QString StatementBalancesKeeper::balanceText(int row) {
  if (sums_.figure(row, kRowWithoutAmount) != 0) return {};
  const double balance = StatementBalanceSign() * (sums_.sumUpTo(row, kRowCredit) - sums_.sumUpTo(row, kRowDebit));
  return core::FormatNumber(AmountFormat(), false, balance);
}

void CommitStatementCell(StatementRows& rows, int row, int column) {
  if (row < 0 || row >= rows.size()) return;
  QString text = rows[row][column];
  // A lone "+" copies the same column from the row above, or empties the cell in the first row.
  // The copied text still passes through the normalisation below.
  if (text == QLatin1String("+"))
    text = row >= 1 ? rows[row - 1][column] : QString();
  else
    text = core::TrimThenRemoveControls(text);
  switch (column) {
    case kStDate: text = core::NormalizeDateText(text); break;
    case kStDebit:
    case kStCredit: text = core::NormalizeNumberText(text, AmountFormat()); break;
    case kStDocument:
    case kStYear:
    // Dots are dropped before conversion, so "1.234" becomes "1234", and text that is not a number
    // becomes "0". A blank cell stays blank and does not turn into 0.
    case kStProgressive: text = text.isEmpty() ? text : QString::number(text.remove(QLatin1Char('.')).toInt()); break;
    case kStSeries: text = QString(documents::SeriesLetterFromIndex(documents::SeriesIndexFromText(text))); break;
    default: break;
  }
  rows[row][column] = text;
  // A progressive is asked for only once the row has a description, so passing through an unused
  // row does not number it.
  if (column >= kStDescription && !rows[row][kStDescription].trimmed().isEmpty())
    rows[row][kStProgressive] = AssignUnsavedProgressiveIfBlank(rows[row][kStProgressive], false);
}

// Returns the first problem with its row counted from 1; a row of 0 means that none was found.
// Rows without a description are passed over, and a blank amount is accepted while a blank date is
// not.
StatementRowProblem CheckStatementRows(const StatementRows& rows) {
  const int filled = FilledStatementRowCount(rows);
  for (int i = 0; i < filled; ++i) {
    const StatementRow& r = rows[i];
    if (r[kStDescription].trimmed().isEmpty()) continue;
    int d, m, y;
    if (!ReadDate(r[kStDate], d, m, y)) return {i + 1, QStringLiteral("data errata")};
    for (const int c : {int(kStDebit), int(kStCredit)}) {
      bool bad = false;
      if (!r[c].trimmed().isEmpty()) core::TextToFloatFlag(r[c], AmountFormat(), bad);
      if (bad) return {i + 1, QStringLiteral("Importo errato")};
    }
  }
  return {};
}

bool StatementRowsToStore(const StatementRows& rows) {
  // Every row is read first: a date or amount that cannot be read is never saved as zero.
  const StatementRowProblem problem = CheckStatementRows(rows);
  if (problem.row > 0) {
    core::ShowTranslatedErrorParts(QStringLiteral("E/C riga "), QString::number(problem.row),
                                   QStringLiteral(": ") + problem.text);
    return false;
  }
  QList<StatementItem>& list = StatementStore().StatementMovements;
  // Cleared only after the check has passed, so a refusal leaves the list as it was.
  list.clear();
  const int filled = FilledStatementRowCount(rows);
  for (int i = 0; i < filled; ++i) {
    StatementItem item;
    item.data = DataOf(rows[i]);
    list.append(item);
  }
  SortStatementMovements();
  return true;
}

// Debits and credits are summed by year, but the open figures ignore the year of a credit. With
// debits of 100 in an older entry and 50 in entry 0, credits of 120 close the older one and leave
// 30 open in entry 0; credits of 200 close both and leave entry 0 at -50.
YearTotals ComputeYearTotals(const StatementRows& rows, int workingYear) {
  YearTotals t;
  const int filled = FilledStatementRowCount(rows);
  double credits = 0;
  for (int i = 0; i < filled; ++i) {
    if (rows[i][kStDescription].trimmed().isEmpty()) continue;
    const int entry = EntryOfYear(YearOfRow(rows[i]), workingYear);
    t.debit[std::size_t(entry)] += Amount(rows[i][kStDebit]);
    t.credit[std::size_t(entry)] += Amount(rows[i][kStCredit]);
    credits += Amount(rows[i][kStCredit]);
  }
  t.open = t.debit;
  // The credits clear the debits from the oldest entry on; what is left over is a credit of this year.
  for (int entry = kStatementYearEntries - 1; entry >= 0; --entry) {
    double& open = t.open[std::size_t(entry)];
    // A negative debit makes used negative as well: an open figure of -10 goes to 0 and adds 10 to
    // the credits available for the later years.
    const double used = std::min(open, credits);
    open -= used;
    credits -= used;
  }
  if (credits > 0) t.open[0] -= credits;
  return t;
}

StatementRows RowsOfYearEntry(const StatementRows& rows, int entry, int workingYear) {
  StatementRows out;
  const int filled = FilledStatementRowCount(rows);
  for (int i = 0; i < filled; ++i)
    if (EntryOfYear(YearOfRow(rows[i]), workingYear) == entry) out.append(rows[i]);
  return out;
}

// Gives one choice per entry, in entry order, so the position chosen is the entry number that
// RowsOfYearView expects. An entry without amounts shows the year alone.
QStringList StatementYearChoices(const YearTotals& totals, int workingYear, StatementYearView view) {
  const int sign = StatementBalanceSign();
  // Each figure as the balance shows it, "0" when nothing.
  const auto figure = [sign](double value) {
    const double shown = value * sign;
    return core::IsZero(shown) ? QStringLiteral("0") : core::FormatNumber(AmountFormat(), false, shown);
  };
  QStringList choices;
  for (int e = 0; e < kStatementYearEntries; ++e) {
    const auto i = std::size_t(e);
    const double debit = totals.debit[i], credit = totals.credit[i], open = totals.open[i];
    QString choice = e + 1 < kStatementYearEntries ? QString::number(workingYear - e) : QStringLiteral("Prec.");
    if (!core::IsZero(debit) || !core::IsZero(credit) || !core::IsZero(open)) {
      QString bracket;
      switch (view) {
        // Open is debit minus credit while figure expects credit minus debit, hence the minus; the
        // debit is negated below for the same reason.
        case StatementYearView::OpenItems: bracket = figure(-open); break;
        case StatementYearView::DebitOnly: bracket = figure(-debit); break;
        case StatementYearView::CreditOnly: bracket = figure(credit); break;
        case StatementYearView::DebitAndCredit: {
          // The credit always carries its sign: "-100,00+0", never "-100,000".
          const QString credits = figure(credit);
          bracket = figure(-debit) + (credits.startsWith(u'-') ? QString() : QStringLiteral("+")) + credits +
                    QLatin1Char('=') + figure(credit - debit);
          break;
        }
      }
      choice += QStringLiteral(" [") + bracket + QLatin1Char(']');
    }
    choices << choice;
  }
  return choices;
}

// The other views pick rows by year and by which amount cell is filled. Open items need the
// residuals of the whole statement, so the rows are first written to the store and grouped there,
// and the year filter comes afterwards. Rows that fail the check give an empty result.
StatementRows RowsOfYearView(const StatementRows& rows, int entry, int workingYear, StatementYearView view) {
  StatementRows shown;
  if (view != StatementYearView::OpenItems) {
    for (const StatementRow& r : RowsOfYearEntry(rows, entry, workingYear)) {
      if (view == StatementYearView::DebitOnly && r[kStDebit].trimmed().isEmpty()) continue;
      if (view == StatementYearView::CreditOnly && r[kStCredit].trimmed().isEmpty()) continue;
      shown.append(r);
    }
    return shown;
  }
  if (!StatementRowsToStore(rows)) return shown;
  GroupMovementsByDocument();
  for (const StatementItem& item : StatementStore().StatementMovements) {
    const StatementMovementData& m = item.data;
    if (EntryOfYear(m.year, workingYear) != entry) continue;
    // Equal residuals on the two sides mean that nothing remains to be settled for this movement.
    if (core::IsZero(item.residualDebit - item.residualCredit)) continue;
    StatementRow r = RowOf(m);
    r[kStDebit] = AmountText(item.residualDebit);
    r[kStCredit] = AmountText(item.residualCredit);
    // A partly settled movement is marked as a remainder: a debit of 100 with a residual of 40
    // shows 40 and "Resto > " before its description.
    if (!core::IsZero(item.residualDebit - m.debit) || !core::IsZero(item.residualCredit - m.credit))
      r[kStDescription] = QStringLiteral("Resto > ") + r[kStDescription];
    shown.append(r);
  }
  return shown;
}

// Works on the store's list and rebuilds the rows from it. Movements up to and including
// packedDate lose the side named by kind, or both, and those left with no amount are removed. With
// debits of 100 and 40 and a credit of 60, carrying everything leaves one line with a debit of 80.
void CarryStatementBalance(StatementRows& rows, int packedDate, CarryKind kind, bool carry) {
  const char* marked = "## da CancEllAre **";
  StatementRowsToStore(rows);
  QList<StatementItem>& list = StatementStore().StatementMovements;
  double debit = 0, credit = 0;
  for (StatementItem& item : list) {
    StatementMovementData& m = item.data;
    if (core::PackDate(m.day, m.month, m.year) > packedDate) continue;
    if (kind != CarryKind::Credit) {
      debit += m.debit;
      m.debit = 0;
    }
    if (kind != CarryKind::Debit) {
      credit += m.credit;
      m.credit = 0;
    }
    // The description serves as the removal mark. A movement that still has an amount on the side
    // not being cleared keeps its description and stays.
    if (m.debit == 0 && m.credit == 0) m.description = QLatin1String(marked);
  }
  // A difference this small is rounding noise from the sums, and no line is carried for it.
  if (carry && std::abs(credit - debit) > 0.000001) {
    for (StatementItem& item : list) {
      StatementMovementData& m = item.data;
      // The first marked movement is reused as the carried line. Its new description takes it off
      // the removal below, so this must come before the erase.
      if (m.description != QLatin1String(marked)) continue;
      core::UnpackDate(packedDate, m.day, m.month, m.year);
      m.description = kind == CarryKind::All     ? QStringLiteral("Saldo precedente")
                      : kind == CarryKind::Debit ? QStringLiteral("Totale Dare")
                                                 : QStringLiteral("Totale Avere");
      m.reference.clear();
      m.credit = credit - debit > 0 ? credit - debit : 0;
      m.debit = credit - debit > 0 ? 0 : debit - credit;
      break;
    }
  }
  list.erase(std::remove_if(list.begin(), list.end(),
                            [marked](const StatementItem& i) { return i.data.description == QLatin1String(marked); }),
             list.end());
  // The rebuilt rows have empty balance cells and a new set of blank rows at the end, so the
  // balances are computed again.
  rows = StatementRowsFromStore();
  UpdateStatementBalances(rows);
}

CarryWarning CarryStatementWarning(CarryKind kind, bool carry) {
  // The quoted words bring their own trailing space, so the sentence keeps single spaces when
  // everything is cleared and no word is inserted.
  const QString choice = kind == CarryKind::Debit    ? QStringLiteral("\"in dare\" ")
                         : kind == CarryKind::Credit ? QStringLiteral("\"in avere\" ")
                                                     : QString();
  CarryWarning w;
  w.first = QStringLiteral("ATTENZIONE. Questo comando cancella tutte le registrazioni ") + choice +
            QStringLiteral("precedenti");
  w.second = carry ? QStringLiteral("alla \"Data Saldo\" impostata e RIPORTA il saldo corrispondente.")
                   : QStringLiteral("alla \"Data Saldo\" impostata.");
  w.button = carry ? QStringLiteral("Calcola e Riporta Saldo") : QStringLiteral("Cancella Registrazioni");
  return w;
}

// Returns the first matching pair with rows counted from 1, or {0, 0}. Cells are compared as text,
// so "10" and "10,00" differ. An empty column list matches any two rows, so the caller must name
// at least one column.
std::pair<int, int> FindDuplicateRows(const StatementRows& rows, const QList<int>& columns) {
  const int filled = FilledStatementRowCount(rows);
  for (int i = 0; i < filled; ++i) {
    if (rows[i][kStDescription].trimmed().isEmpty()) continue;
    for (int j = i + 1; j < filled; ++j) {
      const bool same = std::all_of(columns.begin(), columns.end(), [&](int c) { return rows[i][c] == rows[j][c]; });
      if (same) return {i + 1, j + 1};
    }
  }
  return {0, 0};
}

// Reads the document numbers between prefix and suffix in the description at the cursor and
// prepares one payment for each. With "Fatt." and "del", "Fatt. 12-15 del 3 rate" gives numbers 12
// and 15 and the rest "3 rate". Nothing is changed in rows; ApplyCollectionSplit does that.
CollectionSplit SplitMultipleCollection(const StatementRows& rows, int cursorRow, const QString& prefix,
                                        const QString& suffix, bool clientSide) {
  CollectionSplit split;
  const int paymentColumn = clientSide ? kStCredit : kStDebit;
  if (cursorRow < 0 || cursorRow >= rows.size() || rows[cursorRow][paymentColumn].trimmed().isEmpty()) {
    split.message = QStringLiteral("Posizionarsi su una riga Incasso/Pagamento");
    return split;
  }
  if (prefix.isEmpty() || suffix.isEmpty()) {
    split.message = QStringLiteral("Inserire prima il \"") +
                    (prefix.isEmpty() ? QStringLiteral("Prefisso") : QStringLiteral("Suffisso")) + QLatin1Char('"');
    return split;
  }
  const QString operation = rows[cursorRow][kStDescription];
  const qsizetype start = operation.indexOf(prefix);
  // The suffix is searched only after the prefix, so the same text earlier in the description does
  // not count.
  const qsizetype end = start < 0 ? -1 : operation.indexOf(suffix, start + prefix.size());
  if (start < 0 || end < 0) {
    split.message = QStringLiteral("\"Prefisso\" e/o \"Suffisso\" non corretti. Numeri documenti non identificati");
    return split;
  }
  const QString numbers = operation.mid(start + prefix.size(), end - start - prefix.size()).trimmed();
  if (numbers.isEmpty()) {
    split.message = QStringLiteral("Numeri documenti non identificati");
    return split;
  }
  const QString rest = operation.mid(end + suffix.size()).trimmed().left(72);
  split.rest = rest;
  int taken = 0;
  for (const QString& raw : numbers.split(QLatin1Char('-'))) {
    const QString number = raw.trimmed();
    if (number.isEmpty()) continue;
    if (++taken > 101) break;
    int found = -1;
    // Searches upwards from the cursor, so the nearest earlier row with that reference wins. The
    // payment column must be blank, which keeps earlier payments of the same document from being
    // taken for it.
    for (int i = cursorRow - 1; i >= 0 && found < 0; --i)
      if (rows[i][kStReference].trimmed() == number && rows[i][paymentColumn].trimmed().isEmpty()) found = i;
    if (found < 0) {
      split.message = QStringLiteral("Il Documento N.") + number + QStringLiteral(" non é stato trovato");
      // One missing document empties the whole list, so a partial split is never returned.
      split.payments.clear();
      return split;
    }
    // Starting from a copy keeps the document's number, year and series on the payment, which
    // AveragePaymentDays compares to pair the two. Swapping the amounts turns a client's debit of
    // 100 into a credit of 100.
    StatementRow payment = rows[found];
    payment[kStDate] = rows[cursorRow][kStDate];
    payment[kStReference] = number;
    payment[kStDescription] = prefix + QLatin1Char(' ') + number + QLatin1Char(' ') + rest;
    std::swap(payment[kStDebit], payment[kStCredit]);
    payment[kStProgressive].clear();
    split.payments.append(payment);
  }
  double sum = 0;
  for (const StatementRow& p : split.payments) sum += Amount(p[paymentColumn]);
  const double collection = Amount(rows[cursorRow][paymentColumn]);
  // Here the payments stay in the result beside the message, unlike in the earlier failures, so
  // the caller can tell a mismatch from an unusable description.
  if (std::abs(sum - collection) > core::Customisation().AmountTolerance)
    split.message = QStringLiteral("I totali non corrispondono: ") + AmountText(collection) + QStringLiteral(" <> ") +
                    AmountText(sum);
  return split;
}

// The cursor row must exist and be the one the split was made from. It stays below the payments as
// a description with the total in words, without amounts, so the sum is not counted twice.
void ApplyCollectionSplit(StatementRows& rows, int cursorRow, const CollectionSplit& split, const QString& prefix) {
  StatementRow& collection = rows[cursorRow];
  collection[kStDescription] = (prefix + QLatin1Char(' ') + split.rest + QStringLiteral(" Totale Euro ") +
                                collection[kStCredit] + QLatin1Char(' ') + collection[kStDebit])
                                   .trimmed();
  // The amounts are cleared only after their text has gone into the description.
  collection[kStDebit].clear();
  collection[kStCredit].clear();
  // Inserting from last to first at the same position keeps the payments in their order. The
  // insertions shift the rows, so the collection reference must not be used from here on.
  for (int i = int(split.payments.size()) - 1; i >= 0; --i) rows.insert(cursorRow, split.payments[i]);
  const int filled = FilledStatementRowCount(rows);
  for (int i = 0; i < filled; ++i) rows[i][kStProgressive] = QString::number(i + 1);
}

// Pairs each document with the payments that have the same number, year and series, and averages
// the days over the pairs, without weighing the amounts. A document of 1 March paid on 31 March
// and 20 April gives (30 + 50) / 2 = 40 days.
QString AveragePaymentDays(const StatementRows& rows, bool clientSide, int fromDate, int toDate) {
  const int documentColumn = clientSide ? kStDebit : kStCredit;
  const int filled = FilledStatementRowCount(rows);
  int payments = 0;
  qint64 days = 0;
  bool anticipated = false;
  for (int i = 0; i < filled; ++i) {
    const StatementRow& doc = rows[i];
    if (doc[documentColumn].trimmed().isEmpty()) continue;
    int d, m, y;
    if (!ReadDate(doc[kStDate], d, m, y)) continue;
    const int docDate = core::PackDate(d, m, y);
    // The limits are inclusive and apply to the document's date, not the payment's; 0 leaves that
    // side open.
    if ((fromDate > 0 && docDate < fromDate) || (toDate > 0 && docDate > toDate)) continue;
    for (int j = 0; j < filled; ++j) {
      const StatementRow& pay = rows[j];
      if (!pay[documentColumn].trimmed().isEmpty() || pay[kStDescription].trimmed().isEmpty()) continue;
      if (pay[kStDocument] != doc[kStDocument] || pay[kStYear] != doc[kStYear] || pay[kStSeries] != doc[kStSeries])
        continue;
      int pd, pm, py;
      if (!ReadDate(pay[kStDate], pd, pm, py)) continue;
      ++payments;
      const qint64 between = QDate(y, m, d).daysTo(QDate(py, pm, pd));
      if (between < 0) anticipated = true;
      // An early payment counts as 0 days, so it does not cancel the delay of another one.
      days += std::max<qint64>(0, between);
    }
  }
  // At least one day implies at least one payment, so the division cannot be by zero. Below this
  // point the total delay is 0, and one early payment is enough for "anticipato".
  if (days >= 1) return QStringLiteral("Media Pag. giorni ") + QString::number(std::llround(double(days) / payments));
  if (payments == 0) return QStringLiteral("Non rilevabile");
  return anticipated ? QStringLiteral("Pag. anticipato") : QStringLiteral("Pag. a vista");
}

// Moves the cursor row together with the preceding rows above it by one place, and returns the
// cursor's new row, or the same one when the block cannot move. With cursor 4 and one preceding
// row, moving up takes row 2 to position 4 and returns 3.
int MoveStatementRows(StatementRows& rows, int cursorRow, int preceding, bool up) {
  const int first = cursorRow - std::max(0, preceding);
  if (first < 0 || cursorRow >= rows.size()) return cursorRow;
  if (up ? first == 0 : cursorRow + 1 >= rows.size()) return cursorRow;
  // The row beside the block goes to its other end.
  if (up)
    rows.move(first - 1, cursorRow);
  else
    rows.move(cursorRow + 1, first);
  const int filled = FilledStatementRowCount(rows);
  for (int i = 0; i < rows.size(); ++i) {
    // Progressives follow the new positions. After a move up, a blank row may have ended below the
    // last description, so its old number is cleared.
    if (i < filled && !rows[i][kStDescription].isEmpty())
      rows[i][kStProgressive] = QString::number(i + 1);
    else if (up && i >= filled)
      rows[i][kStProgressive].clear();
  }
  return up ? cursorRow - 1 : cursorRow + 1;
}

// The row's own cells come first; a missing number is taken from the reference and a missing year
// from the date. A number of 0 means that no document is identified, which is also the result when
// no year is found.
StatementDocument StatementRowDocument(const StatementRow& row) {
  StatementDocument doc;
  doc.number = QString(row[kStDocument]).remove(QLatin1Char('.')).trimmed().toInt();
  if (doc.number == 0) doc.number = DocumentNumberFromReference(row[kStReference]);
  doc.year = row[kStYear].trimmed().toInt();
  int d = 0, m = 0, y = 0;
  if (doc.year == 0 && statement_table::ReadDate(row[kStDate], d, m, y)) doc.year = y;
  doc.series = documents::SeriesIndexFromText(row[kStSeries]);
  if (doc.year <= 0) doc.number = 0;
  return doc;
}

// Each document is listed once, in the order of its first row. An onlyYear of 0 or less accepts
// all years.
QList<StatementDocument> StatementDocuments(const StatementRows& rows, int onlyYear) {
  QList<StatementDocument> docs;
  const int filled = FilledStatementRowCount(rows);
  for (int i = 0; i < filled; ++i) {
    const StatementDocument doc = StatementRowDocument(rows[i]);
    if (doc.number <= 0 || (onlyYear > 0 && doc.year != onlyYear) || docs.contains(doc)) continue;
    docs.append(doc);
  }
  return docs;
}

void ConvertStatementCurrency(StatementRows& rows, bool toLire) {
  for (StatementRow& r : rows)
    for (const int c : {int(kStDebit), int(kStCredit)}) {
      QString& cell = r[std::size_t(c)];
      // Blank cells stay blank, since a written zero would make the row count as having an amount
      // and show a balance.
      if (cell.trimmed().isEmpty()) continue;
      const double value = statement_table::Amount(cell);
      const double converted = toLire ? core::ConvertEuroToLire(value) : core::ConvertLireToEuro(value);
      cell = statement_table::AmountText(converted);
    }
  // The balances are summed again from the converted texts, so they agree with the amounts shown
  // after rounding.
  UpdateStatementBalances(rows);
}

}  // namespace accounts
