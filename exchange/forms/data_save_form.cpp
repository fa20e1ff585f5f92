/*
 * Shows and edits a DataSaveWindow that belongs to the caller, and starts the save on request.
 * Clicks on the mode, the folder line and the options go into that state at once, while the three
 * folder texts stay in the line edits until TakeEdits copies them. Each handler that ends in
 * RefreshControls therefore takes the edits first, or the refresh would overwrite what was typed.
 * The refreshing_ flag keeps handlers quiet while the refresh itself sets the controls.
 * InstallDataSaveForm hands the dialog over behind the DataSaveDialog interface.
 */
#include "exchange/forms/data_save_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/file_dialogs.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/help_window.h"

namespace exchange {

namespace data_save_form {

const char* const kLineCaptions[3] = {"Cartella 1", "Cartella 2", "Cartella 3"};
// Used twice by line index: as the tooltip of the line's "..." button and as the title of the
// folder dialog it opens.
const char* const kPickerTitles[3] = {"Prima directory di salvataggio", "Seconda directory di salvataggio",
                                      "Terza directory di salvataggio"};

}  // namespace data_save_form

TFormSavPer::TFormSavPer(DataSaveWindow& window, QWidget* parent) : QDialog(parent), window_(window) {
  using namespace data_save_form;
  setWindowTitle(QStringLiteral("Salvataggi Dati"));
  RadioGroup2 = core::NewRadioGroup(
      QString(), {QStringLiteral("Copie di salvataggio"), QStringLiteral("Scambio dati fra programmi")}, ModeButtons,
      this);
  Label1 = new QLabel(this);
  Label1->setWordWrap(true);
  CheckBox14 = new QCheckBox(QStringLiteral("Ottimizzare controllando la data di archiviazione"), this);

  GroupBox2 = new QGroupBox(QStringLiteral(" Selezionare una cartella o un percorso di salvataggio "), this);
  auto* lines = new QGridLayout(GroupBox2);
  // The ids 0 to 2 given here are the values window_.selectedFolder takes.
  auto* lineButtons = new QButtonGroup(this);
  for (int n = 0; n < 3; ++n) {
    RadioButtons[n] = new QRadioButton(QString::fromUtf8(kLineCaptions[n]), GroupBox2);
    lineButtons->addButton(RadioButtons[n], n);
    Edits[n] = new QLineEdit(GroupBox2);
    Edits[n]->setMinimumWidth(360);
    FolderButtons[n] = new QPushButton(QStringLiteral("..."), GroupBox2);
    FolderButtons[n]->setToolTip(QString::fromUtf8(kPickerTitles[n]));
    DateLabels[n] = new QLabel(GroupBox2);
    // Wide enough for a ten-character date, so the column keeps its width when a line has no date
    // text.
    DateLabels[n]->setMinimumWidth(DateLabels[n]->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 8);
    lines->addWidget(RadioButtons[n], n, 0);
    lines->addWidget(Edits[n], n, 1);
    lines->addWidget(FolderButtons[n], n, 2);
    lines->addWidget(DateLabels[n], n, 3);
    connect(FolderButtons[n], &QPushButton::clicked, this, [this, n] { ChooseFolderOfLine(n); });
  }
  lines->setColumnStretch(1, 1);
  connect(lineButtons, &QButtonGroup::idClicked, this, [this](int n) { FolderLineChosen(n); });

  CheckBox1 = new QCheckBox(QStringLiteral("Visualizzare le cartelle di salvataggio periodico"), this);
  // The new-folder items are read once, here; later refreshes change only which one is checked and
  // whether the box is enabled.
  const DataSaveControls controls = DataSaveControlsOf(window_);
  RadioGroup1 = core::NewRadioGroup(QStringLiteral(" Creare una nuova cartella "), controls.newFolderItems,
                                    NewFolderButtons, this);

  BitBtn1 = new QPushButton(QStringLiteral("Salva"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Chiudi"), this);
  BitBtn3 = new QPushButton(QStringLiteral("Help"), this);
  auto* buttons = core::NewButtonRow({}, {BitBtn1, BitBtn2, BitBtn3});

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RadioGroup2);
  layout->addWidget(Label1);
  layout->addWidget(CheckBox14);
  layout->addWidget(GroupBox2);
  layout->addWidget(CheckBox1);
  layout->addWidget(RadioGroup1);
  layout->addStretch();  // rows hidden in the exchange mode leave their room below, not between
  layout->addLayout(buttons);

  connect(ModeButtons, &QButtonGroup::idClicked, this, [this](int id) {
    ModeChanged(id == int(DataSaveMode::Exchange) ? DataSaveMode::Exchange : DataSaveMode::Backup);
  });
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { ShowPeriodicChanged(on); });
  connect(NewFolderButtons, &QButtonGroup::idClicked, this, [this](int item) {
    if (!refreshing_) window_.newFolderItem = item;
  });
  // No refreshing_ check is needed: during a refresh the value written is the one just read from
  // onlyChanged.
  connect(CheckBox14, &QCheckBox::toggled, this, [this](bool on) { window_.onlyChanged = on; });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this,
          [] { core::ShowHelpPage(QStringLiteral("utilita\\salvataggio_dati.html")); });
  // Runs once every control exists and is connected; the toggles this first fill causes meet the
  // refreshing_ guard.
  RefreshControls();
  core::InvioPressesNothing(*this);
}

