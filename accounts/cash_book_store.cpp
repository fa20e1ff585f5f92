// Postings and balances of the cash book.
#include "accounts/cash_book_store.h"

#include <QFile>
#include <algorithm>

#include "accounts/cash_book_accounts.h"
#include "accounts/movement_codes.h"
#include "accounts/text_append.h"
#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/file_change_journal.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/packed_date.h"
#include "core/system_data.h"
#include "core/tables_codes.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "documents/document_parameters.h"

namespace accounts {

namespace {

// Keeps the cash book's postings and month totals in one shared state, with functions that read
// them from text files, change them and write them back. A posting file goes through ParsePostings
// into the shared list, and PostingRecordLines turns each entry back into the same four lines.
// File names depend on the active account, so the account-wide operations park it, activate the
// one asked for, take the file lock and only then load. Those operations work in the shared list
// and empty it when they finish, so a caller must not expect its own loaded postings to survive
// them.
constexpr int kPostingDescriptionLength = 250;

// Parses the records; false when a number line cannot be read or a record is cut short.
bool ParsePostings(const QStringList& lines, QList<PostingEntry>& list) {
  const int records = int(lines.size() / 4);
  for (int r = 0; r < records; ++r) {
    const int at = 4 * r;
    PostingEntry e;
    if (!ParseStoredInteger(lines[at], e.date) || !ParseStoredAmount(lines[at + 1], e.amount)) return false;
    // The cut to 250 characters applies to the cleaned text, before the conversion, so the
    // converted description may have another length.
    e.description = core::ConvertRegistrationDescription(
        core::TrimThenRemoveControls(lines[at + 2]).left(kPostingDescriptionLength));
    // A copy, because taking the code off the front leaves the registration number behind:
    // "AB1|27" gives code AB1, then 27. A rest that is not a number reads as 0.
    QString codeLine = lines[at + 3];
    e.code = core::TakeBarField(codeLine).trimmed().left(5);
    e.progressive = codeLine.trimmed().toInt();
    list.append(e);
  }
  // Blank lines at the end are no record; anything else left over is a record cut short.
  for (qsizetype i = 4 * records; i < lines.size(); ++i)
    if (!lines[i].trimmed().isEmpty()) return false;
  return true;
}

}  // namespace

bool CostCentreSplitOn(int cashBookCategory) {
  return core::SystemData().CostCentresInCashBook && cashBookCategory >= 1 && cashBookCategory <= 4;
}

CashBookStoreState& CashBookStore() { return core::StateOf<CashBookStoreState>(); }

// The records are parsed into a local list and joined to the shared one only when all of them are
// good, so a damaged file never leaves half its postings behind. With clear the old list is gone
// even when the read fails.
int LoadPostings(const QString& fileName, bool clear) {
  CashBookStoreState& s = CashBookStore();
  if (clear) s.PostingList.clear();
  QStringList lines;
  const StoreRead read = ReadStoreLines(fileName, lines);
  if (read == StoreRead::Missing) return 0;
  QList<PostingEntry> loaded;
  // The damaged-file message is for text that was read but could not be parsed; an unreadable file
  // returns -1 with no message from here.
  if (read == StoreRead::Unreadable || !ParsePostings(lines, loaded)) {
    if (read == StoreRead::Read)
      core::ShowTranslatedErrorWithDetail(QStringLiteral("Archivio di Prima Nota danneggiato: "), fileName);
    return -1;
  }
  s.PostingList += loaded;
  // Runs over the whole list, including entries kept from an earlier load, and fills day, month
  // and year without touching date.
  UnpackPostingDates();
  return int(loaded.size());
}

// Must mirror ParsePostings line for line. Each value has to stay on one line, since a line break
// inside a description would shift every record after it.
QStringList PostingRecordLines(int packedDate, double amount, const QString& description, const QString& code,
                               int progressive) {
  return {QString::number(packedDate), StoredAmountText(amount), core::TrimThenRemoveControls(description),
          core::TrimThenRemoveControls(core::MakeBarField(code) + QString::number(progressive))};
}

bool SavePostings(const QString& fileName) {
  QStringList lines;
  for (PostingEntry& e : CashBookStore().PostingList) {
    // The packed date is put back into the list as well, so a bare day is fixed to the active
    // card's month before it reaches the file.
    e.date = DayToPackedDate(e.date);
    // An entry with neither code nor description is not written, whatever its amount, but it stays
    // in the list.
    if (core::IsBlank(e.code) && core::IsBlank(e.description)) continue;
    lines += PostingRecordLines(e.date, e.amount, e.description, e.code, e.progressive);
  }
  if (!lines.isEmpty()) return RewriteTextFileChecked(fileName, lines);
  // An emptied month leaves no file behind.
  if (!core::RemoveNotedFile(fileName)) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile cancellare il file "), fileName);
    return false;
  }
  return true;
}

