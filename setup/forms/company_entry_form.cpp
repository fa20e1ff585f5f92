#include "setup/forms/company_entry_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/file_dialogs.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/messages.h"
#include "core/text_utils.h"

namespace setup {

TFormDatiAz::TFormDatiAz(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Dati Azienda"));
  Label_Nome = new QLabel(QStringLiteral("Nome Azienda "), this);
  Edit_Nome = new QLineEdit(this);
  Edit_Nome->setMinimumWidth(380);
  CheckBox_AttAz = new QCheckBox(QStringLiteral("Azienda Attiva"), this);
  CheckBox2 = new QCheckBox(QStringLiteral("Utilizza una cartella di lavoro personalizzata"), this);
  Label_Cart = new QLabel(QStringLiteral("Cartella di Lavoro"), this);
  Edit_Cart = new QLineEdit(this);
  BitBtn_Sel = new QPushButton(QStringLiteral("..."), this);
  BitBtn_Sel->setToolTip(QStringLiteral("Cartella di lavoro contenente i Dati"));
  BitBtn3 = new QPushButton(QStringLiteral("Nome"), this);
  BitBtn3->setToolTip(QStringLiteral("Ricava il nome azienda dal nome della cartella di lavoro"));
  Button_OK = new QPushButton(QStringLiteral("OK"), this);
  Button_Annulla = new QPushButton(QStringLiteral("Annulla"), this);
  core::InvioPresses(*this, *Button_OK);  // Invio in a field confirms the entry

  auto* grid = new QGridLayout;
  grid->addWidget(Label_Nome, 0, 0);
  grid->addWidget(Edit_Nome, 1, 0, 1, 3);
  grid->addWidget(CheckBox_AttAz, 2, 0, 1, 3);
  grid->addWidget(CheckBox2, 3, 0, 1, 3);
  grid->addWidget(Label_Cart, 4, 0);
  grid->addWidget(Edit_Cart, 5, 0);
  grid->addWidget(BitBtn_Sel, 5, 1);
  grid->addWidget(BitBtn3, 5, 2);
  grid->setColumnStretch(0, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(core::NewButtonRow({}, {Button_OK, Button_Annulla}));

  connect(CheckBox2, &QCheckBox::toggled, this, [this] { CustomFolderChanged(); });
  connect(BitBtn_Sel, &QPushButton::clicked, this, [this] { BitBtn_SelClick(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(Button_OK, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(Button_Annulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormDatiAz::Prepare(const CompanyEntryValues& values) {
  CheckBox_AttAz->setChecked(values.active);
  Edit_Nome->setText(values.name);
  Edit_Cart->setText(values.folder);
  CheckBox2->setChecked(core::IsFilled(values.folder) && IsCustomCompanyFolder(values.folder));
  CustomFolderChanged();
  Edit_Nome->setFocus();
}

CompanyEntryValues TFormDatiAz::Entered() const {
  return {Edit_Nome->text(), CheckBox2->isChecked() ? Edit_Cart->text() : QString(), CheckBox_AttAz->isChecked()};
}

void TFormDatiAz::CustomFolderChanged() {
  const bool custom = CheckBox2->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(Label_Cart), static_cast<QWidget*>(Edit_Cart),
                     static_cast<QWidget*>(BitBtn_Sel), static_cast<QWidget*>(BitBtn3)})
    w->setVisible(custom);
}

void TFormDatiAz::deriveName() {
  if (core::IsBlank(Edit_Nome->text()) && core::IsFilled(Edit_Cart->text()))
    Edit_Nome->setText(CompanyNameFromFolder(Edit_Cart->text()));
}

void TFormDatiAz::BitBtn_SelClick() {
  QString folder = Edit_Cart->text();
  core::ChooseFolder(folder, QStringLiteral("Cartella di lavoro contenente i Dati"), folder);
  Edit_Cart->setText(folder);
  deriveName();
}

void TFormDatiAz::BitBtn3Click() {
  Edit_Nome->clear();
  deriveName();
}

void TFormDatiAz::OkClick() {
  const QString error = CompanyEntryError(Edit_Nome->text(), CheckBox2->isChecked(), Edit_Cart->text());
  if (!error.isEmpty()) {
    core::ShowTranslatedError(error);
    return;
  }
  accept();
}

namespace company_entry_form {

class CompanyEntryFormDialog : public CompanyEntryDialog {
 public:
  bool run(CompanyEntryValues& values) override {
    TFormDatiAz form;
    form.Prepare(values);
    if (form.exec() != QDialog::Accepted) return false;
    values = form.Entered();
    return true;
  }
};

}  // namespace company_entry_form

void InstallCompanyEntryForm() {
  static company_entry_form::CompanyEntryFormDialog dialog;  // the window, installed once for the run
  InstallCompanyEntryDialog(&dialog);
}

}  // namespace setup
