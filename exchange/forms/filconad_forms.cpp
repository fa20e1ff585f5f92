/*
 * Two dialogs for FILCONAD record layouts: a list of layout names and an editor for the layout
 * file behind one name. ConfigureLayouts asks for the access right, lets the user pick a document
 * series, loads that kind's parameters and shows the list; a double click or "Tracciato" there
 * goes on to the editor through EditFilconadLayout. In the editor the Layout object and the three
 * record grids hold the same data, so a change goes in a fixed order: StoreGrids reads the cells
 * back, the layout is changed, LoadGrids shows it again. Files are written on the save and export
 * buttons, not while typing.
 */
#include "exchange/forms/filconad_forms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/dialog_services.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/read_only_window.h"
#include "core/grid_utilities.h"
#include "core/messages.h"
#include "core/small_choosers.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/word_case.h"
#include "core/working_folders.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/forms/series_choice_form.h"
#include "documents/grid_report_hook.h"
#include "exchange/filconad_grid_look.h"

namespace exchange {

namespace filconad_forms {

// The module whose right is asked twice: ConfigureLayouts stops without access to it, and each
// window makes itself read-only when changes to it are not allowed.
constexpr int kModuleUtilities = 6;

QPushButton* Button(const QString& text, QWidget* parent) { return new QPushButton(text, parent); }

// The chooser's own result is not looked at: the path stays empty unless the chooser fills it, and
// the callers take an empty path as nothing chosen.
QString ChooseLayoutFile(const QString& title) {
  QString file;
  core::ChooseConfiguration(title, QString(), core::WorkingFolders().DocumentsFolder.path(), QStringLiteral("pfc"),
                            QString(), QString(), QString(), {}, file);
  return file;
}

// Creates the item on first use, so callers need not fill a grid beforehand. Writing the text
// makes the grid signal cellChanged just as typing does, so handlers connected to that signal see
// these writes too.
void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
  QTableWidgetItem* item = grid->item(row, column);
  if (item == nullptr) grid->setItem(row, column, item = new QTableWidgetItem());
  item->setText(text);
}
// A cell without an item, or a row of -1 when nothing is current, reads as empty text, so callers
// may pass currentRow() unchecked.
QString Cell(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item == nullptr ? QString() : item->text();
}

// The colours of the editor's columns.
QColor ColumnColour(int column) {
  switch (column) {
    case kColLength: return Qt::red;
    case kColDefault: return QColor(128, 0, 0);
    case kColPrefix:
    case kColSuffix: return QColor(0, 0, 128);
    default: return Qt::black;
  }
}

// The editor's title row, its sections centred on the column's shade of the title colour.
class FilconadTitleRow : public QHeaderView {
 public:
  explicit FilconadTitleRow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  // Paints the whole section itself, without the base class. Row 0 in the background call stands
  // for the title row; LoadGrids passes r + 1 for the body, so both share one colour rule.
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    const core::SystemDataState& s = core::SystemData();
    painter->save();
    painter->fillRect(rect,
                      core::ColourFromWindows(FilconadCellBackground(0, section, s.SalesGridColor, s.FixedAreaColor)));
    painter->setPen(palette().color(QPalette::Mid));
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle at the right and
    // bottom; the adjustment keeps it inside this section.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(rect, Qt::AlignCenter, model()->headerData(section, Qt::Horizontal).toString());
    painter->restore();
  }
};

}  // namespace filconad_forms
using namespace filconad_forms;

// ---- TFormLegPfc ------------------------------------------------------------------------

