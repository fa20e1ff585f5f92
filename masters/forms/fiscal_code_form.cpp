/*
 * Collects a person's name, birth date, birthplace and sex and works out the fiscal code from
 * them. The dialog class at the end fills the window from the request, runs it and hands back a
 * code only if the user chose "Riporta". That button appears only after a calculation that found
 * the birthplace, and only if the request allows a return. Each calculation replaces the code kept
 * in code_, which is the one handed back.
 */
#include "masters/forms/fiscal_code_form.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "masters/municipalities.h"

namespace masters {

namespace {

// Makes a field that turns typing into capitals. textEdited is sent for the user's edits but not
// for setText, so the handler does not call itself, and texts set from code have to be capitalised
// by their caller.
QLineEdit* UpperEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    // setText moves the cursor to the end, so its place is saved first. Typing "b" between "A" and
    // "C" gives "ABC" with the cursor still after the B.
    const int cursor = edit->cursorPosition();
    edit->setText(text.toUpper());
    edit->setCursorPosition(cursor);
  });
  return edit;
}

QSpinBox* Spin(QWidget* parent, int low, int high, int value) {
  auto* spin = new QSpinBox(parent);
  // The range must come first: a new spin box allows 0 to 99, so setting 1960 before it would
  // leave 99.
  spin->setRange(low, high);
  spin->setValue(value);
  return spin;
}

}  // namespace

TFormCodFis::TFormCodFis(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Calcolo Codice Fiscale"));
  Edit1 = UpperEdit(this);
  Edit2 = UpperEdit(this);
  Edit3 = UpperEdit(this);
  SpinEdit1 = Spin(this, 1, 31, 1);
  SpinEdit2 = Spin(this, 1, 12, 1);
  SpinEdit3 = Spin(this, INT_MIN, INT_MAX, 1960);
  Button_Sfoglia = new QPushButton(QStringLiteral("Sfoglia ..."), this);

  auto* place = new QHBoxLayout;
  place->addWidget(Edit3, 1);
  place->addWidget(Button_Sfoglia);
  auto* date = new QHBoxLayout;
  date->addWidget(SpinEdit1);
  date->addWidget(new QLabel(QStringLiteral("mese"), this));
  date->addWidget(SpinEdit2);
  date->addWidget(new QLabel(QStringLiteral("anno"), this));
  date->addWidget(SpinEdit3);
  date->addStretch();

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Cognome"), Edit1);
  fields->addRow(QStringLiteral("Nome"), Edit2);
  fields->addRow(QStringLiteral("Luogo di nascita"), place);
  fields->addRow(QStringLiteral("Data di nascita:  giorno"), date);

  auto* RadioGroup1 = new QGroupBox(QStringLiteral("Sesso"), this);
  RadioMaschile = new QRadioButton(QStringLiteral("Maschile"), RadioGroup1);
  RadioFemminile = new QRadioButton(QStringLiteral("Femminile"), RadioGroup1);
  RadioMaschile->setChecked(true);
  auto* sex = new QHBoxLayout(RadioGroup1);
  sex->addWidget(RadioMaschile);
  sex->addWidget(RadioFemminile);
  sex->addStretch();

  StaticText1 = new QLabel(this);
  StaticText1->setAlignment(Qt::AlignCenter);
  StaticText1->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-size: 14pt;"));
  StaticText1->setMinimumHeight(32);

  Button_Calcola = new QPushButton(QStringLiteral("Calcola"), this);
  Button_Riporta = new QPushButton(QStringLiteral("Riporta"), this);
  Button_Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  Button_Riporta->setVisible(false);
  auto* buttons = core::NewButtonRow({}, {Button_Calcola, Button_Riporta, Button_Chiudi});

  auto* main = new QVBoxLayout(this);
  main->addLayout(fields);
  main->addWidget(RadioGroup1);
  main->addWidget(StaticText1);
  main->addLayout(buttons);
  resize(480, 280);

  connect(Button_Calcola, &QPushButton::clicked, this, &TFormCodFis::Button_CalcolaClick);
  connect(Button_Riporta, &QPushButton::clicked, this, &TFormCodFis::Button_RiportaClick);
  connect(Button_Sfoglia, &QPushButton::clicked, this, &TFormCodFis::Button_SfogliaClick);
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  core::InvioPresses(*this, *Button_Calcola);
}

// Capitals are applied here because setText bypasses the handler in UpperEdit. The request fills
// neither date nor sex, which stay at 1/1/1960 and "Maschile" until the user changes them.
void TFormCodFis::Prepare(const FiscalCodeRequest& request) {
  Edit1->setText(request.surname.toUpper());
  Edit2->setText(request.name.toUpper());
  Edit3->setText(request.placeOfBirth.toUpper());
  allowReturn_ = request.allowReturn;
}

// The birthplace is not part of the result; Button_CalcolaClick passes it separately.
FiscalPerson TFormCodFis::Person() const {
  return {Edit1->text(),      Edit2->text(),      SpinEdit1->value(),
          SpinEdit2->value(), SpinEdit3->value(), RadioFemminile->isChecked() ? FiscalSex::Female : FiscalSex::Male};
}

void TFormCodFis::Button_CalcolaClick() {
  bool placeFound = false;
  code_ = CalculateFiscalCode(Person(), Edit3->text(), placeFound);
  // Set after every calculation, so the button disappears again if a later place is not found. The
  // code is displayed in either case.
  Button_Riporta->setVisible(placeFound && allowReturn_);
  StaticText1->setText(code_);
}

void TFormCodFis::Button_SfogliaClick() {
  // A blank field searches with "MA" instead of an empty text. If nothing is found, the field
  // keeps what it had.
  const QString place = Edit3->text().trimmed().isEmpty() ? QStringLiteral("MA") : Edit3->text();
  QString town;
  if (FindBirthplaceCode(place, true, town)) Edit3->setText(Municipalities().FoundTown.toUpper());
}

void TFormCodFis::Button_RiportaClick() {
  // Kept apart from the dialog result, since run asks Returned() and ignores what exec gives.
  returned_ = true;
  accept();
}

namespace {

class FiscalCodeFormDialog : public FiscalCodeDialog {
 public:
  bool run(const FiscalCodeRequest& request, QString& code) override {
    TFormCodFis form;
    form.Prepare(request);
    form.exec();
    // Without "Riporta" the caller's code is left untouched.
    if (!form.Returned()) return false;
    code = form.Code();
    return true;
  }
};

}  // namespace

void InstallFiscalCodeForm() {
  static FiscalCodeFormDialog dialog;  // the window, installed once for the run
  InstallFiscalCodeDialog(&dialog);
}

}  // namespace masters
