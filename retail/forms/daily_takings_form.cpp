// The daily takings window.
#include "retail/forms/daily_takings_form.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/clock.h"
#include "core/forms/form_kit.h"
#include "core/forms/form_on_first_use.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_edit.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/tables_payment.h"

namespace retail {

namespace {
// Shows one day's retail takings, lets a withdrawal be typed, posts it with the day's income and
// prints the table. Refresh() reads the day named in the date box and writes the figures into the
// boxes as text; after that the boxes are the working copy, and the later steps parse or print
// what stands in them. prepare() has to run before the figures are used, since it loads the
// parameters that reading and posting depend on. run() answers with the posted flag, not with the
// dialog's own result.
constexpr int kAmountFormat = 12;
// amountOf() parses box texts with this same format code, so writing and reading back must change
// together.
QString Amount(double value) { return core::FormatNumber(kAmountFormat, true, value); }
}  // namespace

TFormRpCorr::TFormRpCorr() {
  setWindowTitle(QStringLiteral("Riepilogo giornaliero Incassi Vendita al Dettaglio"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Data")));
  Data = new core::TypedDateEdit;
  top->addWidget(Data);
  Visualizza = new QPushButton(QStringLiteral("Visualizza"));
  top->addWidget(Visualizza);
  top->addStretch();
  layout->addLayout(top);

  auto* middle = new QHBoxLayout;
  Totali = new QGroupBox(QStringLiteral(" Totali "));
  auto* totalsLayout = new QVBoxLayout(Totali);
  Grid = core::NewGrid({.titlesShown = false});
  // The titles are switched off, so row 0 carries the headings as plain cells and payment kind k
  // sits in row k + 1: kind 0 in row 1, kind 5 in row 6.
  Grid->setRowCount(7);
  Grid->setColumnCount(2);
  Grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Pagamento")));
  Grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Totale")));
  for (int k = 0; k < 6; ++k) {
    Grid->setItem(k + 1, 0, new QTableWidgetItem(core::GetCustomPaymentName(k)));
    // The empty cell must exist from the start: Refresh() only sets the text of the item found
    // here and would meet a null pointer without it.
    auto* cell = new QTableWidgetItem;
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grid->setItem(k + 1, 1, cell);
  }
  Grid->setColumnWidth(0, 130);
  Grid->setColumnWidth(1, 110);
  Grid->setMinimumSize(250, 7 * Grid->rowHeight(0) + 6);
  totalsLayout->addWidget(Grid);
  auto* totalsForm = new QFormLayout;
  const auto amountBox = [](bool editable) {
    auto* box = new QLineEdit;
    box->setAlignment(Qt::AlignRight);
    box->setReadOnly(!editable);
    box->setMinimumWidth(110);
    return box;
  };
  TotaleIncassi = amountBox(false);
  totalsForm->addRow(QStringLiteral("Totale Incassi"), TotaleIncassi);
  Parziale = amountBox(false);
  ParzialeLabel = new QLabel(QStringLiteral("Parziale"));
  totalsForm->addRow(ParzialeLabel, Parziale);
  totalsLayout->addLayout(totalsForm);
  middle->addWidget(Totali);

  CassaContanti = new QGroupBox(QStringLiteral(" Cassa contanti "));
  auto* cash = new QFormLayout(CassaContanti);
  SaldoIniziale = amountBox(false);
  IncassoOdierno = amountBox(false);
  Prelievo = amountBox(true);
  Restano = amountBox(false);
  cash->addRow(QStringLiteral("Saldo Iniziale"), SaldoIniziale);
  cash->addRow(QStringLiteral("Incasso odierno"), IncassoOdierno);
  cash->addRow(QStringLiteral("Prelievo"), Prelievo);
  cash->addRow(QStringLiteral("Restano"), Restano);
  middle->addWidget(CassaContanti, 0, Qt::AlignTop);
  layout->addLayout(middle);

  auto* bottom = new QHBoxLayout;
  Registra = new QPushButton(QStringLiteral("Registra Incasso e Prelievo"));
  Registra->setToolTip(
      QStringLiteral("Registra in prima nota i valori riportati sui campi: \"Incasso odierno\" e \"Prelievo\""));
  Stampa = new QPushButton(QStringLiteral("Stampa"));
  bottom->addWidget(Registra);
  bottom->addStretch();
  bottom->addWidget(Stampa);
  layout->addLayout(bottom);

  connect(Data, &core::TypedDateEdit::dateChanged, this, [this] { Visualizza->show(); });
  connect(Visualizza, &QPushButton::clicked, this, [this] { Refresh(); });
  connect(Prelievo, &QLineEdit::textChanged, this, [this] { PrelievoChange(); });
  connect(Registra, &QPushButton::clicked, this, [this] { RegistraClick(); });
  connect(Stampa, &QPushButton::clicked, this, [this] { StampaClick(); });
  core::InvioPressesNothing(*this);
}

double TFormRpCorr::amountOf(const QLineEdit* box) const { return core::TextToFloatDef0(box->text(), kAmountFormat); }

// The boxes are spread over two form layouts, so each is asked in turn; one that does not hold the
// box answers null. StampaClick() uses the result unchecked, so a box it prints must have its row
// in a form layout.
QLabel* TFormRpCorr::label(const QLineEdit* box) const {
  for (auto* form : findChildren<QFormLayout*>())
    if (auto* l = qobject_cast<QLabel*>(form->labelForField(const_cast<QLineEdit*>(box)))) return l;
  return nullptr;
}

void TFormRpCorr::Refresh() {
  const QDate d = Data->date();
  const DailyTakings t = ReadDailyTakings(d.day(), d.month(), d.year(), parameters_);
  for (int k = 0; k < 6; ++k) Grid->item(k + 1, 1)->setText(Amount(t.payments[k]));
  TotaleIncassi->setText(Amount(t.total));
  IncassoOdierno->setText(Amount(t.income));
  ParzialeLabel->setVisible(t.partialShown);
  Parziale->setVisible(t.partialShown);
  Parziale->setText(Amount(t.partial));
  SaldoIniziale->setText(Amount(t.openingBalance));
  // The enabled state is set before PrelievoChange() runs because that method passes it on when
  // deciding whether "Registra" is shown.
  Prelievo->setEnabled(!t.withdrawalPosted);
  Prelievo->setText(Amount(t.withdrawal));
  // Called outright because setText() sends no textChanged when the text stays the same: two days
  // with equal withdrawals but different balances would otherwise keep the first day's "Restano".
  PrelievoChange();
}

void TFormRpCorr::PrelievoChange() {
  Restano->setText(Amount(RemainingCash(amountOf(SaldoIniziale), amountOf(IncassoOdierno), amountOf(Prelievo))));
  Registra->setVisible(TakingsPostingOffered(Prelievo->text(), Prelievo->isEnabled(), parameters_));
}

void TFormRpCorr::RegistraClick() {
  const QDate d = Data->date();
  const TakingsPosting posting =
      PostDailyTakings(d.day(), d.month(), d.year(), amountOf(IncassoOdierno), amountOf(Prelievo), parameters_);
  // Only a whole posting sets the flag and closes the window; leaving in another way makes run()
  // return false.
  if (posting.whole) {
    posted = true;
    accept();
    return;
  }
  // Nothing of the day was written: the window says which posting failed and stays as it is, the
  // figures typed kept, to post again.
  if (!posting.failed.isEmpty()) core::ShowError(TakingsFailureText(posting, d.toString(QStringLiteral("dd/MM/yyyy"))));
}

void TFormRpCorr::StampaClick() {
  QList<TakingsNote> totals{{QStringLiteral("Totale Incassi"), TotaleIncassi->text()}};
  // isHidden() looks at the box's own flag, so the answer holds even while the window itself is
  // not on screen, as after prepare() alone.
  if (!Parziale->isHidden()) totals.append({QStringLiteral("Parziale"), Parziale->text()});
  QList<TakingsNote> cash;
  for (QLineEdit* box : {SaldoIniziale, IncassoOdierno, Prelievo, Restano})
    cash.append({label(box)->text(), box->text()});
  PrintDailyTakingsGrid(*Grid->model(), TakingsHeadingNotes(), TakingsFooterNotes(totals, CassaContanti->title(), cash),
                        Data->date().toString(QStringLiteral("dd/MM/yyyy")));
}

void TFormRpCorr::prepare(const QDate& date) {
  // The window is reused for the whole run, so the parameters are read afresh and the flag is
  // cleared; otherwise an earlier posting would be reported again.
  parameters_ = RetailParams();
  posted = false;
  // The day is read just below, so the signal that would bring "Visualizza" into view is held
  // back.
  Data->blockSignals(true);
  Data->setDate(date);
  Data->blockSignals(false);
  Visualizza->hide();
  Refresh();
}

bool TFormRpCorr::run() {
  prepare(core::CurrentDate());
  exec();
  return posted;
}

void InstallDailyTakingsForm() {
  static core::FormOnFirstUse<TFormRpCorr> form;  // the window, made at first use and kept for the run
  // This small object is what gets installed, so installing builds no widgets; the window is made
  // when run() is first called.
  struct Lazy : DailyTakingsDialog {
    bool run() override { return form.get()->run(); }
  };
  static Lazy lazy;  // installed once for the run
  InstallDailyTakingsDialog(&lazy);
}

}  // namespace retail
