// The window of the archive integrity check.
#include "storage/forms/integrity_check_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    choice_.confirmed = true;
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumWidth(440);
  showButtons();
}

void TFormCntArc::showButtons() {
  BitBtn1->setVisible(CheckBox_Ana->isChecked());
  Label_att->setVisible(CheckBox_Ana->isChecked());
}

IntegrityCheckChoice TFormCntArc::choice() const {
  IntegrityCheckChoice c = choice_;
  c.masters = CheckBox_Ana->isChecked();
  return c;
}

void ShowIntegrityCheckForm(IntegrityCheckChoice& choice) {
  TFormCntArc form(choice);
  form.exec();
  choice = form.choice();
}

}  // namespace storage
