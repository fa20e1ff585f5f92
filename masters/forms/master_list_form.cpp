/*
 * Shows a list of records in a window where the user can correct cells, choose and order columns,
 * and then print, sort or export. The window serves one MasterList at a time: prepare binds list_
 * and a new text model to it, and run shows the window and unbinds both when it closes. The list's
 * settings are the lasting state: readControls copies the controls into them and showSettings
 * copies them back, with updating_ raised so that filling the controls is not taken for input.
 * Print, export, save and reload read the controls first, so they use what is on screen.
 */
#include "masters/forms/master_list_form.h"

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
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/forms/form_kit.h"
#include "core/forms/form_on_first_use.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/printer_queue.h"
#include "core/forms/screen_fit.h"
#include "core/forms/text_rows_model.h"
#include "core/forms/window_position_keeper.h"
#include "core/grid_sort.h"
#include "core/help_window.h"
#include "core/working_folders.h"
#include "masters/forms/print_dialog.h"
#include "masters/master_list_export.h"
#include "masters/master_list_print.h"

namespace masters {

namespace master_list_form_detail {

// It is both the object name and the name under which the window's position is restored and kept,
// so changing it would lose the kept position.
const QString kMasterListFormName = QStringLiteral("FormStAnag");

// With a null layout the button is still created and owned by parent, but the caller has to place
// it.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QBoxLayout* layout) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  if (layout) layout->addWidget(b);
  return b;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption, QBoxLayout* layout) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(QString::fromLatin1(name));
  if (layout) layout->addWidget(c);
  return c;
}

// buttons is an output: NewRadioGroup fills it with the group whose ids Choose and Chosen later
// use as positions in items.
QGroupBox* Radio(QWidget* parent, const char* name, const QString& title, const QStringList& items,
                 QButtonGroup*& buttons) {
  QGroupBox* g = core::NewRadioGroup(title, items, buttons, parent);
  g->setObjectName(QString::fromLatin1(name));
  return g;
}

// An index with no button, such as a setting out of range, leaves the present choice as it was.
void Choose(QButtonGroup* group, int index) {
  if (QAbstractButton* b = group->button(index)) b->setChecked(true);
}

// checkedId is -1 when nothing is ticked; the first choice, 0, is returned instead, so the
// settings never receive a negative index.
int Chosen(const QButtonGroup* group) { return std::max(0, group->checkedId()); }

}  // namespace master_list_form_detail

using namespace master_list_form_detail;

// An extra page for the print dialog. It works on copies of the values: BitBtn1Click reads the
// controls back after the dialog is confirmed, so cancelling changes nothing in the list.
MasterListPrintOptions::MasterListPrintOptions(bool tablePrint, int lineSpacing, int fontSize) {
  setObjectName(QStringLiteral("MasterListPrintOptions"));
  setWindowTitle(QStringLiteral("Stampa Anagrafica"));
  auto* layout = new QVBoxLayout(this);
  CheckBox3 = Check(this, "CheckBox3", QStringLiteral("Stampa Tabellare"), layout);
  CheckBox3->setChecked(tablePrint);
  GroupBox1 = new QGroupBox(QStringLiteral("Parametri stampa Testo -> Word"), this);
  auto* text = new QGridLayout(GroupBox1);
  SpinEdit1 = new QSpinBox(GroupBox1);
  SpinEdit1->setRange(1, 10);
  SpinEdit1->setValue(lineSpacing);
  SpinEdit2 = new QSpinBox(GroupBox1);
  // QSpinBox clips what it is given to its range, so a font size of 3 would come back as 4. Keep
  // the ranges equal to those of the window's own spin boxes, or a number would change when copied
  // from one to the other.
  SpinEdit2->setRange(4, 30);
  SpinEdit2->setValue(fontSize);
  text->addWidget(new QLabel(QStringLiteral("interlinea"), GroupBox1), 0, 0);
  text->addWidget(SpinEdit1, 0, 1);
  text->addWidget(new QLabel(QStringLiteral("dimesione caratteri"), GroupBox1), 1, 0);
  text->addWidget(SpinEdit2, 1, 1);
  text->setColumnStretch(2, 1);
  layout->addWidget(GroupBox1);
  layout->addStretch();
  // Set by hand because toggled fires only on a change, and the tick was already placed before the
  // connection was made.
  GroupBox1->setEnabled(!tablePrint);
  connect(CheckBox3, &QCheckBox::toggled, GroupBox1, [this](bool table) { GroupBox1->setEnabled(!table); });
}

