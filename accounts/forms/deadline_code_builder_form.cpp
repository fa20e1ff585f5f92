// The payment-terms code builder window.
#include "accounts/forms/deadline_code_builder_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_edit.h"
#include "core/help_window.h"
#include "core/packed_date.h"
#include "core/reference_date.h"
#include "masters/forms/table_form_widgets.h"

namespace accounts {

// The widgets are made without a parent and pass to the dialog through the layouts, while the two
// button groups, which no layout holds, are given `this` as owner. The signals are connected last,
// so the starting values set here run none of the refresh code.
TFormCreaCodScad::TFormCreaCodScad(const QString& initialText, bool allowTransfer, QWidget* parent)
    : QDialog(parent), initialText_(initialText), allowTransfer_(allowTransfer) {
  setObjectName(QStringLiteral("FormCreaCodScad"));
  setWindowTitle(QStringLiteral("Crea codice scadenze"));
  Radio_Con = new QRadioButton(QStringLiteral("Con scadenza"));
  Radio_Nessuna = new QRadioButton(QStringLiteral("Nessuna scadenza"));
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(Radio_Con);
  kinds->addButton(Radio_Nessuna);
  Radio_Con->setChecked(true);
  Group_Scelte = new QGroupBox;
  Spin_Rate = new QSpinBox;
  Spin_Rate->setRange(0, 90);
  Spin_Rate->setValue(1);
  auto* base = new QGroupBox(QStringLiteral(" Decorrenza "));
  auto* baseBox = new QHBoxLayout(base);
  auto* bases = new QButtonGroup(this);
  const char* baseNames[3] = {"data fattura", "fine mese", "15 del mese"};
  for (int i = 0; i < 3; ++i) {
    Radio_Base[i] = new QRadioButton(QLatin1String(baseNames[i]));
    bases->addButton(Radio_Base[i], i);
    baseBox->addWidget(Radio_Base[i]);
  }
  Radio_Base[0]->setChecked(true);
  Combo_Giorni = new QComboBox;
  // Only the position in this list reaches the code, through stepIndex: 30 is 0, 45 is 1 and 150
  // is 8. Adding or reordering entries therefore changes what a composed code means.
  for (const int days : {30, 45, 60, 75, 90, 105, 120, 135, 150}) Combo_Giorni->addItem(QString::number(days));
  Combo_Salta = new QComboBox;
  // Here too the position is what counts, and it equals the number of leading instalments skipped:
  // "nessuna" is 0 and "1+2 (es. 90)" is 2.
  Combo_Salta->addItems({QStringLiteral("nessuna"), QStringLiteral("1 (es. 60)"), QStringLiteral("1+2 (es. 90)"),
                         QStringLiteral("1+2+3 (es. 120)"), QStringLiteral("1+...+4 (es. 150)"),
                         QStringLiteral("1+...+5 (es. 180)"), QStringLiteral("1+...+6 (es. 210)"),
                         QStringLiteral("1+...+7 (es. 240)")});
  Spin_Agg = new QSpinBox;
  Spin_Agg->setRange(0, 15);
  CheckBox_Ant = new QCheckBox(QStringLiteral("Anticipate"));
  auto* choices = new QGridLayout(Group_Scelte);
  choices->addWidget(new QLabel(QStringLiteral("Numero di rate")), 0, 0);
  choices->addWidget(Spin_Rate, 0, 1);
  choices->addWidget(base, 1, 0, 1, 2);
  core::AddLabelledRows(*choices, {{QStringLiteral(" Rata di giorni: "), Combo_Giorni},
                                   {QStringLiteral(" Saltare le rate "), Combo_Salta},
                                   {QStringLiteral("Giorni aggiuntivi su ogni rata "), Spin_Agg}});
  // Row 5 leaves rows 2 to 4 to the three labelled rows above.
  choices->addWidget(CheckBox_Ant, 5, 0);
  Edit_Cod = new QLineEdit;
  Edit_Cod->setToolTip(QStringLiteral("Codice Scadenza"));
  Group_Prova = new QGroupBox(QStringLiteral(" Prova "));
  Edit_Data = new core::TypedDateEdit;
  Label_Scad = new QLabel;
  Label_Scad->setWordWrap(true);
  auto* test = new QGridLayout(Group_Prova);
  test->addWidget(new QLabel(QStringLiteral("dalla data")), 0, 0);
  test->addWidget(Edit_Data, 0, 1);
  test->addWidget(new QLabel(QStringLiteral("vengono generate le seguenti scadenze:")), 1, 0, 1, 2);
  test->addWidget(Label_Scad, 2, 0, 1, 2);
  Button_Calcola = masters::MakePushButton(QStringLiteral("Calcola"));
  Button_Riporta = masters::MakePushButton(QStringLiteral("Riporta"));
  Button_Fine = masters::MakePushButton(QStringLiteral("Fine"));
  Button_Help = masters::MakePushButton(QStringLiteral("Help"));
  auto* kindRow = core::NewButtonRow({Radio_Con, Radio_Nessuna});
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(Button_Calcola);
  codeRow->addWidget(new QLabel(QStringLiteral("cod.")));
  codeRow->addWidget(Edit_Cod, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {Button_Riporta, Button_Fine, Button_Help}) buttons->addWidget(b);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(kindRow);
  outer->addWidget(Group_Scelte);
  outer->addLayout(codeRow);
  outer->addWidget(Group_Prova);
  outer->addLayout(buttons);
  // Sets the opening state by hand, as nothing is connected yet: the code box is empty, so
  // "Riporta" and the test box start hidden.
  refreshVisibility();
  connect(Radio_Con, &QRadioButton::toggled, this, [this] { refreshVisibility(); });
  // textChanged also fires for the setText() in compute(), so the first calculated code brings up
  // the test box just as a typed one does.
  connect(Edit_Cod, &QLineEdit::textChanged, this, [this] { refreshVisibility(); });
  connect(Edit_Data, &core::TypedDateEdit::dateChanged, this, [this] { refreshTest(); });
  connect(Button_Calcola, &QPushButton::clicked, this, [this] { compute(); });
  connect(Button_Riporta, &QPushButton::clicked, this, [this] {
    // Set before the window closes, because codeText() looks at this flag and not at the dialog's
    // result.
    transferred_ = true;
    accept();
  });
  connect(Button_Fine, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("utilita\\codici_scadenze.html")); });
  core::InvioPresses(*this, *Button_Calcola);
}

