/*
 * Lets the user set the lot rules and settle a lot name, with each proposal of a name computed
 * from those rules. The constructor loads the kept rules into the widgets and only then connects
 * them; from there the changes pass through ApplyRules, which gathers the widgets into a LotRules,
 * keeps it and may propose a new name. Since the rules are kept as they change, Annulla drops the
 * name but not the rules already kept. The caller gets name and prefix from choice() only after
 * the dialog was accepted.
 */
#include "warehouse/forms/lot_dialog_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "documents/document_parameters.h"

namespace warehouse {

namespace lot_dialog_form {

// The position in this list is the coding number held in LotRules, so reordering the items would
// change what a kept number means. The constructor limits that number to 0..15, which has to
// follow the list's length.
QStringList CodingItems() {
  return {QStringLiteral("gg mm aa"), QStringLiteral("gg mm aaaa"), QStringLiteral("mm aa"),
          QStringLiteral("mm aaaa"),  QStringLiteral("ggg aa"),     QStringLiteral("ggg aaaa"),
          QStringLiteral("aa mm gg"), QStringLiteral("aaaa mm gg"), QStringLiteral("aa mm"),
          QStringLiteral("aaaa mm"),  QStringLiteral("aa ggg"),     QStringLiteral("aaaa ggg"),
          QStringLiteral("niente"),   QStringLiteral("ggg"),        QStringLiteral("aaaa gg mm"),
          QStringLiteral("aa gg mm")};
}

}  // namespace lot_dialog_form

using namespace lot_dialog_form;

TFormLeggiLotto::TFormLeggiLotto(const LotDialogRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
  const LotDialogMode mode = request.mode;
  setWindowTitle(QStringLiteral("Lotto"));
  Label_Nome = new QLabel(request.nameCaption, this);
  Edit_Nome = new QLineEdit(this);
  // textEdited comes only from the user's typing and not from setText, so this handler does not
  // call itself.
  connect(Edit_Nome, &QLineEdit::textEdited, Edit_Nome, [this](const QString& t) { Edit_Nome->setText(t.toUpper()); });
  Label_Prefisso = new QLabel(QStringLiteral("Prefisso"), this);
  Edit_Prefisso = new QLineEdit(this);
  CheckBox_Modifica = new QCheckBox(QStringLiteral("Consenti modifica"), this);
  RadioGroup1 = core::NewRadioGroup(QStringLiteral(" Codifica "), CodingItems(), CodingButtons, this);
  CheckBox4 = new QCheckBox(QStringLiteral("Aggiungere alla data di partenza giorni"), this);
  SpinEdit1 = new QSpinBox(this);
  // The range is set before the kept value is loaded, because a QSpinBox clamps what it is given
  // and by default stops at 99.
  SpinEdit1->setRange(-9999, 9999);
  CheckBox3 = new QCheckBox(QStringLiteral("Far precedere il lotto dal codice articolo"), this);
  RadioGroup2 = core::NewRadioGroup(QStringLiteral(" Fra codice articolo e lotto inserire ... "),
                                    {QStringLiteral("niente"), QStringLiteral("uno spazio (   )"),
                                     QStringLiteral("un trattino ( - )"), QStringLiteral("una barra ( / )")},
                                    SeparatorButtons, this);
  CheckBox2 = new QCheckBox(QStringLiteral("Lasciare uno spazio fra prefisso e lotto"), this);
  RadioGroup3 = core::NewRadioGroup(
      QStringLiteral(" Inserire il lotto nella ... "),
      {QStringLiteral("Descrizione"), QStringLiteral("Codice"), QStringLiteral("entrambi")}, InsertButtons, this);
  Label_Desc = new QLabel(QStringLiteral("Lunghezza massima della descrizione"), this);
  SpinEdit_Desc = new QSpinBox(this);
  SpinEdit_Desc->setRange(0, 9999);
  Button_Ok = new QPushButton(mode == LotDialogMode::RulesOnly ? QStringLiteral("Salva") : QStringLiteral("OK"), this);
  Button_Annulla = new QPushButton(QStringLiteral("Annulla"), this);
  Button_Copia = new QPushButton(QStringLiteral("Copia"), this);
  Button_Copia->setToolTip(QStringLiteral("Copia il Nome negli appunti"));
  Button_Incolla = new QPushButton(QStringLiteral("Incolla"), this);
  Button_Incolla->setToolTip(QStringLiteral("Incolla il contenuto degli appunti sul Nome e conferma con Ok"));

  auto* name = new QGridLayout;
  name->addWidget(Label_Nome, 0, 0);
  name->addWidget(Edit_Nome, 0, 1);
  name->addWidget(Button_Copia, 0, 2);
  name->addWidget(Button_Incolla, 0, 3);
  name->addWidget(Label_Prefisso, 1, 0);
  name->addWidget(Edit_Prefisso, 1, 1);
  auto* days = core::NewButtonRow({CheckBox4, SpinEdit1});
  auto* desc = core::NewButtonRow({Label_Desc, SpinEdit_Desc});
  auto* right = new QVBoxLayout;
  right->addWidget(CheckBox_Modifica);
  right->addLayout(days);
  right->addWidget(CheckBox3);
  right->addWidget(RadioGroup2);
  right->addWidget(CheckBox2);
  right->addWidget(RadioGroup3);
  right->addLayout(desc);
  right->addStretch(1);
  // The rules scroll where the screen is short (a 125 % scale), so the buttons stay in reach.
  auto* rulesPage = new QWidget;
  rulesPage->setObjectName(QStringLiteral("RegoleLotto"));
  auto* rules = new QHBoxLayout(rulesPage);
  rules->setContentsMargins(0, 0, 0, 0);
  rules->addWidget(RadioGroup1);
  rules->addLayout(right, 1);
  auto* buttons = core::NewButtonRow({}, {Button_Ok, Button_Annulla});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(name);
  layout->addWidget(core::ScrollingPage(rulesPage), 1);
  layout->addLayout(buttons);

  // The kept rules and the prefix: the document's lot word for a line and for the rules alone.
  const LotRules r = KeptLotRules();
  // A kept number outside the list is brought to the nearest end, 20 to 15 or -3 to 0, because
  // button() returns null for an unknown id. The separator and the insertion below are limited the
  // same way.
  CodingButtons->button(qBound(0, r.coding, 15))->setChecked(true);
  CheckBox4->setChecked(r.addDays);
  SpinEdit1->setValue(r.days);
  CheckBox3->setChecked(r.codeFirst);
  SeparatorButtons->button(qBound(0, r.separator, 3))->setChecked(true);
  CheckBox2->setChecked(r.blankAfterPrefix);
  InsertButtons->button(qBound(0, r.insertInto, 2))->setChecked(true);
  SpinEdit_Desc->setValue(r.maxDescription);
  // In the other modes the prefix field stays hidden and empty, so choice() returns an empty
  // prefix.
  const bool prefixShown = mode == LotDialogMode::ForLine || mode == LotDialogMode::RulesOnly;
  Label_Prefisso->setVisible(prefixShown);
  Edit_Prefisso->setVisible(prefixShown);
  if (prefixShown) Edit_Prefisso->setText(documents::DocParams().DocLotPrefix);

  // Connecting starts only here, after the values are loaded: toggled and valueChanged also fire
  // on changes made by code, and would have kept rules from a half-filled form.
  connect(Button_Ok, &QPushButton::clicked, this, &TFormLeggiLotto::OkClick);
  connect(Button_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Copia, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(Edit_Nome->text()); });
  connect(Button_Incolla, &QPushButton::clicked, this, &TFormLeggiLotto::IncollaClick);
  connect(Edit_Nome, &QLineEdit::returnPressed, this, &TFormLeggiLotto::OkClick);
  connect(Edit_Prefisso, &QLineEdit::returnPressed, this, &TFormLeggiLotto::OkClick);
  // idClicked comes only from the user's click, so checking a button by code starts no pass.
  for (QButtonGroup* g : {CodingButtons, InsertButtons})
    connect(g, &QButtonGroup::idClicked, this, [this] { ApplyRules(true); });
  for (QCheckBox* c : {CheckBox_Modifica, CheckBox3, CheckBox4})
    connect(c, &QCheckBox::toggled, this, [this] { ApplyRules(true); });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { ApplyRules(true); });
  // A new separator is kept at once, but the name already in the field is not replaced. CheckBox2
  // and SpinEdit_Desc have no connection at all; their values are picked up by the next pass, at
  // the latest the one in OkClick.
  connect(SeparatorButtons, &QButtonGroup::idClicked, this, [this] { ApplyRules(false); });
  // This first pass locks the rules, since CheckBox_Modifica starts unticked, sets what is visible
  // and fills in the first proposed name.
  ApplyRules(true);
  core::InvioPresses(*this, *Button_Ok);
}