// Builds the three pages and their connections without any list; prepare supplies one before each
// run. Handlers that the controls can fire while being filled therefore test updating_ or list_
// before they write.
TFormStAnag::TFormStAnag(QWidget* parent) : QDialog(parent) {
  setObjectName(kMasterListFormName);
  setWindowTitle(QStringLiteral("Stampa Anagrafica"));
  resize(1300, 640);
  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  outer->addWidget(PageControl1);

  // Page "Dati": the grid, the columns to print and the print commands.
  auto* data = new QWidget;
  data->setObjectName(QStringLiteral("TabSheet1"));
  auto* dataLayout = new QHBoxLayout(data);
  auto* left = new QVBoxLayout;
  Label2 = new QLabel(data);
  Label2->setObjectName(QStringLiteral("Label2"));
  left->addWidget(Label2);
  StringGrid1 = new QTableView(data);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  core::SetUpGrid(*StringGrid1, {.readOnly = false, .styled = true});
  // Dragging a header changes only the visual order; the model's columns stay where they are.
  // fillColumnList translates between the two.
  StringGrid1->horizontalHeader()->setSectionsMovable(true);
  left->addWidget(StringGrid1, 1);
  Label4 = new QLabel(data);
  Label4->setObjectName(QStringLiteral("Label4"));
  left->addWidget(Label4);
  dataLayout->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  Label_Col = new QLabel(QStringLiteral("Colonne da Stampare"), data);
  Label_Col->setObjectName(QStringLiteral("Label_Col"));
  Label_Col->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so its mouse events are caught in eventFilter.
  Label_Col->installEventFilter(this);
  right->addWidget(Label_Col);
  CheckListBox1 = new QListWidget(data);
  CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
  right->addWidget(CheckListBox1, 1);
  auto* ticks = new QHBoxLayout;
  Button_Sel = Button(data, "Button_Sel", QStringLiteral("Seleziona"), ticks);
  Button_Desel = Button(data, "Button_Desel", QStringLiteral("Deseleziona"), ticks);
  right->addLayout(ticks);
  CheckBox3 = Check(data, "CheckBox3", QStringLiteral("Stampa Tabellare"), right);
  GroupBox1 = new QGroupBox(QStringLiteral("Parametri stampa Testo -> Word"), data);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* textParams = new QGridLayout(GroupBox1);
  SpinEdit1 = new QSpinBox(GroupBox1);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setRange(1, 10);
  SpinEdit2 = new QSpinBox(GroupBox1);
  SpinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
  SpinEdit2->setRange(4, 30);
  textParams->addWidget(new QLabel(QStringLiteral("interlinea"), GroupBox1), 0, 0);
  textParams->addWidget(SpinEdit1, 0, 1);
  textParams->addWidget(new QLabel(QStringLiteral("dimesione caratteri"), GroupBox1), 1, 0);
  textParams->addWidget(SpinEdit2, 1, 1);
  CheckBox1 = new QCheckBox(QStringLiteral("descrizione campi intera"), GroupBox1);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  textParams->addWidget(CheckBox1, 2, 0, 1, 2);
  right->addWidget(GroupBox1);
  BitBtn1 = Button(data, "BitBtn1", QStringLiteral("Stampa"), right);
  BitBtn3 = Button(data, "BitBtn3", QStringLiteral("Ordina"), right);
  Button_OptCol = Button(data, "Button_OptCol", QStringLiteral("Ottimizza colonne"), right);
  Button_OptCol->setToolTip(
      QStringLiteral("Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));
  auto* others = new QHBoxLayout;
  BitBtn5 = Button(data, "BitBtn5", QStringLiteral("Etichette"), others);
  BitBtn5->setToolTip(QStringLiteral("Consente la stampa sulle etichette"));
  BitBtn4 = Button(data, "BitBtn4", QStringLiteral("Moduli"), others);
  BitBtn4->setToolTip(QStringLiteral("Consente la stampa su moduli"));
  BitBtn7 = Button(data, "BitBtn7", QStringLiteral("Lettere"), others);
  right->addLayout(others);
  auto* end = new QHBoxLayout;
  Button_Help = Button(data, "Button_Help", QStringLiteral("Help"), end);
  BitBtn2 = Button(data, "BitBtn2", QStringLiteral("Fine"), end);
  right->addLayout(end);
  dataLayout->addLayout(right);
  PageControl1->addTab(data, QStringLiteral("Dati"));

  // Page "Parametri": table fields, numbers, the custom order of the columns.
  auto* params = new QWidget;
  params->setObjectName(QStringLiteral("TabSheet3"));
  auto* paramsLayout = new QHBoxLayout(params);
  auto* choices = new QVBoxLayout;
  // The position of each item is the number kept in the settings, so inserting or reordering items
  // would change the meaning of settings already saved. The same holds for the other radio groups.
  RadioGroup_Cat = Radio(params, "RadioGroup_Cat", QStringLiteral(" Campi con tabella: visualizza "),
                         {QStringLiteral("solo il Valore"), QStringLiteral("il Valore più il Commento"),
                          QStringLiteral("solo il Commento")},
                         catButtons);
  RadioGroup5_Nm = Radio(params, "RadioGroup5_Nm", QStringLiteral(" Campi numerici: eliminare i separatori "),
                         {QStringLiteral("no"), QStringLiteral("si, con la sola virgola per i decimali"),
                          QStringLiteral("si, con il solo punto per i decimali")},
                         numberButtons);
  choices->addWidget(RadioGroup_Cat);
  choices->addWidget(RadioGroup5_Nm);
  Button_Rivis = Button(params, "Button_Rivis", QStringLiteral("Rivisualizza"), choices);
  Button_Rivis->setToolTip(QStringLiteral("Ricarica e visualizza il riepilogo aggiornato"));
  Button_Sav = Button(params, "Button_Sav", QStringLiteral("Salva Parametri"), choices);
  choices->addStretch();
  paramsLayout->addLayout(choices);
  auto* orderBox = new QVBoxLayout;
  CheckBox_ClPers =
      Check(params, "CheckBox_ClPers", QStringLiteral("Utilizza l’ordine personalizzato delle colonne"), orderBox);
  StringGrid_ClOrd = new QTableView(params);
  StringGrid_ClOrd->setObjectName(QStringLiteral("StringGrid_ClOrd"));
  core::SetUpGrid(*StringGrid_ClOrd, {.readOnly = false, .styled = true});
  // Column 0 holds the column's number in the loaded list and column 1 its name. Only the number
  // is read back; the name is there for the user.
  orderModel_ = new QStandardItemModel(0, 2, this);
  orderModel_->setHorizontalHeaderLabels({QStringLiteral("N."), QStringLiteral("Colonna")});
  // The model is set before the arrows are connected further down: setModel creates a new
  // selection model, and a connection to the earlier one would be lost.
  StringGrid_ClOrd->setModel(orderModel_);
  StringGrid_ClOrd->horizontalHeader()->setStretchLastSection(true);
  orderBox->addWidget(StringGrid_ClOrd, 1);
  auto* orderButtons = new QHBoxLayout;
  Button_Su = new QToolButton(params);
  Button_Su->setObjectName(QStringLiteral("Button_Su"));
  Button_Su->setArrowType(Qt::UpArrow);
  Button_Giu = new QToolButton(params);
  Button_Giu->setObjectName(QStringLiteral("Button_Giu"));
  Button_Giu->setArrowType(Qt::DownArrow);
  orderButtons->addWidget(Button_Su);
  orderButtons->addWidget(Button_Giu);
  Button_ClDef = Button(params, "Button_ClDef", QStringLiteral("Default"), orderButtons);
  Button_ClRivis = Button(params, "Button_ClRivis", QStringLiteral("Rivisualizza"), orderButtons);
  orderButtons->addStretch();
  orderBox->addLayout(orderButtons);
  paramsLayout->addLayout(orderBox, 1);
  PageControl1->addTab(params, QStringLiteral("Parametri"));

  // Page "Stampa su File".
  auto* file = new QWidget;
  file->setObjectName(QStringLiteral("TabSheet2"));
  auto* fileLayout = new QVBoxLayout(file);
  fileLayout->addWidget(new QLabel(QStringLiteral("File di testo che dovrà contenere i dati esportati"), file));
  auto* nameRow = new QHBoxLayout;
  Edit1 = new QLineEdit(file);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  nameRow->addWidget(Edit1, 1);
  Button1 = Button(file, "Button1", QStringLiteral("Sfoglia ..."), nameRow);
  fileLayout->addLayout(nameRow);
  CheckBox_ExpStd = Check(file, "CheckBox_ExpStd", QStringLiteral("Esportazione Standard (excel)"), fileLayout);
  RadioGroup1_Tp =
      Radio(file, "RadioGroup1_Tp", QStringLiteral(" Tipo "),
            {QStringLiteral("Delimitato. I campi sono separati con un carattere (virgola, tabulazione ecc.)"),
             QStringLiteral("A larghezza fissa. I campi sono allineati in colonne utilizzando spazi.")},
            layoutButtons);
  fileLayout->addWidget(RadioGroup1_Tp);
  auto* exportRow = new QHBoxLayout;
  RadioGroup2_Qu = Radio(file, "RadioGroup2_Qu", QStringLiteral(" Qualificatore di testo "),
                         {QStringLiteral("{nessuno}"), QStringLiteral("'"), QStringLiteral("\"")}, qualifierButtons);
  // The positions matter to updateExportControls: counting from 0, "invio" is 10 and "Altro" is
  // 11, and both are tested there by number.
  RadioGroup3_Del =
      Radio(file, "RadioGroup3_Del", QStringLiteral(" Delimitatore di campo "),
            {QStringLiteral("niente"), QStringLiteral(", virgola"), QStringLiteral("tabulazione"), QStringLiteral(";"),
             QStringLiteral(":"), QStringLiteral("spazio"), QStringLiteral("$"), QStringLiteral("#"),
             QStringLiteral("@"), QStringLiteral("|"), QStringLiteral("invio"), QStringLiteral("Altro")},
            delimiterButtons);
  exportRow->addWidget(RadioGroup2_Qu, 0, Qt::AlignTop);
  exportRow->addWidget(RadioGroup3_Del, 0, Qt::AlignTop);
  auto* exportChecks = new QVBoxLayout;
  Edit2 = new QLineEdit(file);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setMaxLength(5);
  exportChecks->addWidget(Edit2);
  CheckBox2 = Check(file, "CheckBox2", QStringLiteral("Nomi campo nella prima riga"), exportChecks);
  CheckBox_MinCmp = Check(file, "CheckBox_MinCmp", QStringLiteral("Minimizzare la dim. dei campi"), exportChecks);
  CheckBox_riga = Check(file, "CheckBox_riga", QStringLiteral("Tutti gli  elementi su un unica riga"), exportChecks);
  exportChecks->addStretch();
  exportRow->addLayout(exportChecks, 1);
  fileLayout->addLayout(exportRow, 1);
  auto* fileButtons = new QHBoxLayout;
  BitBtn6 = Button(file, "BitBtn6", QStringLiteral("Stampa su file"), fileButtons);
  Button_Sav2 = Button(file, "Button_Sav2", QStringLiteral("Salva Parametri"), fileButtons);
  fileButtons->addStretch();
  fileLayout->addLayout(fileButtons);
  // The file's options scroll where the screen is short (a 125 % scale), so the buttons stay in reach.
  PageControl1->addTab(core::ScrollingPage(file), QStringLiteral("Stampa su File"));

  connect(BitBtn1, &QPushButton::clicked, this, &TFormStAnag::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormStAnag::BitBtn3Click);
  connect(Button_Rivis, &QPushButton::clicked, this, &TFormStAnag::Button_RivisClick);
  connect(Button_ClRivis, &QPushButton::clicked, this, &TFormStAnag::Button_ClRivisClick);
  connect(Button_Sav, &QPushButton::clicked, this, &TFormStAnag::Button_SavClick);
  connect(Button_Sav2, &QPushButton::clicked, this, &TFormStAnag::Button_SavClick);
  connect(BitBtn6, &QPushButton::clicked, this, &TFormStAnag::BitBtn6Click);
  connect(Button1, &QPushButton::clicked, this, &TFormStAnag::Button1Click);
  // The other prints on the same records: each window is told they are chosen already.
  const std::pair<QPushButton*, MasterListOtherPrint> otherPrints[] = {{BitBtn5, MasterListOtherPrint::Labels},
                                                                       {BitBtn4, MasterListOtherPrint::Forms},
                                                                       {BitBtn7, MasterListOtherPrint::Letters}};
  // The button and the kind of print are pairs in a local array, so the slot keeps its own copy of
  // what. Without a bound list the click does nothing.
  for (const auto& [button, what] : otherPrints)
    connect(button, &QPushButton::clicked, this, [this, what = what] {
      if (list_) PrintMasterListOn(*list_, what);
    });
  connect(Button_Help, &QPushButton::clicked, this, [this] {
    if (list_) core::ShowHelpPage(list_->helpPage);
  });
  connect(Button_Sel, &QPushButton::clicked, this, [this] { core::SetAllCheckListItems(*CheckListBox1, true); });
  connect(Button_Desel, &QPushButton::clicked, this, [this] { core::SetAllCheckListItems(*CheckListBox1, false); });
  // Filling the list fires itemChanged too; without the updating_ test a half-ticked list would
  // overwrite the saved selection. The "Seleziona" and "Deseleziona" buttons also reach
  // list_->selection through this slot.
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
    if (updating_ || !list_) return;
    list_->selection = core::GetCheckListMask(*CheckListBox1);
    refreshLabel();
  });
  connect(Button_OptCol, &QPushButton::clicked, this, [this] {
    sizeOverAllRows_ = !sizeOverAllRows_;
    sizeColumns();
  });
  // idClicked comes only from the user, not from setChecked, so these slots need no updating_ test
  // of their own.
  for (QButtonGroup* g : {catButtons, numberButtons})
    connect(g, &QButtonGroup::idClicked, this, [this] {
      readControls();
      updateControls();
    });
  for (QButtonGroup* g : {layoutButtons, qualifierButtons, delimiterButtons})
    connect(g, &QButtonGroup::idClicked, this, [this] {
      readControls();
      updateExportControls();
    });
  // toggled also fires when code sets the tick, hence the updating_ test. While the standard
  // export is on, its settings are applied again after each tick, and showSettings puts the result
  // back on the controls.
  for (QCheckBox* c :
       {CheckBox3, CheckBox_ClPers, CheckBox1, CheckBox_ExpStd, CheckBox2, CheckBox_MinCmp, CheckBox_riga})
    connect(c, &QCheckBox::toggled, this, [this] {
      if (updating_) return;
      readControls();
      if (list_ && list_->settings.standardExport) ApplyStandardExportSettings(list_->settings);
      showSettings();
    });
  // readControls ignores text set by showSettings, but the export controls are still refreshed,
  // because the export button appears only when a file name is present.
  connect(Edit1, &QLineEdit::textChanged, this, [this] {
    readControls();
    updateExportControls();
  });
  // The row moved takes the cursor along: the arrows follow it.
  connect(Button_Su, &QToolButton::clicked, this, [this] { core::MoveGridRow(*StringGrid_ClOrd, false); });
  connect(Button_Giu, &QToolButton::clicked, this, [this] { core::MoveGridRow(*StringGrid_ClOrd, true); });
  connect(StringGrid_ClOrd->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TFormStAnag::updateOrderArrows);
  connect(Button_ClDef, &QPushButton::clicked, this, [this] {
    if (!list_) return;
    // Entry 0 is not used, so the default order is 1, 2, 3 and so on. Only the panel changes here;
    // the columns of the data move when the list is reordered with "Rivisualizza".
    for (size_t r = 1; r < list_->order.size(); ++r) list_->order[r] = int(r);
    fillOrderGrid();
  });
  // The ticks belong to places, not to columns. With the first place ticked and the second not,
  // swapping the two columns leaves the first place ticked, now for the other column.
  connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { fillColumnList(); });
  core::InvioPressesNothing(*this);
}