TFormLegPfc::TFormLegPfc(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Lista tracciati record FILCONAD personalizzabili"));
  auto* layout = new QVBoxLayout(this);
  Grid = new QTableWidget(0, 2, this);
  Grid->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Nome File")});
  Grid->horizontalHeader()->setStretchLastSection(true);  // "Nome File" takes the rest
  core::SetGridTab(*Grid, core::GridTab::NextControl);
  // Resizes reach the viewport, not the table's owner, so FitColumns is driven from eventFilter.
  Grid->viewport()->installEventFilter(this);
  // The row titles' width settles after the rows are in: the client width changes with it.
  connect(Grid->verticalHeader(), &QHeaderView::geometriesChanged, this, [this] { FitColumns(); });
  layout->addWidget(Grid);
  PanelEdit = new QWidget(this);
  auto* edit = new QHBoxLayout(PanelEdit);
  edit->setContentsMargins(0, 0, 0, 0);
  BitBtn_Ins = Button(QStringLiteral("Inserisci"), PanelEdit);
  BitBtn_Rinm = Button(QStringLiteral("Sostituisci"), PanelEdit);
  BitBtn_Canc = Button(QStringLiteral("Cancella"), PanelEdit);
  for (QPushButton* b : {BitBtn_Ins, BitBtn_Rinm, BitBtn_Canc}) edit->addWidget(b);
  layout->addWidget(PanelEdit);
  auto* buttons = new QHBoxLayout();
  Button1_Mod = Button(QStringLiteral("Mod.Lista"), this);
  Button1_Tracc = Button(QStringLiteral("Tracciato"), this);
  BitBtn2 = Button(QStringLiteral("Stampa"), this);
  BitBtn1_Sav = Button(QStringLiteral("Salva"), this);
  BitBtn3 = Button(QStringLiteral("Chiudi"), this);
  for (QPushButton* b : {Button1_Mod, Button1_Tracc, BitBtn2, BitBtn1_Sav, BitBtn3}) buttons->addWidget(b);
  layout->addLayout(buttons);

  // The rows are filled before cellChanged is connected below, so the loaded names are shown as
  // they were read, without the clean-up meant for typed ones.
  QStringList names;
  if (LoadFilconadLayoutList(names)) {
    for (const QString& n : names) AddRow(n);
  } else {
    AddRow(QStringLiteral("Default"));
  }
  // A list that loads but holds no names leaves the grid without rows, hence the test. The cursor
  // starts on the name, not on its number.
  if (Grid->rowCount() > 0) Grid->setCurrentCell(0, 1);
  SetEditMode(false);
  connect(Grid, &QTableWidget::cellClicked, this, [this] { RefreshButtons(); });
  connect(Grid->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
    Grid->selectRow(row);
    RefreshButtons();
  });
  // A typed name is cleaned (or "+" copied from above) once its editor is closed.
  connect(Grid, &QTableWidget::cellChanged, this, [this](int row, int column) {
    core::RunAfterCellCommit(*Grid, [this, row, column] {
      QString text = Cell(Grid, row, column);
      // The first row has nothing above it, so "+" is not a copy request there. With "Base" in row
      // 0, a "+" typed in row 1 becomes "Base".
      if (row > 0 && text == QStringLiteral("+"))
        text = Cell(Grid, row - 1, column);
      else
        text = core::TrimControls(text);
      // SetCell signals cellChanged again and brings this code back for the same cell. Writing
      // only a differing text ends that: the second pass finds the cleaned name already there and
      // stops.
      if (text != Cell(Grid, row, column)) SetCell(Grid, row, column, text);
    });
  });
  // Enter in a typed name goes on to the row below (the last row keeps the cursor), once the name
  // is written and cleaned; Enter on the grid stays Qt's.
  core::InstallCellCommit(*Grid, [this](const QKeyEvent& key) {
    if (!core::EnterEndsTyping(*Grid)) return core::EnterStaysOnCell(key);
    const int row = Grid->currentRow();
    if (row + 1 < Grid->rowCount()) Grid->setCurrentCell(row + 1, Grid->currentColumn());
    return true;
  });
  connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] {
    // In edit mode the double click opens the cell for typing instead. click() does nothing on a
    // disabled button, so the rule in RefreshButtons holds here too.
    if (!editMode_) Button1_Tracc->click();
  });
  connect(Button1_Mod, &QPushButton::clicked, this, [this] { SetEditMode(true); });
  connect(BitBtn_Ins, &QPushButton::clicked, this, [this] {
    const QString name = ChooseLayoutName(QStringLiteral("Tracciato record da inserire"));
    if (!name.isEmpty()) AddRow(name);
  });
  connect(BitBtn_Rinm, &QPushButton::clicked, this, [this] {
    const QString name = ChooseLayoutName(QStringLiteral("Sostituire il tracciato record con ..."));
    if (!name.isEmpty() && Grid->currentRow() >= 0) SetCell(Grid, Grid->currentRow(), 1, name);
  });
  connect(BitBtn_Canc, &QPushButton::clicked, this, [this] {
    // The name is blanked and the row stays, so the rows below keep their Tipo numbers.
    if (Grid->currentRow() >= 0) SetCell(Grid, Grid->currentRow(), 1, QString());
  });
  connect(BitBtn1_Sav, &QPushButton::clicked, this, [this] {
    if (SaveFilconadLayoutList(Names())) accept();  // otherwise the list stays to be saved again
  });
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button1_Tracc, &QPushButton::clicked, this, [this] {
    // With no current row the name reads as empty and nothing is opened.
    const QString name = Cell(Grid, Grid->currentRow(), 1);
    if (!core::IsBlank(name)) EditFilconadLayout(LayoutFileOfName(name));
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] {
    // Trailing blank names are not printed, blanks in between are. With five rows and names only
    // in the first and third, last goes from 5 to 3, and the empty second row is still printed.
    int last = int(Names().size());
    while (last > 0 && core::IsBlank(Cell(Grid, last - 1, 1))) --last;
    // One row more than the names: row 0 of the model carries the titles, so grid row r goes to
    // model row r + 1.
    QStandardItemModel model(last + 1, 2);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("Tipo")));
    model.setItem(0, 1, new QStandardItem(QStringLiteral("Nome File")));
    for (int r = 0; r < last; ++r)
      for (int c = 0; c < 2; ++c) model.setItem(r + 1, c, new QStandardItem(Cell(Grid, r, c)));
    documents::PrintGridAsReport(model, {0, core::FormatPrintDateTag() + windowTitle(), 1, last});
  });
  resize(520, 420);
  // Called after all the buttons exist, and before the read-only step.
  core::InvioPressesNothing(*this);
  // The layouts are the invoices' settings: a user who may only look at them lists and prints them.
  if (!core::ModuleAllowsChange(kModuleUtilities)) core::MakeReadOnly(*this, {Button1_Mod, BitBtn1_Sav});
}

