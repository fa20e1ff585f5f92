// The retail sale screen: widgets over RetailSale() and the sale's commands.
#include "retail/forms/retail_sale_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/column_edit.h"
#include "core/custom_parameters_state.h"
#include "core/form_page_help_hook.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/screen_fit.h"
#include "core/forms/typed_date_edit.h"
#include "core/grid_utilities.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/number_format_texts.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_payment.h"
#include "core/tables_state.h"
#include "core/ui_port.h"
#include "core/value_tables.h"
#include "documents/committed_quantities.h"
#include "documents/document_files.h"
#include "documents/line_pricing.h"
#include "documents/line_routines.h"
#include "entry/assign_total_dialog.h"
#include "entry/line_editor_columns.h"
#include "entry/line_import_parameters.h"
#include "masters/analysis_categories.h"
#include "masters/line_article_price.h"
#include "masters/master_edit_walk.h"
#include "masters/master_records.h"
#include "retail/fiscal_receipt.h"
#include "retail/forms/retail_sale_outputs_form.h"
#include "retail/loyalty_points.h"
#include "retail/retail_parameters.h"
#include "retail/retail_parameters_editing.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_files.h"
#include "retail/retail_sale_outputs.h"
#include "retail/retail_sale_posting.h"
#include "retail/retail_sale_screen.h"
#include "retail/retail_sale_tools.h"
#include "retail/retail_services.h"
#include "retail/retail_state.h"
#include "retail/sale_article_index.h"
#include "retail/sale_cell_look.h"
#include "retail/sale_line_pricing.h"
#include "storage/archive_types.h"
#include "storage/case_rules.h"
#include "storage/predefined_field_numbers.h"
#include "utilities/utilities_services.h"
#include "warehouse/warehouse_services.h"

namespace retail {

namespace retail_sale_form {

// Column 0 holds the row number, columns 1 to 19 the sale fields in the order the parameters give,
// and 20 to 22 sit at fixed places, "Copia" being the first of them. The header list that showSale
// builds must have the same length: one blank, nineteen names and three more make 23.
constexpr int kGridColumns = 23;
// Empty rows shown below the sale, so a sale of 4 rows gives a grid of 34. They have no SaleRow
// behind them; code that writes to the cursor's row first appends blank rows until that row
// exists.
constexpr int kSpareRows = 30;
constexpr int kCalcToolMinWidth = 869;  // narrower screens leave "Calc" to the menu
// showSale lowers this minimum by the height of the return banner while a return is shown, so it
// is the least height of an ordinary sale and not a fixed floor.
constexpr int kGridLeastHeight = 200;
const QString kColumnWidthsKey = QStringLiteral("VenDet");

// The name from the operator list is taken by the sale's operator number without a bounds check
// here, so a positive number must be a valid index. Zero or less means no operator and gives the
// bare caption.
QString SaleCaption() {
  const RetailSaleState& s = RetailSale();
  QString caption = QStringLiteral("Vendita al Dettaglio");
  if (s.saleOperator > 0) caption += QStringLiteral(" Utente: ") + RetailServices().RetailOperatorNames[s.saleOperator];
  return caption;
}

// The customer a sale that is no longer a return goes back to: the operator's caption, else the
// shop's default customer (kept with "Memorizza dati default").
QString DefaultSaleReference() {
  return RetailSale().saleOperator > 0 ? SaleCaption() : core::Customisation().RetailSaleDescription;
}

// "Visualizza la scheda Punti Fedeltà del Cliente " and a click on the points: the card
// holder's vouchers, or without a holder the card looked up.
void ShowCardHolderPoints() {
  if (storage::ClientsArchive() && storage::ClientsArchive()->PElemtr)
    ChooseSaleVoucher();
  else
    FindLoyaltyCardClient(RetailSale().cardCode, true);
}

}  // namespace retail_sale_form

using namespace retail_sale_form;

// Builds the widgets and connects them; the sale's data arrives later, when showSale is called.
// The widgets are a view of RetailSale(): commands go through run, which reads the pages into the
// state, changes the state and draws it again. The order of construction matters in several places
// below, because later steps look up menus, actions and pages that earlier ones made.
TFormVenDet::TFormVenDet() {
  setObjectName(QStringLiteral("TFormVenDet"));
  setWindowTitle(QStringLiteral("Vendita al dettaglio"));
  auto* layout = new QVBoxLayout(this);
  // Goes first for two reasons: it sets the menu bar that AddSaleOutputMenus receives further
  // down, and it adds the tool bar to the layout, which puts it above the return banner and the
  // grid.
  buildMenus();
  LabelReso = new QLabel(QStringLiteral("    > > >   R e s o    M e r c e"), this);
  LabelReso->setStyleSheet(QStringLiteral("background: rgb(255, 0, 0); color: white; font-weight: bold"));
  layout->addWidget(LabelReso);
  Grid = new QTableWidget(0, kGridColumns, this);
  core::SetGridTab(*Grid, core::GridTab::NextControl);
  Grid->verticalHeader()->hide();
  core::ApplyGridStyle(*Grid);
  // The grid's painter draws each cell in the colours of its row's flag or stripe and its field.
  if (auto* painter = dynamic_cast<core::GridCellPainter*>(Grid->itemDelegate()))
    painter->colours = [this](const core::GridCellPlace& place) {
      // The painter asks for colours as it draws, so they come from the sale as it stands and are
      // not kept in the cells. Rows count from 1 here; a spare row below the sale has no flag and
      // passes an empty string. The column is turned into its field first, so a colour follows its
      // field when the column order changes.
      const SaleGrid& grid = RetailSale().grid;
      const QString flag = place.row >= 1 && place.row <= grid.count() ? grid.row(place.row)[kSaleFlag] : QString();
      const SaleCellLook look =
          SaleCellLookOf(place.row, place.column < 1 ? 0 : fieldOf(place.column), flag, RetailSale().mayShowCosts);
      return core::GridCellColours{.text = look.text, .background = look.background};
    };
  Grid->setMinimumHeight(kGridLeastHeight);
  // The grid takes the screen's whole width, so that the figures stay in view; the article's
  // analysis and photo sit beside the pages below it.
  layout->addWidget(Grid, 3);
  Pages = new QTabWidget(this);
  Pages->addTab(buildTotalsPage(), QStringLiteral("Totali"));
  Pages->addTab(buildInfoPage(), QStringLiteral("Info"));
  // The space after "Dati" belongs to the title. showDataPage finds this page by comparing the
  // whole tab text, so both strings have to change together.
  Pages->addTab(buildDataPage(), QStringLiteral("Dati "));
  Pages->addTab(buildPostingPage(), QStringLiteral("Prima Nota"));
  Pages->addTab(buildOptionsPage(), QStringLiteral("Parametri"));
  Pages->addTab(buildKeypadPage(), QStringLiteral("Tastierino"));
  Pages->addTab(buildTouchPage(), QStringLiteral("Touch-screen"));
  Pages->addTab(buildKeyboardPage(), QStringLiteral("Tastiera"));
  // Connected after the pages above are added: a QTabWidget reports a current page as soon as it
  // gets its first tab, and pageShown would then run before the other pages exist.
  connect(Pages, &QTabWidget::currentChanged, this, [this] { pageShown(); });
  connect(Grid, &QTableWidget::cellClicked, this, [this](int, int column) { touchCellClicked(column); });
  // The sale's outputs: the "Stampa" page and the output menus.
  const SaleOutputsContext outputs{this, [this] { return Grid->currentRow() + 1; },
                                   [this](const std::function<void()>& c) { run(c); },
                                   [this] { return windowTitle(); }};
  Pages->addTab(BuildSaleOutputsPage(outputs), QStringLiteral("Stampa"));
  AddSaleOutputMenus(*static_cast<QMenuBar*>(layout->menuBar()), outputs);
  // Collects actions by their exact caption from the whole window, so it must follow both
  // buildMenus and AddSaleOutputMenus. "D.B." is the tool bar's button and "Distinta Base" the
  // menu form; both go into one list and can be switched together. An action whose caption is
  // changed drops out of this search silently.
  for (QAction* a : findChildren<QAction*>())
    if (a->text() == QLatin1String("Distinta Base") || a->text() == QLatin1String("D.B."))
      BomActions << a;
    else if (a->text() == QLatin1String("Grafico Esplosione D.B."))
      BomGraphAction = a;
    else if (a->text() == QLatin1String("Visualizza Foto"))
      PhotoActions[2] = a;
  // The pages and the article's panel scroll where the screen is short (a 125 % scale), so the
  // buttons below stay in reach.
  auto* lower = new QWidget;
  lower->setObjectName(QStringLiteral("PagineVendita"));
  auto* pagesRow = new QHBoxLayout(lower);
  pagesRow->setContentsMargins(0, 0, 0, 0);
  pagesRow->addWidget(Pages, 1);
  pagesRow->addWidget(buildSidePanel());
  layout->addWidget(core::ScrollingPage(lower), 2);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  // These buttons sit outside the menus, so each one chooses how it handles the pages: two go
  // through runPosting or runReceipt, two call readPages themselves, and "Esci" leaves the reading
  // to done.
  const std::pair<QString, std::function<void()>> commands[] = {
      {QStringLiteral("Aggiorna"), [this] { runPosting([] { UpdateRetailSale(); }); }},
      {QStringLiteral("Agg.Esci"),
       [this] {
         // The typed page fields must be in the sale before it is posted. The window closes only
         // when the update returns true; otherwise it stays open and showSale displays whatever
         // the update left in the state.
         readPages();
         if (UpdateRetailSale()) accept();
         showSale();
       }},
      {QStringLiteral("Scontrino"), [this] { runReceipt(false); }},
      {QStringLiteral("Sospendi"),
       [this] {
         // The flag and the accepted result both keep done from asking for confirmation. The sale
         // itself stays in RetailSale(), which outlives the window, so the pages have to be read
         // now or the fields typed on them would be lost when it is taken up again.
         readPages();
         RetailSale().suspended = true;
         accept();
       }},
      {QStringLiteral("Esci"), [this] { reject(); }},
  };
  for (const auto& [caption, action] : commands) {
    auto* b = new QPushButton(caption, this);
    buttons->addWidget(b);
    connect(b, &QPushButton::clicked, this, action);
    if (caption == QLatin1String("Sospendi"))
      b->setToolTip(QStringLiteral("Sospende la fase di vendita per riprenderla successivamente"));
    if (caption == QLatin1String("Esci")) b->setToolTip(QStringLiteral("Esce dalla fase di vendita"));
    if (caption == QLatin1String("Scontrino")) {
      b->setHidden(!FiscalReceiptsManaged());
      ReceiptCommands << b;
    }
  }
  buttons->addStretch(1);
  // A cell typed and left with Enter has its rules run once its editor is closed, then Enter moves
  // on: a box the rules show never meets an editor Qt is still writing.
  core::InstallCellCommit(*Grid, [this](const QKeyEvent&) {
    enterPressed();
    return true;
  });
  // The guard separates typing from drawing: writeRow also changes cells, and without filling_
  // each of those changes would run cellEdited, which draws the sale again and so changes cells
  // again. The keypad relies on this connection, since it writes into the item and leaves the
  // rules to run from here.
  connect(Grid, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (!filling_) core::RunAfterCellCommit(*Grid, [this, row, column] { cellEdited(row, column); });
  });
  connect(Grid, &QTableWidget::currentCellChanged, this, [this] { refreshInfo(); });
  // "Digita fino a ...": the current column becomes the key column of Enter.
  Grid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The key entry exists only for columns 1 to 19, the ones with a letter. The letter comes from
    // the field and not from the screen position: field 1 gives "A", field 3 gives "C" and field
    // 19 gives "S", wherever the column currently stands.
    const int column = Grid->currentColumn();
    QMenu menu(this);
    QAction* key = column >= 1 && column <= 19
                       ? menu.addAction(QStringLiteral("Digita fino a \"") +
                                        RetailColumnName(QChar(QLatin1Char('A').unicode() + fieldOf(column) - 1)) +
                                        QLatin1Char('"'))
                       : nullptr;
    // The grid's short captions of the menus' commands: each runs its menu item.
    for (const auto& [shortCaption, caption] :
         {std::pair<const char*, const char*>{"Scelta Listino", "Listino applicato"},
          {"Tot", "Assegna il totale uguale a ..."},
          {"Copia", "Copia tutte le righe su"},
          {"Incolla", "Incolla da"}})
      connect(menu.addAction(QLatin1String(shortCaption)), &QAction::triggered, this,
              [this, item = QString::fromLatin1(caption)] { triggerMenuItem(item); });
    addColumnWidthCommands(menu);
    QAction* chosen = menu.exec(Grid->viewport()->mapToGlobal(at));
    // The other entries have already run through their own triggered signals when exec returns.
    // Only the key column is handled by comparing the chosen action, and a menu closed without a
    // choice ends here too.
    if (key == nullptr || chosen != key) return;
    // This stores a screen column, not a field. If the column order is changed later, the mark
    // stays at the same position and falls on whichever field is then shown there.
    RetailParams().TypeUpToColumn = column;  // kept in the parameter file as the screen closes
    // The command is empty on purpose: run still reads the pages and calls showSale, which moves
    // the asterisk in the headers to the new key column.
    run([] {});
  });
  Grid->installEventFilter(this);
  resize(1100, 680);  // within a 1366 x 768 screen with its title and task bars
  core::InvioPressesNothing(*this);
}

