// The summary filter's configuration files.
#include "summaries/summary_filter_file.h"

#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/packed_date.h"
#include "core/section_marker.h"
#include "core/settings_file.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "documents/document_kinds.h"

namespace summaries {

namespace {

// Turns the filter dialog's state into the lines of a configuration file and back, and into the
// filter that a summary run uses. One list of fields, WalkFilterLines, drives both directions:
// with a LineWriter it appends text, with a LineReader it consumes lines and overwrites fields.
// Saving and loading wrap that walk with file access and error messages, while ConfirmedFilter
// works from the controls in memory. Dates are stored as whole days counted from kDayZero, so 1
// January 1900 is written as 2.
const QDate kDayZero(1899, 12, 30);

// Writes each value in its line form.
struct LineWriter {
  QStringList lines;
  void integer(const int& v) { lines << core::IntToStrOrEmpty(v); }
  void flag(const bool& v) { lines << core::SettingsBooleanText(v); }
  void real(const double& v) { lines << core::FormatPlainNumber(v); }
  void text(const QString& v) { lines << core::SettingsTextOf(v); }
  void date(const QDate& v) { lines << QString::number(v.isValid() ? kDayZero.daysTo(v) : 0); }
  void ignoredReal(const double& v) { real(v); }
};

// Reads the lines back; past the end every value stays.
struct LineReader {
  // Refers to the caller's list, which must outlive the reader.
  const QStringList& lines;
  int at = 0;
  bool bad = false;
  // Moves on by one line per value, so a line that fails to parse does not shift the ones after
  // it.
  bool next(QString& line) {
    if (at >= lines.size()) return false;
    line = lines[at++];
    return true;
  }
  void integer(int& v) {
    QString l;
    if (!next(l)) return;
    bool error = false;
    v = core::TextToIntFlag(l, error);
    bad = bad || error;
  }
  void flag(bool& v) {
    QString l;
    // Just the text 1 ticks the flag; a blank or different line unticks it, while a missing line
    // keeps it.
    if (next(l)) v = l == QStringLiteral("1");
  }
  void real(double& v) {
    QString l;
    if (!next(l)) return;
    bool error = false;
    v = core::ParseFloatWithExponent(l, error);
    bad = bad || error;
  }
  void text(QString& v) {
    QString l;
    if (next(l)) v = l;
  }
  void date(QDate& v) {
    QString l;
    if (!next(l)) return;
    bool error = false;
    const int days = core::TextToIntFlag(l, error);
    bad = bad || error;
    v = kDayZero.addDays(days);
  }
  // The saved last number: the one computed for the year and series stays.
  void ignoredReal(double&) {
    // The line is consumed although its value is dropped; otherwise the year would be read from
    // the last number's line.
    QString l;
    next(l);
  }
};

// C is deduced as const for the writer and non-const for the reader, so one body serves both. The
// order of the calls is the file format: a call inserted, removed or moved here makes existing
// files load into the wrong fields from that point on.
template <class Io, class C>
void WalkFilterLines(C& c, Io& io) {
  io.integer(c.firstFieldIndex);
  io.flag(c.searchChecked);
  io.flag(c.detail);
  io.flag(c.category);
  io.text(c.firstValue);
  io.date(c.firstDate);
  io.date(c.secondDate);
  io.date(c.collectionFrom);
  io.date(c.collectionTo);
  io.flag(c.periodAll);
  io.flag(c.periodNumbers);
  io.flag(c.periodDates);
  io.flag(c.collectedButton);
  io.flag(c.notCollectedButton);
  io.integer(c.einvoiceIndex);
  io.integer(c.stateIndex);
  io.integer(c.collectedIndex);
  io.integer(c.seriesIndex);
  io.integer(c.unloadedIndex);
  io.real(c.firstNumber);
  io.ignoredReal(c.lastNumber);
  io.real(c.year);
  io.text(c.workType);
  io.text(c.workPhase);
  io.integer(c.phaseDoneIndex);
  io.flag(c.margin);
  io.flag(c.conaiOnly);
  io.flag(c.exempt);
  io.flag(c.notExempt);
  io.flag(c.conaiAll);
  io.flag(c.vat);
  io.flag(c.multiSeries);
  io.text(c.seriesMask);
  io.flag(c.exact);
  io.integer(c.printedIndex);
  io.integer(c.pdfIndex);
  io.integer(c.mailIndex);
  io.integer(c.pecIndex);
  io.flag(c.codeFilter);
  io.text(c.codeText);
  io.flag(c.codeStarts);
  io.flag(c.codeContains);
  io.flag(c.descriptionFilter);
  io.text(c.descriptionText);
  io.flag(c.descriptionStarts);
  io.flag(c.descriptionContains);
  io.flag(c.recipientFilter);
  io.text(c.recipientText);
  io.flag(c.recipientStarts);
  io.flag(c.recipientContains);
  io.integer(c.amountIndex);
  io.flag(c.grouping);
  io.flag(c.partialCode);
  io.flag(c.extraFields);
  io.real(c.prefixLength);
  io.flag(c.showOtherFilters);
  io.flag(c.sumPerDocument);
  io.flag(c.onlySignificantColumns);
  io.integer(c.creditNoteIndex);
  io.flag(c.onlySignificantRows);
  io.integer(c.secondFieldIndex);
  io.flag(c.secondSearchChecked);
  io.text(c.secondValue);
}

}  // namespace

QStringList SummaryFilterFileLines(const SummaryFilterControls& controls) {
  LineWriter w;
  WalkFilterLines(controls, w);
  // 63 values, 60 empty lines and the marker make 124 lines. The reader stops after the values and
  // does not check the rest.
  for (int i = 0; i < 60; ++i) w.lines << QString();
  w.lines << QString::fromLatin1(core::kSectionMarker);
  return w.lines;
}

// Fields are overwritten in place without a reset, so with a short file the controls past its end
// keep what the caller passed in.
void ReadSummaryFilterLines(const QStringList& lines, SummaryFilterControls& controls, bool& badNumber) {
  LineReader r{lines};
  WalkFilterLines(controls, r);
  // A saved index below zero becomes the first entry of the field list.
  controls.firstFieldIndex = std::max(0, controls.firstFieldIndex);
  controls.secondFieldIndex = std::max(0, controls.secondFieldIndex);
  badNumber = r.bad;
}

bool SaveSummaryFilterFile(const QString& fileName, const SummaryFilterControls& controls) {
  if (fileName.trimmed().isEmpty()) return false;
  if (core::WriteTextLines(fileName, SummaryFilterFileLines(controls))) return true;
  core::ShowError(QStringLiteral("Impossibile scrivere il file ") + fileName);
  return false;
}

// When the file cannot be read the controls stay untouched. Malformed numbers do not fail the
// load: they are reported and the result is still true.
bool LoadSummaryFilterFile(const QString& fileName, SummaryFilterControls& controls) {
  if (fileName.trimmed().isEmpty()) return false;
  QStringList lines;
  if (!core::ReadTextLines(fileName, lines)) {
    core::ShowError(QStringLiteral("Impossibile leggere il file ") + fileName);
    return false;
  }
  bool bad = false;
  ReadSummaryFilterLines(lines, controls, bad);
  core::ReportNumericErrors(bad, fileName);
  return true;
}

// Letters come from positions: index 2 gives C, and the mask SNS gives AC.
QString SeriesLettersOf(bool multiSeries, const QString& seriesMask, int seriesIndex) {
  if (!multiSeries) return QString(QChar(u'A' + seriesIndex));
  QString letters;
  for (int i = 0; i < seriesMask.size(); ++i)
    if (seriesMask[i] == u'S') letters += QChar(u'A' + i);
  return letters;
}

SummaryFilter ConfirmedFilter(const SummaryFilterControls& c, const ShownControls& shown, int currentYear,
                              SummaryOptions& o) {
  SummaryFilter f;
  f.SeriesLetters = SeriesLettersOf(c.multiSeries, c.seriesMask, c.seriesIndex);
  f.YearFrom = f.YearTo = currentYear;
  // Numbers win over dates if both are set; with neither, the filter keeps its default bounds and
  // just the year limits it.
  if (c.periodNumbers) {
    f.NumberFrom = qRound(c.firstNumber);
    f.NumberTo = qRound(c.lastNumber);
  } else if (c.periodDates) {
    f.DateFrom = DateKeyOf(c.firstDate);
    f.DateTo = DateKeyOf(c.secondDate);
    // The years follow the dates, not the year box: 15 November 2023 to 10 February 2024 searches
    // 2023 and 2024.
    f.YearFrom = c.firstDate.year();
    f.YearTo = c.secondDate.year();
  }
  f.StateFilter = c.stateIndex;
  f.PrintedFilter = c.printedIndex;
  f.PdfFilter = c.pdfIndex;
  f.MailFilter = c.mailIndex;
  f.PecFilter = shown.pec ? c.pecIndex : 0;
  f.CollectedFilter = c.collectedIndex;
  f.UnloadedFilter = c.unloadedIndex;
  f.EInvoiceFilter = shown.einvoice ? c.einvoiceIndex : 0;
  f.CreditNoteFilter = shown.creditNote ? c.creditNoteIndex : 0;
  if (shown.phase) {
    f.WorkTypeFilter = core::TextToIntOrWarn(c.workType);
    f.WorkPhaseFilter = core::TextToIntOrWarn(c.workPhase);
    f.PhaseDoneFilter = c.phaseDoneIndex;
  } else {
    // Without the phase box, phase mode 3 still uses the done choice, while work type and phase
    // keep their defaults.
    f.PhaseDoneFilter = shown.phaseMode == 3 ? c.phaseDoneIndex : 0;
  }
  if (shown.search && c.searchChecked) {
    f.SearchText = core::TrimUpper(c.firstValue);
    if (shown.secondSearch && c.secondSearchChecked)
      f.SearchText = core::MakeBarField(f.SearchText) + core::TrimUpper(c.secondValue);
  }
  if (shown.party) f.PartyCode = shown.partyCode;
  o.MarginOnly = shown.margin && c.margin;
  o.VatBreakdown = shown.vat && c.vat;
  o.ConaiOnly = shown.conai && c.conaiOnly;
  o.ConaiExemption = shown.exempt && c.exempt ? 1 : shown.notExempt && c.notExempt ? 2 : 0;
  o.ExactMatch = shown.exactMatch && c.exact;
  // A margin run needs the document detail, so it forces this flag; o.MarginOnly must be set
  // before this line.
  f.DetailWanted = o.MarginOnly || (shown.detail && c.detail);
  f.CategoryWanted = shown.category && c.category;
  // Both field indexes share one number: first field 4 and second field 12 give 12004. The first
  // index must therefore stay below 1000.
  f.SearchFields = (shown.search ? std::max(0, c.firstFieldIndex) : 0) +
                   1000 * (shown.secondSearch ? std::max(0, c.secondFieldIndex) : 0);
  o.CollectionDateMode = shown.collectedButton ? 1 : shown.notCollectedButton ? 2 : 0;
  // For documents not collected the start date of the dialog is replaced by 1 January 1980, so the
  // end date alone sets the limit.
  o.CollectionDateFrom = o.CollectionDateMode == 2 ? core::PackDateKey(1, 1, 1980) : DateKeyOf(c.collectionFrom);
  o.CollectionDateTo = DateKeyOf(c.collectionTo);
  return f;
}

QString LockedFilterFileNameOf(int kind) {
  return core::InSysFolder(documents::DocumentTypeCodeOf(kind) + QStringLiteral("_DatiRiep.dat"));
}

bool FilterLockedForKind(int kind) {
  const QString& flags = core::Customisation().SummaryFilterLockFlags;
  // Kinds count from 1 and the text from 0: with NS, kind 2 is locked. A kind past the end of the
  // text is unlocked.
  return kind >= 1 && kind <= flags.size() && flags[kind - 1] == u'S';
}

void SetFilterLockForKind(int kind, bool locked) {
  core::SetYesAt(core::Customisation().SummaryFilterLockFlags, kind, locked);
}

}  // namespace summaries