void TFormLegPfc::AddRow(const QString& name) {
  // Rows are added at the end. The Tipo number comes from the position, 101 for the first row and
  // 103 for the third, and is not saved: Names() hands over only the names, so their order is what
  // carries the number.
  const int row = Grid->rowCount();
  Grid->insertRow(row);
  SetCell(Grid, row, 0, QString::number(101 + row));
  // Leaves out the editable flag, so the number cannot be typed over. SetCell must come first,
  // since it creates the item whose flags are set.
  Grid->item(row, 0)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  SetCell(Grid, row, 1, name);
}

// Keeps only the file's name, without folder and last extension: "a.b.pfc" gives "a.b", before the
// capitals are adjusted. The path is worked out again from the name by LayoutFileOfName when the
// layout is opened. Empty means nothing was chosen.
QString TFormLegPfc::ChooseLayoutName(const QString& title) {
  const QString file = ChooseLayoutFile(title);
  return file.isEmpty() ? QString() : core::CapitalizeAsAddress(QFileInfo(file).completeBaseName());
}

// The constructor starts with false and "Mod.Lista" passes true; within this window editing ends
// by closing it, with "Salva" or with the same last button, which then reads "Annulla" and rejects
// in both modes.
void TFormLegPfc::SetEditMode(bool edit) {
  editMode_ = edit;
  Button1_Mod->setVisible(!edit);
  PanelEdit->setVisible(edit);
  BitBtn1_Sav->setVisible(edit);
  BitBtn3->setText(edit ? QStringLiteral("Annulla") : QStringLiteral("Chiudi"));
  Grid->setEditTriggers(edit ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             : QAbstractItemView::NoEditTriggers);
  RefreshButtons();
}

void TFormLegPfc::RefreshButtons() {
  const int row = Grid->currentRow();
  // AddRow gives every row a number, so this comes down to whether a row is current, even when its
  // name is blank.
  const bool has = row >= 0 && !Cell(Grid, row, 0).isEmpty();
  for (QPushButton* b : {BitBtn_Rinm, BitBtn_Canc, Button1_Tracc}) b->setEnabled(has);
}

// Blank names are kept in the list: dropping one would move the following names up and give them
// another Tipo number.
QStringList TFormLegPfc::Names() const {
  QStringList names;
  for (int r = 0; r < Grid->rowCount(); ++r) names << Cell(Grid, r, 1);
  return names;
}

// ---- TFormModPfc ------------------------------------------------------------------------

void TFormLegPfc::FitColumns() {
  // The first column's share of the visible width: a viewport 500 pixels wide gives it 80. The
  // second column stretches over what is left.
  constexpr double kTypeShare = 0.16;
  Grid->setColumnWidth(0, int(Grid->viewport()->width() * kTypeShare));
}

bool TFormLegPfc::eventFilter(QObject* watched, QEvent* event) {
  // The event is only watched, then passed to the base class, so the viewport still handles its
  // own resize.
  if (watched == Grid->viewport() && event->type() == QEvent::Resize) FitColumns();
  return QDialog::eventFilter(watched, event);
}