// Looks through the window's menus for an item whose text is exactly the caption, including any
// "&", and triggers the first one found. With no match nothing happens. The item runs in its own
// mode, so callers should not wrap this call in run as well, or the pages would be read and drawn
// twice.
void TFormVenDet::triggerMenuItem(const QString& caption) {
  for (QMenu* menu : findChildren<QMenu*>())
    for (QAction* item : menu->actions())
      if (item->text() == caption) return item->trigger();
}

// Builds the menus from tables of caption, action and mode, then the tool bar from the same
// actions. The actions touch the grid and the pages, which do not exist yet at this point; that
// works because they run only when triggered.
void TFormVenDet::buildMenus() {
  auto* bar = new QMenuBar(this);
  static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);
  struct Item {
    const char* caption;
    std::function<void()> action;
    // The mode decides what surrounds an action. Shown reads the pages and redraws the sale,
    // Posting also moves the cursor to the next free code cell, and Itself adds nothing, which
    // suits actions such as runReceipt that already do their own reading and redrawing.
    Runs runs = Runs::Shown;
  };
  auto add = [this](QMenu* menu, std::initializer_list<Item> items) {
    for (const Item& item : items) {
      // The action and its mode are copied into the connection because the table they come from is
      // temporary and is gone once add returns, long before the menu item is used.
      const auto action = item.action;
      const Runs runs = item.runs;
      connect(menu->addAction(QString::fromUtf8(item.caption)), &QAction::triggered, this,
              [this, action, runs] { runCommand(runs, action); });
    }
  };
  // The commands that the menus and the tool bar share.
  // The chosen articles from the cursor's row on; the cursor then goes to the row after them.
  const std::function<void()> search = [this] {
    // The grid counts rows from 0 and the sale from 1. With the cursor on grid row 4 the articles
    // go in from sale row 5, and if three are inserted the cursor is sent to row 8. Without a
    // current cell, -1 becomes 0 and then 1.
    const int from = qMax(1, Grid->currentRow() + 1);
    const int filled = InsertSearchedArticles(from);
    if (filled == 0) return;
    // Tells the next Enter that articles came in, just as cellEdited does for a code that was
    // typed.
    articlePutByCode_ = true;
    // The move is left for run to make after showSale, because the target row may not exist in the
    // grid until the sale has been drawn with its new rows.
    cursorAfterShow_ = std::make_pair(from + filled, columnOf(kSaleCode));
  };
  const std::function<void()> descriptions = [this] {
    // The cursor may stand on a spare row, which has no data behind it, so blank rows are appended
    // until the row can be indexed. With 2 rows in the sale and the cursor on the fifth, three are
    // added.
    const int r = qMax(1, Grid->currentRow() + 1);
    SaleGrid& grid = RetailSale().grid;
    while (grid.count() < r) grid.rows.append(SaleRow{});
    core::ValueTableRequest request;
    request.title = QStringLiteral("delle descrizioni");
    request.columnTitle = QStringLiteral("Descrizione");
    request.tableName = QStringLiteral("DescDoc");
    QString value = grid.row(r)[kSaleDescription];
    core::PickTableValue(request, value);
    grid.row(r)[kSaleDescription] = value;
  };
  const std::function<void()> calculator = [this] { useCalculator(); };
  // The question is asked only when the sale has used rows; an empty one is reset at once. The
  // test on the used rows must stay first, or the confirmation would appear for an empty sale as
  // well.
  const std::function<void()> clearAll = [] {
    if (UsedSaleRows(RetailSale().grid) > 0 && !core::ConfirmDeleteAllRows()) return;
    ResetRetailSale();
  };
  const std::function<void()> deleteRow = [this] {
    // Only a row that has data can be removed. On a spare row, or without a current cell, the sale
    // is left as it is, though the remembered note is still cleared.
    const int r = Grid->currentRow();
    if (r >= 0 && r < RetailSale().grid.count()) RetailSale().grid.rows.removeAt(r);
    lastNoteCode_.clear();  // the note of the article now under the cursor may show again
  };
  add(bar->addMenu(QStringLiteral("Articoli")),
      {{"&Ricerca", search},
       {"Tabella delle Descrizioni", descriptions},
       {"&Calcolatrice", calculator},
       {"Ricerca Cliente",
        [this] {
          showDataPage();
          PickSaleClient();
        }},
       {"Visualizza Cliente",
        [] {
          // The card holder is looked up again only if a client is current and showing the record
          // returned true. The lookup passes false here, where the click on the points and a typed
          // card code pass true.
          storage::PArchivio clients = storage::ClientsArchive();
          if (clients && clients->PElemtr &&
              masters::ShowMasterRecord(clients, clients->PElemtr, masters::MasterFormMode::View, false, false))
            FindLoyaltyCardClient(RetailSale().cardCode, false);
        }},
       {"&Nuovo", [] { masters::InsertMasterRecord(storage::ArticlesArchive(), {}); }},
       {"&Modifica", [] { masters::EditMasterRecords(storage::ArticlesArchive(), masters::MasterEditMode::Modify); }},
       {"Visualizza la scheda Punti Fedeltà del Cliente ", [] { ShowCardHolderPoints(); }}});
  QMenu* saleMenu = bar->addMenu(QStringLiteral("Vendita"));
  add(saleMenu, {{"&Aggiorna Magazzino", [] { UpdateRetailSale(); }, Runs::Posting},
                 {"Stampa Scontrino", [this] { runReceipt(false); }, Runs::Itself},
                 {"Azzera tutto", clearAll, Runs::Posting},
                 {"Inserisci riga",
                  [this] {
                    // The new row goes in at the cursor, pushing that row down. The bounds keep
                    // the position valid: with 3 rows and the cursor on grid row 10 it is added at
                    // the end, and with no current cell it goes in at the top.
                    RetailSale().grid.rows.insert(qBound(0, Grid->currentRow(), int(RetailSale().grid.rows.size())),
                                                  SaleRow{});
                  }},
                 {"Cancella riga", deleteRow},
                 {"Aggiorna ed Esci",
                  [this] {
                    // The mode is Shown, so run has already read the pages by the time this
                    // executes. The window closes only on a successful update.
                    if (UpdateRetailSale()) accept();
                  }},
                 {"&Esci", [this] { reject(); }}});
  for (QAction* a : saleMenu->actions())
    if (a->text() == QLatin1String("Stampa Scontrino")) {
      a->setVisible(FiscalReceiptsManaged());
      ReceiptCommands << a;
    }
  QMenu* rowsMenu = bar->addMenu(QStringLiteral("Righe"));
  add(rowsMenu, {{"Listino applicato", [] { ChooseSalePriceList(RetailSale().grid); }},
                 {"Aggiorna Prezzi x Quantità", [] { RepriceAllRows(RetailSale().grid); }},
                 {"Tabella Prezzi x Quantità", [] { ShowCurrentArticlePriceTable(); }},
                 {"Assegna il totale uguale a ...",
                  [this] {
                    entry::AssignTotalAnswer answer;
                    // The dialog starts from the present total, counted with the sign rule of a
                    // return if the sale is one, so the amount offered is the one the totals page
                    // shows.
                    answer.total = ComputeSaleTotals(RetailSale().grid, RetailSale().isReturn).total;
                    entry::AssignTotalOptions options;
                    // "la riga attuale" / "tutte le righe" only over several rows, on a row
                    // the total can be spread on.
                    const int current = Grid->currentRow() + 1;
                    options.showScope = UsedSaleRows(RetailSale().grid) > 1;
                    // The range tests must stand before SaleRowTakesTotal: they keep a cursor on a
                    // spare row, or no cursor at all, from being used as an index into the sale.
                    options.scopeEnabled = options.showScope && current >= 1 && current <= RetailSale().grid.count() &&
                                           SaleRowTakesTotal(RetailSale().grid.row(current));
                    // A sale without used rows leaves before the dialog opens, as there is nothing
                    // to spread a total on. A dialog that returns false leaves the prices
                    // untouched as well.
                    if (UsedSaleRows(RetailSale().grid) == 0 ||
                        !entry::AssignTotalDialog(QStringLiteral("Assegna Totale"), QStringLiteral("Importo Totale"),
                                                  answer, options))
                      return;
                    AssignSaleTotal(RetailSale().grid,
                                    {answer.total, answer.byPrice, answer.integerDiscounts, answer.currentRowOnly,
                                     qMax(1, Grid->currentRow() + 1), RetailSale().isReturn});
                  }},
                 {"Inverti Quantità", [] { InvertSaleQuantities(RetailSale().grid); }},
                 {"Converte gli importi in Lire", [] { ConvertSaleCurrency(RetailSale().grid, true); }},
                 {"Converte gli importi in Euro", [] { ConvertSaleCurrency(RetailSale().grid, false); }},
                 {"Aggiorna i Dati del dettaglio", [] { UpdateSaleRowsFromArticles(RetailSale().grid); }},
                 {"Trova Articolo Duplicato", [] { FindDuplicateArticle(RetailSale().grid); }},
                 {"Modifica dati colonna", [this] { editColumn(); }},
                 {"Incolla da appunti - Sostituendo", [this] { pasteRows(false); }},
                 {"Incolla da appunti - Aggiungendo", [this] { pasteRows(true); }},
                 {"Incolla nella Colonna Attiva", [this] {
                    // The refusal comes before the paste, so a hidden cost column is not touched.
                    // The paste goes through pasteIntoGrid because the clipboard is written into
                    // the cells first and the sale is filled from them afterwards.
                    if (!RefuseHiddenSaleCostField(fieldOf(Grid->currentColumn())))
                      pasteIntoGrid([this] { core::PasteClipboardIntoColumn(*Grid); });
                  }}});
  for (QAction* a : rowsMenu->actions()) {
    // The shared start of the caption covers both conversions, to Lire and to Euro, and the shared
    // ending below covers both quantity price commands. These settings are read once, as the menu
    // is built, unlike the archive items, which are checked again whenever their menu opens.
    if (a->text().startsWith(QLatin1String("Converte gli importi in ")))
      a->setVisible(core::SystemData().ShowCurrencyConversion);
    if (a->text().endsWith(QStringLiteral("Prezzi x Quantità"))) a->setVisible(core::SystemData().ManageQtyPriceTable);
  }
  QMenu* archiveMenu = bar->addMenu(QStringLiteral("Archivio"));
  add(archiveMenu, {{"Carica ultima Vendita effettuata",
                     [] {
                       if (UsedSaleRows(RetailSale().grid) > 0 && core::ConfirmDeleteAllRows()) ResetRetailSale();
                       LoadLastSale();
                     }},
                    {"Leggi ultimo Dettaglio", [] { PasteSaleLines(documents::GetLinesClipboardFileName()); }},
                    {"Salva nello Storico", [] { SaveSaleToHistory(true); }},
                    {"Leggi dallo Storico", [] { ChooseAndReadSale(false); }},
                    {"Salva Vendita in off-line", [] { SaveSaleToHistory(false); }},
                    {"Leggi da Vendite in off-line", [] { ChooseAndReadSale(true); }},
                    {"Scarica Vendite fatte in off-line", [] { ImportOffLineSales(); }},
                    {"Copia tutte le righe su", [] { CopySaleRowsToList(false); }},
                    {"Aggiungi tutte le righe su", [] { CopySaleRowsToList(true); }},
                    {"Incolla da", [] { PasteSaleRowsFromList(); }},
                    {"Importa Dati", [] { ImportSaleRowsFromText(); }},
                    {"Parametri Importa Dati", [] { entry::ShowLineImportParameters(); }}});
  // The off-line and history commands as the settings stand when the menu opens: the retail
  // parameters may change them while the screen is open.
  const auto showArchiveItems = [archiveMenu] {
    for (QAction* a : archiveMenu->actions())
      a->setVisible(SaleArchiveItemShown(a->text(), core::SystemData().OffLineMode, RetailParams().RetailKeepHistory));
  };
  showArchiveItems();
  connect(archiveMenu, &QMenu::aboutToShow, this, showArchiveItems);
  // After the parameters the sale takes their price list again (the rest is shown with the sale).
  add(bar->addMenu(QStringLiteral("Parametri")), {{"Parametri Vendita al Dettaglio", [] {
                                                     ShowRetailParameters(1);
                                                     SalePricing().SalePriceList =
                                                         OpeningPriceList(RetailParams().RetailPriceList);
                                                   }}});
  buildArticleTools(bar);
  // The tool bar: the same commands; "Calc" only on a screen wide enough for it.
  Tools = new QToolBar(this);
  static_cast<QVBoxLayout*>(layout())->addWidget(Tools);
  struct Tool {
    QString caption;
    std::function<void()> action;
    Runs runs = Runs::Shown;
  };
  // The functions defined above are reused so that a button and its menu item do the same thing.
  // "Stampa" and "Analisi" look for their menu item on the click instead, so those items need not
  // exist yet when the bar is built; they run as Itself because the item they trigger carries its
  // own mode.
  const Tool tools[] = {
      {QStringLiteral("Ricerca"), search},
      {QStringLiteral("Rapida"), [this] { QuickSearchAction->trigger(); }},
      {QStringLiteral("Cancella"), deleteRow},
      {QStringLiteral("Azzera"), clearAll, Runs::Posting},
      {QStringLiteral("Tab"), descriptions},
      {QStringLiteral("Calc"), calculator},
      {QStringLiteral("Stampa"), [this] { triggerMenuItem(QStringLiteral("&Stampa")); }, Runs::Itself},
      {QStringLiteral("Analisi"), [this] { triggerMenuItem(QStringLiteral("&Analisi P. Nota")); }, Runs::Itself},
      {QStringLiteral("Costi"), [this] { AnalyseSaleCosts(windowTitle()); }},
      {QStringLiteral("Etc"), [] { PrintSaleLabels(); }},
      {QStringLiteral("D.B."), [this] { EditSaleRowBillOfMaterials(qMax(1, Grid->currentRow() + 1)); }},
  };
  for (const auto& [caption, action, runs] : tools) {
    QAction* tool = Tools->addAction(caption);
    const auto command = action;
    connect(tool, &QAction::triggered, this, [this, command, how = runs] { runCommand(how, command); });
    if (caption == QLatin1String("Rapida")) QuickSearchTool = tool;
    if (caption == QLatin1String("Calc")) CalcTool = tool;
    if (caption == QLatin1String("Costi")) tool->setVisible(SaleCostToolsShown());
    if (caption == QLatin1String("D.B.")) tool->setVisible(core::SystemData().BomInDocuments);
  }
}

