// The long description window.
#include "entry/forms/long_description_form.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/file_dialogs.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_position_keeper.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "masters/forms/table_form_widgets.h"

namespace entry {

namespace long_description_form {

// Edits a long description in a modal window and returns the text with its options. Prepare fills
// the form from the request, the user types, reads a text file, saves to one or aligns the text,
// and Answer collects the controls. An answer comes back whether or not the window was confirmed,
// so the caller has to look at its confirmed flag, which only "OK" sets. The folder of the last
// file read or saved is shared through documents::LongDescription and outlives the form.
class LongDescriptionFormDialog : public documents::LongDescriptionDialog {
 public:
  documents::LongDescriptionAnswer run(const documents::LongDescriptionRequest& request) override {
    TFormFtDesc form;
    form.Prepare(request);
    // The position is restored before exec and kept after it, while the form still exists; place
    // carries what was loaded over to the saving.
    const core::LoadedWindowPosition place =
        core::RestoreWindowPosition(form, form.objectName(), core::WithoutPositionFile::KeepMadeSize);
    form.exec();
    core::KeepWindowPosition(form, form.objectName(), place);
    return form.Answer();
  }
};

// The folder "Leggi" and "Salva" start in: the last text file's, or the exchange folder.
QString StartFolder() {
  const QString last = documents::LongDescription().LastTextFile;
  // A last file "C:/testi/nota.txt" gives "C:/testi/".
  return last.isEmpty() ? core::WorkingFolders().ExchangeFolder.path() : QFileInfo(last).path() + QLatin1Char('/');
}

}  // namespace long_description_form

using namespace long_description_form;

TFormFtDesc::TFormFtDesc(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormFtDesc"));
  setWindowTitle(QStringLiteral("Inserisci descrizione lunga"));
  setMinimumWidth(354);
  resize(560, 380);
  Memo1 = new QPlainTextEdit;
  Label1 = new QLabel;
  Label1->setToolTip(QStringLiteral("Numero di Linee e di caratteri di cui è composto il testo digitato"));
  Label2 = new QLabel(QStringLiteral("Max lunghezza righe"));
  SpinEdit1 = new QSpinBox;
  SpinEdit1->setRange(1, 999);
  CheckBox1 = new QCheckBox(QStringLiteral("Apertura auto"));
  CheckBox2 = new QCheckBox(QStringLiteral("Mantieni il ritorno daccapo"));
  CheckBox2_Sempre = new QCheckBox(QStringLiteral("sempre"));
  BitBtn1 = masters::MakePushButton(QStringLiteral("OK"));
  BitBtn2 = masters::MakePushButton(QStringLiteral("Annulla"));
  BitBtn3 = masters::MakePushButton(QStringLiteral("Leggi"));
  BitBtn4 = masters::MakePushButton(QStringLiteral("Salva"));
  Button_Allinea =
      masters::MakePushButton(QStringLiteral("Allinea"), QStringLiteral("Allinea l’intero testo giustificandolo"));

  auto* options = core::NewButtonRow({Label2, SpinEdit1, CheckBox1});
  auto* breaks = core::NewButtonRow({CheckBox2, CheckBox2_Sempre});
  auto* buttons = core::NewButtonRow({BitBtn3, BitBtn4, Button_Allinea, Label1}, {BitBtn1, BitBtn2});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo1, 1);
  layout->addLayout(options);
  layout->addLayout(breaks);
  layout->addLayout(buttons);

  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { refreshCount(); });
  // toggled also comes from setChecked, so Prepare sets the wrapping through this handler. With
  // breaks kept, a line on screen is a line of the text; otherwise long lines wrap at the window's
  // width.
  connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
    CheckBox2_Sempre->setVisible(on);
    Memo1->setLineWrapMode(on ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  });
  // Answer reports confirmed_ and not the result of exec, so it has to be set before the window
  // closes.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    confirmed_ = true;
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(Button_Allinea, &QPushButton::clicked, this, [this] { Button_AllineaClick(); });
  refreshCount();
  core::InvioPresses(*this, *BitBtn1);
}

