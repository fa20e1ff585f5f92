// The window of the archive integrity check.
#include "storage/forms/integrity_check_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace storage {

TFormCntArc::TFormCntArc(const IntegrityCheckChoice& choice, QWidget* parent) : QDialog(parent), choice_(choice) {
  setWindowTitle(QStringLiteral("Controllo integrità degli Archivi"));
  auto* main = new QVBoxLayout(this);
  Label3 = new QLabel(QStringLiteral("Controllo periodico integrità archivi"), this);
  QFont bold = Label3->font();
  bold.setBold(true);
  Label3->setFont(bold);
  Label3->setVisible(choice.periodic);
  main->addWidget(Label3);
  CheckBox_Ana = new QCheckBox(QStringLiteral("Controllare l’integrità degli archivi dell’anagrafica"), this);
  CheckBox_Ana->setChecked(choice.masters);
  main->addWidget(CheckBox_Ana);
  CheckBox_Doc = new QCheckBox(QStringLiteral("Controllare l’integrità degli archivi dei documenti"), this);
  CheckBox_Doc->setChecked(choice.documents);
  main->addWidget(CheckBox_Doc);
  years_ = new QWidget(this);
  auto* yearsRow = new QHBoxLayout(years_);
  yearsRow->setContentsMargins(24, 0, 0, 0);
  const auto yearBox = [this, yearsRow](const QString& caption, int year) {
    yearsRow->addWidget(new QLabel(caption, years_));
    auto* box = new QSpinBox(years_);
    box->setRange(1900, 2999);
    box->setValue(year);
    yearsRow->addWidget(box);
    return box;
  };
  SpinEdit_da = yearBox(QStringLiteral("dall'anno"), choice.fromYear);
  SpinEdit_a = yearBox(QStringLiteral("all'anno"), choice.toYear);
  yearsRow->addStretch();
  main->addWidget(years_);
  Label_att = new QLabel(choice.warning, this);
  Label_att->setStyleSheet(QStringLiteral("color: #b00000"));
  Label_att->setWordWrap(true);
  main->addWidget(Label_att);
  main->addStretch();
  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("Controlla"), this);
  BitBtn1->setToolTip(QStringLiteral("Effettua il controllo sull’integrità degli archivi"));
  BitBtn2 = new QPushButton(QStringLiteral("Chiudi"), this);
  buttons->addWidget(BitBtn1);
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  main->addLayout(buttons);
  connect(CheckBox_Ana, &QCheckBox::toggled, this, [this] { showButtons(); });
  connect(CheckBox_Doc, &QCheckBox::toggled, this, [this] { showButtons(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    choice_.confirmed = true;
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumWidth(440);
  showButtons();
}

void TFormCntArc::showButtons() {
  const bool any = CheckBox_Ana->isChecked() || CheckBox_Doc->isChecked();
  BitBtn1->setVisible(any);
  Label_att->setVisible(any);
  years_->setVisible(CheckBox_Doc->isChecked());
}

IntegrityCheckChoice TFormCntArc::choice() const {
  IntegrityCheckChoice c = choice_;
  c.masters = CheckBox_Ana->isChecked();
  c.documents = CheckBox_Doc->isChecked();
  c.fromYear = SpinEdit_da->value();
  c.toYear = SpinEdit_a->value();
  return c;
}

void ShowIntegrityCheckForm(IntegrityCheckChoice& choice) {
  TFormCntArc form(choice);
  form.exec();
  choice = form.choice();
}

}  // namespace storage
