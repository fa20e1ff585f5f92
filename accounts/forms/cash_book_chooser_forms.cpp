// The account and card choosers and the supplier posting rows.
#include "accounts/forms/cash_book_chooser_forms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "accounts/cash_book_choosers.h"
#include "accounts/movement_code_table.h"
#include "core/forms/invio_button.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "entry/forms/cash_book_posting_frame.h"
#include "masters/forms/table_form_widgets.h"

namespace accounts {

namespace cash_book_chooser_forms {

// Position 0 is January, so the month chooser counts from 0 here while its answer counts from 1.
const char* const kMonthNames[12] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                     "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};

// Hands the three buttons back through the references, unconnected: each window wires its own.
// They have no parent until the caller adds the row to the window's layout, and the leading
// stretch keeps them at the right edge.
void AddOkCancelHelp(QBoxLayout& layout, QPushButton*& ok, QPushButton*& cancel, QPushButton*& help) {
  ok = masters::MakePushButton(QStringLiteral("OK"));
  cancel = masters::MakePushButton(QStringLiteral("Annulla"));
  help = masters::MakePushButton(QStringLiteral("Help"));
  layout.addStretch(1);
  for (QPushButton* b : {ok, cancel, help}) layout.addWidget(b);
}

}  // namespace cash_book_chooser_forms

using namespace cash_book_chooser_forms;

// A quick button takes its account and confirms through the window's own OK, with the checks OK makes.
QGroupBox* QuickAccountButtons::build(QPushButton* confirm, QComboBox* combo, const QString& name1,
                                      const QString& name2) {
  // The box is made without a parent, so the caller must put it in a layout, which then owns it.
  // `confirm` and `combo` must already exist when this runs.
  auto* box = new QGroupBox(QStringLiteral(" Tasti di scelta rapidi "));
  auto* grid = new QGridLayout(box);
  JvXPButton_t1 = masters::MakePushButton(QString(), QStringLiteral("Seleziona il conto indicato sul tasto"));
  JvXPButton_t2 = masters::MakePushButton(QString(), QStringLiteral("Seleziona il conto indicato sul tasto"));
  JvXPButton_a1 =
      masters::MakePushButton(QStringLiteral("<"), QStringLiteral("Aggiorna il tasto rapido con il conto attivo"));
  JvXPButton_a2 =
      masters::MakePushButton(QStringLiteral("<"), QStringLiteral("Aggiorna il tasto rapido con il conto attivo"));
  for (QPushButton* b : {JvXPButton_t1, JvXPButton_t2}) b->setMinimumWidth(140);
  grid->addWidget(JvXPButton_t1, 0, 0);
  grid->addWidget(JvXPButton_a1, 0, 1);
  grid->addWidget(JvXPButton_t2, 1, 0);
  grid->addWidget(JvXPButton_a2, 1, 1);
  // Must follow the creation of the buttons, since `show` writes their text and enabled state.
  show(1, name1);
  show(2, name2);
  for (int button = 1; button <= 2; ++button) {
    QPushButton* take = button == 1 ? JvXPButton_t1 : JvXPButton_t2;
    QPushButton* store = button == 1 ? JvXPButton_a1 : JvXPButton_a2;
    // The combo is set before the click because the window's answer reads the account from the
    // combo, not from the quick button. `button` is captured by value, as the loop variable is
    // gone when the click comes.
    QObject::connect(take, &QPushButton::clicked, confirm, [this, button, combo, confirm] {
      combo->setCurrentText(names_[button - 1]);
      confirm->click();
    });
    // Storing changes only the name held here and the button's face; the window stays open, and
    // the new name reaches the caller through `answer()`.
    QObject::connect(store, &QPushButton::clicked, confirm,
                     [this, button, combo] { show(button, combo->currentText()); });
  }
  return box;
}

// `button` is 1 or 2, while `names_` counts from 0. A name that `QuickButtonOf` does not enable is
// kept as an empty string, so the stored name and the button's state always agree.
void QuickAccountButtons::show(int button, const QString& name) {
  const QuickButton q = QuickButtonOf(name);
  names_[button - 1] = q.enabled ? name : QString();
  QPushButton* b = button == 1 ? JvXPButton_t1 : JvXPButton_t2;
  // A key holding no account says so, rather than showing a blank face.
  b->setText(q.enabled ? q.caption : QStringLiteral("(nessun conto)"));
  // A disabled button cannot be clicked, so the handler made in `build` never puts an empty name
  // into the combo.
  b->setEnabled(q.enabled);
}

TFormpScCont::TFormpScCont(const QString& caption, const AccountChooserAnswer& start, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("FormpScCont"));
  setWindowTitle(caption);
  ComboBox1 = new QComboBox;
  ComboBox1->addItems(AccountComboItems(false));
  // The items must be in the list first: a combo that is not editable selects only a text it
  // finds. A starting name missing from the list leaves the first account selected.
  ComboBox1->setCurrentText(start.accountName);
  ComboBox1->setMinimumWidth(200);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Conto Attivo")));
  row->addWidget(ComboBox1, 1);
  auto* buttons = new QHBoxLayout;
  // Called before the quick buttons are built because they need `Button_OK`, although its row is
  // placed last in the window.
  AddOkCancelHelp(*buttons, Button_OK, Button_Ann, Button_Help);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(row);
  outer->addWidget(Quick.build(Button_OK, ComboBox1, start.quickName1, start.quickName2));
  outer->addLayout(buttons);
  connect(Button_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_Ann, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("prima_nota\\scegli_conto.html")); });
  core::InvioPresses(*this, *Button_OK);
}

