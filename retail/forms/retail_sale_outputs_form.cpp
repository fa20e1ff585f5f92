// The "Stampa" page and the output menus of the retail sale screen.
#include "retail/forms/retail_sale_outputs_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/accounts_services.h"
#include "core/custom_parameters_state.h"
#include "core/help_window.h"
#include "core/system_data.h"
#include "documents/document_labels.h"
#include "printing/printing_services.h"
#include "retail/daily_takings.h"
#include "retail/fiscal_receipt.h"
#include "retail/register_protocols.h"
#include "retail/retail_parameters_editing.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_outputs.h"
#include "retail/retail_sale_tools.h"
#include "retail/sale_article_index.h"
#include "warehouse/warehouse_services.h"

namespace retail {

namespace retail_sale_outputs_form {

// Builds the printing page and the menus of the sale screen, tying each control to a command. The
// commands find the sale through the shared RetailSale() state; the context adds what only the
// screen knows, such as the current row and the caption. Buttons and menu entries go through
// context.run, which wraps the command, while the layout and option controls of the page write
// straight into core::Customisation(). Both builders read the state once, as they run, to set the
// first values and the visibility.
QString CurrentCode(const SaleOutputsContext& c) {
  const int r = c.currentRow();
  const SaleGrid& grid = RetailSale().grid;
  // Rows count from 1. With three rows in the sale, a current row of 0 or 4 gives an empty code
  // instead of reading outside the grid.
  return r >= 1 && r <= grid.count() ? grid.row(r)[kSaleCode].trimmed() : QString();
}

}  // namespace retail_sale_outputs_form

using namespace retail_sale_outputs_form;

// Lays out one grid: layout choices in row 0, the chosen layout's name and buttons in row 1,
// options in row 2, commands in row 3. The page has no parent here, so the caller takes it over.
QWidget* BuildSaleOutputsPage(const SaleOutputsContext& context) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  // The check boxes below keep pointers into this object, so it must outlive the page.
  core::CustomisationState& c = core::Customisation();
  QLineEdit* names[3];
  QPushButton* browse[3];
  QPushButton* edit[3];
  QRadioButton* choices[3];
  for (int i = 0; i < 3; ++i) {
    choices[i] = new QRadioButton(QStringLiteral("Modulo %1").arg(i + 1), page);
    names[i] = new QLineEdit(c.RetailSaleLayoutName[i], page);
    names[i]->setMinimumWidth(160);
    browse[i] = new QPushButton(QStringLiteral("Sfoglia ..."), page);
    edit[i] = new QPushButton(QStringLiteral("Modifica"), page);
    grid->addWidget(choices[i], 0, i);
    // The three layouts share the same cells of row 1, which works only because show() leaves one
    // set visible.
    grid->addWidget(names[i], 1, 0);
    grid->addWidget(browse[i], 1, 1);
    grid->addWidget(edit[i], 1, 2);
    QLineEdit* name = names[i];
    // Connected after the field got its stored name, so filling it writes nothing back. The signal
    // also fires for text set by code, so a name picked with the browse button is stored here too.
    QObject::connect(name, &QLineEdit::textChanged, page,
                     [i](const QString& text) { core::Customisation().RetailSaleLayoutName[i] = text.trimmed(); });
    // The chooser starts from the name now in the field, and the field changes only when it
    // returns true.
    QObject::connect(browse[i], &QPushButton::clicked, page, [i, name] {
      QString chosen = name->text();
      if (printing::ChoosePdpLayout(chosen, false, false, QString::number(i + 1))) name->setText(chosen);
    });
    // SaleLayoutFile() is asked at each click, so a layout chosen or renamed after the page was
    // built is taken into account.
    QObject::connect(edit[i], &QPushButton::clicked, page,
                     [] { printing::EditPdpLayout(SaleLayoutFile(), QStringLiteral("Pdp"), 1); });
  }
  // Only the chosen layout's widgets are shown.
  auto show = [=](int chosen) {
    // The lambda copies the arrays of pointers, so it stays usable from the radio buttons after
    // this function has returned.
    for (int i = 0; i < 3; ++i)
      for (QWidget* w :
           {static_cast<QWidget*>(names[i]), static_cast<QWidget*>(browse[i]), static_cast<QWidget*>(edit[i])})
        w->setVisible(i == chosen);
  };
  // A stored choice outside 0..2 is brought to the nearest layout, so 7 selects index 2, "Modulo
  // 3". The stored value itself stays as it is until a choice is toggled.
  const int chosen = qBound(0, c.RetailSaleLayoutChoice, 2);
  // The toggled handlers are not connected yet, so the first show() has to be called by hand.
  choices[chosen]->setChecked(true);
  show(chosen);
  for (int i = 0; i < 3; ++i)
    QObject::connect(choices[i], &QRadioButton::toggled, page, [i, show](bool on) {
      // A change of choice fires toggled twice, once for the button going off and once for the one
      // going on; only the latter stores the index.
      if (!on) return;
      core::Customisation().RetailSaleLayoutChoice = i;
      show(i);
    });
  const std::pair<const char*, bool*> options[] = {
      {"St. dati cliente", &c.RetailSalePrintClientData},
      {"St. su modulo", &c.RetailSalePrintOnForm},
      {"Aggiorna il Magazzino durante la stampa", &c.RetailSaleUpdateStockWhilePrinting}};
  int column = 0;
  for (const auto& [caption, value] : options) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), page);
    box->setChecked(*value);
    // A plain copy of the pointer, because a structured binding cannot be captured by a lambda
    // before C++20.
    bool* target = value;
    QObject::connect(box, &QCheckBox::toggled, page, [target](bool on) { *target = on; });
    grid->addWidget(box, 2, column++);
  }
  auto* buttons = new QHBoxLayout;
  const std::pair<QString, std::function<void()>> commands[] = {
      {QStringLiteral("Anteprima"), [] { PrintSaleOnLayout(SaleLayoutOutput::Preview); }},
      {QStringLiteral("Stampa"), [] { PrintSaleFromPage(); }},
      {QStringLiteral("-> PDF"), [] { PrintSaleOnLayout(SaleLayoutOutput::Pdf); }}};
  for (const auto& [caption, action] : commands) {
    auto* b = new QPushButton(caption, page);
    buttons->addWidget(b);
    // The handler owns copies of the command and of run, since the array and perhaps the context
    // are gone by the time of a click.
    const auto command = action;
    const auto run = context.run;
    QObject::connect(b, &QPushButton::clicked, page, [run, command] { run(command); });
  }
  buttons->addStretch(1);
  grid->addLayout(buttons, 3, 0, 1, 3);
  // Column 3 and row 4 hold no widgets; they take the spare space and keep the controls at the top
  // left.
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(4, 1);
  return page;
}

