/*
 * Runs the production window: the user lists articles and quantities, launches their production,
 * and has them exploded into a work list, a detailed explosion and a summary. StringGrid1 is the
 * working copy of the data; Rows() and Lines() read it afresh for each command, and FillRows and
 * SetRow write it with its signals blocked, so that these writes do not count as typing. A typed
 * cell instead goes through CommitCell, which may look up an article and complete the row.
 * DistintaClick fills the three result pages, hidden until its first full run. Options come from
 * the shared customisation state and go back to it through Keep().
 */
#include "warehouse/forms/production_form.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "core/char_filters.h"
#include "core/column_edit.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_edit.h"
#include "core/grid_sort.h"
#include "core/grid_utilities.h"
#include "core/help_files.h"
#include "core/help_window.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/working_folders.h"
#include "documents/document_lookup.h"
#include "entry/line_import_parameters.h"
#include "masters/analysis_categories.h"
#include "masters/master_edit_walk.h"
#include "masters/master_records.h"
#include "masters/record_photos.h"
#include "masters/search.h"
#include "printing/printing_services.h"
#include "storage/archive_names.h"
#include "storage/check_characters.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"
#include "utilities/utilities_services.h"
#include "warehouse/bom_explosion.h"
#include "warehouse/bom_store.h"
#include "warehouse/warehouse_services.h"

namespace warehouse {

namespace production_form {

// The row number and the 16 cells of a ProductionRow: cell i of the row stands in grid column i +
// 1, an offset that recurs throughout the form.
inline constexpr int kColumns = 17;
// The hidden last column, cell 15 of the row, which carries the row's bill of materials reference.
inline constexpr int kChainColumn = 16;

// Six fixed titles, six extra columns, four category lists and one empty title make the 17 of
// kColumns. The lists take columns 12 to 15, and the empty title belongs to the hidden reference
// column.
QStringList Titles() {
  QStringList t{QStringLiteral("N."),       QStringLiteral("Codice"), QStringLiteral("Articolo da Produrre"),
                QStringLiteral("Quantità"), QStringLiteral("U.M."),   QStringLiteral("Rif.Doc.")};
  for (int k = 1; k <= 6; ++k) t << storage::GetExtraColumnTitle(QStringLiteral("Colonna aggiuntiva "), k);
  for (int l : {6, 3, 4, 5}) t << masters::GetCategoryListCaption(l);
  t << QString();
  return t;
}

QTableWidget* NewGrid(const QStringList& titles, QWidget* parent, const QList<int>& quantities) {
  return core::NewGrid({.titles = titles, .amountColumns = quantities, .readOnly = false}, parent);
}

// The labels under "Esplosione" (with the finished products) and "Riepilogo".
QString DetailTotalsText(const ProductionDetailTotals& t, bool withFinished) {
  QString text = QStringLiteral("Materia Prima ") + t.materials;
  if (withFinished) text += QStringLiteral("     Prodotto Finito ") + t.finished;
  if (!t.weight.isEmpty()) text += QStringLiteral("     Peso totale ") + t.weight;
  return text;
}

// Replaces the contents of a result grid. Column 0 receives the row's number whatever the row's
// own first text is, and cells missing from a short row become empty.
void FillGrid(QTableWidget* g, const QList<QStringList>& rows) {
  g->setRowCount(int(rows.size()));
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < g->columnCount(); ++c) {
      auto* item = new QTableWidgetItem(c == 0 ? QString::number(r + 1) : rows[r].value(c));
      // NewGrid makes the grids editable, so the result pages are made read-only cell by cell
      // here.
      item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      g->setItem(r, c, item);
    }
  core::FitColumnsToEdge(*g);
}

// Reads a missing item as an empty text, so callers need no null test and may pass a row or column
// outside the grid.
QString Cell(const QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }

// How a grid of the production draws its cells: codes and descriptions navy, quantities maroon,
// some columns red; rows alternating white and the tables' colour, the quantities a shade
// darker, the rows that ask for attention (to order, a finished product) marked.
struct GridLook {
  // Column numbers. A column found in more than one text set takes red before maroon and maroon
  // before navy; darker concerns the background alone.
  QSet<int> navy, maroon, red, darker;
  std::function<bool(const QTableWidget& grid, int row)> marked;
};

// Colours the cells that exist, working with Windows colour numbers, whose low byte is red. The
// stripes go by row position and the marks by row contents, so it has to run again after the rows
// are filled or moved.
void PaintGrid(QTableWidget& g, const GridLook& look) {
  constexpr int kMarkedRow = 0xD2D2FF;  // light red, as marked rows are
  const int stripe = core::SystemData().SalesGridColor;
  for (int r = 0; r < g.rowCount(); ++r) {
    // A look without a marking function leaves it empty, and calling an empty std::function would
    // throw.
    const bool marked = look.marked && look.marked(g, r);
    // The mark takes precedence over the stripes; unmarked rows are white at 0, 2, 4 and in the
    // tables' colour at 1, 3, 5.
    const int row = marked ? kMarkedRow : r % 2 == 0 ? 0xFFFFFF : stripe;
    for (int c = 0; c < g.columnCount(); ++c) {
      QTableWidgetItem* item = g.item(r, c);
      if (item == nullptr) continue;
      // With red in the low byte, 0x0000FF is red, 0x000080 maroon and 0x800000 navy.
      const int text = look.red.contains(c)      ? 0x0000FF
                       : look.maroon.contains(c) ? 0x000080
                       : look.navy.contains(c)   ? 0x800000
                                                 : 0;
      item->setForeground(core::ColourFromWindows(text));
      // The shade starts from the row's own colour, so a marked row has a darker quantity cell
      // too.
      item->setBackground(
          core::ColourFromWindows(look.darker.contains(c) ? int(core::AdjustColorBrightness(quint32(row), -6)) : row));
    }
  }
}

const GridLook kArticlesLook{{1, 2}, {3}, {}, {3}, {}};
// Marks the rows whose column 6, the quantity to order, is at least 0.0001. EnableWorkListCommands
// uses the same column and threshold, so "Crea Ordine" is enabled when at least one row would be
// marked.
const GridLook kWorkListLook{{1, 2}, {3, 4, 5}, {6}, {3, 4, 5, 6}, [](const QTableWidget& g, int r) {
                               bool error = false;
                               return core::TextToFloatFlag(Cell(&g, r, 6).trimmed(), core::SystemData().QuantityFormat,
                                                            error) >= 0.0001;
                             }};
const GridLook kExplosionLook{
    {2, 3}, {4}, {1}, {4}, [](const QTableWidget& g, int r) { return Cell(&g, r, 1).contains(QStringLiteral("PF")); }};
const GridLook kSummaryLook{{1, 2}, {3}, {5}, {3}, {}};

}  // namespace production_form

