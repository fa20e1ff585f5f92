/*
 * Runs a modal window in which the variants of an article are typed as a list or marked in a
 * matrix, then hands the resulting rows back to the caller. Prepare must come first: it copies the
 * setup and rows and fills either list_ or matrix_, whichever the mode uses. Typing, picking and
 * clicking change that model, and showEntryGrid redraws the table widget from it. The widget keeps
 * the titles in its header, so its row r is row r + 1 of the model. OK brings the model into
 * rows_, which the wrapper at the end copies out only after a confirmation.
 */
#include "masters/forms/variants_form.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/header_title_width.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_position_keeper.h"
#include "core/grid_utilities.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/value_tables.h"
#include "masters/analysis_categories.h"
#include "storage/field_access.h"

namespace masters {

namespace {

constexpr int kSizeColumn = 1;
constexpr int kColourColumn = 2;
const QString kPositionName = QStringLiteral("FormInsMis");

// Replaces the whole content of a table. With titlesInFirstRow, row 0 of the grid goes to the
// header and the rest moves up by one, so 6 grid rows give 5 table rows. The column count comes
// from the first grid row, and an empty grid leaves no rows and no columns.
void FillTable(QTableWidget& table, const VariantGrid& grid, bool titlesInFirstRow, bool centred) {
  const int first = titlesInFirstRow ? 1 : 0;
  table.setRowCount(std::max(int(grid.size()) - first, 0));
  table.setColumnCount(grid.empty() ? 0 : int(grid[0].size()));
  if (titlesInFirstRow && !grid.empty()) table.setHorizontalHeaderLabels(grid[0]);
  for (int r = first; r < int(grid.size()); ++r)
    for (int c = 0; c < grid[r].size(); ++c) {
      auto* item = new QTableWidgetItem(grid[r][c]);
      // Column 0 identifies the row, so the user cannot edit it.
      if (c == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (centred && c > 0) item->setTextAlignment(Qt::AlignCenter);
      table.setItem(r - first, c, item);
    }
}

QSpinBox* PartSpin(QWidget* parent, int value) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(0, 999);
  spin->setValue(value);
  return spin;
}

}  // namespace

TFormInsMis::TFormInsMis(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Inserimento Taglie e Colori"));
  PageControl1 = new QTabWidget(this);
  // Enter or Tab in a cell sets its combination code (or fills a "+"): Tab goes through the cells.
  StringGridk2_Tgl = core::NewGrid({.readOnly = false, .tab = core::GridTab::NextCell}, this);
  core::ApplyGridLook(*StringGridk2_Tgl, false);  // the cells keep their colours
  StringGridk1_Arc = new QTableWidget(this);
  core::SetGridTab(*StringGridk1_Arc, core::GridTab::NextControl);
  StringGridk1_Arc->hide();  // the results page ("Debug") is never shown
  PageControl1->addTab(StringGridk2_Tgl, QStringLiteral("Articoli da inserire"));

  auto* parametersPage = new QWidget(this);
  auto* form = new QFormLayout(parametersPage);
  parametersForm_ = form;
  SpinEdit1 = PartSpin(parametersPage, 3);
  form->addRow(QStringLiteral("Prima di passare alla riga successiva digitare i dati  fino alla colonna"), SpinEdit1);
  // Prepare and parametersShown go through the spin boxes by position, so these four labels must
  // stay in the order colour code, size code, colour description, size description.
  const char* labels[] = {"Codice: caratteri del colore", "Codice: caratteri della misura",
                          "Descrizione: caratteri del colore", "Descrizione: caratteri della misura"};
  for (const char* label : labels) {
    auto* pair = new QHBoxLayout;
    for (const char* caption : {"da", " a "}) {
      pair->addWidget(new QLabel(QString::fromUtf8(caption), parametersPage));
      // Each label adds two boxes, eight in all; index 2 * i is the first box of label i and 2 * i
      // + 1 its second.
      partSpins_.push_back(PartSpin(parametersPage, 1));
      pair->addWidget(partSpins_.back());
    }
    pair->addStretch();
    form->addRow(QString::fromUtf8(label), pair);
  }
  PageControl1->addTab(parametersPage, QStringLiteral("Parametri"));

  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn2 = new QPushButton(QStringLiteral("Azzera"), this);
  BitBtn3 = new QPushButton(QStringLiteral("Annulla"), this);
  BitBtn4_Tgl = new QPushButton(QStringLiteral("Misure"), this);
  BitBtn4_Col = new QPushButton(QStringLiteral("Colori"), this);
  Button_SetTutti = new QPushButton(QStringLiteral("Tutti"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BitBtn4_Tgl, BitBtn4_Col, Button_SetTutti, BitBtn2}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn3);
  auto* main = new QVBoxLayout(this);
  main->addWidget(PageControl1);
  main->addLayout(buttons);
  resize(900, 520);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormInsMis::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormInsMis::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_SetTutti, &QPushButton::clicked, this, &TFormInsMis::Button_SetTuttiClick);
  // The widget counts rows from 0 without the titles, while the model has the titles in row 0,
  // hence r + 1.
  connect(StringGridk2_Tgl, &QTableWidget::cellClicked, this, [this](int r, int c) { ClickCell(r + 1, c); });
  // A typed cell is taken (a box for a date that is no date) once its editor is closed.
  connect(StringGridk2_Tgl, &QTableWidget::cellChanged, this, [this](int r, int c) {
    // Filling and colouring the grid also raise cellChanged; without this check each redraw would
    // be taken as typing and start another redraw.
    if (filling_) return;
    // The text is copied now because TypeCell redraws the grid, which replaces the items; the
    // delayed call must not depend on the item that raised the signal.
    core::RunAfterCellCommit(*StringGridk2_Tgl,
                             [this, r, c, typed = StringGridk2_Tgl->item(r, c)->text()] { TypeCell(r + 1, c, typed); });
  });
  // Enter in a cell, typed (once it is taken) or not, moves on in the list and keeps the cell in
  // the matrix; either way the key stays in the grid, so that it never presses "OK" and saves
  // the variants typed so far. Tab is Qt's.
  core::InstallCellCommit(*StringGridk2_Tgl, [this](const QKeyEvent&) {
    KeyEnter();
    return true;
  });
  connect(StringGridk2_Tgl, &QTableWidget::cellDoubleClicked, this, [this](int, int c) { PickColumnValue(c); });
  connect(BitBtn4_Tgl, &QPushButton::clicked, this, [this] { PickColumnValue(kSizeColumn); });
  connect(BitBtn4_Col, &QPushButton::clicked, this, [this] { PickColumnValue(kColourColumn); });
  core::InvioPresses(*this, *BitBtn1);
}