TFormStAnag::~TFormStAnag() = default;

// A click on "Colonne da Stampare" inverts every tick.
bool TFormStAnag::eventFilter(QObject* watched, QEvent* event) {
  // Returning true ends the handling of the release; other events go on to QDialog.
  if (watched == Label_Col && event->type() == QEvent::MouseButtonRelease) {
    core::InvertAllCheckListItems(*CheckListBox1);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Only a pointer to the list is kept, so the list must outlive the run.
void TFormStAnag::prepare(MasterList& list) {
  list_ = &list;
  setWindowTitle(list.caption);
  // The grid reads the list's own texts; every cell may be typed into before printing.
  StringGrid1->setModel(nullptr);
  // The view has been detached already, so it does not hold a deleted model. Deleting a null rows_
  // does nothing.
  delete rows_;
  rows_ = new core::TextRowsModel(list.rows, list.columnCount(), -1, this);
  rows_->setEditable([](int, int) { return true; });
  StringGrid1->setModel(rows_);
  Label2->setText(QStringLiteral("N. elementi ") + QString::number(list.rowCount()));
  // showSettings does not cover the spin boxes, so they are filled here. It has to happen before
  // readControls runs for this list, or the numbers of the previous list would be written into it;
  // the same goes for the order grid filled next.
  SpinEdit1->setValue(list.lineSpacing);
  SpinEdit2->setValue(list.fontSize);
  fillOrderGrid();
  showSettings();
  // The titles are looked up through the header's visual order, so the model must already be set
  // on the grid.
  fillColumnList();
  sizeColumns();
  PageControl1->setCurrentIndex(0);
  StringGrid1->setFocus();
}

// exec blocks until the window closes, and its result is not looked at: the options are read into
// the list whichever way the user left. That reading must come before list_ is cleared, since
// readControls returns at once without a list. The model goes last, after the view has let go of
// it.
void TFormStAnag::run(MasterList& list) {
  prepare(list);
  const core::LoadedWindowPosition place = core::RestoreWindowPosition(*this, kMasterListFormName);
  exec();
  core::KeepWindowPosition(*this, kMasterListFormName, place);
  readControls();
  list_ = nullptr;
  StringGrid1->setModel(nullptr);
  delete rows_;
  rows_ = nullptr;
}

// Does nothing while updating_ is true, when the controls are only partly filled. The ticks of the
// columns are not read here, as the itemChanged slot stores them at each change.
void TFormStAnag::readControls() {
  if (updating_ || !list_) return;
  MasterListSettings& s = list_->settings;
  s.exportFile = Edit1->text();
  s.otherDelimiter = Edit2->text();
  s.layout = Chosen(layoutButtons);
  s.qualifier = Chosen(qualifierButtons);
  s.delimiter = Chosen(delimiterButtons);
  s.wholeTitles = CheckBox1->isChecked();
  s.fieldNamesFirst = CheckBox2->isChecked();
  s.tablePrint = CheckBox3->isChecked();
  s.customOrder = CheckBox_ClPers->isChecked();
  s.minimise = CheckBox_MinCmp->isChecked();
  s.oneLine = CheckBox_riga->isChecked();
  s.tableChoice = Chosen(catButtons);
  s.numberChoice = Chosen(numberButtons);
  s.standardExport = CheckBox_ExpStd->isChecked();
  list_->lineSpacing = SpinEdit1->value();
  list_->fontSize = SpinEdit2->value();
  readOrderGrid();
}

void TFormStAnag::showSettings() {
  if (!list_) return;
  // Without the flag, setting Edit1 would fire textChanged, readControls would run, and the old
  // text of Edit2 and the old ticks would be copied over the settings still to be shown. It is
  // lowered before the dependent controls are updated.
  updating_ = true;
  const MasterListSettings& s = list_->settings;
  Edit1->setText(s.exportFile);
  Edit2->setText(s.otherDelimiter);
  Choose(layoutButtons, s.layout);
  Choose(qualifierButtons, s.qualifier);
  Choose(delimiterButtons, s.delimiter);
  Choose(catButtons, s.tableChoice);
  Choose(numberButtons, s.numberChoice);
  CheckBox1->setChecked(s.wholeTitles);
  CheckBox2->setChecked(s.fieldNamesFirst);
  CheckBox3->setChecked(s.tablePrint);
  CheckBox_ClPers->setChecked(s.customOrder);
  CheckBox_MinCmp->setChecked(s.minimise);
  CheckBox_riga->setChecked(s.oneLine);
  CheckBox_ExpStd->setChecked(s.standardExport);
  updating_ = false;
  updateControls();
  updateExportControls();
  refreshLabel();
}

// One item per visible place, titled from row 0 of the list. If model column 2 was dragged to the
// front, place 0 has logicalIndex 2 and shows that column's title. The saved mask is then laid
// over the places from left to right.
void TFormStAnag::fillColumnList() {
  if (!list_) return;
  updating_ = true;
  CheckListBox1->clear();
  const QHeaderView* header = StringGrid1->horizontalHeader();
  for (int visual = 0; visual < list_->columnCount(); ++visual) {
    auto* item = new QListWidgetItem(list_->cell(0, header->logicalIndex(visual)), CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  }
  core::SetCheckListFromMask(*CheckListBox1, list_->selection);
  updating_ = false;
  refreshLabel();
}

void TFormStAnag::fillOrderGrid() {
  if (!list_) return;
  // order is counted from 1 and the grid's rows from 0: an order of size 6 gives 5 rows, with
  // order[1] in row 0. readOrderGrid applies the same shift in reverse.
  orderModel_->setRowCount(int(list_->order.size()) - 1);
  for (int r = 1; r < int(list_->order.size()); ++r) {
    const int n = list_->order[size_t(r)];
    const int field = LoadedColumnField(*list_, n);
    orderModel_->setData(orderModel_->index(r - 1, 0), n);
    // Field 0 means that no field lies behind the column; its name stays empty and DatiCampi is
    // not consulted.
    orderModel_->setData(orderModel_->index(r - 1, 1), field ? list_->archive->DatiCampi[field].NomeCampo : QString());
  }
  updateOrderArrows();
}

void TFormStAnag::updateOrderArrows() {
  // A row moves up from below the first, down from above the last.
  const int row = StringGrid_ClOrd->currentIndex().row();
  // With no current row the index is -1 and both arrows are off. In a grid of 5 rows, row 0 can
  // only go down and row 4 only up; a single row can do neither.
  Button_Su->setEnabled(row > 0);
  Button_Giu->setEnabled(row >= 0 && row < orderModel_->rowCount() - 1);
}

void TFormStAnag::readOrderGrid() {
  if (!list_) return;
  // The loop stops at the shorter of the two, so entries of order without a row in the grid keep
  // their value.
  for (int r = 1; r < int(list_->order.size()) && r - 1 < orderModel_->rowCount(); ++r)
    list_->order[size_t(r)] = orderModel_->index(r - 1, 0).data().toInt();
}

void TFormStAnag::refreshLabel() {
  if (!list_) return;
  Label4->setText(MasterListWidthLabel(*list_));
  // An empty mask counts as no choice made, and printing is allowed. Otherwise at least one S is
  // needed: "NSN" enables the button and "NNN" disables it.
  BitBtn1->setEnabled(list_->selection.isEmpty() || list_->selection.contains(u'S'));
}

// Hides what the present choices make pointless: the text parameters under a table print, and the
// order grid with its buttons when the custom order is off.
void TFormStAnag::updateControls() {
  if (!list_) return;
  GroupBox1->setHidden(CheckBox3->isChecked());
  StringGrid_ClOrd->setHidden(!CheckBox_ClPers->isChecked());
  for (QWidget* w : {static_cast<QWidget*>(Button_Su), static_cast<QWidget*>(Button_Giu),
                     static_cast<QWidget*>(Button_ClDef), static_cast<QWidget*>(Button_ClRivis)})
    w->setHidden(!CheckBox_ClPers->isChecked());
  Button_Rivis->setHidden(!MasterListReloadOffered(*list_));
}

// Looks at the controls and not at the settings, so it also works with no list bound.
void TFormStAnag::updateExportControls() {
  const bool standard = CheckBox_ExpStd->isChecked();
  RadioGroup1_Tp->setHidden(standard);
  const bool delimited = Chosen(layoutButtons) == 0;
  RadioGroup2_Qu->setHidden(standard || !delimited);
  RadioGroup3_Del->setHidden(standard);
  // Layout 1 is the fixed width, where the field sizes matter; the text qualifier above belongs to
  // layout 0, the delimited one.
  CheckBox_MinCmp->setHidden(Chosen(layoutButtons) != 1);
  // Edit2 serves only the choice "Altro" (11). With "invio" (10) as delimiter the option to put
  // everything on one line is withdrawn.
  Edit2->setHidden(standard || Chosen(delimiterButtons) != 11);
  CheckBox_riga->setHidden(standard || Chosen(delimiterButtons) == 10);
  // A name made only of spaces counts as missing.
  BitBtn6->setHidden(Edit1->text().trimmed().isEmpty());
}

void TFormStAnag::sizeColumns() {
  StringGrid1->resizeColumnsToContents();
  // The limit is half the width of 45 letters W: if a W is 12 pixels wide, 540 / 2 = 270. A column
  // that needs 400 is cut to 270, one that needs 80 keeps 80. The columns are fitted to their
  // contents first, as the limit is applied to that result.
  const int limit = StringGrid1->fontMetrics().horizontalAdvance(QString(45, u'W')) / 2;
  for (int c = 0; c < StringGrid1->model()->columnCount(); ++c)
    StringGrid1->setColumnWidth(c, std::min(StringGrid1->columnWidth(c), limit));
  core::EndColumnsAtEdge(*StringGrid1);
}

void TFormStAnag::BitBtn1Click() {
  readControls();
  // The mode may be switched inside the print dialog: the print follows it, and so does
  // "Stampa Tabellare" here, with the text report's parameters.
  MasterListPrintOptions options(list_->settings.tablePrint, list_->lineSpacing, list_->fontSize);
  QPrinter printer;
  // Giving up in the dialog leaves the list's mode, spacing and font size as they were.
  if (!ChoosePrinter(printer, this, {&options})) return;
  list_->settings.tablePrint = options.CheckBox3->isChecked();
  list_->lineSpacing = options.SpinEdit1->value();
  list_->fontSize = options.SpinEdit2->value();
  // The window's spin boxes must follow the dialog, or the next readControls would put the earlier
  // numbers back into the list.
  SpinEdit1->setValue(list_->lineSpacing);
  SpinEdit2->setValue(list_->fontSize);
  showSettings();
  // PrintMasterList's result is compared with zero, so a print that yields nothing is reported to
  // PrintOnPrinter as false.
  core::PrintOnPrinter(printer, [&] { return PrintMasterList(*list_, printer) > 0; });
}

void TFormStAnag::BitBtn3Click() {
  if (!list_) return;
  const int column = std::max(0, StringGrid1->currentIndex().column());
  core::GridSortDialogRequest request;
  request.caption = QStringLiteral("Ordina ") + list_->caption;
  request.sort.column = column;
  // Row 0 holds the titles, so the last data row has the same number as the count of elements.
  request.sort.lastRow = list_->rowCount();
  const int field = column < int(list_->columnFields.size()) ? list_->columnFields[size_t(column)] : 0;
  // Column 0 is sorted as a number; the others follow NUMOK of their field, where 1 is sorted as a
  // number and 2 as a date. A field with NUMOK 2 gives dateKind Yes and numericKind No. A column
  // without a field gets 0 and is neither.
  const int kind = column == 0 ? 1 : field ? list_->archive->DatiCampi[field].NUMOK : 0;
  request.sort.numericKind = kind == 1 ? core::SortKind::Yes : core::SortKind::No;
  request.sort.dateKind = kind == 2 ? core::SortKind::Yes : core::SortKind::No;
  core::SortStringGrid(*rows_, request);
}

void TFormStAnag::Button_RivisClick() {
  readControls();
  // The rows and the number of columns change beneath the model, so the whole replacement stays
  // between beginReplace and endReplace, and setColumns must be inside it. The controls are read
  // before, because the load has to see the choices just made on the page.
  rows_->beginReplace();
  LoadMasterListData(*list_);
  // The custom order is applied again to the newly loaded data before the grid is shown.
  if (list_->settings.customOrder) ApplyColumnOrder(*list_);
  rows_->setColumns(list_->columnCount());
  rows_->endReplace();
  // The titles may have changed with the load, so the column list is rebuilt before the widths are
  // fitted.
  fillColumnList();
  updateControls();
  sizeColumns();
  PageControl1->setCurrentIndex(0);
}

// Lighter than Button_RivisClick: LoadMasterListData is not called, the number of columns is not
// set again and the page stays open. The order grid is read first, so rows just moved with the
// arrows take effect.
void TFormStAnag::Button_ClRivisClick() {
  if (!list_) return;
  readControls();
  // The data as loaded, in the order of the panel; the ticks stay by place.
  rows_->beginReplace();
  ApplyColumnOrder(*list_);
  rows_->endReplace();
  fillColumnList();
  sizeColumns();
}

// Serves the save buttons of both pages, and each saves the options of all pages.
void TFormStAnag::Button_SavClick() {
  readControls();
  WriteMasterListSettings(*list_);
}

void TFormStAnag::BitBtn6Click() {
  readControls();
  ExportMasterList(*list_);
  // The controls are filled again so that they match the settings as they stand after the export.
  showSettings();
}

void TFormStAnag::Button1Click() {
  readControls();
  const QString current = Edit1->text().trimmed();
  // Browsing starts in the folder of the name already typed, or in the exchange folder when there
  // is none.
  const QString folder =
      current.isEmpty() ? core::WorkingFolders().ExchangeFolder.path() : QFileInfo(current).absolutePath();
  if (!core::ChooseFileToOpenFiltered(
          QStringLiteral("Sfoglia ..."), current, folder, QString(),
          QStringLiteral("File Dati|*.txt;*.csv|File testo|*.txt|File csv|*.csv|Tutti i file|*.*")))
    return;
  // Setting the text fires textChanged, which stores the name in the settings and brings up the
  // export button; no further call is needed.
  Edit1->setText(core::AddExtensionIfMissing(core::FileDialogs().ChosenFileName, QStringLiteral("txt")));
}

namespace master_list_form {

// The window is built when a list is first printed.
class DialogOnFirstUse : public MasterListDialog {
 public:
  // get() hands back the same window at each call, so its controls still hold the previous list's
  // values until prepare fills them.
  void run(MasterList& list) override {
    TFormStAnag* dialog = form_.get();
    core::RestyleGrids(*dialog);  // kept for the run: the settings may have changed since
    dialog->run(list);
  }

 private:
  // Belongs to the static object in InstallMasterListForm, so the window lasts between runs.
  core::FormOnFirstUse<TFormStAnag> form_;
};

}  // namespace master_list_form

// The static object outlives the call, as it must, because its address is handed over. No window
// is built at this point, so installing is cheap.
void InstallMasterListForm() {
  static master_list_form::DialogOnFirstUse dialog;  // the window, installed once for the run
  InstallMasterListDialog(&dialog);
}

}  // namespace masters