using namespace production_form;

// Builds the six pages in the order their indexes are used elsewhere: articles 0, info 1, data 2,
// then the three result pages 3 to 5. The rows are filled near the end because FillRows also
// updates buttons and a grid of the later pages.
TFormDisLav::TFormDisLav(const QList<ProductionRow>& rows, const QString& description, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Produzione"));
  const core::CustomisationState& c = core::Customisation();
  PageControl1 = new QTabWidget(this);

  auto* articles = new QWidget;
  StringGrid1 = NewGrid(Titles(), articles, {3});
  // The column is hidden and not dropped, because the rows are read back from the grid and would
  // lose their reference otherwise.
  StringGrid1->setColumnHidden(kChainColumn, true);
  Button_Lancio = new QPushButton(QStringLiteral("Lancio"), articles);
  Button_Lancio->setToolTip(QStringLiteral("Lancio della Produzione"));
  Button_Distinta = new QPushButton(QStringLiteral("Distinta"), articles);
  Button_Distinta->setToolTip(QStringLiteral("Distinta di Lavorazione"));
  // The captions double as keys: the loop below compares them to give some buttons a tooltip, a
  // visibility rule or a place in filledOnly_. A caption changed here must be changed there.
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"Ricerca", [this] { RicercaClick(false); }},
      {"Rapida", [this] { RicercaClick(true); }},
      {"D. B.", [this] { DistintaBaseClick(); }},
      {"Grafico", [this] { GraficoClick(); }},
      {"Azzera", [this] { AzzeraClick(); }},
      {"Cancella", [this] { CancellaClick(); }},
      {"Stampa", [this] { StampaClick(); }},
      {"Storico", [] { utilities::ShowLogFile(QStringLiteral("Archivio Storico"), ProductionLogFile()); }},
      {"Help", [] { core::ShowHelpPage(QStringLiteral("magazzino\\lancio_prod.html")); }},
  };
  auto* tools = new QHBoxLayout;
  tools->addWidget(Button_Lancio);
  tools->addWidget(Button_Distinta);
  for (const auto& [caption, run] : commands) {
    auto* b = new QPushButton(QString::fromUtf8(caption), articles);
    if (QString::fromUtf8(caption) == QStringLiteral("D. B.")) b->setVisible(core::SystemData().BomInDocuments);
    if (QString::fromUtf8(caption) == QStringLiteral("Rapida")) {
      Button_Rapida = b;
      b->setToolTip(QStringLiteral("Ricerca Rapida"));
      storage::PArchivio a = storage::ArticlesArchive();
      // The quick search shows only when the articles archive exists and has that search enabled.
      b->setVisible(a != nullptr && a->DAT.GestRicercaRapidaOk);
    }
    // Buttons in filledOnly_ are enabled and disabled together by EnableWorkListCommands,
    // according to whether the grid holds an article code.
    if (QString::fromUtf8(caption) == QStringLiteral("Stampa")) filledOnly_ << b;
    // connect copies the function, so it remains usable after the local table of commands is gone.
    connect(b, &QPushButton::clicked, this, run);
    tools->addWidget(b);
  }
  tools->addStretch(1);
  // The article's master record, the labels and the article lists, on a row of their own.
  const std::pair<const char*, std::function<void()>> listTools[] = {
      {"Inserisci", [this] { AnagraficaClick(masters::MasterFormMode::Insert); }},
      {"Modifica", [this] { AnagraficaClick(masters::MasterFormMode::Modify); }},
      {"Visualizza Articolo", [this] { AnagraficaClick(masters::MasterFormMode::View); }},
      {"Nuovo + Lotto di Prod.", [this] { NuovoLottoClick(); }},
      {"Etc", [this] { EtichetteClick(); }},
      {"Copia su", [this] { CopiaSuClick(false); }},
      {"Aggiungi su", [this] { CopiaSuClick(true); }},
      {"Incolla da", [this] { IncollaDaClick(); }},
      {"Importa Dati", [this] { ImportaDatiClick(); }},
      {"Parametri Importa Dati", [] { entry::ShowLineImportParameters(); }},
  };
  auto* tools3 = new QHBoxLayout;
  for (const auto& [caption, run] : listTools) {
    auto* b = new QPushButton(QString::fromUtf8(caption), articles);
    const QString text = QString::fromUtf8(caption);
    if (text == QStringLiteral("Etc")) b->setToolTip(QStringLiteral("Stampa Etichette"));
    // These three work on rows already present. "Incolla da" and "Importa Dati" add rows, so they
    // stay available on an empty grid.
    if (text == QStringLiteral("Etc") || text == QStringLiteral("Copia su") || text == QStringLiteral("Aggiungi su"))
      filledOnly_ << b;
    connect(b, &QPushButton::clicked, this, run);
    tools3->addWidget(b);
  }
  tools3->addStretch(1);
  // The grid's tools and the warehouse choices, on a second row.
  const bool lockSource = core::SystemData().LockSourceWarehouse;
  // The third value tells whether the button is shown. With the source warehouse locked, the two
  // buttons that choose warehouses are hidden.
  const std::tuple<const char*, std::function<void()>, bool> gridTools[] = {
      {"Dati colonna", [this] { DatiColonnaClick(); }, true},
      {"Analisi P. Nota",
       [this] {
         // With no current cell the row is -1, which qMax turns into the first row.
         ShowArticleMovementAnalysis(Cell(StringGrid1, qMax(0, StringGrid1->currentRow()), 1).trimmed(), QString(),
                                     true);
       },
       true},
      {"Calc", [this] { CalcClick(); }, true},
      {"Foto",
       [this] { masters::ShowArticlePhoto(Cell(StringGrid1, qMax(0, StringGrid1->currentRow()), 1).trimmed()); }, true},
      {"Scelta Magazzini", [this] { SceltaMagazziniClick(); }, !lockSource},
      {"Sposta Merce fra Magazzini", [this] { SpostaMerceClick(); }, true},
      {"Mag.", [this] { MagazzinoAttivoClick(); }, !lockSource},
  };
  auto* tools2 = new QHBoxLayout;
  for (const auto& [caption, run, shown] : gridTools) {
    auto* b = new QPushButton(QString::fromUtf8(caption), articles);
    b->setVisible(shown);
    connect(b, &QPushButton::clicked, this, run);
    tools2->addWidget(b);
    if (QString::fromUtf8(caption) == QStringLiteral("Mag.")) Button_Mag = b;
    if (QString::fromUtf8(caption) == QStringLiteral("Scelta Magazzini"))
      b->setToolTip(QStringLiteral("Scelta Magazzini da Scaricare"));
    if (QString::fromUtf8(caption) == QStringLiteral("Mag.")) b->setToolTip(QStringLiteral("Scelta Magazzino Attivo"));
    // Selects by first letter: "Scelta Magazzini" and "Sposta Merce fra Magazzini". Another tool
    // whose caption begins with S would join them.
    if (QString::fromUtf8(caption).startsWith(QStringLiteral("S"))) filledOnly_ << b;  // the two warehouse moves
  }
  // The button exists even when it is hidden, so its caption can be set without a test.
  Button_Mag->setText(QStringLiteral("Mag. ") + GetActiveWarehouseCaption());
  tools2->addStretch(1);
  auto* av = new QVBoxLayout(articles);
  av->addLayout(tools);
  av->addLayout(tools2);
  av->addLayout(tools3);
  av->addWidget(StringGrid1, 1);
  PageControl1->addTab(articles, QStringLiteral("Articoli"));

  auto* info = new QWidget;
  SpinEdit_Livello = new QSpinBox(info);
  SpinEdit_Livello->setRange(1, 12);
  SpinEdit_Livello->setValue(ShownExplosionLevel(c.WorkListExplosionLevel));
  CheckBox_Esistente = new QCheckBox(QStringLiteral("Produrre considerando la Quantità esistente"), info);
  CheckBox_Esistente->setChecked(c.WorkListUseExistingQuantity);
  CheckBox_Negativa = new QCheckBox(QStringLiteral("Segnalare se la giacenza di un articolo è minore di zero"), info);
  CheckBox_Negativa->setChecked(c.WorkListWarnNegativeStock);
  Label_Giacenza = new QLabel(QStringLiteral("Nel Lancio della Produzione tenere conto della Giacenza"), info);
  Label_Giacenza->setVisible(core::SystemData().ProductionUsesStock);
  CheckBox_Confezioni = new QCheckBox(QStringLiteral("x confezioni"), info);
  CheckBox_Decimali = new QCheckBox(QStringLiteral("decimali"), info);
  Label_Articolo = new QLabel(info);
  Label_Articolo->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* iv = new QFormLayout(info);
  iv->addRow(Label_Articolo);
  iv->addRow(QStringLiteral("Livello di esplosione distinta base"), SpinEdit_Livello);
  iv->addRow(CheckBox_Esistente);
  iv->addRow(CheckBox_Negativa);
  iv->addRow(Label_Giacenza);
  iv->addRow(CheckBox_Confezioni, CheckBox_Decimali);
  PageControl1->addTab(info, QStringLiteral("Info"));

  auto* data = new QWidget;
  DateTimePicker1 = new core::TypedDateEdit(core::GetReferenceDate(), data);
  auto* pn = new QGroupBox(QStringLiteral(" Prima Nota Magazzino "), data);
  Edit_DescPn = new QLineEdit(ProductionDescription(description), pn);
  SpinEdit_NumPn = new QSpinBox(pn);
  // The range must precede the value: a new spin box goes from 0 to 99 and would cut a stored 1500
  // down to 99.
  SpinEdit_NumPn->setRange(0, 99999999);
  SpinEdit_NumPn->setValue(c.WorkListJournalNumber);
  auto* pnl = new QFormLayout(pn);
  pnl->addRow(QStringLiteral("Descrizione"), Edit_DescPn);
  pnl->addRow(QStringLiteral("Numero"), SpinEdit_NumPn);
  auto* dl = new QGroupBox(QStringLiteral(" Distinta di Lavorazione "), data);
  Edit_DescDl = new QLineEdit(
      core::IsBlank(c.WorkListDescription) ? QStringLiteral("Distinta di Lavorazione") : c.WorkListDescription, dl);
  SpinEdit_NumDl = new QSpinBox(dl);
  SpinEdit_NumDl->setRange(0, 99999999);
  SpinEdit_NumDl->setValue(c.WorkListNumber);
  auto* dll = new QFormLayout(dl);
  dll->addRow(QStringLiteral("Descrizione"), Edit_DescDl);
  dll->addRow(QStringLiteral("Numero"), SpinEdit_NumDl);
  CheckBox_inProd = new QCheckBox(QStringLiteral("Utilizzare \"Stampato\" per indicare \"In Produzione\""), data);
  CheckBox_inProd->setChecked(c.WorkListPrintedMeansInProduction);
  auto* dv = new QVBoxLayout(data);
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(new QLabel(QStringLiteral("Data"), data));
  dateRow->addWidget(DateTimePicker1);
  dateRow->addStretch(1);
  dv->addLayout(dateRow);
  dv->addWidget(pn);
  dv->addWidget(dl);
  dv->addWidget(CheckBox_inProd);
  dv->addStretch(1);
  PageControl1->addTab(data, QStringLiteral("Dati"));

  auto* work = new QWidget;
  // Stock, need, rest, to order, last cost, weight and total weight.
  Grid_Distinta = NewGrid(WorkListTitles(), work, {3, 4, 5, 6, 10, 18, 19});
  GroupBox_Max = new QGroupBox(QStringLiteral(" Max produzione dell'ordine "), work);
  Label_Max = new QLabel(GroupBox_Max);
  Label_Insuff = new QLabel(GroupBox_Max);
  auto* ml = new QHBoxLayout(GroupBox_Max);
  ml->addWidget(Label_Max);
  ml->addWidget(Label_Insuff, 1);
  Button_StampaDl = new QPushButton(QStringLiteral("Stampa"), work);
  auto* ordina = new QPushButton(QStringLiteral("Ordina"), work);
  Button_CreaOrdine = new QPushButton(QStringLiteral("Crea Ordine"), work);
  // The grid is read from the member when the button is clicked; the empty suffix leaves the
  // window's title alone in the print's notes.
  connect(Button_StampaDl, &QPushButton::clicked, this, [this] { StampaListaClick(Grid_Distinta, QString()); });
  connect(ordina, &QPushButton::clicked, this, &TFormDisLav::OrdinaClick);
  connect(Button_CreaOrdine, &QPushButton::clicked, this, &TFormDisLav::CreaOrdineClick);
  auto* wt = new QHBoxLayout;
  for (QPushButton* b : {Button_StampaDl, ordina, Button_CreaOrdine}) wt->addWidget(b);
  wt->addStretch(1);
  auto* wv = new QVBoxLayout(work);
  wv->addLayout(wt);
  wv->addWidget(Grid_Distinta, 1);
  wv->addWidget(GroupBox_Max);
  PageControl1->addTab(work, QStringLiteral("Distinta"));
  // The explosion and the summary print with their page's name in the title.
  const auto printedPage = [this](QTableWidget*& grid, QLabel*& totals, const QStringList& titles,
                                  const QString& caption) {
    auto* page = new QWidget;
    QList<int> figures;  // right-aligned
    // The figures are found by title because the two lists place them differently; indexOf gives
    // -1 for a title that a list does not have.
    for (const char* title : {"Quantità", "Costo", "Importo", "IVA", "Peso", "Tot.Peso"})
      figures << int(titles.indexOf(QString::fromUtf8(title)));
    grid = NewGrid(titles, page, figures);
    totals = new QLabel(page);
    auto* print = new QPushButton(QStringLiteral("Stampa"), page);
    // grid is a reference to a member of the form, so its address stays valid after this lambda
    // returns, and the click reads the member through it.
    QTableWidget* const* shown = &grid;
    connect(print, &QPushButton::clicked, this,
            [this, shown, caption] { StampaListaClick(*shown, QStringLiteral(" - ") + caption); });
    auto* row = core::NewButtonRow({print});
    auto* v = new QVBoxLayout(page);
    v->addLayout(row);
    v->addWidget(grid, 1);
    v->addWidget(totals);
    PageControl1->addTab(page, caption);
  };
  printedPage(Grid_Esplosione, Label_TotEsplosione, ProductionDetailTitles(false), QStringLiteral("Esplosione"));
  printedPage(Grid_Riepilogo, Label_TotRiepilogo, ProductionDetailTitles(true), QStringLiteral("Riepilogo"));
  // The result pages stay hidden until DistintaClick has filled them.
  for (int page = 3; page <= 5; ++page) PageControl1->setTabVisible(page, false);

  auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
  auto* buttons = core::NewButtonRow({}, {close});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_Lancio, &QPushButton::clicked, this, &TFormDisLav::LancioClick);
  connect(Button_Distinta, &QPushButton::clicked, this, &TFormDisLav::DistintaClick);
  // Comes before the connections below, so the opening rows start neither CommitCell nor
  // RefreshArticlePanel.
  FillRows(rows);
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, &TFormDisLav::RefreshArticlePanel);
  // A typed cell's rules (their boxes among them) run once its editor is closed.
  connect(StringGrid1, &QTableWidget::cellChanged, this, [this](int row, int column) {
    core::RunAfterCellCommit(*StringGrid1, [this, row, column] { CommitCell(row, column); });
  });
  // Enter in a typed cell moves on as Enter on the grid does, once the cell is written.
  core::InstallCellCommit(*StringGrid1, [this](const QKeyEvent&) { return EnterPressed(); });
  resize(1300, 640);
  core::InvioPressesNothing(*this);
}