// Moves the current cell on after Enter in list mode; the matrix leaves the key without effect
// here. The position is turned into model numbering for EnterInVariantList and back again for the
// widget.
void TFormInsMis::KeyEnter() {
  if (setup_.mode != VariantMode::List) return;
  int row = StringGridk2_Tgl->currentRow() + 1;
  int column = StringGridk2_Tgl->currentColumn();
  if (row < 1 || column < 0) return;
  const size_t rows = list_.cells.size();
  EnterInVariantList(list_, row, column, parametersShown());
  // The grid is redrawn only when the number of rows has changed; otherwise moving the current
  // cell is enough.
  if (list_.cells.size() != rows) showEntryGrid();
  StringGridk2_Tgl->setCurrentCell(row - 1, column);
}

// Offers the table attached to the column's field and enters the chosen value as if it had been
// typed. It does nothing in matrix mode, on column 0, or on a column whose field is missing or has
// no table name.
void TFormInsMis::PickColumnValue(int column) {
  if (setup_.mode != VariantMode::List || column <= 0 || column >= int(list_.columnFields.size())) return;
  const int field = list_.columnFields[column];
  if (field <= 0 || setup_.archive->DatiCampi[field].NFTAB.trimmed().isEmpty()) return;
  // With no current cell the widget reports row -1, which becomes 0 here, so the value goes to the
  // first row under the titles.
  const int row = std::max(StringGridk2_Tgl->currentRow(), 0) + 1;
  QString result;
  core::PickTableValueFirstField({.title = setup_.archive->DatiCampi[field].NomeCampo,
                                  .tableName = setup_.archive->DatiCampi[field].NFTAB.trimmed() + tableSuffix_,
                                  .initial = list_.cells[row][column],
                                  .deadlineMode = storage::IsDeadlineCodeField(setup_.archive, field),
                                  .category = GetCategoryListOfField(setup_.archive, field, false)},
                                 result);
  // The flag tells a real choice from a closed table; without a choice the cell stays as it was.
  if (!core::ValueTables().TableChoiceMade) return;
  TypeCell(row, column, result);
  StringGridk2_Tgl->setCurrentCell(row - 1, column);
}

