// The sale screen's article tools: quick search, article views, column widths, the quantity
// summary, the " Analisi Vendite " group, photos, warehouses, the article made from a row, the
// daily takings and the "Info" page's further figures.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "documents/committed_quantities.h"
#include "masters/analysis_categories.h"
#include "masters/forms/photo_frame.h"
#include "masters/line_article_price.h"
#include "masters/master_records.h"
#include "masters/photo_catalogue.h"
#include "masters/record_photos.h"
#include "retail/daily_takings.h"
#include "retail/forms/retail_sale_form.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_outputs.h"
#include "retail/retail_sale_tools.h"
#include "retail/sale_article_index.h"
#include "storage/archive_types.h"
#include "storage/predefined_field_numbers.h"
#include "warehouse/warehouse_services.h"

namespace retail {

namespace retail_sale_form_tools {

const QString kWidthsKey = QStringLiteral("VenDet");
constexpr int kAnalysisLists[4] = {6, 3, 4, 5};  // article kind and the three article categories
// Runs parallel to kAnalysisLists: combo i offers the entries of kAnalysisLists[i] and writes its
// choice to kAnalysisFields[i], so combo 1 offers list 3 and fills kSaleCategory1. Reorder the two
// arrays together.
constexpr int kAnalysisFields[4] = {kSaleKind, kSaleCategory1, kSaleCategory2, kSaleCategory3};
constexpr int kSideWidth = 254;
constexpr int kTitlePadding = 16;  // the header's margins and sort mark

// The order is shared by the captions and grid positions in buildInfoFigures, by the values array
// in refreshArticleTools and by the 13 places of figures_ and figureCaptions_. A new figure has to
// go into all of them at the same index, and the range tests on these values must still hold.
enum Figure {
  kDiscountedPrice,
  kAveragePrice,
  kLastCost,
  kSecondCost,
  kThirdCost,
  kAverageCost,
  kCostWithVat,
  kMarkup,
  kRowMarkup,
  kVatPrice,
  kVatAmount,
  kPieces,
  kInfo,
};

// Lives outside the form, so a screen opened later in the same run of the program starts with the
// last choice. The toggle of CheckFoto keeps it up to date.
bool PhotoShown = true;  // "Foto", as it was at the last closing

// Reacts to the release alone, so the press that belongs to the same click does not start the
// command a second time.
bool ClickedOneOf(QObject* watched, QEvent* event, std::initializer_list<QObject*> targets) {
  if (event->type() != QEvent::MouseButtonRelease) return false;
  for (QObject* t : targets)
    if (t == watched) return true;
  return false;
}

bool ManagesPhotos() {
  const storage::PArchivio a = storage::ArticlesArchive();
  return a != nullptr && a->DAT.GestFotoOk;
}

// Takes no row: the code is that of the article masters::ArticleField reads from, so callers first
// make sure there is one, through ArticleIsCurrent or the found flag.
QString CurrentArticleCodeText() { return masters::ArticleField(storage::kArtCode).trimmed(); }

}  // namespace retail_sale_form_tools

using namespace retail_sale_form_tools;

void TFormVenDet::buildArticleTools(QMenuBar* bar) {
  // The commands join the bar's first menu; "Articoli" is created here just when the bar is still
  // empty. Whatever menu is put first on the bar therefore receives them.
  QMenu* articles =
      bar->actions().isEmpty() ? bar->addMenu(QStringLiteral("Articoli")) : bar->actions().first()->menu();
  // Wraps a command in run, so the pages are read before it and the sale is shown again after it.
  // The action is captured by value because the parameter is gone by the time the item is clicked.
  auto add = [this](QMenu* menu, const QString& caption, const std::function<void()>& action) {
    QAction* item = menu->addAction(caption);
    connect(item, &QAction::triggered, this, [this, action] { run(action); });
    return item;
  };
  articles->addSeparator();
  QuickSearchAction = add(articles, QStringLiteral("Ricerca Rapida"), [this] {
    // Grid rows count from 0 and sale rows from 1. Grid row 4 is sale row 5; with no current cell
    // currentRow is -1, the sum is 0 and qMax gives row 1.
    const int r = qMax(1, Grid->currentRow() + 1);
    // Here r is used as a grid row, which is one line further down: after an insertion in sale row
    // 5 the cursor goes to grid row 5, the code cell of sale row 6, ready for the next article.
    if (InsertQuickSearchArticle(r)) Grid->setCurrentCell(r, columnOf(kSaleCode));
  });
  // Builds the command for one mode. The row and its code are looked up when the command runs, not
  // when the menu is built, so it follows infoRow_. A row out of range, a blank code or a code not
  // found opens nothing.
  const auto showArticle = [this](masters::MasterFormMode mode) {
    return [this, mode] {
      const storage::PArchivio a = storage::ArticlesArchive();
      const int r = infoRow_;
      const QString code =
          r >= 1 && r <= RetailSale().grid.count() ? RetailSale().grid.row(r)[kSaleCode].trimmed() : QString();
      const storage::PuntElem e = code.isEmpty() ? nullptr : SaleArticles().findByCode(code);
      if (a != nullptr && e != nullptr) masters::ShowMasterRecord(a, e, mode, false, false);
    };
  };
  ViewArticleActions[0] =
      add(articles, QStringLiteral("Visualizza Articolo"), showArticle(masters::MasterFormMode::View));
  ViewArticleActions[1] =
      add(articles, QStringLiteral("Visualizza/Modifica Anagrafica"), showArticle(masters::MasterFormMode::Modify));
  QuantitySummaryAction = add(articles, QStringLiteral("Visualizza Quantità Disponibile"), [] {
    if (masters::LineArticlePrice().ArticleIsCurrent) warehouse::ShowQuantitySummary(CurrentArticleCodeText());
  });
  PhotoActions[0] = add(articles, QStringLiteral("Visualizza Foto"), [] {
    if (masters::LineArticlePrice().ArticleIsCurrent) masters::ShowArticlePhoto(CurrentArticleCodeText());
  });
  PhotoActions[1] = add(articles, QStringLiteral("Catalogo Foto"),
                        [] { masters::ShowPhotoCatalogue(storage::ArticlesArchive(), true); });
  CreateFromRowAction = add(articles, QStringLiteral("Crea con Dati riga"),
                            [this] { CreateSaleArticleFromRow(qMax(1, Grid->currentRow() + 1), false); });
  QMenu* tools = bar->addMenu(QStringLiteral("Multi-Magazzino"));
  // A locked source warehouse is the one every sale unloads: no other is made active here.
  const bool locked = core::SystemData().LockSourceWarehouse;
  add(tools, QStringLiteral("Scelta Magazzino Attivo"), [this] {
    // A made-up left button release stands for a click on the label, so the menu item and the
    // label share one path in articleToolClicked. The label pointer is read when the item is
    // triggered, not while the menus are being built.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    articleToolClicked(LabelMag, &click);
  })->setVisible(!locked);
  // Connected directly instead of through add, because articleToolClicked already puts the choice
  // of warehouses inside run.
  QAction* warehouses = tools->addAction(QStringLiteral("Scelta Magazzini da Scaricare"));
  connect(warehouses, &QAction::triggered, this, [this] {
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    articleToolClicked(LabelMagazzini, &click);
  });
  add(tools, QStringLiteral("Riepilogo giornaliero Incassi"), [] { ShowDailyTakings(); });
  // "Larghezza Colonne" added when the menu first opens: the menus are built before the grid.
  connect(articles, &QMenu::aboutToShow, this, [this, articles] {
    // The "widths" property on the menu records that the submenu is there; without it each opening
    // would append another "Larghezza Colonne".
    if (!articles->property("widths").isValid()) addColumnWidthCommands(*articles);
    articles->setProperty("widths", true);
  });
}

void TFormVenDet::addColumnWidthCommands(QMenu& menu) {
  // "Automatica" goes back to the shares, "Ottimizza solo ora" fits the columns to their texts.
  QMenu* widths = menu.addMenu(QStringLiteral("Larghezza Colonne"));
  widths->addAction(QStringLiteral("Automatica"), this, [this] {
    core::TableColumnWidths g(Grid);
    // The reset comes before the shares, so that applyColumnShares has the last word on the widths
    // and turns sharesInUse_ back on.
    core::ResetJvGridColumnWidths(g, kWidthsKey);
    applyColumnShares();
  });
  widths->addAction(QStringLiteral("Blocca e Memorizza"), this, [this] {
    // Cleared so that the columns stop following the grid's width and keep the widths being saved.
    sharesInUse_ = false;
    core::TableColumnWidths g(Grid);
    core::SaveJvGridColumnWidths(g, kWidthsKey);
  });
  widths->addAction(QStringLiteral("Ottimizza solo ora"), this, [this] {
    // The shares are switched off here too, or they could replace the fitted widths; nothing is
    // saved, so the fit holds for now only.
    sharesInUse_ = false;
    core::TableColumnWidths g(Grid);
    core::AutoSizeAllJvGridColumns(g);
  });
}

// Measures the minimum width of the fields, lets SaleColumnShares divide the room among them, then
// sets the columns. Both vectors are indexed by field, and columnOf turns a field into its place
// on the screen.
void TFormVenDet::applyColumnShares() {
  sharesInUse_ = true;
  // Each column at least as wide as its title and the texts of the sale's rows (in the grid's
  // font, larger on the touch pages); the description as wide as a short one.
  QVector<int> titles(23, 0);
  const QFontMetrics header = Grid->horizontalHeader()->fontMetrics();
  const QFontMetrics cells(Grid->font());
  const SaleGrid& grid = RetailSale().grid;
  // Fields 1 to 19 are measured; places 20 to 22 of the vector keep a minimum of 0. A field
  // without a header item starts from 0 and is sized by its texts. A title 60 pixels wide asks for
  // 76, but a cell text of 90 raises that to 106.
  for (int field = 1; field <= 19; ++field) {
    if (const QTableWidgetItem* title = Grid->horizontalHeaderItem(columnOf(field)))
      titles[field] = header.horizontalAdvance(title->text()) + kTitlePadding;
    // The description is left out because one long text would claim the room of the other columns;
    // it gets a fixed minimum below.
    if (field == kSaleDescription) continue;
    for (int r = 1; r <= grid.count(); ++r)
      titles[field] = qMax(titles[field], cells.horizontalAdvance(grid.row(r)[field]) + kTitlePadding);
  }
  // Column 0 has no field to measure: it gets room for three digits in the wider of the header's
  // and the cells' fonts.
  titles[0] = qMax(header.horizontalAdvance(QStringLiteral("999")), cells.horizontalAdvance(QStringLiteral("999"))) +
              kTitlePadding;
  titles[kSaleDescription] = header.horizontalAdvance(QStringLiteral("Descrizione articolo")) + kTitlePadding;
  // The viewport's width is used because it leaves out the headers and a visible scroll bar, which
  // the columns cannot cover.
  const QVector<int> widths = SaleColumnShares(Grid->viewport()->width(), RetailSale().mayShowCosts, titles);
  Grid->setColumnWidth(0, widths[0]);
  for (int field = 1; field < widths.size(); ++field) Grid->setColumnWidth(columnOf(field), widths[field]);
}

// Builds the group, the check box and the photo frame once. The combos stay empty here:
// refreshArticleTools fills them for each row shown.
QWidget* TFormVenDet::buildSidePanel() {
  auto* panel = new QWidget(this);
  SidePanel = panel;
  panel->setFixedWidth(kSideWidth);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  AnalysisBox = new QGroupBox(QStringLiteral(" Analisi Vendite "), panel);
  auto* grid = new QGridLayout(AnalysisBox);
  for (int i = 0; i < 4; ++i) {
    const int list = kAnalysisLists[i];
    analysisCaptions_[i] = new QPushButton(masters::GetCategoryListCaption(list), AnalysisBox);
    analysisCaptions_[i]->setFlat(true);
    analysisCaptions_[i]->setToolTip(QStringLiteral("Modifica la tabella"));
    AnalysisCombos[i] = new QComboBox(AnalysisBox);
    grid->addWidget(analysisCaptions_[i], i, 0);
    grid->addWidget(AnalysisCombos[i], i, 1);
    connect(analysisCaptions_[i], &QPushButton::clicked, this, [this, i, list] {
      masters::ShowCategoryEditor(list);
      // The caption is read again because the editor may have changed it, and refreshInfo brings
      // the combo's entries up to date.
      analysisCaptions_[i]->setText(masters::GetCategoryListCaption(list));
      refreshInfo();
    });
    // The activated signal comes from a choice by the user, not from code. Refilling the combos in
    // refreshArticleTools therefore does not write into the sale row, as a signal on each index
    // change would.
    connect(AnalysisCombos[i], &QComboBox::activated, this, [this, i](int index) {
      const int r = infoRow_;
      if (r < 1 || r > RetailSale().grid.count() || index < 0) return;
      RetailSale().grid.row(r)[kAnalysisFields[i]] = AnalysisCombos[i]->itemText(index);
      showSale();
    });
  }
  grid->setColumnStretch(1, 1);
  column->addWidget(AnalysisBox);
  CheckFoto = new QCheckBox(QStringLiteral("Foto"), panel);
  // Set before toggled is connected, so restoring the last choice does not call refreshInfo while
  // the panel is still being built.
  CheckFoto->setChecked(PhotoShown);
  column->addWidget(CheckFoto);
  photo_ = new masters::TFrameVsFt(panel);
  photo_->CheckBox_VisFoto->hide();  // "Foto" shows and hides it
  column->addWidget(photo_, 1);
  connect(CheckFoto, &QCheckBox::toggled, this, [this](bool on) {
    PhotoShown = on;
    refreshInfo();
  });
  return panel;
}

// Places the further figures among those already on the "Info" page. infoValues_[1] and
// infoCaptions_[1] must exist before the call, since event filters are installed on them at the
// end.
void TFormVenDet::buildInfoFigures(QGridLayout* grid) {
  const char* const captions[] = {"Prezzo scontato",
                                  "Prezzo medio",
                                  "C. ultimo",
                                  "C. penult.",
                                  "C. terzult.",
                                  "C. medio",
                                  "C.u.+ IVA",
                                  "Ricarico articolo",
                                  "Ricarico effettivo",
                                  "Prezzo IVA compresa",
                                  "Importo IVA compresa",
                                  "",
                                  ""};
  for (int i = 0; i < 13; ++i) {
    figures_[i] = new QLabel;
    figures_[i]->setMinimumWidth(110);
    // Figures 0 and 1 go to rows 5 and 6 from column 0; 2 to 6 go to rows 0 to 4 and 7 to 10 to
    // rows 5 to 8, all from column 5; 11 and 12 share row 9, at columns 0 and 3. For example
    // kMarkup is 7, so row 5, with its caption in column 5 and its value in column 6.
    const int row = i < 2 ? 5 + i : (i < 7 ? i - 2 : (i < 11 ? i - 2 : 9));
    const int column = i < 2 ? 0 : (i < 7 ? 5 : (i < 11 ? 5 : (i == kPieces ? 0 : 3)));
    // Their places in figureCaptions_ stay null, so code that goes through the captions must stop
    // at kVatAmount.
    if (i >= kPieces) {  // no caption: the figure's text says what it is
      grid->addWidget(figures_[i], row, column, 1, 3);
      continue;
    }
    figureCaptions_[i] = new QLabel(QString::fromUtf8(captions[i]));
    grid->addWidget(figureCaptions_[i], row, column);
    grid->addWidget(figures_[i], row, column + 1);
  }
  LabelFornitori = new QLabel;
  grid->addWidget(new QLabel(QStringLiteral("Fornitori:")), 8, 0);
  grid->addWidget(LabelFornitori, 8, 1, 1, 4);
  LabelMagazzini = new QLabel;
  LabelMagazzini->setToolTip(QStringLiteral("Scelta Magazzini"));
  // A QLabel has no clicked signal; the filter lets the form see the mouse release that
  // articleToolClicked looks for.
  LabelMagazzini->installEventFilter(this);
  grid->addWidget(LabelMagazzini, 7, 2, 1, 2);
  LabelMag = new QLabel(warehouse::GetActiveWarehouseCaption());
  LabelMag->setToolTip(QStringLiteral("Scelta Magazzino Attivo"));
  LabelMag->installEventFilter(this);
  grid->addWidget(LabelMag, 6, 2, 1, 3);
  infoTotal_ = new QLabel;
  grid->addWidget(infoTotal_, 7, 0, 1, 2);
  infoValues_[1]->installEventFilter(this);
  infoCaptions_[1]->installEventFilter(this);
  // Column 7 holds none of these widgets and takes the spare width, which keeps captions and
  // figures close together.
  grid->setColumnStretch(7, 1);
}

// Returns true when the event was a click on one of the article labels and has been dealt with,
// false when it is left to other handling. The menu commands call it too, with a release of their
// own making.
bool TFormVenDet::articleToolClicked(QObject* watched, QEvent* event) {
  if (ClickedOneOf(watched, event, {infoValues_[1], infoCaptions_[1]})) {
    run([] {
      if (masters::LineArticlePrice().ArticleIsCurrent) warehouse::ShowQuantitySummary(CurrentArticleCodeText());
    });
    return true;
  }
  if (ClickedOneOf(watched, event, {LabelMag})) {  // the "Mag." label: the active warehouse
    // With a locked source warehouse the click is used up without opening the choice, in line with
    // the hidden menu item.
    if (core::SystemData().LockSourceWarehouse) return true;
    run([this] {
      int code = warehouse::GetActiveWarehouseCode();
      // The active warehouse changes only when the choice returns true; the label's caption is
      // read again in either case.
      if (warehouse::ChooseActiveWarehouse(code)) warehouse::SetActiveWarehouse(code);
      LabelMag->setText(warehouse::GetActiveWarehouseCaption());
    });
    return true;
  }
  if (ClickedOneOf(watched, event, {LabelMagazzini})) {
    // The sale's rows, as they stand, are the lines the dialog shows.
    run([] { ChooseSaleWarehouses(false); });
    return true;
  }
  return false;
}

// Works in two parts: first what holds for a row without an article (commands, visibility, totals,
// clearing), then the figures of the article. With found true, r must be a row of the sale, since
// grid.row(r) is then read without a further check.
void TFormVenDet::refreshArticleTools(int r, bool found) {
  // Kept for later clicks: the view commands and the analysis combos act on this row, not on the
  // grid's cursor.
  infoRow_ = r;
  const SaleGrid& grid = RetailSale().grid;
  const bool filled = r >= 1 && r <= grid.count() && grid.row(r).used();
  CreateFromRowAction->setText(CreateFromRowCaption(grid, r));
  CreateFromRowAction->setEnabled(filled);
  const bool quickSearch = storage::ArticlesArchive() != nullptr && storage::ArticlesArchive()->DAT.GestRicercaRapidaOk;
  QuickSearchAction->setVisible(quickSearch);
  if (QuickSearchTool) QuickSearchTool->setVisible(quickSearch);
  for (QAction* a : ViewArticleActions) a->setEnabled(found);
  for (QAction* a : BomActions) a->setEnabled(found);
  if (BomGraphAction) BomGraphAction->setEnabled(found);
  QuantitySummaryAction->setVisible(documents::ManagesCommittedQuantity());
  const bool photos = ManagesPhotos();
  for (QAction* a : PhotoActions)
    if (a) a->setVisible(photos);
  // The catalogue, PhotoActions[1], is left out because it does not depend on the row's article.
  for (QAction* a : {PhotoActions[0], PhotoActions[2]})
    if (a) a->setEnabled(found);  // "Visualizza Foto", of either menu: the photo of the row's article
  CheckFoto->setVisible(photos);
  photo_->setVisible(photos && CheckFoto->isChecked());
  // Without an article the group has nothing to analyse: hidden, and the panel with it unless
  // it shows the photos.
  AnalysisBox->setEnabled(found);
  AnalysisBox->setVisible(found);
  SidePanel->setVisible(found || photos);
  const core::SystemDataState& s = core::SystemData();
  // Computed over the whole sale, so it is shown even on a row without an article. Taxable 100,
  // tax 22 and total 122 read as 100 + 22 = 122, each number in TotalsFormat.
  const SaleTotals t = ComputeSaleTotals(grid, RetailSale().isReturn);
  infoTotal_->setText(core::FormatNumber(s.TotalsFormat, false, t.taxable) + QStringLiteral(" + ") +
                      core::FormatNumber(s.TotalsFormat, false, t.tax) + QStringLiteral(" = ") +
                      core::FormatNumber(s.TotalsFormat, false, t.total));
  // Cleared before the return for a missing article, or the previous row's figures would stay on
  // the screen.
  for (QLabel* l : figures_) l->clear();
  LabelFornitori->clear();
  LabelMagazzini->clear();
  for (int i = 0; i < 4; ++i) {
    AnalysisCombos[i]->clear();
    if (!found) continue;
    // Entries count from 1 and blank ones are skipped, so a combo index is not an entry number:
    // with entries 1 and 3 filled, index 1 is entry 3. This is why the row stores the item's text
    // and not its index.
    for (int n = 1; n <= masters::kCategoryEntries; ++n)
      if (!masters::Categories().CategoryTableItems[size_t(kAnalysisLists[i])][size_t(n)].trimmed().isEmpty())
        AnalysisCombos[i]->addItem(masters::GetCategoryNumberedText(kAnalysisLists[i], n));
    AnalysisCombos[i]->setCurrentText(grid.row(r)[kAnalysisFields[i]]);
  }
  if (!found) return;
  // The photo is read just when the frame is shown, which spares the work while "Foto" is off.
  if (photos && CheckFoto->isChecked())
    photo_->LeggiFoto(storage::ArticlesArchive(), SaleArticles().findByCode(CurrentArticleCodeText()), true);
  ShowSaleArticleNote(lastNoteCode_);
  const bool costs = RetailSale().mayShowCosts;
  // The function passed in tells whether a suppliers' text fits the label. At least 200 pixels are
  // granted, because a label still empty or not laid out can be very narrow: a width of 120 counts
  // as 200, one of 350 as 350.
  const SaleArticleInfo info = ComputeSaleArticleInfo(grid.row(r), costs, [this](const QString& text) {
    return LabelFornitori->fontMetrics().horizontalAdvance(text) <= qMax(200, LabelFornitori->width());
  });
  // Listed in the order of Figure, since the loop below pairs values and labels by index alone.
  const QString values[] = {info.discountedPrice, info.averagePrice, info.costs[0], info.costs[1],  info.costs[2],
                            info.costs[3],        info.costWithVat,  info.markup,   info.rowMarkup, info.vatPrice,
                            info.vatAmount,       info.pieces,       info.info};
  for (int i = 0; i < 13; ++i) figures_[i]->setText(values[i]);
  // Covers kLastCost to kAverageCost, the captions tied to the right to see costs. The captions of
  // the cost with VAT and of the discounted price depend instead on whether there is a text to
  // show.
  for (int i = kLastCost; i <= kAverageCost; ++i) figureCaptions_[i]->setVisible(costs);
  figureCaptions_[kCostWithVat]->setVisible(!info.costWithVat.isEmpty());
  figureCaptions_[kDiscountedPrice]->setVisible(!info.discountedPrice.isEmpty());
  // These two captions come with the figures and replace the texts given when the page was built.
  figureCaptions_[kVatPrice]->setText(info.vatPriceCaption);
  figureCaptions_[kVatAmount]->setText(info.vatAmountCaption);
  LabelFornitori->setText(info.suppliers);
  const storage::PArchivio articles = storage::ArticlesArchive();
  // With a single warehouse there is nothing to break down, and the label stays empty from the
  // clearing above.
  if (articles != nullptr && articles->DAT.NumMagazzini > 1)
    LabelMagazzini->setText(masters::WarehouseQuantitiesText());
  // "Qtà in Mag." with the committed and incoming note.
  if (documents::ManagesCommittedQuantity()) {
    infoValues_[1]->setToolTip(QStringLiteral("Quantità in magazzino e quantità disponibile") +
                               warehouse::FormatAvailableQuantityNote());
  } else {
    infoValues_[1]->setToolTip(QStringLiteral("Indica la quantità attuale esistente in Magazzino"));
  }
}

}  // namespace retail