// Each menu is filled by the local add(), and entries that depend on settings are then hidden or
// left out. The settings are read only now, so a later change needs the menus built again.
void AddSaleOutputMenus(QMenuBar& bar, const SaleOutputsContext& context) {
  struct Item {
    QString caption;
    std::function<void()> action;
  };
  // Captures by reference are fine here because add() runs only inside this function; the
  // triggered handlers it connects hold their own copies.
  auto add = [&](QMenu* menu, const QList<Item>& items) {
    for (const Item& item : items) {
      const auto action = item.action;
      const auto run = context.run;
      QObject::connect(menu->addAction(item.caption), &QAction::triggered, menu, [run, action] { run(action); });
    }
  };
  // A lambda capturing c by value copies the whole context, not the reference, so the entries can
  // ask for the row and caption at the moment they are used.
  const SaleOutputsContext& c = context;
  // The four issuing commands are hidden when the screen serves the line editor.
  QMenu* issue = bar.addMenu(QStringLiteral("Documenti"));
  issue->menuAction()->setVisible(!RetailSale().fromLineEditor);
  add(issue, {{QStringLiteral("Emetti ") + documents::GetQuoteLabel(), [] { IssueDocumentFromSale(4); }},
              {QStringLiteral("Emetti ") + documents::GetDocumentKindNameOf(3, documents::kKindNameOnly),
               [] { IssueDocumentFromSale(3); }},
              {QStringLiteral("Emetti ") + documents::GetDocumentKindNameOf(2, documents::kKindNameOnly),
               [] { IssueDocumentFromSale(2); }},
              {QStringLiteral("Emetti ") + documents::GetDocumentKindNameOf(1, documents::kKindNameOnly),
               [] { IssueDocumentFromSale(1); }}});
  add(bar.addMenu(QStringLiteral("Stampa")),
      {{QStringLiteral("&Stampa"), [c] { PrintSale(c.caption(), QStringLiteral("N° ")); }},
       {QStringLiteral("Stampa Etichette"), [] { PrintSaleLabels(); }},
       {QStringLiteral("Catalogo Foto"), [] { ShowSaleCatalogue(); }},
       {QStringLiteral("Visualizza Foto"), [c] { ShowRowPhoto(c.currentRow()); }}});
  QMenu* production = bar.addMenu(QStringLiteral("Produzione"));
  add(production, {{QStringLiteral("Produzione Manuale"), [] { ProduceFromSale(false); }},
                   {QStringLiteral("Produzione Automatica"), [] { ProduceFromSale(true); }},
                   {QStringLiteral("Distinta Base"), [c] { EditSaleRowBillOfMaterials(c.currentRow()); }},
                   {QStringLiteral("Grafico Esplosione D.B."), [c] {
                      // When no article has the row's code, the element tests false and no tree is
                      // opened.
                      if (storage::PuntElem a = SaleArticles().findByCode(CurrentCode(c)))
                        warehouse::ShowBomExplosionTree(storage::ArticlesArchive(), a);
                    }}});
  // A line's own bill of materials only where documents carry them.
  for (QAction* a : production->actions())
    if (a->text() == QLatin1String("Distinta Base")) a->setVisible(core::SystemData().BomInDocuments);
  QList<Item> warehouseItems{
      {QStringLiteral("Scelta Magazzino Attivo"),
       [] {
         // The chooser starts from the active warehouse, and the new one is set only when it
         // returns true.
         int code = warehouse::GetActiveWarehouseCode();
         if (warehouse::ChooseActiveWarehouse(code)) warehouse::SetActiveWarehouse(code);
       }},
      {QStringLiteral("Scelta Magazzini da Scaricare"), [] { ChooseSaleWarehouses(false); }},
      {QStringLiteral("Sposta Merce fra Magazzini"), [] { ChooseSaleWarehouses(true); }},
      {QStringLiteral("&Analisi P. Nota"),
       [c] { warehouse::ShowArticleMovementAnalysis(CurrentCode(c), RetailSale().reference, true); }},
      {QStringLiteral("Analisi dei Costi"), [c] { AnalyseSaleCosts(c.caption()); }},
      {QStringLiteral("Scheda di Prima Nota"),
       [] {
         if (accounts::ChooseCashBookCard(QString(), false)) accounts::ShowCashBookCard();
       }},
      {QStringLiteral("Riepilogo giornaliero Incassi"), [] { ShowDailyTakings(); }}};
  // Unlike the entries hidden below, this one is not created at all when the condition fails, so
  // it must be appended before add() fills the menu.
  if (core::SystemData().RegisterKind == 13 && FiscalReceiptsManaged())
    warehouseItems.append({QStringLiteral("Chiusura Cassa giornaliera"), [] { SendDailyClose(); }});
  QMenu* warehouseMenu = bar.addMenu(QStringLiteral("Magazzino"));
  add(warehouseMenu, warehouseItems);
  for (QAction* a : warehouseMenu->actions()) {
    // Entries are found by their caption. A caption changed in the list above must be changed here
    // too, or the entry stays visible whatever the setting.
    if (a->text() == QLatin1String("Analisi dei Costi")) a->setVisible(SaleCostToolsShown());
    // A locked source warehouse is the one every sale unloads.
    if (a->text() == QLatin1String("Scelta Magazzino Attivo")) a->setVisible(!core::SystemData().LockSourceWarehouse);
  }
  add(bar.addMenu(QStringLiteral("Crea")),
      {{QStringLiteral("&Crea e inserisci"), [] { CreateArticleFromCode(QString()); }},
       {QStringLiteral("Crea con Dati riga"), [c] { CreateSaleArticleFromRow(c.currentRow(), false); }},
       {QStringLiteral("Crea tutti in Successione"), [] { CreateAllSaleArticles(false); }},
       {QStringLiteral("Crea tutti in Modo Automatico"), [] { CreateAllSaleArticles(true); }}});
  add(bar.addMenu(QStringLiteral("?")),
      {{QStringLiteral("Visualizza"), [] { core::ShowHelpPage(QStringLiteral("vendite/vendita_dettaglio.html")); }}});
}

}  // namespace retail