// "Calc": left of the quantity the result goes after the cell's text; on the figures the cell's
// text is the calculation and the result replaces it.
void TFormVenDet::useCalculator() {
  // Works in two ways. On a cell of fields 1 to 19 the result is written into the sale and the row
  // recalculated. Elsewhere, such as on the row number or with no current cell, the calculator
  // opens on its own and its result is not used.
  const int column = Grid->currentColumn();
  const int field = fieldOf(column);
  QString result;
  if (Grid->currentRow() < 0 || field < 1 || field > 19) {
    utilities::ShowCalculator(QString(), false, result);
    return;
  }
  const int r = Grid->currentRow() + 1;
  // Missing rows are appended before the reference to the cell is taken, because growing the list
  // can move its contents and leave an earlier reference dangling.
  SaleGrid& grid = RetailSale().grid;
  while (grid.count() < r) grid.rows.append(SaleRow{});
  QString& cell = grid.row(r)[field];
  // This compares screen columns, so which cells count as left of the quantity depends on the
  // column order in use. A field moved to the right of the quantity changes from having the result
  // appended to being replaced by it.
  const bool appended = column < columnOf(kSaleQuantity);
  utilities::ShowCalculator(appended ? QString() : cell, true, result);
  if (result.trimmed().isEmpty()) return;
  // With "Vite" in a text cell and a result of 12 the cell becomes "Vite 12". If the cell was
  // empty the outer trim removes the joining space, leaving "12". An empty result has returned
  // already, so it cannot erase a figure.
  cell = appended ? (cell + QLatin1Char(' ') + result.trimmed()).trimmed() : result.trimmed();
  RecalcSaleRow(grid.row(r));
}

void TFormVenDet::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The comparison is strict: a window 869 wide hides the button and one 870 wide shows it. The
  // "&Calcolatrice" menu item runs the same function and is not affected.
  CalcTool->setVisible(event->size().width() > kCalcToolMinWidth);
  if (sharesInUse_) applyColumnShares();  // the shares of the width the screen has now
}

QWidget* TFormVenDet::buildTotalsPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  LabelImponibile = new QLabel;
  LabelImposta = new QLabel;
  LabelEsente = new QLabel;
  LabelTotale = new QLabel;
  LabelSconto = new QLabel;
  LabelQuantita = new QLabel;
  QFont big = LabelTotale->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  LabelTotale->setFont(big);
  int row = 0;
  for (const auto& [caption, label] : {std::pair<QString, QLabel*>{QStringLiteral("Imponibile"), LabelImponibile},
                                       {QStringLiteral("Imposta"), LabelImposta},
                                       {QStringLiteral("Esente"), LabelEsente},
                                       {QStringLiteral("Sconto"), LabelSconto},
                                       {QStringLiteral("Totale"), LabelTotale}}) {
    auto* captionLabel = new QLabel(caption);
    // The value label carries a pointer to its caption, so refreshTotals can hide the two together
    // without a second set of members. It is stored as a QObject pointer because that is the type
    // it is read back as.
    label->setProperty("caption", QVariant::fromValue(static_cast<QObject*>(captionLabel)));
    grid->addWidget(captionLabel, row, 0);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(120);
    grid->addWidget(label, row++, 1);
  }
  grid->addWidget(LabelQuantita, 0, 2);
  ComboPagamento = new QComboBox;
  ComboPagamento->setToolTip(QStringLiteral("Tipo di pagamento"));
  // The six names stand in the order of the payment index, 0 to 5. showSale limits the index to
  // the same range, so a change in the number of payments has to be made in both places.
  for (int k = 0; k < 6; ++k) ComboPagamento->addItem(core::GetCustomPaymentName(k));
  CheckPagamento = new QCheckBox(QStringLiteral("Pagamento"));
  CheckReso = new QCheckBox(QStringLiteral("Reso Merce"));
  grid->addWidget(CheckPagamento, 1, 2);
  grid->addWidget(ComboPagamento, 1, 3);
  grid->addWidget(CheckReso, 2, 2);
  RemainingCaption = new QLabel(QStringLiteral("Restano"));
  RemainingValue = new QLabel;
  RemainingValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (QLabel* l : {RemainingCaption, RemainingValue}) {
    // Without this the labels would not paint their background, and the colour showRowStock puts
    // into their palette for short stock would not be seen.
    l->setAutoFillBackground(true);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);  // a band, not the row's height
  }
  grid->addWidget(RemainingCaption, 3, 2);
  grid->addWidget(RemainingValue, 3, 3);
  grid->setColumnStretch(4, 1);
  connect(CheckReso, &QCheckBox::toggled, this, [this](bool on) {
    // showSale ticks this box to match the sale. Without the guard that would count as a user's
    // click, replace the reference and call showSale again from inside itself.
    if (filling_) return;
    // Reads the other fields first, so that the showSale below does not put back their old values.
    // The reference just read is then replaced in either case.
    readPages();
    RetailSale().isReturn = on;
    // The return wording is used only when loyalty cards are off. With cards enabled, ticking the
    // box gives the same default reference as clearing it.
    if (on && !core::SystemData().LoyaltyCardsEnabled)
      RetailSale().reference = QStringLiteral("Reso Merce Cliente - ");
    else
      RetailSale().reference = DefaultSaleReference();
    showSale();
  });
  return page;
}

