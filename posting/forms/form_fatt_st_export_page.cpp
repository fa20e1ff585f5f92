// The two "Dati Esporta" pages of "Stampa documento": the export parameters of the kind, loaded
// when a page is first shown and saved with "Salva parametri".
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/read_only_window.h"
#include "core/state.h"
#include "documents/document_series.h"
#include "posting/forms/form_fatt_st_pages.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/print_post_dialog_run.h"
#include "posting/print_post_export_params.h"

namespace posting {

namespace {

// Both pages share the parameters: the first of them shown loads them.
struct ExportParametersLoadedState {
  bool loaded = false;
};
bool& ParametersLoaded() { return core::StateOf<ExportParametersLoadedState>().loaded; }

QTableWidget* Grid(const QStringList& titles, QWidget* parent) {
  auto* grid = new QTableWidget(parent);
  grid->setColumnCount(static_cast<int>(titles.size()));
  grid->setHorizontalHeaderLabels(titles);
  grid->verticalHeader()->setDefaultSectionSize(19);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setAlternatingRowColors(true);
  core::SetGridTab(*grid, core::GridTab::NextControl);
  return grid;
}

// The rows into the grid; fixed columns (below firstEditable) read only.
void ShowRows(QTableWidget* grid, const QList<QStringList>& rows, int firstEditable) {
  const QSignalBlocker block(grid);
  grid->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < grid->columnCount(); ++c) {
      auto* item = new QTableWidgetItem(rows[r].value(c));
      if (c < firstEditable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      grid->setItem(r, c, item);
    }
  grid->resizeColumnsToContents();
  // Every column whole beside the scroll bar: no title is cut.
  int width = grid->verticalHeader()->sizeHint().width() + 2 * grid->frameWidth() + 20;
  for (int c = 0; c < grid->columnCount(); ++c)
    width += std::max(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c));
  grid->setMinimumWidth(width);
}

void TakeRows(const QTableWidget* grid, QList<QStringList>& rows) {
  for (int r = 0; r < grid->rowCount() && r < rows.size(); ++r)
    for (int c = 0; c < grid->columnCount(); ++c)
      if (const QTableWidgetItem* item = grid->item(r, c)) rows[r][c] = item->text();
}

QPushButton* SaveButton(QWidget* parent) {
  auto* b = new QPushButton(QStringLiteral("Salva parametri"), parent);
  b->setToolTip(QStringLiteral("Consente di salvare i parametri relativi all’esportazione dei documenti "));
  return b;
}

class ExportDataPage : public QWidget {
 public:
  ExportDataPage() {
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Codice Ditta MULTI  (5 car.)"), this), 0, 0);
    Edit_CodDitta = new QLineEdit(this);
    Edit_CodDitta->setMaxLength(5);
    g->addWidget(Edit_CodDitta, 0, 1);
    BitBtn8 = SaveButton(this);
    g->addWidget(BitBtn8, 0, 3);
    auto* vat = new QGroupBox(QStringLiteral(" Codici IVA (3 car.) "), this);
    JvSg_Iva = Grid({QStringLiteral("IVA"), QStringLiteral("Export")}, vat);
    (new QVBoxLayout(vat))->addWidget(JvSg_Iva);
    g->addWidget(vat, 1, 0, 2, 2);
    GroupBoll = new QGroupBox(QStringLiteral(" Bollettario / Sezionale (max 2 caratteri) "), this);
    JvSg_Boll = Grid({QString(), QStringLiteral("Bollettario"), QStringLiteral("Sezionale in Export")}, GroupBoll);
    (new QVBoxLayout(GroupBoll))->addWidget(JvSg_Boll);
    g->addWidget(GroupBoll, 1, 2, 1, 2);
    auto* accounts = new QGroupBox(QStringLiteral(" Codici Conto (max 7 caratteri) "), this);
    JvSg_Cod =
        Grid({QString(), QStringLiteral("Descrizione"), QStringLiteral("Causale"), QStringLiteral("Conto in Export")},
             accounts);
    (new QVBoxLayout(accounts))->addWidget(JvSg_Cod);
    g->addWidget(accounts, 2, 2, 1, 2);
    g->setRowStretch(2, 1);
    connect(BitBtn8, &QPushButton::clicked, this, [this] {
      take();
      SaveExportParameters();
    });
    // The export parameters are the "Parametri" module's.
    if (!core::ModuleAllowsChange(core::kParametersModule)) core::MakeReadOnly(*this, {BitBtn8, Edit_CodDitta});
  }

