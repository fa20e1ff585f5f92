// The two movement searches over the yearly journals, their grouping, totals and analysis.
#include "warehouse/movement_lists.h"

#include <QHash>
#include <cmath>

#include "core/access_rights.h"
#include "core/date_text.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/packed_date_calendar.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_vat.h"
#include "core/text_utils.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "warehouse/movement_row_texts.h"

namespace warehouse {

namespace movement_lists {

// Runs the two movement searches and builds the grid each one shows. A search walks the journals
// year by year, passes each record through MovementSearch::accept, and either adds a row or merges
// the record into the row of its group, which GroupRows finds by key. Totals gather from the
// records along the way and become captioned texts at the end, while the progressive column is
// filled last, over the finished rows. Row 0 is always the titles, so a row index above 0 means a
// movement. Grouped sums and edits read figures back from the cells, so a cell must be read with
// the format that wrote it.
QString ListNumber(int code, double value, bool blankIfZero = true) {
  return core::FormatNumber(code, blankIfZero, value);
}
// The error flag is dropped, so a cell that cannot be read raises no message. The code has to be
// the one the cell was written with.
double ListRead(const QString& text, int code) {
  bool error = false;
  return core::TextToFloatFlag(text.trimmed(), code, error);
}
const core::SystemDataState& ListFormats() { return core::SystemData(); }

// The group rows of a search: the first row of each key (with "Separa i movimenti" the kind's
// text and the key), so a record finds its row without a walk of the rows listed.
class GroupRows {
 public:
  // The selection is held by reference and has to outlive this object; both searches keep it for
  // their whole run.
  GroupRows(const MovementSelection& s) : s_(s) {}
  QString keyOf(const QString& kindText, const QString& groupText) const {
    // The separator keeps the two parts apart, so that "AB" with "C" and "A" with "BC" do not
    // become the same key.
    return s_.separate ? kindText + QChar(0x1F) + groupText : groupText;
  }
  // Gives -1 for an unknown key. Since row 0 is the titles, callers take anything above 0 as
  // found.
  int find(const QString& key) const { return rows_.value(key, -1); }
  void note(const QStringList& row, int at) {
    rows_.insert(keyOf(row.value(kMovementKindColumn), row.value(s_.groupColumn).toUpper()), at);
  }
  // The first row of a key keeps it, so later records go on merging into that row rather than into
  // a newer one with the same text.
  void noteIfNew(const QStringList& row, int at) {
    const QString key = keyOf(row.value(kMovementKindColumn), row.value(s_.groupColumn).toUpper());
    if (!rows_.contains(key)) rows_.insert(key, at);
  }

