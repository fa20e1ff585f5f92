#pragma once
// The two movement lists over the yearly journals: the stock-quantity movement list (every change
// of an article's stock, with the stock before and after it) and the warehouse journal search
// (every priced posting, with amount, cost, margin and mark-up). The selection of a search
// (period, kinds, number range, three text filters, grouping by a column), the record filter,
// the rows as the grids show them, the totals by kind and their analysis. Display-less: the two
// windows sit on top of it.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "warehouse/journal_store.h"

namespace warehouse {

class MovementRowTexts;

enum class MovementList { StockQuantity, Journal };

inline constexpr int kStockListColumns = 17;
inline constexpr int kJournalListColumns = 30;
inline constexpr int kMovementKindColumn = 4, kMovementQuantityColumn = 5;
inline constexpr int kMovementKindBoxes = 14;  // kinds 0..13

// One of the three text filters of the "Seleziona" page.
struct MovementTextFilter {
  bool active = false;
  int column = 2;  // a grid column, 2 or more
  QString text;
  bool starts = false;   // "inizia"
  bool contains = true;  // "contiene"
  bool negate = false;   // "non"
};

struct MovementSelection {
  QDate from, to;                              // "da data", " a "
  bool numberRangeOn = false;                  // "da numero"
  int numberFrom = 1, numberTo = 99999999;     // ... "a num."
  std::array<bool, kMovementKindBoxes> kinds;  // the kind boxes (a kind without a box always passes)
  std::array<MovementTextFilter, 3> filters;
  bool groupOn = false;  // "raggruppa per ..."
  int groupColumn = 2;
  bool separate = true;           // "Separa i movimenti"
  bool listGrouped = false;       // "Elenca dati raggruppati"
  bool excludeBalances = false;   // "Escludi i Saldi"
  bool onlyNonZero = false;       // "Solo importi <> 0" (journal search)
  bool vatIncluded = false;       // "IVA compresa" (journal search)
  bool onlyFoundInterval = true;  // "Considera l’intervallo relativo alle sole registrazioni ricercate"
  MovementSelection() { kinds.fill(true); }
};
// The defaults of an opening: filter 1 "Codice" with the article code, filter 2 "N.doc.", filter 3
// "Cliente o Fornitore" with the party name; each active when its text is not blank.
MovementSelection DefaultMovementSelection(MovementList list, const QString& articleCode, const QString& partyName);
// The default analysis interval: JournalAnalysisMonths months back from the working month to
// 31 December of the working year.
void SetDefaultAnalysisInterval(MovementSelection& s, const QDate& today, int months);

// Filter text F against the column text V: "inizia" cuts V to F's length, "contiene" looks for F
// inside V (else equality), "non" reverses; upper case. The journal search trims F too.
bool MatchFilterText(const QString& filter, const QString& value, bool starts, bool negate, bool contains);
// A column's text for the filters and the grouping.
QString MovementFilterText(MovementList list, const REC_PNOT2v& p, int column, bool vatIncluded);
// The column titles (row 0); grouped, the journal's columns 7 and 8 read "Prezzo Medio" and
// "Costo Medio" unless one of them is the group column.
QStringList MovementListTitles(MovementList list, bool grouped, int groupColumn);

// The state of one search: the period keys and the first and last date seen.
class MovementSearch {
 public:
  MovementSearch(MovementList list, const MovementSelection& s);
  bool intervalError() const { return endKey_ < startKey_; }  // "Intervallo errato"
  // AcceptMovement: kind, non-zero amounts, balances, period, number range, text filters.
  bool accept(const REC_PNOT2v& p);
  // TrackSearchPeriod: whether the date is in the period; tracked, it widens the dates seen.
  bool trackPeriod(int day, int month, int year, bool track);
  QDate firstSeen, lastSeen;
  int startYear() const { return selection_.from.year(); }
  int endYear() const { return selection_.to.year(); }

