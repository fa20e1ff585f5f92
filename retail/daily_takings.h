#pragma once
// The day's takings at the counter: what the retail sales posted to the cash book for each
// payment kind, the opening cash, the withdrawal and what remains, the posting of the takings
// and of the withdrawal, and the notes of the printed table.
#include <QString>
#include <QStringList>
#include <array>

#include "retail/retail_parameters.h"

class QAbstractItemModel;

namespace retail {

// The figures of one day, read back from the cash book.
struct DailyTakings {
  std::array<double, 6> payments{};  // payment kinds 0..5
  double total = 0;                  // "Totale Incassi"
  double income = 0;                 // "Incasso odierno": the kinds of TakingsIncomeMask
  double partial = 0;                // "Parziale": the kinds of TakingsPartialMask
  bool partialShown = false;         // TakingsPartialMask not empty
  double openingBalance = 0;         // "Saldo Iniziale"
  double withdrawal = 0;             // "Prelievo"
  bool withdrawalPosted = false;     // a withdrawal of the day is in the cash book: not editable
};

// The sum of the payments whose letter in the mask (position k+1 for kind k) is 'S' or 's'.
double SumByMask(const std::array<double, 6>& payments, const QString& mask);
// The day's figures from the cash book.
DailyTakings ReadDailyTakings(int day, int month, int year, const RetailParameters& parameters);
// "Restano": opening cash + today's income - withdrawal.
inline double RemainingCash(double opening, double income, double withdrawal) { return opening + income - withdrawal; }
// "Registra Incasso e Prelievo" is offered for a typed withdrawal in an editable box and a takings account.
bool TakingsPostingOffered(const QString& withdrawalText, bool withdrawalEditable, const RetailParameters& parameters);
// The two postings of the day in the takings account, "Incasso Odierno" then "Prelievo Odierno",
// written together or not at all: the first that fails stops them and what was written is put
// back, so the day stays to post whole (a withdrawal in the cash book locks the day's posting).
struct TakingsPosting {
  bool whole = true;
  QString failed;          // the description of the posting that failed; empty when none or unknown
  QString failedAccounts;  // its accounts, as the cash book's failure list names them
};
TakingsPosting PostDailyTakings(int day, int month, int year, double income, double withdrawal,
                                const RetailParameters& parameters);
// What the window tells of a posting that failed on the day of dateText.
QString TakingsFailureText(const TakingsPosting& posting, const QString& dateText);

// One labelled amount of the notes below the table.
struct TakingsNote {
  QString label;
  QString value;
};
// The notes above the table: an empty line, the company's first letterhead line, a blank.
QStringList TakingsHeadingNotes();
// The notes below: "label: value" for the totals, an empty line, the cash group's caption and
// its amounts; every line but the first starts with a blank.
QStringList TakingsFooterNotes(const QList<TakingsNote>& totals, const QString& cashCaption,
                               const QList<TakingsNote>& cash);
// Writes both notes files and prints the grid as a table titled "Riepilogo Incassi del " + date.
void PrintDailyTakingsGrid(const QAbstractItemModel& grid, const QStringList& headingNotes,
                           const QStringList& footerNotes, const QString& dateText);

// The window "Riepilogo giornaliero Incassi Vendita al Dettaglio"; installed by the forms layer.
class DailyTakingsDialog {
 public:
  virtual ~DailyTakingsDialog() = default;
  virtual bool run() = 0;
};
void InstallDailyTakingsDialog(DailyTakingsDialog* dialog);
// Opens the window; true when the takings were posted.
bool ShowDailyTakings();

}  // namespace retail