// The child widgets are destroyed after this body, by the base classes, so Keep() can still read
// them whichever way the window was closed.
TFormDisLav::~TFormDisLav() { Keep(); }

// Copies the descriptions, numbers and options to the shared customisation state, from which the
// next window of this kind starts. LancioClick also calls it, so that the launch finds the values
// as they stand on the screen.
void TFormDisLav::Keep() {
  core::CustomisationState& c = core::Customisation();
  c.WorkListProductionDescription = Edit_DescPn->text();
  c.WorkListJournalNumber = SpinEdit_NumPn->value();
  c.WorkListDescription = Edit_DescDl->text();
  c.WorkListNumber = SpinEdit_NumDl->value();
  c.WorkListUseExistingQuantity = CheckBox_Esistente->isChecked();
  c.WorkListWarnNegativeStock = CheckBox_Negativa->isChecked();
  c.WorkListPrintedMeansInProduction = CheckBox_inProd->isChecked();
  c.WorkListExplosionLevel = SpinEdit_Livello->value();
}

// Rebuilds the whole grid with 300 blank rows after the given ones: 10 rows make a grid of 310.
// Every cell receives an item, and the methods that call item(...)->setText without a null test
// depend on that.
void TFormDisLav::FillRows(const QList<ProductionRow>& rows) {
  const QSignalBlocker quiet(StringGrid1);  // rows set by the program are not typed cells
  StringGrid1->setRowCount(int(rows.size()) + 300);
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    StringGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
    for (int c = 1; c < kColumns; ++c)
      StringGrid1->setItem(r, c, new QTableWidgetItem(r < rows.size() ? rows[r].cells.value(c - 1) : QString()));
  }
  PaintGrid(*StringGrid1, kArticlesLook);
  core::FitColumnsToEdge(*StringGrid1);
  // The commands that need a row follow the rows the grid now holds (also after "Azzera" and "Cancella").
  EnableWorkListCommands();
}