TFormModPfc::TFormModPfc(const QString& path, QWidget* parent) : QDialog(parent), Path(path) {
  // The name also serves as the key under which showEvent restores the window's position and done
  // keeps it.
  setObjectName(QStringLiteral("FormModPfc"));
  setWindowTitle(QStringLiteral("Personalizzazione tracciato FILCONAD"));
  // The labels of the kind's book that the series choice loaded, as the parameters form edits them.
  Catalogues = BuildFilconadFieldCatalogue(documents::DocParams().DocParamQuestions);
  // The catalogue is an input to the loading, so it has to be built first.
  LoadFilconadLayout(path, Layout, Catalogues);
  // Replaces whatever option the file held. It agrees with the radio button checked below and is
  // set again after an import, which loads a whole layout over this one.
  Layout.numericOption = 3;
  auto* layout = new QVBoxLayout(this);
  Label_nf = new QLabel(QFileInfo(path).completeBaseName(), this);
  layout->addWidget(Label_nf);
  Pages = new QTabWidget(this);
  layout->addWidget(Pages);
  const QString titles[kLayoutRecords] = {QStringLiteral("Record Testata"), QStringLiteral("Record Dettaglio"),
                                          QStringLiteral("Record Totali")};
  const QString usedTexts[kLayoutRecords] = {QStringLiteral("Utilizza record Testata"),
                                             QStringLiteral("Utilizza record Dettaglio"),
                                             QStringLiteral("Utilizza record Totali")};
  const QString groups[kLayoutRecords] = {QStringLiteral(" Elenco Campi Testata "),
                                          QStringLiteral(" Elenco Campi Dettaglio "),
                                          QStringLiteral(" Elenco Campi Totali ")};
  for (int k = 0; k < kLayoutRecords; ++k) {
    // The same index k selects the page, the layout's record, its catalogue and the tab. The tabs
    // must therefore be added in this order, before any other, because CurrentRecord uses the tab
    // index as the record index.
    RecordPage& p = Records[k];
    p.page = new QWidget(Pages);
    auto* v = new QVBoxLayout(p.page);
    p.used = new QCheckBox(usedTexts[k], p.page);
    v->addWidget(p.used);
    p.grid = new QTableWidget(0, kLayoutColumns, p.page);
    p.grid->setHorizontalHeader(new FilconadTitleRow(p.grid));
    p.grid->setHorizontalHeaderLabels(LayoutColumnTitles());
    // Tab or Enter fills a "+" and normalises the length: Tab goes through the cells.
    core::SetGridTab(*p.grid, core::GridTab::NextCell);
    v->addWidget(p.grid, 1);
    auto* box = new QGroupBox(groups[k], p.page);
    p.catalogue = box;
    auto* h = new QHBoxLayout(box);
    p.names = new QComboBox(box);
    p.names->addItems(Catalogues.records[k].texts);
    p.defaults = new QComboBox(box);
    p.defaults->addItems(Catalogues.records[k].defaults);
    // Shows the default belonging to the chosen name and cannot be changed by hand. The two lists
    // run in parallel, and the connection below keeps both on the same index.
    p.defaults->setEnabled(false);
    p.apply = Button(QStringLiteral("Riporta sulla riga attiva"), box);
    h->addWidget(p.names, 2);
    h->addWidget(p.defaults, 1);
    h->addWidget(p.apply);
    v->addWidget(box);
    Pages->addTab(p.page, titles[k]);
    connect(p.names, &QComboBox::currentIndexChanged, p.defaults, &QComboBox::setCurrentIndex);
    connect(p.apply, &QPushButton::clicked, this, [this, k] { ApplyCatalogue(k); });
    // Keeps the layout's flag current at once, without waiting for StoreGrids. It also fires when
    // LoadGrids sets the check box to a different state, and then writes back the value just read.
    connect(p.used, &QCheckBox::toggled, this, [this, k](bool on) {
      Layout.records[k].used = on;
      ShowRecords();
    });
    // A typed cell is taken into the layout, and the grids shown again, once its editor is closed.
    connect(p.grid, &QTableWidget::cellChanged, this, [this, k, grid = p.grid](int r, int c) {
      core::RunAfterCellCommit(*grid, [this, k, r, c] { CellEdited(k, r, c); });
    });
    // Enter in a typed cell leaves the cursor on it, as Qt's own does, once the cell is written and
    // its rules have run; Enter on the grid stays Qt's.
    core::InstallCellCommit(*p.grid, core::EnterStaysOnCell);
    // The row buttons depend on the current row and its data type, so moving the cursor may hide
    // them or change their texts.
    connect(p.grid, &QTableWidget::currentCellChanged, this, [this] { RefreshRowButtons(); });
    // A row title selects its row with the cursor on its Lunghezza.
    connect(p.grid->verticalHeader(), &QHeaderView::sectionClicked, this,
            [grid = p.grid](int row) { grid->setCurrentCell(row, kColLength); });
  }
  // Another page shown: no row is current there until one is clicked, and the row buttons follow.
  connect(Pages, &QTabWidget::currentChanged, this, [this] {
    for (RecordPage& p : Records) p.grid->setCurrentCell(-1, -1);
    RefreshRowButtons();
  });
  CheckBox_SoloNome = new QCheckBox(QStringLiteral("Riporta solo il Nome"), this);
  TabSheet_Par = new QWidget(Pages);
  auto* par = new QVBoxLayout(TabSheet_Par);
  auto* radio = new QGroupBox(QStringLiteral(" Trasformare i campi Numerici "), TabSheet_Par);
  RadioGroup5_Nm = radio;
  auto* rv = new QVBoxLayout(radio);
  const QStringList options = {QStringLiteral("no"), QStringLiteral("si, con la sola virgola per i decimali"),
                               QStringLiteral("si, con il solo punto per i decimali"),
                               QStringLiteral("si, senza separatore per i decimali")};
  for (int i = 0; i < options.size(); ++i) {
    auto* b = new QRadioButton(options[i], radio);
    b->setChecked(i == 3);
    rv->addWidget(b);
  }
  par->addWidget(radio);
  par->addStretch();
  // Added after the record pages, so its index equals kLayoutRecords and CurrentRecord answers -1
  // for it.
  Pages->addTab(TabSheet_Par, QStringLiteral("Parametri"));
  Pages->setTabVisible(kLayoutRecords, false);  // every layout is kept with option 3

  auto* rowButtons = new QHBoxLayout();
  Button_InsRiga = Button(QStringLiteral("Inserisci riga"), this);
  Button_CancEl = Button(QStringLiteral("Elimina riga"), this);
  Button_CancAz = Button(QStringLiteral("Azzera riga"), this);
  Button_TpDt = Button(QStringLiteral("Tipo Dato"), this);
  Button_Arr = Button(QStringLiteral("Trasforma"), this);
  Button_All = Button(QStringLiteral("Allinea"), this);
  Button_cp = Button(QStringLiteral("Copia"), this);
  Button_cp->setToolTip(QStringLiteral("Copia le lunghezze dei campi"));
  Button_OptCol = Button(QStringLiteral("Colonne"), this);
  Button_OptCol->setToolTip(QStringLiteral("Adatta le colonne al contenuto o allarga le Note"));
  for (QPushButton* b : {Button_InsRiga, Button_CancEl, Button_CancAz, Button_TpDt, Button_Arr, Button_All, Button_cp})
    rowButtons->addWidget(b);
  rowButtons->addWidget(CheckBox_SoloNome);
  rowButtons->addStretch();
  rowButtons->addWidget(Button_OptCol);
  layout->addLayout(rowButtons);
  auto* bottom = new QHBoxLayout();
  Button_Azz = Button(QStringLiteral("Azzera"), this);
  Button_Iniz = Button(QStringLiteral("Inizializza"), this);
  Button_Imp = Button(QStringLiteral("Importa"), this);
  Button_Exp = Button(QStringLiteral("Esporta"), this);
  Button_Sav1 = Button(QStringLiteral("Salva"), this);
  Button_Sav = Button(QStringLiteral("Salva+Chiudi"), this);
  BitBtn2 = Button(QStringLiteral("Chiudi"), this);
  for (QPushButton* b : {Button_Azz, Button_Iniz, Button_Imp, Button_Exp}) bottom->addWidget(b);
  bottom->addStretch();
  for (QPushButton* b : {Button_Sav1, Button_Sav, BitBtn2}) bottom->addWidget(b);
  layout->addLayout(bottom);

  connect(Button_Sav1, &QPushButton::clicked, this, [this] {
    // Cells filled by ChooseInColumn or typed by the user live in the grids first; they are read
    // back before the file is written.
    StoreGrids();
    SaveFilconadLayout(Path, Layout);
  });
  connect(Button_Sav, &QPushButton::clicked, this, [this] {
    StoreGrids();
    if (!SaveFilconadLayout(Path, Layout)) return;  // told; the window keeps what was typed
    // Set only after a successful write; EditLayout returns it to its caller.
    Saved = true;
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_InsRiga, &QPushButton::clicked, this, [this] { RowCommand(&InsertLayoutRow); });
  connect(Button_CancEl, &QPushButton::clicked, this, [this] { RowCommand(&DeleteLayoutRow); });
  connect(Button_CancAz, &QPushButton::clicked, this, [this] { RowCommand(&BlankLayoutRow); });
  connect(Button_TpDt, &QPushButton::clicked, this, [this] { ChooseInColumn(kColType); });
  connect(Button_Arr, &QPushButton::clicked, this, [this] { ChooseInColumn(kColTransform); });
  connect(Button_All, &QPushButton::clicked, this, [this] { ChooseInColumn(kColAlign); });
  connect(Button_cp, &QPushButton::clicked, this, [this] {
    // Reads the grids first, so the copied lengths are those on screen.
    StoreGrids();
    const int k = CurrentRecord();
    if (k >= 0) core::Ui().setClipboardText(LayoutLengthsText(Layout.records[k].rows));
  });
  connect(Button_OptCol, &QPushButton::clicked, this, [this] {
    // Each click switches the stretched last column on or off for all the record grids together,
    // after fitting the columns to their contents.
    stretchNote_ = !stretchNote_;
    for (RecordPage& p : Records) {
      p.grid->resizeColumnsToContents();
      p.grid->horizontalHeader()->setStretchLastSection(stretchNote_);
      core::EndColumnsAtEdge(*p.grid);
    }
  });
  connect(Button_Azz, &QPushButton::clicked, this, [this] {
    if (!core::AskYesNo(QStringLiteral("Confermi azzeramento tabelle"), core::DefaultButton::No)) return;
    // The rows are emptied but their number and the records' used flags stay, so the pages shown
    // need no refresh. The file keeps its contents until a save.
    for (LayoutRecordDefinition& r : Layout.records)
      for (LayoutFieldRow& row : r.rows) row = EmptyLayoutRow();
    LoadGrids();
  });
  connect(Button_Iniz, &QPushButton::clicked, this, [this] {
    InitialiseFilconadLayout(Layout, Catalogues);
    LoadGrids();
    // Initialising may alter which records are used, so their visibility is brought in line as
    // well.
    ShowRecords();
  });
  connect(Button_Exp, &QPushButton::clicked, this, [this] {
    const QString file = ChooseLayoutFile(QStringLiteral("File parametri dove esportare"));
    if (file.isEmpty()) return;
    // Read back only once a file has been chosen. The export leaves Path alone, so a later "Salva"
    // still writes to the layout the window was opened for.
    StoreGrids();
    SaveFilconadLayout(file, Layout);
  });
  connect(Button_Imp, &QPushButton::clicked, this, [this] {
    const QString file = ChooseLayoutFile(QStringLiteral("File parametri da importare"));
    if (file.isEmpty()) return;
    // Replaces the layout in memory, including cells typed but not saved. The window's own file
    // changes only when it is saved afterwards.
    LoadFilconadLayout(file, Layout, Catalogues);
    Layout.numericOption = 3;
    LoadGrids();
    ShowRecords();
  });
  LoadGrids();
  ShowRecords();
  const bool header = Layout.records[kHeaderRecord].used, detail = Layout.records[kDetailRecord].used;
  // Opens on the first record in use: with the header unused and the detail used, tab 1. If none
  // is used the first tab is shown, where the check box can turn its record on.
  Pages->setCurrentIndex(header ? 0 : detail ? 1 : Layout.records[kTotalsRecord].used ? 2 : 0);
  // Needed on its own: when the index is already 0, the call above signals no page change and the
  // buttons would keep their starting state.
  RefreshRowButtons();
  resize(1100, 640);
  core::InvioPressesNothing(*this);
  if (!core::ModuleAllowsChange(kModuleUtilities))
    core::MakeReadOnly(*this, {Button_Azz, Button_Iniz, Button_Imp, Button_Sav1, Button_Sav, Button_InsRiga,
                               Button_CancEl, Button_CancAz, Button_TpDt, Button_Arr, Button_All});
}

// Shows the layout in the grids, replacing what they hold, so cells not yet read back by
// StoreGrids are lost. Field positions are recomputed in the layout first, and the start and end
// columns therefore show derived values.
void TFormModPfc::LoadGrids() {
  // Texts, colours and alignments set on the items all signal cellChanged; while this is true
  // CellEdited drops such calls, so a half-filled grid is not read back over the layout.
  loading_ = true;
  const int alternate = core::SystemData().SalesGridColor;
  for (int k = 0; k < kLayoutRecords; ++k) {
    QTableWidget* grid = Records[k].grid;
    QList<LayoutFieldRow>& rows = Layout.records[k].rows;
    RecomputeFieldPositions(rows);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
      for (int c = 0; c < kLayoutColumns; ++c) {
        SetCell(grid, r, c, rows[r][c]);
        // Never null here, since SetCell has just created the item if it was missing.
        QTableWidgetItem* item = grid->item(r, c);
        item->setForeground(ColumnColour(c));
        // Row 0 means the title row in this colour rule, so grid row 0 is passed as 1.
        item->setBackground(core::ColourFromWindows(FilconadCellBackground(r + 1, c, alternate, 0)));
        if (c == kColStart || c == kColEnd || c == kColLength)
          item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else if (c >= kColType && c <= kColFill)
          item->setTextAlignment(Qt::AlignCenter);
        // Start and end follow from the lengths through RecomputeFieldPositions; a typed value
        // would be overwritten at the next reload.
        if (c == kColStart || c == kColEnd) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      }
    grid->resizeColumnsToContents();
    core::EndColumnsAtEdge(*grid);
    Records[k].used->setChecked(Layout.records[k].used);
  }
  loading_ = false;
}

void TFormModPfc::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can be shown more than once, for instance after being minimised. Restoring only the
  // first time keeps it where the user has moved it since.
  if (positionLoaded_) return;
  position_ = core::RestoreWindowPosition(*this, objectName());
  positionLoaded_ = true;
}