QWidget* TFormVenDet::buildDataPage() {
  auto* page = new QWidget;
  auto* columns = new QHBoxLayout(page);
  auto* left = new QFormLayout;
  auto* right = new QFormLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  ComboRif = new QComboBox;
  // The list offers fixed wordings, but any reference may be typed; readPages takes the text shown
  // and not the chosen entry.
  ComboRif->setEditable(true);
  ComboRif->setMinimumWidth(260);
  address_ = new QLineEdit;
  town_ = new QLineEdit;
  province_ = new QLineEdit;
  postcode_ = new QLineEdit;
  zone_ = new QLineEdit;
  EditCodiceFiscale = new QLineEdit;
  lottery_ = new QLineEdit;
  left->addRow(QStringLiteral("Riferimento"), ComboRif);
  left->addRow(QStringLiteral("Indirizzo"), address_);
  left->addRow(QStringLiteral("Città"), town_);
  left->addRow(QStringLiteral("Provincia"), province_);
  left->addRow(QStringLiteral("CAP"), postcode_);
  left->addRow(QStringLiteral("Zona"), zone_);
  right->addRow(QStringLiteral("Cod.Fiscale/P.IVA"), EditCodiceFiscale);
  right->addRow(QStringLiteral("Codice Lotteria"), lottery_);
  points_ = new QLineEdit;
  addPoints_ = new QCheckBox(QStringLiteral("Agg.Punti"));
  auto* pointsRow = new QHBoxLayout;
  pointsRow->addWidget(points_);
  pointsRow->addWidget(addPoints_);
  PointsCaption = new QLabel(QStringLiteral("Punti "), page);
  right->addRow(PointsCaption, pointsRow);
  PointsLabel = new QLabel(QStringLiteral("Punti: 0"));
  PointsLabel->setCursor(Qt::PointingHandCursor);
  PointsLabel->installEventFilter(this);  // a click: the holder's vouchers, or the card looked up
  right->addRow(QString(), PointsLabel);
  SpinNumero = new QSpinBox;
  SpinNumero->setRange(0, 999999);
  date_ = new core::TypedDateEdit;
  right->addRow(QStringLiteral("N. Vendita"), SpinNumero);
  right->addRow(QStringLiteral("Data"), date_);
  newClient_ = new QCheckBox(QStringLiteral("Nuovo Cliente"));
  insertTime_ = new QCheckBox(QStringLiteral("Inserisci orario"));
  right->addRow(newClient_, insertTime_);
  // "Cod Cliente 1" to "3" show the names of the client category lists; a click edits the list.
  for (int i = 0; i < 3; ++i) {
    categories_[i] = new QLineEdit;
    ClientCategoryCaptions[i] = new QPushButton(masters::GetCategoryListCaption(i), page);
    ClientCategoryCaptions[i]->setFlat(true);
    ClientCategoryCaptions[i]->setToolTip(QStringLiteral("Modifica la tabella"));
    left->addRow(ClientCategoryCaptions[i], categories_[i]);
    connect(ClientCategoryCaptions[i], &QPushButton::clicked, this, [this, i] {
      masters::ShowCategoryEditor(i);
      // The caption is read again after the editor closes, since the name of the list may have
      // changed there.
      ClientCategoryCaptions[i]->setText(masters::GetCategoryListCaption(i));
    });
  }
  auto* store = new QPushButton(QStringLiteral("Memorizza dati default"), page);
  right->addRow(store);
  connect(store, &QPushButton::clicked, this, [this] {
    // The defaults are taken from the sale's state, so what is on the pages has to be read into it
    // first.
    readPages();
    StoreSaleDefaults();
  });
  connect(EditCodiceFiscale, &QLineEdit::editingFinished, this, [this] {
    if (filling_) return;
    readPages();
    FindLoyaltyCardClient(RetailSale().cardCode, true);
    showSale();
  });
  // The reference table, the client searches, the town lookup and "Vis.Buoni".
  auto* referenceRow = new QHBoxLayout;
  auto* referenceTable = new QPushButton(QStringLiteral("Tab"), page);
  referenceTable->setToolTip(QStringLiteral("Tabella dei Riferimenti"));
  referenceRow->addWidget(referenceTable);
  auto* pickClient = new QPushButton(QStringLiteral("Ricerca Cliente"), page);
  referenceRow->addWidget(pickClient);
  PickContactButton = new QPushButton(QStringLiteral("Ricerca nell'archivio personalizzato"), page);
  referenceRow->addWidget(PickContactButton);
  referenceRow->addStretch(1);
  // Row 1 is directly below "Riferimento". The other rows of this column were added earlier, so a
  // plain addRow would put the buttons at the bottom, under the client categories.
  left->insertRow(1, QString(), referenceRow);
  CheckVisBuoni = new QCheckBox(QStringLiteral("Vis.Buoni"), page);
  CheckVisBuoni->setToolTip(QStringLiteral("Visualizza i buoni del cliente quando viene scelto"));
  pointsRow->addWidget(CheckVisBuoni);
  connect(referenceTable, &QPushButton::clicked, this, [this] {
    run([] {
      core::ValueTableRequest request;
      request.title = QStringLiteral("dei Riferimenti");
      request.columnTitle = QStringLiteral("Riferimento");
      request.tableName = QStringLiteral("VendDett");
      // run has already copied the text of the reference box into the sale, so the table opens on
      // what the cashier sees. The result goes into the state, and the showSale that follows puts
      // it in the box.
      QString value = RetailSale().reference;
      core::PickTableValue(request, value);
      RetailSale().reference = value;
    });
  });
  connect(pickClient, &QPushButton::clicked, this, [this] { run([] { PickSaleClient(); }); });
  connect(PickContactButton, &QPushButton::clicked, this, [this] { run([] { PickSaleContact(); }); });
  connect(town_, &QLineEdit::editingFinished, this, [this] {
    // The signal also comes when the field is merely left, so the text is compared with the town
    // in the sale and an unchanged one causes no lookup. When it differs, run stores the new town
    // before the lookup, which keeps the next visit to the field quiet.
    if (filling_ || town_->text().trimmed() == RetailSale().town) return;
    run([] { LookUpSaleTown(false); });
  });
  // This box writes its setting at once and is not part of readPages. When showSale ticks it from
  // the same setting, the value written back is the one just read.
  connect(CheckVisBuoni, &QCheckBox::toggled, this, [](bool on) { core::Customisation().RetailSaleShowVouchers = on; });
  return page;
}

QWidget* TFormVenDet::buildPostingPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  cashBook_ = new QCheckBox(QStringLiteral("I conti di Prima Nota Contabile"));
  moveStock_ = new QCheckBox(QStringLiteral("Il campo Quantità Attuale dell’anagrafica"));
  grid->addWidget(cashBook_, 0, 0, 1, 2);
  grid->addWidget(moveStock_, 0, 2, 1, 2);
  // The order is that of the sale's four posting lines: index 0 is the taxable amount, 1 the tax,
  // 2 the total and 3 the payment. showSale and readPages match them by index alone, so the
  // captions cannot be reordered on their own.
  const QString captions[] = {QStringLiteral("Imponibile"), QStringLiteral("Imposta"), QStringLiteral("Totale"),
                              QStringLiteral("Pagamento")};
  grid->addWidget(new QLabel(QStringLiteral("Conto")), 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Codice")), 1, 2);
  for (int i = 0; i < 4; ++i) {
    postingChecks_[i] = new QCheckBox(captions[i]);
    postingAccounts_[i] = new QSpinBox;
    // A spin box limits what it is given. An account above 99 would be shown as 99 and stored as
    // 99 at the next readPages, so this range has to cover the account numbers in use.
    postingAccounts_[i]->setRange(0, 99);
    postingCodes_[i] = new QLineEdit;
    postingCodes_[i]->setMaximumWidth(100);
    grid->addWidget(postingChecks_[i], 2 + i, 0);
    grid->addWidget(postingAccounts_[i], 2 + i, 1);
    grid->addWidget(postingCodes_[i], 2 + i, 2);
  }
  grid->setColumnStretch(3, 1);
  return page;
}

QWidget* TFormVenDet::buildInfoPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const QString captions[] = {QStringLiteral("Prezzo Listino"), QStringLiteral("Qtà in Mag."),
                              QStringLiteral("Scorta minima "), QStringLiteral("Sconto consigliato"),
                              QStringLiteral("Sconto effettivo")};
  for (int i = 0; i < 5; ++i) {
    infoCaptions_[i] = new QLabel(captions[i], page);
    infoValues_[i] = new QLabel(page);
    infoValues_[i]->setMinimumWidth(120);
    grid->addWidget(infoCaptions_[i], i, 0);
    grid->addWidget(infoValues_[i], i, 1);
  }
  grid->addWidget(new QLabel(QStringLiteral("Prezzi:"), page), 0, 2);
  for (int i = 0; i < 5; ++i) {
    prices_[i] = new QLabel(page);
    prices_[i]->setToolTip(QStringLiteral("Doppio clic: il prezzo nella riga"));
    // Labels have no double-click signal, so the event filter catches it and copies the price into
    // the current row.
    prices_[i]->installEventFilter(this);
    grid->addWidget(prices_[i], i, 3);
  }
  ButtonListino = new QPushButton(page);
  grid->addWidget(ButtonListino, 0, 4);
  connect(ButtonListino, &QPushButton::clicked, this, [this] { run([] { ChooseSalePriceList(RetailSale().grid); }); });
  ButtonAnalisi = new QPushButton(QStringLiteral("Analisi"), page);
  ButtonAnalisi->setToolTip(QStringLiteral("Analisi dei Costi"));
  ButtonAnalisi->setVisible(SaleCostToolsShown());
  grid->addWidget(ButtonAnalisi, 1, 4);
  connect(ButtonAnalisi, &QPushButton::clicked, this, [this] { run([this] { AnalyseSaleCosts(windowTitle()); }); });
  buildInfoFigures(grid);
  return page;
}

