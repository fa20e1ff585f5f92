// The mailbox reader's parameters: configuration file, visibility, kept values.
#include "einvoice/pec_reader_parameters.h"

#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/io_check.h"
#include "core/number_format_parse.h"
#include "core/packed_date_calendar.h"
#include "core/settings_file.h"
#include "core/text_file.h"

namespace einvoice {
namespace pec_reader_parameters_detail {

const QString kMarker = QStringLiteral("ScNfilVx9Ukj");
constexpr int kTrailingLines = 10;
constexpr int kDefaultLastCount = 30;
constexpr int kMaxDaysInAdvance = 999;
constexpr int kFirstDayNumber = 999;  // a kept "al" date is a day number above this

// An invalid date becomes 0 and DateOfDayNumber turns 0 back into an invalid date, so "no date"
// survives both the file and the kept values.
int DayNumber(const QDate& d) { return d.isValid() ? int(core::DateTimeFromDate(d)) : 0; }
QDate DateOfDayNumber(int n) { return n > 0 ? core::DateFromDateTime(n) : QDate(); }

}  // namespace pec_reader_parameters_detail

// The file holds no names, so a value is known only by its line number. The order here must match
// the numbers used in ParsePecReaderConfiguration: a value inserted in the middle would shift
// every later one and make existing files read wrongly.
QStringList PecReaderConfigurationLines(const PecReaderParameters& p) {
  using namespace pec_reader_parameters_detail;
  core::SettingsWriter w;
  for (bool b : {p.checkLast, p.checkFromDate, p.checkToDate, p.checkNumbers, false, p.importAutomatically,
                 p.downloadPurchaseInvoices})
    w.WriteParameterBoolean(b);
  w.WriteParameterInteger(p.whichPec);
  w.WriteParameterInteger(DayNumber(p.toDate));
  w.WriteParameterInteger(DayNumber(p.fromDate));
  w.WriteParameterText(p.folder);
  for (int n : {p.fromNumber, p.toNumber, p.lastCount}) w.WriteParameterText(core::FormatPlainNumber(n));
  w.WriteParameterBoolean(p.autoIncrement);
  w.WriteParameterText(core::FormatPlainNumber(p.daysInAdvance));
  w.WriteParameterBoolean(p.markFeMailRead);
  w.WriteParameterBoolean(p.withConfirmation);
  w.WriteEmptyLines(kTrailingLines);
  w.WriteRawLine(kMarker);
  return w.lines();
}

PecReaderConfigurationRead ParsePecReaderConfiguration(const QStringList& lines) {
  using namespace pec_reader_parameters_detail;
  PecReaderConfigurationRead read;
  PecReaderParameters& p = read.parameters;
  // Line numbers count from 1. A line past the end reads as empty text, so a short file leaves its
  // missing flags off instead of reading out of range.
  const auto line = [&lines](int n) { return n - 1 < lines.size() ? lines[n - 1] : QString(); };
  const auto flag = [&](int n) { return line(n) == QStringLiteral("1"); };
  // A number that cannot be read becomes 0 and raises the shared error flag. Later good numbers do
  // not lower it, so one report covers the whole file.
  const auto number = [&](int n) {
    bool error = false;
    const int v = core::TextToIntFlag(line(n).trimmed(), error);
    read.numericError = read.numericError || error;
    return error ? 0 : v;
  };
  p.checkLast = flag(1);
  p.checkFromDate = flag(2);
  p.checkToDate = flag(3);
  p.checkNumbers = flag(4);
  p.importAutomatically = flag(6);
  p.downloadPurchaseInvoices = flag(7);
  p.whichPec = std::max(0, number(8));
  p.toDate = DateOfDayNumber(number(9));
  p.fromDate = DateOfDayNumber(number(10));
  p.folder = line(11);
  p.fromNumber = number(12);
  p.toNumber = number(13);
  p.lastCount = number(14);
  p.autoIncrement = flag(15);
  p.daysInAdvance = number(16);
  p.markFeMailRead = flag(17);
  p.withConfirmation = flag(18);
  return read;
}

// The failure code is set before the check because the check is given only the name of the
// operation.
bool SavePecReaderConfiguration(const QString& path, const PecReaderParameters& p) {
  if (core::WriteTextLines(path, PecReaderConfigurationLines(p))) return true;
  core::SetIOResult(core::IOWriteFault);
  core::CheckWriteIOResult(QStringLiteral("SalvaIn"));
  return false;
}

// An unreadable file leaves p as it was. A file with bad numbers still replaces p, with 0 in their
// place, and returns true after the error has been reported.
bool LoadPecReaderConfiguration(const QString& path, PecReaderParameters& p) {
  QStringList lines;
  if (!core::ReadTextLines(path, lines)) {
    core::SetIOResult(core::IOFileNotFound);
    core::CheckReadIOResult(QStringLiteral("CaricaDa"));
    return false;
  }
  const PecReaderConfigurationRead read = ParsePecReaderConfiguration(lines);
  p = read.parameters;
  core::ReportNumericErrors(read.numericError, path);
  return true;
}

// Besides computing what is shown, this changes p: with a second mailbox managed the purchase
// download goes off first, because importButton below depends on it.
PecReaderVisibility ApplyPecReaderVisibility(PecReaderParameters& p, bool secondPecManaged) {
  PecReaderVisibility v;
  if (secondPecManaged) p.downloadPurchaseInvoices = false;
  v.purchaseGroup = !secondPecManaged;
  v.fromDate = p.checkFromDate;
  v.toDateOption = p.checkFromDate && !p.autoIncrement;
  // Must come before autoIncrement is worked out. With checkFromDate, checkToDate and
  // autoIncrement all on, the "to" option is hidden and cleared here, so auto increment and its
  // days show. Without the clearing each option would hide the other and the user could switch off
  // neither.
  if (!v.toDateOption) p.checkToDate = false;
  v.autoIncrement = p.checkFromDate && !p.checkToDate;
  v.daysInAdvance = v.autoIncrement && p.autoIncrement;
  v.lastCount = p.checkLast;
  v.numbersOption = !p.checkLast;
  v.numbers = v.numbersOption && p.checkNumbers;
  v.toDate = p.checkFromDate && p.checkToDate;
  v.importAutomatically = v.purchaseGroup;
  v.withConfirmation = v.importAutomatically && p.importAutomatically;
  v.importButton = p.downloadPurchaseInvoices && !p.importAutomatically;
  v.year = v.purchaseGroup;
  v.download = !p.folder.trimmed().isEmpty();
  return v;
}

// Works on p alone; the kept values do not change until KeepPecReaderParameters is called.
void CompleteOpenedParameters(PecReaderParameters& p) {
  if (p.folder.trimmed().isEmpty()) p.folder = QStringLiteral("INBOX");
  if (p.lastCount == 0) p.lastCount = pec_reader_parameters_detail::kDefaultLastCount;
}

// Where each kept value lies in the customisation parameters.
void KeepPecReaderParameters(const PecReaderParameters& p) {
  using namespace pec_reader_parameters_detail;
  core::CustomisationState& c = core::Customisation();
  // One mode stands for two flags, and checkToDate wins when both are on, so a restore gives at
  // most one of them.
  const int mode = p.checkToDate ? 1 : p.autoIncrement ? 2 : 0;
  c.PecDownloadPurchaseInvoices = p.downloadPurchaseInvoices;
  c.PecDownloadCheckLast703 = p.checkLast;
  c.PecDownloadCheckFromNumber717 = p.checkNumbers;
  c.PecDownloadCheckFrom704 = p.checkFromDate;
  // Beware of the similar names: this field keeps markFeMailRead, while checkLast is kept in
  // PecDownloadCheckLast703.
  c.PecDownloadCheckLast = p.markFeMailRead;
  c.PecDownloadToDate705 = mode;
  c.PecDownloadOption727 = p.lastCount;
  c.PecDownloadFromNumber706 = p.fromNumber;
  c.PecDownloadToNumber715 = p.toNumber;
  c.PecDownloadFromDate707 = DayNumber(p.fromDate);
  // The meaning of this value depends on the mode stored above. Auto increment with 5 days gives
  // mode 2 and value 5; in mode 0 both the upper date and the days are dropped.
  c.PecDownloadValue708 = mode == 1 ? DayNumber(p.toDate) : mode == 2 ? p.daysInAdvance : 0;
  c.PecDownloadText709 = core::TrimThenRemoveControls(p.folder);
  c.PecDownloadWhichPec725 = p.whichPec;
  c.PecDownloadImportAutomatically = p.importAutomatically;
  c.AskBeforeEInvoiceImport = p.withConfirmation;
}

PecReaderParameters RestorePecReaderParameters() {
  using namespace pec_reader_parameters_detail;
  const core::CustomisationState& c = core::Customisation();
  PecReaderParameters p;
  p.downloadPurchaseInvoices = c.PecDownloadPurchaseInvoices;
  p.checkLast = c.PecDownloadCheckLast703;
  p.checkNumbers = c.PecDownloadCheckFromNumber717;
  p.checkFromDate = c.PecDownloadCheckFrom704;
  p.markFeMailRead = c.PecDownloadCheckLast;
  p.lastCount = c.PecDownloadOption727;
  p.fromNumber = int(c.PecDownloadFromNumber706);
  p.toNumber = int(c.PecDownloadToNumber715);
  if (c.PecDownloadFromDate707 > 0) p.fromDate = DateOfDayNumber(int(c.PecDownloadFromDate707));
  p.folder = c.PecDownloadText709;
  p.whichPec = std::max(0, c.PecDownloadWhichPec725);
  p.importAutomatically = c.PecDownloadImportAutomatically;
  p.withConfirmation = c.AskBeforeEInvoiceImport;
  const int mode = c.PecDownloadToDate705;
  const double value = c.PecDownloadValue708;
  p.checkToDate = mode == 1;
  p.autoIncrement = mode == 2;
  // The range must suit the mode: a date has to lie above 999, days of advance strictly between
  // -999 and 999. Mode 1 with value 30 therefore leaves toDate invalid, although checkToDate is
  // on.
  if (mode == 1 && value > kFirstDayNumber) p.toDate = DateOfDayNumber(int(value));
  if (mode == 2 && value > -kMaxDaysInAdvance && value < kMaxDaysInAdvance) p.daysInAdvance = int(value);
  return p;
}

// With 3 days of advance and a reference date of 10 March the next lower bound is 7 March. Both p
// and the kept values receive it; without auto increment neither is touched.
void AdvanceFromDateAfterRun(PecReaderParameters& p, const QDate& referenceDate) {
  if (!p.autoIncrement) return;
  p.fromDate = referenceDate.addDays(-p.daysInAdvance);
  KeepPecReaderParameters(p);
}

// The year is not set here; RunPecReader adds it afterwards.
PecReaderSettings ReaderSettingsOf(const PecReaderParameters& p, const QString& importFolder) {
  PecReaderSettings s;
  s.whichPec = p.whichPec;
  s.folder = p.folder.trimmed().isEmpty() ? QStringLiteral("INBOX") : p.folder.trimmed();
  s.checkLast = p.checkLast;
  s.lastCount = p.lastCount;
  // "The last ones" excludes a number range, as in ApplyPecReaderVisibility, even if p still has
  // both flags on.
  s.checkNumbers = p.checkNumbers && !p.checkLast;
  s.fromNumber = p.fromNumber;
  s.toNumber = p.toNumber;
  s.checkFromDate = p.checkFromDate;
  s.fromDate = p.fromDate;
  s.checkToDate = p.checkToDate;
  s.toDate = p.toDate;
  s.downloadPurchaseInvoices = p.downloadPurchaseInvoices;
  s.importAutomatically = p.importAutomatically;
  s.markFeMailRead = p.markFeMailRead;
  s.importFolder = importFolder;
  return s;
}

}  // namespace einvoice
