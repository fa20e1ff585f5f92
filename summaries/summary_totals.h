#pragma once
// The totals of the document summary, summed again from the list's cells as shown: the done and
// not-done groups, part payments, weight, the months, the running total "Progressivo"; the
// status line, the analysis by month, quarter or half-year, and the totals block of the print.
#include <QList>
#include <QString>
#include <QStringList>

#include "summaries/summary_list.h"

namespace summaries {

struct SummaryTotalsGroup {
  double taxable = 0, tax = 0, total = 0, withholding = 0, contributions = 0;
};

struct SummaryTotals {
  SummaryTotalsGroup done, notDone;
  double partPayments = 0;  // "Incassato" of the not-done rows
  double weight = 0;
  // With the CONAI exemption columns: the exempt and assessed weights, gross and exempt CONAI.
  bool conaiExemption = false;
  double conaiExemptWeight = 0, conaiAssessedWeight = 0, conaiGross = 0, conaiExempt = 0;
  double months[12][3] = {};  // taxable, tax, total per month of "Data"
  int documents = 0;          // rows with "Data" or "Nome"
  bool computed = true;       // false once the list is grouped by party
  bool numericError = false;
  QString commissionTotals;    // "Totale Provvigioni ..." of the last commission run, printed with the totals
  QString parcelTotal;         // "Totale colli ..." of the last count, printed last
  bool withholding = false;    // the contributions are "Contributi", else the CONAI quotes
  bool contributions = false;  // the list has a contributions column (withholding or CONAI on)
  SummaryTotalsGroup sums() const;
};

// Sums the list's cells (amounts by the totals format) and writes the running total of
// "da Incassare" into "Progressivo". A row counts as done when its mark column is filled, or,
// for quotes, its "Tr" column. Unreadable cells count as zero and set numericError; a blank
// "Data" (rows merged by party) only leaves the row out of the months.
SummaryTotals ComputeSummaryTotals(SummaryList& list, int kind);

// "Incassati" / "Pagati" / "Trasferiti" and the "NON" captions of the groups by kind.
QString DoneGroupCaption(int kind);
// "Contributi" with the withholding, else "Quote CONAI".
QString ContributionsLabel(bool withholding);
QString NotDoneGroupCaption(int kind);
// The third totals print choice by kind ("solo Tot. da incassare" ...).
QString ToCollectChoiceCaption(int kind);

// The three rows of page "Totali" (done, not done, sums) under "Imponibile", "Imposta",
// "Totale", then the withholding and the contributions ("Rit.d'Acc.", ContributionsLabel); blank
// for zero; the group rows blank when the totals are not computed.
QList<QStringList> TotalsTableRows(const SummaryTotals& t);
// "Altri " + the amounts outside taxable and tax; empty when they net to zero.
QString OtherAmountsLine(const SummaryTotals& t);

// The weight lines of page "Totali": "Peso Totale " + weight, or with the CONAI exemption the
// weights and the CONAI amounts on two lines; a label with an empty value is left out.
QStringList WeightLines(const SummaryTotals& t);

// The status line under the list.
QString SummaryStatusLine(const SummaryTotals& t, const SummaryList& list, SummaryMode mode, bool withholding);

enum class AnalysisPeriod { Month, Quarter, HalfYear };
enum class AnalysisValues { Partial, Cumulative, Average };
// The analysis grid: the title row (blank, then the periods), then "Imponibile", "Imposta",
// "Tot. Doc." with one cell a period.
QList<QStringList> SummaryAnalysis(const SummaryTotals& t, AnalysisPeriod period, AnalysisValues values);

enum class TotalsPrintChoice { Summary = 0, GrandTotal = 1, ToCollect = 2, List = 3 };
// The totals block printed under the list, line by line (the commission totals after the
// weight when computed); lineWidth is the printable line's width in characters.
QStringList TotalsPrintBlock(const SummaryTotals& t, TotalsPrintChoice choice, int kind, int lineWidth);

// "Stampa Riepilogo": the list's rows 0 (titles) to the last used one through the table print
// with report 8, the ticked columns of the mask (item i = list column i + 1), the right-aligned
// and centred columns of the list, and, with printTotals, the totals block as the print's notes.
struct SummaryListPrint {
  QString title;
  QString mask;
  bool printTotals = false;
  TotalsPrintChoice choice = TotalsPrintChoice::Summary;
};
void PrintSummaryList(const SummaryList& list, const SummaryTotals& totals, int kind, const SummaryListPrint& print);
// The address a printed list is mailed to: when every row shows one party name (trimmed, in
// capitals), the e-mail field of that party's record (its document's party code); else empty.
QString SummaryPrintMailRecipient(const SummaryList& list);

// Amounts by the totals format and weights by the quantity format, blank for zero.
QString TotalsText(double value);
QString WeightText(double value);

// The printed-column mask: item i ticked when character i + 1 is "S"; an empty mask ticks all.
bool MaskTicks(const QString& mask, int item);
// The default ticks of " Stampare: ": items 2, 3 and 7 to 10.
QString DefaultPrintMask(int items);

}  // namespace summaries