DeadlineCodeChoices TFormCreaCodScad::choices() const {
  DeadlineCodeChoices c;
  c.noDeadline = Radio_Nessuna->isChecked();
  c.instalments = Spin_Rate->value();
  // 0 is the invoice date, 1 the end of the month and 2 the 15th; 0 is also the fallback.
  c.baseDay = Radio_Base[1]->isChecked() ? 1 : Radio_Base[2]->isChecked() ? 2 : 0;
  c.stepIndex = Combo_Giorni->currentIndex();
  c.skipIndex = Combo_Salta->currentIndex();
  c.extraDays = Spin_Agg->value();
  c.advance = CheckBox_Ant->isChecked();
  return c;
}

// The code is kept as a number in lastCode_ besides being written to the box, so later edits of
// the box leave the test on the calculated code. refreshTest() has to be called here because a
// change of the box's text refreshes only the visibility.
void TFormCreaCodScad::compute() {
  lastCode_ = ComposeDeadlineCode(choices());
  Edit_Cod->setText(QString::number(lastCode_));
  refreshTest();
}

void TFormCreaCodScad::refreshTest() {
  // The test follows the last composed code (0 at opening, a code like any other: one instalment
  // on the test date), not a code typed into the box.
  Label_Scad->setText(DeadlineCodeTestLine(lastCode_, Edit_Data->packedDate()));
}

// Hiding the choices does not reset them: with "Nessuna scadenza" ticked, choices() still returns
// the instalments and days last set, next to noDeadline. A code box holding only blanks counts as
// empty.
void TFormCreaCodScad::refreshVisibility() {
  Group_Scelte->setVisible(Radio_Con->isChecked());
  const bool filled = !Edit_Cod->text().trimmed().isEmpty();
  Button_Riporta->setVisible(allowTransfer_ && filled);
  Group_Prova->setVisible(filled);
}

// Without "Riporta" the caller gets its own text back: opened with "12", calculated to another
// code and closed with "Fine", the window still returns "12". After "Riporta" the box's text is
// returned as it stands, typed changes and outer blanks included.
QString TFormCreaCodScad::codeText() const { return allowTransfer_ && transferred_ ? Edit_Cod->text() : initialText_; }

}  // namespace accounts