// Shows the article of the cursor's row: price, stock, discounts and the five sale prices. It runs
// on each move of the cursor and at the end of showSale, so it must not change the sale. It also
// sets the current article that other commands work on.
void TFormVenDet::refreshInfo() {
  // Every road to the active warehouse (menus, the label) shows its choice here.
  LabelMag->setText(warehouse::GetActiveWarehouseCaption());
  const int list = SalePricing().SalePriceList;
  const bool bands = RetailParams().DocLineDiscountMode == 3;
  ButtonListino->setText(bands ? QStringLiteral("Fascia sconto appl.") : documents::GetPriceListLabel(list, false));
  static const char* const kListCaptions[] = {"Prezzo di Vendita", "Prezzo di Vend.2", "Prezzo di Vend.3",
                                              "Prezzo di Vend.4",  "Prezzo di Vend.5", "",
                                              "Costo Ultimo"};
  // The captions are indexed by price list less one: list 2 gives "Prezzo di Vend.2" and list 7
  // gives "Costo Ultimo". List 6 has an empty caption. Lists outside 1 to 7, and the discount band
  // mode, fall back to the first wording, which also keeps the index inside the table.
  infoCaptions_[0]->setText(bands || list < 1 || list > 7 ? QStringLiteral("Prezzo di Vendita")
                                                          : QString::fromUtf8(kListCaptions[list - 1]));
  const SaleGrid& grid = RetailSale().grid;
  const int r = SaleArticleRow(grid, Grid->currentRow() + 1, fieldOf(Grid->currentColumn()) == kSaleCode);
  const QString code = r >= 1 && r <= grid.count() ? grid.row(r)[kSaleCode].trimmed() : QString();
  storage::PuntElem article = code.isEmpty() ? nullptr : SaleArticles().findByCode(code);
  // This must come before the figures are read, because ArticleField is given no article and works
  // from the current one. It is called with null as well, so a row without an article does not
  // leave the previous row's article current.
  masters::SetCurrentArticle(article);
  for (QLabel* l : infoValues_) l->clear();
  for (QLabel* l : prices_) l->clear();
  refreshArticleTools(r, article != nullptr);
  if (article == nullptr) {
    // Still called without an article: it clears the marks of the row left behind and gives the
    // warning for a code that was typed but not found.
    showRowStock(r, code, false);
    return;
  }
  bool fromTable = false;
  infoValues_[0]->setText(SaleLinePrice(grid.row(r)[kSaleQuantity], false, &fromTable) +
                          (fromTable ? QStringLiteral(" (Tab)") : QString()));
  infoValues_[1]->setText(
      masters::ArticleField(storage::kArtCurrentQuantity).trimmed() +
      (documents::ManagesCommittedQuantity() ? warehouse::FormatAvailableQuantityNote() : QString()));
  infoValues_[2]->setText(masters::ArticleField(storage::kArtMinimumStock).trimmed());
  infoValues_[3]->setText(masters::ArticleField(kArtSalesDiscounts).trimmed());
  infoValues_[4]->setText(grid.row(r)[kSaleDiscount]);
  // The five prices are consecutive article fields from kArtPrice1 on, so label 0 shows the first
  // price and label 4 the fifth.
  for (int i = 0; i < 5; ++i) prices_[i]->setText(masters::ArticleField(kArtPrice1 + i).trimmed());
  // A first price left blank for a quantity table: the table prices the row.
  if (prices_[0]->text().isEmpty() && fromTable) prices_[0]->setText(QStringLiteral("Tab x Q.tà"));
  // Has to stay after the values are set. When the stock is low it adds an arrow to the text of
  // the minimum stock label, which a later setText would wipe out.
  showRowStock(r, code, true);
}

// The stock the row leaves, with its warnings: too little stock ("2") or below the minimum ("1")
// coloured and marked; a code missing from the archive warned of once for the row it is on.
void TFormVenDet::showRowStock(int r, const QString& code, bool found) {
  static const QColor kShort(255, 128, 128);
  static const QColor kUnderMinimum(192, 225, 237);
  // The colours and the remaining quantity are cleared before any of the returns below, so a row
  // with nothing to report does not inherit the marks of the row shown before.
  for (QLabel* l : {RemainingCaption, RemainingValue, infoCaptions_[2], infoValues_[2]}) l->setPalette(QPalette());
  RemainingCaption->setVisible(false);
  RemainingValue->clear();
  RemainingValue->setVisible(false);
  const SaleGrid& grid = RetailSale().grid;
  if (r < 1 || r > grid.count() || code.isEmpty()) {
    // Leaving for an empty row forgets the last warning, so going back to the row with the missing
    // code gives it again.
    missingWarnedFor_.clear();
    return;
  }
  const SaleRow& row = grid.row(r);
  // Row and code together identify a warning, for example "3|ABC". The screen refreshes often
  // while the cursor stays put, and the key keeps the message from being repeated; the same
  // missing code on row 4 makes a new key and is reported there.
  const QString warnedKey = QString::number(r) + QLatin1Char('|') + code;
  if (!found) {
    if (missingWarnedFor_ != warnedKey) documents::WarnArticleNotInMasterFile(code, row[kSaleDescription].trimmed());
    missingWarnedFor_ = warnedKey;
    return;
  }
  missingWarnedFor_.clear();
  const SaleRowStock stock = SaleRowStockOf(grid, r, RetailSale().isReturn);
  if (!stock.shown) return;
  RemainingCaption->setVisible(true);
  RemainingValue->setVisible(true);
  RemainingValue->setText(core::FormatNumber(core::SystemData().QuantityFormat, false, stock.remaining).trimmed());
  // Both labels get the colour and the value gets the arrow. Since the arrow is appended to the
  // existing text, this must run at most once for a freshly set value.
  auto mark = [](QLabel* caption, QLabel* value, const QColor& colour) {
    for (QLabel* l : {caption, value}) {
      QPalette palette = l->palette();
      palette.setColor(QPalette::Window, colour);
      l->setPalette(palette);
    }
    value->setText(value->text() + QStringLiteral(" <=== "));
  };
  // The two checks are independent. A row can be short of stock and below its minimum at once, and
  // then both pairs of labels are marked.
  if (stock.notAvailable) {
    documents::WarnQuantityNotAvailable(code + QLatin1Char(' ') + row[kSaleDescription].trimmed());
    mark(RemainingCaption, RemainingValue, kShort);
  }
  if (stock.underMinimum) mark(infoCaptions_[2], infoValues_[2], kUnderMinimum);
}

// Serves several kinds of widget that have no signal for what is needed. Returning true stops the
// event there; the help on entering an option box does not return, so the box still gets its Enter
// event and draws itself as usual.
bool TFormVenDet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PointsLabel && event->type() == QEvent::MouseButtonRelease) {
    run([] { ShowCardHolderPoints(); });
    return true;
  }
  if (articleToolClicked(watched, event)) return true;
  if (event->type() == QEvent::Enter && watched->property("helpNumber").isValid())
    core::LoadFormPageHelpPanel(*HelpPanel->document(), true, objectName(), watched->property("helpNumber").toInt());
  if (event->type() == QEvent::MouseButtonDblClick)
    for (int i = 0; i < 5; ++i)
      if (watched == prices_[i] && Grid->currentRow() >= 0 && !prices_[i]->text().isEmpty() &&
          prices_[i]->text() != QStringLiteral("Tab x Q.tà")) {
        const int r = Grid->currentRow() + 1;
        SaleGrid& grid = RetailSale().grid;
        // The price is put only into a row that has data. On a spare row the double click is taken
        // and nothing is changed.
        if (r > grid.count()) return true;
        // The price is taken as displayed and the row is recalculated before the redraw. The text
        // shown in place of a blank first price was excluded above, because it is a note and not a
        // number.
        grid.row(r)[kSalePrice] = prices_[i]->text();
        RecalcSaleRow(grid.row(r));
        showSale();
        return true;
      }
  return QDialog::eventFilter(watched, event);
}

void TFormVenDet::readyForCode() {
  // No editor is opened ahead: one left open would write its empty text over what a command puts
  // into the cell; the first key opens it, and goes into it.
  Grid->setCurrentIndex(Grid->model()->index(UsedSaleRows(RetailSale().grid), columnOf(kSaleCode)));
  Grid->setFocus();
}

// For commands after which the cashier starts on the next article. The cursor is placed after run,
// because the used rows are known only once the command has finished.
void TFormVenDet::runPosting(const std::function<void()>& posting) {
  run(posting);
  readyForCode();
}

void TFormVenDet::runCommand(Runs runs, const std::function<void()>& command) {
  switch (runs) {
    case Runs::Shown: run(command); break;
    case Runs::Posting: runPosting(command); break;
    case Runs::Itself: command(); break;
  }
}

// Sends the receipt with two protections against a second one. The flag turns away a call that
// arrives while the first is still running, and disabling the commands takes care of taps that are
// waiting in the event queue.
void TFormVenDet::runReceipt(bool fromTouch) {
  if (sendingReceipt_) return;
  sendingReceipt_ = true;
  // The list holds both push buttons and menu actions, whose only common base is QObject, so they
  // are switched through the "enabled" property that both classes have.
  for (QObject* command : ReceiptCommands) command->setProperty("enabled", false);
  runPosting([fromTouch] { PrintRetailReceipt(fromTouch); });
  // The taps made while the register was being written reach the disabled commands now, so none
  // of them sends the receipt again.
  QCoreApplication::processEvents();
  for (QObject* command : ReceiptCommands) command->setProperty("enabled", true);
  sendingReceipt_ = false;
}

void TFormVenDet::enterPressed() {
  // The cell's rules have run (a cell typed is written as Enter closes it).
  const RetailParameters& p = RetailParams();
  // The row is passed counted from 1 and the columns are screen columns, as is the key column.
  // articlePutByCode_ says whether the last entry brought in an article. If no target comes back
  // the cursor stays where it is.
  const std::optional<SaleCell> to = SaleEnterMove({.row = Grid->currentRow() + 1,
                                                    .column = Grid->currentColumn(),
                                                    .keyColumn = p.TypeUpToColumn,
                                                    .custom = p.CustomColumnOrder,
                                                    .layout = p.ColumnOrder,
                                                    .articlePutByCode = articlePutByCode_,
                                                    .typeDescription = p.TypeDescription});
  if (to) Grid->setCurrentCell(to->row - 1, to->column);
}

