// The articles summary window.
#include "summaries/forms/articles_summary_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/custom_parameters_state.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/text_rows_model.h"
#include "core/forms/typed_date_edit.h"
#include "core/grid_sort.h"
#include "core/help_window.h"
#include "core/library_routines.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/small_choosers.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "core/wait_window.h"
#include "core/window_positions.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "masters/master_records.h"
#include "printing/printing_services.h"
#include "storage/archive_types.h"
#include "summaries/forms/summary_grid_tools.h"
#include "summaries/goods_to_order.h"

namespace summaries {

namespace articles_summary_form_detail {

// Shows the article summary table and lets the user recalculate, sort, search and print it or turn
// it into supplier orders or lists. prepare has to run before the window is shown: it takes over
// the scope, the documents and the matches, puts the kept options into the widgets and ends in
// RicalcolaClick. That method fills table_, then calls applyRules for the widgets and fillGrid for
// the view, and the button "Ricalcola" follows the same path. The grid's model works directly on
// table_.rows, so a sort in the grid reorders the table itself. The choices live in the widgets
// while the window is open, and storeOptions saves them once it has closed.
constexpr int kFactorCode = 17;
// The widths menu and fillGrid must use the same key, otherwise the widths the user saves would
// not be the ones loaded at the next fill.
const QString kWidthsKey = QStringLiteral("TFormRpOrdn");

// The columns sized to the first rows of the table, once a fill.
void FitArticleColumns(QTableView& grid) {
  constexpr int kSampledRows = 1000;
  core::FitColumnsToSampleAndEdge(grid, kSampledRows);
}

QCheckBox* Box(const QString& caption, QVBoxLayout* into) {
  auto* box = new QCheckBox(caption);
  into->addWidget(box);
  return box;
}

// Columns shown and printed right-aligned, and those sorted as numbers.
bool IsQuantityColumn(const ArticlesSummaryColumns& c, int column) {
  // A 0 here means that the table has no such column. Without the test on q, a missing toOrder (0)
  // would make column 0 count as a quantity, to be right-aligned and sorted as a number.
  for (int q : {int(c.progressive), int(c.quantity), int(c.minimum), int(c.stock), c.toOrder, c.committed, c.incoming,
                c.available, c.delivered})
    if (q != 0 && q == column) return true;
  return false;
}

// The extras are six adjacent columns: with extras at 12, columns 12 to 17 are centred.
bool IsCentredColumn(const ArticlesSummaryColumns& c, int column) {
  return column == c.np || column == c.date || column == c.unit || (column >= c.extras && column < c.extras + 6);
}

}  // namespace articles_summary_form_detail
using namespace articles_summary_form_detail;

// Only builds the widgets and their connections. Which of them are visible, and the texts that
// depend on the document kind, are settled later by prepare and applyRules.
TFormRpOrdn::TFormRpOrdn() {
  setObjectName(QStringLiteral("TFormRpOrdn"));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  JvSg = new QTableView;
  core::SetUpGrid(*JvSg, {});
  // The model starts with no columns, since the layout is known only after a fill; fillGrid then
  // sets the count. It must be given to the grid before the connections below, because a view has
  // no selectionModel until it has a model.
  rows_ = new core::TextRowsModel(table_.rows, 0, -1, this);
  JvSg->setModel(rows_);
  top->addWidget(JvSg, 1);

  auto* side = new QVBoxLayout;
  GroupBox_Par = new QGroupBox(QStringLiteral(" Parametri : "));
  auto* par = new QVBoxLayout(GroupBox_Par);
  CheckBox_Mag = Box(QStringLiteral("Usa la Q.tà in Magazzino"), par);
  CheckBox1_MenoQtaArr = Box(QStringLiteral("Sottrai la Q.tà in Arrivo"), par);
  CheckBox_AggScMin = Box(QStringLiteral("Aggiungi la Scorta Minima"), par);
  auto* factor = new QHBoxLayout;
  Label_Molt = new QLabel(QStringLiteral("moltiplicatore"));
  Edit1 = new QLineEdit;
  Edit1->setMaximumWidth(70);
  Edit1->setAlignment(Qt::AlignRight);
  factor->addSpacing(18);
  factor->addWidget(Label_Molt);
  factor->addWidget(Edit1);
  factor->addStretch();
  par->addLayout(factor);
  CheckBox2_TutteQta = Box(QStringLiteral("Visualizza tutte le Q.tà"), par);
  CheckBox_SoloTot = Box(QStringLiteral("Visualizza solo i totali"), par);
  CheckBox_ArtOrd = Box(QStringLiteral("Vis. solo articoli da ordinare"), par);
  side->addWidget(GroupBox_Par);

  RadioGroup1 = new QGroupBox(QStringLiteral(" Crea Ordini a Fornitori "));
  auto* create = new QVBoxLayout(RadioGroup1);
  auto* radios = new QHBoxLayout;
  Radio_Liste = new QRadioButton(QStringLiteral("Liste"));
  Radio_Ordini = new QRadioButton(QStringLiteral("Ordini"));
  auto* group = new QButtonGroup(this);
  group->addButton(Radio_Liste);
  group->addButton(Radio_Ordini);
  radios->addWidget(Radio_Liste);
  radios->addWidget(Radio_Ordini);
  radios->addStretch();
  create->addLayout(radios);
  CheckBox_DivFor = Box(QStringLiteral("suddivisi per Fornitore"), create);
  CheckBox_auto = Box(QStringLiteral("senza conferma"), create);
  // The caption depends on the document kind and its parameters, so prepare supplies it.
  CheckBox_Evaso = Box(QString(), create);
  side->addWidget(RadioGroup1);

  GroupBox_OrdFor = new QGroupBox(QStringLiteral(" Ordini Fornitore da creare ... "));
  auto* orders = new QGridLayout(GroupBox_OrdFor);
  orders->addWidget(new QLabel(QStringLiteral("con data")), 0, 0);
  DateEdit_Ord = new core::TypedDateEdit;
  orders->addWidget(DateEdit_Ord, 0, 1);
  Label_Boll = new QLabel(QStringLiteral("sul Bollettario"));
  ComboBox_Boll = new QComboBox;
  orders->addWidget(Label_Boll, 1, 0);
  orders->addWidget(ComboBox_Boll, 1, 1);
  Label_NumIni = new QLabel;
  orders->addWidget(Label_NumIni, 2, 0, 1, 2);
  side->addWidget(GroupBox_OrdFor);
  side->addStretch();
  top->addLayout(side);
  layout->addLayout(top, 1);

  auto* bar = new QHBoxLayout;
  Button_Ricalcola = new QPushButton(QStringLiteral("Ricalcola"));
  Button_Ricalcola->setToolTip(
      QStringLiteral("Ricalcola e visualizza il riepilogo degli articoli in base ai parametri impostati"));
  Button_Ordina = new QPushButton(QStringLiteral("Ordina"));
  Button_Ordina->setToolTip(QStringLiteral("Consente l’ordinamento dei dati contenuti nella tabella"));
  Button_Articolo = new QPushButton(QStringLiteral("Articolo"));
  Button_Articolo->setToolTip(QStringLiteral("Visualizza l'anagrafica dell’articolo contenuto nella riga attiva"));
  Button_Trova = new QToolButton;
  Button_Trova->setText(QStringLiteral("Trova"));
  Button_Trova->setToolTip(QStringLiteral("Consente la ricerca di una frase all'interno della tabella"));
  Button_TrovaAncora = new QToolButton;
  Button_TrovaAncora->setText(QStringLiteral("Trova ancora"));
  Button_TrovaAncora->setToolTip(QStringLiteral("Continua la ricerca della frase all'interno della tabella"));
  Button_TrovaAncora->setEnabled(false);
  Button_Stampa = new QPushButton(QStringLiteral("Stampa"));
  Button_Crea = new QPushButton(QStringLiteral("Crea Ordini"));
  Button_Help = new QToolButton;
  Button_Help->setText(QStringLiteral("?"));
  Button_Chiudi = new QPushButton(QStringLiteral("Chiudi"));
  for (QWidget* w : std::initializer_list<QWidget*>{Button_Ricalcola, Button_Ordina, Button_Articolo, Button_Trova,
                                                    Button_TrovaAncora})
    bar->addWidget(w);
  bar->addStretch();
  for (QWidget* w : std::initializer_list<QWidget*>{Button_Crea, Button_Stampa, Button_Help, Button_Chiudi})
    bar->addWidget(w);
  layout->addLayout(bar);
  resize(1340, 640);

  core::InstallColumnWidthsMenu(JvSg, kWidthsKey, [this] { FitArticleColumns(*JvSg); });
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button_Ricalcola, &QPushButton::clicked, this, [this] { RicalcolaClick(); });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] { OrdinaClick(); });
  connect(Button_Articolo, &QPushButton::clicked, this, [this] { ArticoloClick(); });
  connect(JvSg, &QTableView::doubleClicked, this, [this] { ArticoloClick(); });
  // This connection holds because fillGrid refreshes the same model. Giving the grid another model
  // would bring a new selection model, and the article button would no longer follow the current
  // row.
  connect(JvSg->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { refreshArticleButton(); });
  connect(Button_Trova, &QToolButton::clicked, this, [this] { TrovaClick(true); });
  connect(Button_TrovaAncora, &QToolButton::clicked, this, [this] { TrovaClick(false); });
  connect(Button_Stampa, &QPushButton::clicked, this, [this] { StampaClick(); });
  connect(Button_Crea, &QPushButton::clicked, this, [this] { CreaClick(); });
  connect(Button_Help, &QToolButton::clicked, this, [this] { core::ShowHelpPage(ArticlesSummaryHelpPage(kind_)); });
  // These boxes influence what other widgets show or allow, so a change goes through applyRules at
  // once. The table is not refilled by it: its contents change only with "Ricalcola". The boxes
  // left out here are simply read when the options are next needed.
  for (QCheckBox* b : {CheckBox2_TutteQta, CheckBox_AggScMin, CheckBox_SoloTot, CheckBox_Mag, CheckBox_DivFor})
    connect(b, &QCheckBox::toggled, this, [this] { OptionClick(); });
  // The two radio buttons exclude each other, so a change of either one also toggles this one and
  // a single connection is enough.
  connect(Radio_Ordini, &QRadioButton::toggled, this, [this] { OptionClick(); });
  // The text is written back in the format of kFactorCode, the same code optionsShown uses to
  // parse it.
  connect(Edit1, &QLineEdit::editingFinished, this,
          [this] { Edit1->setText(core::ReformatNumberText(Edit1->text(), kFactorCode, false)); });
  core::InvioPressesNothing(*this);
}

