// TFormCalcIn: the interest calculator window over the logic's ComputeInterest.
#include "utilities/forms/interest_calculator_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/custom_parameters_state.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_edit.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/ui_port.h"
#include "utilities/interest_calculator.h"

namespace utilities {

// The dates come from the shared InterestDates(), the rate and the capitalise flag from
// core::Customisation(); done() writes them back, so the next window opens with the values left in
// this one. The capital comes from the caller and is not kept. The result fields stay empty until
// CalculateClick runs.
TFormCalcIn::TFormCalcIn(const QString& capitalText, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Calcolo degli interessi"));
  InterestCalculatorState& dates = InterestDates();
  // An invalid start date is taken as no period set yet, and both ends become the program's
  // current day. Since dates is a reference, this fills the shared state at once, not at closing.
  if (!dates.from.isValid()) {
    dates.from = QDate(core::TodayYear(), core::TodayMonth(), core::TodayDay());
    dates.to = dates.from;
  }
  Edit_Capitale = new QLineEdit(capitalText, this);
  Edit_Tasso = new QLineEdit(core::FormatNumber(30, true, core::Customisation().InterestRate), this);
  CheckBox_Cap = new QCheckBox(QStringLiteral("capitalizzando gli interessi"), this);
  CheckBox_Cap->setToolTip(
      QStringLiteral("Indica se nel calcolo del totale gli interessi vanno capitalizzati annualmente"));
  CheckBox_Cap->setChecked(core::Customisation().InterestCapitalise);
  Date_Dal = new core::TypedDateEdit(dates.from, this);
  Date_Al = new core::TypedDateEdit(dates.to, this);
  Label_Giorni = new QLabel(this);
  Label_Anni = new QLabel(this);
  Label_Giorni->setMinimumWidth(90);
  Label_Anni->setMinimumWidth(90);
  Edit_Interessi = new QLineEdit(this);
  Edit_Totale = new QLineEdit(this);
  // Result() and the copy buttons hand on these texts as they stand, so typing must not alter a
  // computed figure.
  for (QLineEdit* e : {Edit_Interessi, Edit_Totale}) {
    e->setReadOnly(true);
    e->setStyleSheet(QStringLiteral("background: #F0F0F0"));
  }
  // eventFilter tells the fields apart by pointer, so another field to be reformatted needs both
  // an installation here and a branch there.
  Edit_Capitale->installEventFilter(this);
  Edit_Tasso->installEventFilter(this);

  // The click handler holds the field's pointer by value and reads the text at the click. It
  // therefore copies the latest result and does not depend on this local lambda, which is gone
  // once the constructor returns.
  auto copyOf = [this](QLineEdit* edit) {
    auto* b = new QToolButton(this);
    b->setText(QStringLiteral("Copia"));
    b->setToolTip(QStringLiteral("Copia il risultato negli \"Appunti di windows\""));
    connect(b, &QToolButton::clicked, this, [edit] { core::Ui().setClipboardText(edit->text()); });
    return b;
  };
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Calcolare la quota capitale più interessi per l’importo di"), this), 0, 0,
                  1, 3);
  grid->addWidget(Edit_Capitale, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("applicando un interesse del"), this), 1, 0, 1, 3);
  auto* rate = new QHBoxLayout;
  rate->addWidget(Edit_Tasso);
  rate->addWidget(new QLabel(QStringLiteral(" %  "), this));
  grid->addLayout(rate, 1, 3);
  grid->addWidget(CheckBox_Cap, 2, 0, 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("dalla data"), this), 3, 0);
  grid->addWidget(Date_Dal, 3, 1);
  grid->addWidget(Label_Giorni, 3, 2);
  grid->addWidget(new QLabel(QStringLiteral("alla data"), this), 4, 0);
  grid->addWidget(Date_Al, 4, 1);
  grid->addWidget(Label_Anni, 4, 2);
  grid->addWidget(new QLabel(QStringLiteral("Totale interessi"), this), 5, 0, 1, 2);
  grid->addWidget(Edit_Interessi, 5, 2, 1, 2);
  grid->addWidget(copyOf(Edit_Interessi), 5, 4);
  grid->addWidget(new QLabel(QStringLiteral("Capitale più interessi"), this), 6, 0, 1, 2);
  grid->addWidget(Edit_Totale, 6, 2, 1, 2);
  grid->addWidget(copyOf(Edit_Totale), 6, 4);
  auto* calculate = new QPushButton(QStringLiteral("C a l c o l a"), this);
  core::InvioPresses(*this, *calculate);
  auto* report = new QPushButton(QStringLiteral("Riporta"), this);
  auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
  connect(calculate, &QPushButton::clicked, this, &TFormCalcIn::CalculateClick);
  connect(report, &QPushButton::clicked, this, &TFormCalcIn::ReportClick);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = core::NewButtonRow({calculate}, {report, close});
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid);
  main->addLayout(buttons);
}

// Only this method fills the results: after a change of capital, rate, dates or flag the earlier
// figures stay on show until it runs again. Capital and rate are passed as typed, so reading them
// as numbers is left to ComputeInterest.
void TFormCalcIn::CalculateClick() {
  const InterestResult r = ComputeInterest(
      {Edit_Capitale->text(), Edit_Tasso->text(), Date_Dal->date(), Date_Al->date(), CheckBox_Cap->isChecked()});
  Label_Giorni->setText(r.daysText);
  Label_Anni->setText(r.yearsText);
  Edit_Interessi->setText(r.interestText);
  Edit_Totale->setText(r.totalText);
}

// Closes without calculating, so the caller gets the total left by the last CalculateClick.
void TFormCalcIn::ReportClick() { accept(); }

// The total as formatted text, empty if no calculation has filled it.
QString TFormCalcIn::Result() const { return Edit_Totale->text(); }

// The filter runs before the field handles the event itself. The event then goes on to the base
// class instead of being swallowed, so the field still does its own focus handling.
bool TFormCalcIn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == Edit_Capitale)
      Edit_Capitale->setText(core::ReformatNumberText(Edit_Capitale->text(), core::SystemData().TotalsFormat, false));
    else if (watched == Edit_Tasso)
      Edit_Tasso->setText(core::ReformatNumberText(Edit_Tasso->text(), 30, true));
  }
  return QDialog::eventFilter(watched, event);
}

// Riporta and Chiudi both end here, because QDialog routes accept() and reject() through done();
// the dates, rate and flag are thus kept even when the total is not wanted. The rate is parsed
// back from its text, as the field is the only place the dialog holds it.
void TFormCalcIn::done(int r) {
  InterestDates().from = Date_Dal->date();
  InterestDates().to = Date_Al->date();
  core::CustomisationState& c = core::Customisation();
  c.InterestCapitalise = CheckBox_Cap->isChecked();
  c.InterestRate = core::TextToFloatDef0(Edit_Tasso->text(), 30);
  QDialog::done(r);
}

}  // namespace utilities
