#include "setup/forms/company_chooser_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/help_window.h"

namespace setup {

TFormMultAz::TFormMultAz(CompanyChooser& chooser, QWidget* parent) : QDialog(parent), chooser_(chooser) {
  setWindowTitle(QStringLiteral("Elenco Aziende"));
  PageControl1 = new QTabWidget(this);

  auto* list = new QWidget;
  Label1 = new QLabel(QStringLiteral("Selezionare l’Azienda su cui si vuole lavorare"), list);
  ComboBox1_Vis = new QComboBox(list);
  ComboBox1_Vis->setToolTip(QStringLiteral("Elenco delle Aziende attualmente gestite"));
  ComboBox1_Vis->setMinimumWidth(420);
  auto* listLayout = new QVBoxLayout(list);
  listLayout->addWidget(Label1);
  listLayout->addWidget(ComboBox1_Vis);
  listLayout->addStretch();
  PageControl1->addTab(list, QStringLiteral("Elenco"));

  auto* params = new QWidget;
  CheckBox2 =
      new QCheckBox(QStringLiteral("Chiedere l’Azienda su cui si vuole lavorare ad ogni avvio del programma"), params);
  CheckBox1 = new QCheckBox(QStringLiteral("Mantenere la stessa intestazione per i documenti"), params);
  CheckBox3 = new QCheckBox(QStringLiteral("Mantenere la stessa personalizzazione"), params);
  CheckBox_AttPar = new QCheckBox(QStringLiteral("Modifica"), params);
  BitBtn_SvPar = new QPushButton(QStringLiteral("Salva parametri"), params);
  BitBtn_SvPar->setToolTip(QStringLiteral("Consente di salvare i parametri contenuti in questa finestra"));
  auto* paramsLayout = new QVBoxLayout(params);
  for (QCheckBox* box : {CheckBox2, CheckBox1, CheckBox3}) paramsLayout->addWidget(box);
  auto* editRow = core::NewButtonRow({CheckBox_AttPar}, {BitBtn_SvPar});
  paramsLayout->addLayout(editRow);
  paramsLayout->addStretch();
  PageControl1->addTab(params, QStringLiteral("Parametri"));

  Button_Seleziona = new QPushButton(QStringLiteral("Seleziona"), this);
  Button_Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  Button_Help = new QPushButton(QStringLiteral("Help"), this);
  auto* buttons = core::NewButtonRow({}, {Button_Seleziona, Button_Chiudi, Button_Help});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1);
  layout->addLayout(buttons);

  ComboBox1_Vis->addItems(chooser_.lists.activeNames);
  connect(ComboBox1_Vis, &QComboBox::currentIndexChanged, this, [this](int i) { chooser_.selected = i; });
  connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) { chooser_.askAtStart = on; });
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { chooser_.sameHeader = on; });
  connect(CheckBox3, &QCheckBox::toggled, this, [this](bool on) { chooser_.sameCustomisation = on; });
  connect(CheckBox_AttPar, &QCheckBox::toggled, this, [this](bool on) { EditingChanged(on); });
  connect(BitBtn_SvPar, &QPushButton::clicked, this, [this] { BitBtn_SvParClick(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { RefreshControls(); });
  connect(Button_Seleziona, &QPushButton::clicked, this, [this] { SelezionaClick(); });
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Help, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("utilita\\seleziona_azienda.html")); });
  RefreshControls();
  core::InvioPresses(*this, *Button_Seleziona);
}

void TFormMultAz::RefreshControls() {
  ComboBox1_Vis->setCurrentIndex(chooser_.selected);
  CheckBox2->setChecked(chooser_.askAtStart);
  CheckBox1->setChecked(chooser_.sameHeader);
  CheckBox3->setChecked(chooser_.sameCustomisation);
  CheckBox_AttPar->setChecked(chooser_.editing);
  for (QCheckBox* box : {CheckBox2, CheckBox1, CheckBox3}) box->setEnabled(chooser_.editing);
  BitBtn_SvPar->setVisible(chooser_.editing);
  Button_Seleziona->setVisible(PageControl1->currentIndex() == 0);
}

void TFormMultAz::EditingChanged(bool editing) {
  chooser_.editing = editing;
  RefreshControls();
}

void TFormMultAz::BitBtn_SvParClick() {
  SaveChooserParams(chooser_);
  RefreshControls();
}

void TFormMultAz::SelezionaClick() { accept(); }

namespace company_chooser_form {

class CompanyChooserFormDialog : public CompanyChooserDialog {
 public:
  bool run(CompanyChooser& chooser) override {
    TFormMultAz form(chooser);
    return form.exec() == QDialog::Accepted;
  }
};

}  // namespace company_chooser_form

void InstallCompanyChooserForm() {
  static company_chooser_form::CompanyChooserFormDialog dialog;  // the window, installed once for the run
  InstallCompanyChooserDialog(&dialog);
}

}  // namespace setup