QWidget* TFormVenDet::buildKeypadPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const QString keys[] = {QStringLiteral("7"), QStringLiteral("8"),   QStringLiteral("9"), QStringLiteral("/"),
                          QStringLiteral("4"), QStringLiteral("5"),   QStringLiteral("6"), QStringLiteral("*"),
                          QStringLiteral("1"), QStringLiteral("2"),   QStringLiteral("3"), QStringLiteral("-"),
                          QStringLiteral("0"), QStringLiteral("000"), QStringLiteral(","), QStringLiteral("+")};
  for (int i = 0; i < 16; ++i) {
    auto* b = new QPushButton(keys[i], page);
    b->setMinimumSize(60, 36);
    // The sixteen keys fill a square four by four, row by row. Index 6, the key "6", gives row 1
    // and column 2.
    grid->addWidget(b, i / 4, i % 4);
    const QString key = keys[i];
    connect(b, &QPushButton::clicked, this, [this, key] { keypad(key); });
  }
  auto* back = new QPushButton(QStringLiteral("Cancella l’ultimo carattere"), page);
  auto* clear = new QPushButton(QStringLiteral("Cancella il dato nella cella attiva"), page);
  auto* enter = new QPushButton(QStringLiteral("Invio"), page);
  grid->addWidget(back, 0, 4);
  grid->addWidget(clear, 1, 4);
  grid->addWidget(enter, 2, 4, 2, 1);
  grid->setColumnStretch(5, 1);
  connect(back, &QPushButton::clicked, this, [this] { keypadEdit([](QString& text) { text.chop(1); }); });
  connect(clear, &QPushButton::clicked, this, [this] { keypadEdit([](QString& text) { text.clear(); }); });
  connect(enter, &QPushButton::clicked, this, [this] { touchEnter(); });
  // Moving to another cell makes the next key start a new value, as if the cell had just been
  // opened for typing.
  connect(Grid, &QTableWidget::currentCellChanged, this, [this] { keypadFresh_ = true; });
  return page;
}

void TFormVenDet::keypad(const QString& key) {
  // The first key after entering a cell other than the description replaces it; later keys append.
  const bool replace = keypadFresh_ && fieldOf(Grid->currentColumn()) != kSaleDescription;
  keypadEdit([&](QString& text) { text = replace ? key : text + key; });
}

// The one path for the keypad's changes to a cell. The new text is written into the grid item,
// which starts the same rules as typing does, so the keypad needs no rules of its own. Column 0 is
// left alone, as it holds the row number.
void TFormVenDet::keypadEdit(const std::function<void(QString&)>& edit) {
  const int row = Grid->currentRow();
  const int column = Grid->currentColumn();
  if (row < 0 || column < 1) return;
  QTableWidgetItem* item = Grid->item(row, column);
  QString text = item ? item->text() : QString();
  edit(text);
  keypadFresh_ = false;
  if (item)
    item->setText(text);  // the cell's edit rules run
  else
    Grid->setItem(row, column, new QTableWidgetItem(text));
  Grid->setCurrentCell(row, column);
  // Cleared a second time because a change of the current cell during the steps above would have
  // set it again, and the next key would then replace the number being entered.
  keypadFresh_ = false;
}

// The option boxes work directly on the settings: a tick is stored at once and is not part of
// readPages or showSale.
QWidget* TFormVenDet::buildOptionsPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  core::CustomisationState& c = core::Customisation();
  // Each box with its name and the number of its side help (the numbers the line editor gives
  // its boxes of the same meaning; 5 to 7 are the sale's own).
  struct Option {
    const char* name;
    int help;
    const char* caption;
    bool* value;
  };
  const auto box = [this, page](const char* name, int help, const QString& caption) {
    auto* b = new QCheckBox(caption, page);
    b->setObjectName(QLatin1String(name));
    // eventFilter reads this number when the mouse enters the box and loads the matching text into
    // the help panel. A widget without the property shows no help.
    b->setProperty("helpNumber", help);
    b->installEventFilter(this);
    return b;
  };
  // A box that shows and sets its option.
  const auto optionBox = [this, &box](const Option& o) {
    QCheckBox* b = box(o.name, o.help, QString::fromUtf8(o.caption));
    // Set before the signal is connected, so showing the stored value does not count as a change.
    b->setChecked(*o.value);
    // The pointer goes straight into the customisation state and is kept for as long as the box
    // lives, so that state has to remain the same object while the window is open.
    bool* target = o.value;
    connect(b, &QCheckBox::toggled, this, [target](bool on) { *target = on; });
    return b;
  };
  const Option options[] = {
      {"CheckBox_RicParz", 1, "Consenti la ricerca con parte del codice articolo", &c.RetailSaleSearchPartOfCode},
      {"CheckBox_RicDesc", 2, "Consenti la ricerca con parte della descrizione ", &c.RetailSaleSearchPartOfDescription},
      {"CheckBox_InsNvo", 8, "Inserisci un nuovo articolo se il codice digitato non esiste",
       &c.RetailSaleInsertNewArticle},
      {"CheckBox_Sost", 4, "Nella sostituzione di un art. aggiorna Q.tà e Sc%", &c.RetailSaleReplaceUpdatesQuantity},
      {"CheckBox_AggMag", 5, "Aggiorna il Magazzino durante la stampa", &c.RetailSaleUpdateStockWhilePrinting},
      {"CheckBox_StCli", 6, "St. dati cliente", &c.RetailSalePrintClientData},
      {"CheckBox_StMod", 7, "St. su modulo", &c.RetailSalePrintOnForm},
  };
  int row = 0;
  for (const Option& o : options) {
    // Fills downwards, four boxes to a column: the first four options take column 0, and the
    // fifth, index 4, goes to row 0 of column 1. Grid rows from 4 on are left for the wide lines
    // added below.
    grid->addWidget(optionBox(o), row % 4, row / 4);
    ++row;
  }
  // The amount-edit rule: none, the price, or the discount (chained with "10+5...").
  constexpr int kAmountHelp = 13, kPresetHelp = 9, kInStockHelp = 3;
  auto* amountRow = new QHBoxLayout;
  amountRow->addWidget(new QLabel(QStringLiteral("Quando si modifica l'importo ricalcolare ... "), page));
  QCheckBox* price = box("CheckBox_ModImpPr", kAmountHelp, QStringLiteral("il Prezzo"));
  QCheckBox* discount = box("CheckBox_ModImpSc", kAmountHelp, QStringLiteral("lo Sconto"));
  QCheckBox* chained = box("CheckBox_ModImpSc2", kAmountHelp, QStringLiteral("10+5..."));
  for (QCheckBox* b : {price, discount, chained}) amountRow->addWidget(b);
  amountRow->addStretch(1);
  grid->addLayout(amountRow, 4, 0, 1, 2);
  const int rule = SalePricing().AmountEditRule;
  // The rule is a number: 0 recalculates neither, 2 the price, 3 the discount and 1 the discount
  // in chained form. Rule 1 therefore ticks both "lo Sconto" and "10+5...". The boxes are set
  // before they are connected, so this does not write the rule back.
  price->setChecked(rule == 2);
  discount->setChecked(rule == 1 || rule == 3);
  chained->setChecked(rule == 1);
  auto apply = [price, discount, chained] {
    // The price is tested first, then the discount; the chained box counts only together with the
    // discount. Ticked alone it still gives 0.
    SalePricing().AmountEditRule = price->isChecked() ? 2 : discount->isChecked() ? (chained->isChecked() ? 1 : 3) : 0;
  };
  // Price and discount exclude each other. Going from price to discount, the new tick clears the
  // price box, whose own handler runs with false, clears nothing further and stores 3 if the
  // chained box is off; then this side stores the same rule again. The exchange stops because a
  // box acts on the other only when switched on.
  connect(price, &QCheckBox::toggled, this, [discount, apply](bool on) {
    if (on) discount->setChecked(false);
    apply();
  });
  connect(discount, &QCheckBox::toggled, this, [price, apply](bool on) {
    if (on) price->setChecked(false);
    apply();
  });
  connect(chained, &QCheckBox::toggled, this, apply);
  // The typed code's presets and the in-stock search.
  auto* presetRow = new QHBoxLayout;
  const Option presets[] = {{"CheckBox_RipCod", kPresetHelp, "Riporta su cod...", &c.RetailSaleCopyToCode},
                            {"CheckBox_RipArt", kPresetHelp, "articolo", &c.RetailSaleSearchArticle},
                            {"CheckBox_RipBar", kPresetHelp, "a barre", &c.RetailSaleSearchBarcode},
                            {"CheckBox_RipForn", kPresetHelp, "fornitore", &c.RetailSaleSearchSupplier}};
  for (const Option& o : presets) presetRow->addWidget(optionBox(o));
  presetRow->addStretch(1);
  grid->addLayout(presetRow, 5, 0, 1, 2);
  grid->addWidget(
      optionBox({"CheckBox_RicQm0", kInStockHelp, "Ricerca solo gli articoli con quantità > 0", &c.SearchOnlyInStock}),
      6, 0, 1, 2);
  HelpPanel = new QTextBrowser(page);
  HelpPanel->setMinimumWidth(220);
  grid->addWidget(HelpPanel, 0, 2, 8, 1);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(7, 1);
  return page;
}

// Turns a screen column into the field it shows. The parameters are read on each call, so a
// changed column order takes effect at once; a column number must not be kept across such a
// change. Numbers outside 1 to 19, including 0 and -1, come back unchanged.
int TFormVenDet::fieldOf(int column) const {
  const RetailParameters& p = RetailParams();
  return column >= 1 && column <= 19 ? SaleFieldOfColumn(column, p.CustomColumnOrder, p.ColumnOrder) : column;
}

// The way back from fieldOf, with the same range, used wherever code knows the field and needs its
// place on screen.
int TFormVenDet::columnOf(int field) const {
  const RetailParameters& p = RetailParams();
  return field >= 1 && field <= 19 ? SaleColumnOfField(field, p.CustomColumnOrder, p.ColumnOrder) : field;
}

