// The instalments of the line editor's "Scadenze" page.
#include "entry/line_editor_deadlines.h"

#include <algorithm>
#include <cmath>

#include "core/date_text.h"
#include "core/date_text_conversions.h"
#include "core/field_lists.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/packed_date_numbers.h"
#include "core/settings_file.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "entry/deadline_hooks.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_totals.h"
#include "entry/posting_bits.h"

namespace entry {

namespace {

// Turns payment terms and totals into rows of dates and amounts, and converts those rows to and
// from the deadline text stored in the header. InstalmentDatesOf supplies the dates and an equal
// share, and FillInstalments places the tax and lets the last row take up the rounding.
// ComputeInstalments does this on the page's grid with the running totals, while
// ComputedDeadlineText uses a scratch grid so that StoredInstalmentCalculation can compare the
// outcome with what was saved. For instalments kept as they are, GoBackToCorrectInstalments checks
// the sum and records a refusal to correct, which InstalmentsLetStand later reads.
constexpr int kDateColumn = kDeadlineDateColumn;
constexpr int kAmountColumn = 3;

InstalmentDates InstalmentDatesFromAccounts(int day, int month, int year, int code, double total) {
  InstalmentDates d;
  ComputePaymentTermInstalments(day, month, year, code, total, d.count, d.amountText, false, d.datesText);
  return d;
}

void ClearDeadlineRows(LineEditorGrid& grid, int rows) {
  grid.setProgramRowCount(rows);
  // Row 0 holds the titles and is left alone; the row count passed in includes it.
  for (int r = 1; r < grid.programRowCount(); ++r) {
    grid.setCell(0, r, core::FormatInteger(r));
    for (int c = 1; c < grid.columnCount(); ++c) grid.setCell(c, r, QString());
  }
}

// The instalments the user let stand at a save that found them not adding up, for the program run.
struct InstalmentsLetStandState {
  documents::DocumentRef document;
  QString deadlineText;
  double toPay = 0;
};
InstalmentsLetStandState& LetStand() { return core::StateOf<InstalmentsLetStandState>(); }

}  // namespace

InstalmentBasis InstalmentBasisOf(const documents::Rec_TestFatt2v& h) {
  return {core::PackDate(h.DGG, h.DMM, h.DAA), h.COPASC9};
}

LineEditorDeadlinesState& LineEditorDeadlines() {
  LineEditorDeadlinesState& s = core::StateOf<LineEditorDeadlinesState>();
  // Filled in on first use and only when empty, so a source installed earlier by someone else is
  // kept.
  if (!s.InstalmentDatesOf) s.InstalmentDatesOf = InstalmentDatesFromAccounts;
  return s;
}

namespace {

// The instalments of the header's terms from its date over the totals (less the tax when it goes
// on the first instalment) into the grid.
void FillTermsInstalments(const documents::Rec_TestFatt2v& h, int vatChoice, const InstalmentTotals& t, bool writeDates,
                          LineEditorGrid& grid) {
  // With either tax choice only the net amount is divided, as FillInstalments adds the tax itself.
  // A total of 122 with 22 of tax sends 100 to the terms; with the tax on every instalment the
  // whole 122 is sent.
  const double d = vatChoice > 0 ? t.documentTotal - t.vat : t.documentTotal;
  FillInstalments(LineEditorDeadlines().InstalmentDatesOf(h.DGG, h.DMM, h.DAA, h.COPASC9, d), vatChoice, t, writeDates,
                  grid);
}

}  // namespace

bool LoadDeadlineTable(const QString& text, LineEditorGrid& grid) {
  QString rest = text;
  bool error = false;
  const QString count = core::TakeBarField(rest).trimmed();
  // A blank count means no instalments, and a negative one is treated the same way.
  const int n = count.isEmpty() ? 0 : std::max(core::TextToIntFlag(count, error), 0);
  // One row more than the instalments for the titles, and never fewer than kDeadlineRows: 3
  // instalments still give 37 rows, 40 give 41. Rows beyond the stored instalments are left blank.
  ClearDeadlineRows(grid, std::max(n + 1, kDeadlineRows));
  for (int r = 1; r <= n; ++r) {
    // The date is taken before the amount, in the order SaveDeadlineTable writes them. The weekday
    // is not stored, so it is derived again from the date.
    grid.setCell(kDateColumn, r, core::TakeBarField(rest));
    grid.setCell(kAmountColumn, r, core::TakeBarField(rest));
    grid.setCell(1, r, core::WeekdayAbbreviationOfDateText(grid.cell(kDateColumn, r)));
  }
  core::ReportNumericErrors(error, QStringLiteral("nella lettura della tabella scadenze"));
  return !error;
}

QString SaveDeadlineTable(const LineEditorGrid& grid) {
  QString rows;
  int n = 0;
  for (int r = 1; r < grid.programRowCount(); ++r) {
    // A row without a date is dropped even if it has an amount. With rows 1 and 3 filled, the text
    // gets a count of 2 and two pairs, and loading it back puts them in rows 1 and 2.
    if (grid.cell(kDateColumn, r).trimmed().isEmpty()) continue;
    ++n;
    rows += core::MakeBarField(grid.cell(kDateColumn, r)) + core::MakeBarField(grid.cell(kAmountColumn, r));
  }
  // The count goes in front but is known only after the loop, so the pairs are gathered
  // separately.
  return n == 0 ? QString() : core::MakeBarField(core::IntToStrOrEmpty(n)) + rows;
}

void TakeTypedDeadlineCell(LineEditorGrid& grid, int column, int row) {
  if (row < 1) return;
  if (column == kDateColumn) {
    // The weekday is rewritten on each date typed, so it cannot go on showing the day of the
    // previous date. A blank amount is not formatted and stays blank.
    grid.setCell(1, row, core::WeekdayAbbreviationOfDateText(grid.cell(kDateColumn, row)));
  } else if (column == kAmountColumn && !grid.cell(kAmountColumn, row).trimmed().isEmpty()) {
    grid.setCell(kAmountColumn, row,
                 core::NormalizeNumberText(grid.cell(kAmountColumn, row).trimmed(), core::SystemData().TotalsFormat));
  }
}

std::pair<int, int> DeadlineEnterTarget(int column, int row, int lastRow) {
  // Columns 0 and 1 lead to the date and the date leads to the amount. From the amount on, Enter
  // goes to the date one row down, held at lastRow.
  if (column < kAmountColumn) return {std::max(column + 1, kDateColumn), row};
  return {kDateColumn, std::min(row + 1, lastRow)};
}

void FillInstalments(const InstalmentDates& dates, int vatChoice, const InstalmentTotals& t, bool writeDates,
                     LineEditorGrid& grid) {
  const int k = dates.count;
  int v = vatChoice;
  bool error = false;
  double a = core::TextToFloatFlag(dates.amountText, t.totalsFormat, error);
  QString amountText = dates.amountText;
  // A single instalment cannot leave the tax on a row of its own, so it becomes net plus tax in
  // one row. This also keeps the division by k - 1 below from dividing by zero.
  if (v == kFirstInstalmentIsVat && k <= 1) v = kVatOnFirstInstalment;
  if (v == kFirstInstalmentIsVat) {
    // The share was worked out over k instalments, but one of them is now the tax, so the net is
    // spread over k - 1. With 300 net and k = 4, a share of 75 becomes 75 * 4 / 3 = 100.
    a = a * k / (k - 1);
    amountText = core::RoundAndFormatNumber(a, t.totalsFormat, false);
  }
  if (grid.programRowCount() < kDeadlineRows) grid.setProgramRowCount(kDeadlineRows);
  QString rest = dates.datesText.trimmed();
  for (int i = 1; i < grid.programRowCount(); ++i) {
    grid.setCell(0, i, core::FormatInteger(i));
    // Cuts one date off the front of the text on each pass. Once the dates run out, the remaining
    // rows have weekday, date and amount cleared, which removes what a longer schedule left
    // behind.
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    const QString date = (blank < 0 ? rest : rest.left(blank)).trimmed();
    rest = blank < 0 ? QString() : rest.mid(blank + 1).trimmed();
    if (date.isEmpty()) {
      for (int c = 1; c <= kAmountColumn; ++c) grid.setCell(c, i, QString());
      continue;
    }
    // Without writeDates the date already in the row stays, and the weekday is taken from that
    // cell and not from the computed date.
    if (writeDates) grid.setCell(kDateColumn, i, date);
    grid.setCell(1, i, core::WeekdayAbbreviationOfDateText(grid.cell(kDateColumn, i)));
    double amount = 0;
    if (v == kVatOnFirstInstalment && i == 1) {
      amount = a + t.vat;
    } else if (v == kFirstInstalmentIsVat && i == 1) {
      amount = t.vat;
    } else if (i < k) {
      // Rows between the first and the last reuse the share's text as it is; the difference left
      // by rounding falls on the last row.
      grid.setCell(kAmountColumn, i, amountText);
      continue;
    } else if (v == kVatOnFirstInstalment) {
      // The last row is what remains of the total. With 122 in all, 22 of tax, k = 3 and a share
      // of 33.33, the rows are 55.33, 33.33 and 122 - 2 * 33.33 - 22 = 33.34.
      amount = t.documentTotal - (i - 1) * a - t.vat;
    } else if (v == kFirstInstalmentIsVat) {
      // One row is the tax and not a share, hence i - 2. With 366 in all, 66 of tax, k = 4 and a
      // share of 100, the rows are 66, 100, 100 and 366 - 2 * 100 - 66 = 100.
      amount = t.documentTotal - (i - 2) * a - t.vat;
    } else {
      amount = t.documentTotal - (i - 1) * a;
    }
    grid.setCell(kAmountColumn, i, core::FormatNumber(t.totalsFormat, false, amount));
  }
}

bool ComputeInstalments(bool writeDates, bool force) {
  LineEditorDeadlinesState& s = LineEditorDeadlines();
  // Manual mode and the lock each stop an ordinary recomputation; force passes over both, but not
  // over code 400 below.
  if (!force && (!s.AutomaticCalculation || s.LockRecalculation)) return false;
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  const int code = h.COPASC9;
  if (code == 400) return false;
  const GridTotalsState& totals = GridTotals();
  // When the tax box is hidden its choice must not take effect unseen, so 0 is used for this
  // calculation while the choice in the state is kept.
  const int v = IsFirstInstalmentVatBoxVisible(QString::number(code), h.SplitPaymentOk) ? s.VatChoice : 0;
  FillTermsInstalments(h, v, {totals.GridDocumentTotal, totals.GridVat, core::SystemData().TotalsFormat}, writeDates,
                       DeadlineGrid());
  // Recorded only after the grid was filled, so that a later change of date or terms can be
  // recognised by comparing.
  s.ShownBasis = InstalmentBasisOf(h);
  return true;
}

QString ComputedDeadlineText(const documents::Rec_TestFatt2v& h, int vatChoice) {
  if (h.COPASC9 == 400) return {};
  // A scratch grid with the four columns used here: number, weekday, date and amount. The page's
  // own grid is not disturbed, and the totals come from the header passed in.
  LineEditorGrid grid(4);
  const int v = IsFirstInstalmentVatBoxVisible(QString::number(h.COPASC9), h.SplitPaymentOk) ? vatChoice : 0;
  FillTermsInstalments(h, v, {h.TOT_FATTURA, h.TOT_IMPOSTA, core::SystemData().TotalsFormat}, true, grid);
  return SaveDeadlineTable(grid);
}

InstalmentCalculation StoredInstalmentCalculation(const documents::Rec_TestFatt2v& h, int keptVatChoice) {
  const int kept = std::clamp(keptVatChoice, 0, 2);
  if (h.sScadDoc.isEmpty()) return {.automatic = (h.ScaricatoMag & kPostedDeadlines) == 0, .vatChoice = kept};
  // The kept choice goes first because several choices can give the same text, for example when
  // the tax box is hidden, and then the kept one should win. The texts must match exactly, so one
  // edited date or amount makes the document manual.
  for (const int choice : {kept, 0, 1, 2})
    if (ComputedDeadlineText(h, choice) == h.sScadDoc) return {.automatic = true, .vatChoice = choice};
  return {.automatic = false, .vatChoice = kept};
}

void UseInstalmentCalculation(const InstalmentCalculation& calculation) {
  LineEditorDeadlinesState& s = LineEditorDeadlines();
  s.AutomaticCalculation = calculation.automatic;
  s.VatChoice = calculation.vatChoice;
  // A choice restored from a document is not one the user made on it, so the mark is reset.
  s.VatChoiceChosen = false;
}

std::optional<InstalmentShortfall> InstalmentsNotAddingUp(const QString& deadlineText, double toPay) {
  QString rest = deadlineText;
  const int count = core::TakeBarFieldInt(rest);
  if (count <= 0) return std::nullopt;
  const int format = core::SystemData().TotalsFormat;
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    core::TakeBarField(rest);  // the date
    bool error = false;
    const QString amount = core::TakeBarField(rest);
    sum += amount.trimmed().isEmpty() ? 0 : core::TextToFloatFlag(amount, format, error);
  }
  // Rounded first to drop the noise of adding doubles, then compared within half a cent: 61.61
  // against 90.65 is reported, a difference in the far decimals is not.
  sum = core::RoundByFormat(format, false, sum);
  if (std::abs(sum - toPay) < 0.005) return std::nullopt;
  return InstalmentShortfall{sum, toPay};
}

