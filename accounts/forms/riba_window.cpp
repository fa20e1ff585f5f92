// "Ricevute Bancarie": the receipts of the chosen invoices, the creditor's bank data, the file
// for the bank and the printed lists.
#include "accounts/forms/riba_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "accounts/riba_bank_file.h"
#include "accounts/riba_grid_look.h"
#include "accounts/riba_rows.h"
#include "core/date_text.h"
#include "core/date_text_conversions.h"
#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/text_rows_model.h"
#include "core/forms/typed_date_edit.h"
#include "core/help_files.h"
#include "core/routine_calls.h"
#include "core/state.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "printing/printing_services.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"

namespace accounts {

namespace {

// Gives sixteen titles, four of them the names of client archive fields, so they follow the
// archive's own naming. Without an archive those four are empty, but the columns keep their number
// and places.
QStringList SummaryTitles() {
  storage::PArchivio clients = storage::ClientsArchive();
  const auto field = [clients](int n) { return clients ? storage::GetPredefinedFieldName(clients, n) : QString(); };
  return {QStringLiteral("N°"),
          QStringLiteral("Data Pag"),
          QStringLiteral("Importo"),
          QStringLiteral("Riferimenti al debito"),
          QStringLiteral("Debitore"),
          QStringLiteral("Indirizzo"),
          QStringLiteral("CAP"),
          QStringLiteral("Città"),
          QStringLiteral("Partita IVA"),
          QStringLiteral("Codice Fiscale"),
          field(33),
          field(34),
          field(35),
          QStringLiteral("N.Fat"),
          QStringLiteral("Data Fat"),
          field(8)};
}

// The look of the detail or summary grid: its alignments, and its lines by turns white and the
// alternate-line colour (kind 0 an odd line, 1 an even one).
core::RowsLook RibaRowsLook(RibaGrid which, int columns) {
  // RibaColumnAlignment() gives the index into this array: 0 left, 1 centre, 2 right.
  // CentredColumns() relies on the same 1 for the prints, so the order must not change.
  constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  core::RowsLook look;
  for (int c = 0; c < columns; ++c) look.alignments.push_back(kAlignments[RibaColumnAlignment(which, c)]);
  look.kinds = 2;
  const int alternate = core::SystemData().SalesGridColor;
  // The colour is captured by value, so a look keeps the one it was made with. Rows count from 0
  // and lines from 1: row 0 is kind 0 and is passed as 1, row 1 is kind 1 and is passed as 2,
  // which gives the parity of the line.
  look.colours = [alternate](int kind, int column) { return RibaCellColours(kind + 1, column, alternate); };
  look.kindOf = [](int row) { return row % 2; };
  return look;
}

QTableView* NewLinesGrid(QWidget* parent, const QString& name, core::GridTab tab) {
  auto* grid = new QTableView(parent);
  grid->setObjectName(name);
  core::SetGridTab(*grid, tab);
  return grid;
}

// The widths of a grid are kept under the window's name and the grid's.
QString WidthsKey(const QWidget& window, const QTableView& grid) {
  // For the detail grid this gives FormRiBa_GridDetail. Widths are both saved and loaded by this
  // key, so renaming the window or a grid would leave the user's saved widths unfound.
  return window.objectName() + u'_' + grid.objectName();
}

// A null pointer stands for a cell without a definition and gives an empty text. The first line
// has name, length, obligation and kind, the second the description. Just the first letter
// decides, in either case: O means mandatory and anything else optional, N numeric and anything
// else alphanumeric. A definition that is too short therefore reads as optional and alphanumeric.
QString DefinitionText(const QStringList* d, bool withRecord) {
  if (d == nullptr) return {};
  QString text =
      d->value(kRibaDefName) + QStringLiteral("   ") + d->value(kRibaDefLength) + QStringLiteral(" car.   ") +
      (d->value(kRibaDefMandatory).startsWith(QLatin1Char('O'), Qt::CaseInsensitive) ? QStringLiteral("Obbligatorio")
                                                                                     : QStringLiteral("Facoltativo")) +
      QStringLiteral("   ") +
      (d->value(kRibaDefKind).startsWith(QLatin1Char('N'), Qt::CaseInsensitive) ? QStringLiteral("Numerico")
                                                                                : QStringLiteral("Alfanumerico"));
  text += QLatin1Char('\n') + d->value(kRibaDefDescription);
  if (withRecord) text += QStringLiteral(" [Rec. ") + d->value(kRibaDefRecord) + QLatin1Char(']');
  return text;
}

}  // namespace

// The window edits the shared RibaWindow() state and keeps no copy of its own. fill() writes the
// state into the widgets and take() reads them back, so most handlers go take(), work on the
// state, fill(). The constructor just builds the pages; the values arrive with Open().
TFormRiBa::TFormRiBa(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormRiBa"));
  setWindowTitle(QStringLiteral("Ricevute Bancarie"));
  resize(1300, 640);
  auto* outer = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  outer->addWidget(PageControl1);

  auto* params = new QWidget;
  auto* g = new QGridLayout(params);
  g->addWidget(new QLabel(QStringLiteral("Data"), params), 0, 0);
  DateEdit = new core::TypedDateEdit(params);
  g->addWidget(DateEdit, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Nome supporto"), params), 1, 0);
  EditSupport = new QLineEdit(params);
  g->addWidget(EditSupport, 1, 1);
  CheckBoxHours = new QCheckBox(QStringLiteral("Ins. ore"), params);
  g->addWidget(CheckBoxHours, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Nome file Ri.Ba. da creare per la Banca"), params), 2, 0);
  EditFile = new QLineEdit(params);
  g->addWidget(EditFile, 2, 1);
  ButtonBrowse = new QPushButton(QStringLiteral("Sfoglia ..."), params);
  g->addWidget(ButtonBrowse, 2, 2);
  CheckBoxMandatory = new QCheckBox(QStringLiteral("Escludere il controllo sui campi obbligatori"), params);
  CheckBoxNumeric = new QCheckBox(QStringLiteral("Escludere il controllo sui campi numerici"), params);
  CheckBoxMerge =
      new QCheckBox(QStringLiteral("Accorpa documenti dello stesso cliente con la stessa data di pagamento"), params);
  g->addWidget(CheckBoxMandatory, 3, 0, 1, 3);
  g->addWidget(CheckBoxNumeric, 4, 0, 1, 3);
  g->addWidget(CheckBoxMerge, 5, 0, 1, 3);
  g->setRowStretch(6, 1);
  g->setColumnStretch(1, 1);
  PageControl1->addTab(params, QStringLiteral("Parametri"));

  FilePage = new QWidget;
  auto* fv = new QVBoxLayout(FilePage);
  // Enter or Tab in a value cell fills a "+" and checks the value by its definition.
  GridDetail = NewLinesGrid(FilePage, QStringLiteral("GridDetail"), core::GridTab::NextCell);
  // The model stands on the detail lines of the shared state, and a typed text is read back from
  // there in connectControls(). That is why take() copies nothing from this grid, unlike the bank
  // grid, whose items hold their own texts.
  detail_ = new core::TextRowsModel(RibaWindow().detail, QStringList(), this);
  detail_->setEditable([](int, int column) { return column > 0; });
  GridDetail->setModel(detail_);
  fv->addWidget(GridDetail, 1);
  LabelDetailDef = new QPlainTextEdit(FilePage);
  LabelDetailDef->setReadOnly(true);
  LabelDetailDef->setFixedHeight(48);
  fv->addWidget(LabelDetailDef);
  // A flat button and not a label, because a click on the total recalculates it.
  LabelTotal = new QPushButton(FilePage);
  LabelTotal->setFlat(true);
  LabelTotal->setToolTip(QStringLiteral("Clic per ricalcolare il totale"));
  fv->addWidget(LabelTotal);
  PageControl1->addTab(FilePage, QStringLiteral("File   Ri.Ba."));

  auto* bank = new QWidget;
  auto* bv = new QVBoxLayout(bank);
  GridBank = new QTableWidget(bank);
  GridBank->setColumnCount(2);
  GridBank->setHorizontalHeaderLabels({QStringLiteral("Nome Campo"), QStringLiteral("Valore")});
  GridBank->horizontalHeader()->setStretchLastSection(true);
  core::SetGridTab(*GridBank, core::GridTab::NextCell);  // as the detail grid's value cells
  bv->addWidget(GridBank, 1);
  LabelBankDef = new QPlainTextEdit(bank);
  LabelBankDef->setReadOnly(true);
  LabelBankDef->setFixedHeight(48);
  bv->addWidget(LabelBankDef);
  auto* bankName = new QHBoxLayout;
  bankName->addWidget(new QLabel(QStringLiteral("Nome file dati relativo alla Banca:"), bank));
  EditBankName = new QLineEdit(bank);
  bankName->addWidget(EditBankName, 1);
  ButtonChange = new QPushButton(QStringLiteral("Cambia"), bank);
  ButtonSaveBank = new QPushButton(QStringLiteral("Salva"), bank);
  bankName->addWidget(ButtonChange);
  bankName->addWidget(ButtonSaveBank);
  bv->addLayout(bankName);
  PageControl1->addTab(bank, QStringLiteral("Dati Banca"));

  SummaryPage = new QWidget;
  auto* sv = new QVBoxLayout(SummaryPage);
  GridSummary = NewLinesGrid(SummaryPage, QStringLiteral("GridSummary"), core::GridTab::NextControl);
  summary_ = new core::TextRowsModel(RibaWindow().summary, QStringList(), this);
  GridSummary->setModel(summary_);
  // The summary cannot be typed in; receipts are corrected in the detail grid.
  GridSummary->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sv->addWidget(GridSummary, 1);
  LabelSummaryTotal = new QPushButton(SummaryPage);
  LabelSummaryTotal->setFlat(true);
  LabelSummaryTotal->setToolTip(QStringLiteral("Clic per ricalcolare il totale"));
  sv->addWidget(LabelSummaryTotal);
  PageControl1->addTab(SummaryPage, QStringLiteral("Riepilogo Ri.Ba."));

  auto* bar = new QHBoxLayout;
  ButtonCreate = new QPushButton(QStringLiteral("Crea File per la Banca"), this);
  ButtonMerge = new QPushButton(QStringLiteral("Accorpa"), this);
  ButtonDelete = new QPushButton(QStringLiteral("Cancella"), this);
  ButtonPrint = new QPushButton(QStringLiteral("Stampa"), this);
  ButtonSort = new QPushButton(QStringLiteral("Ordina"), this);
  ButtonHistory = new QPushButton(QStringLiteral("Storico"), this);
  ButtonClose = new QPushButton(QStringLiteral("Chiudi"), this);
  for (QPushButton* b : {ButtonCreate, ButtonMerge, ButtonDelete, ButtonPrint, ButtonSort}) bar->addWidget(b);
  bar->addStretch();
  bar->addWidget(ButtonHistory);
  bar->addWidget(ButtonClose);
  outer->addLayout(bar);
  // Has to come after the pages are built, since it uses their widgets and the selection model
  // that setModel() gave the detail grid.
  connectControls();
  core::InvioPressesNothing(*this);
}

void TFormRiBa::connectControls() {
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { UpdateButtons(); });
  // Ticking the box replaces the support name with a stamped one; unticking it leaves the name as
  // it stands.
  connect(CheckBoxHours, &QCheckBox::toggled, this, [this](bool on) {
    if (on) EditSupport->setText(StampedSupportName());
  });
  connect(ButtonBrowse, &QPushButton::clicked, this, [this] {
    const QString current = EditFile->text().trimmed();
    // The dialog starts in the folder of the file already named, or in the data folder when the
    // field is blank.
    const QString folder = current.isEmpty() ? core::WorkingFolders().DataFolder : QFileInfo(current).absolutePath();
    if (core::ChooseFileToOpenFiltered(
            QStringLiteral("Sfoglia ..."), current, folder, {},
            QStringLiteral("File Dati|*.txt;*.csv|File testo|*.txt|File csv|*.csv|Tutti i file|*.*")))
      EditFile->setText(core::AddExtensionIfMissing(core::FileDialogs().ChosenFileName, QStringLiteral("txt")));
    UpdateButtons();
  });
  connect(EditFile, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
  connect(EditBankName, &QLineEdit::editingFinished, this,
          [this] { EditBankName->setText(RibaBankDataName(EditBankName->text())); });
  connect(ButtonChange, &QPushButton::clicked, this, [this] {
    if (!core::ChooseFileName({.title = QStringLiteral("Banca..."),
                               .buttonCaption = QStringLiteral("Seleziona"),
                               .proposedName = EditBankName->text(),
                               .folder = core::WorkingFolders().SysFolder,
                               .extension = QStringLiteral("drb")}))
      return;
    // The order matters. take() first saves what was typed on the other pages, which fill() would
    // otherwise overwrite with old values. It also writes the old name from EditBankName into the
    // state, so the chosen name must be set after it, and the data loaded after that.
    take();
    RibaWindowState& w = RibaWindow();
    w.bankDataName = RibaBankDataName(core::FileDialogs().ChosenFileName);
    LoadRibaBankData(w.bankDataName, w.bank);
    fill();
  });
  connect(ButtonSaveBank, &QPushButton::clicked, this, [this] {
    // The file is written from the state, not from the widgets, so without take() the last typed
    // values and name would be missing.
    take();
    SaveRibaBankData(RibaWindow().bankDataName, RibaWindow().bank);
  });
  for (QPushButton* label : {LabelTotal, LabelSummaryTotal})
    connect(label, &QPushButton::clicked, this, [this] {
      take();
      RecalculateRibaTotals();
      fill();
    });
  // A typed value's checks (their boxes among them) run once the cell's editor is closed.
  detail_->written = [this](int row, int column) {
    core::RunAfterCellCommit(*GridDetail, [this, row, column] {
      take();
      EditRibaDetailCell(row + 1, column, RibaWindow().detail.value(row).value(column));
      fill();
    });
  };
  connect(GridBank, &QTableWidget::cellChanged, this, [this](int row, int column) {
    // Column 0 holds the field names, which are not values to check.
    if (column != 1) return;
    core::RunAfterCellCommit(*GridBank, [this, row, column] {
      take();
      // As with the detail lines, grid row 0 is passed as bank field 1.
      EditRibaBankValue(row + 1, GridBank->item(row, column)->text());
      fill();
    });
  });
  for (QTableView* grid : std::initializer_list<QTableView*>{GridDetail, GridBank}) {
    // Enter in a typed cell leaves the cursor on it, as Qt's own does, once the cell is written and
    // its rules have run; Enter on the grid stays Qt's.
    core::InstallCellCommit(*grid, core::EnterStaysOnCell);
  }
  // This selection model belongs to the model set in the constructor: another setModel() on the
  // grid would bring a new one, and the connection would have to be made again.
  connect(GridDetail->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& at) {
    const RibaDefinitions& d = RibaWindow().detailDefinitions;
    const int column = at.column();
    // Definitions are used from entry 1 on, so column 2 is described by entry 3, the same shift as
    // for the titles in fill(). A column past the last definition empties the box.
    LabelDetailDef->setPlainText(DefinitionText(column + 1 < d.size() ? &d[column + 1] : nullptr, true));
  });
  connect(GridBank, &QTableWidget::currentCellChanged, this, [this](int row) {
    const RibaDefinitions& d = RibaWindow().bankDefinitions;
    // The same shift by row: the first bank field is described by entry 1. The record is left out
    // of the text here.
    LabelBankDef->setPlainText(DefinitionText(row + 1 < d.size() ? &d[row + 1] : nullptr, false));
  });
  connect(ButtonCreate, &QPushButton::clicked, this, [this] {
    take();
    CreateRibaBankFile();
    fill();
  });
  connect(ButtonMerge, &QPushButton::clicked, this, [this] {
    take();
    MergeRibaRows();
    fill();
  });
  connect(ButtonDelete, &QPushButton::clicked, this, [this] {
    take();
    ClearRibaRow(core::CurrentGridRow(*GridDetail));
    fill();
  });
  connect(ButtonSort, &QPushButton::clicked, this, [this] {
    SortRibaSummary();
    fill();
  });
  connect(ButtonPrint, &QPushButton::clicked, this, [this] { print(); });
  connect(ButtonHistory, &QPushButton::clicked, this,
          [this] { core::calls::ShowLogFile({.caption = windowTitle(), .fileName = QStringLiteral("StRiBa.log")}); });
  connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
  // The menu passes true because the user has asked for the fit, which then goes ahead even over
  // frozen widths.
  for (QTableView* grid : {GridDetail, GridSummary})
    core::InstallColumnWidthsMenu(grid, WidthsKey(*this, *grid), [this, grid] { fitColumns(*grid, true); });
}

// The detail grid's first 13 columns and every summary column fit their texts, unless the
// user froze the widths; the titles count, so none is cut, and the columns in view end whole at
// the grid's right edge.
void TFormRiBa::fitColumns(QTableView& grid, bool evenIfSaved) {
  core::TableColumnWidths widths(&grid);
  // A marker of 1 means the user froze the widths. Open() respects it; the menu command does not.
  if (!evenIfSaved && widths.savedWidthsMarker() == 1) return;
  constexpr int kDetailFitted = 12;
  constexpr int kSampledLines = 1000;
  // lastColumn is an index, so 12 covers the thirteen columns 0 to 12, while -1 sets no limit for
  // the summary. Measuring a sample keeps long lists quick, at the price that a longer text
  // outside it does not widen its column.
  core::FitColumnsToSample(grid, {.sampleRows = kSampledLines, .lastColumn = &grid == GridDetail ? kDetailFitted : -1});
}

// Qt calls this each time the window is shown, so the flag limits the restoring to the first. The
// window is shown by exec(), after Open() has fitted the columns, so the saved widths are loaded
// on top of that fit.
void TFormRiBa::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (positionLoaded_) return;
  position_ = core::RestoreWindowPosition(*this, objectName());
  positionLoaded_ = true;
  for (QTableView* grid : {GridDetail, GridSummary}) {
    core::TableColumnWidths widths(grid);
    core::LoadGridColumnWidths(widths, WidthsKey(*this, *grid));
  }
}

// To be called before exec(). fill() goes first because the fit measures texts that must already
// be in the grids. The window opens on the file page if it was closed there and otherwise on the
// summary, so closing it on the parameters or the bank data also leads to the summary.
void TFormRiBa::Open() {
  fill();
  // The lines are made: the columns are sized once, unless the user froze their widths.
  fitColumns(*GridDetail, false);
  fitColumns(*GridSummary, false);
  PageControl1->setCurrentWidget(RibaMemory().closedOnFilePage ? FilePage : SummaryPage);
  // currentChanged is emitted only when the page really changes, so the buttons are also set here
  // by hand.
  UpdateButtons();
}

// Copies the shared state into the widgets and writes nothing back. Whatever was typed since the
// last take() is overwritten, so handlers that must keep it call take() before.
void TFormRiBa::fill() {
  const RibaWindowState& w = RibaWindow();
  // Without the blocker, ticking the box from the state would fire its toggled handler and put a
  // newly stamped name over the support name just set.
  const QSignalBlocker blockHours(CheckBoxHours);
  // The date is kept as text; the format must be the same in take(), or the date would not survive
  // the round trip.
  DateEdit->setDate(QDate::fromString(w.date, QStringLiteral("dd/MM/yyyy")));
  EditSupport->setText(w.bank.supportName);
  CheckBoxHours->setChecked(w.bank.stampHours);
  // This also refreshes the buttons through textChanged, so the create button follows the loaded
  // file name.
  EditFile->setText(w.bank.fileName);
  CheckBoxMandatory->setChecked(w.bank.skipMandatoryCheck);
  CheckBoxNumeric->setChecked(w.bank.skipNumericCheck);
  CheckBoxMerge->setChecked(w.bank.mergeSameDebtor);
  EditBankName->setText(w.bankDataName);
  QStringList detailTitles;
  // Entry 0 is skipped, so column 0 takes its title from entry 1. Missing titles are filled with
  // empty ones and extra ones cut off further down, which always gives kRibaColumns columns.
  for (int r = 1; r < w.detailDefinitions.size(); ++r) detailTitles.append(w.detailDefinitions[r].value(kRibaDefName));
  while (detailTitles.size() < kRibaColumns) detailTitles.append(QString());
  const QStringList summaryTitles = SummaryTitles();
  // The same lines and titles: the grids keep their cursors; new lines are new rows.
  for (const auto& [model, titles, which] : {std::tuple{detail_, detailTitles.mid(0, kRibaColumns), RibaGrid::Detail},
                                             std::tuple{summary_, summaryTitles, RibaGrid::Summary}}) {
    // The models start without titles, so the first fill() takes this branch and sets the look
    // too, which depends on the number of columns. Later calls with the same titles just announce
    // rewritten rows.
    if (model->titles() != titles) {
      model->beginReplace();
      model->setTitles(titles);
      model->endReplace();
      model->setLook(RibaRowsLook(which, int(titles.size())));
    } else {
      model->rowsRewritten();
    }
  }
  {
    // Putting items into the grid emits cellChanged, whose handler ends in fill(): unblocked, each
    // refill would be taken for typed values and lead to another.
    const QSignalBlocker block(GridBank);
    GridBank->setRowCount(static_cast<int>(w.bank.values.size()));
    for (int r = 0; r < w.bank.values.size(); ++r) {
      // The grid has as many rows as there are bank values; a value without a definition gets an
      // empty name. The name is made read-only so that just column 1 can be typed in.
      auto* name = new QTableWidgetItem(w.bankDefinitions.value(r + 1).value(kRibaDefName));
      name->setFlags(name->flags() & ~Qt::ItemIsEditable);
      GridBank->setItem(r, 0, name);
      GridBank->setItem(r, 1, new QTableWidgetItem(w.bank.values[r]));
    }
    GridBank->resizeColumnToContents(0);
    // The name column takes at least a quarter of the grid: in a grid 800 wide, names needing 150
    // get 200, and names needing 300 keep 300.
    GridBank->setColumnWidth(0, std::max(GridBank->columnWidth(0), GridBank->width() / 4));
  }
  LabelTotal->setText(w.totalText);
  LabelSummaryTotal->setText(w.summaryTotalText);
}

// The reverse of fill(), to be called before work that reads the state. The file name loses its
// outer blanks and the bank name goes through RibaBankDataName(), so the state may differ slightly
// from what was typed until the next fill().
void TFormRiBa::take() {
  RibaWindowState& w = RibaWindow();
  w.date = DateEdit->date().toString(QStringLiteral("dd/MM/yyyy"));
  w.bank.supportName = EditSupport->text();
  w.bank.stampHours = CheckBoxHours->isChecked();
  w.bank.fileName = EditFile->text().trimmed();
  w.bank.skipMandatoryCheck = CheckBoxMandatory->isChecked();
  w.bank.skipNumericCheck = CheckBoxNumeric->isChecked();
  w.bank.mergeSameDebtor = CheckBoxMerge->isChecked();
  w.bankDataName = RibaBankDataName(EditBankName->text());
  // Both limits are needed, as the grid and the values can differ in length: before the first
  // fill() the grid has no rows and the values stay untouched. A row without an item also keeps
  // its value.
  for (int r = 0; r < GridBank->rowCount() && r < w.bank.values.size(); ++r)
    if (const QTableWidgetItem* item = GridBank->item(r, 1)) w.bank.values[r] = item->text();
}

// Runs when the page or the file name changes. Creating the file needs a name that is not blank
// and is offered on each page but the summary; merging and deleting belong to the detail lines,
// sorting to the summary, printing to both lists. On the parameters page with a name, Create is
// thus the one of these five in view.
void TFormRiBa::UpdateButtons() {
  const bool filePage = PageControl1->currentWidget() == FilePage;
  const bool summaryPage = PageControl1->currentWidget() == SummaryPage;
  ButtonCreate->setVisible(!EditFile->text().trimmed().isEmpty() && !summaryPage);
  ButtonMerge->setVisible(filePage);
  ButtonDelete->setVisible(filePage);
  ButtonPrint->setVisible(filePage || summaryPage);
  ButtonSort->setVisible(summaryPage);
}

namespace {

// The column mask the RiBa prints share for the program run; every column until the user
// chooses, so no column of the receipts goes missing.
struct RibaPrintMaskState {
  QString mask;
};

// One RiBa grid printed: its report, last line, centred columns and end note.
struct RibaGridPrint {
  int reportNumber;
  int lastLine;
  QSet<int> centred;
  QString endNote;
};

// Turns the on-screen alignment into the set of column numbers, from 0, that the print request
// wants, so paper and grid centre the same columns.
QSet<int> CentredColumns(RibaGrid grid, int columns) {
  QSet<int> centred;
  for (int c = 0; c < columns; ++c)
    if (RibaColumnAlignment(grid, c) == 1) centred.insert(c);
  return centred;
}

// The grid's titles as row 0, then its lines 1 to the last, amounts right-aligned.
void PrintRibaGrid(const QTableView& grid, const RibaGridPrint& p, const QString& title) {
  const int columns = grid.model()->columnCount();
  const core::TitledRowsView model(*grid.model(), p.lastLine);
  // A reference, not a copy: the request gets the address of this shared text, so a mask changed
  // during the print is still there for the next one.
  QString& mask = core::StateOf<RibaPrintMaskState>().mask;
  // One letter for each column: a blank mask for a grid of sixteen columns becomes sixteen S.
  if (mask.trimmed().isEmpty()) mask = QString(columns, u'S');
  printing::GridReportRequest request;
  request.reportNumber = p.reportNumber;
  // The titles take row 0, so the number of the last line is also its row: with five receipts the
  // last row is 5.
  request.lastRow = p.lastLine;
  request.alignments.right = {2};
  request.alignments.centred = p.centred;
  request.columnMask = &mask;
  request.title = title;
  request.hasEndNotes = !p.endNote.trimmed().isEmpty();
  // The note has to be in the file before the print starts. It is set below an empty line, and
  // hasEndNotes tells the print whether there is one.
  core::WriteTextLines(core::GetPrintNotesTempFile(u'2'), {QString(), p.endNote});
  printing::PrintGridInChosenMode(model, request);
}

}  // namespace

// take() comes first so that the title has the date now in the window. The printed mark is set
// before the print begins and does not depend on how it ends. The file page prints the detail,
// without an end note; otherwise the summary is printed, with its total below.
void TFormRiBa::print() {
  take();
  RibaWindowState& w = RibaWindow();
  w.printed = true;
  const QString title = QStringLiteral("Elenco Ri.Ba. del ") + core::DateTextToShortSlashed(w.date);
  if (PageControl1->currentWidget() == FilePage)
    PrintRibaGrid(*GridDetail,
                  {20, LastRibaLineWith(w.detail, 2), CentredColumns(RibaGrid::Detail, kRibaColumns), QString()},
                  title);
  else
    PrintRibaGrid(*GridSummary,
                  {30, LastRibaLineWith(w.summary, 3), CentredColumns(RibaGrid::Summary, kRibaSummaryColumns),
                   w.summaryTotalText},
                  title);
}

// Chiudi and Esc both end here, as accept() and reject() call done(). take() must precede
// CloseRibaWindow(), which otherwise would find the state without the last typed values, and the
// base call comes last because it hides the window and ends exec(). A window that was never shown
// has no position to keep.
void TFormRiBa::done(int result) {
  if (positionLoaded_) core::KeepWindowPosition(*this, objectName(), position_);
  take();
  CloseRibaWindow(PageControl1->currentWidget() == FilePage);
  QDialog::done(result);
}

// Registers how the window is opened. Each opening builds a new form on the stack and waits in
// exec() until it closes; what has to outlast the form lies in the shared state, not in its
// widgets.
void InstallRibaWindowForm() {
  InstallRibaWindow([] {
    TFormRiBa form;
    form.Open();
    form.exec();
  });
}

}  // namespace accounts