// The row counts as filled when it has a code. The result is -1 when no row has one, so adding 1
// gives the number of rows to read.
int TFormDisLav::lastFilledRow() const {
  int last = StringGrid1->rowCount() - 1;
  while (last >= 0 && core::IsBlank(Cell(StringGrid1, last, 1))) --last;
  return last;
}

// Blank rows between filled ones are kept, so position r in the result is grid row r;
// CancellaClick and SceltaMagazziniClick depend on this. Rows below the last code are left out,
// even if they hold a description.
QList<ProductionRow> TFormDisLav::Rows() const {
  QList<ProductionRow> rows;
  for (int r = 0; r <= lastFilledRow(); ++r) {
    ProductionRow row;
    for (int c = 1; c < kColumns; ++c) row.cells << Cell(StringGrid1, r, c);
    rows << row;
  }
  return rows;
}

// Turns the rows into lines for the explosion. Rows without a code are dropped, so a line's
// position is not its grid row. With perUnit each line has quantity 1 and the typed quantity is
// not parsed, so it cannot raise the error flag.
QList<ProductionLine> TFormDisLav::Lines(bool perUnit, bool* numericError) const {
  QList<ProductionLine> lines;
  bool error = false;
  for (const ProductionRow& row : Rows()) {
    if (core::IsBlank(row.code())) continue;
    // Cell 15 is the hidden reference column. Its digits alone are read, and an empty text becomes
    // kNoBomRecord. The extras taken below with mid(5, 6) are cells 5 to 10, grid columns 6 to 11.
    const QString chain = row.cells.value(15).trimmed();
    lines << ProductionLine{
        row.code().trimmed(),
        row.cells.value(1),
        row.cells.value(3),
        perUnit ? 1.0 : core::TextToFloatFlag(row.quantityText().trimmed(), core::SystemData().QuantityFormat, error),
        chain.isEmpty() ? kNoBomRecord : core::TextToIntDef0(core::KeepDigits(chain)),
        row.cells.mid(5, 6)};
  }
  // Added to the caller's flag with an or, so an error the caller already noted is not erased.
  if (numericError) *numericError = *numericError || error;
  return lines;
}

