// The "Assegna Totale" window.
#include "entry/forms/assign_total_form.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "masters/forms/table_form_widgets.h"
#include "storage/archive_tool_hooks.h"

namespace entry {

namespace assign_total_form {

// Lets the user type, round or calculate a wanted total and choose how it is to be applied; the
// dialog itself changes no document row. An AssignTotalView carries everything in and out: the
// constructor fills the controls from it, and view() writes them back into the dialog's own copy.
// The buttons for restoring and calculating work on that copy first and then refresh the field,
// while typing and rounding change just the field until view() is called.
class Window : public AssignTotalWindow {
 public:
  // The view is overwritten on "Annulla" too, so the caller has to go by the returned value before
  // using it.
  bool run(AssignTotalView& view) override {
    TFormLegTot form(view);
    const bool ok = form.exec() == QDialog::Accepted;
    view = form.view();
    return ok;
  }
};

}  // namespace assign_total_form

TFormLegTot::TFormLegTot(const AssignTotalView& view, QWidget* parent) : QDialog(parent), view_(view) {
  setObjectName(QStringLiteral("FormLegTot"));
  setWindowTitle(view.caption);
  Label1 = new QLabel(view.label);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Edit1 = new QLineEdit(view.totalText);
  Edit1->setAlignment(Qt::AlignRight);
  Edit1->setFont(bold);
  Edit1->setMinimumWidth(160);
  RadioGroup1 = core::NewRadioGroup(QStringLiteral(" Modifica solo ... "),
                                    {QStringLiteral("la riga attuale"), QStringLiteral("tutte le righe")},
                                    RadioGroup1Buttons, this);
  RadioGroup2 =
      core::NewRadioGroup(QStringLiteral(" Modifica ... "), {QStringLiteral("il prezzo"), QStringLiteral("lo sconto")},
                          RadioGroup2Buttons, this);
  CheckBox_ScPiu = new QCheckBox(QStringLiteral("10+5..."));
  CheckBox_ScPiu->setToolTip(
      QStringLiteral("Indica se si vuole lo sconto con numeri interi (30+10+5) oppure con i decimali (40,15)"));
  Label3 = new QLabel(QStringLiteral("E' attivo l'arrotondamento di un centesimo sull'imposta"));
  Button_Ripristina =
      masters::MakePushButton(QStringLiteral("Ripristina"), QStringLiteral("Ripristina il totale iniziale"));
  Button_Calc = masters::MakePushButton(QStringLiteral("Calcolatrice"), QStringLiteral("Visualizza la calcolatrice"));
  BitBtn1 = masters::MakePushButton(QStringLiteral("OK"));
  BitBtn2 = masters::MakePushButton(QStringLiteral("Annulla"));

  // Controls created above without a parent become children of the dialog through this layout and
  // the ones nested in it, and are destroyed with it.
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(Label1);
  top->addWidget(Edit1, 1);
  layout->addLayout(top);
  auto* groups = new QHBoxLayout;
  groups->addWidget(RadioGroup1);
  auto* priceBox = new QVBoxLayout;
  priceBox->addWidget(RadioGroup2);
  priceBox->addWidget(CheckBox_ScPiu);
  groups->addLayout(priceBox);
  layout->addLayout(groups);
  auto* rounding = new QGridLayout;
  rounding->addWidget(new QLabel(QStringLiteral("Togli:")), 0, 0);
  rounding->addWidget(new QLabel(QStringLiteral("Arrotonda:")), 1, 0);
  // Fills two rows of three beside the captions in column 0: button 4 goes to row 1, column 2. The
  // order of kTotalRoundingButtons therefore decides which buttons stand beside "Togli:" and which
  // beside "Arrotonda:".
  for (std::size_t n = 0; n < RoundingButtons.size(); ++n) {
    const TotalRoundingButton& b = kTotalRoundingButtons[n];
    RoundingButtons[n] = masters::MakePushButton(QString::fromUtf8(b.caption), QString::fromUtf8(b.hint));
    rounding->addWidget(RoundingButtons[n], int(n / 3), int(n % 3) + 1);
    connect(RoundingButtons[n], &QPushButton::clicked, this, [this, r = b.rounding] { RoundingClick(r); });
  }
  layout->addLayout(rounding);
  layout->addWidget(Label3);
  auto* buttons = core::NewButtonRow({Button_Ripristina, Button_Calc}, {BitBtn1, BitBtn2});
  layout->addLayout(buttons);

  RadioGroup1->setVisible(view.scopeVisible);
  RadioGroup1->setEnabled(view.scopeEnabled);
  RadioGroup1Buttons->button(view.allRows ? 1 : 0)->setChecked(true);
  // The ids follow the order of the captions, so price is 0 and discount 1, the reverse of the
  // byPrice flag; view() reads them back the same way.
  RadioGroup2Buttons->button(view.byPrice ? 0 : 1)->setChecked(true);
  CheckBox_ScPiu->setChecked(view.integerDiscounts);
  Label3->setVisible(view.vatNoteVisible);
  // The buttons were set before the signal is connected, so the first state of the box has to be
  // applied by hand.
  showDiscountBox();
  connect(RadioGroup2Buttons, &QButtonGroup::idClicked, this, [this] { showDiscountBox(); });
  // Fires when the field loses the focus or Enter is pressed, not at each key.
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
  connect(Button_Ripristina, &QPushButton::clicked, this, [this] { Button_RipristinaClick(); });
  connect(Button_Calc, &QPushButton::clicked, this, [this] { Button_CalcClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  Edit1->setFocus();
  core::InvioPresses(*this, *BitBtn1);
}

// The box only matters for a discount; while hidden it keeps its tick, which view() still returns.
void TFormLegTot::showDiscountBox() { CheckBox_ScPiu->setVisible(RadioGroup2Buttons->checkedId() == 1); }

// Fields without a control here, such as currentTotal, come back as they are in the dialog's copy.
AssignTotalView TFormLegTot::view() {
  view_.totalText = Edit1->text();
  view_.allRows = RadioGroup1Buttons->checkedId() == 1;
  view_.byPrice = RadioGroup2Buttons->checkedId() != 1;
  view_.integerDiscounts = CheckBox_ScPiu->isChecked();
  return view_;
}

// Rounds the current total held in the view, not the text in the field, so a click does not build
// on the text left by the previous one.
void TFormLegTot::RoundingClick(TotalRounding rounding) {
  Edit1->setText(TotalRoundingText(rounding, view_.currentTotal));
}

void TFormLegTot::Button_RipristinaClick() {
  // The helper works on the view, and the field is then rewritten from it.
  RestoreInitialTotal(view_);
  Edit1->setText(view_.totalText);
}

void TFormLegTot::Button_CalcClick() {
  QString result;
  // The calculator opens on the text as typed so far; its result reaches the field through the
  // view.
  storage::OpenCalculator(Edit1->text(), true, result);
  TakeCalculatorResult(view_, result);
  Edit1->setText(view_.totalText);
}

void TFormLegTot::Edit1Exit() {
  QString text = Edit1->text();
  // The field is written only if the text was changed. Setting it from code does not raise
  // editingFinished, so this slot is not called again.
  if (RewriteAssignedTotalText(text)) Edit1->setText(text);
}

void InstallAssignTotalForm() {
  // Static because the installer is given its address, which must stay valid after this function
  // returns; the dialog is built anew at each run.
  static assign_total_form::Window window;  // the window, installed once for the run
  InstallAssignTotalWindow(&window);
}

}  // namespace entry