  void fill() {
    const ExportParameters& p = ExportParams();
    Edit_CodDitta->setText(p.companyCode);
    ShowRows(JvSg_Iva, p.vatCodes, 0);
    ShowRows(JvSg_Boll, p.seriesCodes, 2);
    ShowRows(JvSg_Cod, p.accountCodes, 3);
    const int series = documents::SeriesCountOf(p.kind);
    GroupBoll->setFixedHeight(series > 3 ? 105 : (series + 1) * 19 + 22 + 24);
  }
  void take() {
    ExportParameters& p = ExportParams();
    p.companyCode = Edit_CodDitta->text().trimmed();
    TakeRows(JvSg_Iva, p.vatCodes);
    TakeRows(JvSg_Boll, p.seriesCodes);
    TakeRows(JvSg_Cod, p.accountCodes);
  }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* Edit_CodDitta = nullptr;
  QPushButton* BitBtn8 = nullptr;
  QGroupBox* GroupBoll = nullptr;
  QTableWidget *JvSg_Iva = nullptr, *JvSg_Boll = nullptr, *JvSg_Cod = nullptr;
  bool filled_ = false;
};

class DatevDataPage : public QWidget {
 public:
  DatevDataPage() {
    auto* v = new QVBoxLayout(this);
    auto* group = new QGroupBox(
        QStringLiteral(
            " Corrispondenza fra i dati richiesti per l’esportazione e i Dati Aggiuntivi della testata del documento "),
        this);
    JvSg_DtExp =
        Grid({QStringLiteral("Nome Campo Exp."), QStringLiteral("Num."), QStringLiteral("Dato Aggiuntivo")}, group);
    // Enter or Tab fills a "+" or normalises the number typed, then moves on: Tab goes through the cells.
    core::SetGridTab(*JvSg_DtExp, core::GridTab::NextCell);
    (new QVBoxLayout(group))->addWidget(JvSg_DtExp);
    v->addWidget(group);
    auto* bar = new QHBoxLayout;
    BitBtn14 = new QPushButton(QStringLiteral("Aggiorna"), this);
    BitBtn14->setToolTip(QStringLiteral("Aggiorna i Dati Aggiuntivi in tabellare"));
    BitBtn13 = SaveButton(this);
    bar->addStretch();
    bar->addWidget(BitBtn14);
    bar->addWidget(BitBtn13);
    v->addLayout(bar);
    connect(BitBtn13, &QPushButton::clicked, this, [this] {
      take();
      SaveExportParameters();
    });
    connect(BitBtn14, &QPushButton::clicked, this, [this] {
      take();
      RefreshDatevFieldTexts();
      fill();
    });
    // Enter or Tab in a cell: "+" copies the cell above, a number is normalised (a box for one
    // that is no number), and the cursor goes on to the number of the next row; after Enter once
    // the cell's editor is closed.
    connect(JvSg_DtExp, &QTableWidget::cellChanged, this, [this](int row, int column) {
      core::RunAfterCellCommit(*JvSg_DtExp, [this, row, column] {
        take();
        EditDatevCell(row, column, JvSg_DtExp->item(row, column)->text());
        fill();
        if (row + 1 < JvSg_DtExp->rowCount()) JvSg_DtExp->setCurrentCell(row + 1, 1);
      });
    });
    core::InstallCellCommit(*JvSg_DtExp, core::EnterStaysOnCell);
    if (!core::ModuleAllowsChange(core::kParametersModule)) core::MakeReadOnly(*this, {BitBtn13});
  }

  void fill() { ShowRows(JvSg_DtExp, ExportParams().datevFields, 1); }
  void take() { TakeRows(JvSg_DtExp, ExportParams().datevFields); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QTableWidget* JvSg_DtExp = nullptr;
  QPushButton *BitBtn13 = nullptr, *BitBtn14 = nullptr;
  bool filled_ = false;
};

void LoadOnce() {
  if (ParametersLoaded()) return;
  LoadExportParametersOf(PrintPost().scope.kind, PrintPostParameters());
  ParametersLoaded() = true;
}

// Filled at the first showing only: a later one (after a look at another page) keeps what the
// user typed and has not saved yet.
void ExportDataPage::showEvent(QShowEvent* event) {
  LoadOnce();
  if (!filled_) fill();
  filled_ = true;
  QWidget::showEvent(event);
}

void DatevDataPage::showEvent(QShowEvent* event) {
  LoadOnce();
  if (!filled_) fill();
  filled_ = true;
  QWidget::showEvent(event);
}

}  // namespace

QWidget* MakeExportDataPage(TFormFattSt&) {
  // A new window reads the kind's parameters again when a page is first shown.
  ParametersLoaded() = false;
  return new ExportDataPage;
}

QWidget* MakeDatevDataPage(TFormFattSt&) { return new DatevDataPage; }

}  // namespace posting