TFormRpOrdn::~TFormRpOrdn() {
  // The grid reads rows the window holds, which go before the dialog and its children.
  JvSg->setModel(nullptr);
}

// Reads the widgets as they stand, before ApplyArticlesSummaryRules. It runs at each option
// change, so the factor is parsed by the routine without a warning; the one that can warn is left
// to storeOptions.
ArticlesSummaryOptions TFormRpOrdn::optionsShown() const {
  ArticlesSummaryOptions o;
  o.useStock = CheckBox_Mag->isChecked();
  o.subtractIncoming = CheckBox1_MenoQtaArr->isChecked();
  o.addMinimum = CheckBox_AggScMin->isChecked();
  o.minimumFactor = core::TextToFloatDef0(Edit1->text(), kFactorCode);
  o.allQuantities = CheckBox2_TutteQta->isChecked();
  o.onlyTotals = CheckBox_SoloTot->isChecked();
  o.onlyToOrder = CheckBox_ArtOrd->isChecked();
  o.createOrders = Radio_Ordini->isChecked();
  o.bySupplier = CheckBox_DivFor->isChecked();
  o.noConfirm = CheckBox_auto->isChecked();
  o.setFulfilled = CheckBox_Evaso->isChecked();
  return o;
}

// setChecked emits toggled, which leads to OptionClick. Without applying_ the first box changed
// would start applyRules while the others still hold their old states, and those would be read
// back as the user's choice.
void TFormRpOrdn::showOptions(const ArticlesSummaryOptions& o) {
  applying_ = true;
  CheckBox_Mag->setChecked(o.useStock);
  CheckBox1_MenoQtaArr->setChecked(o.subtractIncoming);
  CheckBox_AggScMin->setChecked(o.addMinimum);
  double factor = o.minimumFactor;
  Edit1->setText(core::RoundAndFormatNumber(factor, kFactorCode, false));
  CheckBox2_TutteQta->setChecked(o.allQuantities);
  CheckBox_SoloTot->setChecked(o.onlyTotals);
  CheckBox_ArtOrd->setChecked(o.onlyToOrder);
  // Both buttons are set because the checked button of an exclusive group cannot be unchecked
  // directly. When createOrders turns false this line has no effect, and checking Radio_Liste is
  // what moves the choice.
  Radio_Ordini->setChecked(o.createOrders);
  Radio_Liste->setChecked(!o.createOrders);
  CheckBox_DivFor->setChecked(o.bySupplier);
  CheckBox_auto->setChecked(o.noConfirm);
  CheckBox_Evaso->setChecked(o.setFulfilled);
  applying_ = false;
}

