#pragma once
// The monthly card of a cash-book account as its grid holds it ("gg"/"data", "Codice",
// "Annotazione", "Entrate", "Uscite", "N.Progressivo"): loading, checking, saving, the typed
// cells, the totals, the transfers to other cards and files, the carry-over into January, the
// Lire conversion and the receipt of some rows.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "core/running_sums.h"
#include "core/state.h"

namespace accounts {

enum CardColumn : int { kCardDay = 0, kCardCode, kCardNote, kCardIncome, kCardExpense, kCardNumber, kCardColumns };
using CardRow = std::array<QString, kCardColumns>;
using CardRows = QList<CardRow>;

inline constexpr int kCardDesignRows = 70;

bool IsFilledCardRow(const CardRow& row);      // a code or a note
int FilledCardRowCount(const CardRows& rows);  // the position of the last filled row
// The amount goes to "Entrate" for an income code, to "Uscite" otherwise; a comment has none.
void PlaceAmountByCode(CardRow& row);
QString CardAmountText(double amount);
QString CardCaption();

// Where Enter leads from a cell (rows counted from 0): the day to the code; the code to the note,
// or straight to the amount with skipNote; the note to "Entrate" for an income code and to
// "Uscite" otherwise; an amount (or the number) to the day of the next row.
struct CardCell {
  int row = 0;
  int column = 0;
};
CardCell NextCardCellOnEnter(int row, int column, const QString& code, bool skipNote);
// A code's description ending with an amount in brackets ("Affitto [1.200,00]") fills the row's
// empty amount column of the code's kind; true when it did.
bool FillBracketedAmount(CardRow& row, const QString& description);
// The colours (0x00BBGGRR) of a cell: "Entrate" green, "Uscite" red, the others by the row's
// code; the current cell bright green, the rest of its row light green, the other rows white and
// the sales grid colour by turns, darker in the day and amount columns.
struct CardCellColours {
  int text = 0;
  int background = 0xFFFFFF;
};
CardCellColours CardCellColoursOf(const QString& code, int row, int column, int currentRow, int currentColumn);
// The amount columns, shown right-aligned.
inline bool IsCardAmountColumn(int column) { return column == kCardIncome || column == kCardExpense; }
// The columns' widths as shares of the grid's width: the day 3% (a single file's date 10%), the
// code 7%, each amount 15%, the registration number 7.5% (0 while it is not shown), the note the rest.
std::array<int, kCardColumns> CardColumnWidths(int width, bool singleFile, bool showNumber);

// The card of the active account, month and year: its rows (the design rows, or the postings +
// 150 beyond 60 postings) and the totals of the months before.
struct CardContent {
  CardRows rows;
  int loaded = 0;
  bool unreadable = false;  // the month file is there but could not be read (shown to the user)
  double previousIncome = 0, previousExpense = 0;
};
CardContent LoadCard();
// The first row whose date or amount cannot be read: its 1-based number and the message; 0 none.
struct CardRowProblem {
  int row = 0;
  QString text;
};
CardRowProblem CheckCardRows(const CardRows& rows);
// Writes the month file (none when no row is filled) and the month's totals. A row that cannot be
// read is shown with its number and nothing is written.
bool SaveCard(const CardRows& rows);

// The card's rows once its month file was rewritten under it (a quick modification run from the
// open card): a row the user left as it was loaded (or last saved) takes what the file now holds,
// matched by registration number, and goes when the file no longer holds it; a row the user changed
// or added stays as typed; a posting new in the file comes after the last filled row.
CardRows MergeCardWithFile(const CardRows& shown, const CardRows& before, const CardRows& now);

// A typed cell left: "+" copies the cell above, the day and the code are checked and normalised,
// a filled row gets its registration number and the amount its column.
void CommitCardCell(CardRows& rows, int row, int column);

struct CardTotals {
  double monthIncome = 0, monthExpense = 0, previousIncome = 0, previousExpense = 0;
  double income() const { return monthIncome + previousIncome; }
  double expense() const { return monthExpense + previousExpense; }
  double balance() const { return income() - expense(); }
};
// Over rows 1 to lastRow (every filled row when -1); "Importo errato" for an amount that cannot be read.
CardTotals ComputeCardTotals(const CardRows& rows, double previousIncome, double previousExpense, int lastRow = -1);
// The same totals kept while the card's rows change: each row's amounts read once when the row
// changes, the sums up to a row read off running sums, so a cursor move reads no amount.
class CardTotalsKeeper {
 public:
  void reset(const CardRows& rows);
  void setRow(int row, const CardRow& cells);
  int rowCount() const { return sums_.rowCount(); }
  int filledCount() const;  // FilledCardRowCount
  // The month's sums over rows 1 to lastRow (every filled row when -1), with the months before;
  // readError: an amount of those rows cannot be read.
  CardTotals totals(double previousIncome, double previousExpense, int lastRow, bool& readError);

 private:
  core::RunningSums sums_{4};
};

// The rows (their indexes) written to a row file in the posting format: appended, or the file
// made afresh (and deleted when nothing was written). False after a message.
bool WriteCardRowsToFile(const QString& path, const CardRows& rows, const QList<int>& indexes, bool append);
// The rows of a row file appended after the last filled row, with their registration numbers.
int AppendCardRowsFromFile(const QString& path, CardRows& rows);

// Moves or copies rows to the target card (account name, month, year): refused on the card
// itself ("Non è possibile ..."), nothing written when the target lock is refused. A move
// empties the rows and saves the source card at once, so that they are never in both cards.
struct CardTarget {
  QString accountName;
  int month = 0, year = 0;
};
enum class CardTransfer { Move, Copy };
bool MoveOrCopyCardRows(CardRows& rows, const QList<int>& indexes, const CardTarget& target, CardTransfer transfer);
// The code of the carried balance: the first whose description starts with "SALDO", else the
// first containing it, else "E".
QString CarryOverCode(QString& description);
// The year's balance as one posting on 1 January of the next year, with its January totals.
bool CarryBalanceToJanuary(double balance);
// Amounts of the rows and the months before into Lire (or back to Euro); the counter's step.
int ConvertCardAmounts(CardRows& rows, double& previousIncome, double& previousExpense, bool toLire);

// The lines of a receipt of the current row and the next ones, copies after copies, each but the
// last padded to the minimum length.
struct ReceiptSettings {
  int blankLines = 0;     // "righe vuote iniziali"
  int copies = 1;         // "numero di copie"
  int minimumLength = 0;  // "lunghezza minima della ricevuta"
  int rowsToPrint = 0;    // "n. di registrazioni da stampare"
  QStringList notes;      // "Note"
  bool sender = false;    // "stampare mittente"
  int lineWidth = 80;
};
QStringList CardReceiptLines(const CardRows& rows, int currentRow, const ReceiptSettings& settings,
                             const QString& title);

// The card of the active account, month and year, with its month file locked while it is open
// (access checked first; " Apri " opens another card in its place). True when it was saved.
struct CardRunState {
  bool Reopen = false;  // " Apri " chose another card
};
CardRunState& CardRun();
bool RunCashBookCard();

}  // namespace accounts
