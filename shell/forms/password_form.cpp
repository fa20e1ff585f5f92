// The login prompt window.
#include "shell/forms/password_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/forms/invio_button.h"
#include "core/forms/window_colours_form.h"
#include "core/translation.h"

namespace core {

namespace password_form_detail {

// Keeps a field in capitals as the user types.
void KeepUpperCase(QLineEdit* edit) {
  // Qt sends textEdited only for changes made by the user, so the setText below does not call this
  // lambda again. For the same reason a text set by the program, such as the proposed name, is
  // shown as it stands. The field is also the context object, so the connection ends with it.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const QString upper = text.toUpper();
    if (upper == text) return;
    // setText moves the cursor to the end, which would disturb typing in the middle of a word.
    // With "ABCD" and an "x" typed after the B the cursor is at 3; setText puts it at 4 or beyond,
    // and the saved 3 brings it back.
    const int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
  });
}

// The comparisons with this name are exact, capitals included, both when the prompt opens and when
// the box is unticked.
const QString kAdministrator = QString::fromLatin1(kAdministratorLoginName);

}  // namespace password_form_detail

using namespace password_form_detail;

// The prompt is only read here; the answers go back through fillAnswers. The proposed name is also
// copied into proposedName_, because CheckBoxAmministratoreClick needs it after the constructor
// has ended.
TFormPassWord::TFormPassWord(const LoginPrompt& prompt, QWidget* parent)
    : QDialog(parent), proposedName_(prompt.proposedName) {
  setWindowTitle(TranslateText(QStringLiteral("Controllo")));
  setFixedSize(330, 215);
  PaintBackground(*this, CurrentWindowColours().window);
  Label1 = new QLabel(TranslateText(QStringLiteral("Inserire nome utente e password")), this);
  Label1->setGeometry(16, 10, 300, 17);
  Label2 = new QLabel(TranslateText(QStringLiteral("Nome Utente")), this);
  Label2->setGeometry(16, 40, 90, 17);
  EditNome = new QLineEdit(this);
  EditNome->setGeometry(110, 37, 200, 23);
  Label3 = new QLabel(TranslateText(QStringLiteral("Password")), this);
  Label3->setGeometry(16, 72, 90, 17);
  EditPassword = new QLineEdit(this);
  EditPassword->setGeometry(110, 69, 200, 23);
  EditPassword->setEchoMode(QLineEdit::Password);
  KeepUpperCase(EditNome);
  KeepUpperCase(EditPassword);
  CheckBoxAmministratore = new QCheckBox(TranslateText(QStringLiteral("Amministratore")), this);
  CheckBoxAmministratore->setGeometry(16, 102, 140, 20);
  CheckBoxRicordati = new QCheckBox(TranslateText(QStringLiteral("Ricordati")), this);
  CheckBoxRicordati->setGeometry(170, 102, 140, 20);
  LabelUtente = new QLabel(prompt.stationLabel, this);
  LabelUtente->setGeometry(16, 128, 300, 17);
  // An empty label is hidden but keeps its place, as every control here has a fixed position.
  LabelUtente->setHidden(prompt.stationLabel.isEmpty());
  LabelAzienda = new QLabel(prompt.companyLabel, this);
  LabelAzienda->setGeometry(16, 146, 300, 17);
  LabelAzienda->setHidden(prompt.companyLabel.isEmpty());
  ButtonOk = new QPushButton(TranslateText(QStringLiteral("OK")), this);
  ButtonOk->setGeometry(80, 176, 81, 25);
  core::InvioPresses(*this, *ButtonOk);
  ButtonAnnulla = new QPushButton(TranslateText(QStringLiteral("Annulla")), this);
  ButtonAnnulla->setGeometry(170, 176, 81, 25);

  EditNome->setText(prompt.proposedName);
  CheckBoxRicordati->setChecked(prompt.rememberName);
  connect(CheckBoxAmministratore, &QCheckBox::toggled, this, &TFormPassWord::CheckBoxAmministratoreClick);
  // The connection above must come first. When the proposed name is the administrator's, ticking
  // the box emits toggled, and the handler fills and locks the name field. For another name the
  // box is already unticked, no signal is sent, and the name set above stays editable.
  CheckBoxAmministratore->setChecked(prompt.proposedName == kAdministrator);
  connect(EditPassword, &QLineEdit::returnPressed, this, &QDialog::accept);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  // The cursor starts in the first field still to be filled: an empty proposal leads to the name,
  // a known name or the administrator's leads straight to the password.
  if (!CheckBoxAmministratore->isChecked() && prompt.proposedName.isEmpty())
    EditNome->setFocus();
  else
    EditPassword->setFocus();
}