// Accepting, rejecting and closing the dialog all pass through here, so the position is kept on
// each of them. A window that was never shown has nothing restored and nothing to keep.
void TFormModPfc::done(int result) {
  if (positionLoaded_) core::KeepWindowPosition(*this, objectName(), position_);
  QDialog::done(result);
}

// Rebuilds all the records from the cells, a missing cell giving empty text. Layout rows changed
// without a LoadGrids afterwards would be overwritten by the old cells, so call this before a
// change, not after it.
void TFormModPfc::StoreGrids() {
  for (int k = 0; k < kLayoutRecords; ++k) {
    const QTableWidget* grid = Records[k].grid;
    QList<LayoutFieldRow>& rows = Layout.records[k].rows;
    rows = QList<LayoutFieldRow>(grid->rowCount(), EmptyLayoutRow());
    for (int r = 0; r < grid->rowCount(); ++r)
      for (int c = 0; c < kLayoutColumns; ++c) rows[r][c] = Cell(grid, r, c);
    Layout.records[k].used = Records[k].used->isChecked();
  }
}

// An unused record hides its grid and catalogue but keeps its rows, so checking it again brings
// them back. The check box itself stays visible.
void TFormModPfc::ShowRecords() {
  for (int k = 0; k < kLayoutRecords; ++k) {
    Records[k].grid->setVisible(Layout.records[k].used);
    Records[k].catalogue->setVisible(Layout.records[k].used);
  }
}