void ClearPostings() { CashBookStore().PostingList.clear(); }

void SortPostings() {
  QList<PostingEntry>& list = CashBookStore().PostingList;
  // The stable sort keeps the present order of postings that share both date and registration
  // number.
  std::stable_sort(list.begin(), list.end(), [](const PostingEntry& a, const PostingEntry& b) {
    return a.date != b.date ? a.date < b.date : a.progressive < b.progressive;
  });
  UnpackPostingDates();
}

void UnpackPostingDates() {
  for (PostingEntry& e : CashBookStore().PostingList) core::UnpackDate(DayToPackedDate(e.date), e.day, e.month, e.year);
}

// With the card on March 2024, 15 becomes the packed 15 March 2024. Values outside 1 to 31 come
// back unchanged, so callers can pass dates that are already packed.
int DayToPackedDate(int value) {
  if (value < 1 || value > 31) return value;
  return core::PackDate(value, ActiveCard().ActiveCardMonth, ActiveCard().ActiveCardYear);
}

bool LoadBalances(const QString& code, int year) {
  CashBookStoreState& s = CashBookStore();
  // Zeroed before reading, so a missing file counts as a year of zero totals and returns true.
  s.MonthIncome.fill(0);
  s.MonthExpense.fill(0);
  QStringList lines;
  const QString path = GetBalanceFileName(code, year);
  const StoreRead read = ReadStoreLines(path, lines);
  if (read == StoreRead::Missing) return true;
  // The first 12 lines are income and the next 12 expense: January is at indexes 0 and 12,
  // December at 11 and 23. Lines beyond 24 are ignored.
  bool ok = read == StoreRead::Read && lines.size() >= 24;
  // Stops at the first bad amount. Months read before it stay in the arrays, so the totals must
  // not be used when the result is false.
  for (int m = 1; ok && m <= 12; ++m)
    ok = ParseStoredAmount(lines[m - 1], s.MonthIncome[m]) && ParseStoredAmount(lines[m + 11], s.MonthExpense[m]);
  if (!ok && read == StoreRead::Read)
    core::ShowTranslatedErrorWithDetail(QStringLiteral("File dei saldi danneggiato: "), path);
  return ok;
}

bool SaveBalances(const QString& code, int year) {
  const CashBookStoreState& s = CashBookStore();
  QStringList lines;
  // All the income lines come before the expense lines, the layout LoadBalances expects.
  for (int m = 1; m <= 12; ++m) lines << StoredAmountText(s.MonthIncome[m]);
  for (int m = 1; m <= 12; ++m) lines << StoredAmountText(s.MonthExpense[m]);
  if (core::WriteTextLines(GetBalanceFileName(code, year), lines)) return true;
  core::ShowTranslatedErrorWithDetail(QStringLiteral("Nel salvataggio saldi "), GetBalanceFileName(code, year));
  return false;
}

double SumMonthIncome(int months) {
  double sum = 0;
  // The clamp keeps the index inside the array: 0 or less sums nothing, and 15 counts as 12.
  for (int m = 1; m <= std::clamp(months, 0, 12); ++m) sum += CashBookStore().MonthIncome[m];
  return sum;
}

double SumMonthExpense(int months) {
  double sum = 0;
  for (int m = 1; m <= std::clamp(months, 0, 12); ++m) sum += CashBookStore().MonthExpense[m];
  return sum;
}

void RecomputeYearBalances(const QString& code, int year) {
  core::Customisation().ActiveAccountCode = code;  // callers park the active account around the call
  // A single-file account is left alone here: neither its balance file nor the posting list is
  // touched.
  if (ActiveCard().ActiveAccountSingleFile) return;
  CashBookStoreState& s = CashBookStore();
  // A balance file that cannot be read is reported and left for the user, not overwritten.
  if (!LoadBalances(code, year)) return;
  for (int m = 1; m <= 12; ++m) {
    // A month that cannot be read keeps the totals the balance file had.
    if (LoadPostings(GetPostingFileName(m, year), true) < 0) continue;
    double income = 0, expense = 0;
    // The code alone decides the side, and the amount is added with its own sign. A month without
    // a file has an empty list and gets zero totals.
    for (const PostingEntry& e : s.PostingList) (IsIncomeCode(e.code) ? income : expense) += e.amount;
    s.MonthIncome[m] = income;
    s.MonthExpense[m] = expense;
  }
  SaveBalances(code, year);
  ClearPostings();
}