// With propose the name field is overwritten, including anything typed there; without it only the
// rules are kept and the widgets updated.
void TFormLeggiLotto::ApplyRules(bool propose) {
  // A call arriving while a pass is running is dropped, so a widget changed from within cannot
  // start a second one.
  if (applying_) return;
  applying_ = true;
  // Locking only disables the widgets; their values are still read and kept below.
  const bool editable = CheckBox_Modifica->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup1, CheckBox4, SpinEdit1, CheckBox3, RadioGroup2,
                                                    CheckBox2, RadioGroup3, SpinEdit_Desc})
    w->setEnabled(editable);
  CheckBox2->setVisible(request_.mode != LotDialogMode::ForDuplicate);
  const bool codeFirst = CheckBox3->isChecked();
  RadioGroup2->setVisible(codeFirst);
  // Button 1 is "Codice": the lot then stays out of the description, so its maximum length is
  // hidden.
  const bool codeOnly = InsertButtons->checkedId() == 1;
  Label_Desc->setVisible(!codeOnly);
  SpinEdit_Desc->setVisible(!codeOnly);
  LotRules r;
  // checkedId is -1 when no button is checked, and that is kept as 0, the first choice.
  r.coding = qMax(0, CodingButtons->checkedId());
  r.addDays = CheckBox4->isChecked();
  r.days = SpinEdit1->value();
  r.codeFirst = codeFirst;
  r.separator = qMax(0, SeparatorButtons->checkedId());
  r.blankAfterPrefix = CheckBox2->isChecked();
  r.insertInto = qMax(0, InsertButtons->checkedId());
  r.maxDescription = SpinEdit_Desc->value();
  // The rules must be kept before the proposal, because ProposedLotName is given only the mode and
  // the article's code.
  KeepLotRules(r);
  // The zero comes after the rules were kept: a length of 40 is kept in this pass, and 0 from the
  // next one on.
  if (codeOnly) SpinEdit_Desc->setValue(0);
  if (propose) Edit_Nome->setText(ProposedLotName(request_.mode, request_.articleCode));
  applying_ = false;
}

void TFormLeggiLotto::OkClick() {
  // This last pass picks up the widgets that have no connection, and passes false so that the name
  // the user typed is not replaced.
  ApplyRules(false);
  accept();
}

void TFormLeggiLotto::IncollaClick() {
  // setText does not raise textEdited, so the handler that turns typing into capitals does not run
  // and the text is converted here.
  Edit_Nome->setText(QApplication::clipboard()->text().toUpper());
  // The paste confirms the dialog at once, leaving no chance to correct the name.
  OkClick();
}

LotChoice TFormLeggiLotto::choice() const { return {Edit_Nome->text(), Edit_Prefisso->text()}; }

void InstallLotDialogForm() {
  InstalledLotDialog() = [](const LotDialogRequest& request, LotChoice& choice) {
    TFormLeggiLotto form(request);
    // On a cancel the caller's choice is left untouched.
    if (form.exec() != QDialog::Accepted) return false;
    // The texts are taken while the form still exists, as it is destroyed when the function
    // returns.
    choice = form.choice();
    return true;
  };
}

}  // namespace warehouse