// The quick names travel with the chosen account, so that the caller can keep any the user
// changed.
AccountChooserAnswer TFormpScCont::answer() const { return {ComboBox1->currentText(), Quick.name(1), Quick.name(2)}; }

// With `withAccount` false only the month and year are asked: the account widgets are still
// created but hidden, the combo stays empty and the answer's account name is empty.
TFormpScSche::TFormpScSche(const QString& caption, bool withAccount, const CardChooserAnswer& start, QWidget* parent)
    : QDialog(parent), withAccount_(withAccount) {
  setObjectName(QStringLiteral("FormpScSche"));
  setWindowTitle(caption);
  RadioGroup1 = new QGroupBox(QStringLiteral(" Mese ... "));
  auto* months = new QGridLayout(RadioGroup1);
  auto* group = new QButtonGroup(this);
  for (int m = 0; m < 12; ++m) {
    Months[m] = new QRadioButton(QLatin1String(kMonthNames[m]));
    group->addButton(Months[m], m);
    // Fills two columns of six downwards: July, with `m` = 6, goes to row 0 of column 1.
    months->addWidget(Months[m], m % 6, m / 6);
  }
  // Brings any starting month into the array: 12 gives index 11, December, while 0 or a negative
  // number becomes 1 and gives January.
  Months[(std::max(start.month, 1) - 1) % 12]->setChecked(true);
  SpinEdit1 = new QSpinBox;
  // The range comes before the value, because a spin box stops at 99 by default and would cut a
  // year such as 2024 down to it.
  SpinEdit1->setRange(1, 9999);
  SpinEdit1->setValue(start.year);
  Button_Prec = masters::MakePushButton(QStringLiteral("Mese Precedente"),
                                        QStringLiteral("Seleziona il mese precedente a quello attivo"));
  Button_Succ = masters::MakePushButton(QStringLiteral("Mese Successivo"),
                                        QStringLiteral("Seleziona il mese successivo a quello attivo"));
  Label_Conto = new QLabel(QStringLiteral("Conto Attivo:"));
  ComboBox1 = new QComboBox;
  ComboBox1->setMinimumWidth(200);
  Label3 = new QLabel(QStringLiteral("Scheda Unica"));
  auto* year = new QHBoxLayout;
  year->addWidget(new QLabel(QStringLiteral("Anno")));
  year->addWidget(SpinEdit1);
  year->addStretch(1);
  auto* side = new QVBoxLayout;
  side->addLayout(year);
  side->addWidget(Button_Prec);
  side->addWidget(Button_Succ);
  side->addWidget(Label3);
  side->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(RadioGroup1, 1);
  top->addLayout(side);
  auto* account = new QHBoxLayout;
  account->addWidget(Label_Conto);
  account->addWidget(ComboBox1, 1);
  auto* buttons = new QHBoxLayout;
  AddOkCancelHelp(*buttons, Button_OK, Button_Ann, Button_Help);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addLayout(account);
  // Built even when it will be hidden, so that `answer()` can still ask for the quick names.
  GroupQuick = Quick.build(Button_OK, ComboBox1, start.quickName1, start.quickName2);
  outer->addWidget(GroupQuick);
  outer->addLayout(buttons);
  // The combo is filled before its signal is connected, so the single-file state is set once by
  // the direct call below rather than during the filling.
  if (withAccount) {
    ComboBox1->addItems(AccountComboItems(false));
    ComboBox1->setCurrentText(start.accountName);
  }
  Label_Conto->setVisible(withAccount);
  ComboBox1->setVisible(withAccount);
  GroupQuick->setVisible(withAccount);
  refreshSingleFile();
  connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { refreshSingleFile(); });
  connect(Button_Prec, &QPushButton::clicked, this, [this] { stepMonth(-1); });
  connect(Button_Succ, &QPushButton::clicked, this, [this] { stepMonth(1); });
  connect(Button_OK, &QPushButton::clicked, this, [this] {
    if (SpinEdit1->value() < 1980)
      core::ShowTranslatedWarning(QStringLiteral("Attenzione! Anno non corretto, precedente al 1980"));
    accept();
  });
  connect(Button_Ann, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("prima_nota\\apri_scheda.html")); });
  core::InvioPressesNothing(*this);  // the year typed, or a month, stays until "OK" opens the card
}