void TFormSavPer::RefreshControls() {
  refreshing_ = true;
  const DataSaveControls c = DataSaveControlsOf(window_);
  ModeButtons->button(int(window_.mode))->setChecked(true);
  Label1->setText(c.explanation);
  CheckBox14->setChecked(window_.onlyChanged);
  for (int n = 0; n < 3; ++n) {
    RadioButtons[n]->setChecked(window_.selectedFolder == n);
    Edits[n]->setText(window_.folderTexts[n]);
    DateLabels[n]->setText(window_.dateTexts[n]);
    for (QWidget* w : {static_cast<QWidget*>(RadioButtons[n]), static_cast<QWidget*>(Edits[n]),
                       static_cast<QWidget*>(DateLabels[n])})
      w->setVisible(c.lineVisible[n]);
    FolderButtons[n]->setVisible(c.folderButtonVisible[n]);
  }
  CheckBox1->setChecked(window_.showPeriodicFolders);
  CheckBox1->setVisible(c.showPeriodicVisible);
  RadioGroup1->setEnabled(c.newFolderEnabled);
  // An item number with no button leaves the choice as it was.
  if (QAbstractButton* item = NewFolderButtons->button(window_.newFolderItem)) item->setChecked(true);
  BitBtn1->setEnabled(c.saveEnabled);
  refreshing_ = false;
}

void TFormSavPer::TakeEdits() {
  for (int n = 0; n < 3; ++n) window_.folderTexts[n] = Edits[n]->text();
}

// The mode is stored before ApplyDataSaveMode, which works on window_; the controls are then shown
// again from the result.
void TFormSavPer::ModeChanged(DataSaveMode mode) {
  if (refreshing_) return;
  TakeEdits();
  window_.mode = mode;
  ApplyDataSaveMode(window_);
  RefreshControls();
}

void TFormSavPer::ShowPeriodicChanged(bool shown) {
  if (refreshing_) return;
  TakeEdits();
  window_.showPeriodicFolders = shown;
  ApplyDataSaveMode(window_);
  RefreshControls();
}

void TFormSavPer::FolderLineChosen(int line) {
  if (refreshing_) return;
  TakeEdits();
  window_.selectedFolder = line;
  RefreshControls();
}

// Starts from the line's text as typed. The dialog's return value is not looked at: whatever
// folder holds after the call goes into the line.
void TFormSavPer::ChooseFolderOfLine(int line) {
  TakeEdits();
  QString folder = window_.folderTexts[line];
  core::ChooseFolder(folder, QString::fromUtf8(data_save_form::kPickerTitles[line]), folder);
  window_.folderTexts[line] = folder;
  RefreshControls();
}

void TFormSavPer::BitBtn1Click() {
  // Disabled before the run, so that a further click cannot start a second save.
  BitBtn1->setEnabled(false);
  TakeEdits();
  RunDataSave(window_);
  accept();
}

namespace data_save_form {

class DataSaveFormDialog : public DataSaveDialog {
 public:
  // The edits are taken once more after the window closes, whichever button closed it, so the
  // caller's state also keeps folders typed before "Chiudi".
  void run(DataSaveWindow& window) override {
    TFormSavPer form(window);
    form.exec();
    form.TakeEdits();
  }
};

}  // namespace data_save_form

void InstallDataSaveForm() {
  static data_save_form::DataSaveFormDialog dialog;  // the window, installed once for the run
  InstallDataSaveDialog(&dialog);
}

}  // namespace exchange
