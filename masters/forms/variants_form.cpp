#include "masters/forms/variants_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/library_routines.h"

namespace masters {

namespace {

constexpr int kSizeColumn = 1;
constexpr int kColourColumn = 2;

void FillTable(QTableWidget& table, const VariantGrid& grid, bool titlesInFirstRow, bool centred) {
  const int first = titlesInFirstRow ? 1 : 0;
  table.setRowCount(std::max(int(grid.size()) - first, 0));
  table.setColumnCount(grid.empty() ? 0 : int(grid[0].size()));
  if (titlesInFirstRow && !grid.empty()) table.setHorizontalHeaderLabels(grid[0]);
  for (int r = first; r < int(grid.size()); ++r)
    for (int c = 0; c < grid[r].size(); ++c) {
      auto* item = new QTableWidgetItem(grid[r][c]);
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
  StringGridk2_Tgl = new QTableWidget(this);
  StringGridk2_Tgl->verticalHeader()->hide();
  StringGridk1_Arc = new QTableWidget(this);
  StringGridk1_Arc->hide();  // the results page ("Debug") is never shown
  PageControl1->addTab(StringGridk2_Tgl, QStringLiteral("Articoli da inserire"));

  auto* parametersPage = new QWidget(this);
  auto* form = new QFormLayout(parametersPage);
  SpinEdit1 = PartSpin(parametersPage, 3);
  form->addRow(QStringLiteral("Prima di passare alla riga successiva digitare i dati  fino alla colonna"), SpinEdit1);
  const char* labels[] = {"Codice: caratteri del colore", "Codice: caratteri della misura",
                          "Descrizione: caratteri del colore", "Descrizione: caratteri della misura"};
  for (const char* label : labels) {
    auto* pair = new QHBoxLayout;
    for (const char* caption : {"da", " a "}) {
      pair->addWidget(new QLabel(QString::fromUtf8(caption), parametersPage));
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
  connect(StringGridk2_Tgl, &QTableWidget::cellClicked, this, [this](int r, int c) { ClickCell(r + 1, c); });
  connect(StringGridk2_Tgl, &QTableWidget::cellChanged, this, [this](int r, int c) {
    if (!filling_) TypeCell(r + 1, c, StringGridk2_Tgl->item(r, c)->text());
  });
}

void TFormInsMis::Prepare(const VariantSetup& setup, const QString& tableSuffix, const std::vector<VariantRow>& rows) {
  setup_ = setup;
  rows_ = rows;
  parameters_ = LoadVariantParameters();
  SpinEdit1->setValue(parameters_.enterColumn);
  const int pairs[] = {parameters_.colourCodeFirst,        parameters_.colourCodeCount,
                       parameters_.sizeCodeFirst,          parameters_.sizeCodeCount,
                       parameters_.colourDescriptionFirst, parameters_.colourDescriptionCount,
                       parameters_.sizeDescriptionFirst,   parameters_.sizeDescriptionCount};
  for (size_t i = 0; i < partSpins_.size(); ++i) partSpins_[i]->setValue(pairs[i]);
  const bool list = setup.mode == VariantMode::List;
  BitBtn4_Tgl->setVisible(list);
  BitBtn4_Col->setVisible(list);
  Button_SetTutti->setVisible(!list);
  if (list) {
    list_ = MakeVariantList(setup.archive, setup.fields);
    const auto caption = [&](int field, const QString& fallback) {
      return field > 0 ? core::ShortenWithEllipsis(setup.archive->DatiCampi[field].NomeCampo, 12) : fallback;
    };
    list_.cells[0][kSizeColumn] = caption(setup.fields.size, QStringLiteral("Misure"));
    list_.cells[0][kColourColumn] = caption(setup.fields.colour, QStringLiteral("Colori"));
  } else {
    colours_ = VariantTableValues(setup.archive, setup.fields.colour, tableSuffix);
    matrix_ = MakeVariantMatrix(VariantTableValues(setup.archive, setup.fields.size, tableSuffix), colours_,
                                parameters_);
  }
  showEntryGrid();
  showResultGrid();
}

void TFormInsMis::showEntryGrid() {
  filling_ = true;
  const bool list = setup_.mode == VariantMode::List;
  FillTable(*StringGridk2_Tgl, list ? list_.cells : matrix_, true, !list);
  QHeaderView* header = StringGridk2_Tgl->horizontalHeader();
  const int columns = StringGridk2_Tgl->columnCount();
  for (int c = 0; c < columns; ++c) {
    int width = 60;
    if (list) {
      const int field = c < int(list_.columnFields.size()) ? list_.columnFields[c] : 0;
      if (c == 0) width = 35;
      else if (c == kSizeColumn || c == kColourColumn) width = field > 0 ? 75 : 3;
      else if (field > 0)
        width = int(std::round(std::clamp(setup_.archive->DatiCampi[field].LunghCampo / 120.0, 0.07, 1.0) * 800));
    } else {
      width = c == 0 ? 210 : (columns >= 4 ? 60 : columns == 3 ? 90 : 180);
    }
    // A field's column is never narrower than its title.
    if (list && c > 0 && c < int(list_.columnFields.size()) && list_.columnFields[c] > 0) {
      const QString title = StringGridk2_Tgl->horizontalHeaderItem(c) ? StringGridk2_Tgl->horizontalHeaderItem(c)->text() : QString();
      width = std::max(width, header->fontMetrics().horizontalAdvance(title) + 16);
    }
    header->resizeSection(c, width);
  }
  filling_ = false;
}

void TFormInsMis::showResultGrid() {
  VariantGrid grid;
  for (const VariantRow& row : rows_) grid.push_back(QStringList(row.begin(), row.end()));
  FillTable(*StringGridk1_Arc, grid, false, false);
}

VariantParameters TFormInsMis::parametersShown() const {
  VariantParameters p;
  p.enterColumn = SpinEdit1->value();
  int* targets[] = {&p.colourCodeFirst,        &p.colourCodeCount,        &p.sizeCodeFirst,
                    &p.sizeCodeCount,          &p.colourDescriptionFirst, &p.colourDescriptionCount,
                    &p.sizeDescriptionFirst,   &p.sizeDescriptionCount};
  for (size_t i = 0; i < partSpins_.size(); ++i) *targets[i] = partSpins_[i]->value();
  p.applyDefaults();
  return p;
}

void TFormInsMis::TypeCell(int row, int column, const QString& text) {
  parameters_ = parametersShown();
  if (setup_.mode == VariantMode::List) {
    ConfirmVariantListCell(list_, row, column, text, setup_.archive, setup_, parameters_, rows_);
  } else {
    TypeIntoMatrixCell(matrix_, row, column, text, parameters_);
  }
  showEntryGrid();
}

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
  for (size_t r = 1; r < grid.size(); ++r)
    for (int c = 1; c < grid[r].size(); ++c) grid[r][c].clear();
  rows_.resize(std::min<size_t>(rows_.size(), 1));
  showEntryGrid();
  showResultGrid();
}

void TFormInsMis::BitBtn1Click() {
  parameters_ = parametersShown();
  StoreVariantParameters(parameters_);
  if (setup_.mode == VariantMode::List) {
    CopyVariantList(list_, rows_);
  } else {
    VariantLengthFaults faults;
    BuildMatrixVariants(matrix_, colours_, rows_, setup_.fields, parameters_,
                        setup_.fields.barcode > 0 ? ArchiveBarcodeIssuer(setup_.archive) : BarcodeIssuer{}, faults);
    if (faults.codeTooLong) QMessageBox::critical(this, windowTitle(), QStringLiteral("Codice articolo troppo lungo"));
    if (faults.descriptionTooLong)
      QMessageBox::warning(this, windowTitle(), QStringLiteral("Descrizione articolo troppo lunga"));
  }
  confirmed_ = true;
  accept();
}

namespace {

class VariantsFormDialog : public VariantsDialog {
 public:
  bool run(const VariantSetup& setup, const QString& tableSuffix, std::vector<VariantRow>& rows) override {
    TFormInsMis form;
    form.Prepare(setup, tableSuffix, rows);
    form.exec();
    if (!form.Confirmed()) return false;
    rows = form.Rows();
    return true;
  }
};

}  // namespace

void InstallVariantsForm() {
  static VariantsFormDialog dialog;
  InstallVariantsDialog(&dialog);
}

}  // namespace masters
