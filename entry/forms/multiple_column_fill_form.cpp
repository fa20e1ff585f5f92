// The multiple column fill window.
#include "entry/forms/multiple_column_fill_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "masters/forms/table_form_widgets.h"

namespace entry {

namespace multiple_column_fill_form {

class Window : public MultiFillWindow {
 public:
  bool run(MultiFillView& view) override {
    TFormInsCol form(view);
    const bool ok = form.exec() == QDialog::Accepted;
    view = form.view();
    return ok;
  }
};

}  // namespace multiple_column_fill_form

TFormInsCol::TFormInsCol(const MultiFillView& view, QWidget* parent) : QDialog(parent), view_(view) {
  setObjectName(QStringLiteral("FormInsCol"));
  setWindowTitle(view.caption);
  Memo1 = new QPlainTextEdit(view.lines);
  RadioGroup2 = core::NewRadioGroup(QStringLiteral(" Per ogni riga considerare "), MultiFillPartItems(),
                                    RadioGroup2Buttons, this);
  Label12 = new QLabel(QStringLiteral("Prefisso"));
  Edit3 = new QLineEdit(view.prefix);
  Label15 = new QLabel;
  Edit4 = new QLineEdit(view.separator);
  CheckBox_sp = new QCheckBox(QStringLiteral("Inserire spazio"));
  CheckBox_sp->setToolTip(QStringLiteral("Indica se inserire uno spazio fra prefisso/suffisso e campo"));
  CheckBox_sp->setChecked(view.insertSpace);
  Panel_Qta = new QFrame;
  CheckBox_Qta = new QCheckBox(QStringLiteral("Eliminare le righe del dettaglio con la Quantit\u00e0 uguale a zero"));
  (new QHBoxLayout(Panel_Qta))->addWidget(CheckBox_Qta);
  BitBtn1 = masters::MakePushButton(QStringLiteral("OK"));
  BitBtn2 = masters::MakePushButton(QStringLiteral("Annulla"));

  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  body->addWidget(Memo1, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(RadioGroup2);
  auto* texts = new QGridLayout;
  texts->addWidget(Label12, 0, 0);
  texts->addWidget(Edit3, 0, 1);
  texts->addWidget(Label15, 1, 0);
  texts->addWidget(Edit4, 1, 1);
  texts->addWidget(CheckBox_sp, 2, 1);
  right->addLayout(texts);
  right->addStretch(1);
  body->addLayout(right);
  layout->addLayout(body, 1);
  layout->addWidget(Panel_Qta);
  auto* buttons = core::NewButtonRow({}, {BitBtn1, BitBtn2});
  layout->addLayout(buttons);

  Panel_Qta->setVisible(view.quantityColumn);
  CheckBox_Qta->setChecked(view.deleteZeroQuantity);
  if (QAbstractButton* b = RadioGroup2Buttons->button(view.part)) b->setChecked(true);
  RadioGroup2Click();
  if (view.lines.isEmpty()) {
    const QString pasted = QApplication::clipboard()->text();
    if (!pasted.isEmpty()) Memo1->setPlainText(pasted);
  }
  connect(RadioGroup2Buttons, &QButtonGroup::idClicked, this, [this] { RadioGroup2Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  Memo1->setFocus();
  resize(620, 360);
  core::InvioPresses(*this, *BitBtn1);
}

MultiFillView TFormInsCol::view() const {
  MultiFillView v = view_;
  v.part = std::max(0, RadioGroup2Buttons->checkedId());
  v.deleteZeroQuantity = CheckBox_Qta->isChecked();
  v.lines = Memo1->toPlainText();
  v.prefix = Edit3->text();
  v.separator = Edit4->text();
  v.insertSpace = CheckBox_sp->isChecked();
  return v;
}

void TFormInsCol::RadioGroup2Click() {
  const MultiFillVisibility v = MultiFillVisibilityOf(std::max(0, RadioGroup2Buttons->checkedId()));
  Label12->setVisible(v.prefixVisible);
  Edit3->setVisible(v.prefixVisible);
  CheckBox_sp->setVisible(v.prefixVisible);
  Label15->setVisible(v.separatorVisible);
  Edit4->setVisible(v.separatorVisible);
  Label15->setText(v.separatorCaption);
}

void InstallMultiFillForm() {
  static multiple_column_fill_form::Window window;  // the window, installed once for the run
  InstallMultiFillWindow(&window);
}

}  // namespace entry
