// The quick modification of postings.
#include "accounts/quick_modification.h"

#include <functional>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "accounts/cash_book_windows.h"
#include "accounts/movement_codes.h"
#include "accounts/text_append.h"
#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/packed_date.h"
#include "core/packed_date_calendar.h"
#include "core/program_log.h"
#include "core/tables_currency.h"
#include "core/text_file.h"
#include "core/text_utils.h"

namespace accounts {

namespace quick_modification {

// Changes, deletes or converts the postings of one account over a period, and keeps the table of
// code replacements in a temporary file. RunQuickModification and FindUsedCodes each check the
// period, select the account and pass a function for a single posting to ForEachPostingOfPeriod,
// which loads file after file into the shared posting list. A run saves the changed files and
// rewrites month totals from that list while the file is still locked; a search just collects
// codes into the table. Both end by clearing the posting and movement code lists.
constexpr char kTableMarker[] = "Vx9Ukj";
// Written to the file as the column count; the titles and the cells saved for a row must match it,
// or the loader would read cells into the wrong row.
constexpr int kTableColumns = 5;
const QStringList kTableTitles = {QStringLiteral("dal cod."), QStringLiteral("al cod."), QStringLiteral("N.Utilizzato"),
                                  QStringLiteral("Annotazione"), QStringLiteral("Descrizione codice")};

QString Clean(const QString& text) { return core::TrimThenRemoveControls(text); }

// Each posting of the period, month file by month file (one pass for a single-file account):
// treat returns true when it changed the posting; a changed file is saved when save is set.
// The number of postings changed.
using PostingTreatment = std::function<bool(PostingEntry&)>;
using MonthDone = std::function<void(int month, int year, bool changed)>;
int ForEachPostingOfPeriod(int fromDate, int toDate, bool save, const PostingTreatment& treat, const MonthDone& done) {
  int fd, fm, fy, td, tm, ty;
  core::UnpackDate(fromDate, fd, fm, fy);
  core::UnpackDate(toDate, td, tm, ty);
  int count = 0;
  const auto treatFile = [&](const QString& fileName, int first, int last, int month, int year) {
    // Held until the lambda returns, so it covers the load, the save and the done callback alike.
    core::ArchiveFileLock lock(fileName, QLatin1String(kCashBookLockLabel));
    if (save && !lock) return;  // a refused month is skipped, the others still treated
    if (LoadPostings(fileName, true) < 0) return;
    bool changed = false;
    for (PostingEntry& e : CashBookStore().PostingList) {
      const int date = core::PackDate(e.day, e.month, e.year);
      if (date < first || date > last || !treat(e)) continue;
      changed = true;
      ++count;
    }
    // A failed save clears the flag, so that done does not rewrite totals for changes that were
    // not saved.
    if (save && changed && !SavePostings(fileName)) changed = false;
    if (done) done(month, year, changed);
  };
  if (ActiveCard().ActiveAccountSingleFile) {
    // Month 0 tells done that there is no single month whose totals could be rewritten.
    treatFile(GetPostingFileName(fm, fy), fromDate, toDate, 0, 0);
  } else {
    int day = fd, month = fm, year = fy;
    while (year < ty || (year == ty && month <= tm)) {
      ActiveCard().ActiveCardMonth = month;
      ActiveCard().ActiveCardYear = year;
      const int endDay = (year == ty && month == tm) ? td : 31;
      // The bounds narrow just the outer months: 20 January to 10 March is treated as 20 to 31
      // January, 1 to 31 February and 1 to 10 March. The 31 is merely a limit to compare with.
      treatFile(GetPostingFileName(month, year), core::PackDate(day, month, year), core::PackDate(endDay, month, year),
                month, year);
      // Set before the step, so that a start day such as 31 does not meet a shorter month.
      day = 1;
      core::StepMonth(day, month, year, 1);
      day = 1;
    }
  }
  ClearPostings();
  return count;
}

// The month's income and expense totals from every posting of its file.
void RewriteMonthTotals(int month, int year) {
  // Balances are loaded and saved by the year, with one month replaced in between; if the load
  // fails, nothing is written.
  if (!LoadBalances(ActiveAccountCode(), year)) return;
  double income = 0, expense = 0;
  // Needs the complete month still in PostingList, including postings outside the chosen days.
  // Whatever does not start with E counts as expense, comment codes included.
  for (const PostingEntry& e : CashBookStore().PostingList) (IsIncomeCode(e.code) ? income : expense) += e.amount;
  CashBookStore().MonthIncome[std::size_t(month)] = income;
  CashBookStore().MonthExpense[std::size_t(month)] = expense;
  SaveBalances(ActiveAccountCode(), year);
}

// Rows act one after another on the current result, so E0001 to E0002 followed by E0002 to E0003
// turns E0001 into E0003; the order of the rows matters.
QString ApplyTable(const ReplacementTable& table, QString code) {
  for (const ReplacementRow& r : table)
    if (core::IsFilled(r.from) && core::IsFilled(r.to) && r.from.trimmed() == code) code = r.to.trimmed().left(5);
  return code;
}

}  // namespace quick_modification

using namespace quick_modification;

QuickModificationState& QuickModification() { return core::StateOf<QuickModificationState>(); }

QString ReplacementTableFileName() { return core::InTempFolder(QStringLiteral("Tab_pModDaa.tmp")); }

ReplacementTable LoadReplacementTable() {
  ReplacementTable table;
  QStringList lines;
  if (ReadStoreLines(ReplacementTableFileName(), lines) != StoreRead::Read || lines.size() < 2) return table;
  bool okRows = false, okColumns = false;
  const int rows = lines[0].trimmed().toInt(&okRows);
  const int columns = lines[1].trimmed().toInt(&okColumns);
  core::ReportNumericErrors(!okRows || !okColumns, ReplacementTableFileName());
  int at = 2;
  for (int skipped = 0; at < lines.size() && lines[at] != QLatin1String(kTableMarker) && skipped < 1000; ++skipped)
    ++at;
  ++at;
  // Row 0 holds the titles, hence one pass more than the row count. value() gives an empty string
  // past the end, so a short file yields blank cells.
  for (int row = 0; row <= rows && columns > 0; ++row) {
    QStringList cells;
    for (int c = 0; c < columns; ++c, ++at) cells << lines.value(at);
    if (row == 0) continue;  // the titles
    while (cells.size() < kTableColumns) cells << QString();
    table.append({cells[0], cells[1], cells[2], cells[3], cells[4]});
  }
  return table;
}

bool SaveReplacementTable(const ReplacementTable& table) {
  int last = 0;
  // Counts up to the last row with a starting code: rows 0 and 2 filled give 3, so the blank row
  // between them is kept and those after are dropped.
  for (int i = 0; i < table.size(); ++i)
    if (core::IsFilled(table[i].from)) last = i + 1;
  QStringList lines{QString::number(last), QString::number(kTableColumns)};
  for (int i = 0; i < 20; ++i) lines << QString();
  lines << QLatin1String(kTableMarker);
  for (const QString& t : kTableTitles) lines << t;
  for (int i = 0; i < last; ++i) {
    const ReplacementRow& r = table[i];
    // Each cell must take exactly one line, since the loader finds cells by counting lines.
    for (const QString& cell : {r.from, r.to, r.used, r.note, r.description}) lines << Clean(cell);
  }
  return RewriteTextFileChecked(ReplacementTableFileName(), lines);
}

// Calendar years are compared, not days: 2010 to 2020 passes without a question, 2010 to 2021
// asks.
bool CheckQuickPeriod(int fromDate, int toDate) {
  int fd, fm, fy, td, tm, ty;
  core::UnpackDate(fromDate, fd, fm, fy);
  core::UnpackDate(toDate, td, tm, ty);
  // "Sì" changes or deletes years of postings: a hurried Invio must not start it.
  if (ty - fy > 10 &&
      !core::AskTranslatedYesNo(QStringLiteral("Confermi elaborazione superiore a 10 anni"), core::DefaultButton::No))
    return false;
  if (toDate < fromDate) {
    core::ShowTranslatedError(QStringLiteral("Intervallo errato"));
    return false;
  }
  return true;
}

QString DeleteChoiceCaption(bool deleteChosen, int fromDate, int toDate) {
  if (!deleteChosen) return QStringLiteral("Cancella le registrazioni");
  return QStringLiteral("ATTENZIONE! Cancella TUTTE le registrazioni dal ") + core::PackedDateText(fromDate) +
         QStringLiteral(" al ") + core::PackedDateText(toDate);
}

QString RunQuickModification(const QuickModificationRun& run, QString& resultCode, int& changed) {
  changed = 0;
  if (!CheckQuickPeriod(run.fromDate, run.toDate)) return {};
  const QString from = NormalizeMovementCode(run.fromCode, true).left(5);
  const QString to = NormalizeMovementCode(run.toCode, true).left(5);
  if (run.operation == QuickOperation::ChangeCode && (from.isEmpty() || to.isEmpty())) {
    core::ShowTranslatedError(QStringLiteral("Codice errato"));
    return {};
  }
  QuickModification().FromDate = run.fromDate;
  QuickModification().ToDate = run.toDate;
  ParkedActiveAccount parked;
  SelectAccountByName(run.accountName);
  bool sidesMoved = false;  // a code moved between income and expense in the month being treated
  // Returning true marks the file for saving and adds to the count.
  const PostingTreatment treat = [&](PostingEntry& e) {
    const QString before = e.code;
    switch (run.operation) {
      case QuickOperation::ChangeCode:
        if (e.code != from) return false;
        e.code = to;
        break;
      case QuickOperation::Table:
        e.code = ApplyTable(run.table, e.code);
        if (e.code == before) return false;
        break;
      case QuickOperation::Delete:
        // The posting is blanked instead of taken out, as the list is being walked through at this
        // moment; its zero amount adds nothing to the new totals.
        e.amount = 0;
        e.code.clear();
        e.description.clear();
        return true;
      case QuickOperation::Convert: e.amount = core::ConvertEuroToLire(e.amount); return true;
    }
    // A change from U to X stays on the expense side and needs no new totals.
    if (IsIncomeCode(before) != IsIncomeCode(e.code)) sidesMoved = true;
    return true;
  };
  const bool totalsFollow = run.operation == QuickOperation::Delete || run.operation == QuickOperation::Convert;
  const MonthDone done = [&](int month, int year, bool fileChanged) {
    // The totals follow the postings under the same lock: always for deletes and conversions, and
    // for code changes that moved an amount between income and expense.
    if (month > 0 && fileChanged && (totalsFollow || sidesMoved)) RewriteMonthTotals(month, year);
    // The next month starts afresh; otherwise one move would cause rewrites in the months after
    // it.
    sidesMoved = false;
  };
  changed = ForEachPostingOfPeriod(run.fromDate, run.toDate, true, treat, done);
  ClearMovementCodes();
  // resultCode comes in as the caller's code and follows the change if it was the replaced one.
  if (run.operation == QuickOperation::ChangeCode && resultCode == from) resultCode = to;
  if (changed == 0) return QStringLiteral("Nessuna registrazione trovata");
  const QString verb =
      run.operation == QuickOperation::Delete ? QStringLiteral("Cancella") : QStringLiteral("Modifica");
  const QString label = verb + (changed == 1 ? QStringLiteral("ta ") : QStringLiteral("te ")) +
                        core::FormatIntegerBlankZero(changed) + QStringLiteral(" reg.");
  core::AddModuleLog(5, label, 16);
  return label;
}

QString FindUsedCodes(const QuickModificationRun& run, bool onlyOldCodes, ReplacementTable& table) {
  if (!CheckQuickPeriod(run.fromDate, run.toDate)) return {};
  ParkedActiveAccount parked;
  SelectAccountByName(run.accountName);
  if (onlyOldCodes) LoadMovementCodes(GetMovementCodeFileName(), true);
  const QList<MovementCodeEntry> known = onlyOldCodes ? MovementCodes().MovementCodeList : QList<MovementCodeEntry>{};
  int entered = 0, added = 0;
  const PostingTreatment treat = [&](PostingEntry& e) {
    if (core::IsBlank(e.code)) return false;
    for (const MovementCodeEntry& k : known)
      if (k.code == e.code) return false;
    ++entered;
    // The search ends at the same code, at the first blank row, or past the end, where a row is
    // added.
    qsizetype row = 0;
    while (row < table.size() && core::IsFilled(table[row].from) && table[row].from.trimmed() != e.code) ++row;
    if (row >= table.size()) table.resize(row + 1);
    ReplacementRow& r = table[row];
    if (core::IsBlank(r.from)) {
      r.from = e.code;
      r.note = e.description;
      r.used = QStringLiteral("1");
      ++added;
    } else {
      // Counts left in the table from an earlier search are added to, not restarted.
      r.used = QString::number(r.used.trimmed().toInt() + 1);
    }
    return false;
  };
  ForEachPostingOfPeriod(run.fromDate, run.toDate, false, treat, {});
  ClearMovementCodes();
  QString label =
      entered > 0 ? QStringLiteral("Analizzate ") + QString::number(entered) + QStringLiteral(" reg.   ") : QString();
  if (added == 0) return label + QStringLiteral("Nessun nuovo codice trovato");
  if (added == 1) return label + QStringLiteral("Trovato un nuovo codice");
  return label + QStringLiteral("Trovati ") + QString::number(added) + QStringLiteral(" nuovi codici");
}

// Starting codes are compared exactly apart from blanks around them, so they must be in stored
// form; a row without one loses its description.
void DecodeReplacementTable(const QString& accountName, ReplacementTable& table) {
  ParkedActiveAccount parked;
  SelectAccountByName(accountName);
  LoadMovementCodes(GetMovementCodeFileName(), true);
  for (ReplacementRow& r : table)
    r.description = core::IsFilled(r.from) ? FindMovementDescription(r.from.trimmed()) : QString();
  ClearMovementCodes();
}

QString ShowQuickModification(const QString& code) {
  // Refused access, like a window that is not installed, hands the code back unchanged.
  if (!core::CheckModuleAccess(13, true, true)) return code;
  ParkedActiveAccount parked;
  const auto& window = InstalledCashBookWindows().quickModification;
  return window ? window(code) : code;
}

}  // namespace accounts
