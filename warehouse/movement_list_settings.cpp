// The movement lists' configurations and print choices.
#include "warehouse/movement_list_settings.h"

#include <functional>

#include "core/char_filters.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/settings_file.h"
#include "core/symbolic_links.h"
#include "core/text_file.h"
#include "core/text_utils.h"

namespace warehouse {

namespace movement_list_settings {

// Turns a movement list's settings into the lines of a configuration file and back, and works out
// what a print of the list shows. Each list has a table of Line entries, one entry for one line of
// the file, so saving and loading walk the same table and agree by position alone. An entry
// reaches its field through a getter that returns a reference, which serves both the write and the
// read. The print functions take a search's MovementListResult with the MovementPrintChoices and
// give the rows, the columns and the totals block, whose texts are looked up by caption.
const QString kMarker = QStringLiteral("ScNfilVx9Ukj");
// Dates are kept as day counts from this day: 1 January 1900 is 2 and 1 January 2000 is 36526.
// Another day here would shift the dates read from configurations already saved.
const QDate kDayZero(1899, 12, 30);

// One line of a configuration: how it is written and how it is read back.
struct Line {
  // Has to give exactly one line of text, because the reading finds its value by line position.
  std::function<QString(const MovementListSettings&)> write;
  // The flag is for a number that cannot be read; check and text lines leave it alone.
  std::function<void(MovementListSettings&, const QString&, bool&)> read;
};

// Off is an empty line rather than "0", so an unticked box and a line absent from the file read
// alike.
QString Flag(bool on) { return on ? QStringLiteral("1") : QString(); }
template <typename Get>
Line Check(Get get) {
  // The getter wants a non-const object because it also serves the assignment in the read; the
  // write only looks through the const_cast and changes nothing. On reading, just the exact text
  // "1" ticks the box, so "0" or an empty line unticks it.
  return {[get](const MovementListSettings& s) { return Flag(get(const_cast<MovementListSettings&>(s))); },
          [get](MovementListSettings& s, const QString& text, bool&) { get(s) = text == QStringLiteral("1"); }};
}
template <typename Get>
Line Whole(Get get) {
  // No limits are applied here, unlike in Combo: the field takes whatever TextToIntFlag makes of
  // the line.
  return {
      [get](const MovementListSettings& s) { return QString::number(get(const_cast<MovementListSettings&>(s))); },
      [get](MovementListSettings& s, const QString& text, bool& error) { get(s) = core::TextToIntFlag(text, error); }};
}
template <typename Get>
Line Text(Get get) {
  return {[get](const MovementListSettings& s) {
            // The text is cleaned on its way out because a line break inside it would push the
            // values after it down to the wrong entries. The read stores the line as it stands.
            return core::TrimThenRemoveControls(get(const_cast<MovementListSettings&>(s)));
          },
          [get](MovementListSettings& s, const QString& text, bool&) { get(s) = text; }};
}
template <typename Get>
Line Date(Get get) {
  return {[get](const MovementListSettings& s) {
            // daysTo gives 0 for an invalid date, so such a date comes back as kDayZero. On
            // reading, the cast to qint64 drops a fraction: 36526.75 still gives 1 January 2000.
            return core::FormatPlainNumber(double(kDayZero.daysTo(get(const_cast<MovementListSettings&>(s)))));
          },
          [get](MovementListSettings& s, const QString& text, bool& error) {
            get(s) = kDayZero.addDays(qint64(core::ParseFloatWithExponent(text, error)));
          }};
}
// A column combo: its item index is the column less 2, limited to the grid's columns.
template <typename Get>
Line Combo(Get get, int columns) {
  // Column 7 is written as "5" and read back as 7. The clamp keeps the index within 0 to columns -
  // 3, so the column ends between 2 and columns - 1 even when the line holds a number from a wider
  // grid.
  return {
      [get](const MovementListSettings& s) { return QString::number(get(const_cast<MovementListSettings&>(s)) - 2); },
      [get, columns](MovementListSettings& s, const QString& text, bool& error) {
        get(s) = std::clamp(core::TextToIntFlag(text, error), 0, columns - 3) + 2;
      }};
}
// A "tutti": unticking it unticks its group, as the user's click does.
Line All(MovementList list, int group) {
  // Ticking does not tick the group's kinds here; ApplyAllKindBoxes does that when the search is
  // started.
  return {[group](const MovementListSettings& s) { return Flag(s.allKinds[std::size_t(group)]); },
          [list, group](MovementListSettings& s, const QString& text, bool&) {
            const bool on = text == QStringLiteral("1");
            s.allKinds[std::size_t(group)] = on;
            // This clears kinds that earlier lines have just set, while a kind whose line comes
            // after this entry still takes its own value. Moving a Kind entry across its "tutti"
            // therefore changes what a load gives.
            if (!on)
              for (int kind : KindGroupKinds(list, group)) s.selection.kinds[std::size_t(kind)] = false;
          }};
}

// Makes a getter for one field. The auto& return type matters: without the reference the read
// would assign to a copy and the settings would stay as they were.
#define FIELD(expr) ([](MovementListSettings & s) -> auto& { return expr; })

// The kind is captured by value because the Line is used after this function has returned. The
// same holds for the filter number in the helpers below.
Line Kind(int kind) {
  return Check([kind](MovementListSettings& s) -> bool& { return s.selection.kinds[std::size_t(kind)]; });
}
// The member pointer picks which bool of filter n the line stands for, so one helper serves
// starts, active, contains and negate.
Line FilterCheck(int n, bool MovementTextFilter::*member) {
  return Check([n, member](MovementListSettings& s) -> bool& { return s.selection.filters[std::size_t(n)].*member; });
}
Line FilterText(int n) {
  return Text([n](MovementListSettings& s) -> QString& { return s.selection.filters[std::size_t(n)].text; });
}
// The column count comes from the list being configured, since the two grids differ in width and
// the limit in Combo depends on it.
Line FilterColumn(int n, int columns) {
  return Combo([n](MovementListSettings& s) -> int& { return s.selection.filters[std::size_t(n)].column; }, columns);
}

// The order of the entries is the file format. An entry put in, taken out or moved makes existing
// files load into the wrong fields. One added at the end falls on the empty lines that old files
// hold before the marker, so a new check box reads as unticked from them. Kind 8 has two lines:
// both are written from the same field, and on reading the later one decides.
QList<Line> StockLines() {
  const int columns = kStockListColumns;
  return {FilterCheck(0, &MovementTextFilter::starts),
          FilterCheck(0, &MovementTextFilter::active),
          FilterCheck(1, &MovementTextFilter::active),
          FilterCheck(2, &MovementTextFilter::active),
          FilterCheck(2, &MovementTextFilter::starts),
          Check(FIELD(s.print.totals)),
          Check(FIELD(s.print.average)),
          FilterCheck(0, &MovementTextFilter::contains),
          FilterCheck(1, &MovementTextFilter::contains),
          FilterCheck(2, &MovementTextFilter::contains),
          Kind(0),
          Check(FIELD(s.print.firstOnly)),
          Check(FIELD(s.selection.groupOn)),
          Kind(6),
          Kind(7),
          Kind(8),
          Check(FIELD(s.selection.separate)),
          FilterCheck(0, &MovementTextFilter::negate),
          FilterCheck(1, &MovementTextFilter::negate),
          FilterCheck(2, &MovementTextFilter::negate),
          Check(FIELD(s.selection.onlyFoundInterval)),
          Kind(1),
          Check(FIELD(s.selection.listGrouped)),
          Kind(2),
          Kind(3),
          Kind(4),
          Kind(5),
          Check(FIELD(s.selection.numberRangeOn)),
          FilterCheck(1, &MovementTextFilter::starts),
          FilterColumn(0, columns),
          FilterColumn(1, columns),
          FilterColumn(2, columns),
          Combo(FIELD(s.selection.groupColumn), columns),
          Date(FIELD(s.selection.from)),
          Date(FIELD(s.selection.to)),
          FilterText(0),
          FilterText(1),
          FilterText(2),
          Whole(FIELD(s.print.fontSize)),
          Whole(FIELD(s.selection.numberFrom)),
          Whole(FIELD(s.selection.numberTo)),
          Whole(FIELD(s.print.firstRows)),
          All(MovementList::StockQuantity, 0),
          All(MovementList::StockQuantity, 1),
          Kind(8),
          Kind(9),
          Kind(10),
          Kind(11),
          All(MovementList::StockQuantity, 2),
          Check(FIELD(s.selection.excludeBalances)),
          Kind(12),
          Kind(13)};
}

// Follows the same rule of fixed positions, but parts from the stock order after the first five
// entries: three totals choices stand where the stock list has two, and the help panel, the amount
// columns and the VAT choice have lines of their own. A file of one list therefore cannot be read
// with the table of the other.
QList<Line> JournalLines() {
  const int columns = kJournalListColumns;
  return {FilterCheck(0, &MovementTextFilter::starts),
          FilterCheck(0, &MovementTextFilter::active),
          FilterCheck(1, &MovementTextFilter::active),
          FilterCheck(2, &MovementTextFilter::active),
          FilterCheck(2, &MovementTextFilter::starts),
          Check(FIELD(s.print.totalsQuantity)),
          Check(FIELD(s.print.totalsAmounts)),
          Check(FIELD(s.print.totalsMargin)),
          FilterCheck(0, &MovementTextFilter::contains),
          FilterCheck(1, &MovementTextFilter::contains),
          FilterCheck(2, &MovementTextFilter::contains),
          Kind(0),
          Check(FIELD(s.print.firstOnly)),
          Check(FIELD(s.selection.groupOn)),
          Kind(6),
          Kind(7),
          Check(FIELD(s.helpPanel)),
          Check(FIELD(s.selection.separate)),
          FilterCheck(0, &MovementTextFilter::negate),
          FilterCheck(1, &MovementTextFilter::negate),
          FilterCheck(2, &MovementTextFilter::negate),
          Check(FIELD(s.selection.onlyFoundInterval)),
          Kind(1),
          Check(FIELD(s.selection.listGrouped)),
          Check(FIELD(s.print.amountColumns)),
          Kind(2),
          Kind(3),
          Kind(4),
          Kind(5),
          Check(FIELD(s.selection.numberRangeOn)),
          FilterCheck(1, &MovementTextFilter::starts),
          FilterColumn(0, columns),
          FilterColumn(1, columns),
          FilterColumn(2, columns),
          Combo(FIELD(s.selection.groupColumn), columns),
          Date(FIELD(s.selection.from)),
          Date(FIELD(s.selection.to)),
          FilterText(0),
          FilterText(1),
          FilterText(2),
          Whole(FIELD(s.print.fontSize)),
          Whole(FIELD(s.selection.numberFrom)),
          Whole(FIELD(s.selection.numberTo)),
          Whole(FIELD(s.print.firstRows)),
          All(MovementList::Journal, 0),
          All(MovementList::Journal, 1),
          Check(FIELD(s.selection.onlyNonZero)),
          Check(FIELD(s.selection.excludeBalances)),
          Check(FIELD(s.selection.vatIncluded)),
          Kind(12),
          Kind(13)};
}

#undef FIELD

// Saving and loading both get their table here, which is what keeps the two directions in step.
QList<Line> LinesOf(MovementList list) { return list == MovementList::Journal ? JournalLines() : StockLines(); }

}  // namespace movement_list_settings

using namespace movement_list_settings;

// The numbers are indexes into selection.kinds. Kinds 12 and 13 belong to the first two groups
// although they lie apart from the rest, and a change here alters both the search and the loading
// of a "tutti" line.
QList<int> KindGroupKinds(MovementList list, int group) {
  switch (group) {
    case 0: return {0, 1, 2, 6, 12};
    case 1: return {3, 4, 5, 7, 13};
    // The journal search has no third group, so its empty list makes that "tutti" without effect
    // there.
    default: return list == MovementList::StockQuantity ? QList<int>{8, 9, 10, 11} : QList<int>{};
  }
}

// Only adds ticks: a group whose "tutti" is off keeps the boxes the user chose one by one.
void ApplyAllKindBoxes(MovementList list, MovementListSettings& s) {
  for (int group = 0; group < 3; ++group)
    if (s.allKinds[std::size_t(group)])
      for (int kind : KindGroupKinds(list, group)) s.selection.kinds[std::size_t(kind)] = true;
}

QString DefaultPrintColumns(MovementList list, const QString& saved) {
  const int columns = list == MovementList::Journal ? kJournalListColumns : kStockListColumns;
  const int ticked = list == MovementList::Journal ? 9 : 12;
  // An empty choice means nothing was saved, and every column is printed.
  if (saved.isEmpty()) return QString(columns, u'S');
  // The default pattern shows only where the saved text is too short. For the stock list a saved
  // "NS" gives N, S, ten more S up to column 11, and N from there on.
  QString mask = QString(ticked, u'S') + QString(columns - ticked, u'N');
  // Characters past the grid's last column are ignored, and anything but "S" counts as not
  // printed, so the mask has one valid letter for each column.
  for (int c = 0; c < columns && c < saved.size(); ++c) mask[c] = saved[c] == u'S' ? u'S' : u'N';
  return mask;
}

void ResetPrintChoicesForGroup(MovementList list, MovementPrintChoices& print, int groupColumn, bool totalsRow) {
  const int columns = list == MovementList::Journal ? kJournalListColumns : kStockListColumns;
  print.columns = QString(columns, u'N');
  // A group column outside the grid is passed over and leaves no group column ticked.
  if (groupColumn >= 0 && groupColumn < columns) print.columns[groupColumn] = u'S';
  if (list == MovementList::StockQuantity) {
    // The average choice keeps its value; only the totals are turned off for the stock list.
    print.totals = false;
    return;
  }
  for (int c = 25; c <= 28; ++c) print.columns[c] = u'S';
  print.totalsQuantity = print.totalsAmounts = print.totalsMargin = false;
  // The amount columns bring the totals row into the print, so they are ticked only if that row
  // exists and the print is not cut to the first rows.
  print.amountColumns = totalsRow && !print.firstOnly;
}

int MovementPrintLastRow(MovementList list, const MovementListResult& result, const MovementPrintChoices& print) {
  // Row 0 holds the titles, so the count of rows is also the index of the last one. With 3 rows
  // found and the first 5 asked, the result is 3; with the first 2 asked it is 2.
  int rows = print.firstOnly ? qMin(print.firstRows, result.found) : result.found;
  // The totals row is not counted in found and lies just after the found rows, so one step more
  // takes it in.
  if (list == MovementList::Journal && result.totalsRow && print.amountColumns && !print.firstOnly) ++rows;
  // Keeps the index inside the grid; a result without even the titles gives -1, and
  // MovementPrintTable then gives an empty table.
  return qMin(rows, int(result.rows.size()) - 1);
}

bool MovementTotalsPrinted(MovementList list, const MovementPrintChoices& print) {
  return list == MovementList::Journal ? print.totalsQuantity || print.totalsAmounts || print.totalsMargin
                                       : print.totals || print.average;
}

namespace {

// One line of the block: an optional row caption on the left, then the fields on the right.
QString TotalsLine(const QString& caption, int captionWidth, const QStringList& fields, int width) {
  // A width of 0 leaves the caption out altogether, so the fields start at the left edge.
  QString line = captionWidth > 0 ? core::FitTextLeft(caption, captionWidth) : QString();
  for (const QString& field : fields) line += core::FitTextRight(field, width);
  return line;
}

QStringList Values(const TotalsTexts& totals, const QStringList& keys) {
  QStringList values;
  // A caption that is not among the labels gives an empty text instead of being dropped, so the
  // values after it stay under their headings.
  for (const QString& key : keys) values << totals.value(key);
  return values;
}

QStringList StockTotalsLines(const TotalsTexts& t, const MovementPrintChoices& print, int w6, int w4) {
  QStringList lines;
  if (print.totals) {
    // These are keys as well as captions: they must match letter for letter what ShowStockTotals
    // puts in, or the field prints empty.
    const QStringList kinds = {QStringLiteral("Carico DdT"),
                               QStringLiteral("Carico Fatture Immediate"),
                               QStringLiteral("Carico Manuale"),
                               QStringLiteral("Scarico DdT"),
                               QStringLiteral("Scarico Fatture Immediate"),
                               QStringLiteral("Vend. al Dettaglio")};
    const QStringList changes = {QStringLiteral("Inserimento"), QStringLiteral("Modifica"),
                                 QStringLiteral("Modifica Rapida"), QStringLiteral("Ricalcolo in P.N.Mag.")};
    const QStringList sums = {QStringLiteral("Carico"), QStringLiteral("Vendita"), QStringLiteral("Modifiche"),
                              QStringLiteral("Sommano")};
    // The headings are shorter than the keys and "DdT" and "Fatture Immediate" occur twice, first
    // for the loads and then for the unloads, so the order of the fields alone ties a value to its
    // heading.
    lines << TotalsLine(
                 {}, 0,
                 {QStringLiteral("DdT"), QStringLiteral("Fatture Immediate"), QStringLiteral("Manuale"),
                  QStringLiteral("DdT"), QStringLiteral("Fatture Immediate"), QStringLiteral("Vend. al Dettaglio")},
                 w6)
          << TotalsLine({}, 0, Values(t, kinds), w6) << QStringLiteral(" ") << TotalsLine({}, 0, changes, w4)
          << TotalsLine({}, 0, Values(t, changes), w4) << QStringLiteral(" ") << TotalsLine({}, 0, sums, w4)
          << TotalsLine({}, 0, Values(t, sums), w4);
  }
  if (print.average) lines << QStringLiteral(" ") << t.analysis1 << t.analysis2;
  return lines;
}

QStringList JournalTotalsLines(const TotalsTexts& t, const MovementPrintChoices& print, int w7, int w6) {
  static const char* const kKinds[] = {
      "Carico Fatture Differite",  "Carico Fatture Immediate",  "Carico Manuale",
      "Scarico Fatture Differite", "Scarico Fatture Immediate", "Scarico Vend. al Dettaglio"};
  // Builds the keys that ShowJournalTotals uses, for example "Carico Manuale" and "Quantità" give
  // "Carico Manuale Quantità".
  const auto kindKeys = [](const QString& row) {
    QStringList keys;
    for (const char* kind : kKinds) keys << QString::fromUtf8(kind) + u' ' + row;
    return keys;
  };
  const auto sumKeys = [](const QString& row) {
    return QStringList{QStringLiteral("Carico ") + row, QStringLiteral("Vendita ") + row,
                       QStringLiteral("differenza ") + row};
  };
  const QString quantity = QStringLiteral("Quantità"), amount = QStringLiteral("Importo");
  QStringList lines;
  // The caption field is left empty but keeps its width, so the six headings stand above the
  // values of the rows that do have a caption.
  lines << TotalsLine(
      {}, w7,
      {QStringLiteral("Fatture Differite"), QStringLiteral("Fatture Immediate"), QStringLiteral("Manuale"),
       QStringLiteral("Fatture Differite"), QStringLiteral("Fatture Immediate"), QStringLiteral("Vend. al Dettaglio")},
      w7);
  if (print.totalsQuantity) lines << TotalsLine(quantity, w7, Values(t, kindKeys(quantity)), w7);
  if (print.totalsAmounts) lines << TotalsLine(amount, w7, Values(t, kindKeys(amount)), w7);
  // The headings of the sums serve both rows below and are left out when only the margin is
  // printed.
  if (print.totalsQuantity || print.totalsAmounts)
    lines << QStringLiteral(" ")
          << TotalsLine({}, w6, {QStringLiteral("Carico"), QStringLiteral("Vendita"), QStringLiteral("differenza")},
                        w6);
  if (print.totalsQuantity) lines << TotalsLine(quantity, w6, Values(t, sumKeys(quantity)), w6);
  if (print.totalsAmounts) lines << TotalsLine(amount, w6, Values(t, sumKeys(amount)), w6);
  if (print.totalsMargin) lines << QStringLiteral(" ") << t.analysis1 << t.analysis2;
  return lines;
}

}  // namespace

QStringList MovementTotalsPrintLines(MovementList list, const TotalsTexts& totals, const MovementPrintChoices& print,
                                     int lineWidth) {
  if (!MovementTotalsPrinted(list, print)) return {};
  // A line of 80 characters gives 11 for a seventh, 13 for a sixth and 20 for a quarter, the same
  // figures as the fixed widths.
  const auto share = [lineWidth](int parts, int graphic) {
    return lineWidth > 0 ? qRound(lineWidth / double(parts)) : graphic;
  };
  QStringList lines = {QStringLiteral(" "), QStringLiteral("Totali: ")};
  if (list == MovementList::Journal)
    lines += JournalTotalsLines(totals, print, share(7, 11), share(6, 13));
  else
    lines += StockTotalsLines(totals, print, share(6, 13), share(4, 20));
  return lines;
}

QList<QStringList> MovementPrintTable(MovementList list, const MovementListResult& result,
                                      const MovementPrintChoices& print) {
  const int rows = MovementPrintLastRow(list, result, print);
  QList<QStringList> table;
  // The index from MovementPrintLastRow is inclusive, hence the <=.
  for (int r = 0; r <= rows && r < result.rows.size(); ++r) {
    QStringList row;
    for (int c = 0; c < result.rows[r].size(); ++c)
      if (c >= print.columns.size() || print.columns[c] == u'S') row << result.rows[r][c];
    table << row;
  }
  return table;
}

// The marker closes the file but is not looked for on loading, which goes by position only.
QStringList MovementListSettingsLines(MovementList list, const MovementListSettings& s) {
  QStringList lines;
  for (const Line& line : LinesOf(list)) lines << line.write(s);
  for (int i = 0; i < 120; ++i) lines << QString();
  lines << kMarker;
  return lines;
}

void ApplyMovementListSettingsLines(MovementList list, const QStringList& lines, MovementListSettings& s, bool& error) {
  const QList<Line> table = LinesOf(list);
  // value(i) gives an empty text past the end of the file. The entries run in table order, and a
  // bad number does not stop those after it.
  for (int i = 0; i < table.size(); ++i) table[i].read(s, lines.value(i), error);
}

bool SaveMovementListSettings(MovementList list, const QString& fileName, const MovementListSettings& s) {
  if (core::IsBlank(fileName)) return false;
  // Taken before the write because WriteFailureText needs the count as it stood then.
  const int refusals = core::WriteRefusalCount();
  if (core::WriteTextLines(fileName, MovementListSettingsLines(list, s))) return true;
  // A configuration that is not there is not one the user believes kept.
  core::ShowError(core::WriteFailureText(fileName, refusals));
  return false;
}

bool LoadMovementListSettings(MovementList list, const QString& fileName, MovementListSettings& s) {
  QStringList lines;
  // On a blank name or a file that cannot be read the settings keep their former values.
  if (core::IsBlank(fileName) || !core::ReadTextLines(fileName, lines)) return false;
  bool error = false;
  ApplyMovementListSettingsLines(list, lines, s, error);
  // A bad number is reported, yet the load still counts as done: the other lines have already been
  // applied to the settings.
  core::ReportNumericErrors(error, fileName);
  return true;
}

}  // namespace warehouse
