// The document number window.
#include "entry/forms/document_number_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "masters/forms/table_form_widgets.h"

namespace entry {

namespace document_number_form {

// Puts a DocumentNumberDialog on screen: the rules live in that object and the form just carries
// values to and from its view. A user's change goes through act(), which copies the widgets into
// the view, runs the dialog's step and draws the view again. The ready_ flag stops the drawing
// from being taken for further changes. The closing buttons collect the values and end the window
// without a redraw, and the caller finds the outcome in the dialog object.
class NumberWindow : public DocumentNumberWindow {
 public:
  void run(DocumentNumberDialog& dialog) override {
    TFormNumFat form(dialog);
    form.exec();
  }
};

QSpinBox* NumberSpin(int lo, int hi) {
  auto* spin = new QSpinBox;
  // The spin box clamps values to this range, so a view value outside it would be shown changed
  // and come back changed at the next collect().
  spin->setRange(lo, hi);
  spin->setAlignment(Qt::AlignRight);
  QFont font = spin->font();
  font.setPointSize(font.pointSize() + 4);
  font.setBold(true);
  spin->setFont(font);
  spin->setMinimumWidth(120);
  return spin;
}

}  // namespace document_number_form

using namespace document_number_form;

// The dialog is held by reference and has to outlive the form.
TFormNumFat::TFormNumFat(DocumentNumberDialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {
  setObjectName(QStringLiteral("FormNumFat"));
  SpinEdit1 = NumberSpin(0, 99999999);
  SpinEdit2 = NumberSpin(0, 9999);
  RadioGroup1 = new QGroupBox(QStringLiteral(" Bollettario "));
  SeriesButtons = new QButtonGroup(this);
  auto* seriesLayout = new QGridLayout(RadioGroup1);
  const QStringList& items = dialog_.view.seriesItems;
  // Half the items, rounded up, but a column is filled to at least 6 before the next begins. 5
  // items make one column; 8 items put the seventh at the top of the second; 14 items make two
  // columns of 7.
  const int rows = (int(items.size()) + 1) / 2;
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i]);
    // The button's id is its index in the list, which lets collect() and render() use it directly
    // as seriesIndex.
    SeriesButtons->addButton(b, i);
    seriesLayout->addWidget(b, rows > 0 ? i % qMax(rows, 6) : 0, i / qMax(rows, 6));
  }
  Button1_def = masters::MakePushButton(QStringLiteral("Default"),
                                        QStringLiteral("Rende predefinito il bollettario selezionato"));
  CheckBox_Mod = new QCheckBox(QStringLiteral("cambia N."));
  BitBtn3 = masters::MakePushButton(QStringLiteral("Aggiorna numero progressivo"));
  CheckBox2 = new QCheckBox(QStringLiteral("Effettuare più inserimenti in successione"));
  CheckBox1 = new QCheckBox;
  CheckBox3 = new QCheckBox;
  Label3_VisCli = new QLabel;
  Label3_VisCli->setStyleSheet(QStringLiteral("color: #0000FF; font-weight: bold"));
  Label4 = new QLabel;
  Label_NomeDoc = new QLabel;
  Label_agg = new QLabel(kPostedWarning);
  Label_agg->setWordWrap(true);
  Label_agg->setStyleSheet(QStringLiteral("color: #FF0000"));
  BitBtn1 = masters::MakePushButton(QStringLiteral("Inserisci"));
  BitBtn2 = masters::MakePushButton(QStringLiteral("Annulla"));
  BitBtn4 = masters::MakePushButton(QStringLiteral("Help"));
  Button_CancAgg = masters::MakePushButton(QStringLiteral("Cancella  Aggiornamenti"));
  Button_Rapido = masters::MakePushButton(QStringLiteral("Rapido"));
  core::InvioPresses(*this, *BitBtn1);

  auto* numbers = new QGridLayout;
  numbers->addWidget(new QLabel(QStringLiteral("N. progressivo ")), 0, 0);
  numbers->addWidget(SpinEdit1, 0, 1);
  numbers->addWidget(CheckBox_Mod, 0, 2);
  numbers->addWidget(new QLabel(QStringLiteral("Anno ")), 1, 0);
  numbers->addWidget(SpinEdit2, 1, 1);
  numbers->addWidget(BitBtn3, 2, 1, 1, 2);
  auto* left = new QVBoxLayout;
  left->addLayout(numbers);
  left->addWidget(Label4);
  left->addWidget(Label3_VisCli);
  left->addWidget(Label_NomeDoc);
  left->addWidget(Label_agg);
  left->addWidget(CheckBox2);
  left->addWidget(CheckBox1);
  left->addWidget(CheckBox3);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(RadioGroup1);
  right->addWidget(Button1_def);
  right->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addLayout(right);
  auto* buttons = core::NewButtonRow({BitBtn4, Button_CancAgg, Button_Rapido}, {BitBtn1, BitBtn2});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);
  setMinimumWidth(560);

  // valueChanged also fires when render() sets the value, which is why act() needs its guard. The
  // clicked and idClicked signals below come from the user alone.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { act([this] { dialog_.refresh(); }); });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { act([this] { dialog_.seriesOrYearChanged(); }); });
  connect(SeriesButtons, &QButtonGroup::idClicked, this, [this] { act([this] { dialog_.seriesOrYearChanged(); }); });
  connect(CheckBox_Mod, &QCheckBox::clicked, this, [this] { act([this] { dialog_.changeNumberClicked(); }); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { act([this] { dialog_.repeatClicked(); }); });
  // CheckBox1 has no handler of its own: its state reaches the view at the next collect().
  connect(CheckBox3, &QCheckBox::clicked, this, [this] { act([this] { dialog_.refresh(); }); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { act([this] { dialog_.updateCounterClicked(); }); });
  connect(Button1_def, &QPushButton::clicked, this, [this] { act([this] { dialog_.defaultClicked(); }); });
  connect(Button_CancAgg, &QPushButton::clicked, this, [this] { act([this] { dialog_.cancelUpdatesClicked(); }); });
  // Help bypasses act(), so it neither updates the view nor redraws the window.
  connect(BitBtn4, &QPushButton::clicked, this, [this] { dialog_.helpClicked(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    // Collected first, so that the dialog's step works on the values on screen. The window then
    // closes whatever the step did, so conditions for confirming have to show in okEnabled
    // beforehand.
    collect();
    dialog_.okClicked();
    accept();
  });
  connect(Button_Rapido, &QPushButton::clicked, this, [this] {
    collect();
    dialog_.quickClicked();
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    // Cancelling by this button still leaves the typed values in the view; closing with Esc goes
    // straight to reject() and leaves the view as it last was.
    collect();
    reject();
  });
  // The signals are already connected, so the first drawing runs with ready_ still false;
  // otherwise setting the first value would call a step before the window is filled.
  render();
  ready_ = true;
}

// The one path for a change made while the window stays open. The order matters: the step has to
// see the current widgets, and the redraw has to follow whatever the step changed in the view.
template <class Step>
void TFormNumFat::act(Step step) {
  if (!ready_) return;
  collect();
  step();
  render();
}

void TFormNumFat::collect() {
  NumberDialogView& v = dialog_.view;
  v.number = SpinEdit1->value();
  v.year = SpinEdit2->value();
  // checkedId() is -1 while no button is checked; the view then keeps its former index.
  if (SeriesButtons->checkedId() >= 0) v.seriesIndex = SeriesButtons->checkedId();
  v.changeNumber = CheckBox_Mod->isChecked();
  v.repeat = CheckBox2->isChecked();
  v.sameParty = CheckBox1->isChecked();
  v.showAnyway = CheckBox3->isChecked();
}

void TFormNumFat::render() {
  // The former state is put back at the end, so a drawing within the constructor leaves the form
  // not ready and one within act() leaves it ready. Without the pause, setting the number from 12
  // to 57 would start collect() halfway, writing the old year and boxes still on screen over the
  // new view.
  const bool wasReady = ready_;
  ready_ = false;
  const NumberDialogView& v = dialog_.view;
  setWindowTitle(v.caption);
  SpinEdit1->setValue(v.number);
  SpinEdit1->setEnabled(v.numberEnabled);
  SpinEdit2->setValue(v.year);
  // An index with no button, as with an empty list, gives null, and the choice on screen stays as
  // it is.
  if (QAbstractButton* b = SeriesButtons->button(v.seriesIndex)) b->setChecked(true);
  RadioGroup1->setVisible(v.seriesVisible);
  Button1_def->setVisible(v.seriesVisible);
  CheckBox_Mod->setVisible(v.changeNumberVisible);
  CheckBox_Mod->setChecked(v.changeNumber);
  BitBtn3->setVisible(v.updateCounterVisible);
  CheckBox2->setVisible(v.repeatVisible);
  CheckBox2->setChecked(v.repeat);
  CheckBox1->setText(v.samePartyCaption);
  CheckBox1->setVisible(v.samePartyVisible);
  CheckBox1->setChecked(v.sameParty);
  CheckBox3->setText(v.showAnywayCaption);
  CheckBox3->setVisible(v.showAnywayVisible);
  CheckBox3->setChecked(v.showAnyway);
  Label3_VisCli->setText(v.partyName);
  Label4->setText(v.dateLabel);
  Label4->setVisible(v.dateLabelVisible);
  // The empty style clears the colour left by an earlier drawing, as the label is reused.
  Label4->setStyleSheet(v.dateLabelIsPrevious ? QStringLiteral("color: #800000") : QString());
  Label_NomeDoc->setText(v.documentName);
  Label_agg->setVisible(v.postedWarningVisible);
  Button_CancAgg->setVisible(v.cancelUpdatesVisible);
  Button_CancAgg->setEnabled(v.cancelUpdatesEnabled);
  Button_Rapido->setVisible(v.quickVisible);
  BitBtn1->setText(v.okCaption);
  BitBtn1->setToolTip(v.okHint);
  BitBtn1->setEnabled(v.okEnabled);
  ready_ = wasReady;
}

void InstallDocumentNumberForm() {
  // One object serves all openings and keeps nothing between them; the form is built anew in
  // run(). It is static so that the installed pointer stays valid.
  static NumberWindow window;  // the window, installed once for the run
  InstallDocumentNumberWindow(&window);
}

}  // namespace entry