// Passes the widgets' state through the rules and writes the result back, then derives visibility
// from it. Anything that changes an option or refills the table has to end here, or the widgets
// shown would no longer match the options.
void TFormRpOrdn::applyRules() {
  const ArticlesSummaryOptions o = ApplyArticlesSummaryRules(optionsShown(), offer_);
  showOptions(o);
  // Taken from the table last filled, not from the boxes: the widgets for creating orders or lists
  // appear only when the table on screen really has a quantity to order.
  const bool toOrder = table_.columns.toOrder != 0;
  CheckBox_Mag->setVisible(offer_.stockOptions);
  CheckBox1_MenoQtaArr->setVisible(offer_.subtractIncoming);
  // Subtracting the incoming quantity can be chosen only together with all quantities; otherwise
  // the box stays in view but disabled.
  CheckBox1_MenoQtaArr->setEnabled(o.allQuantities);
  CheckBox_AggScMin->setVisible(offer_.addMinimum);
  Label_Molt->setVisible(offer_.addMinimum && o.addMinimum);
  Edit1->setVisible(offer_.addMinimum && o.addMinimum);
  CheckBox2_TutteQta->setVisible(offer_.allQuantities);
  // Needs both the totals option and a column to order. The first follows the box at once, the
  // second only after a recalculation.
  CheckBox_ArtOrd->setVisible(o.onlyTotals && toOrder);
  RadioGroup1->setVisible(toOrder);
  // Hidden unless the split by supplier is on. While orders are to be created both boxes are
  // disabled, so they can be changed only for lists.
  CheckBox_auto->setVisible(o.bySupplier);
  CheckBox_DivFor->setEnabled(!o.createOrders);
  CheckBox_auto->setEnabled(!o.createOrders);
  if (o.createOrders) {
    RadioGroup1->setTitle(QStringLiteral(" Crea Ordini a Fornitori "));
    Button_Crea->setText(QStringLiteral("Crea Ordini"));
    Button_Crea->setToolTip(QStringLiteral("Crea gli ordini a Fornitore relativi agli articoli visualizzati"));
  } else {
    RadioGroup1->setTitle(QStringLiteral(" Crea liste \"Merce da Ordinare\" "));
    Button_Crea->setText(QStringLiteral("Crea Liste"));
    Button_Crea->setToolTip(QStringLiteral(
        "Copia su file gli articoli visualizzati per poterli successivamente richiamare da qualsiasi documento"));
  }
  Button_Crea->setVisible(toOrder);
  GroupBox_OrdFor->setVisible(toOrder && o.createOrders);
  // Depends on the view that was filled, not on the box. In the detailed view a total row belongs
  // directly below its article's lines, and sorting would tear them apart.
  Button_Ordina->setVisible(table_.totalsView);
}