 private:
  MovementList list_;
  MovementSelection selection_;
  int startKey_ = 0, endKey_ = 0, firstKey_ = 0, lastKey_ = 0;
};

// ---- Totals -----------------------------------------------------------------------------------

// The stock list's totals: quantity per kind bucket 0..11 (12 and 13 in 11), and the quantity
// unloaded by sales.
struct StockTotals {
  std::array<double, 12> quantity{};
  double unloaded = 0;
  void add(int kind, double qta);  // AddStockTotals
};
// The journal search's totals (AddJournalTotals): per bucket 0..7 (8 and above in 7).
struct JournalTotals {
  std::array<double, 8> quantity{}, value{};
  double margin = 0, saleDiscounts = 0, purchaseDiscounts = 0;
  int saleCount = 0, purchaseCount = 0;
  void add(int kind, double discount, double unitCost, double unitPrice, double qta);
};

// The labels of a totals page, by their caption ("Carico", "Vendita", "Sommano" ...), and the
// two lines of " Analisi dei risultati  " with whether its check is shown.
struct TotalsTexts {
  QList<std::pair<QString, QString>> labels;
  QString analysis1, analysis2;
  bool intervalCheckShown = false;
  QString value(const QString& caption) const;
};
TotalsTexts ShowStockTotals(const StockTotals& t, const QDate& firstSeen, const QDate& lastSeen);
TotalsTexts ShowJournalTotals(const JournalTotals& t, const QDate& firstSeen, const QDate& lastSeen);

// ---- The searches -----------------------------------------------------------------------------

struct MovementListResult {
  QList<QStringList> rows;  // row 0 the titles, then the found rows (and the totals row)
  int found = 0;
  QString resultLabel;  // "Trovati 3 mov.", "Nessuna registrazione trovata" ...
  bool totalsRow = false;
  double saleAmount = 0, saleCost = 0;  // the sums of the sales the totals row shows
  bool intervalError = false;
  QDate firstSeen, lastSeen;
  StockTotals stockTotals;
  JournalTotals journalTotals;
  TotalsTexts totals;
};
// RunStockMovementSearch and RunJournalSearch: the yearly files from the start year to the end
// year, each accepted record a row or merged into its group row; then the totals and the
// progressive quantity.
MovementListResult RunStockMovementSearch(const MovementSelection& s);
MovementListResult RunJournalSearch(const MovementSelection& s);

// A stock-list row of record p with quantity q in column 5.
QStringList StockRow(const REC_PNOT2v& p, double quantity);
// A journal row of posting p with the given quantity, amount and cost (WriteJournalRow).
QStringList JournalRow(const REC_PNOT2v& p, double cost, double amount, double quantity, bool vatIncluded);
// The same rows sharing the texts that the rows of one search repeat.
QStringList StockRow(const REC_PNOT2v& p, double quantity, MovementRowTexts& texts);
QStringList JournalRow(const REC_PNOT2v& p, double cost, double amount, double quantity, bool vatIncluded,
                       MovementRowTexts& texts);
// "Modifica Reg.": the row's old values out of the totals, the row rewritten from the posting
// the edit left, its new values in; the totals row and the progressive quantities follow the rows.
void ReplaceJournalRow(MovementListResult& r, int row, const REC_PNOT2v& edited, bool vatIncluded);
// The kind of a row: the number before the first blank of its "Mov" cell.
int RowMovementKind(const QStringList& row);

// The two windows, installed by their form; the period each had when last closed in this run.
struct MovementListWindows {
  std::function<void(MovementList list, const QString& articleCode, const QString& partyName, bool useDefaultInterval)>
      show;
  std::array<QDate, 2> stockPeriod, journalPeriod;
};
MovementListWindows& InstalledMovementListWindows();
// The articles archive in memory and the user allowed to look at module 12, then the window.
void ShowStockMovementList(const QString& articleCode, const QString& partyName, bool useDefaultInterval);
void ShowJournalSearch(const QString& articleCode, const QString& partyName, bool useDefaultInterval);

}  // namespace warehouse
