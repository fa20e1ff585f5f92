// The line mark window.
#include "entry/forms/line_marks_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "masters/forms/table_form_widgets.h"

namespace entry {

namespace line_marks_form {

// Lets the user mark the active line as left out of prints, of transfers or of both, and for which
// kinds. The form is filled once from a LineMarkChoice; from then on the controls hold the state,
// and choice reads them both for the result and for deciding what is visible. Each click on a mark
// or a radio button runs ApplyVisibility again, which leaves the decision to LineMarkVisibilityOf.
// The caller's choice is replaced only after "OK".
class Window : public LineMarkWindow {
 public:
  bool run(LineMarkChoice& choice) override {
    TFormStTrasf form(choice);
    if (form.exec() != QDialog::Accepted) return false;
    choice = form.choice();
    return true;
  }
};

}  // namespace line_marks_form

TFormStTrasf::TFormStTrasf(const LineMarkChoice& choice, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormStTrasf"));
  setWindowTitle(QStringLiteral("Contrassegna riga attiva del dettaglio"));
  Label1 = new QLabel(QStringLiteral("Selezionare le azioni da contrassegnare sulla riga dettaglio attiva"));
  CheckBox_NoSt = new QCheckBox(QStringLiteral("NON Stampare"));
  CheckBox_NoTr = new QCheckBox(QStringLiteral("NON Trasferire"));
  GroupBox1 = new QGroupBox;
  RadioButton1_Tutti = new QRadioButton(QStringLiteral("tutti"));
  RadioButton2_Sel = new QRadioButton(QStringLiteral("selezionati"));
  auto* group = new QVBoxLayout(GroupBox1);
  auto* radios = core::NewButtonRow({RadioButton1_Tutti, RadioButton2_Sel});
  group->addLayout(radios);
  auto* kinds = new QHBoxLayout;
  const std::array<QString, 4> captions = LineMarkKindCaptions();
  // One index ties the caption, the box and choice.kinds together, here and in choice(); changing
  // the order in one place would put the ticks on other kinds.
  for (std::size_t k = 0; k < KindBoxes.size(); ++k) {
    KindBoxes[k] = new QCheckBox(captions[k]);
    KindBoxes[k]->setChecked(choice.kinds[k]);
    kinds->addWidget(KindBoxes[k]);
  }
  kinds->addStretch(1);
  group->addLayout(kinds);
  BitBtn1 = masters::MakePushButton(QStringLiteral("OK"));
  BitBtn2 = masters::MakePushButton(QStringLiteral("Annulla"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  auto* marks = core::NewButtonRow({CheckBox_NoSt, CheckBox_NoTr});
  layout->addLayout(marks);
  layout->addWidget(GroupBox1);
  layout->addStretch(1);
  auto* buttons = core::NewButtonRow({}, {BitBtn1, BitBtn2});
  layout->addLayout(buttons);

  CheckBox_NoSt->setChecked(choice.noPrint);
  CheckBox_NoTr->setChecked(choice.noTransfer);
  (choice.selected ? RadioButton2_Sel : RadioButton1_Tutti)->setChecked(true);
  // setChecked does not emit clicked, so the first state has to be applied by hand, after all the
  // boxes and buttons have their values.
  ApplyVisibility();
  for (QAbstractButton* b :
       {static_cast<QAbstractButton*>(CheckBox_NoSt), static_cast<QAbstractButton*>(CheckBox_NoTr),
        static_cast<QAbstractButton*>(RadioButton1_Tutti), static_cast<QAbstractButton*>(RadioButton2_Sel)})
    connect(b, &QAbstractButton::clicked, this, [this] { ApplyVisibility(); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumWidth(520);
  core::InvioPressesNothing(*this);  // only "OK" writes the mark into the line
}

LineMarkChoice TFormStTrasf::choice() const {
  LineMarkChoice c;
  c.noPrint = CheckBox_NoSt->isChecked();
  c.noTransfer = CheckBox_NoTr->isChecked();
  // The two radio buttons share GroupBox1 as parent and exclude each other, so one of them is
  // enough to read.
  c.selected = RadioButton2_Sel->isChecked();
  // Hidden boxes are read too: ticks made under "selezionati" are still returned after a change to
  // "tutti", with selected false.
  for (std::size_t k = 0; k < KindBoxes.size(); ++k) c.kinds[k] = KindBoxes[k]->isChecked();
  return c;
}

void TFormStTrasf::ApplyVisibility() {
  const LineMarkVisibility v = LineMarkVisibilityOf(choice());
  GroupBox1->setVisible(v.groupVisible);
  RadioButton1_Tutti->setVisible(v.groupVisible);
  GroupBox1->setTitle(v.groupCaption);
  // The boxes are only hidden, not cleared, so their ticks come back when the kinds are shown
  // again.
  for (QCheckBox* box : KindBoxes) box->setVisible(v.kindsVisible);
}

void InstallLineMarkForm() {
  static line_marks_form::Window window;  // the window, installed once for the run
  InstallLineMarkWindow(&window);
}

}  // namespace entry