void TFormPassWord::CheckBoxAmministratoreClick() {
  if (CheckBoxAmministratore->isChecked()) {
    EditNome->setText(kAdministrator);
    // A disabled field cannot be typed in, but its text can still be read, so fillAnswers returns
    // the administrator's name as usual.
    EditNome->setEnabled(false);
    EditPassword->setFocus();
  } else {
    // Unticking goes back to the name proposed at opening, not to one typed before the tick. With
    // "ROSSI" proposed and "BIANCHI" typed, a tick and an untick show "ROSSI". If the proposal was
    // the administrator's own name the field is emptied.
    EditNome->setText(proposedName_ == kAdministrator ? QString() : proposedName_);
    EditNome->setEnabled(true);
  }
}

// Writes the four answers and leaves the other members of the prompt as the caller set them.
void TFormPassWord::fillAnswers(LoginPrompt& prompt) const {
  prompt.name = EditNome->text();
  prompt.password = EditPassword->text();
  prompt.rememberName = CheckBoxRicordati->isChecked();
  prompt.administratorTicked = CheckBoxAmministratore->isChecked();
}

TFormNuovaPassword::TFormNuovaPassword(QWidget* parent) : QDialog(parent) {
  setWindowTitle(TranslateText(QStringLiteral("Controllo")));
  setFixedSize(330, 160);
  PaintBackground(*this, CurrentWindowColours().window);
  Label1 = new QLabel(TranslateText(QStringLiteral("Primo accesso dell'amministratore")), this);
  Label1->setGeometry(16, 10, 300, 17);
  Label2 = new QLabel(TranslateText(QStringLiteral("Inserire nuova password 2 volte")), this);
  Label2->setGeometry(16, 34, 300, 17);
  EditNuova = new QLineEdit(this);
  EditNuova->setGeometry(16, 58, 294, 23);
  EditRipeti = new QLineEdit(this);
  EditRipeti->setGeometry(16, 88, 294, 23);
  for (QLineEdit* edit : {EditNuova, EditRipeti}) {
    edit->setEchoMode(QLineEdit::Password);
    KeepUpperCase(edit);
  }
  ButtonOk = new QPushButton(TranslateText(QStringLiteral("OK")), this);
  ButtonOk->setGeometry(80, 124, 81, 25);
  core::InvioPresses(*this, *ButtonOk);
  ButtonAnnulla = new QPushButton(TranslateText(QStringLiteral("Annulla")), this);
  ButtonAnnulla->setGeometry(170, 124, 81, 25);
  connect(EditRipeti, &QLineEdit::returnPressed, this, &QDialog::accept);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  EditNuova->setFocus();
}

// Both entries go back as typed; the dialog itself does not compare them.
void TFormNuovaPassword::fillAnswers(NewPasswordPrompt& prompt) const {
  prompt.password = EditNuova->text();
  prompt.repeated = EditRipeti->text();
}

void InstallPasswordForm() {
  SetLoginPromptHandler([](LoginPrompt& prompt) {
    TFormPassWord form(prompt);
    // On Annulla, or when the window is closed, the handler returns false before fillAnswers, so
    // the caller's prompt keeps its values. The form lives on the stack: each request gets a new
    // window, and the typed password does not stay in its fields for the next one.
    if (form.exec() != QDialog::Accepted) return false;
    form.fillAnswers(prompt);
    return true;
  });
  SetNewPasswordPromptHandler([](NewPasswordPrompt& prompt) {
    TFormNuovaPassword form;
    if (form.exec() != QDialog::Accepted) return false;
    form.fillAnswers(prompt);
    return true;
  });
}

}  // namespace core