int TFormModPfc::CurrentRecord() const {
  const int index = Pages->currentIndex();
  return index < kLayoutRecords ? index : -1;
}

void TFormModPfc::SetCurrentCell(int record, int row, int column) {
  // The page comes first: changing it clears the current cell in all the grids, so a cell set
  // before would be lost.
  Pages->setCurrentIndex(record);
  Records[record].grid->setCurrentCell(row, column);
  RefreshRowButtons();
}

// Runs one of the row functions on the current record between a store and a reload. The buttons
// calling it are hidden unless a row is current.
void TFormModPfc::RowCommand(void (*command)(QList<LayoutFieldRow>&, int)) {
  const int k = CurrentRecord();
  if (k < 0) return;
  const int row = Records[k].grid->currentRow();
  StoreGrids();
  command(Layout.records[k].rows, row);
  LoadGrids();
  // The cursor goes back to the same row number. A column of -1 would make the cell invalid and
  // clear the cursor, so it is raised to 0.
  Records[k].grid->setCurrentCell(row, qMax(0, Records[k].grid->currentColumn()));
}

void TFormModPfc::RefreshRowButtons() {
  const int k = CurrentRecord();
  const bool onRow = k >= 0 && Records[k].grid->currentRow() >= 0;
  for (QPushButton* b : {Button_CancEl, Button_CancAz, Button_TpDt, Button_InsRiga, Button_cp, Button_All, Button_Arr})
    b->setVisible(onRow);
  // Blanks and letter case are ignored, so " n" counts as "N". The wording set below matches the
  // chooser ChooseInColumn opens for the same type: digits for N, date layout for D, text
  // transform for the rest.
  const QString type =
      onRow ? Cell(Records[k].grid, Records[k].grid->currentRow(), kColType).trimmed().toUpper() : QString();
  if (type == QStringLiteral("N")) {
    Button_Arr->setText(QStringLiteral("Arrotond."));
    Button_Arr->setToolTip(QStringLiteral("Consente di impostare un diverso arrotondamento per il campo attivo"));
  } else if (type == QStringLiteral("D")) {
    Button_Arr->setText(QStringLiteral("Trasf. Data"));
    Button_Arr->setToolTip(QStringLiteral("Consente di trasformare le date (es 30/05/2021 in 300521)"));
  } else {
    Button_Arr->setText(QStringLiteral("Trasforma"));
    Button_Arr->setToolTip(
        QStringLiteral("Consente di trasformare il contenuto del campo attivo (Maiuscolo/minuscolo/ecc.))"));
  }
}

