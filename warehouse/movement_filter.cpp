// The selection of the movement lists: defaults, the text filters, the record filter, the
// columns' texts and the rows as the grids show them.
#include <QDate>

#include "core/date_text.h"
#include "core/number_format.h"
#include "core/packed_date.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_state.h"
#include "core/tables_vat.h"
#include "core/text_utils.h"
#include "masters/analysis_categories.h"
#include "warehouse/movement_lists.h"
#include "warehouse/movement_row_texts.h"

namespace warehouse {

namespace movement_filter {

QString Number(int code, double value, bool blankIfZero = true) { return core::FormatNumber(code, blankIfZero, value); }
QString Blank0(qint64 n) { return core::FormatIntegerPlainBlankZero(n); }
// Kind 6 joins the loads 0 to 2 here, so NumberCell marks its rows too, although IsLoadKind leaves
// it out.
bool IsLoadRowKind(int kind) { return IsLoadKind(kind) || kind == 6; }
// "+" before a quantity unless it is empty or negative.
QString Signed(const QString& quantity) {
  // Works on the formatted text, so a zero that was formatted as blank stays blank instead of
  // becoming a lone "+".
  return quantity.isEmpty() || quantity.contains(u'-') ? quantity : QStringLiteral("+") + quantity;
}
double VatIn(const REC_PNOT2v& p, double x, bool vatIncluded) {
  return vatIncluded ? x * core::GetVatFactorOfCode(p.PnIva) : x;
}
// Kinds with a box: the stock list 0..13, the journal search 0..7, 12 and 13.
bool HasKindBox(MovementList list, int kind) {
  // Keeps the kind a valid index into the selection's boxes. A kind without a box is not filtered
  // out: accept looks at the box only when this function says there is one, so journal kinds 8 to
  // 11 pass.
  if (kind < 0 || kind >= kMovementKindBoxes) return false;
  return list == MovementList::StockQuantity || kind <= 7 || kind >= 12;
}
const core::SystemDataState& Formats() { return core::SystemData(); }

}  // namespace movement_filter

using namespace movement_filter;

MovementSelection DefaultMovementSelection(MovementList list, const QString& articleCode, const QString& partyName) {
  MovementSelection s;
  s.filters[0].column = 2;
  s.filters[0].text = articleCode.trimmed().toUpper();
  s.filters[0].active = !core::IsBlank(articleCode);
  // The numbers are those of ColumnText, where document and party text are columns 10 and 11 in
  // the journal but 7 and 8 in the stock list.
  s.filters[1].column = list == MovementList::Journal ? 10 : 7;
  s.filters[2].column = list == MovementList::Journal ? 11 : 8;
  s.filters[2].text = partyName.trimmed().toUpper();
  s.filters[2].active = !core::IsBlank(partyName);
  return s;
}

void SetDefaultAnalysisInterval(MovementSelection& s, const QDate& today, int months) {
  int year = today.year() - months / 12;
  const int r = months % 12;
  int month = today.month() - r;
  // The equal case matters, since it would otherwise give month 0. In March 2024, 14 months back
  // is 1 January 2023 without this branch (r = 2), while 3 months back comes through it as month 3
  // + 12 - 3 = 12 of 2023.
  if (r >= today.month()) {
    month = today.month() + 12 - r;
    --year;
  }
  s.from = QDate(year, month, 1);
  s.to = QDate(today.year(), 12, 31);
}

bool MatchFilterText(const QString& filter, const QString& value, bool starts, bool negate, bool contains) {
  // The prefix is as long as the filter as given, while the comparison below uses the trimmed
  // filter, so the text should arrive already trimmed, as MovementSearch prepares it. Filter "AB"
  // with starts matches "abc".
  QString v = starts ? value.left(filter.size()) : value;
  v = v.toUpper();
  const QString f = filter.trimmed().toUpper();
  // An empty filter with contains matches nothing, so with negate it lets every value through.
  // Without contains or starts it matches only an empty value.
  const bool match = contains ? (!f.isEmpty() && v.contains(f)) : f == v;
  return negate ? !match : match;
}

namespace movement_filter {

// A column's text; with `texts`, the shared copy of a text that rows repeat.
QString ColumnText(MovementList list, const REC_PNOT2v& p, int column, bool vatIncluded, MovementRowTexts* texts) {
  const core::SystemDataState& f = Formats();
  // Rows pass a shared MovementRowTexts and get its copies; the filter passes none and each text
  // is made afresh.
  const auto number = [texts](int code, double value, bool blankIfZero = true) {
    return texts != nullptr ? texts->number(code, value, blankIfZero) : Number(code, value, blankIfZero);
  };
  const auto text = [texts](const QString& t) { return texts != nullptr ? texts->shared(t) : t; };
  // Columns 2 to 6 mean the same in both lists; the others go on to the numbering of their own
  // list. Columns 0 and 1 give an empty text here, as the row builders fill them themselves.
  switch (column) {
    case 2: return text(core::TrimControls(p.CodArt3));
    case 3: return text(p.Descr3.trimmed());
    // This is the bare number, blank for kind 0, so a filter on this column compares with that and
    // not with the text the grid shows.
    case 4: return Blank0(p.TpMovPN);
    case 5: return number(f.QuantityFormat, p.QTA);
    case 6: return text(p.UM);
    default: break;
  }
  if (list == MovementList::StockQuantity) {
    switch (column) {
      case 7: return text(p.nBolFat);
      case 8: return text(p.ForCli);
      // Blanking is turned off for the stock before and after, because a stock of zero is a real
      // value to show.
      case 9: return number(f.QuantityFormat, p.PnImporto, false);
      case 10: return Signed(number(f.QuantityFormat, p.QTA));
      case 11: return number(f.QuantityFormat, p.PnCosto, false);
      // The category columns give codes here, so filters compare codes, whereas the rows show the
      // texts from AppendCategoryTexts.
      case 13: return Blank0(p.PnCodProd0);
      case 14: return Blank0(p.PnCodProd1);
      case 15: return Blank0(p.PnCodProd2);
      case 16: return Blank0(p.PnCodProd3);
      default: return {};
    }
  }
  const bool sale = IsSaleKind(p.TpMovPN);
  const double amount = p.QTA * p.PnImporto, cost = p.QTA * p.PnCosto;
  switch (column) {
    case 7: return number(f.SalePriceFormat, VatIn(p, p.PnImporto, vatIncluded));
    case 8: return number(f.PurchaseCostFormat, VatIn(p, p.PnCosto, vatIncluded));
    case 9: return number(f.PercentPlusFormat, p.PnSconto);
    case 10: return text(p.nBolFat);
    case 11: return text(p.ForCli);
    case 12: return Blank0(p.PnCodProd0);
    case 13: return Blank0(p.PnCodProd1);
    case 14: return Blank0(p.PnCodProd2);
    case 15: return Blank0(p.PnCodProd3);
    case 16: return Blank0(p.PnCodCli1);
    case 17: return Blank0(p.PnCodCli2);
    case 18: return Blank0(p.PnCodCli3);
    case 19: return text(p.PnCitta);
    case 20: return text(p.PnProv);
    case 21: return text(p.PnCap);
    case 22: return text(p.PnZona);
    case 23: return p.PnNuovoCli ? QStringLiteral("S") : QStringLiteral(" ");
    case 24: return number(core::Tables().VatRateFormat, p.PnIva);
    case 25: return sale ? Number(f.AmountFormat, VatIn(p, amount, vatIncluded)) : QString();
    case 26: return sale ? Number(f.PurchaseCostFormat, VatIn(p, cost, vatIncluded)) : QString();
    case 27: return sale ? Number(f.AmountFormat, VatIn(p, amount - cost, vatIncluded)) : QString();
    // The markup is taken on the cost: amount 150 and cost 100 give 50. VAT is left out because
    // the same factor on both would cancel.
    case 28: return sale ? Number(f.PercentMinusFormat, core::SafeDivide((amount - cost) * 100, cost)) : QString();
    default: return {};
  }
}

// The first column: the posting's number, "^" after it on a load row.
QString NumberCell(const REC_PNOT2v& p) {
  // A load posting 12 reads "12^", so this cell cannot be converted straight back to a number.
  QString n = Blank0(p.NumPN);
  if (IsLoadRowKind(p.TpMovPN)) n += u'^';
  return n;
}

// The numbered category texts of the posting's first `count` codes: the article's four, then
// the client's three.
void AppendCategoryTexts(QStringList& row, const REC_PNOT2v& p, int count, MovementRowTexts& texts) {
  // Each list number stands at the position of its code below, and MovementListTitles walks the
  // lists in the same order; change all three together. count must not exceed 7.
  static constexpr int kLists[] = {6, 3, 4, 5, 0, 1, 2};
  const qint32 codes[] = {p.PnCodProd0, p.PnCodProd1, p.PnCodProd2, p.PnCodProd3,
                          p.PnCodCli1,  p.PnCodCli2,  p.PnCodCli3};
  for (int k = 0; k < count; ++k) row << texts.category(kLists[k], codes[k]);
}

}  // namespace movement_filter

QString MovementFilterText(MovementList list, const REC_PNOT2v& p, int column, bool vatIncluded) {
  return ColumnText(list, p, column, vatIncluded, nullptr);
}

QStringList MovementListTitles(MovementList list, bool grouped, int groupColumn) {
  using masters::GetCategoryListCaption;
  QStringList t{QStringLiteral("N."),          QStringLiteral("Data"), QStringLiteral("Codice"),
                QStringLiteral("Descrizione"), QStringLiteral("Mov"),  QStringLiteral("Quantità"),
                QStringLiteral("UM")};
  if (list == MovementList::StockQuantity) {
    t << QStringLiteral("N.doc.") << QStringLiteral("Cliente o Fornitore") << QStringLiteral("Da quantità")
      << QStringLiteral("+/- q.tà") << QStringLiteral("A quantità") << QStringLiteral("Progr.Q.tà");
    // These titles follow the cell order of StockRow, with the running quantity before the
    // categories; in the journal it is the last column.
    for (int l : {6, 3, 4, 5}) t << GetCategoryListCaption(l);
    return t;
  }
  t[0] = QStringLiteral("N. PN");
  // Grouped rows show an average price or cost, except when that very column is the one grouped by
  // and keeps its plain title.
  t << (grouped && groupColumn != 7 ? QStringLiteral("Prezzo Medio") : QStringLiteral("Prezzo Vendita"))
    << (grouped && groupColumn != 8 ? QStringLiteral("Costo Medio") : QStringLiteral("Costo Acquisto"))
    << QStringLiteral("Sc%") << QStringLiteral("N.doc.") << QStringLiteral("Cliente o Fornitore");
  for (int l : {6, 3, 4, 5, 0, 1, 2}) t << GetCategoryListCaption(l);
  t << QStringLiteral("Città") << QStringLiteral("Prov") << QStringLiteral("CAP") << QStringLiteral("Zona")
    << QStringLiteral("Nuovo") << QStringLiteral("IVA") << QStringLiteral("Importo") << QStringLiteral("Costo tot.")
    << QStringLiteral("Utile") << QStringLiteral("Ric%") << QStringLiteral("Progr.Q.tà");
  return t;
}

QStringList JournalRow(const REC_PNOT2v& p, double cost, double amount, double quantity, bool vatIncluded) {
  // A fresh set of shared texts for one row only; a caller building many rows gains by passing its
  // own to the other overload.
  MovementRowTexts texts;
  return JournalRow(p, cost, amount, quantity, vatIncluded, texts);
}

QStringList JournalRow(const REC_PNOT2v& p, double cost, double amount, double quantity, bool vatIncluded,
                       MovementRowTexts& texts) {
  const core::SystemDataState& f = Formats();
  QStringList row;
  row.reserve(kJournalListColumns);  // one allocation a row: growing it cell by cell fragments a large list's heap
  row << NumberCell(p) << texts.date(p.PNG, p.PNM, p.PNA) << ColumnText(MovementList::Journal, p, 2, false, &texts)
      << ColumnText(MovementList::Journal, p, 3, false, &texts) << texts.kind(p.TpMovPN)
      << texts.number(f.QuantityFormat, quantity) << ColumnText(MovementList::Journal, p, 6, false, &texts);
  for (int c = 7; c <= 11; ++c) row << ColumnText(MovementList::Journal, p, c, vatIncluded, &texts);
  // Fills cells 12 to 18, so it has to stay between the loops for 7 to 11 and 19 to 24.
  AppendCategoryTexts(row, p, 7, texts);
  for (int c = 19; c <= 24; ++c) row << ColumnText(MovementList::Journal, p, c, vatIncluded, &texts);
  const bool sale = IsSaleKind(p.TpMovPN);
  // Amount and cost are shown as passed: vatIncluded reaches only the columns taken from
  // ColumnText, so the caller must have put VAT into these two already. The last, empty cell holds
  // the place of the running quantity.
  row << (sale ? Number(f.AmountFormat, amount) : QString()) << (sale ? Number(f.PurchaseCostFormat, cost) : QString())
      << (sale ? Number(f.AmountFormat, amount - cost) : QString())
      << (sale ? Number(f.PercentMinusFormat, core::SafeDivide((amount - cost) * 100, cost)) : QString()) << QString();
  return row;
}

QStringList StockRow(const REC_PNOT2v& p, double q) {
  MovementRowTexts texts;
  return StockRow(p, q, texts);
}

QStringList StockRow(const REC_PNOT2v& p, double q, MovementRowTexts& texts) {
  const core::SystemDataState& f = Formats();
  QStringList row;
  row.reserve(kStockListColumns);
  // The text comes from the q passed in, not from p.QTA, and serves both the quantity cell and the
  // signed one.
  const QString quantity = texts.number(f.QuantityFormat, q);
  row << NumberCell(p) << texts.date(p.PNG, p.PNM, p.PNA)
      << ColumnText(MovementList::StockQuantity, p, 2, false, &texts)
      << ColumnText(MovementList::StockQuantity, p, 3, false, &texts) << texts.kind(p.TpMovPN) << quantity
      << ColumnText(MovementList::StockQuantity, p, 6, false, &texts);
  for (int c = 7; c <= 9; ++c) row << ColumnText(MovementList::StockQuantity, p, c, false, &texts);
  row << Signed(quantity) << ColumnText(MovementList::StockQuantity, p, 11, false, &texts) << QString();
  AppendCategoryTexts(row, p, 4, texts);
  return row;
}

// Relies on the kind cell beginning with its number. A cell without one gives 0, the same as kind
// 0.
int RowMovementKind(const QStringList& row) { return core::FirstWord(row.value(kMovementKindColumn)).toInt(); }

MovementSearch::MovementSearch(MovementList list, const MovementSelection& s) : list_(list), selection_(s) {
  // The texts are prepared once in the search's own copy, not for each record tested.
  for (MovementTextFilter& f : selection_.filters)
    f.text = list == MovementList::Journal ? f.text.trimmed().toUpper() : core::TrimControls(f.text);
  startKey_ = core::PackDateKey(s.from.day(), s.from.month(), s.from.year());
  endKey_ = core::PackDateKey(s.to.day(), s.to.month(), s.to.year());
  // If no record is tracked, firstSeen and lastSeen remain the dates of the selection.
  firstSeen = s.from;
  firstKey_ = endKey_;
  lastSeen = s.to;
  lastKey_ = 0;
}

bool MovementSearch::trackPeriod(int day, int month, int year, bool track) {
  const int key = core::PackDateKey(day, month, year);
  // The period test works whether or not tracking is asked for, and a date outside it never moves
  // the dates seen.
  if (key < startKey_ || key > endKey_) return false;
  if (track) {
    if (key < firstKey_) {
      firstKey_ = key;
      firstSeen = QDate(year, month, day);
    }
    // Not an else of the test above, since one record can be both the earliest and the latest so
    // far.
    if (key > lastKey_) {
      lastKey_ = key;
      lastSeen = QDate(year, month, day);
    }
  }
  return true;
}

bool MovementSearch::accept(const REC_PNOT2v& p) {
  const MovementSelection& s = selection_;
  // Before the filters, so the dates seen cover every record in the period. With onlyFoundInterval
  // the call at the end does it instead, for accepted records only.
  if (!s.onlyFoundInterval) trackPeriod(p.PNG, p.PNM, p.PNA, true);
  if (HasKindBox(list_, p.TpMovPN) && !s.kinds[std::size_t(p.TpMovPN)]) return false;
  if (list_ == MovementList::Journal && s.onlyNonZero) {
    // Sales are valued at their price and other kinds at their cost, so a sale at price zero is
    // dropped even when it has a cost.
    const double value = IsSaleKind(p.TpMovPN) ? p.QTA * p.PnImporto : p.QTA * p.PnCosto;
    if (qAbs(value) < 1e-9) return false;
  }
  // Only years after the first of the interval are affected: from 2023, a "DA_INV" posting of 1
  // January 2024 is dropped and that of 1 January 2023 stays.
  if (s.excludeBalances && p.PNG == 1 && p.PNM == 1 && p.PNA > s.from.year() && p.nBolFat == QStringLiteral("DA_INV"))
    return false;
  const int key = core::PackDateKey(p.PNG, p.PNM, p.PNA);
  if (key < startKey_ || key > endKey_) return false;
  if (s.numberRangeOn && (p.NumPN < s.numberFrom || p.NumPN > s.numberTo)) return false;
  // Every active filter must match. They come last because each one has to build a column's text,
  // while the tests above compare mostly numbers.
  for (const MovementTextFilter& f : s.filters)
    if (f.active &&
        !MatchFilterText(f.text, MovementFilterText(list_, p, f.column, s.vatIncluded), f.starts, f.negate, f.contains))
      return false;
  if (s.onlyFoundInterval) trackPeriod(p.PNG, p.PNM, p.PNA, true);
  return true;
}

}  // namespace warehouse