void TFormDisLav::LancioClick() {
  // Stores the screen's values first; after a successful launch the journal number is read back
  // from the same shared state, so the box shows what the launch left there.
  Keep();
  if (LaunchProduction(Rows(), DateTimePicker1->date(), Edit_DescPn->text()))
    SpinEdit_NumPn->setValue(core::Customisation().WorkListJournalNumber);
}

// Explodes the listed articles and fills the work list, the explosion and the summary, then works
// out the maximum that can be produced. Stock is subtracted before the explosion, and the
// explosion rows are taken from the details before these are merged for the summary. It can be
// repeated, and each full run replaces the three grids.
void TFormDisLav::DistintaClick() {
  bool numericError = false;
  QList<ProductionLine> lines = Lines(false, &numericError);
  // Said once, whatever the work list then does with the quantity taken as 0.
  const auto reportErrors = qScopeGuard(
      [&numericError] { core::ReportNumericErrors(numericError, QStringLiteral("Distinta di lavorazione")); });
  // A quantity other than 0 in at least one line is enough to go on; otherwise the work list is
  // emptied and nothing is exploded.
  bool typed = false;
  for (const ProductionLine& l : lines) typed = typed || l.quantity != 0;
  if (!typed) {
    Grid_Distinta->setRowCount(0);
    return;
  }
  // Reduces the quantities in place, so the explosion and the rows of unknown articles below both
  // start from what remains to be made.
  if (CheckBox_Esistente->isChecked()) SubtractExistingStock(lines);
  ProductionExplosion e = ExplodeProduction(lines, SpinEdit_Livello->value(), CheckBox_Esistente->isChecked(), true);
  // The document reference is that of the first grid row, and the whole list carries it.
  const QString reference = Cell(StringGrid1, 0, 5);
  QList<QStringList> work;
  // Lines whose code matches no article go to the top of the work list, ahead of the exploded
  // totals.
  for (const ProductionLine& l : lines) {
    if (documents::FindArticle(l.code, 1) != nullptr) continue;
    // A line of no article: what the list says of it, in the columns a known article fills.
    QStringList row{QString(),
                    l.code,
                    l.description,
                    QString(),
                    core::FormatNumber(core::SystemData().QuantityFormat, true, l.quantity),
                    QString(),
                    QString(),
                    l.unit,
                    QString(),
                    QString(),
                    QString(),
                    reference};
    // The reference stands in column 11, so the six extras fall in columns 12 to 17, just before
    // the weights in 18 and 19.
    for (int k = 0; k < 6; ++k) row << l.extras.value(k);
    work << row;
  }
  for (auto it = e.totals.constBegin(); it != e.totals.constEnd(); ++it)
    work << WorkListRow(it->article, it->quantity, reference, CheckBox_Confezioni->isChecked(),
                        CheckBox_Decimali->isChecked());
  FillGrid(Grid_Distinta, work);
  PaintGrid(*Grid_Distinta, kWorkListLook);
  // Completes the details before their rows and totals are taken for the explosion page.
  FillProductionDetails(e.details);
  QList<QStringList> exploded;
  for (const ProductionDetail& d : e.details) exploded << ProductionDetailRow(d, reference, false);
  FillGrid(Grid_Esplosione, exploded);
  PaintGrid(*Grid_Esplosione, kExplosionLook);
  Label_TotEsplosione->setText(DetailTotalsText(ProductionDetailLabels(e.details, false), true));
  // Merges the same list in place, so the explosion grid and its totals must already have been
  // filled. The summary then shows the entries still marked valid.
  MergeProductionDetails(e.details);
  QList<QStringList> summary;
  for (const ProductionDetail& d : e.details)
    if (d.valid) summary << ProductionDetailRow(d, reference, true);
  FillGrid(Grid_Riepilogo, summary);
  PaintGrid(*Grid_Riepilogo, kSummaryLook);
  Label_TotRiepilogo->setText(DetailTotalsText(ProductionDetailLabels(e.details, true), false));
  EnableWorkListCommands();
  // Some quantity was typed, as checked above, so with the stock option on an empty work list
  // needs an explanation to the user.
  if (CheckBox_Esistente->isChecked() && work.isEmpty())
    core::ShowWarning(QStringLiteral(
        "Si è scelto di utilizzare l’’eventuale quantità esistente in magazzino degli articoli interessati "
        "alla produzione"));
  // The maximum producible: per unit of a single article, else of the whole order.
  const QList<ProductionLine> units = Lines(true);
  // One article ordered 50 times is calculated with quantity 1, so the answer counts pieces of
  // that article. Two or more lines keep their quantities, and the answer refers to the order as a
  // whole.
  const bool perUnit = units.size() < 2;
  GroupBox_Max->setTitle(perUnit ? QStringLiteral(" Max produzione dell'articolo ")
                                 : QStringLiteral(" Max produzione dell'ordine "));
  // What the stock already makes is not asked of the components.
  QList<ProductionLine> order = Lines(false);
  if (CheckBox_Esistente->isChecked()) SubtractExistingStock(order);
  const MaximumProduction m = MaximumProducible(perUnit ? units : order, SpinEdit_Livello->value());
  Label_Max->setText(m.text());
  Label_Insuff->setText(m.limitingText());
  // Advances with each full run, a refresh included: a box showing 7 shows 8 afterwards, and that
  // is the number the prints of this list carry.
  SpinEdit_NumDl->setValue(SpinEdit_NumDl->value() + 1);
  for (int page = 3; page <= 5; ++page) PageControl1->setTabVisible(page, true);
  // From the articles, "Info" or "Dati" the work list comes to the front; a page of the lists
  // being refreshed stays where it is.
  if (PageControl1->currentIndex() < 3) PageControl1->setCurrentIndex(3);
}