// Opens the chooser for one column of the current row, starting from the cell's present value, and
// writes the answer back as text. A cancelled chooser leaves the cell alone.
void TFormModPfc::ChooseInColumn(int column) {
  const int k = CurrentRecord();
  if (k < 0) return;
  QTableWidget* grid = Records[k].grid;
  const int row = grid->currentRow();
  if (row < 0) return;
  const QString type = Cell(grid, row, kColType).trimmed().toUpper();
  // A blank or non-numeric cell gives 0.
  const int current = Cell(grid, row, column).trimmed().toInt();
  int choice = current;
  QString result;
  if (column == kColType) {
    const QStringList codes = {QStringLiteral("A"), QStringLiteral("N"), QStringLiteral("D"), QStringLiteral("NO")};
    // The chooser counts from 1 while the list counts from 0: "D" is at index 2 and gives 3. An
    // unknown or empty type gives -1 + 1 = 0 and is raised to 1, which is "A".
    choice = qMax(1, int(codes.indexOf(type)) + 1);
    if (!core::ChooseFieldDataType(choice, true)) return;
    result = codes.value(choice - 1, codes[0]);
  } else if (column == kColAlign) {
    if (!core::ChooseAlignment(choice, false, false)) return;
    // An alignment of 0 is written as an empty cell, unlike the transforms below, where 0 is
    // written as "0".
    result = choice > 0 ? QString::number(choice) : QString();
  } else {
    const bool chosen = type == QStringLiteral("N")   ? core::ChooseDecimalDigits(choice)
                        : type == QStringLiteral("D") ? core::ChooseDateLayout(choice)
                                                      : core::ChooseTextTransform(choice);
    if (!chosen) return;
    result = QString::number(choice);
  }
  // Signals cellChanged, so a chosen value goes through the same rules in CellEdited as a typed
  // one.
  SetCell(grid, row, column, result);
  // The cursor has not moved, so nothing else would adapt the transform button to a newly chosen
  // type.
  RefreshRowButtons();
}