// Call it once before the window is shown, since the other methods read the setup, the model and
// the rows stored here. It loads the kept parameters, hides what does not apply to the archive or
// the mode, builds the model and fills both grids.
void TFormInsMis::Prepare(const VariantSetup& setup, const QString& tableSuffix, const std::vector<VariantRow>& rows) {
  setup_ = setup;
  tableSuffix_ = tableSuffix;
  rows_ = rows;
  parameters_ = LoadVariantParameters();
  SpinEdit1->setValue(parameters_.enterColumn);
  // This order must match that of partSpins_ and of the targets in parametersShown, or values
  // would move to another parameter.
  const int pairs[] = {parameters_.colourCodeFirst,        parameters_.colourCodeCount,
                       parameters_.sizeCodeFirst,          parameters_.sizeCodeCount,
                       parameters_.colourDescriptionFirst, parameters_.colourDescriptionCount,
                       parameters_.sizeDescriptionFirst,   parameters_.sizeDescriptionCount};
  for (size_t i = 0; i < partSpins_.size(); ++i) partSpins_[i]->setValue(pairs[i]);
  // The parts of a size or colour the archive has no field for are not asked (rows 1..4 of the
  // parameters: colour code, size code, colour description, size description).
  for (const auto& [row, field] : {std::pair{1, setup.fields.colour}, std::pair{2, setup.fields.size},
                                   std::pair{3, setup.fields.colour}, std::pair{4, setup.fields.size}})
    parametersForm_->setRowVisible(row, field > 0);
  const bool list = setup.mode == VariantMode::List;
  BitBtn4_Tgl->setVisible(list);
  BitBtn4_Col->setVisible(list);
  Button_SetTutti->setVisible(!list);
  if (list) {
    list_ = MakeVariantList(setup.archive, setup.fields);
    const auto caption = [&](int field, const QString& fallback) {
      // Uses the archive's own field name as the title, cut to 12 characters; an archive without
      // the field gets the fixed word instead.
      return field > 0 ? core::ShortenWithEllipsis(setup.archive->DatiCampi[field].NomeCampo, 12) : fallback;
    };
    list_.cells[0][kSizeColumn] = caption(setup.fields.size, QStringLiteral("Misure"));
    list_.cells[0][kColourColumn] = caption(setup.fields.colour, QStringLiteral("Colori"));
  } else {
    // The colours are kept apart from the matrix because BuildMatrixVariants needs them again when
    // OK is pressed.
    colours_ = VariantTableValues(setup.archive, setup.fields.colour, tableSuffix);
    matrix_ =
        MakeVariantMatrix(VariantTableValues(setup.archive, setup.fields.size, tableSuffix), colours_, parameters_);
  }
  showEntryGrid();
  showResultGrid();
}

// Applies only to the matrix, and only with size and colour tables by category. Prepare must have
// filled the grid, since its columns and rows are measured here. Only the fitted width and height
// are used; the window stays at its place.
void TFormInsMis::FitMatrixToTables() {
  if (setup_.mode != VariantMode::Matrix || !core::SystemData().SizeColourTablesByCategory) return;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const FormArea fitted = FitMatrixForm({x(), y(), width(), height()},
                                        {.columns = StringGridk2_Tgl->columnCount(),
                                         .rows = StringGridk2_Tgl->rowCount() + 1,  // and the titles
                                         .rowHeight = StringGridk2_Tgl->verticalHeader()->defaultSectionSize(),
                                         .bottomPanel = BitBtn1->sizeHint().height()},
                                        {screen.left(), screen.top(), screen.width(), screen.height()});
  resize(fitted.width, fitted.height);
}

