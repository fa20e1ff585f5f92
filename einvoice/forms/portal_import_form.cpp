// TFormDati_Sdi: the portal CSV import window.
#include "einvoice/forms/portal_import_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/custom_parameters.h"
#include "core/folder_names.h"
#include "core/form_page_help_hook.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/help_files.h"
#include "core/messages.h"
#include "core/outside_programs.h"
#include "core/rich_text.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "documents/document_store_history_archive.h"
#include "utilities/utilities_services.h"

namespace einvoice {

// Builds a window with four tabs that reads CSV files of the exchange system's portal against a
// working grid made from the caller's summary. The constructor fills the controls from the
// customisation state; ImportFiles passes each chosen path, grid_ and the current options to
// ImportPortalFile, then fillGrid copies grid_ into the table and the results page comes to the
// front. grid_ lives as long as the window, so a second import starts from the rows the first one
// left. Changes made in the controls reach the customisation state through SaveSettings alone;
// closing the window does not store them.
TFormDati_Sdi::TFormDati_Sdi(const SummaryGrid& summary, QWidget* parent)
    : QDialog(parent), grid_(PortalWorkGrid(summary)) {
  setWindowTitle(QStringLiteral("Leggi e Importa i dati scaricati dal Sistema di Interscambio"));
  const core::CustomisationState& c = core::Customisation();
  Pages = new QTabWidget(this);
  Rich_Help = new QTextEdit(this);
  Rich_Help->setObjectName(QStringLiteral("Rich_Help"));
  Rich_Help->setReadOnly(true);
  // Mouse events of a scroll area arrive at its viewport, not at the text edit itself, so the
  // filter sits there and eventFilter compares against the same object.
  Rich_Help->viewport()->installEventFilter(this);
  loadHelp();
  auto* params = new QWidget(this);
  CheckBox_Aggiorna = new QCheckBox(QStringLiteral("Aggiorna anche i Dati SdI importati in precedenza"), params);
  CheckBox_Aggiorna->setChecked(c.PortalImportUpdatePrevious);
  CheckBox_Controlla = new QCheckBox(QStringLiteral("Controlla i Dati SdI importati in precedenza"), params);
  CheckBox_Controlla->setChecked(c.PortalImportCheckPrevious);
  CheckBox_Incongruenze = new QCheckBox(QStringLiteral("Controlla eventuali incongruenze"), params);
  CheckBox_Incongruenze->setChecked(c.PortalImportCheckMismatch);
  auto* action = new QGroupBox(QStringLiteral(" Operazioni da fare sul file dopo l’importazione "), params);
  Group_Azione = new QButtonGroup(this);
  auto* al = new QVBoxLayout(action);
  const QStringList actions{QStringLiteral("Nessuna"), QStringLiteral("Cancellare il file "),
                            QStringLiteral("Chiedi prima conferma se cancellare"),
                            QStringLiteral("Spostarlo nella cartella \"Archivio Storico\"")};
  for (int i = 0; i < actions.size(); ++i) {
    auto* r = new QRadioButton(actions[i], action);
    // The button's id is its position in the list. It is stored as PortalImportFileAction and
    // tested by number in ImportFiles, so reordering the texts would change what a stored choice
    // does.
    Group_Azione->addButton(r, i);
    al->addWidget(r);
  }
  // A stored value out of range is pulled to the nearest button, 7 to 3 and -1 to 0, so one button
  // is on and checkedId() never gives the "none" value -1.
  if (QAbstractButton* b = Group_Azione->button(std::clamp(c.PortalImportFileAction, 0, 3))) b->setChecked(true);
  Edit_Cartella = new QLineEdit(c.PortalImportFolder, params);
  auto* folderButton = new QPushButton(QStringLiteral("..."), params);
  auto* defaultFolder = new QPushButton(QStringLiteral("Riporta il percorso di Default"), params);
  const QString folderLabel =
      QStringLiteral("Cartella da dove importare i dati  (spazio indica la cartella di scambio)");
  connect(folderButton, &QPushButton::clicked, this, [this, folderLabel] {
    const QString chosen = core::Ui().chooseFolder({folderLabel, Edit_Cartella->text(), {}, {}});
    if (!chosen.isEmpty()) Edit_Cartella->setText(chosen);
  });
  connect(defaultFolder, &QPushButton::clicked, this,
          [this] { Edit_Cartella->setText(core::WorkingFolders().ExchangeFolder.storedText()); });
  // Connected after the stored tick was set, so opening does not trigger it; the refresh() at the
  // end of the constructor sets the first state.
  connect(CheckBox_Aggiorna, &QCheckBox::toggled, this, &TFormDati_Sdi::refresh);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(Edit_Cartella, 1);
  folderRow->addWidget(folderButton);
  folderRow->addWidget(defaultFolder);
  auto* pl = new QVBoxLayout(params);
  pl->addWidget(CheckBox_Aggiorna);
  pl->addWidget(CheckBox_Controlla);
  pl->addWidget(CheckBox_Incongruenze);
  pl->addWidget(action);
  pl->addWidget(new QLabel(folderLabel, params));
  pl->addLayout(folderRow);
  pl->addStretch();
  Grid = core::NewGrid({}, this);
  Memo_Risultati = new QPlainTextEdit(this);
  Memo_Risultati->setReadOnly(true);
  // The order of the tabs is relied on by number: 0 and 1 just below, 3 at the end of ImportFiles.
  Pages->addTab(Rich_Help, QStringLiteral("Help"));
  Pages->addTab(params, QStringLiteral("Parametri"));
  Pages->addTab(Grid, QStringLiteral("Dati"));
  Pages->addTab(Memo_Risultati, QStringLiteral("Risultati"));
  // The counter goes up by one at each opening: at 3 the window still opens on Help and leaves 4,
  // so the next opening starts on Parametri.
  Pages->setCurrentIndex(c.PortalImportHelpShown < 4 ? 0 : 1);
  connect(Pages, &QTabWidget::currentChanged, this, [this](int index) {
    // A page left short (missing when the window opened) is read again each time it is shown.
    if (Pages->widget(index) == Rich_Help && Rich_Help->document()->blockCount() < 10) loadHelp();
  });
  core::Customisation().PortalImportHelpShown = c.PortalImportHelpShown + 1;

  auto* importButton = new QPushButton(QStringLiteral("Leggi e Importa"), this);
  auto* site = new QPushButton(QStringLiteral("Sito Agenzia Entrate"), this);
  auto* save = new QPushButton(QStringLiteral("Salva Parametri"), this);
  auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
  connect(importButton, &QPushButton::clicked, this, [this] {
    // A field of spaces alone counts as empty and gives the exchange folder; other text is passed
    // on untrimmed.
    const QString folder = core::FolderOrDataFolder(Edit_Cartella->text().trimmed().isEmpty()
                                                        ? core::WorkingFolders().ExchangeFolder.storedText()
                                                        : Edit_Cartella->text());
    const QStringList files = core::Ui().chooseOpenFiles(
        {QStringLiteral("Incollare da..."), folder, {}, QStringLiteral("Tutti (*);;File (*.csv)")});
    if (!files.isEmpty()) ImportFiles(files);
  });
  connect(site, &QPushButton::clicked, this,
          [] { core::OpenWithItsProgram(QStringLiteral("https://ivaservizi.agenziaentrate.gov.it/portale/")); });
  connect(save, &QPushButton::clicked, this, [this] {
    SaveSettings();
    core::ShowMessageText(QStringLiteral("I parametri sono stati salvati"));
  });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* bar = new QHBoxLayout;
  for (QPushButton* b : {importButton, site, save}) bar->addWidget(b);
  bar->addStretch();
  bar->addWidget(close);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Pages);
  v->addLayout(bar);
  resize(900, 520);
  fillGrid();
  refresh();
  core::InvioPressesNothing(*this);
}