// Opens the bill of materials of the current row's article, starting from the reference in the
// hidden column, and stores there the reference that the form leaves in edit. Nothing happens for
// a row without a known article or when the form returns false.
void TFormDisLav::DistintaBaseClick() {
  const int row = StringGrid1->currentRow();
  if (row < 0) return;
  storage::PuntElem article = documents::FindArticle(Cell(StringGrid1, row, 1), 1);
  if (article == nullptr) return;
  BillOfMaterialsEdit edit;
  edit.articleCode = article->CodiceInt;
  const QString chain = core::KeepDigits(Cell(StringGrid1, row, kChainColumn));
  edit.reference = chain.isEmpty() ? kNoBomRecord : chain.toInt();
  if (!ShowBillOfMaterialsForm(edit)) return;
  const QSignalBlocker quiet(StringGrid1);
  // A number from 1 up to just below kNoBomRecord is written in the checked format; any other
  // value clears the cell, which Lines() later reads as no reference.
  StringGrid1->item(row, kChainColumn)
      ->setText(edit.reference > 0 && edit.reference < kNoBomRecord ? storage::FormatCheckedRecordNumber(edit.reference)
                                                                    : QString());
}

void TFormDisLav::GraficoClick() {
  const int row = qMax(0, StringGrid1->currentRow());
  ShowBomExplosionTree(storage::ArticlesArchive(), documents::FindArticle(Cell(StringGrid1, row, 1), 1));
}

void TFormDisLav::AzzeraClick() {
  if (!core::ConfirmDeleteAllRows()) return;
  // Filling with no rows leaves 300 blank ones ready for typing and disables the commands that
  // need a filled row.
  FillRows({});
}

void TFormDisLav::CancellaClick() {
  const int row = StringGrid1->currentRow();
  if (row < 0) return;
  QList<ProductionRow> rows = Rows();
  // Rows() keeps grid positions, so the current row is also the index to remove. On a blank row
  // below the last code there is nothing to remove, and the grid is just rebuilt.
  if (row < rows.size()) rows.removeAt(row);
  FillRows(rows);
}

void TFormDisLav::StampaClick() {
  const QList<ProductionRow> rows = Rows();
  if (rows.isEmpty()) return;
  // One more row than the data, for the titles in row 0, and one column fewer than the grid, so
  // that the hidden reference is not printed.
  QStandardItemModel model(int(rows.size()) + 1, kColumns - 1);
  const QStringList titles = Titles();
  for (int c = 0; c < kColumns - 1; ++c) model.setItem(0, c, new QStandardItem(titles[c]));
  for (int r = 0; r < rows.size(); ++r) {
    model.setItem(r + 1, 0, new QStandardItem(QString::number(r + 1)));
    for (int c = 1; c < kColumns - 1; ++c) model.setItem(r + 1, c, new QStandardItem(rows[r].cells.value(c - 1)));
  }
  printing::PrintGridReport(model, 0,
                            core::FormatPrintDateTag() + Edit_DescPn->text() + QStringLiteral(" N. Pd") +
                                QString::number(SpinEdit_NumPn->value()),
                            1, int(rows.size()));
}

// Searches for one article and puts it in the current row, keeping the quantity already typed
// there. A cancelled search, or one that leaves no current article in the archive, changes
// nothing.
void TFormDisLav::RicercaClick(bool quick) {
  storage::PArchivio a = storage::ArticlesArchive();
  if (a == nullptr) return;
  if (!masters::SearchArchive(a, QStringLiteral("Articolo da inserire"),
                              {.singleOnly = true, .quickSearchFirst = quick}) ||
      a->PElemtr == nullptr)
    return;
  const int row = qMax(0, StringGrid1->currentRow());
  // Only a warning: the row is filled even without a code.
  if (core::IsBlank(storage::GetElementPredefinedFieldValue(a, a->PElemtr, storage::kArtCode)))
    core::ShowWarning(QStringLiteral(
        "Articolo senza codice. Non verranno effettuate le movimentazioni di magazzino per questo articolo."));
  // Rows handed over by a document keep its reference in the rows added later.
  SetRow(row, ProductionRowFromArticle(a->PElemtr, Cell(StringGrid1, row, 3), Cell(StringGrid1, 0, 5)));
  // A quick search moves down one row, so that repeated searches fill successive rows instead of
  // overwriting the same one.
  if (quick && row + 1 < StringGrid1->rowCount()) StringGrid1->setCurrentCell(row + 1, 1);
  EnableWorkListCommands();
}

// Brings the buttons in line with the two grids. Methods that write StringGrid1 with its signals
// blocked must call it themselves, directly or through FillRows, because no cellChanged will lead
// to it.
void TFormDisLav::EnableWorkListCommands() {
  const bool filled = lastFilledRow() >= 0;
  for (QPushButton* b : filledOnly_) b->setEnabled(filled);
  Button_Lancio->setEnabled(filled);
  Button_Distinta->setEnabled(filled);
  Button_StampaDl->setEnabled(Grid_Distinta->rowCount() > 0);
  // Once a row to order is found, the short circuit spares the parsing of the rows after it.
  bool toOrder = false;
  bool error = false;
  for (int r = 0; r < Grid_Distinta->rowCount(); ++r)
    toOrder = toOrder || core::TextToFloatFlag(Cell(Grid_Distinta, r, 6).trimmed(), core::SystemData().QuantityFormat,
                                               error) >= 0.0001;
  Button_CreaOrdine->setEnabled(toOrder);
}

void TFormDisLav::OrdinaClick() {
  if (Grid_Distinta->rowCount() == 0) return;
  // The row numbers in column 0 are not a sort key, so column 1 is the lowest choice, also when no
  // cell is current.
  const int column = qMax(1, Grid_Distinta->currentColumn());
  static const QSet<int> numeric{3, 4, 5, 6, 10, 18, 19};
  // The sort window, as every list's "Ordina": the rows move, their numbers stay.
  core::GridSortDialogRequest request;
  request.caption = QStringLiteral("Ordina ") + windowTitle();
  // Rows are counted from 1 here, with the titles as row 0: a list of 10 rows sorts from 1 to 10.
  // Starting the move at column 1 leaves the numbers in column 0 where they are.
  request.sort = {.column = column,
                  .firstMovedColumn = 1,
                  .firstRow = 1,
                  .lastRow = Grid_Distinta->rowCount(),
                  .numericKind = numeric.contains(column) ? core::SortKind::Yes : core::SortKind::No,
                  .dateKind = core::SortKind::No};
  // A sort changes which rows fall on a stripe and which need a mark, so the grid is painted
  // again.
  if (core::SortStringGrid(*Grid_Distinta->model(), request)) PaintGrid(*Grid_Distinta, kWorkListLook);
}