void TFormInsMis::showEntryGrid() {
  // Stays set until the colouring is done too, because setting an item's colours raises
  // cellChanged just as setting its text does.
  filling_ = true;
  const bool list = setup_.mode == VariantMode::List;
  FillTable(*StringGridk2_Tgl, list ? list_.cells : matrix_, true, !list);
  QHeaderView* header = StringGridk2_Tgl->horizontalHeader();
  const int columns = StringGridk2_Tgl->columnCount();
  for (int c = 0; c < columns; ++c) {
    int width = 60;
    if (list) {
      // Other list columns scale with the field length: 30 / 120 gives 0.25 and 200 pixels, length
      // 6 is raised to 0.07 and gives 56, and 120 or more gives 800. A size or colour column
      // without a field shrinks to 3 pixels, and any other column without one keeps 60.
      const int field = c < int(list_.columnFields.size()) ? list_.columnFields[c] : 0;
      if (c == 0)
        width = 35;
      else if (c == kSizeColumn || c == kColourColumn)
        width = field > 0 ? 75 : 3;
      else if (field > 0)
        width = int(std::round(std::clamp(setup_.archive->DatiCampi[field].LunghCampo / 120.0, 0.07, 1.0) * 800));
    } else {
      width = c == 0 ? 210 : MatrixColumnWidth(columns);
    }
    // A field's column is never narrower than its title.
    if (list && c > 0 && c < int(list_.columnFields.size()) && list_.columnFields[c] > 0) {
      const QString title =
          StringGridk2_Tgl->horizontalHeaderItem(c) ? StringGridk2_Tgl->horizontalHeaderItem(c)->text() : QString();
      width = std::max(width, core::HeaderTitleWidth(header, title));
    }
    header->resizeSection(c, width);
  }
  colourEntryGrid();
  filling_ = false;
}

// Colours the existing items after FillTable has made them anew, so it has to run after each fill.
// In the list the size and colour columns are a little darker with their own text colours; in the
// matrix a cell with any text counts as marked.
void TFormInsMis::colourEntryGrid() {
  const bool list = setup_.mode == VariantMode::List;
  const QColor even = core::ColourFromWindows(core::SystemData().SalesGridColor);
  for (int r = 0; r < StringGridk2_Tgl->rowCount(); ++r) {
    // Program rows are numbered from 1: odd rows white, even rows the sales colour.
    const QColor back = (r + 1) % 2 == 1 ? QColor(Qt::white) : even;
    for (int c = 0; c < StringGridk2_Tgl->columnCount(); ++c) {
      QTableWidgetItem* item = StringGridk2_Tgl->item(r, c);
      if (item == nullptr) continue;
      QColor cell = back;
      if (list && (c == kSizeColumn || c == kColourColumn)) {
        cell = back.darker(106);
        item->setForeground(c == kSizeColumn ? QColor(Qt::darkBlue) : QColor(Qt::red));
      } else if (!list && c > 0 && !item->text().isEmpty()) {
        cell = back.darker(112);  // a marked combination
      }
      item->setBackground(cell);
    }
  }
}

// Shows rows_ in the hidden results table. There is no title row here, so the base article in
// rows_[0] appears as the first table row.
void TFormInsMis::showResultGrid() {
  VariantGrid grid;
  for (const VariantRow& row : rows_) grid.push_back(QStringList(row.begin(), row.end()));
  FillTable(*StringGridk1_Arc, grid, false, false);
}

// Reads the parameters from the controls without changing parameters_. The actions on the grid
// call it each time, so a change on the parameters page takes effect at once.
VariantParameters TFormInsMis::parametersShown() const {
  VariantParameters p;
  p.enterColumn = SpinEdit1->value();
  int* targets[] = {&p.colourCodeFirst,      &p.colourCodeCount,        &p.sizeCodeFirst,
                    &p.sizeCodeCount,        &p.colourDescriptionFirst, &p.colourDescriptionCount,
                    &p.sizeDescriptionFirst, &p.sizeDescriptionCount};
  for (size_t i = 0; i < partSpins_.size(); ++i) *targets[i] = partSpins_[i]->value();
  // Runs last, on the values just read, so callers get the parameters with the defaults applied
  // and not the raw numbers of the boxes.
  p.applyDefaults();
  return p;
}