PortalImportOptions TFormDati_Sdi::Options() const {
  // The second box counts while it is offered (the first one off), whichever page is in front.
  const bool updatePrevious = CheckBox_Aggiorna->isChecked();
  // The box's isVisible() would be false whenever another tab is in front, so the condition of
  // refresh() is tested instead. With both boxes ticked the second value is still false.
  return {updatePrevious, !updatePrevious && CheckBox_Controlla->isChecked(), CheckBox_Incongruenze->isChecked()};
}

// The second box is stored as ticked even while it is hidden, unlike in Options(), so the user's
// choice comes back when the first box is cleared.
void TFormDati_Sdi::SaveSettings() {
  core::CustomisationState& c = core::Customisation();
  c.PortalImportUpdatePrevious = CheckBox_Aggiorna->isChecked();
  c.PortalImportCheckPrevious = CheckBox_Controlla->isChecked();
  c.PortalImportCheckMismatch = CheckBox_Incongruenze->isChecked();
  c.PortalImportFileAction = Group_Azione->checkedId();
  c.PortalImportFolder = Edit_Cartella->text();
}

void TFormDati_Sdi::ImportFiles(const QStringList& paths) {
  // Set before any file is read: it tells that an import was started, not that a file was found.
  imported_ = true;
  QStringList results{QStringLiteral(">>> Inizio importazione Dati SdI <<<"), QString()};
  for (const QString& path : paths) {
    core::Ui().showWaitWindow(QStringLiteral("Importo i dato SdI"), false);
    const PortalFileImport r = ImportPortalFile(path, grid_, Options());
    core::Ui().hideWaitWindow();
    if (!r.opened) {
      core::ShowWarning(QStringLiteral("File [") + path + QStringLiteral("] non trovato"));
      // Leaves out the action below too, so a file that could not be opened is neither moved nor
      // deleted, and the next path is still tried.
      continue;
    }
    results << r.results;
    const int action = Group_Azione->checkedId();
    // Action 0 matches neither branch and leaves the file where it is. For action 2 the question
    // has No as its default button.
    if (action == 3)
      documents::MoveFileToHistoricalArchiveOf(grid_.kind, path, true);
    else if (action == 1 || (action == 2 && core::AskYesNo(QStringLiteral("Cancello il file importato: ") + path,
                                                           core::DefaultButton::No)))
      QFile::remove(path);
  }
  results << QString() << QStringLiteral(">>> Fine importazione Dati SdI <<<");
  // Each import shows its own results only.
  Memo_Risultati->setPlainText(results.join(QLatin1Char('\n')));
  fillGrid();
  Pages->setCurrentIndex(3);
}

