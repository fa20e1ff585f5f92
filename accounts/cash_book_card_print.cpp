// The card's print and its note prefixes.
#include "accounts/cash_book_card_print.h"

#include <QStandardItemModel>

#include "core/custom_parameters_state.h"
#include "core/letterhead.h"
#include "documents/long_description.h"
#include "printing/printing_services.h"

namespace accounts {

// Prepares a cash book card for printing and handles the marks put in front of a note. PrintCard
// copies the filled rows into a grid under a row of titles, places the totals in the notes buffer
// as plain end notes or as a fixed-width block, and hands the grid to the print. For a single file
// the totals builders read the month fields alone and leave out the previous months. The mode in
// force after the print is stored in the customisation and returned.
QStringList CardNotePrefixes() {
  return {QStringLiteral("!"),  QStringLiteral("#"), QStringLiteral("$"), QStringLiteral("%"),    QStringLiteral("&"),
          QStringLiteral("*"),  QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("--->"), QStringLiteral("-->"),
          QStringLiteral("->"), QStringLiteral("/"), QStringLiteral("<"), QStringLiteral("="),    QStringLiteral("?"),
          QStringLiteral("@"),  QStringLiteral("^"), QStringLiteral("~")};
}

QString InsertNotePrefix(const QString& note, const QString& prefix) {
  return prefix.isEmpty() ? note : prefix + QLatin1Char(' ') + note;
}

// Undoes InsertNotePrefix: "# rent" with "#" gives "rent". The trim drops the added blank, and
// with it any blanks at the note's end. An empty prefix, or one the note does not start with,
// returns the note untouched.
QString RemoveNotePrefix(const QString& note, const QString& prefix) {
  if (prefix.isEmpty() || !note.startsWith(prefix)) return note;
  return note.mid(prefix.size()).trimmed();
}

namespace cash_book_card_print {

// The balance comes from the two amounts and not from their formatted texts, so 100 and 40 give 60
// before any formatting.
QString Joined(double income, double expense) {
  return CardAmountText(income) + QStringLiteral(" - ") + CardAmountText(expense) + QStringLiteral(" = ") +
         CardAmountText(income - expense);
}

}  // namespace cash_book_card_print

using namespace cash_book_card_print;

QStringList CardTotalsNotes(const CardTotals& t, bool singleFile) {
  QStringList lines = {QStringLiteral("Totali: Entrate - Uscite = Saldo"), QString()};
  if (singleFile) return lines << Joined(t.monthIncome, t.monthExpense);
  lines << QStringLiteral("del mese: ") + Joined(t.monthIncome, t.monthExpense)
        << QStringLiteral("mesi precedenti: ") + Joined(t.previousIncome, t.previousExpense)
        << QStringLiteral("totale: ") + Joined(t.income(), t.expense());
  return lines;
}

QStringList CardTotalsTextBlock(const CardTotals& t, bool singleFile, int lineWidth) {
  // The integer division rounds down: a line of 80 gives 19, so a label and three values take 76.
  // A line under 34 would give less than 8, which is the least width kept.
  const int field = std::max(8, lineWidth * 24 / 100);
  const auto line = [field](const QString& label, const QStringList& values) {
    // Justifying pads a text but does not cut it, so one longer than the field pushes the columns
    // after it to the right.
    QString text = label.leftJustified(field);
    for (const QString& v : values) text += v.rightJustified(field);
    return text;
  };
  const QString rule = QStringLiteral("_______________").rightJustified(field);
  QStringList lines = {QString(), QStringLiteral("Totali: ")};
  if (singleFile) {
    lines << line(QStringLiteral("Entrate"), {CardAmountText(t.monthIncome)})
          << line(QStringLiteral("Uscite"), {CardAmountText(t.monthExpense)}) << QString(field, u' ') + rule
          << line(QStringLiteral("Saldo"), {CardAmountText(t.monthIncome - t.monthExpense)});
    return lines;
  }
  lines << line(QString(), {QStringLiteral("del mese"), QStringLiteral("mesi precedenti"), QStringLiteral("totale")})
        << line(QStringLiteral("Entrate"),
                {CardAmountText(t.monthIncome), CardAmountText(t.previousIncome), CardAmountText(t.income())})
        << line(QStringLiteral("Uscite"),
                {CardAmountText(t.monthExpense), CardAmountText(t.previousExpense), CardAmountText(t.expense())})
        << QString(field, u' ') + rule + rule + rule
        << line(QStringLiteral("Saldo"),
                {CardAmountText(t.monthIncome - t.monthExpense), CardAmountText(t.previousIncome - t.previousExpense),
                 CardAmountText(t.balance())});
  return lines;
}

QStringList CardPrintTitles(bool singleFile) {
  // PrintCard indexes this list by grid column up to kCardNumber, so a column added there needs
  // its title here, in the same position.
  return {singleFile ? QStringLiteral("data") : QStringLiteral("gg"), QStringLiteral("Codice"),
          QStringLiteral("Annotazione"), QStringLiteral("Entrate"), QStringLiteral("Uscite")};
}

bool PrintCard(const CardRows& rows, const CardPrintRequest& request) {
  const int filled = FilledCardRowCount(rows);
  QStandardItemModel grid(filled + 1, kCardNumber);  // the registration number is never printed
  const QStringList titles = CardPrintTitles(request.singleFile);
  for (int c = 0; c < kCardNumber; ++c) grid.setItem(0, c, new QStandardItem(titles[c]));
  // Card row r goes to grid row r + 1 because row 0 holds the titles; this is also why lastRow
  // below is the filled count itself. The model owns the items it is given.
  for (int r = 0; r < filled; ++r)
    for (int c = 0; c < kCardNumber; ++c) grid.setItem(r + 1, c, new QStandardItem(rows[r][std::size_t(c)]));
  printing::ChooseTabularPrint(request.tabular);
  if (request.printTotals) {
    documents::ClearNotesBuffer();
    // The form of the totals follows the mode asked for, as it is settled before the print runs.
    const QStringList notes =
        request.tabular ? CardTotalsNotes(request.totals, request.singleFile)
                        : CardTotalsTextBlock(request.totals, request.singleFile, printing::ComputeTextLineWidth());
    for (const QString& line : notes) documents::AddNotesLine(line);
    documents::SaveNotesBuffer(u'2');
  }
  printing::GridReportRequest report;
  report.lastRow = filled;
  report.alignments.right = {kCardIncome, kCardExpense};
  report.title = request.caption + QStringLiteral(" - ") + core::Letterhead().UserDataLines[0].trimmed();
  report.settingsKey = QStringLiteral("DsScheda");
  report.hasEndNotes = request.printTotals;
  report.lastChosenMode = true;
  printing::PrintGridInChosenMode(grid, report);
  // Read only after the print, so that a mode changed during it is the one stored and returned,
  // not the one requested.
  const bool tabular = printing::TabularPrintChosen();
  core::Customisation().CashBookPrintAsTable = tabular;
  return tabular;
}

}  // namespace accounts
