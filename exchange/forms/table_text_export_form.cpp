// TFormExpTot: the table export window.
#include "exchange/forms/table_text_export_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/dialog_services.h"
#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/messages.h"
#include "core/ui_port.h"
#include "core/working_folders.h"

namespace exchange {

namespace {

// Only this many leading columns are sized to their contents; the rest keep the default width,
// which limits the measuring on wide tables.
constexpr int kFittedExportColumns = 8;

// Builds a titled box of radio buttons whose ids are their places in the list, and hands the group
// back through the reference. Those ids are the numbers held in TableExportOptions, so reordering
// the items would change what a stored option selects.
QGroupBox* ExportRadioBox(QWidget* parent, const QString& title, const QStringList& items, QButtonGroup*& group,
                          int columns) {
  auto* box = new QGroupBox(title, parent);
  auto* layout = new QGridLayout(box);
  group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    group->addButton(button, i);
    // Fills row by row. In the delimiter box, with 3 columns, item 7 ("# cancelletto") goes to row
    // 2, column 1.
    layout->addWidget(button, i / columns, i % columns);
  }
  return box;
}

// An id with no button, such as one from a stored value out of range, leaves the current choice
// alone.
void CheckExportButton(QButtonGroup* group, int id) {
  if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

}  // namespace

// The order matters: the column items must exist before showOptions ticks them, and the signals
// are connected after it, so that filling the window does not run RefreshControls at every step.
// One call near the end sets the starting state.
TFormExpTot::TFormExpTot(const TableExportRequest& request, QWidget* parent)
    : QDialog(parent), rows_(request.rows), columnChoice_(request.showColumnChoice) {
  setWindowTitle(QStringLiteral("Esporta dati: ") + request.title);
  Pages = new QTabWidget(this);
  auto* parameters = new QWidget;
  RadioGroup1_Tp =
      ExportRadioBox(parameters, QStringLiteral("Riga testo dell'archivio su disco"),
                     {QStringLiteral("Delimitata. I campi sono separati con un carattere (tabulazione ecc.)"),
                      QStringLiteral("A larghezza fissa. I campi sono allineati in colonne utilizzando spazi.")},
                     FormGroup, 1);
  RadioGroup2_Qu = ExportRadioBox(
      parameters, QStringLiteral(" Qualificatore di testo "),
      {QStringLiteral("{niente}"), QStringLiteral("'  {singolo apice}"), QStringLiteral("\" {doppio apice}")},
      QualifierGroup, 1);
  RadioGroup3_Del =
      ExportRadioBox(parameters, QStringLiteral(" Delimitatore di campo "),
                     {QStringLiteral("niente"), QStringLiteral(", virgola"), QStringLiteral("   tabulazione"),
                      QStringLiteral("; punto e virgola"), QStringLiteral(": due punti"), QStringLiteral("   spazio"),
                      QStringLiteral("$ dollaro"), QStringLiteral("# cancelletto"), QStringLiteral("@ chiocciola"),
                      QStringLiteral("|  barra"), QStringLiteral("* asterisco"), QStringLiteral("invio")},
                     DelimiterGroup, 3);
  RadioGroup5_Nm = ExportRadioBox(parameters, QStringLiteral(" Trasformare i campi Numerici "),
                                  {QStringLiteral("no"), QStringLiteral("si, con la sola virgola per i decimali"),
                                   QStringLiteral("si, con il solo punto per i decimali")},
                                  NumberGroup, 1);
  CheckBox2 = new QCheckBox(QStringLiteral("Esportare anche i nomi dei campi"), parameters);
  CheckBox1 = new QCheckBox(QStringLiteral("Utilizza sempre lo stesso nome file"), parameters);
  CheckBox_ExpStd = new QCheckBox(QStringLiteral("Esportazione Standard (excel)"), parameters);
  auto* label1 = new QLabel(QStringLiteral("Nome da dare al file di testo che conterrà i dati esportati"), parameters);
  auto* label2 = new QLabel(QStringLiteral("Cartella dove esportare i dati"), parameters);
  Edit1 = new QLineEdit(parameters);
  Edit2 = new QLineEdit(parameters);
  auto* browse = new QPushButton(QStringLiteral("Sfoglia ..."), parameters);
  auto* folderButton = new QPushButton(QStringLiteral("..."), parameters);
  ColumnsBox = new QGroupBox(QStringLiteral("Dati da esportare"), parameters);
  CheckListBox1 = new QListWidget(ColumnsBox);
  auto* all = new QPushButton(QStringLiteral("Seleziona tutti"), ColumnsBox);
  auto* none = new QPushButton(QStringLiteral("Deseleziona"), ColumnsBox);
  auto* columns = new QVBoxLayout(ColumnsBox);
  columns->addWidget(CheckListBox1);
  auto* columnButtons = new QHBoxLayout;
  columnButtons->addWidget(all);
  columnButtons->addWidget(none);
  columns->addLayout(columnButtons);
  // Hiding the box does not switch the ticks off: Export and CopyToClipboard still follow them, as
  // set from the request's mask.
  ColumnsBox->setVisible(columnChoice_);

  auto* p = new QGridLayout(parameters);
  p->addWidget(RadioGroup1_Tp, 0, 0, 1, 2);
  p->addWidget(RadioGroup2_Qu, 1, 0);
  p->addWidget(RadioGroup5_Nm, 1, 1);
  p->addWidget(RadioGroup3_Del, 2, 0, 1, 2);
  p->addWidget(CheckBox2, 3, 0);
  p->addWidget(CheckBox_ExpStd, 3, 1);
  p->addWidget(label1, 4, 0, 1, 2);
  auto* name = new QHBoxLayout;
  name->addWidget(Edit1);
  name->addWidget(browse);
  p->addLayout(name, 5, 0, 1, 2);
  p->addWidget(CheckBox1, 6, 0, 1, 2);
  p->addWidget(label2, 7, 0, 1, 2);
  auto* folder = new QHBoxLayout;
  folder->addWidget(Edit2);
  folder->addWidget(folderButton);
  p->addLayout(folder, 8, 0, 1, 2);
  p->addWidget(ColumnsBox, 0, 2, 9, 1);
  p->setRowStretch(9, 1);

  StringGrid1 = new QTableWidget;
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  core::SetGridTab(*StringGrid1, core::GridTab::NextControl);
  // The first row decides the width. value(0) gives an empty row for an empty table, so the count
  // is then 0; a shorter row shows blank cells, and cells beyond the first row's width are not
  // shown.
  const int columnCount = int(rows_.value(0).size());
  StringGrid1->setColumnCount(columnCount);
  StringGrid1->setRowCount(int(rows_.size()));
  for (int r = 0; r < rows_.size(); ++r)
    for (int c = 0; c < columnCount; ++c) StringGrid1->setItem(r, c, new QTableWidgetItem(rows_[r].value(c)));
  for (int c = 0; c < std::min(columnCount, kFittedExportColumns); ++c) StringGrid1->resizeColumnToContents(c);
  // The options scroll where the screen is short (a 125 % scale), so the buttons stay in reach.
  Pages->addTab(core::ScrollingPage(parameters), QStringLiteral("Parametri"));
  Pages->addTab(StringGrid1, QStringLiteral("Dati"));

  ButtonExport = new QPushButton(QStringLiteral("Esporta"), this);
  BitBtn1 = new QPushButton(QStringLiteral("Chiudi"), this);
  auto* store = new QPushButton(QStringLiteral("Memorizza"), this);
  store->setToolTip(QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  auto* load = new QPushButton(QStringLiteral("Carica"), this);
  load->setToolTip(QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  Button_CopyExcel = new QPushButton(QStringLiteral("Copy"), this);
  auto* openFolder = new QPushButton(QStringLiteral("Apri cartella"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {ButtonExport, store, load, Button_CopyExcel, openFolder}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  auto* main = new QVBoxLayout(this);
  main->addWidget(Pages);
  main->addLayout(buttons);

  for (const QString& item : ColumnItems(rows_)) {
    auto* it = new QListWidgetItem(item, CheckListBox1);
    // The flag lets the user change a tick; the box itself appears once showOptions gives the item
    // a check state.
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
  }
  TableExportOptions o = LoadTableExportOptions();
  // The stored file name is kept only when the user asked for the same name each time; otherwise
  // each opening proposes a name made from the table's title.
  o.fileName = o.sameFileName ? o.fileName : TableExportFileName(request.title);
  showOptions(o, request.columnMask);

  // idClicked comes from user clicks only, not from setChecked, so buttons set by code do not
  // reach RefreshControls this way.
  for (QButtonGroup* g : {FormGroup, DelimiterGroup})
    connect(g, &QButtonGroup::idClicked, this, &TFormExpTot::RefreshControls);
  connect(CheckBox_ExpStd, &QCheckBox::toggled, this, &TFormExpTot::RefreshControls);
  connect(Edit1, &QLineEdit::textChanged, this, &TFormExpTot::RefreshControls);
  connect(CheckListBox1, &QListWidget::itemChanged, this, &TFormExpTot::RefreshControls);
  // Each item whose state changes emits itemChanged, so RefreshControls follows along and the
  // export button is right at the end without a further call.
  auto tickAll = [this](bool on) {
    for (int i = 0; i < CheckListBox1->count(); ++i)
      CheckListBox1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  };
  connect(all, &QPushButton::clicked, this, [tickAll] { tickAll(true); });
  connect(none, &QPushButton::clicked, this, [tickAll] { tickAll(false); });
  connect(ButtonExport, &QPushButton::clicked, this, &TFormExpTot::Export);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_CopyExcel, &QPushButton::clicked, this, &TFormExpTot::CopyToClipboard);
  connect(openFolder, &QPushButton::clicked, this, [this] { core::ExploreFolder(Edit2->text()); });
  connect(folderButton, &QPushButton::clicked, this, [this, label2] {
    // Starts as the current folder, so the field keeps its text if the dialog leaves the variable
    // untouched.
    QString chosen = Edit2->text();
    core::ChooseFolder(Edit2->text(), label2->text(), chosen);
    Edit2->setText(chosen);
  });
  connect(browse, &QPushButton::clicked, this, [this, label1] {
    core::FileChoice choice;
    choice.title = label1->text();
    choice.folder = Edit2->text();
    choice.fileName = Edit1->text();
    choice.filter = QStringLiteral("File Dati (*.txt *.csv);;File testo (*.txt);;File csv (*.csv);;Tutti i file (*.*)");
    const QString chosen = core::ChooseFileToSave(
        choice, [](const QString& name) { return core::AddExtensionIfMissing(name, QStringLiteral("txt")); });
    // An empty answer means no file was chosen, and both fields stay as they are.
    if (chosen.isEmpty()) return;
    const QFileInfo info(chosen);
    // The folder changes only when the answer holds a path. For a bare "listino.txt", absolutePath
    // would give the program's current directory and replace the folder the user had picked.
    if (chosen.contains(QLatin1Char('/')) || chosen.contains(QLatin1Char('\\'))) Edit2->setText(info.absolutePath());
    Edit1->setText(info.fileName());
  });
  connect(store, &QPushButton::clicked, this, [this, store] {
    QString file;
    // Storing and loading pass the same folder and the same "~23", so a configuration stored here
    // is offered by the other button. The two calls must stay in step.
    core::ChooseConfiguration(store->toolTip(), QString(), core::WorkingFolders().SysFolder, QStringLiteral("~23"),
                              QString(), QString(), QString(), {.storeMode = true}, file);
    // The ticks go in the file with the options, as a mask; with no file chosen nothing is saved.
    if (!file.isEmpty()) SaveTableExportParameters(file, Options(), MaskOfTicks(Ticks()));
  });
  connect(load, &QPushButton::clicked, this, [this, load] {
    QString file;
    core::ChooseConfiguration(load->toolTip(), QString(), core::WorkingFolders().SysFolder, QStringLiteral("~23"),
                              QString(), QString(), QString(), {}, file);
    // Loading starts from what the window shows now, not from defaults. The controls are touched
    // only when a file was chosen and the load succeeded.
    TableExportOptions o = Options();
    QString mask;
    if (!file.isEmpty() && LoadTableExportParameters(file, o, mask)) showOptions(o, mask);
  });
  Pages->setCurrentIndex(0);
  RefreshControls();
  // As large as its fields ask, where Qt would open it at two thirds of the screen's height and
  // scroll them; a short screen fits it as it shows.
  resize(sizeHint());
  core::InvioPressesNothing(*this);
}

// Puts a set of options and a column mask in the controls; Options and Ticks read them back. Once
// the signals are connected, changes made here can run RefreshControls part way through, which is
// harmless because it only reads the controls and sets visibility and enabling.
void TFormExpTot::showOptions(const TableExportOptions& o, const QString& mask) {
  CheckExportButton(FormGroup, o.recordForm);
  CheckExportButton(QualifierGroup, o.qualifier);
  CheckExportButton(DelimiterGroup, o.delimiter);
  CheckExportButton(NumberGroup, o.numberMode);
  CheckBox2->setChecked(o.fieldNames);
  CheckBox1->setChecked(o.sameFileName);
  CheckBox_ExpStd->setChecked(o.standard);
  Edit1->setText(o.fileName);
  Edit2->setText(o.folder);
  // The mask is turned into one flag for each list item; the loop below indexes by item, so the
  // list must be at least as long as the item count.
  const QList<bool> ticks = TickedColumns(mask, CheckListBox1->count());
  for (int i = 0; i < CheckListBox1->count(); ++i)
    CheckListBox1->item(i)->setCheckState(ticks[i] ? Qt::Checked : Qt::Unchecked);
}

TableExportOptions TFormExpTot::Options() const {
  TableExportOptions o;
  // With no button checked checkedId is -1, and max makes it 0, the first item of the group.
  o.recordForm = std::max(0, FormGroup->checkedId());
  o.qualifier = std::max(0, QualifierGroup->checkedId());
  o.delimiter = std::max(0, DelimiterGroup->checkedId());
  o.numberMode = std::max(0, NumberGroup->checkedId());
  o.fieldNames = CheckBox2->isChecked();
  o.sameFileName = CheckBox1->isChecked();
  o.standard = CheckBox_ExpStd->isChecked();
  o.fileName = Edit1->text();
  o.folder = Edit2->text();
  return o;
}

// One flag per column item, in list order, the form in which the export, clipboard and mask
// functions take the choice.
QList<bool> TFormExpTot::Ticks() const {
  QList<bool> ticks;
  for (int i = 0; i < CheckListBox1->count(); ++i) ticks << (CheckListBox1->item(i)->checkState() == Qt::Checked);
  return ticks;
}

void TFormExpTot::RefreshControls() {
  // Exporting needs a file name that is not just spaces and at least one ticked column. A table
  // with no columns has no ticks, so the button stays disabled.
  ButtonExport->setEnabled(!Edit1->text().trimmed().isEmpty() && Ticks().contains(true));
  const bool formShown = !CheckBox_ExpStd->isChecked();
  RadioGroup1_Tp->setVisible(formShown);
  // The text qualifier is offered only for the delimited form, id 0; the standard export hides all
  // four groups, as it sets its own options.
  RadioGroup2_Qu->setVisible(formShown && FormGroup->checkedId() == 0);
  RadioGroup3_Del->setVisible(formShown);
  RadioGroup5_Nm->setVisible(formShown);
}

void TFormExpTot::Export() {
  TableExportOptions o = Options();
  if (o.standard) {
    // The standard options replace the user's and are shown in the window, so the controls match
    // what is written and closing stores these values. Passing the current ticks back as a mask
    // keeps the column choice.
    o = StandardExportOptions(o);
    showOptions(o, MaskOfTicks(Ticks()));
  }
  // The window stays open afterwards, so the same table can be exported again with other options.
  WriteTableExportFile(rows_, Ticks(), o);
}

void TFormExpTot::CopyToClipboard() {
  // Of the options only the field names box counts here, together with the ticks; the delimiter,
  // qualifier and number settings are not passed.
  core::Ui().setClipboardText(TableClipboardText(rows_, Ticks(), CheckBox2->isChecked()));
  core::ShowMessageText(QStringLiteral("Tabella copiata negli appunti di Windows"));
}

void TFormExpTot::StoreOptions() {
  // An empty mask is passed when the column choice was not shown, so ticks the user could not see
  // or change are not kept as a preference.
  StoreTableExportOptions(Options(), columnChoice_ ? MaskOfTicks(Ticks()) : QString());
}

// accept, reject, Esc and the title bar's close all end in done, so the options are stored however
// the window is closed. The base call must remain, since it is what hides the dialog and ends
// exec.
void TFormExpTot::done(int result) {
  StoreOptions();
  QDialog::done(result);
}

void InstallTableExportForm() {
  // The form lives on the stack for the length of one modal run; its result is not needed, as
  // exporting and storing happen inside the window.
  SetTableExportWindow([](const TableExportRequest& request) {
    TFormExpTot form(request);
    form.exec();
  });
}

}  // namespace exchange
