// TFormTestAgg: the update check's dialog.
#include "setup/forms/update_check_form.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "setup/setup_services.h"

namespace setup {

// Shows one dialog where the user can run the update check at once and choose whether to be
// reminded, and after how many days. InstallUpdateCheckForm registers a callback that fills the
// form from the caller's values, runs it and copies Values() back into them. The start button runs
// the check, keeps its result in answer_ and closes the dialog; with any other way of closing,
// answer_ stays false.
TFormTestAgg::TFormTestAgg(const UpdateDialogValues& values, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Controllo Aggiornamenti"));
  auto* title = new QLabel(QStringLiteral("Verifica disponibilità aggiornamenti gratuiti"), this);
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  title->setFont(bold);
  CheckBox1 = new QCheckBox(QStringLiteral("Visualizzare questa finestra periodicamente  ..."), this);
  LabelEvery = new QLabel(QStringLiteral("precisamente ogni "), this);
  JvSpinEdit1 = new QDoubleSpinBox(this);
  JvSpinEdit1->setDecimals(0);
  // The range stands before setValue, which clamps to it: an interval of 0 is shown as 1.
  JvSpinEdit1->setRange(1, 999);
  LabelDays = new QLabel(QStringLiteral("giorni "), this);
  ButtonStart = new QPushButton(QStringLiteral("Avvia verifica"), this);
  ButtonClose = new QPushButton(QStringLiteral("Chiudi"), this);
  CheckBox1->setChecked(values.periodic);
  JvSpinEdit1->setValue(values.intervalDays);
  connect(CheckBox1, &QCheckBox::toggled, this, &TFormTestAgg::ShowInterval);
  connect(ButtonStart, &QPushButton::clicked, this, [this] {
    answer_ = RunUpdateCheck(GetExecutableDateText());
    accept();
  });
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);

  auto* interval = new QHBoxLayout;
  interval->addSpacing(24);
  interval->addWidget(LabelEvery);
  interval->addWidget(JvSpinEdit1);
  interval->addWidget(LabelDays);
  interval->addStretch();
  auto* buttons = core::NewButtonRow({}, {ButtonStart, ButtonClose});
  auto* main = new QVBoxLayout(this);
  main->addWidget(title);
  main->addSpacing(8);
  main->addWidget(new QLabel(QStringLiteral("Invitiamo i clienti ad aggiornare periodicamente il programma"), this));
  main->addWidget(new QLabel(QStringLiteral("che cresce e migliora anche grazie ai loro suggerimenti"), this));
  main->addSpacing(8);
  main->addWidget(CheckBox1);
  main->addLayout(interval);
  main->addSpacing(8);
  main->addLayout(buttons);
  // toggled fires on a change alone and was connected after setChecked, so the first state of the
  // day fields is set by hand.
  ShowInterval(values.periodic);
  core::InvioPressesNothing(*this);
}

void TFormTestAgg::ShowInterval(bool shown) {
  LabelEvery->setVisible(shown);
  JvSpinEdit1->setVisible(shown);
  LabelDays->setVisible(shown);
}

UpdateDialogValues TFormTestAgg::Values() const { return {CheckBox1->isChecked(), JvSpinEdit1->value(), answer_}; }

void InstallUpdateCheckForm() {
  SetUpdateDialogWindow([](UpdateDialogValues& values) {
    TFormTestAgg form(values);
    form.exec();
    // The result of exec() is not looked at: tick and interval are handed back even when the
    // dialog is closed with "Chiudi".
    values = form.Values();
  });
}

}  // namespace setup