// Draws one grid row from the sale, or blanks it if it lies below the last one. Here r counts from
// 0 and the sale from 1. Setting text reports a cell change, so the caller must have filling_ set,
// as showSale and cellEdited do.
void TFormVenDet::writeRow(int r) {
  const SaleGrid& grid = RetailSale().grid;
  // A row whose code is not in the archive reads "New" in place of its number.
  const bool isNew = r < grid.count() && SaleRowShowsNew(grid.row(r + 1));
  Grid->setItem(r, 0, new QTableWidgetItem(isNew ? QStringLiteral("New") : QString::number(r + 1)));
  // The number cell is enabled but cannot be edited or selected, so it takes no typing.
  Grid->item(r, 0)->setFlags(Qt::ItemIsEnabled);
  if (isNew)
    Grid->setColumnWidth(
        0, qMax(Grid->columnWidth(0), qMin(300, Grid->fontMetrics().horizontalAdvance(QStringLiteral("New")) + 15)));
  // The colours are the painter's (SaleCellLookOf); the alignment is the cell's.
  const QString flag = r < grid.count() ? grid.row(r + 1)[kSaleFlag] : QString();
  const bool mayShowCosts = RetailSale().mayShowCosts;
  for (int field = 1; field < kGridColumns; ++field) {
    // The cells' items are kept: a cell just typed into still has its editor on it.
    QTableWidgetItem* item = Grid->item(r, columnOf(field));
    if (item == nullptr) {
      item = new QTableWidgetItem;
      Grid->setItem(r, columnOf(field), item);
    }
    const SaleCellLook look = SaleCellLookOf(r + 1, field, flag, mayShowCosts);
    item->setTextAlignment(look.rightAligned ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    item->setText(r < grid.count() ? grid.row(r + 1)[field] : QString());
  }
}

// Copies the whole sale into the widgets, the counterpart of readPages. Page text that has not
// been read beforehand is overwritten, which is why run reads first. A field added to the pages
// needs a line in both methods, or the next redraw puts its old value back.
void TFormVenDet::showSale() {
  // Stays set until the widgets are filled, so that the changes made here are not taken for the
  // cashier's input by the cell, return and other handlers that test it.
  filling_ = true;
  const RetailSaleState& s = RetailSale();
  QStringList headers{QString()};
  // The key column's title is marked: Enter goes on to the next row from there.
  for (int column = 1; column <= 19; ++column)
    headers << (fieldOf(column) == kSaleCost && !s.mayShowCosts
                    ? QString()  // the cost's title only for who may see costs
                    : (column == RetailParams().TypeUpToColumn ? QStringLiteral("*") : QString()) +
                          RetailColumnName(QChar(QLatin1Char('A').unicode() + fieldOf(column) - 1)));
  headers << QStringLiteral("Copia") << QString() << QString();
  Grid->setHorizontalHeaderLabels(headers);
  Grid->setRowCount(s.grid.count() + kSpareRows);
  for (int r = 0; r < Grid->rowCount(); ++r) writeRow(r);
  ComboRif->clear();
  if (s.saleOperator > 0)
    ComboRif->addItem(QStringLiteral("Vendita al Dettaglio Utente: ") +
                      RetailServices().RetailOperatorNames[s.saleOperator]);
  ComboRif->addItems(
      {QStringLiteral("Vendita al Dettaglio"), QStringLiteral("Scarico Merce"), QStringLiteral("Reso Merce Cliente")});
  // Must follow the items: a combo box that gets its first item selects it and puts its text in
  // the edit field, which would replace the sale's own reference.
  ComboRif->setEditText(s.reference.isEmpty() ? SaleCaption() : s.reference);
  address_->setText(s.address);
  town_->setText(s.town);
  province_->setText(s.province);
  postcode_->setText(s.postcode);
  zone_->setText(s.zone);
  EditCodiceFiscale->setText(s.cardCode);
  lottery_->setText(s.lotteryCode);
  points_->setText(s.pointsText);
  addPoints_->setChecked(s.addPoints);
  const bool loyalty = core::SystemData().LoyaltyCardsEnabled;
  points_->setVisible(loyalty);
  PointsCaption->setVisible(loyalty);
  PointsLabel->setVisible(loyalty);
  PointsLabel->setText(SalePointsText(s.pointsText));
  addPoints_->setVisible(loyalty && !s.cardCode.isEmpty());
  lottery_->setEnabled(LotteryBoxVisible());
  CheckVisBuoni->setVisible(loyalty);
  CheckVisBuoni->setChecked(core::Customisation().RetailSaleShowVouchers);
  PickContactButton->setVisible(core::IsCustomArchivesEnabled());
  newClient_->setChecked(s.newClient);
  insertTime_->setChecked(s.insertTime);
  SpinNumero->setValue(s.saleNumber);
  date_->setDate(s.saleDate);
  for (int i = 0; i < 3; ++i) categories_[i]->setText(s.clientCategories[i]);
  cashBook_->setChecked(s.cashBookPostings);
  moveStock_->setChecked(s.moveStock);
  for (int i = 0; i < 4; ++i) {
    postingChecks_[i]->setChecked(s.postingLines[i].checked);
    postingAccounts_[i]->setValue(s.postingLines[i].account);
    postingCodes_[i]->setText(s.postingLines[i].code);
  }
  // readPages stores -1 when the payment box is not in use, and that is shown as the first
  // payment. The upper limit matches the six names the box was given.
  ComboPagamento->setCurrentIndex(qBound(0, s.paymentIndex, 5));
  ComboPagamento->setVisible(RetailParams().RetailPaymentPosting);
  CheckPagamento->setVisible(RetailParams().RetailPaymentPosting);
  CheckPagamento->setChecked(s.paymentFlag);
  CheckReso->setChecked(s.isReturn);
  // The return's banner takes its room from the grid's least height (before it shows, which lays
  // the window out at once), so the window never grows past the screen for it.
  const int banner = LabelReso->sizeHint().height() + layout()->spacing();
  Grid->setMinimumHeight(kGridLeastHeight - (s.isReturn ? banner : 0));
  LabelReso->setVisible(s.isReturn);
  setWindowTitle(QStringLiteral(" > > >  ") + (s.reference.isEmpty() ? SaleCaption() : s.reference));
  filling_ = false;
  refreshTotals();
  refreshInfo();
}

// Copies the page fields into the sale. The grid is not read here, because its cells reach the
// sale through cellEdited as they are typed, or through readGrid after a paste or a column edit.
void TFormVenDet::readPages() {
  RetailSaleState& s = RetailSale();
  s.reference = ComboRif->currentText().trimmed();
  // An emptied reference gets the plain wording, so the sale leaves this method with one.
  if (s.reference.isEmpty()) s.reference = QStringLiteral("Vendita al Dettaglio");
  s.address = address_->text().trimmed();
  s.town = town_->text().trimmed();
  s.province = province_->text().trimmed();
  s.postcode = postcode_->text().trimmed();
  s.zone = zone_->text().trimmed();
  s.cardCode = EditCodiceFiscale->text().trimmed();
  s.lotteryCode = lottery_->text().trimmed();
  s.pointsText = points_->text().trimmed();
  s.addPoints = addPoints_->isChecked();
  s.newClient = newClient_->isChecked();
  s.insertTime = insertTime_->isChecked();
  s.saleNumber = SpinNumero->value();
  TakeShownSaleDate(date_->date());
  for (int i = 0; i < 3; ++i) s.clientCategories[i] = categories_[i]->text().trimmed();
  s.cashBookPostings = cashBook_->isChecked();
  s.moveStock = moveStock_->isChecked();
  for (int i = 0; i < 4; ++i)
    s.postingLines[i] = {postingChecks_[i]->isChecked(), postingAccounts_[i]->value(),
                         postingCodes_[i]->text().trimmed()};
  // isHidden tells whether the box was switched off by the parameters. isVisible alone would not
  // do, as it is also false when another page is in front, and the chosen payment would then be
  // lost.
  s.paymentIndex = ComboPagamento->isVisible() || !ComboPagamento->isHidden() ? ComboPagamento->currentIndex() : -1;
  s.paymentFlag = CheckPagamento->isChecked();
  s.isReturn = CheckReso->isChecked();
  // The receipt keeps its own copy of the return flag, so it is brought into line whenever the
  // pages are read.
  ReceiptState().SaleIsReturn = s.isReturn;
}

void TFormVenDet::refreshTotals() {
  const RetailSaleState& s = RetailSale();
  // The totals are worked out anew from the rows on each call and are not stored, so they cannot
  // lag behind a change to the grid once showSale has run.
  const SaleTotals t = ComputeSaleTotals(s.grid, s.isReturn);
  const int code = core::SystemData().TotalsFormat;
  LabelImponibile->setText(core::FormatNumber(code, false, t.taxable));
  LabelImposta->setText(core::FormatNumber(code, false, t.tax));
  LabelEsente->setText(core::FormatNumber(code, true, t.exempt));
  LabelSconto->setText(core::FormatNumber(code, true, t.discount));
  LabelTotale->setText(core::FormatNumber(code, false, t.total));
  LabelQuantita->setText(QStringLiteral("Qtà = ") +
                         core::FormatNumber(core::SystemData().QuantityFormat, false, t.quantity));
  // "Esente" only when there is an exempt amount, "Sconto" only when a discount was given.
  for (const auto& [label, shown] :
       {std::pair<QLabel*, bool>{LabelEsente, t.exempt != 0}, {LabelSconto, t.discount != 0}}) {
    label->setVisible(shown);
    if (auto* caption = qobject_cast<QLabel*>(label->property("caption").value<QObject*>())) caption->setVisible(shown);
  }
  refreshTouch();
}

// Applies the rules of one typed cell. It reads the pages, makes sure the row exists, stores the
// text, lets the field's own rule check and recalculate it, then refreshes the row's flag and
// redraws the sale. It runs after the cell's editor has closed.
void TFormVenDet::cellEdited(int gridRow, int column) {
  const int field = fieldOf(column);
  // The row number and the two untitled columns at the end have no rules. Field 20, "Copia", is
  // let through and ends in the default case.
  if (field < 1 || field > 20) return;
  // The pages as the cashier left them, before the rules: a loyalty card read into the code cell
  // fills the customer's data, which the screen then shows.
  readPages();
  SaleGrid& grid = RetailSale().grid;
  const int r = gridRow + 1;
  while (grid.count() < r) grid.rows.append(SaleRow{});
  SaleRow& row = grid.row(r);
  QString text = Grid->item(gridRow, column) ? Grid->item(gridRow, column)->text() : QString();
  const core::SystemDataState& s = core::SystemData();
  // A lone "+" takes the value of the same field from the row above: on row 3 it copies row 2. The
  // first row has nothing above it, so there the sign is treated like other typed text.
  const bool copied = text.trimmed() == QLatin1String("+") && r >= 2;
  if (copied) text = grid.row(r - 1)[field];
  // Kept so that input which is refused can fall back on it: the discount is restored directly,
  // and the number and VAT checks receive it as the earlier value.
  const QString before = row[field];
  bool put = false;  // articles came in through the code or the description search
  // A code starts a lookup only on a row without a description. On a row already described the
  // code is simply replaced, and the description, price and quantity stay.
  if (field == kSaleCode && row[kSaleDescription].trimmed().isEmpty()) {
    put = enterCode(r, text.trimmed());
  } else {
    row[field] = text.trimmed();
  }
  switch (field) {
    case kSaleDiscount:
      // A term that is no number, or a discount above 100 (the line would turn negative): said
      // once, the cell keeps its discount.
      if (const QString error = documents::DiscountTextError(row[kSaleDescription], row[field]); !error.isEmpty()) {
        core::ShowError(error);
        row[field] = before;
      }
      RecalcSaleRow(row);
      break;
    case kSaleCost:
      // A typed cost is plain; the row above's cell is already as the cell keeps it.
      if (!copied) row[field] = TypedSaleCostCell(text);
      RecalcSaleRow(row);
      break;
    case kSaleCode: break;
    case kSaleDescription:
      // A typed description searches for articles only while the row has no code. Once there is
      // one, the text is a free change to that article's wording.
      if (row[kSaleCode].trimmed().isEmpty()) put = SearchSaleDescription(r, row[kSaleDescription]) > 0;
      break;
    case kSaleQuantity:
      row[field] = TypedSaleNumber(EnteredQuantity(text, r, r >= 2 ? grid.row(r - 1)[field] : QString()), before,
                                   s.QuantityFormat);
      // In this mode the discount follows the quantity and replaces the one in the row. It is set
      // before the row is priced, so that the recalculation takes it into account.
      if (RetailParams().DocLineDiscountMode == 4)
        row[kSaleDiscount] = QuantityDiscount(core::TextToFloatDef0(row[field], s.QuantityFormat));
      // The quantity table is tried first. The ordinary recalculation runs only when the table did
      // not price the row.
      if (!RepriceFromQuantityTable(row)) RecalcSaleRow(row);
      break;
    case kSalePrice:
      row[field] = TypedSaleNumber(row[field], before, s.SalePriceFormat);
      RecalcSaleRow(row);
      break;
    // The amount is a result, so a typed one has to be worked back into another figure. Which one
    // depends on the rule chosen on the "Parametri" page, where 2 stands for the price and 0 for
    // neither price nor discount.
    case kSaleAmount: RecalcFromAmount(row, SalePricing().AmountEditRule); break;
    case kSaleVat:
      row[field] = TypedSaleVat(row[field], before);
      RecalcSaleRow(row);
      break;
    case kSaleKind:
    case kSaleCategory1:
    case kSaleCategory2:
    case kSaleCategory3:
      row[field] = TypedSaleCategory(field, row[field]);
      RecalcSaleRow(row);
      break;
    case kSaleUnit: row[field] = storage::ApplyUnitCaseRule(row[field]); break;
    default:
      // The six extra fields are consecutive and matched to their formats by distance, so the
      // third of them uses format 2. A format above 0 makes the field a number; otherwise the text
      // stays as typed. An empty cell is left empty and is not turned into a zero.
      if (field >= kSaleExtra1 && field < kSaleExtra1 + 6)
        if (const int code = RetailParams().ExtraColumnFormats[std::size_t(field - kSaleExtra1)];
            code > 0 && !row[field].isEmpty())
          row[field] = TypedSaleNumber(row[field], before, code);
      RecalcSaleRow(row);
      break;
  }
  // Remembered for the Enter that follows the edit, which can then go to a different cell than
  // after plain typing.
  articlePutByCode_ = put;
  // A loyalty card read into the code cell: its holder's data, shown unless a touch page is in use.
  if (field == kSaleCode && cardTaken_) showDataPage();
  // Done after the rules and before drawing, because both the row header and the colours are taken
  // from the row as it stands at that moment.
  RefreshSaleRowFlag(grid, r, RetailSale().isReturn);
  filling_ = true;
  writeRow(gridRow);
  filling_ = false;
  showSale();
}

// A code typed on a row without description: the lookup sees the row as it was before the
// typing, so an empty row takes the article's quantity, price, VAT and unit. A code that finds
// no article stays in the cell as typed, and the row still counts as empty for the next code.
bool TFormVenDet::enterCode(int r, const QString& typed) {
  // Returns true only if an article came in. An unknown "ABC" stays in the cell and gives false. A
  // loyalty card empties the code cell, which sets cardTaken_ and also gives false, so the caller
  // shows the customer's data instead.
  SaleRow& row = RetailSale().grid.row(r);
  // On a row flagged "3" the earlier code is removed before the lookup, so the row is seen as
  // having none and can be filled like a new one.
  if (row[kSaleFlag] == QLatin1String("3")) row[kSaleCode].clear();
  // A loyalty card found empties the code cell: no article came in.
  cardTaken_ = false;
  if (EnterSaleCode(r, typed)) {
    cardTaken_ = RetailSale().grid.row(r)[kSaleCode].trimmed().isEmpty();
    return !cardTaken_;
  }
  RetailSale().grid.row(r)[kSaleCode] = typed;
  return false;
}

// Takes the whole grid back into the sale after cells were changed in bulk. It looks for the last
// row with text in columns 1 to 20, adds the missing rows and then copies the cells through
// fieldOf. If the sale has 5 rows and the paste reached the eighth, three are added. Rows emptied
// in the grid remain as blank rows.
void TFormVenDet::readGrid() {
  SaleGrid& grid = RetailSale().grid;
  int last = 0;
  for (int r = 0; r < Grid->rowCount(); ++r)
    for (int column = 1; column <= 20; ++column)
      if (Grid->item(r, column) && !Grid->item(r, column)->text().trimmed().isEmpty()) last = r + 1;
  while (grid.count() < last) grid.rows.append(SaleRow{});
  for (int r = 1; r <= grid.count(); ++r)
    for (int column = 1; column <= 20; ++column) {
      const QTableWidgetItem* item = Grid->item(r - 1, column);
      grid.row(r)[fieldOf(column)] = item ? item->text().trimmed() : QString();
    }
  // Recalculation waits until the cells have all been copied, since a row's figures depend on
  // several columns and would otherwise be worked out from a mixture of old and new values.
  for (SaleRow& row : grid.rows) RecalcSaleRow(row);
}

// The order is fixed: read the pages so the final redraw keeps them, change the cells with the
// edit rules held back, take the grid into the sale, draw. With filling_ clear, each pasted cell
// would start cellEdited and a redraw in the middle of the paste.
void TFormVenDet::pasteIntoGrid(const std::function<void()>& paste) {
  readPages();
  filling_ = true;  // the pasted cells are read back together
  paste();
  filling_ = false;
  readGrid();
  showSale();
}

void TFormVenDet::pasteRows(bool append) {
  // The first pasted row is worked out before the paste, while the last filled row is still the
  // old one. It tells HidePastedCosts where the new rows begin, so that appending leaves the
  // earlier rows out of it.
  const int first = append ? core::FindLastFilledGridRow(*Grid->model(), 1, -1) + 1 : 1;
  pasteIntoGrid([this, append, first] {
    core::PasteClipboardIntoGrid(*Grid, append, 1, 19);
    // Runs inside the paste step, before readGrid copies the cells, so the sale takes the costs as
    // they stand after this check.
    entry::HidePastedCosts(*Grid->model(), columnOf(kSaleCost), first, RetailSale().mayShowCosts);
  });
}

void TFormVenDet::editColumn() {
  const int column = Grid->currentColumn();
  const int field = fieldOf(column);
  // The amount cannot be edited as a column, nor can the cost when it is hidden from this
  // operator. The refusal is tested last, so it is not reached when the column is already excluded
  // for another reason.
  if (column < 1 || column > 19 || field == kSaleAmount || RefuseHiddenSaleCostField(field)) return;
  const core::SystemDataState& s = core::SystemData();
  // The number format handed to the column editor; 0 remains for fields other than quantity,
  // price, VAT and cost.
  int code = 0;
  if (field == kSaleQuantity)
    code = s.QuantityFormat;
  else if (field == kSalePrice)
    code = s.SalePriceFormat;
  else if (field == kSaleVat)
    code = core::Tables().VatRateFormat;
  else if (field == kSaleCost)
    code = s.PurchaseCostFormat;
  // The set holds screen columns, so the fields are translated through columnOf. Listing plain
  // field numbers would mark the wrong columns as soon as a custom order is in use.
  QSet<int> textColumns;
  for (int f : {int(kSaleCode), int(kSaleDescription), int(kSaleUnit), int(kSaleDiscount)})
    textColumns.insert(columnOf(f));
  for (int c = 0; c < 6; ++c) textColumns.insert(columnOf(kSaleExtra1 + c));
  readPages();
  filling_ = true;
  const bool changed = core::QuickEditGridColumn(*Grid->model(), column, qMax(0, Grid->currentRow()), code,
                                                 qMax(1, UsedSaleRows(RetailSale().grid)), textColumns);
  filling_ = false;
  // The sale is rebuilt from the grid only after a real change. The redraw follows in either case
  // and brings the grid back to the sale's contents.
  if (changed) readGrid();
  showSale();
}

// The client's data in front, unless a touch page is in use.
void TFormVenDet::showDataPage() {
  if (touchMode()) return;
  for (int i = 0; i < Pages->count(); ++i)
    if (Pages->tabText(i) == QLatin1String("Dati ") && Pages->isTabVisible(i)) Pages->setCurrentIndex(i);
}

// The frame around most commands. Reading first gives the command what the cashier has typed;
// drawing last shows what it did. A command should therefore change RetailSale() and not the
// widgets, because showSale overwrites them. It must not be used from code that runs during that
// drawing.
void TFormVenDet::run(const std::function<void()>& command) {
  readPages();
  command();
  showSale();
  // The cursor wish is used once and then cleared, so a later command does not jump back to the
  // same cell.
  if (cursorAfterShow_) {
    Grid->setCurrentCell(cursorAfterShow_->first - 1, cursorAfterShow_->second);
    cursorAfterShow_.reset();
  }
}

void TFormVenDet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!widthsApplied_) {
    // The saved widths of "Blocca e Memorizza", else the shares of the client width.
    widthsApplied_ = true;
    core::TableColumnWidths widths(Grid);
    if (!core::LoadJvGridColumnWidths(widths, kColumnWidthsKey)) applyColumnShares();
    // The remembered page (wiultima line 271); a page not shown gives "Totali".
    const QString remembered = SalePageTitle(core::Customisation().RetailSaleOption271);
    // The page is found by title and not by position. If it exists but is not shown at present,
    // the first page is opened in its place.
    for (int i = 0; i < Pages->count(); ++i)
      if (Pages->tabText(i) == remembered) Pages->setCurrentIndex(Pages->isTabVisible(i) ? i : 0);
    readyForCode();
  }
  // A spontaneous event comes from the window system, for instance when a minimised window is
  // restored; the position is then left alone. The value returned is kept for done, which needs it
  // to store the position.
  if (!event->spontaneous()) position_ = core::RestoreWindowPosition(*this, objectName());
}

