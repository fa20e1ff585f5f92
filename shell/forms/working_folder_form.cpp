// The working-folder dialog.
#include "shell/forms/working_folder_form.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/file_lookup.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_colours_form.h"
#include "core/help_files.h"
#include "core/translation.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "shell/program_start_services.h"

namespace core {

// Edits one folder path as plain text in a modal dialog. Run fills the field, shows the form and
// hands the text back, while the Default and Seleziona buttons only overwrite the field, so the
// caller's folder changes only after OK. The widgets are children of the form and are destroyed
// with it.
TFormDirLav::TFormDirLav(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormDirLav"));
  setWindowTitle(TranslateText(QStringLiteral("Cartella di Lavoro")));
  Label2 = new QLabel(
      TranslateText(QStringLiteral("Cartella di lavoro del programma (spazio per la cartella corrente)")), this);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Label1 = new QLabel(TranslateText(QStringLiteral("Cartella corrente: ")) + WorkingFolders().DataFolder, this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Button_Def = new QPushButton(QStringLiteral("Default"), this);
  Button_Def->setToolTip(TranslateText(QStringLiteral("Riporta il percorso di Default")));
  Button_Sel = new QPushButton(TranslateText(QStringLiteral("Seleziona")), this);
  Button1_si = new QPushButton(QStringLiteral("OK"), this);
  Button4_annulla = new QPushButton(TranslateText(QStringLiteral("&Annulla")), this);
  Button_Es = new QPushButton(TranslateText(QStringLiteral("Avvia Teleassistenza")), this);
  Button_Es->setVisible(RemoteAssistanceProgramRuns());  // a program that cannot run here is not offered

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label2);
  auto* editRow = new QHBoxLayout;
  editRow->addWidget(Edit1, 1);
  editRow->addWidget(Button_Def);
  editRow->addWidget(Button_Sel);
  layout->addLayout(editRow);
  layout->addWidget(Label1);
  auto* buttons = core::NewButtonRow({Button_Es}, {Button1_si, Button4_annulla});
  layout->addLayout(buttons);
  resize(520, 150);
  PaintBackground(*this, CurrentWindowColours().window);

  connect(Button_Def, &QPushButton::clicked, this, &TFormDirLav::Button_DefClick);
  connect(Button_Sel, &QPushButton::clicked, this, &TFormDirLav::Button_SelClick);
  connect(Button_Es, &QPushButton::clicked, this, &TFormDirLav::Button_EsClick);
  connect(Button1_si, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button4_annulla, &QPushButton::clicked, this, &QDialog::reject);
  core::InvioPresses(*this, *Button1_si);
}

// Blocks until the dialog closes. On cancel the caller's folder keeps its value, whatever was
// typed or chosen meanwhile.
bool TFormDirLav::Run(QString& folder, QWidget* parent) {
  TFormDirLav form(parent);
  form.Edit1->setText(folder);
  if (form.exec() != QDialog::Accepted) return false;
  // The text goes back exactly as it stands in the field, neither trimmed nor checked, so an empty
  // or nonexistent folder can be returned with true.
  folder = form.Edit1->text();
  return true;
}

// A relative path with no trailing slash, unlike the absolute one that Button_SelClick writes.
void TFormDirLav::Button_DefClick() { Edit1->setText(QStringLiteral(".Archivi")); }

void TFormDirLav::Button_SelClick() {
  FileChoice choice;
  choice.title = TranslateText(QStringLiteral("Cartella contenente i Dati"));
  choice.fileName = QStringLiteral("Nome");
  choice.filter = QStringLiteral("Cartelle (*.);;Tutti i file (*.*)");
  const QString chosen = Ui().chooseOpenFile(choice);
  // The chooser picks a file, and only the folder holding it is kept: /dati/ditta/Nome becomes
  // /dati/ditta/ in the field. An empty answer leaves the field as it was.
  if (!chosen.isEmpty()) Edit1->setText(WithTrailingSlash(QFileInfo(chosen).absolutePath()));
}

void TFormDirLav::Button_EsClick() { StartRemoteAssistance(); }

}  // namespace core