void TFormRpOrdn::OptionClick() {
  if (!applying_) applyRules();
}

void TFormRpOrdn::fillGrid() {
  const ArticlesSummaryColumns& c = table_.columns;
  // Row 0 holds the titles, so the table keeps at least that row even when nothing was found.
  if (table_.rows.isEmpty()) table_.rows.append(QStringList());
  // The callers have already changed the rows; this pair brings the model up to date with them and
  // with the new column count, while the model object stays the same.
  rows_->beginReplace();
  rows_->setColumns(c.count);
  rows_->endReplace();
  // The group's total rows and the quantity to order light yellow.
  core::RowsLook look;
  for (int col = 0; col < c.count; ++col)
    look.alignments.push_back(IsQuantityColumn(c, col)  ? Qt::AlignRight
                              : IsCentredColumn(c, col) ? Qt::AlignHCenter
                                                        : Qt::AlignLeft);
  look.kinds = 2;
  look.colours = [toOrder = c.toOrder](int kind, int col) {
    // Colours are 0x00BBGGRR, so C8 is the blue part and this is yellow; read as RGB it would be a
    // light cyan. The test on toOrder keeps column 0 white when there is no such column.
    constexpr int kLightYellow = 0xC8FFFF;
    return core::GridCellColours{0, kind == 1 || (toOrder != 0 && col == toOrder) ? kLightYellow : 0xFFFFFF};
  };
  // The model's rows start below the titles, hence the + 1: row 4 of the view is row 5 of the
  // table. In the totals view no row is marked, since each would be a total.
  look.kindOf = [this](int row) { return !table_.totalsView && table_.isTotalRow(row + 1) ? 1 : 0; };
  rows_->setLook(look);
  core::TableColumnWidths g(JvSg);
  // Widths saved by the user win; the columns are fitted to their contents only when none could be
  // loaded.
  if (!core::LoadJvGridColumnWidths(g, kWidthsKey)) FitArticleColumns(*JvSg);
  if (table_.rows.size() > 1) core::SetCurrentGridCell(*JvSg, 1, 1);
  // Called directly as well, because with no rows below the titles no cell is selected here and
  // the button would keep its earlier state.
  refreshArticleButton();
}

