// The monthly card of the cash book.
#include "accounts/cash_book_card.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "accounts/cash_book_windows.h"
#include "accounts/journal_counters.h"
#include "accounts/movement_codes.h"
#include "accounts/text_append.h"
#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/field_lists.h"
#include "core/letterhead.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/packed_date.h"
#include "core/program_log.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/tables_currency.h"
#include "core/tables_dates.h"
#include "core/tables_grid.h"
#include "core/text_utils.h"
#include "documents/posting_journal.h"

namespace accounts {

namespace cash_book_card {

// Amounts are parsed and written with this one format, so a cell the card filled is read back
// under the same rules.
int CardAmountFormat() { return core::SystemData().CashBookAmountFormat; }
// This follows the active account. MoveOrCopyCardRows reads it again once the target account is
// selected.
bool SingleFile() { return ActiveCard().ActiveAccountSingleFile; }

// The packed date of a row: the full date of a single-file card, else the day of the card's
// month and year; false when it cannot be read.
bool RowDate(const CardRow& row, int month, int year, int& date) {
  // A date that is refused leaves 0 behind, and the callers go by the returned flag.
  date = 0;
  if (SingleFile()) {
    quint16 d = 0, m = 0, y = 0;
    // The QDate test also refuses days the calendar lacks, such as 31 February.
    if (!core::ParseDateText(row[kCardDay], d, m, y) || !QDate(y, m, d).isValid()) return false;
    date = core::PackDate(d, m, y);
    return true;
  }
  bool ok = false;
  // Just the first two characters count, so "05/03" reads as day 5. An empty cell fails in toInt,
  // and a filled row without a day is therefore refused.
  const int day = row[kCardDay].trimmed().left(2).toInt(&ok);
  if (!ok || day < 0 || day > 31) return false;
  date = core::PackDate(day, month, year);
  return true;
}

// The amount of a row by its code; false when it cannot be read.
bool RowAmount(const CardRow& row, double& amount) {
  // The code decides which column is read, and a figure in the other one is ignored.
  // PlaceAmountByCode keeps the amount where this line looks for it.
  const QString& text = IsIncomeCode(row[kCardCode]) ? row[kCardIncome] : row[kCardExpense];
  bool error = false;
  // A blank cell is a valid 0 and never reaches the parser, so a note without an amount can be
  // saved.
  amount = text.trimmed().isEmpty() ? 0 : core::TextToFloatFlag(text, CardAmountFormat(), error);
  return !error;
}

// Sets the packed date but not the separate day, month and year that CardRowOf reads. Entries made
// here are meant for the writers, not for turning back into rows.
PostingEntry PostingOf(const CardRow& row, int date, double amount, int progressive) {
  PostingEntry e;
  e.date = date;
  e.code = row[kCardCode].trimmed();
  // The posting is stored as lines of text, and a line break inside the note would split its
  // record.
  e.description = core::TrimThenRemoveControls(row[kCardNote]);
  e.amount = amount;
  e.progressive = progressive;
  return e;
}

// The row of a posting: the full date on a single-file card, else the day.
CardRow CardRowOf(const PostingEntry& e) {
  CardRow row;
  // The day is padded to two digits, so 5 becomes "05", the same form CommitCardCell gives a typed
  // day.
  row[kCardDay] =
      SingleFile() ? core::DateText(e.day, e.month, e.year) : QStringLiteral("%1").arg(e.day, 2, 10, QLatin1Char('0'));
  row[kCardCode] = e.code;
  row[kCardNote] = e.description;
  row[kCardNumber] = QString::number(e.progressive);
  // The amount goes into the income column first, whatever the code. PlaceAmountByCode then moves
  // it to the expense column or drops it, which is why the code must already be set.
  row[kCardIncome] = core::FormatNumber(CardAmountFormat(), false, e.amount);
  PlaceAmountByCode(row);
  return row;
}

// The move, the copy, the carry-over and the row files share this record form. The month file
// itself is written by SavePostings.
QStringList RecordLines(const PostingEntry& e) {
  return PostingRecordLines(e.date, e.amount, e.description, e.code, e.progressive);
}

}  // namespace cash_book_card

using namespace cash_book_card;

// A day or an amount alone does not make a row filled. Such a row is passed over by the checks,
// the saving and the transfers.
bool IsFilledCardRow(const CardRow& row) { return core::IsFilled(row[kCardCode]) || core::IsFilled(row[kCardNote]); }

// Counts from the end, so gaps are included: with rows 1 and 5 filled the result is 5. Callers
// that loop up to it must still skip the empty rows between.
int FilledCardRowCount(const CardRows& rows) {
  for (qsizetype i = rows.size(); i > 0; --i)
    if (IsFilledCardRow(rows[i - 1])) return int(i);
  return 0;
}

QString CardAmountText(double amount) { return core::FormatNumber(CardAmountFormat(), false, amount); }

void PlaceAmountByCode(CardRow& row) {
  // This is a copy, not a reference, because both cells may be cleared below. The income cell wins
  // when both hold text: under an expense code, an amount just typed in "Entrate" replaces the one
  // in "Uscite".
  const QString amount = row[kCardIncome].trimmed().isEmpty() ? row[kCardExpense] : row[kCardIncome];
  const QString& code = row[kCardCode];
  if (IsIncomeCode(code)) {
    row[kCardIncome] = amount;
    row[kCardExpense].clear();
  } else if (code.startsWith(QLatin1Char('X'))) {
    row[kCardIncome].clear();  // a comment has no amount
    row[kCardExpense].clear();
  } else {
    row[kCardExpense] = amount;
    row[kCardIncome].clear();
  }
}

CardCell NextCardCellOnEnter(int row, int column, const QString& code, bool skipNote) {
  // A comment code also leads to the expense column, since anything that is not income does.
  const int amountColumn = IsIncomeCode(code) ? kCardIncome : kCardExpense;
  switch (column) {
    case kCardDay: return {row, kCardCode};
    case kCardCode: return {row, skipNote ? amountColumn : int(kCardNote)};
    case kCardNote: return {row, amountColumn};
    // The row returned may lie one past the last. The row count is not known here, so the caller
    // has to check it.
    default: return {row + 1, kCardDay};
  }
}

bool FillBracketedAmount(CardRow& row, const QString& description) {
  // The row's code must already be in place, because it chooses the column to fill. An amount of 0
  // stands for no amount to fill in.
  const double amount = BracketedAmount(description);
  if (amount == 0 || row[kCardCode].startsWith(QLatin1Char('X'))) return false;
  QString& cell = row[IsIncomeCode(row[kCardCode]) ? kCardIncome : kCardExpense];
  // An amount already in the cell is kept, so choosing a code does not overwrite what the user
  // typed.
  if (!cell.trimmed().isEmpty()) return false;
  cell = CardAmountText(amount);
  return true;
}

CardCellColours CardCellColoursOf(const QString& code, int row, int column, int currentRow, int currentColumn) {
  CardCellColours c;
  // Colours are 0x00BBGGRR, so 0x8000 is green and 0xFF is red. The amount columns keep these
  // whatever the row's code.
  c.text = column == kCardIncome ? 0x8000 : column == kCardExpense ? 0xFF : MovementCodeColor(code);
  quint32 background = 0;
  if (row == currentRow)
    background = column == currentColumn ? 0x00F200 : 0xA6FFA6;
  else
    background = row % 2 == 0 ? 0xFFFFFF : quint32(core::SystemData().SalesGridColor);  // row 0 is the card's first
  // The darkening comes after the row colour is chosen, so it also applies to the current row and
  // to the current cell.
  if (column == kCardDay)
    background = core::AdjustColorBrightness(background, -12);
  else if (IsCardAmountColumn(column))
    background = core::AdjustColorBrightness(background, -6);
  c.background = int(background);
  return c;
}

std::array<int, kCardColumns> CardColumnWidths(int width, bool singleFile, bool showNumber) {
  std::array<int, kCardColumns> widths{};
  // The width helpers work on a running state begun here: the shares are taken one by one and the
  // remainder is asked for last.
  core::BeginColumnWidths(width);
  widths[kCardDay] = core::TakeColumnWidthShare(singleFile ? 0.10 : 0.03);
  widths[kCardCode] = core::TakeColumnWidthShare(0.07);
  widths[kCardIncome] = core::TakeColumnWidthShare(0.15);
  widths[kCardExpense] = core::TakeColumnWidthShare(0.15);
  widths[kCardNumber] = showNumber ? core::TakeColumnWidthShare(0.075) : 0;
  // The note must be computed after the others. With the number hidden, no share is taken for it
  // and the note gains that 7.5%.
  widths[kCardNote] = core::GetRemainingColumnWidth();
  return widths;
}

// The text is built from the active account, month and year. Code that is about to switch card has
// to take the caption first, as the move and the carry-over do.
QString CardCaption() {
  const QString name = core::Customisation().ActiveAccountName;
  if (SingleFile()) return QStringLiteral("Scheda - ") + name;
  return QStringLiteral("Scheda di ") + core::MonthName(ActiveCard().ActiveCardMonth) + QLatin1Char(' ') +
         QString::number(ActiveCard().ActiveCardYear) + QStringLiteral(" - ") + name;
}

CardContent LoadCard() {
  CardContent c;
  const int month = ActiveCard().ActiveCardMonth, year = ActiveCard().ActiveCardYear;
  // The postings arrive in the store's shared list, not in a local one. A negative count means the
  // file could not be read, while 0 is simply an empty month.
  const int read = LoadPostings(GetPostingFileName(month, year), true);
  c.unreadable = read < 0;
  c.loaded = std::max(0, read);
  // A single-file card has no months before it. If the balances cannot be loaded, the previous
  // totals stay 0.
  if (!SingleFile() && LoadBalances(ActiveAccountCode(), year)) {
    c.previousIncome = SumMonthIncome(month - 1);
    c.previousExpense = SumMonthExpense(month - 1);
  }
  SortPostings();
  const QList<PostingEntry>& list = CashBookStore().PostingList;
  // Free rows are left for typing: 60 postings give 70 rows, 61 give 211.
  c.rows.resize(c.loaded > 60 ? c.loaded + 150 : std::max(kCardDesignRows, c.loaded));
  for (int i = 0; i < list.size() && i < c.rows.size(); ++i) {
    c.rows[i] = CardRowOf(list[i]);
  }
  // The list is shared with the other routines that load or save postings, so it is emptied once
  // its rows have been copied out.
  ClearPostings();
  return c;
}

// The gate before every write. WriteCard, WriteCardRowsToFile and MoveOrCopyCardRows ignore the
// results of RowDate and RowAmount because this has already passed for the same rows.
CardRowProblem CheckCardRows(const CardRows& rows) {
  const int month = ActiveCard().ActiveCardMonth, year = ActiveCard().ActiveCardYear;
  const int last = FilledCardRowCount(rows);
  for (int i = 0; i < last; ++i) {
    // Empty rows between filled ones are accepted, but they still count in the row number shown to
    // the user.
    if (!IsFilledCardRow(rows[i])) continue;
    int date = 0;
    double amount = 0;
    if (!RowDate(rows[i], month, year, date)) return {i + 1, QStringLiteral("data errata")};
    if (!RowAmount(rows[i], amount)) return {i + 1, QStringLiteral("Importo errato")};
  }
  return {};
}

namespace {

// The month's postings, then the year's totals.
bool WriteCard(const CardRows& rows) {
  const int month = ActiveCard().ActiveCardMonth, year = ActiveCard().ActiveCardYear;
  // The shared list may hold postings of another load, which would otherwise be written into this
  // month.
  ClearPostings();
  double income = 0, expense = 0;
  const int last = FilledCardRowCount(rows);
  for (int i = 0; i < last; ++i) {
    const CardRow& row = rows[i];
    if (!IsFilledCardRow(row)) continue;
    int date = 0;
    double amount = 0;
    // The results are not tested, since SaveCard lets no unreadable row get this far.
    RowDate(row, month, year, date);
    RowAmount(row, amount);
    (IsIncomeCode(row[kCardCode]) ? income : expense) += amount;
    // A blank or non-numeric registration number becomes 0.
    CashBookStore().PostingList.append(PostingOf(row, date, amount, row[kCardNumber].trimmed().toInt()));
  }
  const bool written = SavePostings(GetPostingFileName(month, year));
  ClearPostings();
  if (!written) {
    core::ShowTranslatedError(QStringLiteral("Nel salvataggio scheda"));
    return false;
  }
  if (!SingleFile()) {
    // The year's balances are loaded first so that the other months are written back unchanged.
    if (!LoadBalances(ActiveAccountCode(), year)) return false;
    // The month's totals are replaced, not added to, because the rows are the whole month. Saving
    // the same card twice gives the same totals. The index is the month itself, with January at 1.
    CashBookStore().MonthIncome[std::size_t(month)] = income;
    CashBookStore().MonthExpense[std::size_t(month)] = expense;
    if (!SaveBalances(ActiveAccountCode(), year)) return false;
  }
  return true;
}

}  // namespace

// Relies on the active account, month and year being those of the rows, since the file name and
// the totals are taken from them.
bool SaveCard(const CardRows& rows) {
  // Every row is checked before anything is written: a row that cannot be read is never saved as 0.
  const CardRowProblem problem = CheckCardRows(rows);
  if (problem.row > 0) {
    core::ShowTranslatedErrorParts(QStringLiteral("Riga "), QString::number(problem.row),
                                   QStringLiteral(": ") + problem.text);
    return false;
  }
  // Inside a move the move's own run puts everything back; alone, the postings and the totals are
  // one change: totals the disk refuses put the month's postings back, so that the card reported
  // not saved is not saved, and the totals never miss postings on file.
  if (documents::PostingJournal::Running() != nullptr) {
    // No undo here: the caller that began the running journal has to undo it when this returns
    // false.
    if (!WriteCard(rows)) return false;
  } else {
    documents::PostingJournal journal;
    journal.NoteRunName(QStringLiteral("Salvataggio della ") + CardCaption(), QStringLiteral(", da ripetere"));
    // The journal must be running before the first write, or Undo would have nothing to put back.
    if (!journal.Begin()) return false;
    if (!WriteCard(rows)) {
      journal.Undo();
      return false;
    }
    if (!journal.Finish()) return false;
  }
  core::AddModuleLog(5, QStringLiteral("Mod. ") + CardCaption(), 52);
  return true;
}

// Merges three states: what the grid shows, what was last loaded or saved, and what the file holds
// now. Say 1, 2 and 3 were loaded, the user edited 2, and the file now has a changed 1, no 3 and a
// new 4. The result is 1 from the file, 2 as typed, then 4.
CardRows MergeCardWithFile(const CardRows& shown, const CardRows& before, const CardRows& now) {
  // A row is known by its registration number and, for numbers held by several rows, by its turn
  // among them.
  using RowKey = std::pair<QString, int>;
  const auto keysOf = [](const CardRows& rows) {
    QHash<QString, int> seen;
    QList<RowKey> keys;
    for (const CardRow& r : rows) {
      const QString number = r[kCardNumber].trimmed();
      // Two rows numbered 12 get the keys ("12", 0) and ("12", 1). An empty row gets ("", 0),
      // which is also the key of the first filled row without a number, so a key is used just
      // after the row is known to be filled.
      keys.append(IsFilledCardRow(r) ? RowKey{number, seen[number]++} : RowKey{});
    }
    return keys;
  };
  const QList<RowKey> shownKeys = keysOf(shown), beforeKeys = keysOf(before), nowKeys = keysOf(now);
  QMap<RowKey, int> beforeAt, nowAt;
  for (int i = 0; i < before.size(); ++i)
    if (IsFilledCardRow(before[i])) beforeAt.insert(beforeKeys[i], i);
  for (int i = 0; i < now.size(); ++i)
    if (IsFilledCardRow(now[i])) nowAt.insert(nowKeys[i], i);
  CardRows merged;
  for (int i = 0; i < shown.size(); ++i) {
    const CardRow& row = shown[i];
    const auto was = beforeAt.constFind(shownKeys[i]);
    // The order of the tests matters: the iterator is read only once it is known to point at a
    // row. The whole row is compared, so a change in a single cell is enough to keep the typed
    // version.
    if (!IsFilledCardRow(row) || was == beforeAt.cend() || before[*was] != row) {
      merged.append(row);
      continue;
    }
    const auto is = nowAt.constFind(shownKeys[i]);
    // An untouched row whose posting has left the file is not appended, and the rows below it move
    // up.
    if (is != nowAt.cend()) merged.append(now[*is]);
  }
  int at = FilledCardRowCount(merged);
  for (int i = 0; i < now.size(); ++i) {
    // A posting that was already loaded before is not new. This also keeps a row the user has
    // emptied from coming back while it is still in the file.
    if (!IsFilledCardRow(now[i]) || beforeAt.contains(nowKeys[i])) continue;
    // The grid may have no free row left, so it grows as needed.
    if (at >= merged.size()) merged.resize(at + 1);
    merged[at++] = now[i];
  }
  // Dropped rows would shorten the grid. Empty ones are added at the end to keep at least the size
  // shown.
  if (merged.size() < shown.size()) merged.resize(shown.size());
  return merged;
}

// The steps build on each other: clean the text, normalise it by column, store it, then number the
// row and place its amount. The column must be a valid one, as only the row is checked.
void CommitCardCell(CardRows& rows, int row, int column) {
  if (row < 0 || row >= rows.size()) return;
  QString text = rows[row][column];
  // "+" copies the cell above; in the first row there is nothing to copy and it goes.
  if (text == QLatin1String("+"))
    text = row >= 1 ? rows[row - 1][column] : QString();
  else
    text = core::RemoveControlsThenTrim(text);
  // A value copied with "+" goes through the same checks as a typed one. An emptied day is left
  // empty.
  if (column == kCardDay && !text.isEmpty()) {
    if (SingleFile()) {
      text = core::NormalizeDateText(text);
    } else {
      bool ok = false;
      // "7" becomes "07", and 0 or a negative number becomes today's day. A text that is not a
      // number, or a day of 32 or more, is reported but stays in the cell as typed.
      const int day = text.toInt(&ok);
      if (!ok || day >= 32)
        core::ShowTranslatedError(QStringLiteral("Giorno errato"));
      else
        text = QStringLiteral("%1").arg(day <= 0 ? core::TodayDay() : day, 2, 10, QLatin1Char('0'));
    }
  }
  if (column == kCardCode) {
    // A row that has a note but no code takes the code of the row above. An empty row does not, or
    // leaving a blank cell would fill it.
    if (text.isEmpty() && row >= 1 && IsFilledCardRow(rows[row])) text = rows[row - 1][kCardCode];
    // The typed text is first resolved to a code, and the result is then normalised.
    if (!text.isEmpty()) text = NormalizeMovementCode(ResolveMovementCode(text), true);
  }
  if (column == kCardIncome || column == kCardExpense) text = core::NormalizeNumberText(text, CardAmountFormat());
  // The text must be stored before the two steps below, because both read the row and not the
  // local text.
  rows[row][column] = text;
  if (IsFilledCardRow(rows[row]))
    rows[row][kCardNumber] = AssignUnsavedProgressiveIfBlank(rows[row][kCardNumber], true);
  // A new code can move an amount already in the row: going from an income code to an expense one
  // shifts it from "Entrate" to "Uscite". Leaving a day or a note changes nothing here.
  if (column == kCardCode || column == kCardIncome || column == kCardExpense) PlaceAmountByCode(rows[row]);
}

CardTotals ComputeCardTotals(const CardRows& rows, double previousIncome, double previousExpense, int lastRow) {
  CardTotalsKeeper keeper;
  // A keeper made for one call, so that both ways of computing the totals share one set of rules.
  // The message appears once, however many amounts are unreadable.
  keeper.reset(rows);
  bool error = false;
  const CardTotals t = keeper.totals(previousIncome, previousExpense, lastRow, error);
  if (error) core::ShowTranslatedError(QStringLiteral("Importo errato"));
  return t;
}

// The figures kept a row: its income, its expense, a code or a note, an amount that cannot be read.
enum CardFigure { kRowIncome, kRowExpense, kRowFilled, kRowBadAmount };

void CardTotalsKeeper::reset(const CardRows& rows) {
  // The row count is fixed here, so a card that gains or loses rows needs a new reset before
  // setRow is used on them.
  sums_.reset(int(rows.size()));
  for (int i = 0; i < rows.size(); ++i) setRow(i, rows[i]);
}

void CardTotalsKeeper::setRow(int row, const CardRow& cells) {
  bool badIncome = false, badExpense = false;
  const double in = cells[kCardIncome].trimmed().isEmpty()
                        ? 0
                        : core::TextToFloatFlag(cells[kCardIncome], CardAmountFormat(), badIncome);
  const double out = cells[kCardExpense].trimmed().isEmpty()
                         ? 0
                         : core::TextToFloatFlag(cells[kCardExpense], CardAmountFormat(), badExpense);
  // The order must match CardFigure, which is used to read these figures back. The flags are
  // stored as 1 or 0 so that they can be summed like amounts: a sum above 0 means at least one
  // unreadable row.
  sums_.setRow(row, {in, out, IsFilledCardRow(cells) ? 1.0 : 0, badIncome || badExpense ? 1.0 : 0});
}

// Gives the same count as FilledCardRowCount, but from the kept flags, without needing the rows.
int CardTotalsKeeper::filledCount() const {
  for (int i = sums_.rowCount(); i > 0; --i)
    if (sums_.figure(i - 1, kRowFilled) != 0) return i;
  return 0;
}

CardTotals CardTotalsKeeper::totals(double previousIncome, double previousExpense, int lastRow, bool& readError) {
  CardTotals t;
  t.previousIncome = previousIncome;
  t.previousExpense = previousExpense;
  // lastRow counts from 1 and is capped at the number of rows. Any negative value means up to the
  // last filled row.
  const int last = lastRow < 0 ? filledCount() : std::min(lastRow, sums_.rowCount());
  // The running sums take the index of the last row included, so lastRow 3 covers indexes 0 to 2.
  // An empty card asks for index -1.
  t.monthIncome = sums_.sumUpTo(last - 1, kRowIncome);
  t.monthExpense = sums_.sumUpTo(last - 1, kRowExpense);
  readError = sums_.sumUpTo(last - 1, kRowBadAmount) > 0;
  return t;
}

bool WriteCardRowsToFile(const QString& path, const CardRows& rows, const QList<int>& indexes, bool append) {
  // The whole card is checked, not just the chosen rows, so one bad row elsewhere also stops the
  // export.
  const CardRowProblem problem = CheckCardRows(rows);
  if (problem.row > 0) {
    core::ShowTranslatedErrorParts(QStringLiteral("Riga "), QString::number(problem.row),
                                   QStringLiteral(": ") + problem.text);
    return false;
  }
  const int month = ActiveCard().ActiveCardMonth, year = ActiveCard().ActiveCardYear;
  QStringList lines;
  for (const int i : indexes) {
    // Indexes outside the card and empty rows are skipped without a message. The rest are written
    // in the order of the list given.
    if (i < 0 || i >= rows.size() || !IsFilledCardRow(rows[i])) continue;
    int date = 0;
    double amount = 0;
    RowDate(rows[i], month, year, date);
    RowAmount(rows[i], amount);
    lines += RecordLines(PostingOf(rows[i], date, amount, rows[i][kCardNumber].trimmed().toInt()));
  }
  // Appending nothing succeeds and leaves the file untouched.
  if (append) return lines.isEmpty() || AppendTextLinesChecked(path, lines);
  if (!lines.isEmpty()) return RewriteTextFileChecked(path, lines);
  // A copy of nothing leaves no file behind.
  return !QFile::exists(path) || QFile::remove(path);
}

int AppendCardRowsFromFile(const QString& path, CardRows& rows) {
  const int loaded = LoadPostings(path, true);
  // An unreadable file and an empty one both give 0 and leave the card's rows as they were.
  if (loaded <= 0) return 0;
  int at = FilledCardRowCount(rows);
  for (const PostingEntry& e : CashBookStore().PostingList) {
    // Growing by 100 at a time avoids a resize for each row and leaves free rows after the last
    // one.
    if (at >= rows.size()) rows.resize(at + 100);
    rows[at++] = CardRowOf(e);
  }
  ClearPostings();
  return loaded;
}

bool MoveOrCopyCardRows(CardRows& rows, const QList<int>& indexes, const CardTarget& target, CardTransfer transfer) {
  const bool move = transfer == CardTransfer::Move;
  const QString verb = move ? QStringLiteral("spostare") : QStringLiteral("copiare");
  const int month = ActiveCard().ActiveCardMonth, year = ActiveCard().ActiveCardYear;
  // The source's code and caption are taken before the target is selected, since both follow the
  // active account.
  const QString sourceCode = ActiveAccountCode();
  const QString caption = CardCaption();
  const CardRowProblem problem = CheckCardRows(rows);
  if (problem.row > 0) {
    core::ShowTranslatedErrorParts(QStringLiteral("Riga "), QString::number(problem.row),
                                   QStringLiteral(": ") + problem.text);
    return false;
  }
  // The rows as postings, read on the source card.
  QList<PostingEntry> postings;
  // Remembers which rows really became postings, so that a move empties exactly those.
  QList<int> taken;
  for (const int i : indexes) {
    if (i < 0 || i >= rows.size() || !IsFilledCardRow(rows[i])) continue;
    int date = 0;
    double amount = 0;
    RowDate(rows[i], month, year, date);
    RowAmount(rows[i], amount);
    postings.append(PostingOf(rows[i], date, amount, rows[i][kCardNumber].trimmed().toInt()));
    taken.append(i);
  }
  // The target's postings and totals and, for a move, this card's own file are one change: a
  // write the disk refuses puts back those before it, so a moved row is never on both cards (the
  // card saved again would post it twice) nor on neither. The target stays locked until then.
  documents::PostingJournal journal;
  // Declared outside the block so that the lock outlives it and still holds while the source card
  // is saved.
  std::optional<core::ArchiveFileLock> lock;
  {
    // The target is active only inside this block. The source must be active again before SaveCard
    // runs below, because that writes to whichever card is active.
    ParkedActiveAccount parked;
    SelectAccountByName(target.accountName);
    const bool targetSingle = SingleFile();
    // A single-file account has just one card, so there the same account is enough to refuse.
    // Otherwise month and year must match too.
    if (ActiveAccountCode() == sourceCode && (targetSingle || (target.month == month && target.year == year))) {
      core::ShowTranslatedErrorParts(QStringLiteral("Non è possibile "), verb,
                                     QStringLiteral(" i dati sulla stessa scheda di prima nota"));
      return false;
    }
    ActiveCard().ActiveCardMonth = target.month;
    ActiveCard().ActiveCardYear = target.year;
    const QString file = GetPostingFileName(target.month, target.year);
    lock.emplace(file, QLatin1String(kCashBookLockLabel));
    // Nothing has been written yet, so there is nothing to undo.
    if (!*lock) return false;
    journal.NoteRunName(
        (move ? QStringLiteral("Spostamento di righe dalla ") : QStringLiteral("Copia di righe dalla ")) + caption,
        QStringLiteral(", da ripetere"));
    if (!journal.Begin()) return false;
    // A copy is a new registration and takes new numbers, while a move keeps the ones the rows
    // have. That is why the counters are loaded and saved for a copy only.
    if (!move) LoadJournalCounters(false);
    QStringList lines;
    double income = 0, expense = 0;
    // Each posting is taken by value, so the new number does not reach the list read from the
    // source.
    for (PostingEntry e : postings) {
      if (!move) e.progressive = NextJournalProgressive(true);
      (IsIncomeCode(e.code) ? income : expense) += e.amount;
      lines += RecordLines(e);
    }
    if (!move) SaveJournalCounters(false);
    bool written = lines.isEmpty() || AppendTextLinesChecked(file, lines);
    if (written && !targetSingle && LoadBalances(ActiveAccountCode(), target.year)) {
      // Added to the totals, unlike in WriteCard, because the postings already in the target month
      // stay there.
      CashBookStore().MonthIncome[std::size_t(target.month)] += income;
      CashBookStore().MonthExpense[std::size_t(target.month)] += expense;
      written = SaveBalances(ActiveAccountCode(), target.year);
    }
    if (!written) {
      journal.Undo();
      return false;
    }
  }
  if (move) {
    // The moved rows leave the source card, which is saved at once.
    CardRows left = rows;
    // The rows are blanked and not removed, so the other indexes in the list stay valid.
    for (const int i : taken) left[i] = {};
    // SaveCard finds this journal running and writes under it, so a failure here also takes back
    // the rows added to the target.
    if (!SaveCard(left)) {
      journal.Undo();
      return false;
    }
    // The caller's rows change only after the save has succeeded. On a refused write the grid
    // still shows them.
    rows = left;
  }
  return journal.Finish();
}

// Two passes, so that a description starting with the word wins over an earlier one that merely
// contains it: with "Chiusura saldo" before "Saldo iniziale", the second is chosen. Upper and
// lower case are treated alike.
QString CarryOverCode(QString& description) {
  const QList<MovementCodeEntry>& list = MovementCodes().MovementCodeList;
  for (const MovementCodeEntry& e : list)
    if (e.description.left(5).toUpper() == QLatin1String("SALDO")) {
      description = e.description;
      return e.code;
    }
  for (const MovementCodeEntry& e : list)
    if (e.description.toUpper().contains(QLatin1String("SALDO"))) {
      description = e.description;
      return e.code;
    }
  description = QStringLiteral("-");
  return QStringLiteral("E");
}

bool CarryBalanceToJanuary(double balance) {
  QString description;
  const QString code = CarryOverCode(description);
  // Taken before the card is switched, so the run is named after the card the balance comes from.
  const QString caption = CardCaption();
  ParkedActiveAccount parked;
  // The year must be read before the next lines overwrite the active card.
  const int year = ActiveCard().ActiveCardYear + 1;
  ActiveCard().ActiveCardMonth = 1;
  ActiveCard().ActiveCardYear = year;
  const QString file = GetPostingFileName(1, year);
  core::ArchiveFileLock lock(file, QLatin1String(kCashBookLockLabel));
  if (!lock) return false;
  // The posting, the number it takes and January's totals are one change: a write the disk
  // refuses puts back those before it, and the balance is said carried only when all are written.
  documents::PostingJournal journal;
  journal.NoteRunName(QStringLiteral("Riporto del saldo dalla ") + caption, QStringLiteral(", da ripetere"));
  if (!journal.Begin()) return false;
  LoadJournalCounters(false);
  PostingEntry e;
  e.date = 1;  // 1 January of the file's month and year
  // The balance keeps its sign, so a negative one is posted as a negative amount under the same
  // code.
  e.amount = balance;
  e.description = core::TrimThenRemoveControls(description);
  e.code = code;
  const TakenProgressive taken = TakeJournalProgressive(true);
  e.progressive = taken.number;
  SaveJournalCounters(false);
  // A number the counters file could not keep would be given again: the carry-over is not made.
  if (!taken.saved)
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile scrivere il file "), JournalCountersPath());
  // The saved flag is tested first, so nothing is appended to the file when the number could not
  // be kept.
  bool written = taken.saved && AppendTextLinesChecked(file, RecordLines(e));
  // January's totals are loaded and added to, since that month may already hold postings.
  if (written && LoadBalances(ActiveAccountCode(), year)) {
    (IsIncomeCode(code) ? CashBookStore().MonthIncome : CashBookStore().MonthExpense)[1] += balance;
    written = SaveBalances(ActiveAccountCode(), year);
  }
  if (!written) {
    journal.Undo();
    return false;
  }
  if (!journal.Finish()) return false;
  core::ShowTranslatedMessageParts(QStringLiteral("Saldo ("), CardAmountText(balance),
                                   QStringLiteral(") riportato nella scheda di Gennaio ") + QString::number(year));
  return true;
}

int ConvertCardAmounts(CardRows& rows, double& previousIncome, double& previousExpense, bool toLire) {
  const auto convert = [toLire](double v) { return toLire ? core::ConvertEuroToLire(v) : core::ConvertLireToEuro(v); };
  bool error = false;
  const int last = FilledCardRowCount(rows);
  for (int i = 0; i < last; ++i)
    for (const int c : {int(kCardIncome), int(kCardExpense)}) {
      // Empty cells stay empty and do not turn into a written zero.
      if (rows[i][c].trimmed().isEmpty()) continue;
      bool bad = false;
      const double v = core::TextToFloatFlag(rows[i][c], CardAmountFormat(), bad);
      error |= bad;
      // An unreadable amount is left as typed so the user can find and correct it, while the other
      // amounts are still converted. The converted value is kept as text, so decimals the format
      // drops do not return when converting back.
      if (!bad) rows[i][c] = CardAmountText(convert(v));
    }
  // The previous months must change currency together with the rows, or the balance would mix the
  // two.
  previousIncome = convert(previousIncome);
  previousExpense = convert(previousExpense);
  core::ReportNumericErrors(error, QStringLiteral("Scheda"));
  // The step lets the caller count conversions: one to Lire and one back add up to 0.
  return toLire ? -1 : 1;
}

QStringList CardReceiptLines(const CardRows& rows, int currentRow, const ReceiptSettings& s, const QString& title) {
  // The current row is printed in addition to rowsToPrint, so 2 prints three rows, or fewer at the
  // end of the card.
  const int last = std::min(int(rows.size()), currentRow + s.rowsToPrint + 1);
  std::array<int, kCardColumns> widths{};
  for (int c = 0; c < kCardColumns; ++c) {
    // Three characters is the least a column starts from, even when all its cells are empty.
    widths[std::size_t(c)] = 3;
    for (int r = currentRow; r < last; ++r)
      widths[std::size_t(c)] = std::max(widths[std::size_t(c)], int(rows[r][c].size()));
  }
  int total = 0;
  for (const int w : widths) total += w;
  // The widths are scaled to the line, less one space per column. With a line of 80 and widths 3,
  // 3, 20, 10, 10 and 4, the total is 50 and each is multiplied by 74/50, giving 4, 4, 30, 15, 15
  // and 6. The lower limit of 1 keeps every column present.
  for (int& w : widths)
    w = std::max(1, int(std::lround(double(w) * (s.lineWidth - kCardColumns) / std::max(1, total))));
  const QString separator(s.lineWidth, QLatin1Char('_'));
  const QStringList titles = {QStringLiteral("gg"),      QStringLiteral("Codice"), QStringLiteral("Annotazione"),
                              QStringLiteral("Entrate"), QStringLiteral("Uscite"), QStringLiteral("N.Progressivo")};
  const auto lineOf = [&widths](const QStringList& cells) {
    QString line;
    for (int c = 0; c < kCardColumns; ++c) {
      // Text longer than its column is cut, so one long note cannot push the amounts out of line.
      const QString cell = cells.value(c).left(widths[std::size_t(c)]);
      line +=
          (c <= kCardNote ? cell.leftJustified(widths[std::size_t(c)]) : cell.rightJustified(widths[std::size_t(c)])) +
          QLatin1Char(' ');
    }
    // An empty row becomes a truly empty line. Otherwise just the space after the last column is
    // dropped.
    return line.trimmed().isEmpty() ? QString() : line.left(line.size() - 1);
  };
  QStringList out;
  // At least one copy is printed, even when the setting is 0 or negative.
  const int copies = std::max(1, s.copies);
  for (int copy = 0; copy < copies; ++copy) {
    QStringList lines;
    for (int i = 0; i < s.blankLines; ++i) lines << QString();
    if (s.sender)
      for (const QString& l : core::Letterhead().UserDataLines)
        if (!l.trimmed().isEmpty()) lines << l;
    lines << QStringLiteral(" ") << core::FormatPrintDateTag() + QStringLiteral(" - ") + title << QStringLiteral(" ");
    lines << lineOf(titles) << separator;
    for (int r = currentRow; r < last; ++r) lines << lineOf(QStringList(rows[r].begin(), rows[r].end()));
    lines << separator << QString() << s.notes;
    // The padding makes the next copy start at a fixed distance. A copy already longer than the
    // minimum is not cut.
    if (copy + 1 < copies)
      while (lines.size() < s.minimumLength) lines << QString();
    out += lines;
  }
  return out;
}

CardRunState& CardRun() { return core::StateOf<CardRunState>(); }

bool RunCashBookCard() {
  // The active account and card may change with each reopening, so they are parked once around the
  // whole loop.
  ParkedActiveAccount parked;
  bool saved = false;
  do {
    // Cleared before the window opens. Left set from the previous turn, it would open the card
    // again without end.
    CardRun().Reopen = false;
    // Checked on every turn, because the card opened in place of the first may belong to another
    // account. A refusal still reports whether an earlier card was saved.
    if (!core::CheckCashBookAccountAccess(13, false, true, QStringLiteral("P") + ActiveAccountCode())) return saved;
    // With no month or year chosen yet, the card opens on today's.
    if (ActiveCard().ActiveCardMonth <= 0) ActiveCard().ActiveCardMonth = core::TodayMonth();
    if (ActiveCard().ActiveCardYear <= 0) ActiveCard().ActiveCardYear = core::TodayYear();
    // The month file stays locked while the card is open: no other station posts to it meanwhile.
    core::ArchiveFileLock lock(GetPostingFileName(ActiveCard().ActiveCardMonth, ActiveCard().ActiveCardYear),
                               QLatin1String(kCashBookLockLabel));
    if (!lock) return saved;
    // A month file that is there but cannot be read ends the command (the store names it): a card
    // shown empty over it would write the empty month over its postings at "OK".
    const bool unreadable =
        LoadPostings(GetPostingFileName(ActiveCard().ActiveCardMonth, ActiveCard().ActiveCardYear), true) < 0;
    // The load was only a test of the file, so its postings are dropped before the window starts.
    ClearPostings();
    if (unreadable) return saved;
    const auto& window = InstalledCashBookWindows().cashBookCard;
    if (!window) return saved;
    // The window must stand first: with the operands swapped, a card already saved would keep the
    // next one from being shown.
    saved = window() || saved;
  } while (CardRun().Reopen);
  return saved;
}

}  // namespace accounts