// The row is in model numbering, so the first row under the titles is 1. The current mode decides
// which model takes the text; the list also passes rows_, while the matrix leaves them alone until
// OK.
void TFormInsMis::TypeCell(int row, int column, const QString& text) {
  parameters_ = parametersShown();
  if (setup_.mode == VariantMode::List) {
    ConfirmVariantListCell(list_, row, column, text, setup_.archive, setup_, parameters_, rows_);
  } else {
    TypeIntoMatrixCell(matrix_, row, column, text, parameters_);
  }
  // The whole grid is redrawn from the model, so the cell shows what the model made of the text,
  // which need not be what was typed.
  showEntryGrid();
}

// In list mode a click only selects a cell; in the matrix it switches the combination on or off.
void TFormInsMis::ClickCell(int row, int column) {
  if (setup_.mode != VariantMode::Matrix) return;
  ToggleMatrixCell(matrix_, row, column, parametersShown());
  showEntryGrid();
}

void TFormInsMis::Button_SetTuttiClick() {
  MarkAllMatrixCells(matrix_, parametersShown());
  showEntryGrid();
}

void TFormInsMis::BitBtn2Click() {
  VariantGrid& grid = setup_.mode == VariantMode::List ? list_.cells : matrix_;
  // Starts at row 1 and column 1 so that the titles and the first column survive; the number of
  // rows does not change.
  for (size_t r = 1; r < grid.size(); ++r)
    for (int c = 1; c < grid[r].size(); ++c) grid[r][c].clear();
  // Keeps the base article in rows_[0] and drops the variants; min stops resize from adding a row
  // when rows_ is empty.
  rows_.resize(std::min<size_t>(rows_.size(), 1));
  showEntryGrid();
  showResultGrid();
}

// Both accept and reject end here, so the parameters are stored even when the user cancels.
void TFormInsMis::done(int result) {
  StoreVariantParameters(parametersShown());
  QDialog::done(result);
}

void TFormInsMis::BitBtn1Click() {
  parameters_ = parametersShown();
  if (setup_.mode == VariantMode::List) {
    CopyVariantList(list_, rows_);
  } else {
    VariantLengthFaults faults;
    // Without a barcode field an empty issuer is passed, so no barcode issuer is made for the
    // archive.
    BuildMatrixVariants(matrix_, colours_, rows_, setup_.fields, parameters_,
                        setup_.fields.barcode > 0 ? ArchiveBarcodeIssuer(setup_.archive) : BarcodeIssuer{}, faults);
    // The messages come after the rows are built and do not hold the window open.
    if (faults.codeTooLong) core::ShowError(QStringLiteral("Codice articolo troppo lungo"));
    if (faults.descriptionTooLong) core::ShowWarning(QStringLiteral("Descrizione articolo troppo lunga"));
  }
  confirmed_ = true;
  accept();
}

namespace {

class VariantsFormDialog : public VariantsDialog {
 public:
  // Makes a new form for each run, so no confirmation or typed cell is left from an earlier one.
  // The caller's rows are replaced only after OK; a cancel returns false and leaves them
  // untouched.
  bool run(const VariantSetup& setup, const QString& tableSuffix, std::vector<VariantRow>& rows) override {
    TFormInsMis form;
    form.Prepare(setup, tableSuffix, rows);
    const core::LoadedWindowPosition place = core::RestoreWindowPosition(form, kPositionName);
    // Must follow the restored position: it works from the window's current place and its size has
    // to replace the restored one.
    form.FitMatrixToTables();
    form.exec();
    core::KeepWindowPosition(form, kPositionName, place);
    if (!form.Confirmed()) return false;
    rows = form.Rows();
    return true;
  }
};

}  // namespace

void InstallVariantsForm() {
  // Static because InstallVariantsDialog receives its address, which must stay valid after this
  // function returns.
  static VariantsFormDialog dialog;  // the window, installed once for the run
  InstallVariantsDialog(&dialog);
}

}  // namespace masters
