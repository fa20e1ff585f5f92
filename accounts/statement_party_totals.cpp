// Turnover and balance fields of a party from its statement.
#include "accounts/statement_party_totals.h"

#include <algorithm>

#include "accounts/statement_store.h"
#include "core/date_text.h"
#include "core/number_format.h"
#include "core/packed_date.h"
#include "core/packed_date_calendar.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "storage/record_file.h"

namespace accounts {

namespace {

// Predefined fields of the clients and suppliers archives.
constexpr int kPreviousTurnover = 11, kCurrentTurnover = 12, kTurnoverIncrease = 13, kBalance = 14, kTotalTurnover = 15,
              kLastSupplyDate = 16, kLastSupplyAmount = 17;

// Mode 1 compares like with like: on 10 May 2024 the previous period runs from 1 January to 10 May
// 2023, while in the other mode it runs to 31 December 2023. The rolling year starts on the same
// day and month one year back.
PartyTotalsDates DatesOfToday(int mode) {
  const int todayYear = core::TodayYear();
  const int y = todayYear <= 0 ? 99 : todayYear - 1;
  PartyTotalsDates dates;
  dates.previousStart = core::PackDate(1, 1, y);
  dates.previousEnd = mode == 1 ? core::PackDate(core::TodayDay(), core::TodayMonth(), y) : core::PackDate(31, 12, y);
  dates.currentStart = core::PackDate(1, 1, todayYear);
  dates.today = core::PackDate(core::TodayDay(), core::TodayMonth(), todayYear);
  dates.yearAgo = core::PackDate(core::TodayDay(), core::TodayMonth(), todayYear - 1);
  return dates;
}

// The party fields a save of the statement refreshes, by field number; none when the option is "No".
struct TotalsFields {
  bool suppliers = false;
  int previous = -1, current = -1, increase = -1, balance = -1, total = -1, lastDate = -1, lastAmount = -1,
      lastYear = -1, average = -1;
  // The numbers start at -1, and one valid field is enough for the sums to be worth taking.
  bool any(storage::PArchivio archive) const {
    const int all[] = {previous, current, increase, balance, total, lastDate, lastAmount, lastYear, average};
    return std::any_of(std::begin(all), std::end(all),
                       [&](int f) { return storage::IsFieldNumberValid(f, archive->Arita); });
  }
};

// The archive's name, trimmed and in upper case, decides the kind of party: anything but the
// suppliers' name is treated as clients. The last-year and average fields have separate predefined
// numbers for the two kinds; the other fields share theirs.
TotalsFields FieldsOf(storage::PArchivio archive) {
  TotalsFields f;
  f.suppliers = archive->NOME_ARCH7.trimmed().toUpper() == QLatin1String("FORNITOR");
  auto field = [&](int predefined) { return storage::GetPredefinedFieldNumber(archive, predefined); };
  f.previous = field(kPreviousTurnover);
  f.current = field(kCurrentTurnover);
  f.increase = field(kTurnoverIncrease);
  f.balance = field(kBalance);
  f.total = field(kTotalTurnover);
  f.lastDate = field(kLastSupplyDate);
  f.lastAmount = field(kLastSupplyAmount);
  f.lastYear = field(f.suppliers ? storage::kSupplierLastYearTurnover : storage::kClientLastYearTurnover);
  f.average = field(f.suppliers ? storage::kSupplierAverageTurnover : storage::kClientAverageTurnover);
  return f;
}

bool TotalsOptionOn() {
  const int mode = core::SystemData().PartyTotalsFromStatementsMode;
  return mode == 1 || mode == 2;
}

}  // namespace

// The sums grow in one pass, so add must see each movement once, in statement order. For a
// supplier, a credit of 100 then a debit of 40 leaves the balance at 60 and the turnover at 100.
void PartyTotalsRun::add(const StatementMovementData& d) {
  const std::pair<int, qint32> key{core::PackDateKey(d.day, d.month, d.year), d.progressive};
  // Equal keys still count as in order. Once false, the flag stays false, and the code that keeps
  // a run with the chain's end then drops it.
  if (key < lastKey) inOrder = false;
  lastKey = key;
  balance += d.credit - d.debit;
  const double amount = suppliers ? d.credit : d.debit;
  // A movement on the other side only, such as a payment, has already moved the balance but must
  // not touch turnover, the last supply or the span of dates.
  if (!core::IsNonZero(amount)) return;
  const int date = core::PackDate(d.day, d.month, d.year);
  if (date >= dates.previousStart && date <= dates.previousEnd) previous += amount;
  // There is no upper limit here, so a movement dated after today counts in the current turnover,
  // though not in the rolling year below.
  if (date >= dates.currentStart) current += amount;
  if (date >= dates.yearAgo && date <= dates.today) lastYear += amount;
  total += amount;
  // On equal dates the movement added first stays the last supply. The flag lets the first
  // movement in whatever its packed date is.
  if (!hasLast || date > lastDate) {
    hasLast = true;
    lastDate = date;
    lastDateText = core::DateText(d.day, d.month, d.year);
    lastReference = d.reference;
    lastAmount = amount;
  }
  // Zero stands for no date yet; without that test the minimum would stay at zero.
  earliest = earliest == 0 ? date : std::min(earliest, date);
  latest = std::max(latest, date);
}

std::optional<PartyTotalsRun> StartPartyTotals(storage::PArchivio archive) {
  if (!TotalsOptionOn() || archive == nullptr) return std::nullopt;
  const TotalsFields fields = FieldsOf(archive);
  if (!fields.any(archive)) return std::nullopt;
  PartyTotalsRun run;
  // The dates are fixed when the run starts. A posting compares them through sameStart, so sums
  // taken on another day or in another mode are not continued.
  run.dates = DatesOfToday(core::SystemData().PartyTotalsFromStatementsMode);
  run.suppliers = fields.suppliers;
  return run;
}

// The field numbers are looked up again because the run carries only sums. The fields are replaced
// in the record's present text, so the rest of the record is kept. A null archive or party counts
// as success, as there is nothing to write.
bool WritePartyTotals(storage::PArchivio archive, storage::ELEM* party, const PartyTotalsRun& t) {
  if (archive == nullptr || party == nullptr) return true;
  const TotalsFields fields = FieldsOf(archive);
  const double balance = t.balance * StatementBalanceSign();
  // A turnover going from 200 to 250 gives 25; with no previous turnover the increase is 0 and is
  // written blank.
  const double increase = core::IsNonZero(t.previous) ? (t.current - t.previous) * 100 / t.previous : 0;
  double average = 0;
  if (t.hasLast) {
    const int today = t.dates.today;
    // The span is stretched to include today and cut to whole years: 800 days count as 2, and 200
    // days give 0, which the next line raises to 1 to avoid dividing by zero.
    const int years = core::DaysBetweenPacked(std::min(today, t.earliest), std::max(today, t.latest)) / 365;
    average = t.total / std::max(years, 1);
  }
  const int amountFormat = core::SystemData().StatementAmountFormat;
  // This opening lasts to the end of the method, so the read and the update below share it.
  storage::ArchiveFileOpen open(archive, storage::ArchiveAccess::Write);
  if (!open) return false;
  QString text;
  if (!storage::ReadElementInOpenArchive(archive, party, text) || text.isEmpty()) return false;
  auto put = [&](int number, double value, int defaultFormat, bool blankIfZero) {
    // This test must come before DatiCampi is indexed, since a field the archive lacks has no
    // valid number.
    if (!storage::IsFieldNumberValid(number, archive->Arita)) return;
    const storage::INF_CAMPI& f = archive->DatiCampi[number];
    // The field's own format wins when NUMOK is 1; otherwise the caller's default applies.
    const int code = f.NUMOK == 1 ? f.ARRNM : defaultFormat;
    storage::SetField(archive, text, core::FormatNumber(code, blankIfZero, value), number);
  };
  put(fields.previous, t.previous, amountFormat, true);
  put(fields.current, t.current, amountFormat, true);
  put(fields.increase, increase, 10, true);
  // The balance alone is written even when zero, so a settled account shows a figure and not a
  // blank.
  put(fields.balance, balance, amountFormat, false);
  put(fields.total, t.total, amountFormat, true);
  put(fields.lastAmount, t.lastAmount, amountFormat, true);
  put(fields.lastYear, t.lastYear, amountFormat, true);
  put(fields.average, average, amountFormat, true);
  const int dateField = fields.lastDate;
  if (storage::IsFieldNumberValid(dateField, archive->Arita)) {
    // A field of 13 or more takes the date, a dash and the reference, or a lone dash without any
    // supply. A narrower one takes the date alone, or nothing.
    const bool wide = archive->DatiCampi[dateField].LunghCampo >= 13;
    QString value = t.lastDateText;
    if (wide) value = t.hasLast ? value + QLatin1Char('-') + t.lastReference : QStringLiteral("-");
    storage::SetField(archive, text, value, dateField);
  }
  return storage::UpdateElementInOpenArchive(archive, party, text);
}

bool UpdatePartyTotalsIfEnabled(storage::PArchivio archive, storage::ELEM* party) {
  if (party == nullptr) return true;
  std::optional<PartyTotalsRun> run = StartPartyTotals(archive);
  if (!run) return true;
  // The run relies on the loaded list being sorted already, as SaveChain does before calling this.
  for (const StatementItem& item : StatementStore().StatementMovements) run->add(item.data);
  return WritePartyTotals(archive, party, *run);
}

}  // namespace accounts