// Rows count from the titles as 0, so the data begin at 1. A total row without a code of its own
// takes the article of the line above it. ArticoloClick uses the same fallback, and the two must
// stay in step or the button would be shown without opening anything.
void TFormRpOrdn::refreshArticleButton() {
  const int row = core::CurrentGridRow(*JvSg);
  const bool code = !table_.cell(row, ArticlesSummaryColumns::code).trimmed().isEmpty();
  const bool totalBelowLine =
      row > 1 && table_.isTotalRow(row) && !table_.cell(row - 1, ArticlesSummaryColumns::code).trimmed().isEmpty();
  Button_Articolo->setVisible(row >= 1 && (code || totalBelowLine));
}

void TFormRpOrdn::prepare(const SummaryScope& scope, const documents::DocumentIndexNode* documents,
                          const DocumentMatch& matches) {
  const int kind = scope.kind;
  kind_ = kind;
  year_ = scope.year;
  // Only the pointer is kept, so the document list must outlive the window's use: "Ricalcola" and
  // the creation of orders go back to it.
  documents_ = documents;
  matches_ = matches;
  offer_ = ArticlesSummaryOfferOf(kind);
  const SupplierOrderStart start = SupplierOrderStartOf(year_);
  DateEdit_Ord->setDate(core::GetReferenceDate());
  ComboBox_Boll->clear();
  ComboBox_Boll->addItems(start.seriesNames);
  Label_Boll->setVisible(!start.seriesNames.isEmpty());
  ComboBox_Boll->setVisible(!start.seriesNames.isEmpty());
  Label_NumIni->setText(QStringLiteral("iniziando dal N. ") + QString::number(start.nextNumber));
  setWindowTitle(ArticlesSummaryCaption(kind));
  CheckBox_Evaso->setText(FulfilledBoxCaption(kind, documents::ReadDocumentParametersOf(kind, scope.series)));
  Button_Ricalcola->setText(kind == 3 || kind == 4 ? QStringLiteral("Ricalcola") : QStringLiteral("Visualizza"));
  ArticlesSummaryOptions kept = KeptArticlesSummaryOptions();
  // Whatever was kept, the window opens on orders rather than lists.
  kept.createOrders = true;
  // Must come before RicalcolaClick, which reads the options from the widgets and not from kept.
  showOptions(kept);
  table_.kind = kind;
  RicalcolaClick();
}

// The rules are applied twice on purpose: before the fill, so that the table is built from
// permitted options, and after it through applyRules, because the columns just created decide
// which widgets are shown.
void TFormRpOrdn::RicalcolaClick() {
  const ArticlesSummaryOptions o = ApplyArticlesSummaryRules(optionsShown(), offer_);
  table_.kind = kind_;
  // During prepare the window is not yet visible, so no message is raised here; the one already on
  // screen is taken down by run.
  if (isVisible()) core::ShowWaitMessage(QStringLiteral("Elaborazione documenti"));
  FillArticlesSummary(table_, o, documents_, matches_);
  if (isVisible()) core::HideWaitMessage();
  applyRules();
  fillGrid();
  core::ReportNumericErrors(table_.numericError, QStringLiteral("In anagrafica Articoli"));
}

void TFormRpOrdn::storeOptions() {
  ArticlesSummaryOptions o = optionsShown();
  o.minimumFactor = core::TextToFloatOrWarn(Edit1->text(), kFactorCode);
  KeepArticlesSummaryOptions(o, offer_);
}

void TFormRpOrdn::OrdinaClick() {
  const ArticlesSummaryColumns& c = table_.columns;
  // With no current cell the column is -1, and the sort then starts from column 0.
  const int column = std::max(0, JvSg->currentIndex().column());
  core::GridSortDialogRequest request;
  request.caption = QStringLiteral("Ordina ") + windowTitle();
  request.sort.column = column;
  request.sort.firstMovedColumn = 0;
  request.sort.firstRow = 1;
  request.sort.lastRow = table_.lastRow();
  request.sort.order = core::SortOrder::Automatic;
  // Np and the quantities sort as numbers and the date column as dates; a column that is neither
  // sorts as text.
  request.sort.numericKind = column == c.np || IsQuantityColumn(c, column) ? core::SortKind::Yes : core::SortKind::No;
  request.sort.dateKind = column == c.date ? core::SortKind::Yes : core::SortKind::No;
  // The rows go back into the table through the model.
  core::SortStringGrid(*JvSg->model(), request);
}