void TFormModPfc::ApplyCatalogue(int record) {
  QTableWidget* grid = Records[record].grid;
  const int row = grid->currentRow();
  if (row < 0) return;
  // Reads back all the grids before one row is changed, because the reload below would otherwise
  // discard cells not yet in the layout.
  StoreGrids();
  // One index serves both parallel lists. If the combo is empty it is -1, and value() then gives
  // empty texts instead of failing.
  const int index = Records[record].names->currentIndex();
  ApplyCatalogueEntry(Layout.records[record].rows[row], Catalogues.records[record].texts.value(index),
                      Catalogues.records[record].defaults.value(index), CheckBox_SoloNome->isChecked());
  LoadGrids();
  grid->setCurrentCell(row, 0);
}

void TFormModPfc::CellEdited(int record, int row, int column) {
  // Ignores changes made by LoadGrids itself; see loading_ there.
  if (loading_) return;
  StoreGrids();
  QList<LayoutFieldRow>& rows = Layout.records[record].rows;
  // The entry's rules may alter the typed cell, and a new length shifts the positions of other
  // fields, so everything is shown again afterwards.
  ApplyCellEntry(rows, row, column);
  LoadGrids();
}

// ---- The services -----------------------------------------------------------------------

namespace filconad_forms {

// The list with the parameters of the kind's book in use, the one the series choice made current.
void ShowFilconadLayoutList(int kind) {
  // Must come before the list is shown: the editor opened from it builds its catalogue from these
  // global parameters.
  documents::LoadDocumentParameters(documents::GetDocumentParametersFileName(kind));
  TFormLegPfc form;
  form.exec();
}

// The right is asked before the series choice, which would otherwise come up for nothing.
void ConfigureLayouts(int kind) {
  if (!core::CheckModuleAccess(kModuleUtilities, false, true)) return;
  // Goes round again for another series as long as the succession option is set; cancelling the
  // series choice ends it at once.
  do {
    if (!documents::ChooseDocumentSeries(kind, {.showSuccessionOption = true})) return;
    ShowFilconadLayoutList(kind);
  } while (documents::Series().EditParametersInSuccession);
}

bool EditLayout(const QString& path) {
  TFormModPfc form(path);
  // The dialog's own result is not used; Saved is what tells the caller whether the layout was
  // written.
  form.exec();
  return form.Saved;
}

}  // namespace filconad_forms

// Run this before the windows are asked for through FilconadWindows(). Only functions are
// registered; each call builds its own window and destroys it on return.
void InstallFilconadForms() {
  FilconadWindows().configure = &filconad_forms::ConfigureLayouts;
  FilconadWindows().edit = &filconad_forms::EditLayout;
}

}  // namespace exchange
