// Page "Totali" of the document summary.
#include "summaries/forms/summary_totals_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"

namespace summaries {

namespace {
// Shows the totals of a document summary as a three-row table with some further lines, and below
// it an analysis by period. The constructor builds the controls; ShowTotals then takes a computed
// SummaryTotals, keeps a copy in totals_, fills the table and labels and calls ShowAnalysis. A
// change in either analysis box calls ShowAnalysis again on that copy, so nothing is computed anew
// from the documents. The print choices are read through printChoice and PrintMask, the latter
// after SetPrintableColumns has filled the checklist.
constexpr int kTotalsPageColumns = 5;  // taxable, tax, total, withholding, contributions
}  // namespace

// The grid is as wide as the longest row: rows of 5 and 3 texts give 5 columns, and the last 2
// cells of the shorter row have no item, so callers must test item() for null. Empty rows leave a
// grid of 0 by 0.
void FillGridFromRows(QTableWidget& grid, const QList<QStringList>& rows) {
  int columns = 0;
  for (const QStringList& r : rows) columns = std::max(columns, int(r.size()));
  grid.clear();
  grid.setRowCount(int(rows.size()));
  grid.setColumnCount(columns);
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) {
      auto* item = new QTableWidgetItem(rows[r][c]);
      // The titles in row 0 and the captions in column 0 keep the default alignment; the other
      // cells are treated as amounts.
      if (r > 0 && c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid.setItem(r, c, item);
    }
  grid.resizeColumnsToContents();
}

SummaryTotalsPage::SummaryTotalsPage(int kind) : kind_(kind) {
  // Widgets made here without a parent get one when added to a layout that is set on the page or
  // on a group box, and are deleted with it.
  auto* layout = new QGridLayout(this);
  Totali = new QTableWidget(3, kTotalsPageColumns);
  core::SetGridTab(*Totali, core::GridTab::NextControl);
  Totali->setHorizontalHeaderLabels({QStringLiteral("Imponibile"), QStringLiteral("Imposta"), QStringLiteral("Totale"),
                                     QStringLiteral("Rit.d'Acc."), ContributionsLabel(true)});
  Totali->setVerticalHeaderLabels({DoneGroupCaption(kind), NotDoneGroupCaption(kind), QString()});
  Totali->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Totali->setMinimumHeight(120);
  core::ApplyGridLook(*Totali, false);  // its rows keep their colours
  // One colour for each row, in the order of the vertical captions: done, not done, and the sums,
  // whose caption is empty.
  const QColor colours[] = {Qt::darkGreen, Qt::red, Qt::blue};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < kTotalsPageColumns; ++c) {
      auto* item = new QTableWidgetItem;
      item->setForeground(colours[r]);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Every cell gets its item here because ShowTotals writes through item(r, c) without a null
      // test.
      Totali->setItem(r, c, item);
    }
  layout->addWidget(Totali, 0, 0, 1, 2);
  Acconti = new QLabel;
  Acconti->setStyleSheet(QStringLiteral("color: green"));
  Altri = new QLabel;
  Altri->setToolTip(QStringLiteral("Altri (Esente, Split Payment, ecc.)"));
  Netto = new QLabel;
  Peso = new QLabel;
  TotaleColli = new QLabel;
  auto* lines = new QVBoxLayout;
  for (QLabel* l : {Acconti, Altri, Netto, Peso, TotaleColli}) lines->addWidget(l);
  lines->addStretch();
  layout->addLayout(lines, 0, 2);

  auto* analysis = new QGroupBox(QStringLiteral("Analisi"));
  auto* a = new QGridLayout(analysis);
  a->addWidget(new QLabel(QStringLiteral(" divisi per ... ")), 0, 0);
  DivisiPer = new QComboBox;
  // The order of these entries counts: period() turns the index straight into an AnalysisPeriod.
  // The same holds for Valori with values() and for StampareTotali with printChoice().
  DivisiPer->addItems({QStringLiteral("mese"), QStringLiteral("trimestre"), QStringLiteral("semestre")});
  a->addWidget(DivisiPer, 0, 1);
  a->addWidget(new QLabel(QStringLiteral(" valori ")), 0, 2);
  Valori = new QComboBox;
  Valori->addItems({QStringLiteral("parziali"), QStringLiteral("cumulativi"), QStringLiteral("medi")});
  a->addWidget(Valori, 0, 3);
  StampaAnalisi = new QPushButton(QStringLiteral("Stampa Analisi"));
  a->addWidget(StampaAnalisi, 0, 4);
  Analisi = core::NewGrid({.titlesShown = false, .styled = true});
  a->addWidget(Analisi, 1, 0, 1, 5);
  layout->addWidget(analysis, 1, 0, 1, 2);