// Row 0 of grid_ holds the headings, so 11 rows there give 10 in the table and row r lands at r -
// 1. An empty grid clears the table to no rows and no columns. The table owns its items and
// deletes the ones replaced here.
void TFormDati_Sdi::fillGrid() {
  const QList<QStringList>& rows = grid_.rows;
  Grid->setColumnCount(rows.isEmpty() ? 0 : int(rows[0].size()));
  Grid->setRowCount(rows.isEmpty() ? 0 : int(rows.size()) - 1);
  if (!rows.isEmpty()) Grid->setHorizontalHeaderLabels(rows[0]);
  for (int r = 1; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) Grid->setItem(r - 1, c, new QTableWidgetItem(rows[r][c]));
  Grid->resizeColumnsToContents();
}

void TFormDati_Sdi::loadHelp() {
  const QString page = core::GetHelpPageFile(QStringLiteral("FormDati_Sdi"), 1);
  core::LoadRichTextFile(page, *Rich_Help->document());
  Rich_Help->moveCursor(QTextCursor::Start);
  // Left empty when the page is not an existing file, and the shared LastHelpFile is then emptied
  // with it.
  helpFile_ = QFileInfo(page).isFile() ? page : QString();
  core::HelpPanel().LastHelpFile = helpFile_;
}

bool TFormDati_Sdi::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Rich_Help->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    core::HelpPanel().LastHelpFile = helpFile_;  // the page the enlarged help opens
    utilities::ShowCurrentHelpPage();
    loadHelp();  // the user's own copy, when one was saved
    // Stops the event here; otherwise the text edit would also select the word under the mouse.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFormDati_Sdi::refresh() { CheckBox_Controlla->setVisible(!CheckBox_Aggiorna->isChecked()); }

}  // namespace einvoice