void TFormFtDesc::Prepare(const documents::LongDescriptionRequest& request) {
  Memo1->setPlainText(request.lines.join(QLatin1Char('\n')));
  // The window often opens by itself while the user types: the next keys go on from the end.
  Memo1->moveCursor(QTextCursor::End);
  Memo1->setFocus();
  // The spin box holds 1 to 999, so a request of 0 becomes 1 and one of 1500 becomes 999, and that
  // is what Answer returns.
  SpinEdit1->setValue(request.maxLineLength);
  CheckBox1->setChecked(request.autoOpen);
  CheckBox2->setChecked(request.keepBreaks);
  CheckBox2_Sempre->setChecked(request.keepBreaksAlways);
  // Needed besides the handler of toggled: a new box is already unchecked, so setting it to false
  // emits nothing and "sempre" would stay visible.
  CheckBox2_Sempre->setVisible(request.keepBreaks);
}

QStringList TFormFtDesc::lines() const {
  const QString text = Memo1->toPlainText();
  // split makes one empty string of an empty text; the test turns no text into no lines. Blank
  // lines inside are kept: "a", a blank and "b" give three entries.
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

documents::LongDescriptionAnswer TFormFtDesc::Answer() const {
  return {confirmed_,
          lines(),
          SpinEdit1->value(),
          CheckBox1->isChecked(),
          CheckBox2->isChecked(),
          CheckBox2_Sempre->isChecked()};
}

void TFormFtDesc::refreshCount() { Label1->setText(documents::MemoCountText(lines())); }

// setPlainText emits textChanged, so the count follows the aligned text without a call here; the
// same holds for a file read by "Leggi".
void TFormFtDesc::Button_AllineaClick() { Memo1->setPlainText(documents::AlignText(lines())); }

void TFormFtDesc::BitBtn3Click() {
  if (!core::ChooseFileToOpenFiltered(QStringLiteral("Leggi"), QString(), StartFolder(), QString(),
                                      QStringLiteral("File di testo|*.txt|Tutti i file|*.*")))
    return;
  const QString chosen = core::FileDialogs().ChosenFileName;
  // The file is read into a local list first, and Memo1 is replaced only when the reading has
  // succeeded.
  QStringList text;
  if (!core::ReadTextLines(chosen, text)) {
    core::ShowError(QStringLiteral("Impossibile leggere il file ") + chosen);  // the text stays as it was
    return;
  }
  Memo1->setPlainText(text.join(QLatin1Char('\n')));
  // Remembered only after a good read, so a failed one does not move the folder the next "Leggi"
  // or "Salva" starts in.
  documents::LongDescription().LastTextFile = chosen;
}

void TFormFtDesc::BitBtn4Click() {
  core::FileNameRequest request;
  request.title = QStringLiteral("Salva");
  request.buttonCaption = QStringLiteral("Salva");
  request.folder = StartFolder();
  request.filter = QStringLiteral("File di testo|*.txt|Tutti i file|*.*");
  request.save = true;
  if (!core::ChooseFileName(request)) return;
  const QString chosen = core::FileDialogs().ChosenFileName;
  // A name without an extension gets ".txt": "nota" is written as "nota.txt", while "nota.doc"
  // stays as chosen.
  const QString path = QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".txt") : chosen;
  // The dialog asked about the name chosen, not about the file with its extension.
  if (path != chosen && !core::ConfirmOverwrite(path)) return;
  if (!core::WriteTextLines(path, lines())) {
    core::ShowError(QStringLiteral("Impossibile scrivere il file ") + path);
    return;
  }
  // The path with its extension is remembered, and only once the file is written; a cancel, a
  // refused overwrite or a failed write leaves the old one.
  documents::LongDescription().LastTextFile = path;
}

void InstallLongDescriptionForm() {
  // Static, so the pointer stays valid for later calls; the dialog object has no state, and each
  // run makes its own form.
  static LongDescriptionFormDialog dialog;  // the window, installed once for the run
  documents::InstallLongDescriptionDialog(&dialog);
}

}  // namespace entry