 private:
  const MovementSelection& s_;
  QHash<QString, int> rows_;
};

// The group key of a record and whether its quantity turns negative in the group.
QString GroupTextOf(MovementList list, const MovementSelection& s, const REC_PNOT2v& p, const QString& kindText) {
  // Apart from the kind column, the text is upper-cased to match the keys GroupRows stores, so
  // "rossi" and "Rossi" fall into one group.
  return s.groupColumn == kMovementKindColumn ? kindText
                                              : MovementFilterText(list, p, s.groupColumn, s.vatIncluded).toUpper();
}

// The group marker on every cell from column 1 but the kept ones.
void MarkGroupRow(QStringList& row, const MovementSelection& s, std::initializer_list<int> kept) {
  // Column 0 is left alone, and so is the group column, whose text must still tell the group.
  for (int c = 1; c < row.size(); ++c) {
    if (c == s.groupColumn || std::find(kept.begin(), kept.end(), c) != kept.end()) continue;
    QString& cell = row[c];
    // A merged row no longer stands for a single movement. Without listGrouped its other cells
    // show just an asterisk; with it they keep the first movement's text, so "Rossi" becomes
    // "Rossi*". The check for a final asterisk stops a third record from adding another, and empty
    // cells stay empty.
    if (!s.listGrouped)
      cell = QStringLiteral("*");
    else if (!cell.isEmpty() && !cell.endsWith(u'*'))
      cell = cell.trimmed() + u'*';
  }
}

QString FoundLabel(MovementList list, int n) {
  // The two lists name their finds differently, movements here and registrations below, and each
  // has its own singular: 12 gives "Trovati 12 mov.".
  if (list == MovementList::StockQuantity)
    return n >= 2   ? QStringLiteral("Trovati ") + core::FormatInteger(n) + QStringLiteral(" mov.")
           : n == 1 ? QStringLiteral("Trovato un solo movimento")
                    : QStringLiteral("Nessun movimento trovato");
  return n >= 2   ? QStringLiteral("Trovate ") + core::FormatInteger(n) + QStringLiteral(" reg.")
         : n == 1 ? QStringLiteral("Trovata una sola registrazione.")
                  : QStringLiteral("Nessuna registrazione trovata");
}

int PeriodDays(const QDate& first, const QDate& last) {
  // Both end days count, so a period that starts and ends on the same day is 1 day long and never
  // a divisor of 0.
  return core::DaysBetween(first.day(), first.month(), first.year(), last.day(), last.month(), last.year()) + 1;
}
QString PeriodText(const QDate& first, const QDate& last) {
  return core::DateText(first.day(), first.month(), first.year()) + u'-' +
         core::DateText(last.day(), last.month(), last.year()) + QStringLiteral(" in ") +
         core::FormatInteger(PeriodDays(first, last)) + QStringLiteral(" gg");
}

}  // namespace movement_lists

using namespace movement_lists;

// The caption is the key that the print uses as well. The first match wins, and an unknown
// caption, or one left out because its quantity was 0, gives an empty text.
QString TotalsTexts::value(const QString& caption) const {
  for (const auto& [c, v] : labels)
    if (c == caption) return v;
  return {};
}

void StockTotals::add(int kind, double qta) {
  // A kind outside 0 to 11 is counted in the nearest bucket rather than written past the array.
  const int b = std::clamp(kind, 0, 11);
  quantity[std::size_t(b)] += qta;
  // The sign is turned for the unloads: a quantity of -4 on kind 3 raises unloaded by 4.
  if (b >= 3 && b <= 5) unloaded -= qta;
}

void JournalTotals::add(int kind, double discount, double unitCost, double unitPrice, double qta) {
  // Eight buckets here against the twelve of the stock totals; a higher kind goes into bucket 7.
  const int b = std::clamp(kind, 0, 7);
  quantity[std::size_t(b)] += qta;
  if (b >= 3 && b <= 5) {
    // Sales are valued at their price and also feed the margin: 10 pieces sold at 5 with a cost of
    // 3 add 50 to the value and 20 to the margin.
    const double a = qta * unitPrice;
    value[std::size_t(b)] += a;
    margin += a - qta * unitCost;
    // Only a movement with a positive amount enters the discount average, so goods given at no
    // price do not pull it down.
    if (a > 0.00005) {
      ++saleCount;
      saleDiscounts += discount;
    }
  } else if (b <= 2) {
    // Purchases are valued at cost and leave the margin untouched.
    const double c = qta * unitCost;
    value[std::size_t(b)] += c;
    if (c > 0.00005) {
      ++purchaseCount;
      purchaseDiscounts += discount;
    }
  } else {
    // Buckets 6 and 7 also go by cost but enter neither the margin nor the discounts.
    value[std::size_t(b)] += qta * unitCost;
  }
}

TotalsTexts ShowStockTotals(const StockTotals& t, const QDate& firstSeen, const QDate& lastSeen) {
  const int qf = ListFormats().QuantityFormat;
  const auto& q = t.quantity;
  TotalsTexts x;
  // Zeros are shown here, since blankIfZero is passed as false.
  const auto put = [&x, qf](const QString& caption, double v) { x.labels.append({caption, ListNumber(qf, v, false)}); };
  put(QStringLiteral("Carico DdT"), q[0]);
  put(QStringLiteral("Carico Fatture Immediate"), q[1]);
  put(QStringLiteral("Carico Manuale"), q[2]);
  put(QStringLiteral("Scarico DdT"), q[3]);
  put(QStringLiteral("Scarico Fatture Immediate"), q[4]);
  put(QStringLiteral("Vend. al Dettaglio"), q[5]);
  put(QStringLiteral("Inserimento"), q[8]);
  put(QStringLiteral("Modifica"), q[9]);
  put(QStringLiteral("Modifica Rapida"), q[10]);
  put(QStringLiteral("Ricalcolo in P.N.Mag."), q[11]);
  // Kinds 6 and 7 are in none of these three sums; they enter only the grand total "Sommano" and
  // get labels of their own further down.
  const double loads = q[0] + q[1] + q[2], sales = q[3] + q[4] + q[5], changes = q[8] + q[9] + q[10] + q[11];
  put(QStringLiteral("Carico"), loads);
  put(QStringLiteral("Vendita"), sales);
  put(QStringLiteral("Modifiche"), changes);
  put(QStringLiteral("Sommano"), loads + sales + q[7] + q[6] + changes);
  // The two production captions are added only when there is something to show, so a reader of the
  // labels must cope with their absence.
  if (q[6] != 0) put(QStringLiteral("Carico da Produzione"), q[6]);
  if (q[7] != 0) put(QStringLiteral("Scarico per Prod."), q[7]);
  // The dates are used only in this branch. With nothing unloaded there is no average to give, and
  // the period is not worked out.
  if (t.unloaded != 0) {
    const int days = PeriodDays(firstSeen, lastSeen);
    const int tf = ListFormats().TotalsFormat;
    // A month counts as 30 days: 60 unloaded over 30 days gives 2 a day, 14 a week and 60 a month.
    x.analysis1 = QStringLiteral("Quantità Media Scaricata:      giornaliera ") +
                  ListNumber(tf, core::SafeDivide(t.unloaded, days), false) + QStringLiteral("      settimanale ") +
                  ListNumber(tf, core::SafeDivide(t.unloaded * 7, days), false) + QStringLiteral("      mensile ") +
                  ListNumber(tf, core::SafeDivide(t.unloaded * 30, days), false);
    x.analysis2 = QStringLiteral("Nel periodo ") + PeriodText(firstSeen, lastSeen);
    x.intervalCheckShown = true;
  } else {
    x.analysis1 = QStringLiteral("Quantità Media Scaricata = 0");
  }
  return x;
}

TotalsTexts ShowJournalTotals(const JournalTotals& t, const QDate& firstSeen, const QDate& lastSeen) {
  const core::SystemDataState& f = ListFormats();
  const auto& q = t.quantity;
  const auto& v = t.value;
  TotalsTexts x;
  const auto put = [&x](const QString& caption, const QString& text) { x.labels.append({caption, text}); };
  // Two names occur twice, so the side put in front makes the captions unique. The first three
  // entries are loads and the last three unloads, in the order of the buckets.
  static const char* const kColumns[] = {"Fatture Differite", "Fatture Immediate", "Manuale",
                                         "Fatture Differite", "Fatture Immediate", "Vend. al Dettaglio"};
  for (int b = 0; b < 6; ++b) {
    const QString side = b < 3 ? QStringLiteral("Carico ") : QStringLiteral("Scarico ");
    // A zero leaves these fields blank, unlike the sums below, which always show a figure.
    put(side + QLatin1String(kColumns[b]) + QStringLiteral(" Quantità"),
        ListNumber(f.QuantityFormat, q[std::size_t(b)]));
    put(side + QLatin1String(kColumns[b]) + QStringLiteral(" Importo"), ListNumber(f.TotalsFormat, v[std::size_t(b)]));
  }
  const double lq = q[0] + q[1] + q[2], sq = q[3] + q[4] + q[5], lv = v[0] + v[1] + v[2], sv = v[3] + v[4] + v[5];
  put(QStringLiteral("Carico Quantità"), ListNumber(f.QuantityFormat, lq, false));
  put(QStringLiteral("Vendita Quantità"), ListNumber(f.QuantityFormat, sq, false));
  // Production is counted in as well: 100 loaded, 60 sold, 10 in bucket 6 and 5 in bucket 7 give
  // 45.
  put(QStringLiteral("differenza Quantità"), ListNumber(f.QuantityFormat, lq - sq - q[7] + q[6], false));
  put(QStringLiteral("Carico Importo"), ListNumber(f.TotalsFormat, lv, false));
  put(QStringLiteral("Vendita Importo"), ListNumber(f.TotalsFormat, sv, false));
  put(QStringLiteral("differenza Importo"), ListNumber(f.TotalsFormat, lv - sv, false));
  // The text is empty unless there are sales with a positive value, but the caption is always
  // there.
  put(QStringLiteral("Utile"),
      sv > 0 ? QStringLiteral("(Utile ") + ListNumber(f.TotalsFormat, t.margin) + u')' : QString());
  if (q[6] != 0) {
    put(QStringLiteral("Carico da Produzione"), ListNumber(f.QuantityFormat, q[6], false));
    put(QStringLiteral("Carico da Produzione valore"),
        v[6] != 0 ? u'(' + ListNumber(f.PurchaseCostFormat, v[6], false) + u')' : QString());
  }
  if (q[7] != 0) {
    put(QStringLiteral("Scarico per Prod."), ListNumber(f.QuantityFormat, q[7], false));
    put(QStringLiteral("Scarico per Prod. valore"),
        v[7] != 0 ? u'(' + ListNumber(f.PurchaseCostFormat, v[7], false) + u')' : QString());
  }
  // As in the stock totals, the period matters only when there is a result to spread over it. A
  // negative margin, a loss, also comes this way.
  if (t.margin != 0) {
    const int days = PeriodDays(firstSeen, lastSeen);
    x.analysis1 = QStringLiteral("Utile ") + ListNumber(f.TotalsFormat, t.margin) + QStringLiteral("   ") +
                  core::FormatPercentOfWithZero(true, t.margin, sv) + QStringLiteral("   nel periodo ") +
                  PeriodText(firstSeen, lastSeen);
    // Weeks of 7 and months of 30 days, as for the stock averages.
    x.analysis2 = QStringLiteral("Utile Medio:      giornaliero ") +
                  ListNumber(f.TotalsFormat, core::SafeDivide(t.margin, days)) + QStringLiteral("      settimanale ") +
                  ListNumber(f.TotalsFormat, core::SafeDivide(t.margin * 7, days)) + QStringLiteral("      mensile ") +
                  ListNumber(f.TotalsFormat, core::SafeDivide(t.margin * 30, days));
    x.intervalCheckShown = true;
  } else {
    x.analysis2 = QStringLiteral("Utile = 0");
  }
  put(QStringLiteral("Sconto Medio"),
      QStringLiteral("Sconto Medio  - Acquisti ") +
          ListNumber(10, core::SafeDivide(t.purchaseDiscounts, t.purchaseCount), false) +
          QStringLiteral(" %  - Vendite ") + ListNumber(10, core::SafeDivide(t.saleDiscounts, t.saleCount), false) +
          QStringLiteral(" %"));
  // The markup is taken on the cost of the goods sold, which is sales less margin: sales of 150
  // with a margin of 50 cost 100, so the markup is 50 %.
  put(QStringLiteral("Ricarico Medio"), QStringLiteral("Ricarico Medio ") +
                                            ListNumber(10, core::SafeDivide(t.margin * 100, sv - t.margin), false) +
                                            QStringLiteral(" %"));
  return x;
}

namespace movement_lists {

// FillProgressiveQuantity: the running sum of column 5 over the filled rows, unloads negative
// in the journal search, into the progressive column.
void FillProgressive(QList<QStringList>& rows, MovementList list) {
  const int qf = ListFormats().QuantityFormat;
  const int column = list == MovementList::Journal ? 29 : 12;
  // The sum starts again from nothing at each call and overwrites the column, so the function can
  // run again after a row has changed.
  double sum = 0;
  for (int r = 1; r < rows.size(); ++r) {
    QStringList& row = rows[r];
    // A row with its first two cells empty counts as unfilled and neither adds to the sum nor
    // shows it.
    if (row.value(0).isEmpty() && row.value(1).isEmpty()) continue;
    double q = ListRead(row.value(kMovementQuantityColumn), qf);
    // A journal load of 10 followed by an unload of 4 shows 10 and then 6. The stock list takes
    // the cell's own sign.
    if (list == MovementList::Journal && IsStockDecreaseKind(RowMovementKind(row)) && !row.value(4).isEmpty()) q = -q;
    sum += q;
    // A running sum of zero is blank in the journal search but shown as a zero in the stock list.
    row[column] = ListNumber(qf, sum, list == MovementList::Journal);
  }
}

// The totals row of the sales' sums, last of the rows, with its caption in the given column; none
// when both sums are zero.
void PutJournalTotalsRow(MovementListResult& r, int captionColumn) {
  // Relies on totalsRow being true exactly when the last row is the totals row. The old one goes
  // first, so a second call after an edit does not leave two.
  if (r.totalsRow) r.rows.removeLast();
  r.totalsRow = r.saleAmount != 0 || r.saleCost != 0;
  if (!r.totalsRow) return;
  const core::SystemDataState& f = ListFormats();
  QStringList total(kJournalListColumns);
  total[captionColumn] = QStringLiteral("- - - T O T A L I - - -");
  // The dash also makes the row count as filled when FillProgressive passes over it.
  total[0] = QStringLiteral("-");
  total[25] = ListNumber(f.AmountFormat, r.saleAmount);
  total[26] = ListNumber(f.PurchaseCostFormat, r.saleCost);
  total[27] = ListNumber(f.AmountFormat, r.saleAmount - r.saleCost);
  total[28] = core::FormatPercentOf(true, r.saleAmount - r.saleCost, r.saleCost);
  r.rows << total;
}

}  // namespace movement_lists

MovementListResult RunStockMovementSearch(const MovementSelection& s) {
  const int qf = ListFormats().QuantityFormat;
  MovementListResult r;
  // The titles go in first so that the first movement gets index 1, which the at > 0 test needs.
  r.rows << MovementListTitles(MovementList::StockQuantity, s.groupOn, s.groupColumn);
  MovementSearch search(MovementList::StockQuantity, s);
  r.intervalError = search.intervalError();
  GroupRows groups(s);
  MovementRowTexts texts;
  for (int year = search.startYear(); year <= search.endYear(); ++year) {
    ForEachJournalPosting(year, JournalKind::StockQuantity, [&](const REC_PNOT2v& p) {
      if (!search.accept(p)) return;
      double q = p.QTA;
      int at = -1;
      const QString kindText = texts.kind(p.TpMovPN);
      if (s.groupOn) {
        at = groups.find(groups.keyOf(kindText, GroupTextOf(MovementList::StockQuantity, s, p, kindText)));
        // When loads and unloads share a group row the unloads count against the loads. With
        // "Separa i movimenti" a row holds one kind only, and the quantity keeps its sign.
        if (!s.separate && IsStockDecreaseKind(p.TpMovPN)) q = -q;
      }
      // The totals take the record's own quantity and not q, so grouping does not change them.
      r.stockTotals.add(p.TpMovPN, p.QTA);
      if (at > 0) {
        QStringList& row = r.rows[at];
        row[5] = ListNumber(qf, ListRead(row[5], qf) + q);
        // These cells hold for one movement only. They are emptied before the marking, so that
        // with listGrouped they stay blank instead of getting an asterisk.
        row[9] = row[10] = row[11] = QString();
        MarkGroupRow(row, s, {4, 5});
        groups.noteIfNew(row, at);
        return;
      }
      r.rows << StockRow(p, q, texts);
      // Noted from the finished row, because the key is made from the texts in its cells.
      if (s.groupOn) groups.noteIfNew(r.rows.last(), int(r.rows.size()) - 1);
    });
  }
  // Counts rows without the titles, so in a grouped search this is the number of groups: 10
  // movements in 3 groups give 3.
  r.found = int(r.rows.size()) - 1;
  r.resultLabel = FoundLabel(MovementList::StockQuantity, r.found);
  // Read only after the years have been walked, and before the totals, whose averages depend on
  // the period.
  r.firstSeen = search.firstSeen;
  r.lastSeen = search.lastSeen;
  r.totals = ShowStockTotals(r.stockTotals, r.firstSeen, r.lastSeen);
  // Has to wait for the end, as grouping goes on changing the quantities of earlier rows.
  FillProgressive(r.rows, MovementList::StockQuantity);
  return r;
}

MovementListResult RunJournalSearch(const MovementSelection& s) {
  const core::SystemDataState& f = ListFormats();
  MovementListResult r;
  r.rows << MovementListTitles(MovementList::Journal, s.groupOn, s.groupColumn);
  MovementSearch search(MovementList::Journal, s);
  r.intervalError = search.intervalError();
  GroupRows groups(s);
  MovementRowTexts texts;
  // VAT is applied by each record's own code, since one search can mix several rates.
  const auto vatIn = [&s](const REC_PNOT2v& p, double x) {
    return s.vatIncluded ? x * core::GetVatFactorOfCode(p.PnIva) : x;
  };
  for (int year = search.startYear(); year <= search.endYear(); ++year) {
    ForEachJournalPosting(year, JournalKind::Warehouse, [&](const REC_PNOT2v& p) {
      if (!search.accept(p)) return;
      double q = p.QTA;
      // Worked out before the sign of q may be turned below, so a sale keeps the sign of its own
      // amount even when its quantity is netted. With quantity 3, price 10 and a VAT factor of
      // 1.22 the amount is 36.6.
      double a = vatIn(p, q * p.PnImporto), k = vatIn(p, p.PnCosto * q);
      int at = -1;
      const QString kindText = texts.kind(p.TpMovPN);
      if (s.groupOn) {
        at = groups.find(groups.keyOf(kindText, GroupTextOf(MovementList::Journal, s, p, kindText)));
        if (!s.separate && IsStockDecreaseKind(p.TpMovPN)) q = -q;
      }
      if (at > 0) {
        QStringList& row = r.rows[at];
        // The net quantity so far, rebuilt from the cell: a row showing 10 that takes an unload of
        // 4 becomes 6.
        const double g = ListRead(row[5], f.QuantityFormat) + q;
        row[5] = ListNumber(f.QuantityFormat, g);
        // A sale's amounts add as its own row shows them, and a load leaves the sales' amounts be:
        // only the quantity column nets the unloads against the loads.
        if (IsSaleKind(p.TpMovPN)) {
          row[25] = ListNumber(f.AmountFormat, ListRead(row[25], f.AmountFormat) + a);
          row[26] = ListNumber(f.PurchaseCostFormat, ListRead(row[26], f.PurchaseCostFormat) + k);
          row[27] = ListNumber(f.AmountFormat, ListRead(row[27], f.AmountFormat) + a - k);
        }
        // Averages over the quantity moved, whichever way the net quantity goes.
        if (s.groupColumn != 7)
          row[7] = ListNumber(f.SalePriceFormat, core::SafeDivide(ListRead(row[25], f.AmountFormat), std::abs(g)));
        // When a search is grouped by price or cost, that cell is the group's own text, and an
        // average would overwrite it.
        if (s.groupColumn != 8)
          row[8] =
              ListNumber(f.PurchaseCostFormat, core::SafeDivide(ListRead(row[26], f.PurchaseCostFormat), std::abs(g)));
        // Column 28 is not among the kept ones because its percentage is not worked out again for
        // the group, so it gets the marker.
        MarkGroupRow(row, s, {4, 5, 7, 8, 25, 26, 27});
        groups.noteIfNew(row, at);
      }
      // Stands outside both branches because every accepted record counts, merged or not, and with
      // its own quantity rather than the netted one.
      r.journalTotals.add(p.TpMovPN, p.PnSconto, vatIn(p, p.PnCosto), vatIn(p, p.PnImporto), p.QTA);
      if (at <= 0) {
        r.rows << JournalRow(p, k, a, q, s.vatIncluded, texts);
        if (s.groupOn) groups.noteIfNew(r.rows.last(), int(r.rows.size()) - 1);
      }
      // Sums for the totals row, gathered from sales alone and the same whether the search is
      // grouped or not.
      if (IsSaleKind(p.TpMovPN)) {
        r.saleAmount += a;
        r.saleCost += k;
      }
    });
  }
  // Must come before PutJournalTotalsRow, or the totals row would be counted as a registration.
  r.found = int(r.rows.size()) - 1;
  PutJournalTotalsRow(r, s.groupOn ? s.groupColumn : 3);
  r.resultLabel = FoundLabel(MovementList::Journal, r.found);
  r.firstSeen = search.firstSeen;
  r.lastSeen = search.lastSeen;
  r.totals = ShowJournalTotals(r.journalTotals, r.firstSeen, r.lastSeen);
  FillProgressive(r.rows, MovementList::Journal);
  return r;
}

void ReplaceJournalRow(MovementListResult& r, int row, const REC_PNOT2v& edited, bool vatIncluded) {
  // Row 0 is the titles; a call on it or past the end changes nothing.
  if (row < 1 || row >= r.rows.size()) return;
  const core::SystemDataState& f = ListFormats();
  // A reference into the grid, not a copy: whatever is needed from the old row must be read before
  // the new one replaces it.
  const QStringList& old = r.rows[row];
  // Adding the old row once more with its quantity turned negative takes it out of the quantities,
  // the values and the margin. The figures come from the cells, each read in the format of its
  // column.
  r.journalTotals.add(RowMovementKind(old), ListRead(old[9], f.PercentPlusFormat),
                      ListRead(old[8], f.PurchaseCostFormat), ListRead(old[7], f.SalePriceFormat),
                      -ListRead(old[5], f.QuantityFormat));
  // The sales' sums lose what the row showed (a sale's amount and cost, empty for other kinds).
  r.saleAmount -= ListRead(old.value(25), f.AmountFormat);
  r.saleCost -= ListRead(old.value(26), f.PurchaseCostFormat);
  // vatIncluded should be what the search ran with, because the other rows and the sums already
  // hold amounts on that basis.
  const double factor = vatIncluded ? core::GetVatFactorOfCode(edited.PnIva) : 1;
  const double amount = edited.QTA * edited.PnImporto * factor, cost = edited.QTA * edited.PnCosto * factor;
  // From here on old shows the new row, so the take-out has to be complete. The row is replaced in
  // place, and found and its label stay right.
  r.rows[row] = JournalRow(edited, cost, amount, edited.QTA, vatIncluded);
  r.journalTotals.add(edited.TpMovPN, edited.PnSconto, edited.PnCosto * factor, edited.PnImporto * factor, edited.QTA);
  // The period is still the one the search saw; an edited date does not move it.
  r.totals = ShowJournalTotals(r.journalTotals, r.firstSeen, r.lastSeen);
  if (IsSaleKind(edited.TpMovPN)) {
    r.saleAmount += amount;
    r.saleCost += cost;
  }
  // Sums brought back to nothing by the take-out are nothing, not a rounding rest.
  for (double* sum : {&r.saleAmount, &r.saleCost})
    if (std::abs(*sum) < 1e-9) *sum = 0;
  // Only an ungrouped search offers the edit: the caption goes in the description's column.
  PutJournalTotalsRow(r, 3);
  // An edited quantity changes the running sum of every row after it, so the whole column is
  // filled again.
  FillProgressive(r.rows, MovementList::Journal);
}

// Gives a reference so that the caller can put its own show function into the one shared object,
// which is made at the first call.
MovementListWindows& InstalledMovementListWindows() {
  static MovementListWindows windows;  // installed once for the run
  return windows;
}

namespace movement_lists {

void OpenList(MovementList list, const QString& articleCode, const QString& partyName, bool useDefaultInterval) {
  // The order matters: the access check is made only once the archives are loaded, and if either
  // fails no window opens.
  if (!storage::EnsureArchivesLoaded(storage::AArticoli78) || !core::CheckModuleAccess(12, false, true)) return;
  // Without an installed window the call does nothing.
  if (InstalledMovementListWindows().show)
    InstalledMovementListWindows().show(list, articleCode, partyName, useDefaultInterval);
}

}  // namespace movement_lists

void ShowStockMovementList(const QString& articleCode, const QString& partyName, bool useDefaultInterval) {
  OpenList(MovementList::StockQuantity, articleCode, partyName, useDefaultInterval);
}

void ShowJournalSearch(const QString& articleCode, const QString& partyName, bool useDefaultInterval) {
  OpenList(MovementList::Journal, articleCode, partyName, useDefaultInterval);
}

}  // namespace warehouse