// Adds the net of the earlier months to the postings of the month that fall before the day. For 10
// March, with January 100 in and 40 out and February 50 in and 20 out, it starts from 90; an
// income of 30 on 4 March makes it 120.
double GetBalanceBeforeDay(int day, int month, int year, int account) {
  if (account <= 0) return 0;
  ParkedActiveAccount parked;
  ActivateAccountNumber(account, false);
  const QString code = ActiveAccountCode();
  RecomputeYearBalances(code, year);
  double result = 0;
  if (month > 1) result = SumMonthIncome(month - 1) - SumMonthExpense(month - 1);
  const QString fileName = GetPostingFileName(month, year);
  core::ArchiveFileLock lock(fileName, QLatin1String(kCashBookLockLabel));
  // Without the lock the answer covers the earlier months only.
  if (!lock) return result;
  LoadPostings(fileName, true);
  // The comparison is strict, so postings of the day itself stay out.
  const int before = core::PackDate(day, month, year);
  for (const PostingEntry& e : CashBookStore().PostingList)
    if (DayToPackedDate(e.date) < before) result += IsIncomeCode(e.code) ? e.amount : -e.amount;
  ClearPostings();
  return result;
}

double SumPostingsOfDay(int day, int month, int year, int account, const QString& code) {
  CashBookStoreState& s = CashBookStore();
  // Reset before the early returns, so the flag speaks of this call. It tells a day without
  // postings from one whose amounts cancel out, such as 50 and -50.
  s.DayPostingsFound = false;
  // Cut to 5 characters like the codes ParsePostings stores, otherwise a longer code could never
  // match.
  const QString wanted = core::TrimUpper(code).left(5);
  if (account <= 0 || wanted.isEmpty()) return 0;
  ParkedActiveAccount parked;
  ActivateAccountNumber(account, false);
  const QString fileName = GetPostingFileName(month, year);
  core::ArchiveFileLock lock(fileName, QLatin1String(kCashBookLockLabel));
  if (!lock) return 0;
  LoadPostings(fileName, true);
  double sum = 0;
  for (const PostingEntry& e : s.PostingList) {
    // Only the day is compared; month and year were settled by the choice of file.
    if (e.day != day || e.code != wanted) continue;
    sum += e.amount;
    s.DayPostingsFound = true;
  }
  ClearPostings();
  return sum;
}

bool ShouldReportMissingPostings() { return false; }

// Finds and removes the postings, rewrites the month file, then adjusts the month's totals, with
// one lock held from before the load until the end.
documents::TakenBack DeleteCashBookEntries(const CashBookRemoval& r) {
  using documents::TakenBack;
  if (r.account <= 0 || core::IsBlank(r.code)) return TakenBack::NotFound;
  ParkedActiveAccount parked;
  // The account's own kind: a single-file account keeps its postings in its one file.
  ActivateAccountNumber(r.account, true);
  const QString fileName = GetPostingFileName(r.month, r.year);
  core::ArchiveFileLock lock(fileName, QLatin1String(kCashBookLockLabel));
  if (!lock) return TakenBack::Failed;
  // A month with no postings holds none of the document's; one that cannot be read is not passed over.
  if (const int loaded = LoadPostings(fileName, true); loaded <= 0) {
    ClearPostings();
    return loaded < 0 ? TakenBack::Failed : TakenBack::NotFound;
  }
  // Compared without regard to case and as a part of the posting's description, so a blank
  // description matches every posting of that day and code.
  const QString description = core::TrimUpper(r.description);
  const bool allMatching = r.allMatching && CostCentreSplitOn(r.cashBookCategory);
  QList<PostingEntry>& list = CashBookStore().PostingList;
  double income = 0, expense = 0;
  bool removed = false;
  for (qsizetype i = 0; i < list.size();) {
    // This reference is no longer valid once the entry is removed, so the amount is added to the
    // totals before removeAt.
    const PostingEntry& e = list[i];
    const bool match =
        e.day == r.day && e.description.toUpper().contains(description) && (allMatching || e.code == r.code);
    if (!match) {
      ++i;
      continue;
    }
    (IsIncomeCode(e.code) ? income : expense) += e.amount;
    // The index stays put, because the next entry has moved into this position.
    list.removeAt(i);
    removed = true;
    // Without the cost-centre split, one call takes away one posting, the first match in file
    // order.
    if (!allMatching) break;
  }
  // Nothing removed means nothing is written. When the last posting goes, SavePostings deletes the
  // file.
  bool saved = !removed || SavePostings(fileName);
  // The month's totals follow the postings, under the same lock.
  if (removed && saved && !ActiveCard().ActiveAccountSingleFile && LoadBalances(ActiveAccountCode(), r.year)) {
    // Only the removed amounts come off: 500 of income less a removed 120 leaves 380, with no need
    // to sum the month again.
    CashBookStore().MonthIncome[r.month] -= income;
    CashBookStore().MonthExpense[r.month] -= expense;
    saved = SaveBalances(ActiveAccountCode(), r.year);
  }
  ClearPostings();
  if (!removed) return TakenBack::NotFound;
  return saved ? TakenBack::Removed : TakenBack::Failed;
}

}  // namespace accounts