// Gives 1 to 12, and falls back to January if no button is checked.
int TFormpScSche::month() const {
  for (int m = 0; m < 12; ++m)
    if (Months[m]->isChecked()) return m + 1;
  return 1;
}

// Month and year are both read back after the step, so it can cross into another year.
// `StepCardMonth` must leave the month between 1 and 12, as it indexes `Months` directly.
void TFormpScSche::stepMonth(int delta) {
  int m = month(), y = SpinEdit1->value();
  StepCardMonth(m, y, delta);
  Months[m - 1]->setChecked(true);
  SpinEdit1->setValue(y);
}

// Hiding keeps the values: going back to an account with monthly cards shows the month and year
// chosen before.
void TFormpScSche::refreshSingleFile() {
  const bool single = withAccount_ && IsSingleFileAccountName(ComboBox1->currentText());
  Label3->setVisible(single);
  // The list's type is spelled out because the pointers are of different widget classes and no
  // common type would be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup1, SpinEdit1, Button_Prec, Button_Succ})
    w->setVisible(!single);
}

// Month and year are filled in even for a single-file account, whose choice of them is hidden; the
// account name tells the two cases apart.
CardChooserAnswer TFormpScSche::answer() const {
  return {month(), SpinEdit1->value(), ComboBox1->currentText(), Quick.name(1), Quick.name(2)};
}

TFormRegPnot::TFormRegPnot(const SupplierPostingsRequest& request, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormRegPnot"));
  setWindowTitle(QStringLiteral("Registrazione di prima nota associate al fornitore"));
  StaticText1 = new QLabel(QStringLiteral(" Fornitore: ") + request.supplierName);
  // A name made only of blanks counts as no supplier, and the label is hidden.
  StaticText1->setVisible(!request.supplierName.trimmed().isEmpty());
  FrameDatPnco1 = new entry::TFrameDatPnco;
  FrameDatPnco1->InizioFrameDatPnco(request.postings, QString(), AccountComboItems(true),
                                    documents::PostingUse::Purchase);
  FrameDatPnco1->setPaymentLineVisible(false);
  // Unticked as well as hidden, since the user could not see or clear a tick left on the hidden
  // line.
  FrameDatPnco1->CheckBoxes[entry::kFramePayment]->setChecked(false);
  // The tick is taken from state shared between windows, so each opening starts as the last one
  // closed.
  FrameDatPnco1->CheckBox1->setChecked(SupplierPostings().EditingTicked);
  Button_Salva = masters::MakePushButton(QStringLiteral("Salva"));
  Button_Ann = masters::MakePushButton(QStringLiteral("Annulla"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button_Salva);
  buttons->addWidget(Button_Ann);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(StaticText1);
  outer->addWidget(FrameDatPnco1, 1);
  outer->addLayout(buttons);
  // Saving here only closes the window as accepted; the caller then takes the rows from
  // `postings()`.
  connect(Button_Salva, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_Ann, &QPushButton::clicked, this, &QDialog::reject);
  // `finished` comes after both "Salva" and "Annulla", so the tick is remembered even when the
  // postings are discarded.
  connect(this, &QDialog::finished, this,
          [this] { SupplierPostings().EditingTicked = FrameDatPnco1->CheckBox1->isChecked(); });
  core::InvioPresses(*this, *Button_Salva);
}

// Read from the frame at the moment of the call, so it must be asked while the window still
// exists.
QString TFormRegPnot::postings() const { return FrameDatPnco1->FineFrameDatPnco(); }

}  // namespace accounts