QString InstalmentShortfallText(const InstalmentShortfall& shortfall) {
  const int format = core::SystemData().TotalsFormat;
  return QStringLiteral("Le rate (") + core::FormatNumber(format, false, shortfall.instalments).trimmed() +
         QStringLiteral(") non corrispondono al totale da pagare (") +
         core::FormatNumber(format, false, shortfall.toPay).trimmed() + QLatin1Char(')');
}

bool InstalmentsKeptAsTheyAre() {
  const LineEditorDeadlinesState& s = LineEditorDeadlines();
  return !s.AutomaticCalculation || s.LockRecalculation;
}

bool GoBackToCorrectInstalments(const documents::DocumentRef& document, const QString& deadlineText, double toPay) {
  // Automatic, unlocked instalments are passed without a question, since the save makes them again
  // from the terms.
  if (!InstalmentsKeptAsTheyAre()) return false;
  const std::optional<InstalmentShortfall> shortfall = InstalmentsNotAddingUp(deadlineText, toPay);
  if (!shortfall) return false;
  if (core::AskYesNo(
          InstalmentShortfallText(*shortfall) + QStringLiteral(".\nTornare alla pagina \"Scadenze\" per correggerle?"),
          core::DefaultButton::Si))
    return true;
  // There is one record for the whole run, so letting another document's instalments stand
  // replaces it.
  LetStand() = {document, deadlineText, toPay};
  return false;
}

bool InstalmentsLetStand(const documents::DocumentRef& document, const documents::Rec_TestFatt2v& h) {
  const InstalmentsLetStandState& s = LetStand();
  // All three must match, so a later change to the instalments or the total cancels the consent.
  // The amounts are compared exactly, without the half cent allowed above.
  return s.document == document && s.deadlineText == h.sScadDoc && s.toPay == h.TOT_FATTURA;
}

bool IsFirstInstalmentVatBoxVisible(const QString& paymentCode, bool splitPayment) {
  const QString code = paymentCode.trimmed();
  if (code.isEmpty() || splitPayment) return false;
  // Only the last digit of the code is read as the number of instalments: 303 shows the box, 301
  // and 300 do not. A last character that is no digit converts to 0 and hides it.
  return code.right(1).toInt() > 1;
}

bool IsInstalmentButtonVisible(bool pageVisible, bool automatic, const QString& paymentCode) {
  return pageVisible && !automatic && paymentCode.trimmed() == QLatin1String("300");
}

}  // namespace entry
