#pragma once
// Page "Totali" of the document summary: the done / not-done / sums table, the further lines,
// the analysis by month, quarter or half-year, the totals print choices and the two prints.
#include <QList>
#include <QStringList>
#include <QWidget>

#include "core/forms/widget_classes.h"
#include "summaries/summary_totals.h"

namespace summaries {

// Writes rows (row 0 the titles) into a grid, the titles as its first row.
void FillGridFromRows(QTableWidget& grid, const QList<QStringList>& rows);

class SummaryTotalsPage : public QWidget {
 public:
  explicit SummaryTotalsPage(int kind);
  void ShowTotals(const SummaryTotals& totals);
  void ShowAnalysis();
  AnalysisPeriod period() const;
  AnalysisValues values() const;
  TotalsPrintChoice printChoice() const;
  // The column checklist " Stampare: " from the list's titles and the mask.
  void SetPrintableColumns(const QStringList& titles, const QString& mask);
  QString PrintMask() const;

  QTableWidget* Totali;
  QLabel *Acconti, *Altri, *Netto, *Peso, *TotaleColli;
  QComboBox* DivisiPer;  // " divisi per ... "
  QComboBox* Valori;     // " valori "
  QTableWidget* Analisi;
  QCheckBox* StampaTotali;
  QComboBox* StampareTotali;  // " Stampare ... "
  QListWidget* Stampare;      // " Stampare: " (the columns)
  QPushButton* StampaRiepilogo;
  QPushButton* StampaAnalisi;

 private:
  int kind_;
  SummaryTotals totals_;
};

}  // namespace summaries