QString TFormDisLav::nearestDescription() const {
  // Starts at the current row or at the last filled one, whichever is higher up, and climbs to the
  // first description: with row 40 current and row 6 the last filled, it starts at 6. An empty
  // grid starts at -1 and gives an empty text.
  for (int r = qMin(qMax(0, StringGrid1->currentRow()), lastFilledRow()); r >= 0; --r)
    if (!core::IsBlank(Cell(StringGrid1, r, 2))) return Cell(StringGrid1, r, 2).trimmed();
  return QString();
}

// Saves the work list as an article list under a name the user chooses. The rows go to
// WriteOrderList complete, including those with nothing to order and the number in column 0.
void TFormDisLav::CreaOrdineClick() {
  core::FileNameRequest request;
  request.title = QStringLiteral("Salvare su...");
  request.filter = QStringLiteral("Lista Articoli da Ordinare|*.Laa");
  request.extension = QStringLiteral("Laa");
  request.proposedName = QStringLiteral("Ordine per produrre ") + nearestDescription();
  request.folder = core::GetDocumentCopyFolder();
  request.save = true;
  if (!core::ChooseFileName(request)) return;
  QList<QStringList> rows;
  for (int r = 0; r < Grid_Distinta->rowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < Grid_Distinta->columnCount(); ++c) row << Cell(Grid_Distinta, r, c);
    rows << row;
  }
  if (!WriteOrderList(core::FileDialogs().ChosenFileName, rows))
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Scrittura su "), core::FileDialogs().ChosenFileName);
}

// Prints one of the result grids, with the titles copied into row 0 of a temporary model. The
// suffix names the page in the notes and is empty for the work list.
void TFormDisLav::StampaListaClick(QTableWidget* grid, const QString& suffix) {
  if (grid->rowCount() == 0) return;
  QStandardItemModel model(grid->rowCount() + 1, grid->columnCount());
  for (int c = 0; c < grid->columnCount(); ++c) {
    model.setItem(0, c, new QStandardItem(grid->horizontalHeaderItem(c)->text()));
    for (int r = 0; r < grid->rowCount(); ++r) model.setItem(r + 1, c, new QStandardItem(Cell(grid, r, c)));
  }
  // The request keeps a pointer to this text, so it must live until the print call returns.
  QString mask;
  printing::GridReportRequest request;
  request.lastChosenMode = true;
  request.firstMeasuredRow = 1;
  request.columnMask = &mask;
  request.title = core::FormatPrintDateTag() + Edit_DescPn->text() + QStringLiteral(" N. Pd") +
                  QString::number(SpinEdit_NumPn->value());
  // The notes (window and page, work list description with its number, date) are written to their
  // file before printing, and the result of that write decides whether the print is told to expect
  // them.
  request.hasHeaderNotes = core::WriteTextLines(
      core::GetPrintNotesTempFile(u'1'),
      {windowTitle() + suffix, Edit_DescDl->text() + QStringLiteral(" N. ") + QString::number(SpinEdit_NumDl->value()),
       core::DateText(DateTimePicker1->date().day(), DateTimePicker1->date().month(), DateTimePicker1->date().year())});
  printing::PrintGridInChosenMode(model, request);
}

void TFormDisLav::DatiColonnaClick() {
  const int column = StringGrid1->currentColumn();
  // Leaves out the row number and the hidden reference, so the tool works on columns 1 to 15.
  if (column < 1 || column >= kChainColumn) return;
  const QSignalBlocker quiet(StringGrid1);  // the column tool formats what it writes
  QSet<int> textColumns;
  // All the editable columns except 3, the quantity, are declared as text.
  for (int c = 1; c < kChainColumn; ++c)
    if (c != 3) textColumns.insert(c);
  // The row is passed counted from 1, and the last row is at least 1 even on an empty grid: with
  // row 4 current and row 9 the last filled, the tool receives 5 and 10.
  core::QuickEditGridColumn(*StringGrid1->model(), column, qMax(0, StringGrid1->currentRow()) + 1,
                            column == 3 ? core::SystemData().QuantityFormat : 0, qMax(1, lastFilledRow() + 1),
                            textColumns);
  // Needed by hand because the blocked signals kept CommitCell from running.
  EnableWorkListCommands();
}

void TFormDisLav::CalcClick() {
  const int row = StringGrid1->currentRow(), column = StringGrid1->currentColumn();
  QString result;
  // Outside the editable cells the calculator opens empty and its result goes nowhere.
  if (row < 0 || column < 1 || column >= kChainColumn) {
    utilities::ShowCalculator(QString(), false, result);
    return;
  }
  utilities::ShowCalculator(Cell(StringGrid1, row, column), true, result);
  // The signals are not blocked here, so a changed text passes through CommitCell exactly like a
  // typed value.
  StringGrid1->item(row, column)->setText(result);
}

void TFormDisLav::SceltaMagazziniClick() {
  QList<ProductionRow> rows = Rows();
  if (!ChooseProductionWarehouses(rows)) return;
  const QSignalBlocker quiet(StringGrid1);
  // Copies back cell 14, grid column 15, the last of the four category lists. The other cells of
  // the row stay as they are on the screen.
  for (int r = 0; r < rows.size(); ++r) StringGrid1->item(r, 15)->setText(rows[r].cells.value(14));
}

void TFormDisLav::SpostaMerceClick() {
  MoveProductionGoods(Rows(), SpinEdit_NumPn->value(), DateTimePicker1->date(), Edit_DescPn->text());
}

void TFormDisLav::MagazzinoAttivoClick() {
  int code = GetActiveWarehouseCode();
  if (ChooseActiveWarehouse(code)) SetActiveWarehouse(code);
  // The caption is read again even after a cancelled choice, when it simply stays the same.
  Button_Mag->setText(QStringLiteral("Mag. ") + GetActiveWarehouseCaption());
}

// Shows the details of the current row's article on the "Info" page. It follows the current cell
// and is called again by the methods that may change the article in place. No current row, a blank
// code or an unknown one passes a null article on to ProductionArticlePanel.
void TFormDisLav::RefreshArticlePanel() {
  const int row = StringGrid1->currentRow();
  const QString code = row < 0 ? QString() : Cell(StringGrid1, row, 1).trimmed();
  storage::PuntElem article = code.isEmpty() ? nullptr : documents::FindArticle(code, 1);
  // The suppliers take what is left of a line of the page.
  const int chars = qMax(16, Label_Articolo->width() / qMax(1, Label_Articolo->fontMetrics().averageCharWidth()) - 12);
  // The width given to the panel is the label's width in average characters less 12, with a
  // minimum of 16: 800 pixels at 8 per character give 88.
  Label_Articolo->setText(ProductionArticlePanel(article, chars).join(u'\n'));
}