  auto* print = new QGroupBox(QStringLiteral("Stampa"));
  auto* p = new QVBoxLayout(print);
  StampaTotali = new QCheckBox(QStringLiteral("Stampa Totali"));
  p->addWidget(StampaTotali);
  p->addWidget(new QLabel(QStringLiteral(" Stampare ... ")));
  StampareTotali = new QComboBox;
  StampareTotali->addItems({QStringLiteral("riepilogo Totali"), QStringLiteral("solo Totale complessivo"),
                            ToCollectChoiceCaption(kind), QStringLiteral("elenco Totali")});
  p->addWidget(StampareTotali);
  p->addWidget(new QLabel(QStringLiteral(" Stampare: ")));
  Stampare = new QListWidget;
  p->addWidget(Stampare);
  StampaRiepilogo = new QPushButton(QStringLiteral("Stampa Riepilogo"));
  p->addWidget(StampaRiepilogo);
  layout->addWidget(print, 1, 2);
  layout->setColumnStretch(1, 1);
  // Connected after the boxes are filled: adding entries to an empty box moves its index from -1
  // to 0, which would call ShowAnalysis before Analisi exists.
  connect(DivisiPer, &QComboBox::currentIndexChanged, this, [this] { ShowAnalysis(); });
  connect(Valori, &QComboBox::currentIndexChanged, this, [this] { ShowAnalysis(); });
}

AnalysisPeriod SummaryTotalsPage::period() const { return AnalysisPeriod(DivisiPer->currentIndex()); }
AnalysisValues SummaryTotalsPage::values() const { return AnalysisValues(Valori->currentIndex()); }
TotalsPrintChoice SummaryTotalsPage::printChoice() const { return TotalsPrintChoice(StampareTotali->currentIndex()); }

void SummaryTotalsPage::ShowTotals(const SummaryTotals& totals) {
  totals_ = totals;
  const QList<QStringList> rows = TotalsTableRows(totals);
  // TotalsTableRows must give at least three rows; a row with fewer than five texts is allowed, as
  // value(c) returns an empty text past its end.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < kTotalsPageColumns; ++c) Totali->item(r, c)->setText(rows[r].value(c));
  // The withholding with its contributions, or the CONAI quotes alone.
  Totali->setColumnHidden(3, !totals.withholding);
  Totali->setColumnHidden(4, !totals.contributions);
  // Column 4 serves two purposes, so its title is set again with each set of totals, depending on
  // whether there is a withholding.
  Totali->horizontalHeaderItem(4)->setText(ContributionsLabel(totals.withholding));
  Totali->resizeColumnsToContents();
  const QString partPayments = TotalsText(totals.partPayments);
  Acconti->setText(partPayments.isEmpty() ? QString() : QStringLiteral("Acconti ") + partPayments);
  // The label is shown for kinds 1 and 5 alone, whatever its text; for other kinds the text is
  // still set but stays hidden.
  Acconti->setVisible(kind_ == 1 || kind_ == 5);
  Altri->setText(OtherAmountsLine(totals));
  const SummaryTotalsGroup s = totals.sums();
  const QString net = TotalsText(s.taxable - s.contributions);
  // The net is the taxable sum less the contributions, so 1000 with contributions of 40 gives 960.
  // Without contributions it would only repeat the taxable amount, and the line is left empty.
  Netto->setText(s.contributions != 0 && !net.isEmpty() ? QStringLiteral("Netto ") + net : QString());
  Peso->setText(WeightLines(totals).join(u'\n'));
  ShowAnalysis();
}

// Uses the last totals given to ShowTotals, or default ones before its first call, and replaces
// the whole grid.
void SummaryTotalsPage::ShowAnalysis() { FillGridFromRows(*Analisi, SummaryAnalysis(totals_, period(), values())); }

void SummaryTotalsPage::SetPrintableColumns(const QStringList& titles, const QString& mask) {
  Stampare->clear();
  for (int i = 0; i < titles.size(); ++i) {
    // Giving the list as parent also appends the item, so its position equals i, the index used
    // for the mask here and in PrintMask.
    auto* item = new QListWidgetItem(titles[i], Stampare);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(MaskTicks(mask, i) ? Qt::Checked : Qt::Unchecked);
  }
}

// One letter for each listed column in list order: three columns with the second unticked give
// "SNS". An empty list gives an empty mask.
QString SummaryTotalsPage::PrintMask() const {
  QString mask;
  for (int i = 0; i < Stampare->count(); ++i) mask += Stampare->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  return mask;
}

}  // namespace summaries
