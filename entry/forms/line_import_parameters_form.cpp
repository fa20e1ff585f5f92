// The line import parameters window.
#include "entry/forms/line_import_parameters_form.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/file_dialogs.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "entry/line_dialogs_memory.h"
#include "masters/forms/table_form_widgets.h"

namespace entry {

namespace line_import_parameters_form {

// Runs the line import parameters as a modal dialog: show puts a LineImportView into the controls
// and view reads them back into a new one, so between the two the controls are the state. Storing
// and loading a configuration use the same pair. The preview goes in steps that lean on each
// other: the file's text is read into RichEdit1, one line of it is split into the cells of
// JvSg_Campi, and the headers above them are worked out from the field order typed in JvSg_Pos.
// Window builds a new form for each run and keeps nothing itself.
class Window : public LineImportWindow {
 public:
  // The caller's view is overwritten only after "OK"; when the window is cancelled or closed it
  // keeps its values and the result is false.
  bool run(LineImportView& view) override {
    TFormpImpDat form(view);
    if (form.exec() != QDialog::Accepted) return false;
    view = form.view();
    return true;
  }
};

QString CellText(const QTableWidget& grid, int row, int column) { return masters::TableCellText(grid, row, column); }

}  // namespace line_import_parameters_form

using line_import_parameters_form::CellText;

TFormpImpDat::TFormpImpDat(const LineImportView& view, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormpImpDat"));
  setWindowTitle(QStringLiteral("Parametri per l'importazione del dettaglio documento da file di testo"));
  Edit1 = new QLineEdit;
  Button_Scegli = masters::MakePushButton(QStringLiteral("Scegli ..."));
  RadioGroup1 = core::NewRadioGroup(QStringLiteral(" Tipo codifica dei dati da importare "), LineImportEncodingItems(),
                                    RadioGroup1Buttons, this);
  Ed_Sep = new QLineEdit;
  Ed_Sep->setMaximumWidth(60);
  Ed_Sep->setToolTip(QStringLiteral("spazio per Tab"));
  JvSg_Pos = core::NewGrid({.titles = LineImportItemTitles(), .readOnly = false});
  JvSg_Pos->setRowCount(1);
  JvSg_Pos->setFixedHeight(64);
  JvSg_Pos->resizeColumnsToContents();
  CheckBox1 = new QCheckBox(QStringLiteral("Richiedere ogni volta il nome del file"));
  CheckBox2 = new QCheckBox(QStringLiteral("Inizializzare i campi vuoti con quelli di default"));
  CheckBox3 = new QCheckBox(QStringLiteral("Richiedere ogni volta la configurazione \"Tipo\""));
  RadioGroup3 = core::NewRadioGroup(QStringLiteral(" Cancellare il file dopo l\u2019importazione "),
                                    LineImportDeleteItems(), RadioGroup3Buttons, this);
  // The range is set because a QSpinBox stops at 99 by default; setValue clamps to it, so a stored
  // 1000000 would be shown and read back as 999999.
  JvSpinEdit1 = new QSpinBox;
  JvSpinEdit1->setRange(0, 999999);
  GroupBox_Preview =
      new QGroupBox(QStringLiteral(" Visualizza il file per identificare facilmente la posizione dei campi "));
  Button_Leggi = masters::MakePushButton(QStringLiteral("Leggi file"));
  RichEdit1 = new QPlainTextEdit;
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  JvSpinEdit2 = new QSpinBox;
  JvSpinEdit2->setRange(0, 9999999);
  JvSpinEdit2->setValue(1);
  Button_Posizione = masters::MakePushButton(QStringLiteral("Visualizza posizione"));
  JvSg_Campi = core::NewGrid({.readOnly = false});
  JvSg_Campi->setRowCount(1);
  JvSg_Campi->setColumnCount(30);
  JvSg_Campi->setFixedHeight(64);
  Button_Store =
      masters::MakePushButton(QStringLiteral("Memorizza"),
                              QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  Button_Load = masters::MakePushButton(QStringLiteral("Carica"),
                                        QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  Button_Colonne = masters::MakePushButton(
      QStringLiteral("Colonne"),
      QStringLiteral("Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));
  BitBtn1 = masters::MakePushButton(QStringLiteral("OK"));
  BitBtn2 = masters::MakePushButton(QStringLiteral("Annulla"));

  // All but the buttons scroll where the screen is short (a 125 % scale), so they stay in reach.
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Parametri"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* file = new QHBoxLayout;
  file->addWidget(new QLabel(QStringLiteral("File da importare")));
  file->addWidget(Edit1, 1);
  file->addWidget(Button_Scegli);
  layout->addLayout(file);
  auto* groups = new QHBoxLayout;
  groups->addWidget(RadioGroup1);
  auto* sep = new QVBoxLayout;
  sep->addWidget(new QLabel(QStringLiteral("Separatore")));
  sep->addWidget(Ed_Sep);
  sep->addStretch(1);
  groups->addLayout(sep);
  groups->addWidget(RadioGroup3);
  groups->addStretch(1);
  layout->addLayout(groups);
  auto* order = new QGroupBox(
      QStringLiteral(" Ordine d\u2019importazione dei campi  (0 esclude l\u2019importazione del campo) "));
  (new QVBoxLayout(order))->addWidget(JvSg_Pos);
  layout->addWidget(order);
  auto* boxes = new QGridLayout;
  boxes->addWidget(CheckBox1, 0, 0);
  boxes->addWidget(CheckBox2, 1, 0);
  boxes->addWidget(CheckBox3, 2, 0);
  boxes->addLayout(core::NewButtonRow({new QLabel(QStringLiteral("Salta le prime")), JvSpinEdit1,
                                       new QLabel(QStringLiteral("righe iniziali"))}),
                   0, 1);
  layout->addLayout(boxes);
  auto* preview = new QVBoxLayout(GroupBox_Preview);
  preview->addLayout(core::NewButtonRow(
      {Button_Leggi, new QLabel(QStringLiteral("Visualizza la riga")), JvSpinEdit2, Button_Posizione}));
  preview->addWidget(RichEdit1, 1);
  preview->addWidget(JvSg_Campi);
  layout->addWidget(GroupBox_Preview, 1);
  auto* buttons = core::NewButtonRow({Button_Store, Button_Load, Button_Colonne}, {BitBtn1, BitBtn2});
  auto* main = new QVBoxLayout(this);
  main->addWidget(core::ScrollingPage(page), 1);
  main->addLayout(buttons);

  // textEdited comes from the user's typing only, so the setText made here does not call this
  // handler again.
  connect(Ed_Sep, &QLineEdit::textEdited, this, [this](const QString& t) { Ed_Sep->setText(t.toUpper()); });
  connect(RadioGroup1Buttons, &QButtonGroup::idClicked, this, [this] { Refresh(); });
  connect(Button_Scegli, &QPushButton::clicked, this, [this] { Button_ScegliClick(); });
  connect(Button_Leggi, &QPushButton::clicked, this, [this] { Button_LeggiClick(); });
  connect(Button_Posizione, &QPushButton::clicked, this, [this] { Button_PosizioneClick(); });
  // Each change of the number previews that line at once, also when code makes the change; this is
  // why show blocks the signals of this box.
  connect(JvSpinEdit2, &QSpinBox::valueChanged, this, [this] { Button_PosizioneClick(); });
  connect(Button_Store, &QPushButton::clicked, this, [this] { Button_StoreClick(); });
  connect(Button_Load, &QPushButton::clicked, this, [this] { Button_LoadClick(); });
  connect(Button_Colonne, &QPushButton::clicked, this, [this] { Button_ColonneClick(); });
  // Enter ends the typing of a cell (the editor's commit) or is pressed on the grid itself.
  connect(JvSg_Pos->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            if (hint == QAbstractItemDelegate::SubmitModelCache) MoveToNextOrderColumn();
          });
  JvSg_Pos->installEventFilter(this);
  core::InstallCellCommit(*JvSg_Pos);  // a typed cell is written before Enter moves on
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  resize(980, 640);
  // Comes after the controls are made and connected: show fills them all and ends in Refresh,
  // which may already read the file and fill the preview grid.
  show(view);
  core::InvioPressesNothing(*this);  // only "OK" takes the parameters; Invio in the grid moves on
}

void TFormpImpDat::show(const LineImportView& v) {
  const LineImportParameters& p = v.parameters;
  Edit1->setText(p.fileName);
  Ed_Sep->setText(p.separator.toUpper());
  CheckBox1->setChecked(p.askFileEachTime);
  CheckBox2->setChecked(p.fillEmptyFromArticle);
  CheckBox3->setChecked(p.askConfigurationEachTime);
  // button() gives null for an unknown id, so a stored value out of range is brought to the
  // nearest choice first: an encoding of 5 checks button 1, a -1 checks button 0.
  RadioGroup1Buttons->button(std::clamp(p.encoding, 0, 1))->setChecked(true);
  RadioGroup3Buttons->button(std::clamp(p.deleteFileMode, 0, 2))->setChecked(true);
  JvSpinEdit1->setValue(p.skipLines);
  const QStringList cells = FieldOrderCells(p.fieldOrder);
  for (int c = 0; c < kLineImportItems; ++c) masters::SetTableCellText(*JvSg_Pos, 0, c, cells[c]);
  // With its signals on, a changed number would call Button_PosizioneClick before Refresh has read
  // the file, and an empty RichEdit1 would bring up "Riga non trovata".
  JvSpinEdit2->blockSignals(true);
  JvSpinEdit2->setValue(v.previewLine);
  JvSpinEdit2->blockSignals(false);
  Refresh();
}

// Starts from a default LineImportView, not from the one the window was opened with: a member
// added to the parameters has to be both shown in show and read here, or "OK" returns its default.
LineImportView TFormpImpDat::view() const {
  LineImportView v;
  LineImportParameters& p = v.parameters;
  p.fileName = Edit1->text();
  // Not trimmed, because a space is a meaningful entry here: the field's tooltip gives it for Tab.
  p.separator = Ed_Sep->text().toUpper();
  p.askFileEachTime = CheckBox1->isChecked();
  p.fillEmptyFromArticle = CheckBox2->isChecked();
  p.askConfigurationEachTime = CheckBox3->isChecked();
  // checkedId is -1 when no button is checked; that counts as the first choice, 0.
  p.encoding = std::max(0, RadioGroup1Buttons->checkedId());
  p.deleteFileMode = std::max(0, RadioGroup3Buttons->checkedId());
  p.skipLines = JvSpinEdit1->value();
  QStringList cells;
  for (int c = 0; c < kLineImportItems; ++c) cells << CellText(*JvSg_Pos, 0, c);
  p.fieldOrder = FieldOrderText(cells);
  v.previewLine = JvSpinEdit2->value();
  return v;
}

// Called by show, by a click on the encoding and after "Scegli ..."; typing in Edit1 does not call
// it.
void TFormpImpDat::Refresh() {
  const bool csv = RadioGroup1Buttons->checkedId() == 1;
  Ed_Sep->setVisible(csv);
  GroupBox_Preview->setVisible(!Edit1->text().trimmed().isEmpty());
  // isHidden tells only whether the box itself was hidden. isVisible would be false here while the
  // constructor runs, as the dialog is not on screen yet, and the first preview would be skipped.
  // The file is tested so that a remembered name that no longer exists opens the window without an
  // error message. Reading comes first, since the line is taken from the text read.
  if (!GroupBox_Preview->isHidden() && QFile::exists(Edit1->text())) {
    Button_LeggiClick();
    Button_PosizioneClick();
  }
}

void TFormpImpDat::Button_LeggiClick() {
  QStringList lines;
  if (!QFile::exists(Edit1->text()) || !core::ReadTextLines(Edit1->text(), lines)) {
    core::ShowError(QStringLiteral("File non trovato") + Edit1->text());
    return;
  }
  RichEdit1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFormpImpDat::Button_PosizioneClick() {
  const int n = JvSpinEdit2->value();
  const QStringList lines = RichEdit1->toPlainText().split(QLatin1Char('\n'));
  if (n < 1 || RichEdit1->toPlainText().isEmpty() || n > lines.size()) {
    core::ShowError(QStringLiteral("Riga non trovata"));
    return;
  }
  const QStringList fields = SplitPreviewLine(lines[n - 1], Ed_Sep->text());
  JvSg_Campi->clearContents();
  // The grid only grows, with some columns to spare: 31 fields on the first 30 columns give 42. It
  // has to be widened before the cells are written, and the headers renewed after, as they are
  // made for the column count.
  if (fields.size() > JvSg_Campi->columnCount()) JvSg_Campi->setColumnCount(int(fields.size()) + 11);
  for (int i = 0; i < fields.size(); ++i) masters::SetTableCellText(*JvSg_Campi, 0, i, fields[i]);
  RenewPreviewHeaders();
}

void TFormpImpDat::RenewPreviewHeaders() {
  QStringList cells;
  for (int c = 0; c < kLineImportItems; ++c) cells << CellText(*JvSg_Pos, 0, c);
  JvSg_Campi->setHorizontalHeaderLabels(PreviewHeaders(JvSg_Campi->columnCount(), cells));
  core::FitColumnsToEdge(*JvSg_Campi);
}

void TFormpImpDat::Button_ColonneClick() {
  // A reference into the dialogs' shared memory, so the flip is still there when the window is
  // opened again. From false, the first press fits to the values only and the second takes the
  // titles in.
  bool& valuesOnly = LineDialogsMemory().LineImportFitValuesOnly;
  valuesOnly = !valuesOnly;
  const int firstRow = valuesOnly ? 1 : 0;
  for (QTableWidget* grid : {JvSg_Pos, JvSg_Campi}) {
    core::TableColumnWidths widths(grid);
    core::AutoSizeJvGridColumns(widths, 0, -1, firstRow, -1, -1, false);
  }
  core::EndColumnsAtEdge(*JvSg_Campi);
}

void TFormpImpDat::MoveToNextOrderColumn() {
  // The remainder brings the last column back to the first: with 10 columns, 9 gives 10 % 10 = 0.
  // With no current cell currentColumn is -1, which also gives 0.
  const int next = (JvSg_Pos->currentColumn() + 1) % JvSg_Pos->columnCount();
  JvSg_Pos->setCurrentCell(0, next);
  RenewPreviewHeaders();
}

// Returning true ends the key here, so neither the grid nor the dialog acts on it after the move.
// Return and the keypad's Enter are two different keys in Qt.
bool TFormpImpDat::eventFilter(QObject* watched, QEvent* event) {
  if (watched == JvSg_Pos && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      MoveToNextOrderColumn();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFormpImpDat::Button_ScegliClick() {
  const QString current = Edit1->text();
  // The search starts in the folder of the name now in Edit1, or in DataFolder when there is none.
  // A cancelled choice leaves the name as it is.
  if (core::ChooseFileToOpenFiltered(
          QStringLiteral("Nome file di testo da importare"), QString(),
          current.trimmed().isEmpty() ? core::WorkingFolders().DataFolder : QFileInfo(current).absolutePath(),
          QString(), QStringLiteral("File Dati|*.txt;*.csv|File testo|*.txt|File csv|*.csv|Tutti i file|*.*"))) {
    Edit1->setText(core::FileDialogs().ChosenFileName);
  }
  Refresh();
}

void TFormpImpDat::Button_StoreClick() {
  const LineImportView v = view();
  SaveLineImportConfiguration(ChooseLineImportConfiguration(true), v.parameters, v.previewLine);
}

void TFormpImpDat::Button_LoadClick() {
  // Loading starts from what the window holds, so a value the load does not set stays as typed.
  // When it returns false the controls are not touched; otherwise show also renews the preview for
  // the loaded file.
  LineImportView v = view();
  if (LoadLineImportConfiguration(ChooseLineImportConfiguration(false), v.parameters, v.previewLine)) show(v);
}

void TFormpImpDat::showEvent(QShowEvent* event) {
  masters::ApplyShownWindowColours(*this, {});
  QDialog::showEvent(event);
}

void InstallLineImportForm() {
  // Static, because its address is handed over and must stay valid after this function returns.
  static line_import_parameters_form::Window window;  // the window, installed once for the run
  InstallLineImportWindow(&window);
}

}  // namespace entry