// Writes the 16 cells of one row, the hidden reference included, and leaves the row number alone.
// With the signals blocked, the buttons and the article panel are left for the caller to refresh.
void TFormDisLav::SetRow(int row, const ProductionRow& values) {
  const QSignalBlocker quiet(StringGrid1);
  for (int c = 1; c < kColumns; ++c) StringGrid1->item(row, c)->setText(values.cells.value(c - 1));
}

void TFormDisLav::AppendRows(const QList<ProductionRow>& rows) {
  // The additions follow the last row with a code, so anything typed below it without a code is
  // lost when the grid is rebuilt.
  QList<ProductionRow> all = Rows();
  FillRows(all << rows);
}

// Applies the rules of a typed cell, once its editor has closed. CommitProductionCell works on the
// rows from the top down to this one and says how to look the article up; an article found then
// fills the rest of the row. The row number and the hidden reference are ignored.
void TFormDisLav::CommitCell(int row, int column) {
  if (row < 0 || column < 1 || column >= kChainColumn) return;
  QList<ProductionRow> rows;
  for (int r = 0; r <= row; ++r) {
    ProductionRow values;
    for (int c = 1; c < kColumns; ++c) values.cells << Cell(StringGrid1, r, c);
    rows << values;
  }
  const ProductionLookUp lookUp = CommitProductionCell(rows, row, column, Cell(StringGrid1, row, column));
  // The text to search for comes from the row after CommitProductionCell has handled it, not from
  // the grid, which still holds what was typed.
  if (storage::PuntElem article = FindProductionArticle(rows[row].cells.value(column - 1), lookUp))
    FillProductionRow(rows[row], article, lookUp, Cell(StringGrid1, 0, 5));
  // SetRow blocks the signals, so writing the row back does not start another commit.
  SetRow(row, rows[row]);
  EnableWorkListCommands();
  RefreshArticlePanel();
}

// From the code or the description Enter goes to the quantity in column 3, and from there to the
// code of the next row. On the last row the cell stays, but the key still counts as handled; in
// other columns false leaves it to the caller.
bool TFormDisLav::EnterPressed() {
  const int row = StringGrid1->currentRow(), column = StringGrid1->currentColumn();
  if (row < 0 || column < 1 || column > 3) return false;
  if (column < 3)
    StringGrid1->setCurrentCell(row, 3);
  else if (row + 1 < StringGrid1->rowCount())
    StringGrid1->setCurrentCell(row + 1, 1);
  return true;
}

void TFormDisLav::CopiaSuClick(bool append) {
  core::FileNameRequest request;
  request.title = QStringLiteral("Salvare su...");
  request.filter = QStringLiteral("Lista Articoli|*.Laa");
  request.extension = QStringLiteral("Laa");
  request.proposedName = QStringLiteral("Produzione ") + nearestDescription();
  request.folder = core::GetDocumentCopyFolder();
  request.save = true;
  // The choice asks once about a list to replace, and nothing about one the rows are added to.
  request.confirmOverwrite = !append;
  if (!core::ChooseFileName(request)) return;
  // Saves the rows as the grid holds them, blank ones in between included; append adds them to the
  // chosen list instead of replacing it.
  WriteProductionList(core::FileDialogs().ChosenFileName, Rows(), append);
}

void TFormDisLav::IncollaDaClick() {
  if (!core::ChooseFileToOpenFiltered(QStringLiteral("Incollare da..."), QString(), core::GetDocumentCopyFolder(),
                                      QStringLiteral("Laa"), QStringLiteral("Lista Articoli|*.Laa")))
    return;
  // The rows read are given the document reference of the first grid row, as those found by a
  // search are.
  AppendRows(ReadProductionList(core::FileDialogs().ChosenFileName, Cell(StringGrid1, 0, 5)));
}

void TFormDisLav::ImportaDatiClick() { AppendRows(ImportProductionRows(Cell(StringGrid1, 0, 5))); }

// Opens the article master record. Insert disregards the current row; the other modes open that
// row's article, or start a general search or walk through the archive when the row has no known
// article.
void TFormDisLav::AnagraficaClick(masters::MasterFormMode mode) {
  storage::PArchivio articles = storage::ArticlesArchive();
  if (articles == nullptr) return;
  const int row = qMax(0, StringGrid1->currentRow());
  storage::PuntElem article = documents::FindArticle(Cell(StringGrid1, row, 1).trimmed(), 1);
  if (mode == masters::MasterFormMode::Insert)
    masters::InsertMasterRecord(articles, {});
  else if (article != nullptr)
    masters::ShowMasterRecord(articles, article, mode, false, false);
  else
    masters::EditMasterRecords(articles, mode == masters::MasterFormMode::View ? masters::MasterEditMode::View
                                                                               : masters::MasterEditMode::Modify);
  // The record may have been edited, so the panel is read again; the texts already in the grid row
  // are not replaced.
  RefreshArticlePanel();
}

void TFormDisLav::EtichetteClick() { PrintProductionLabels(Rows()); }

void TFormDisLav::NuovoLottoClick() {
  storage::PArchivio articles = storage::ArticlesArchive();
  if (articles == nullptr) return;
  // This flag is shared state and could still be true from an earlier insertion, so it is cleared
  // before the call whose outcome it is to tell.
  masters::MasterRecords().InsertedAsNew = false;
  masters::EditMasterRecords(articles, masters::MasterEditMode::NewProductionBatch);
  if (!masters::MasterRecords().InsertedAsNew) return;
  // The new lot, added at the end of the archive, becomes its current article and fills the row.
  storage::PuntElem lot = articles->PE;
  while (lot != nullptr && lot->Psucc != nullptr) lot = lot->Psucc;
  if (lot == nullptr) return;
  articles->PElemtr = lot;
  const int row = qMax(0, StringGrid1->currentRow());
  // The new lot takes over the current row but keeps the quantity typed there and the document
  // reference of the first row.
  SetRow(row, ProductionRowFromArticle(lot, Cell(StringGrid1, row, 3), Cell(StringGrid1, 0, 5)));
  EnableWorkListCommands();
  RefreshArticlePanel();
}

void InstallProductionForm() {
  // Registers the function that opens this window for callers which do not include the form. The
  // window is modal and lives on the stack, so its destructor has stored the options by the time
  // the call returns.
  InstalledProductionForm() = [](const QList<ProductionRow>& rows, const QString& description) {
    TFormDisLav form(rows, description);
    form.exec();
  };
}

}  // namespace warehouse