void TFormRpOrdn::ArticoloClick() {
  const int row = core::CurrentGridRow(*JvSg);
  QString code = table_.cell(row, ArticlesSummaryColumns::code).trimmed();
  if (code.isEmpty() && row > 1 && table_.isTotalRow(row))
    code = table_.cell(row - 1, ArticlesSummaryColumns::code).trimmed();
  if (code.isEmpty()) return;
  // A code that is not found gives a null element, and no record is opened.
  if (const storage::PuntElem article = documents::FindArticle(code, 1))
    masters::ShowMasterRecord(storage::ArticlesArchive(), article, masters::MasterFormMode::Modify, false, false);
}

void TFormRpOrdn::TrovaClick(bool ask) { FindInSummaryGrid(*JvSg, *Button_TrovaAncora, ask, table_.lastRow()); }

void TFormRpOrdn::StampaClick() {
  // The "Rif." column is not printed; the columns keep their screen alignment and the kept mask.
  const ArticlesSummaryColumns& columns = table_.columns;
  printing::GridReportRequest request;
  request.reportNumber = 44;
  // The last index is count - 1, so this leaves out the final column: of 12 columns, 0 to 10 are
  // printed.
  request.lastCol = columns.count - 2;
  request.lastRow = table_.lastRow();
  request.title = core::FormatPrintDateTag() + windowTitle();
  request.columnMask = &core::Customisation().ListPrintColumnMask;
  for (int c = 0; c <= request.lastCol; ++c) {
    if (IsQuantityColumn(columns, c))
      request.alignments.right.insert(c);
    else if (IsCentredColumn(columns, c))
      request.alignments.centred.insert(c);
  }
  printing::PrintGridInChosenMode(core::TitledRowsView(*rows_), request);
}

void TFormRpOrdn::CreaClick() {
  GoodsToOrderRequest request;
  request.options = ApplyArticlesSummaryRules(optionsShown(), offer_);
  request.orderDate = DateEdit_Ord->date();
  // isVisible is also false when the surrounding group is hidden, so for lists as well as for a
  // year without named series the index is 0. An empty selection (-1) becomes 0 too.
  request.orderSeries = ComboBox_Boll->isVisible() ? std::max(0, ComboBox_Boll->currentIndex()) : 0;
  request.documents = documents_;
  request.matches = matches_;
  CreateGoodsToOrder(table_, request);
  fillGrid();
  // Read again because the orders just created may have used up the number shown.
  Label_NumIni->setText(QStringLiteral("iniziando dal N. ") + QString::number(SupplierOrderStartOf(year_).nextNumber));
}

void InstallArticlesSummaryForm() {
  struct Fresh : ArticlesSummaryWindow {
    void run(const SummaryScope& scope, const documents::DocumentIndexNode* documents,
             const DocumentMatch& matches) override {
      TFormRpOrdn form;
      form.prepare(scope, documents, matches);
      // Comes after prepare, so that a message raised by the caller stays up during the long first
      // fill.
      core::HideWaitMessage();
      // The order is width, height, top, left, whereas setGeometry wants left, top, width, height;
      // that is why the indexes run 3, 2, 0, 1 there. A loaded size of zero or less is ignored and
      // the window keeps its own.
      int loaded[4] = {form.width(), form.height(), form.y(), form.x()};
      if (core::LoadWindowPosition(form.objectName(), loaded[0], loaded[1], loaded[2], loaded[3]) && loaded[0] > 0 &&
          loaded[1] > 0)
        form.setGeometry(loaded[3], loaded[2], loaded[0], loaded[1]);
      form.JvSg->setFocus();
      form.exec();
      // Runs however the window was closed, since the result of exec is not looked at: there is no
      // way to leave and discard the changed options.
      form.storeOptions();
      core::SaveWindowPosition(form.objectName(), form.width(), form.height(), form.y(), form.x(), loaded[0], loaded[1],
                               loaded[2], loaded[3]);
    }
  };
  static Fresh fresh;  // installed once for the run; it makes a new window at each call
  InstallArticlesSummaryWindow(&fresh);
}

}  // namespace summaries