// Accepting and rejecting both end here, so the position and the page are saved on either road.
// Only a rejected close of a sale that is not suspended asks for confirmation, and it reads the
// pages first so that the question concerns the sale as typed.
void TFormVenDet::done(int result) {
  if (result == QDialog::Rejected && !RetailSale().suspended) {
    readPages();
    // Returning without calling the base class is what keeps the dialog open. Nothing has been
    // saved at this point.
    if (!ConfirmRetailSaleClose()) return;  // "No" keeps the screen open
  }
  core::KeepWindowPosition(*this, objectName(), position_);
  core::Customisation().RetailSaleOption271 = SalePageNumber(Pages->tabText(Pages->currentIndex()));
  QDialog::done(result);
}

namespace retail_sale_form {

class Window : public RetailSaleWindow {
 public:
  // The window is made new for each opening and destroyed on closing, while the sale stays in
  // RetailSale(). showSale must come before exec: it gives the grid its rows, and the first show
  // event then places the cursor on one of them.
  void run() override {
    TFormVenDet form;
    form.showSale();
    form.exec();
  }
};

}  // namespace retail_sale_form

void InstallRetailSaleForm() {
  // The address is handed over and used later, so the object has to outlive this function; a plain
  // local would leave the installed pointer dangling.
  static retail_sale_form::Window window;  // the window, installed once for the run
  InstallRetailSaleWindow(&window);
}

}  // namespace retail
