// The day's takings read back from the cash book, their postings and the notes of their print.
#include "retail/daily_takings.h"

#include <QAbstractItemModel>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_posting.h"
#include "accounts/cash_book_store.h"
#include "core/date_text.h"
#include "core/letterhead.h"
#include "documents/long_description.h"
#include "documents/posting_journal.h"
#include "printing/table_print_run.h"

namespace retail {

namespace {
// Reads a day's postings from the cash book for each payment kind, sums them into the till's
// figures, and posts income and withdrawal back as one unit. ReadDailyTakings() reports whether a
// withdrawal is already booked, and TakingsPostingOffered() takes the box's editable state before
// PostDailyTakings() is offered. The printing half turns labelled amounts into notes saved beside
// the grid. This pointer is the module's own state: it stays null until a dialog is installed.
DailyTakingsDialog* gTakingsDialog = nullptr;
}

// The mask "SNNs" adds kinds 0 and 3. Kinds beyond the end of a short mask are left out, so an
// empty mask gives 0.
double SumByMask(const std::array<double, 6>& payments, const QString& mask) {
  double sum = 0;
  for (int k = 0; k < 6 && k < mask.size(); ++k)
    if (mask[k] == u'S' || mask[k] == u's') sum += payments[k];
  return sum;
}

DailyTakings ReadDailyTakings(int day, int month, int year, const RetailParameters& p) {
  DailyTakings t;
  for (int k = 0; k < 6; ++k) {
    t.payments[k] =
        accounts::SumPostingsOfDay(day, month, year, p.RetailPaymentAccounts[k], p.RetailPaymentMovementCodes[k]);
    t.total += t.payments[k];
  }
  t.openingBalance = accounts::GetBalanceBeforeDay(day, month, year, p.TakingsAccount);
  t.income = SumByMask(t.payments, p.TakingsIncomeMask);
  // Kept apart from the amount, since a partial of 0 may also come from a filled mask on a day
  // without sales.
  t.partialShown = !p.TakingsPartialMask.isEmpty();
  t.partial = SumByMask(t.payments, p.TakingsPartialMask);
  t.withdrawal = accounts::SumPostingsOfDay(day, month, year, p.TakingsAccount, p.TakingsWithdrawalCode);
  // Must stay right after the withdrawal's sum: DayPostingsFound is shared store state, read here
  // as the answer for the withdrawal and not for a payment kind.
  t.withdrawalPosted = accounts::CashBookStore().DayPostingsFound;
  return t;
}

bool TakingsPostingOffered(const QString& withdrawalText, bool withdrawalEditable, const RetailParameters& p) {
  // Any text that is not blank counts as typed, so a withdrawal of "0" can be posted.
  return !withdrawalText.trimmed().isEmpty() && withdrawalEditable && p.TakingsAccount > 0;
}

TakingsPosting PostDailyTakings(int day, int month, int year, double income, double withdrawal,
                                const RetailParameters& p) {
  const struct {
    double amount;
    const char* description;
    const QString& code;
  } postings[] = {{income, "Incasso Odierno", p.TakingsIncomeCode},
                  {withdrawal, "Prelievo Odierno", p.TakingsWithdrawalCode}};
  // A journal holds the two: an income written without its withdrawal would leave the day with
  // the withdrawal's box locked and the rest never postable again.
  documents::PostingJournal journal;
  journal.NoteRunName(QStringLiteral("Incasso e Prelievo del ") + core::DateText(day, month, year),
                      QStringLiteral("Registra Incasso e Prelievo"));
  // Nothing has been written yet, so the result is not whole and names no failed posting.
  if (!journal.Begin()) return {.whole = false};
  // Taken before the first posting, so that undoing back to it removes the income too when the
  // withdrawal fails.
  const qint64 mark = journal.mark();
  TakingsPosting posted;
  for (const auto& posting : postings) {
    accounts::CashBookEntry e;
    e.day = day;
    e.month = month;
    e.year = year;
    e.account = p.TakingsAccount;
    e.code = posting.code;
    e.amount = posting.amount;
    e.description = QString::fromLatin1(posting.description);
    accounts::PostCashBookEntry(e, posted.failedAccounts);
    // The failure list doubles as the success test: it starts empty, and an entry in it means that
    // this posting failed.
    if (posted.failedAccounts.isEmpty()) continue;
    posted.whole = false;
    posted.failed = e.description;
    journal.UndoSince(mark);
    break;
  }
  // A failure here leaves the failed description empty, because neither posting can be named as
  // the cause.
  if (!journal.Finish()) posted.whole = false;
  return posted;
}

QString TakingsFailureText(const TakingsPosting& posting, const QString& dateText) {
  return QStringLiteral("§§§ Nell'aggiornamento della Prima Nota [conti:") + posting.failedAccounts +
         QStringLiteral("] non è stato registrato \"") + posting.failed + QStringLiteral("\" del ") + dateText +
         QStringLiteral(
             ": né l'incasso né il prelievo sono stati registrati. Esegui successivamente la "
             "registrazione con \"Registra Incasso e Prelievo\"");
}

QStringList TakingsHeadingNotes() { return {QString(), core::Letterhead().UserDataLines[0], QStringLiteral(" ")}; }

QStringList TakingsFooterNotes(const QList<TakingsNote>& totals, const QString& cashCaption,
                               const QList<TakingsNote>& cash) {
  QStringList lines;
  for (const TakingsNote& n : totals) lines << n.label + QStringLiteral(": ") + n.value;
  lines << QString() << cashCaption;
  for (const TakingsNote& n : cash) lines << n.label + QStringLiteral(": ") + n.value;
  // Runs after all lines are in place, so the empty separator becomes a single blank. Three totals
  // and two cash amounts give seven lines, six of them indented.
  for (int i = 1; i < lines.size(); ++i) lines[i].prepend(u' ');
  return lines;
}

void PrintDailyTakingsGrid(const QAbstractItemModel& grid, const QStringList& headingNotes,
                           const QStringList& footerNotes, const QString& dateText) {
  const std::pair<QChar, const QStringList*> files[] = {{u'1', &headingNotes}, {u'2', &footerNotes}};
  for (const auto& [ch, lines] : files) {
    // Both notes pass through one shared buffer; without clearing it the footer would also hold
    // the heading's lines.
    documents::ClearNotesBuffer();
    for (const QString& line : *lines) documents::AddNotesLine(line);
    documents::SaveNotesBuffer(ch);
  }
  // The request keeps only this string's address, so it has to outlive the call that shows the
  // form.
  QString mask;
  printing::GridPrintRequest request;
  request.lastRow = grid.rowCount() - 1;
  request.columnMask = &mask;
  request.alignments.right = {1};
  request.title = QStringLiteral("Riepilogo Incassi del ") + dateText;
  request.settingsKey = printing::GridPrintSettingsName(0);
  request.headerIndicator = 2;
  request.endNoteIndicator = 2;
  printing::ShowGridPrintForm(grid, request);
}

// Ownership stays with the installer: the dialog has to live as long as it may be opened, and null
// removes it.
void InstallDailyTakingsDialog(DailyTakingsDialog* dialog) { gTakingsDialog = dialog; }

bool ShowDailyTakings() { return gTakingsDialog != nullptr && gTakingsDialog->run(); }

}  // namespace retail
