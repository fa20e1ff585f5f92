// The commands around the document summary's list.
#include "summaries/forms/summary_tools_bar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <utility>

#include "accounts/accounts_services.h"
#include "core/access_rights.h"
#include "core/clock.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/screen_fit.h"
#include "core/forms/text_rows_model.h"
#include "core/forms/window_colours_form.h"
#include "core/grid_column_widths.h"
#include "core/help_window.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "core/value_tables.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_records.h"
#include "documents/document_series.h"
#include "documents/document_store_numbers.h"
#include "documents/documents_services.h"
#include "documents/session_document_guard.h"
#include "entry/entry_services.h"
#include "masters/master_records.h"
#include "printing/printing_services.h"
#include "storage/archive_types.h"
#include "summaries/document_summary.h"
#include "summaries/forms/agent_commissions_summary_page.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/forms/summary_collections_panel.h"
#include "summaries/forms/summary_grid_tools.h"
#include "summaries/forms/summary_totals_page.h"
#include "summaries/forms/summary_vat_register_page.h"
#include "summaries/summaries_state.h"
#include "summaries/summary_collections.h"
#include "summaries/summary_document_read.h"
#include "summaries/summary_einvoice_actions.h"
#include "summaries/summary_export.h"
#include "summaries/summary_row_actions.h"
#include "summaries/summary_tools.h"
#include "summaries/summary_totals.h"
#include "utilities/utilities_services.h"

namespace summaries {

namespace {

using C = SummaryColumn;

// The list's rows as the sort window moves them: each row's document goes with it.
class ListRowsToSort : public core::TextRowsModel {
 public:
  // The list's columns leave out column 0, "N.", so the model is given one more: 12 laid out
  // columns make 13.
  ListRowsToSort(SummaryList& list, int lastRow)
      : core::TextRowsModel(list.rows, int(list.columns.size()) + 1, lastRow), list_(list) {}
  // The base class moves the texts first, and when it refuses, the documents stay as they are, so
  // a row and its document remain paired. The order holds offsets from the first row: with
  // firstRow 1 and order 2, 0, 1, the first row gets the third document, the second the first, the
  // third the second.
  bool putRowsInOrder(int firstRow, const std::vector<int>& order, int firstMovedColumn) override {
    if (!core::TextRowsModel::putRowsInOrder(firstRow, order, firstMovedColumn)) return false;
    QList<SummaryDocumentRef> moved;
    // The references are all copied before one is written back, since writing in place would
    // overwrite some still to be moved. The document of row 1 stands at index 0, hence the -1.
    for (const int i : order) moved.append(list_.documents.value(firstRow - 1 + i));
    for (int i = 0; i < moved.size() && firstRow - 1 + i < list_.documents.size(); ++i)
      list_.documents[firstRow - 1 + i] = moved[i];
    return true;
  }

 private:
  // The summary's own list, not a copy: sorting changes it directly, and it must outlive this
  // model.
  SummaryList& list_;
};

// Paints the list's cells in the summary's colours; the current cell keeps the view's own.
class SummaryCellDelegate : public QStyledItemDelegate {
 public:
  using Colours = std::function<SummaryCellColours(int row, int column)>;
  SummaryCellDelegate(QObject* parent, Colours colours) : QStyledItemDelegate(parent), colours_(std::move(colours)) {}

 protected:
  // The base class runs first because it fills the option from the model and would otherwise
  // replace these colours. The view counts rows from 0 and the list from 1, its row 0 being the
  // titles. The view is expected to have set the option's widget.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const SummaryCellColours c = colours_(index.row() + 1, index.column());
    const QWidget& view = *static_cast<const QWidget*>(option->widget);
    option->backgroundBrush = core::QtWindowColour(c.background, view);
    option->palette.setColor(QPalette::Text, core::QtWindowColour(c.font, view));
  }

 private:
  Colours colours_;
};

// The commands behind the buttons around the list. build() creates and connects them. A command
// works on the current row's document, and one that changes documents either gathers the list anew
// or corrects the row, then calls refresh(), which brings grid, totals, status line and buttons
// into line. The object is a child of the form and goes with it.
class SummaryActions : public QObject {
 public:
  // The last member reads readOnly_, so readOnly_ must stay declared before it. A user who may
  // change the list but not the documents' own module gets readOnly_ false and documentsReadOnly_
  // true: collections stay possible, marks and phases do not.
  SummaryActions(TFormRiepil& form, DocumentSummaryState& state)
      : QObject(&form),
        form_(form),
        s_(state),
        params_(documents::ReadDocumentParametersOf(state.kind, state.scope().series)),
        readOnly_(SummaryIsReadOnly(state.kind, state.mode)),
        documentsReadOnly_(readOnly_ || !core::ModuleAllowsChange(documents::GetDocumentAccessModule(state.kind))) {}
  // AttachSummaryActions() hands out a reference to this member, valid as long as the form. Some
  // controls are built just for certain kinds or modes, so their pointers are tested for null
  // before use.
  SummaryActionControls c;

  void build();
  void refresh();  // the model reset, the totals and the status line again
  // A click on the status line opens page "Totali".
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The VAT register hides the other pages, and there the visibility test makes the click do
    // nothing.
    if (watched == c.StatusLine && event->type() == QEvent::MouseButtonRelease && form_.Pagine->isTabVisible(1))
      form_.Pagine->setCurrentIndex(1);
    return QObject::eventFilter(watched, event);
  }
  void refreshButtons();  // the enabled states of the current row's commands

 private:
  // Rows count from 1. Without a current cell the view gives -1, so this gives 0, the titles' row,
  // and currentRef() then returns an empty reference instead of reading outside the list.
  int currentRow() const { return form_.JvSg->currentIndex().row() + 1; }
  SummaryDocumentRef currentRef() const { return s_.list.documents.value(currentRow() - 1); }
  bool holdsDocument() const { return currentRef().number > 0; }
  // Chooses between the wording for collections (kind 1) and for payments (the other kinds).
  bool sales() const { return s_.kind == 1; }
  // An unchecked cast: the view must hold the list model itself, so a sorting proxy put in between
  // would break it.
  SummaryListModel* model() const { return static_cast<SummaryListModel*>(form_.JvSg->model()); }
  QPushButton* button(const char* caption, QHBoxLayout* bar, void (SummaryActions::*slot)());
  void sort();
  void reverse();
  void hideRow();
  void group();
  void find();
  void check();
  void followChecks();  // "Controlla" enabled, and its hint, by the ticked checks
  void viewDocument();
  void countParcels();
  void offerNoChange();  // the roads that change documents off
  // A road that rewrites the listed documents asks their own module (the invoices' in the
  // collections' list), as the change it is; refused, it says so.
  bool mayChangeDocuments() const;
  void onlyWithTax();
  void filterConai();
  void printDocument() { runPrint(RowPrintCommand::Print); }
  void postDocument() { runPrint(RowPrintCommand::Post); }
  void runPrint(RowPrintCommand command);
  void openFolder();
  void newDocument();
  void cashBookCard();
  void calculator();
  void help();
  void statementOfAccount();
  void buildRowTools(QVBoxLayout* layout);
  DoubleClickChoice doubleClickChoice() const;
  void buildPhaseTools(QHBoxLayout* bar);
  void pickPhaseType();
  void pickPhaseNumber();
  void pickPhase(WorkPhaseField field, int type, const QString& caption, const QString& title);
  void concludePhases();
  void liquidateAll(bool done);
  void rowChanged(bool changed);
  void previewEInvoice();
  void markConfirmed() { mark(MarkButton::Confirmed); }
  void markNotTransferred() { mark(MarkButton::NotTransferred); }
  void mark(MarkButton which);
  // The row's document not yet posted: the question, and on "Sì" its posting (print dialog for
  // sales, the editor for purchases).
  void offerPosting();
  void registerCollection(bool editExisting = false);
  void editCollection() { registerCollection(true); }
  void newCollection() { registerCollection(false); }
  // The lower page of the collections (the buttons show on page "Documenti"), as its tab chooses it.
  void showCollectionPage(QWidget* page);
  void showMultiCollection() { showCollectionPage(c.IncassoMultiplo); }
  void showRibaPage() { showCollectionPage(c.RicevuteBancarie); }
  SummarySettingsKey settingsKey() const;
  void loadSettings();
  TFrameProvvAgenti* commissionFrame() const;  // the page "Provvigione Agenti" (mode 1), else null
  void saveSettings();
  void exportList();
  void setAutomaticWidths(bool on);
  void buildOrderPage();
  void fillOrderGrid(const QString& order);
  void moveOrderRow(int step);
  void applyColumnOrder();
  void reloadWithOrder(const QString& order);
  // "Rivisualizza": the documents of the kept filter read again, those saved since included.
  void reload();
  void applyWidths();
  // Automatic widths as the settings file says, always in the e-invoice modes.
  bool automaticWidths(const SummarySettings& settings) const {
    return settings.automaticWidths || s_.mode == SummaryMode::EInvoiceActions ||
           s_.mode == SummaryMode::EInvoicePosting;
  }
  void keepWidths();
  void doubleClick();
  // The key holds the kind but not the mode, so the summaries of one kind share their locked
  // widths.
  QString widthsKey() const { return QStringLiteral("TFormRiepil") + documents::DocumentTypeCodeOf(s_.kind) + u'_'; }
  void printList();
  void printAnalysis();
  void showPopup(const QPoint& at);
  void transfer(int code, TransferOperation operation, int targetSeries);
  void deleteDocument(DeleteScope scope);
  void openParty();
  storage::PArchivio locateParty();

  TFormRiepil& form_;
  DocumentSummaryState& s_;
  // The parameters of the summary's kind and series, read once for the window.
  const documents::DocumentParameters params_;
  const bool readOnly_;  // the user may only look: no road that changes a document is offered
  // The roads that rewrite the documents themselves (marks, phases, posting, a new document) also
  // follow the documents' own module, whatever module the list was opened on.
  const bool documentsReadOnly_;
  // Computed again at each refresh(), apart from the computed flag, which refresh() carries over.
  SummaryTotals totals_;
  // The columns to print, kept here so that a change of the column order can offer the same choice
  // again.
  QString printMask_;
  // Offered again the next time "Trova" is pressed, whether or not it was found.
  QString lastPhrase_;
  // The cell of the last hit, in the list's own counting, which the delegate paints. Row 0 and
  // column 0 mean no hit.
  int hitRow_ = 0, hitColumn_ = 0;
};

// The lambda drops the pressed state that the signal carries, so a member without parameters can
// serve as the command. The layout gives the button its parent later.
QPushButton* SummaryActions::button(const char* caption, QHBoxLayout* bar, void (SummaryActions::*slot)()) {
  auto* b = new QPushButton(QString::fromUtf8(caption));
  bar->addWidget(b);
  connect(b, &QPushButton::clicked, this, [this, slot] { (this->*slot)(); });
  return b;
}

// Creates the controls and pages first and reads the settings afterwards, because loadSettings()
// writes to controls of the totals and order pages. Sorting and the CONAI filter come before the
// closing refresh(), so that grid and totals show the same rows, and the delegate is set last.
void SummaryActions::build() {
  c.applyWidths = [this] { applyWidths(); };
  // An unchecked cast: the form must already have a vertical layout, and the bars are added below
  // what it holds.
  auto* layout = static_cast<QVBoxLayout*>(form_.layout());
  c.StatusLine = new QLabel;
  c.StatusLine->setStyleSheet(QStringLiteral("color: blue"));
  c.StatusLine->setCursor(Qt::PointingHandCursor);
  c.StatusLine->setToolTip(QStringLiteral("Totali"));
  c.StatusLine->installEventFilter(this);
  layout->addWidget(c.StatusLine);
  // The list's commands take two rows above the current row's: in one they pass a small screen.
  auto* tools = new QHBoxLayout;
  auto* checks = new QHBoxLayout;
  auto* rowBar = new QHBoxLayout;
  c.Ordina = button("Ordina", tools, &SummaryActions::sort);
  c.OrdineInverso = new QCheckBox(QStringLiteral("Ordine inverso dei documenti"));
  // Remembered across the summaries, and by the list of the documents to transfer.
  c.OrdineInverso->setChecked(core::Customisation().SummaryReverseOrder);
  QObject::connect(c.OrdineInverso, &QCheckBox::toggled,
                   [](bool on) { core::Customisation().SummaryReverseOrder = on; });
  tools->addWidget(c.OrdineInverso);
  c.Inverti = button("Inverti", tools, &SummaryActions::reverse);
  c.NascondiRiga = button("Nascondi riga", tools, &SummaryActions::hideRow);
  c.Raggruppa = button("Raggruppa", tools, &SummaryActions::group);
  c.Trova = button("Trova", tools, &SummaryActions::find);
  c.Rivisualizza = button("Rivisualizza", tools, &SummaryActions::reload);
  c.Rivisualizza->setToolTip(QStringLiteral("Rilegge i documenti del filtro"));
  c.Rivisualizza->setVisible(s_.mode != SummaryMode::EInvoiceActions && s_.mode != SummaryMode::CertifiedMail);
  tools->addStretch();
  c.Num = new QCheckBox(QStringLiteral("Num."));
  // The two e-invoice modes start with "Nome" ticked and "Num." not. Elsewhere "Num." is ticked,
  // and "Nome" joins it when the list has the XML file column.
  c.Num->setChecked(s_.mode != SummaryMode::EInvoiceActions && s_.mode != SummaryMode::EInvoicePosting);
  checks->addWidget(c.Num);
  c.Nome = new QCheckBox(QStringLiteral("Nome"));
  c.Nome->setChecked(s_.mode == SummaryMode::EInvoiceActions || s_.mode == SummaryMode::EInvoicePosting ||
                     s_.list.columnOf(C::XmlFile) > 0);
  c.Num->setToolTip(QStringLiteral("Verifica la numerazione e le date dei documenti"));
  c.Nome->setToolTip(QStringLiteral("Verifica i nomi dei file delle fatture elettroniche"));
  checks->addWidget(c.Nome);
  c.EvidenziaPec = new QCheckBox(QStringLiteral("Evidenzia le FE i non inviati tramite pec"));
  checks->addWidget(c.EvidenziaPec);
  c.EvidenziaPec->setVisible(s_.kind == 1 && s_.mode == SummaryMode::Summary &&
                             core::SystemData().EInvoicePecStepEnabled);
  // A repaint is enough, because the delegate reads this box while it paints. The cast picks the
  // update() without arguments among its overloads.
  connect(c.EvidenziaPec, &QCheckBox::toggled, form_.JvSg->viewport(), qOverload<>(&QWidget::update));
  c.Controlla = button("Controlla", checks, &SummaryActions::check);
  for (QCheckBox* b : {c.Num, c.Nome}) connect(b, &QCheckBox::toggled, this, [this] { followChecks(); });
  // The boxes were set before they were connected, so the button's first state has to be worked
  // out by hand.
  followChecks();
  c.CalcolaColli = button("Calcola N.colli", checks, &SummaryActions::countParcels);
  c.Salva = button("Salva", checks, &SummaryActions::saveSettings);
  c.Esporta = button("Esporta", checks, &SummaryActions::exportList);
  c.Esporta->setVisible(SummariesServices().EInvoiceSummaryVariant == 0);
  c.Larghezza = new QPushButton(QStringLiteral("Larghezza Colonne"));
  // The button does not take ownership of a menu given to it, hence the button as its parent.
  auto* widths = new QMenu(c.Larghezza);
  widths->addAction(QStringLiteral("Automatica"), this, [this] { setAutomaticWidths(true); });
  widths->addAction(QStringLiteral("Blocca e Memorizza"), this, [this] { setAutomaticWidths(false); });
  // Leaves the stored setting alone. When the widths are locked, keepWidths() still saves the
  // result on closing.
  widths->addAction(QStringLiteral("Ottimizza solo ora"), this, [this] { core::FitColumnsToEdge(*form_.JvSg); });
  c.Larghezza->setMenu(widths);
  checks->addWidget(c.Larghezza);
  checks->addStretch();
  c.VisualizzaDoc = button("Visualizza doc", rowBar, &SummaryActions::viewDocument);
  c.StampaDoc = button("Stampa doc.", rowBar, &SummaryActions::printDocument);
  c.Confermato = button("Confermato", rowBar, &SummaryActions::markConfirmed);
  c.NoTrasf = button("No Trasf.", rowBar, &SummaryActions::markNotTransferred);
  c.InvertiMarca = new QCheckBox(QStringLiteral("Inverti"));
  c.InvertiMarca->setToolTip(QStringLiteral("Consente di invertire la funzionalità dei due tasti"));
  c.AutoMarca = new QCheckBox(QStringLiteral("Auto"));
  rowBar->addWidget(c.InvertiMarca);
  rowBar->addWidget(c.AutoMarca);
  c.RegIncasso = button(sales() ? "Reg. Incasso" : "Reg. Pagam.", rowBar, &SummaryActions::newCollection);
  c.RegIncasso->setToolTip(sales() ? QStringLiteral("Consente di registrare l'incasso relativo alla riga attiva")
                                   : QStringLiteral("Consente di registrare il pagamento relativo alla riga attiva"));
  c.ModificaInc = button(sales() ? "Modifica Inc." : "Modifica Pag.", rowBar, &SummaryActions::editCollection);
  c.ModificaInc->setToolTip(sales() ? QStringLiteral("Consente di modificare i dati relativi all'incasso")
                                    : QStringLiteral("Consente di modificare i dati relativi al pagamento"));
  c.MultiploPagina =
      button(sales() ? "Incasso Multiplo" : "Pag. Multiplo", rowBar, &SummaryActions::showMultiCollection);
  c.MultiploPagina->setToolTip(
      sales() ? QStringLiteral("Visualizza la scheda per gestire l’incasso contemporaneo di più documenti")
              : QStringLiteral("Visualizza la scheda per gestire il pagamento contemporaneo di più documenti"));
  c.RiBaPagina = button("Ri.Ba.", rowBar, &SummaryActions::showRibaPage);
  c.SoloConImposta = button("Riepiloga solo doc. con imposta <> 0", rowBar, &SummaryActions::onlyWithTax);
  // Offered just when the gathering met documents without tax and they are not already left out.
  c.SoloConImposta->setVisible(s_.list.zeroTaxSeen && !s_.onlyWithTax);
  rowBar->addStretch();
  c.Chiudi = new QPushButton(QStringLiteral("Chiudi"));
  rowBar->addWidget(c.Chiudi);
  connect(c.Chiudi, &QPushButton::clicked, &form_, &QDialog::accept);
  layout->addLayout(tools);
  layout->addLayout(checks);
  layout->addLayout(rowBar);
  buildRowTools(layout);
  connect(c.InvertiMarca, &QCheckBox::toggled, this, [this] { refreshButtons(); });
  // The row's commands serve page "Documenti" only: each page shown sets them again.
  connect(form_.Pagine, &QTabWidget::currentChanged, this, [this] { refreshButtons(); });

  c.Totali = new SummaryTotalsPage(s_.kind);
  // The totals, the analysis and the print choices scroll where the screen is short.
  form_.Pagine->addTab(core::ScrollingPage(c.Totali), QStringLiteral("Totali"));
  buildOrderPage();
  // The e-invoice actions have no columns to order nor commissions to compute.
  if (s_.mode == SummaryMode::EInvoiceActions) form_.Pagine->setTabVisible(form_.Pagine->count() - 1, false);
  connect(c.Totali->StampaRiepilogo, &QPushButton::clicked, this, [this] { printList(); });
  connect(c.Totali->StampaAnalisi, &QPushButton::clicked, this, [this] { printAnalysis(); });
  if (s_.mode == SummaryMode::VatRegister && s_.layout.invoiceLike()) {
    c.Registro = new SummaryVatRegisterPage(s_);
    form_.Pagine->addTab(c.Registro, QStringLiteral("Registro"));
    // The register was added last, so this hides the pages before it and leaves the register alone
    // in view.
    for (int i = 0; i < form_.Pagine->count() - 1; ++i) form_.Pagine->setTabVisible(i, false);
    form_.Pagine->setCurrentWidget(c.Registro);
    c.Registro->Rebuild();
    connect(&form_, &QDialog::finished, c.Registro, [this] { c.Registro->SaveRemembered(); });
  }
  if (s_.mode == SummaryMode::Collections && s_.layout.invoiceLike()) {
    // The collection pages reach the summary through these functions: its list, the current row, a
    // full reload and the offer to post. They read the list at each call, so a reload does not
    // leave them with old rows.
    CollectionPanelHost host{[this]() -> const SummaryList& { return s_.list; }, [this] { return currentRow(); },
                             [this] {
                               GatherDocumentSummary(s_);
                               refresh();
                             },
                             [this] { offerPosting(); }};
    c.IncassoMultiplo = new SummaryMultiCollectionPage(sales(), host);
    form_.Dettagli->addTab(c.IncassoMultiplo, (sales() ? QStringLiteral("Incasso") : QStringLiteral("Pagamento")) +
                                                  QStringLiteral(" multiplo"));
    if (s_.kind == 1) {
      // This page works with the multiple collection page, which must therefore be created first.
      c.RicevuteBancarie = new SummaryRibaPage(host, *c.IncassoMultiplo);
      form_.Dettagli->addTab(c.RicevuteBancarie, QStringLiteral("Ricevute Bancarie"));
    }
    // Lower page 1 is the multiple collection. Entering it ticks its box for several documents and
    // leaving it clears the box, which doubleClick() reads to decide whether to add a row.
    connect(form_.Dettagli, &QTabWidget::currentChanged, this, [this](int page) {
      c.IncassoMultiplo->PiuDocumenti->setChecked(page == 1);
      refreshButtons();
    });
  }
  // Widths the user locked keep what he then dragged.
  connect(&form_, &QDialog::finished, this, [this] { keepWidths(); });
  c.Popup = new QMenu(&form_);
  form_.JvSg->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(form_.JvSg, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { showPopup(p); });
  // This selection model belongs to the model now in the view. Setting another model would replace
  // it and lose the connection, so refresh() hands the new list to the same model.
  connect(form_.JvSg->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { refreshButtons(); });
  QStringList titles;
  for (const LaidOutColumn& col : s_.list.columns) titles << col.title;
  // The columns of the last list printed, else the default ones.
  const QString lastMask = SummariesServices().SummaryPrintMask;
  // An empty mask means that nothing has been remembered, and the default is then built for the
  // number of columns shown.
  printMask_ = lastMask.isEmpty() ? DefaultPrintMask(int(titles.size())) : lastMask;
  c.Totali->SetPrintableColumns(titles, printMask_);
  // The print choices of the last summary, unless this summary's settings file has its own.
  c.Totali->StampaTotali->setChecked(SummariesServices().SummaryPrintTotals);
  // The remembered choice is forced into the four entries: a stored 7 becomes 3, a stored -1
  // becomes 0.
  c.Totali->StampareTotali->setCurrentIndex(std::clamp(SummariesServices().SummaryTotalsPrintChoice, 0, 3));
  connect(&form_, &QDialog::finished, this, [this] {
    SummariesServices().SummaryPrintTotals = c.Totali->StampaTotali->isChecked();
    SummariesServices().SummaryTotalsPrintChoice = c.Totali->StampareTotali->currentIndex();
  });
  loadSettings();
  // The documents come in their numbers' order; the box asks for the newest first.
  if (s_.mode != SummaryMode::VatRegister && c.OrdineInverso->isChecked()) ReverseSummaryRows(s_.list);
  // The direction follows the same box as the reversal above, so that both steps agree on which
  // document comes first.
  SortSummaryByParameter(s_.list, params_.DocSummarySortOrder,
                         c.OrdineInverso->isChecked() ? SortOrder::Descending : SortOrder::Ascending);
  filterConai();
  refresh();
  applyWidths();
  connect(form_.JvSg, &QAbstractItemView::doubleClicked, this, [this] { doubleClick(); });
  // The view does not own its delegate, so this object is its parent. The context is put together
  // at each painting, and so a new hit or a change of the highlight box shows after a plain
  // repaint.
  form_.JvSg->setItemDelegate(new SummaryCellDelegate(this, [this](int row, int column) {
    SummaryColourContext context;
    context.kind = s_.kind;
    context.hitRow = hitRow_;
    context.hitColumn = hitColumn_;
    // The stored setting may tick this box even where it is hidden. Visibility is asked relative
    // to the form, which gives the right answer also before the window is shown.
    context.highlightUnsentPec = c.EvidenziaPec->isVisibleTo(&form_) && c.EvidenziaPec->isChecked();
    context.salesTable = quint32(core::SystemData().SalesGridColor);
    return SummaryCellColoursOf(s_.list, context, row, column);
  }));
}

// To be called after each change of the list. The current row is kept by its position, not by its
// document: after a row disappears, the one that took its place becomes current.
void SummaryActions::refresh() {
  // After a change of the rows the old hit position could fall on another document.
  hitRow_ = hitColumn_ = 0;
  // Read before the list is set, because the reset clears the current cell.
  const int row = form_.JvSg->currentIndex().row();
  model()->setList(&s_.list);
  // Column 1 is chosen because column 0, the row numbers, may be hidden.
  if (row >= 0 && row < model()->rowCount()) form_.JvSg->setCurrentIndex(model()->index(row, 1));
  const bool computed = totals_.computed;
  totals_ = ComputeSummaryTotals(s_.list, s_.kind);
  // The fresh totals would lose the flag that group() clears before it calls here, and
  // "Rivisualizza" and "Raggruppa" depend on it.
  totals_.computed = computed;
  core::ReportNumericErrors(totals_.numericError, form_.windowTitle());
  c.Totali->ShowTotals(totals_);
  c.StatusLine->setText(SummaryStatusLine(totals_, s_.list, s_.mode, s_.layout.withholding));
  // Red warns of missing files, and just in the two e-invoice modes.
  c.StatusLine->setStyleSheet(
      s_.list.missingFiles > 0 && (s_.mode == SummaryMode::EInvoiceActions || s_.mode == SummaryMode::EInvoicePosting)
          ? QStringLiteral("color: red")
          : QStringLiteral("color: blue"));
  refreshButtons();
}

// Works from the texts of the current row, without reading the document. It sets visibility and
// enabling from scratch, so the restrictions of a read-only user have to be applied at the end.
// Several buttons follow the hidden state of others, so the order of the lines matters.
void SummaryActions::refreshButtons() {
  const bool document = holdsDocument() && form_.Pagine->currentIndex() == 0;
  // The e-invoice actions and the certified mail list allow a document to be viewed, but not
  // printed, posted or marked from here.
  const bool listed = document && s_.mode != SummaryMode::EInvoiceActions && s_.mode != SummaryMode::CertifiedMail;
  const bool transport = s_.kind == 2 || s_.kind == 6;
  // A column the summary does not show reads as an empty text, the same as an empty cell.
  const auto cell = [&](C id) {
    const int col = s_.list.columnOf(id);
    return col > 0 ? s_.list.rows.value(currentRow()).value(col).trimmed() : QString();
  };
  c.VisualizzaDoc->setEnabled(document);
  c.StampaDoc->setEnabled(listed);
  c.Contabilizza->setVisible(s_.kind == 1 && s_.mode != SummaryMode::EInvoiceActions &&
                             s_.mode != SummaryMode::CertifiedMail);
  // Empty state letters stand for a document not yet posted, the same reading offerPosting()
  // makes.
  c.Contabilizza->setEnabled(listed && cell(C::StateLetters).isEmpty());
  c.Cartella->setEnabled(document);
  c.NuovoDoc->setVisible(s_.mode != SummaryMode::EInvoicePosting);
  c.PrimaNota->setVisible(s_.mode != SummaryMode::EInvoiceActions && s_.mode != SummaryMode::EInvoicePosting &&
                          s_.mode != SummaryMode::CertifiedMail);
  c.EConto->setEnabled(listed);
  // These buttons exist only when the layout has work phases, and "Fase" only in one of the phase
  // modes.
  for (QWidget* w : {static_cast<QWidget*>(c.Tipo), static_cast<QWidget*>(c.Fase), static_cast<QWidget*>(c.Fine)})
    if (w != nullptr) w->setEnabled(listed);
  if (c.NotaFase != nullptr)
    c.NotaFase->setText(listed ? PhaseNoteOf(s_.kind, cell(C::Phases), s_.layout.phaseMode) : QString());
  c.Cartella->setVisible(document && params_.DocPersonalFolder);
  // The label and the radio buttons are created together in buildRowTools(), so one test answers
  // for the whole group.
  if (c.DoppioClic != nullptr) {
    c.Visualizza->setVisible(listed);
    c.St->setVisible(listed);
    c.Mail->setVisible(listed);
    c.Pec->setVisible(listed && s_.kind == 1 && core::SystemData().EInvoicePecStepEnabled);
    c.ContabilizzaClic->setVisible(listed && s_.kind == 1);
    c.Anteprima->setVisible(listed && s_.layout.invoiceLike());
    c.DoppioClic->setVisible(listed);
  }
  c.Confermato->setVisible(listed && (s_.kind == 3 || s_.kind == 4 || s_.kind == 7));
  c.NoTrasf->setVisible(listed && (s_.kind == 2 || s_.kind == 3 || s_.kind == 4 || s_.kind == 6 || s_.kind == 7));
  // What each mark may do now. Transport documents, kinds 2 and 6, carry their transferred sign in
  // the collected column, the other kinds in the state letters. Confirming needs an empty
  // collected column and does not concern transport documents.
  bool confirm = !transport && cell(C::Collected).isEmpty();
  bool notTransferred = transport ? !cell(C::Collected).isEmpty() : !cell(C::StateLetters).isEmpty();
  const bool inverted = c.InvertiMarca->isChecked();
  // Inverting a mark is possible exactly where the plain mark is not, so each button takes the
  // other's condition. An order with both columns empty allows "Confermato" and not "No Trasf.";
  // inverted, it allows "Trasferito" and not the removal of the confirmation.
  if (inverted) std::swap(confirm, notTransferred);
  c.Confermato->setEnabled(confirm);
  c.NoTrasf->setEnabled(notTransferred);
  c.NoTrasf->setText(inverted ? QStringLiteral("Trasferito") : QStringLiteral("No Trasf."));
  c.NoTrasf->setToolTip(QStringLiteral("Imposta il documento come \"") +
                        (inverted ? QStringLiteral("Trasferito") : QStringLiteral("Non Trasferito")) + u'"');
  const QString confirmed = s_.kind == 4 ? QStringLiteral("Confermato") : documents::FulfilledLabelOf(params_);
  const QString notConfirmed = s_.kind == 4 ? QStringLiteral("Non Conf.") : QStringLiteral("Non ") + confirmed;
  c.Confermato->setText(inverted ? notConfirmed : confirmed);
  c.Confermato->setToolTip(
      (s_.kind == 4 ? QStringLiteral("Imposta il preventivo come \"") : QStringLiteral("Imposta l’ordine come \"")) +
      (s_.kind == 4 ? (inverted ? QStringLiteral("Non Confermato") : QStringLiteral("Confermato"))
                    : (inverted ? notConfirmed : confirmed)) +
      u'"');
  // Hidden or not as set, not as drawn: the window is laid out before it is shown.
  c.InvertiMarca->setToolTip(!c.Confermato->isHidden() && !c.NoTrasf->isHidden()
                                 ? QStringLiteral("Consente di invertire la funzionalità dei due tasti")
                                 : QStringLiteral("Consente di invertire la funzionalità del tasto"));
  // Follows the transfer button, so it uses the condition after the swap.
  c.AutoMarca->setEnabled(notTransferred);
  // Shown when at least one mark button is, so it must come after their visibility is set. "Auto"
  // in turn copies the state set here.
  c.InvertiMarca->setVisible(!c.Confermato->isHidden() || !c.NoTrasf->isHidden());
  c.AutoMarca->setVisible(!c.InvertiMarca->isHidden());
  // A single collection is registered or changed from the first lower page; the other lower pages
  // have their own controls.
  const bool page0 = form_.Dettagli->currentIndex() == 0;
  c.RegIncasso->setVisible(document && s_.layout.invoiceLike() && s_.mode == SummaryMode::Collections);
  c.RegIncasso->setEnabled(page0);
  // The four cells are joined, so one of them holding text is enough to show that there is a
  // collection to change. Unlike the registration, this is offered outside the collections summary
  // too.
  c.ModificaInc->setVisible(
      document && s_.layout.invoiceLike() && s_.mode != SummaryMode::EInvoiceActions &&
      s_.mode != SummaryMode::EInvoicePosting && s_.mode != SummaryMode::CertifiedMail &&
      !(cell(C::Collected) + cell(C::CollectionType) + cell(C::CollectionDate) + cell(C::CollectedAmount)).isEmpty());
  c.ModificaInc->setEnabled(page0);
  const int lowerPage = form_.Dettagli->currentIndex();
  // These two follow the registration button's hidden state, set just above, and the page they
  // lead to must have been built. Each is disabled while its own page is open: the multiple
  // collection works from pages 0 and 2, "Ri.Ba." from 0 and 1.
  c.MultiploPagina->setVisible(!c.RegIncasso->isHidden() && c.IncassoMultiplo != nullptr);
  c.MultiploPagina->setEnabled(lowerPage == 0 || lowerPage == 2);
  c.RiBaPagina->setVisible(!c.RegIncasso->isHidden() && c.RicevuteBancarie != nullptr);
  c.RiBaPagina->setEnabled(lowerPage == 0 || lowerPage == 1);
  c.NascondiRiga->setEnabled(listed && s_.mode != SummaryMode::EInvoicePosting);
  // The list's own tools serve page "Documenti".
  const bool listPage = form_.Pagine->currentIndex() == 0;
  for (QPushButton* b : {c.Trova, c.Inverti}) b->setEnabled(listPage);
  c.Rivisualizza->setEnabled(listPage && totals_.computed);
  c.Raggruppa->setVisible(s_.mode == SummaryMode::Summary);
  // Its own present state is part of the condition, so this line can switch the button off but not
  // on again: once group() has disabled it, it stays disabled.
  c.Raggruppa->setEnabled(c.Raggruppa->isEnabled() && totals_.computed);
  followChecks();
  // Comes last because it only disables: run earlier, its work would be undone by the lines above.
  offerNoChange();
}

// Two levels of refusal. A list opened read only loses the collection controls, while the lack of
// rights on the documents' own module takes away posting, marks, phases and new documents.
// Controls not built for this summary are null and skipped.
void SummaryActions::offerNoChange() {
  if (readOnly_)
    for (QWidget* w :
         std::initializer_list<QWidget*>{c.RegIncasso, c.ModificaInc, c.IncassoMultiplo, c.RicevuteBancarie})
      if (w != nullptr) w->setEnabled(false);
  if (documentsReadOnly_)
    for (QWidget* w :
         std::initializer_list<QWidget*>{c.Contabilizza, c.Confermato, c.NoTrasf, c.AutoMarca, c.NuovoDoc, c.Tipo,
                                         c.Fase, c.Fine, c.FineBox, c.Liquidate, c.DaLiquidare, c.ContabilizzaClic})
      if (w != nullptr) w->setEnabled(false);
}

// Asked again when a command runs, besides the disabled buttons. The refusal names the module the
// list was opened on when that one made it read only. When both modules are the same, the answer
// found on opening is used without asking again.
bool SummaryActions::mayChangeDocuments() const {
  const int opened = SummaryAccessModule(s_.kind, s_.mode), own = documents::GetDocumentAccessModule(s_.kind);
  if (readOnly_) {
    core::ShowModuleAccessRefusal(opened);
    return false;
  }
  // The list's own module was asked when it opened; the documents' own is asked here.
  return own == opened ? !documentsReadOnly_ : core::CheckModuleAccess(own, true, true);
}

// The page is null when the summary has no such page, and then nothing changes.
void SummaryActions::showCollectionPage(QWidget* page) {
  if (page != nullptr) form_.Dettagli->setCurrentWidget(page);
}

// The list's columns do not include "N.", so grid column 1 is entry 0, hence the -1. Column 0 or
// no current cell sorts on column 1, and a list without columns stops here, because 1 is greater
// than 0.
void SummaryActions::sort() {
  const int column = std::max(1, form_.JvSg->currentIndex().column());
  if (column > s_.list.columns.size()) return;
  const SortKind kind = SortKindOf(s_.list.columns[column - 1].id);
  ListRowsToSort rows(s_.list, LastUsedSummaryRow(s_.list));
  // Whole rows move, "N." with them, as "Inverti" moves them.
  if (!SortSummaryRowsInWindow(rows, column, form_.windowTitle(), LastUsedSummaryRow(s_.list), kind == SortKind::Number,
                               kind == SortKind::Date, 0))
    return;
  // The running total and the totals follow the new order.
  refresh();
}

// Turns the rows round in memory, without reading documents. The refresh is needed because the
// totals and the hit position follow the row order.
void SummaryActions::reverse() {
  ReverseSummaryRows(s_.list);
  refresh();
}

// Takes the row out of the list; the document itself is not touched. The refresh then makes the
// following row current, if there is one.
void SummaryActions::hideRow() {
  HideSummaryRow(s_.list, currentRow());
  refresh();
}

// The flag is cleared before refresh(), which keeps it. From then on "Raggruppa" and
// "Rivisualizza" are off in this window.
void SummaryActions::group() {
  GroupSummaryRowsByParty(s_.list);
  totals_.computed = false;
  c.Raggruppa->setEnabled(false);
  refresh();
  core::FitColumnsToEdge(*form_.JvSg);
}

// The search starts from the current row. Cancelling changes nothing, while a phrase that is not
// found is still kept for the next time and the former hit stays painted.
void SummaryActions::find() {
  bool ok = false;
  const QString phrase = QInputDialog::getText(&form_, QStringLiteral("Trova"), QStringLiteral("Testo da cercare"),
                                               QLineEdit::Normal, lastPhrase_, &ok);
  if (!ok) return;
  lastPhrase_ = phrase;
  const int row = FindInSummaryRows(s_.list, phrase, currentRow());
  if (row <= 0) return;
  hitRow_ = row;
  hitColumn_ = FoundSummaryColumn(s_.list, row, phrase);
  // The list's row 1 is the view's row 0. The column is at least 1, so the current cell does not
  // land on the row numbers.
  form_.JvSg->setCurrentIndex(model()->index(row - 1, std::max(1, hitColumn_)));
  // Moving the current cell does not by itself repaint the cell of the former hit, which has to
  // lose its colour.
  form_.JvSg->viewport()->update();
}

// The hint also decides: an empty one means that the ticked boxes leave nothing to check, and the
// button is disabled.
void SummaryActions::followChecks() {
  const QString hint =
      SummaryCheckHint(c.Num->isChecked(), c.Nome->isChecked(), s_.mode, s_.list.columnOf(C::XmlFile) > 0);
  c.Controlla->setEnabled(!hint.isEmpty());
  c.Controlla->setToolTip(hint);
}

// One press can show up to three messages. With both boxes ticked, a plain summary that has the
// XML file column reports numbering, party names and file names in turn; the e-invoice modes skip
// the party names.
void SummaryActions::check() {
  // "Num." reads only the list; the party check of "Nome" needs the archives of the parties.
  if (c.Num->isChecked()) core::ShowMessageText(CheckSummaryNumbering(s_.list, c.OrdineInverso->isChecked()));
  if (!c.Nome->isChecked()) return;
  if (s_.mode != SummaryMode::EInvoiceActions && s_.mode != SummaryMode::EInvoicePosting)
    core::ShowMessageText(CheckSummaryPartyNames(s_.list, s_.kind));
  const bool electronicColumns = s_.list.columnOf(C::XmlFile) > 0 || s_.mode == SummaryMode::EInvoiceActions ||
                                 s_.mode == SummaryMode::EInvoicePosting;
  if (electronicColumns) core::ShowMessageText(CheckElectronicFileNames(s_.list, s_.mode));
}

// The label is also where the result is kept: printList() reads its text for the printed totals.
void SummaryActions::countParcels() {
  const double parcels = CountSummaryParcels(s_.list, s_.kind);
  c.Totali->TotaleColli->setText(QStringLiteral("Totale colli ") + core::FormatNumber(17, false, parcels));
  refresh();
}

// The flag is set before the gathering that has to obey it and stays set, so later gatherings
// leave those documents out as well. The button has then done its work and is hidden.
void SummaryActions::onlyWithTax() {
  c.SoloConImposta->hide();
  s_.onlyWithTax = true;
  GatherDocumentSummary(s_);
  refresh();
  form_.Pagine->setCurrentIndex(0);
}

// Applies when the filter asked for CONAI rows and the layout has them on weight, without
// withholding. Exemption choice 0 works with such a layout as it is; another choice also needs the
// layout to carry the exemption, otherwise the list stays whole.
void SummaryActions::filterConai() {
  const SummaryOptions& o = SummaryRun().options;
  if (o.ConaiOnly && s_.layout.conaiOnWeight && !s_.layout.withholding &&
      (o.ConaiExemption == 0 || s_.layout.conaiExemption))
    FilterConaiRows(s_.list, o.ConaiExemption);
}

// The inner block matters: its end restores the session's document before the list is gathered
// again. If the row's document cannot be made current, the list is left as it is.
void SummaryActions::viewDocument() {
  {
    // The editor opens on the session's document by its number: the row's is made current for it,
    // and the document the user had in the main window comes back whole when the editor closes.
    const documents::SessionDocumentGuard session;
    if (!MakeRowDocumentCurrent(s_.kind, currentRef())) return;
    documents::DocumentEditorOptions o;
    o.modify = true;
    o.numberKnown = true;
    o.keepSeries = true;
    // The party comes from the document just made current, so this must follow
    // MakeRowDocumentCurrent().
    entry::OpenDocumentEditor(s_.kind, 0, documents::Doc().CurrentDocHeader.REC.NOMECLIFATT, o);
  }
  GatherDocumentSummary(s_);
  refresh();
}

// The common road of printing, posting, mail and certified mail. The documents are read again only
// when the command reports success, since it may have changed their state.
void SummaryActions::runPrint(RowPrintCommand command) {
  if (!RunRowPrintCommand(s_.kind, currentRef(), command, s_.list)) return;
  GatherDocumentSummary(s_);
  refresh();
}

// The first bar is built for all modes. The double click choices exist just for the plain summary
// and the e-invoice posting; elsewhere their pointers stay unset, and the methods that read them
// test for it.
void SummaryActions::buildRowTools(QVBoxLayout* layout) {
  auto* bar = new QHBoxLayout;
  c.Contabilizza = button("Contabilizza", bar, &SummaryActions::postDocument);
  c.Contabilizza->setToolTip(QStringLiteral("Contabilizza il documento della riga attiva"));
  c.Cartella = button("Cartella", bar, &SummaryActions::openFolder);
  c.Cartella->setToolTip(QStringLiteral("Apre la cartella dei file del documento"));
  c.NuovoDoc = button("Nuovo doc.", bar, &SummaryActions::newDocument);
  c.PrimaNota = button("Scheda Prima Nota", bar, &SummaryActions::cashBookCard);
  c.EConto = button("E/Conto", bar, &SummaryActions::statementOfAccount);
  c.EConto->setToolTip(sales() ? QStringLiteral("Estratto conto del cliente")
                               : QStringLiteral("Estratto conto del fornitore"));
  c.Calcolatrice = button("Calcolatrice", bar, &SummaryActions::calculator);
  c.Help = button("Help", bar, &SummaryActions::help);
  if (s_.layout.phaseMode != 0) buildPhaseTools(bar);
  bar->addStretch();
  layout->addLayout(bar);
  if (s_.mode != SummaryMode::Summary && s_.mode != SummaryMode::EInvoicePosting) return;
  auto* choices = new QHBoxLayout;
  c.DoppioClic = new QLabel(QStringLiteral("Con il doppio clic del mosue effettuare:"));
  choices->addWidget(c.DoppioClic);
  // The radio buttons exclude one another because they share a parent; others added to the same
  // parent would join the group.
  const auto radio = [&](const QString& caption) {
    auto* r = new QRadioButton(caption);
    choices->addWidget(r);
    return r;
  };
  c.Visualizza = radio(QStringLiteral("visualizza"));
  c.St = radio(QStringLiteral("st"));
  c.Mail = radio(QStringLiteral("mail"));
  c.Pec = radio(core::SystemData().SendEInvoiceViaPortal ? QStringLiteral("portale") : QStringLiteral("pec"));
  c.ContabilizzaClic = radio(QStringLiteral("contabilizza"));
  c.Anteprima = radio(QStringLiteral("anteprima"));
  c.Visualizza->setChecked(true);
  choices->addStretch();
  layout->addLayout(choices);
}

// The phase mode decides the buttons: mode 1 has "Tipo" and "Fase", mode 3, the agents'
// commissions, has neither but adds the two that act on the whole list, and the other modes have
// "Tipo" alone. The box and the closing button are common to them.
void SummaryActions::buildPhaseTools(QHBoxLayout* bar) {
  const bool commission = s_.layout.phaseMode == 3;
  auto* group =
      new QLabel(commission ? QStringLiteral(" Liquidazione Prov. Agente ") : QStringLiteral(" Lavorazioni "));
  bar->addWidget(group);
  if (!commission) c.Tipo = button("Tipo", bar, &SummaryActions::pickPhaseType);
  if (s_.layout.phaseMode == 1) c.Fase = button("Fase", bar, &SummaryActions::pickPhaseNumber);
  c.FineBox = new QCheckBox;
  bar->addWidget(c.FineBox);
  c.Fine = button(commission ? "Liqu." : "Fine", bar, &SummaryActions::concludePhases);
  // The tooltip says what the button will write, which depends on the box beside it, so it is set
  // now and again at each change of the box.
  const auto hint = [this, commission] {
    const QString no = c.FineBox->isChecked() ? QString() : QStringLiteral(" NON");
    c.Fine->setToolTip(
        commission ? QStringLiteral("Segna che la provvigione Agente") + no + QStringLiteral(" è stata liquidata")
                   : QStringLiteral("Imposta la") + no + QStringLiteral(" conclusione delle fasi di lavorazione"));
  };
  hint();
  connect(c.FineBox, &QCheckBox::toggled, this, hint);
  c.Liquidate = new QPushButton(QStringLiteral("Liquidate"));
  c.DaLiquidare = new QPushButton(QStringLiteral("da Liquidare"));
  bar->addWidget(c.Liquidate);
  bar->addWidget(c.DaLiquidare);
  c.NotaFase = new QLabel;
  c.NotaFase->setStyleSheet(QStringLiteral("color: navy"));
  bar->addWidget(c.NotaFase);
  c.Liquidate->setVisible(commission);
  c.DaLiquidare->setVisible(commission);
  connect(c.Liquidate, &QPushButton::clicked, this, [this] { liquidateAll(true); });
  connect(c.DaLiquidare, &QPushButton::clicked, this, [this] { liquidateAll(false); });
}

// The documents are read again only if something was written: a cancelled choice or a refused
// change leaves the list as it is.
void SummaryActions::rowChanged(bool changed) {
  if (!changed) return;
  GatherDocumentSummary(s_);
  refresh();
}

// The right to change is asked before the table opens. The chosen text must be a whole number from
// 0 up: "3" is written as 3, while an empty text or a negative number changes nothing.
void SummaryActions::pickPhase(WorkPhaseField field, int type, const QString& caption, const QString& title) {
  if (!mayChangeDocuments()) return;
  core::ValueTableRequest request;
  request.title = caption;
  request.columnTitle = title;
  request.tableName = documents::WorkPhaseTableNameOf(s_.kind, type);
  request.initial = QStringLiteral("-1");
  QString chosen;
  core::PickTableValueFirstField(request, chosen);
  bool number = false;
  const int value = chosen.trimmed().toInt(&number);
  if (number && value >= 0) rowChanged(SetRowWorkPhase(s_.kind, currentRef(), field, value));
}

// Type -1 asks for the table of the types themselves, not for the phases of one type.
void SummaryActions::pickPhaseType() {
  pickPhase(WorkPhaseField::Type, -1, QStringLiteral("Tipo di lavorazione del documento"),
            QStringLiteral("Tipo di Lavorazione"));
}

// The phases belong to a type, so the row's type is read first and names the table. With type 4
// the window's caption ends in "(4)"; a negative type means there are no phases to choose from.
void SummaryActions::pickPhaseNumber() {
  const int type = RowWorkPhaseType(s_.kind, currentRef());
  if (type < 0) return;
  pickPhase(WorkPhaseField::Number, type,
            QStringLiteral("Fasi di lavorazione del documento(") + QString::number(type) + u')',
            QStringLiteral("Numero Fase"));
}

// Acts on the current row: a ticked box writes 1, an empty one 0.
void SummaryActions::concludePhases() {
  if (!mayChangeDocuments()) return;
  rowChanged(SetRowWorkPhase(s_.kind, currentRef(), WorkPhaseField::Concluded, c.FineBox->isChecked() ? 1 : 0));
}

// Works on the listed documents, not just on the current row, so it asks for confirmation after
// the access check. The box is set to the same answer, and the documents are read again only if at
// least one changed.
void SummaryActions::liquidateAll(bool done) {
  if (!mayChangeDocuments() || !core::AskYesNo(LiquidationQuestion(done))) return;
  c.FineBox->setChecked(done);
  form_.Pagine->setCurrentIndex(0);
  const int changed = SetAllPhasesConcluded(s_.kind, s_.list, done);
  core::ShowMessageText(LiquidationResult(done, changed));
  rowChanged(changed > 0);
}

// The radio buttons are missing in some modes, hence the tests for null. With none of these chosen
// the double click opens the document.
DoubleClickChoice SummaryActions::doubleClickChoice() const {
  if (c.St != nullptr && c.St->isChecked()) return DoubleClickChoice::Print;
  if (c.Mail != nullptr && c.Mail->isChecked()) return DoubleClickChoice::Mail;
  if (c.Pec != nullptr && c.Pec->isChecked()) return DoubleClickChoice::Pec;
  if (c.ContabilizzaClic != nullptr && c.ContabilizzaClic->isChecked()) return DoubleClickChoice::Post;
  if (c.Anteprima != nullptr && c.Anteprima->isChecked()) return DoubleClickChoice::Preview;
  return DoubleClickChoice::View;
}

// The preview takes an e-invoice list, so a temporary one is made from the same rows. The row
// number therefore stays valid, and the last argument tells whether the XML file column is there.
void SummaryActions::previewEInvoice() {
  EInvoiceList list;
  list.rows = s_.list.rows;
  PreviewEInvoiceOfRow(list, currentRow(), sales(), s_.list.columnOf(C::XmlFile) > 0);
}

void SummaryActions::openFolder() { OpenRowDocumentFolder(s_.kind, currentRef()); }

// The guard ends with the inner block, so the context is back before the list is gathered. The
// list is read again whatever the editor did, since it gives no answer here.
void SummaryActions::newDocument() {
  {
    const documents::DocumentContextGuard context;
    entry::OpenDocumentEditor(s_.kind, 0, 0, documents::DocumentEditorOptions{});
  }
  GatherDocumentSummary(s_);
  refresh();
}

// The card is shown only after one has been chosen.
void SummaryActions::cashBookCard() {
  if (accounts::ChooseCashBookCard(QString(), true)) accounts::ShowCashBookCard();
}

void SummaryActions::calculator() {
  QString unused;
  utilities::ShowCalculator(QString(), false, unused);
}

// The commission page is recognised by its tab's title, so this text must stay equal to the title
// the tab is given.
void SummaryActions::help() {
  const bool commissionPage =
      form_.Pagine->tabText(form_.Pagine->currentIndex()) == QStringLiteral("Provvigione Agenti");
  core::ShowHelpPage(commissionPage ? QStringLiteral("utilita/dati_sistema/calcolo_provvigione_agente_x_HELP.html")
                                    : GetSummaryHelpPageOf(s_.kind, s_.mode));
}

// locateParty() leaves the archive standing on the party, and its current element is what the
// statement is opened on. A null archive means there is nothing to show.
void SummaryActions::statementOfAccount() {
  storage::PArchivio archive = locateParty();
  if (archive)
    accounts::ShowStatementOfAccount(archive, archive->PElemtr,
                                     {.editable = true, .documentButtons = true, .partyButton = true});
}

// The change itself runs inside the condition, after the access check has passed. "Inverti"
// reverses the mark's meaning and "Auto" takes the place of the question.
void SummaryActions::mark(MarkButton which) {
  if (!mayChangeDocuments() ||
      !ChangeDocumentMark(s_.kind, currentRef(), which, c.InvertiMarca->isChecked() ? MarkInvert::On : MarkInvert::Off,
                          c.AutoMarca->isChecked() ? MarkAuto::Auto : MarkAuto::Ask))
    return;
  GatherDocumentSummary(s_);
  refresh();
}

// Asks only when the state column is shown and empty: without the column the state is unknown and
// no question is put. Sales documents are posted by way of the print command, which here does not
// gather the list again; purchases open in the editor, which does.
void SummaryActions::offerPosting() {
  const int state = s_.list.columnOf(C::StateLetters);
  if (state > 0 && s_.list.rows.value(currentRow()).value(state).trimmed().isEmpty() &&
      core::AskYesNo(sales() ? QStringLiteral("Documento non ancora scaricato.  Vuoi scaricarlo ora")
                             : QStringLiteral("Documento non ancora contabilizzato.  Vuoi contabilizzato ora"))) {
    if (sales())
      RunRowPrintCommand(s_.kind, currentRef(), RowPrintCommand::Print, s_.list);
    else
      viewDocument();
  }
}

// Checks the row and the user's right, offers the posting for a new collection, reads the
// document, and opens the collection window. After a saved collection only this row is corrected,
// without gathering the whole list.
void SummaryActions::registerCollection(bool editExisting) {
  // Taken before the posting is offered, which may gather the list again: the collection is
  // registered on the document the user started from.
  const SummaryDocumentRef row = currentRef();
  if (!RowHasDocument(row)) return;
  // A collection registered or changed is the collections' module's, whatever list shows the row.
  if (!core::CheckModuleAccess(core::kCollectionsModule, true, true)) return;
  if (!editExisting) offerPosting();
  // The collection window reads and saves the document by its reference; it gets the texts of the
  // document as it stands now.
  documents::DocumentReaders readers;
  // Read after the offer to post, so that changes made there are already in it.
  const std::optional<documents::Document> document = ReadRowDocument(readers, s_.kind, row);
  if (!document) return;
  const documents::Rec_TestFatt2v& h = document->head();
  const int code = core::SystemData().TotalsFormat;
  // Credit notes show their amount with the opposite sign: a total of 100 goes to the window as
  // -100. The amount already paid keeps its stored sign and is left empty when it is 0.
  const double sign = h.NotaCreditoOk ? -1 : 1;
  if (accounts::ShowDocumentCollection(
          document->ref, {.documentNumbers = QString::number(row.number),
                          .invoiceNumbers = documents::DocumentNumberTextOf(h, params_.DocAlphanumericNumber),
                          .documentDate = core::DateText(h.DGG, h.DMM, h.DAA),
                          .partyName = documents::DocumentPartyNameOf(h),
                          .documentAmount = core::FormatNumber(code, false, sign * h.TOT_FATTURA),
                          .paidAmount = h.ImpIncasso != 0 ? core::FormatNumber(code, false, h.ImpIncasso) : QString(),
                          .editExisting = editExisting,
                          .parameters = &params_})) {
    // The row shows the collection as saved at once: its mark, type, date and amounts.
    documents::DocumentReaders again;
    // Read a second time because the first copy still holds the document as it was before the
    // window.
    if (const std::optional<documents::Document> saved = ReadRowDocument(again, s_.kind, row))
      ShowCollectionInRow(s_.list, currentRow(), saved->head());
    refresh();
  }
}

SummarySettingsKey SummaryActions::settingsKey() const { return SummarySettingsKeyOf(s_); }

// The VAT register and the e-invoice actions have no settings to load. Runs after the pages are
// built and connected, because setting a box here also triggers its effect, such as enabling the
// order grid or hiding the first column.
void SummaryActions::loadSettings() {
  if (s_.mode == SummaryMode::VatRegister || s_.mode == SummaryMode::EInvoiceActions) return;
  SummarySettings settings;
  LoadSummarySettings(settingsKey(), settings);
  // Without a file of its own the summary keeps the print choices of the last one.
  if (QFile::exists(SummarySettingsFile(settingsKey()))) {
    c.Totali->StampaTotali->setChecked(settings.printTotals);
    c.Totali->StampareTotali->setCurrentIndex(std::clamp(settings.totalsPrintChoice, 0, 3));
  }
  c.OrdinePersonalizzato->setChecked(settings.customOrder);
  fillOrderGrid(settings.columnOrder);
  // The list was already gathered with some order, so it is read again only if the stored custom
  // order differs from that one.
  if (settings.customOrder && s_.layout.customOrder != settings.columnOrder) reloadWithOrder(settings.columnOrder);
  // Stored choices are forced into the three entries of each list, so a 5 becomes 2.
  c.Totali->DivisiPer->setCurrentIndex(std::clamp(settings.analysisPeriod, 0, 2));
  c.Totali->Valori->setCurrentIndex(std::clamp(settings.analysisValues, 0, 2));
  c.EvidenziaPec->setChecked(settings.highlightNotSentByPec);
  c.NascondiPrimaColonna->setChecked(settings.hideFirstColumn);
}

// Nothing chosen in the grid counts until "Rivisualizza" is pressed, which stores the order and
// reads the list again. Hiding the first column works at once.
void SummaryActions::buildOrderPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  c.OrdinePersonalizzato = new QCheckBox(QStringLiteral("Utilizza l’ordine personalizzato delle colonne"));
  g->addWidget(c.OrdinePersonalizzato, 0, 0, 1, 4);
  c.NascondiPrimaColonna = new QCheckBox(QStringLiteral("Nascondere la prima colonna N."));
  g->addWidget(c.NascondiPrimaColonna, 6, 0, 1, 4);
  // The row numbers leave their width to the documents' columns.
  connect(c.NascondiPrimaColonna, &QCheckBox::toggled, this, [this](bool hide) {
    form_.JvSg->setColumnHidden(0, hide);
    core::FitColumnsToEdge(*form_.JvSg);
  });
  c.OrdineColonne = core::NewGrid({.titles = {QStringLiteral("N."), QStringLiteral("Colonna")},
                                   .stretchLast = true,
                                   .styled = true,
                                   .selection = core::GridSelection::Rows});
  c.OrdineColonne->setColumnWidth(0, 60);
  g->addWidget(c.OrdineColonne, 1, 0, 5, 1);
  auto* up = new QPushButton(QStringLiteral("Su"));
  auto* down = new QPushButton(QStringLiteral("Giù"));
  auto* reset = new QPushButton(QStringLiteral("Ripristina"));
  auto* reload = new QPushButton(QStringLiteral("Rivisualizza"));
  g->addWidget(up, 1, 1);
  g->addWidget(down, 2, 1);
  g->addWidget(reset, 3, 1);
  g->addWidget(reload, 4, 1);
  g->setRowStretch(5, 1);
  g->setColumnStretch(0, 1);
  form_.Pagine->addTab(page, QStringLiteral("Parametri / Calcola"));
  connect(up, &QPushButton::clicked, this, [this] { moveOrderRow(-1); });
  connect(down, &QPushButton::clicked, this, [this] { moveOrderRow(1); });
  // Each button only where the current entry can go its way.
  const auto follow = [this, up, down] {
    up->setEnabled(core::GridRowCanMove(*c.OrdineColonne, false));
    down->setEnabled(core::GridRowCanMove(*c.OrdineColonne, true));
  };
  // The current entry is not the only thing that decides: a reset or removed rows can also make a
  // neighbour appear or vanish, so the buttons follow those changes too.
  connect(c.OrdineColonne->selectionModel(), &QItemSelectionModel::currentChanged, this, follow);
  connect(c.OrdineColonne->model(), &QAbstractItemModel::modelReset, this, follow);
  connect(c.OrdineColonne->model(), &QAbstractItemModel::rowsRemoved, this, follow);
  follow();
  // An empty order refills the grid with the default one; nothing is stored yet.
  connect(reset, &QPushButton::clicked, this, [this] { fillOrderGrid(QString()); });
  connect(reload, &QPushButton::clicked, this, [this] { applyColumnOrder(); });
  connect(c.OrdinePersonalizzato, &QCheckBox::toggled, c.OrdineColonne, &QWidget::setEnabled);
  // The signal comes only on a change, so the grid is disabled by hand to match the box, which
  // starts empty.
  c.OrdineColonne->setEnabled(false);
}

// An order is a series of default positions counted from 1, so the titles come from a layout whose
// custom order has been cleared. With columns A, B, C the positions 3, 1, 2 give the rows "3 C",
// "1 A", "2 B". Reading titles from the current layout would name the wrong columns.
void SummaryActions::fillOrderGrid(const QString& order) {
  SummaryLayout plain = s_.layout;
  plain.customOrder.clear();
  const QList<LaidOutColumn> defaults = LayoutSummaryColumns(plain);
  const QList<int> numbers = ColumnOrderRows(int(defaults.size()), order);
  c.OrdineColonne->setRowCount(int(numbers.size()));
  for (int i = 0; i < numbers.size(); ++i) {
    c.OrdineColonne->setItem(i, 0, new QTableWidgetItem(QString::number(numbers[i])));
    c.OrdineColonne->setItem(i, 1, new QTableWidgetItem(defaults[numbers[i] - 1].title));
  }
}

void SummaryActions::moveOrderRow(int step) { core::MoveGridRow(*c.OrdineColonne, step > 0); }

// The order is read back from the numbers in the first grid column, so these must remain default
// positions. The stored settings are loaded first, which keeps the fields not changed here. With
// the box empty the order is still stored, but the list goes back to the default one.
void SummaryActions::applyColumnOrder() {
  QList<int> numbers;
  for (int r = 0; r < c.OrdineColonne->rowCount(); ++r) numbers << c.OrdineColonne->item(r, 0)->text().toInt();
  const SummarySettingsKey key = settingsKey();
  SummarySettings settings;
  LoadSummarySettings(key, settings);
  settings.customOrder = c.OrdinePersonalizzato->isChecked();
  settings.columnOrder = ColumnOrderText(numbers);
  SaveSummarySettings(key, settings);
  reloadWithOrder(settings.customOrder ? settings.columnOrder : QString());
  form_.Pagine->setCurrentIndex(0);
}

// The layout must have the order before the documents are gathered. The columns then stand in
// other places, so the print choices get the new titles and the widths are fitted again.
void SummaryActions::reloadWithOrder(const QString& order) {
  s_.layout.customOrder = order;
  GatherDocumentSummary(s_);
  QStringList titles;
  for (const LaidOutColumn& col : s_.list.columns) titles << col.title;
  c.Totali->SetPrintableColumns(titles, printMask_);
  refresh();
  core::FitColumnsToEdge(*form_.JvSg);
}

void SummaryActions::reload() {
  // Documents saved since the filter was confirmed come in: the range reaches the last number.
  const SummaryScope scope = s_.scope();
  // The range is widened and not narrowed: up to 120 with a last number of 125 becomes 125, while
  // with a last number of 118 it stays 120.
  s_.filter.NumberTo =
      std::max(s_.filter.NumberTo, documents::LastUsedDocumentNumberOf({s_.kind, scope.year, scope.series, 0}));
  reloadWithOrder(s_.layout.customOrder);
}

// Locked widths are looked for only when the automatic ones are off, and if there are none to load
// the columns are fitted after all.
void SummaryActions::applyWidths() {
  SummarySettings settings;
  LoadSummarySettings(settingsKey(), settings);
  core::TableColumnWidths grid(form_.JvSg);
  if (automaticWidths(settings) || !core::LoadJvGridColumnWidths(grid, widthsKey()))
    core::FitColumnsToEdge(*form_.JvSg);
}

// The settings are read again instead of kept from the opening, because the width menu may have
// changed them meanwhile.
void SummaryActions::keepWidths() {
  SummarySettings settings;
  LoadSummarySettings(settingsKey(), settings);
  if (automaticWidths(settings)) return;
  core::TableColumnWidths grid(form_.JvSg);
  core::SaveJvGridColumnWidths(grid, widthsKey());
}

// Choosing the state already stored does nothing. Going automatic fits the columns now; locking
// saves the widths as they stand at this moment.
void SummaryActions::setAutomaticWidths(bool on) {
  const SummarySettingsKey key = settingsKey();
  SummarySettings settings;
  LoadSummarySettings(key, settings);
  if (settings.automaticWidths == on) return;
  settings.automaticWidths = on;
  SaveSummarySettings(key, settings);
  core::TableColumnWidths grid(form_.JvSg);
  if (on) {
    core::FitColumnsToEdge(*form_.JvSg);
  } else {
    core::SaveJvGridColumnWidths(grid, widthsKey());
  }
}

// In the plain summary and the e-invoice posting the radio buttons decide. In the remaining
// invoice-like lists the double click leads to a collection, chosen by the lower page, and a row
// already marked as collected is left alone.
void SummaryActions::doubleClick() {
  if (!holdsDocument()) return;
  if (s_.mode == SummaryMode::Summary || s_.mode == SummaryMode::EInvoicePosting) {
    switch (doubleClickChoice()) {
      case DoubleClickChoice::View: viewDocument(); break;
      case DoubleClickChoice::Post: postDocument(); break;
      case DoubleClickChoice::Preview: previewEInvoice(); break;
      case DoubleClickChoice::Mail: runPrint(RowPrintCommand::Mail); break;
      case DoubleClickChoice::Pec: runPrint(RowPrintCommand::Pec); break;
      case DoubleClickChoice::Print: printDocument(); break;
    }
    return;
  }
  if (s_.mode == SummaryMode::EInvoiceActions)
    return;  // the e-invoice action of the mode (summary_einvoice_actions_bar)
  const int mark = s_.list.columnOf(C::Collected);
  if (!s_.layout.invoiceLike() || s_.list.rows.value(currentRow()).value(mark).trimmed().size() > 0) return;
  QWidget* page = form_.Dettagli->currentWidget();
  // Uses the page's own button, so a disabled button also blocks the double click.
  if (c.RicevuteBancarie != nullptr && page == c.RicevuteBancarie) {
    c.RicevuteBancarie->Aggiungi->click();
  } else if (c.IncassoMultiplo != nullptr && page == c.IncassoMultiplo &&
             c.IncassoMultiplo->PiuDocumenti->isChecked()) {
    c.IncassoMultiplo->AddCurrentRow();
  } else {
    registerCollection();
  }
}

// The print date tag goes in front of the window's title to name the export.
void SummaryActions::exportList() {
  ShowSummaryExport(s_.scope(), SummaryExportDocuments(s_.list), core::FormatPrintDateTag() + form_.windowTitle());
}

// The settings are loaded before they are changed, so that those without a control here, such as
// the column order and the automatic widths, survive the saving. The commission page, when there
// is one, adds its own choices.
void SummaryActions::saveSettings() {
  const SummarySettingsKey key = settingsKey();
  SummarySettings settings;
  LoadSummarySettings(key, settings);
  settings.printTotals = c.Totali->StampaTotali->isChecked();
  settings.totalsPrintChoice = c.Totali->StampareTotali->currentIndex();
  settings.analysisPeriod = c.Totali->DivisiPer->currentIndex();
  settings.analysisValues = c.Totali->Valori->currentIndex();
  settings.highlightNotSentByPec = c.EvidenziaPec->isChecked();
  settings.hideFirstColumn = c.NascondiPrimaColonna->isChecked();
  if (TFrameProvvAgenti* page = commissionFrame()) page->keepChoices(settings);
  SaveSummarySettings(key, settings);
}

// Prints the list as shown, with the columns chosen on the totals page.
void SummaryActions::printList() {
  SummaryListPrint print;
  print.title = core::FormatPrintDateTag() + form_.windowTitle();
  // The mask is stored in three places at once: for this print, for a later change of order in
  // this window, and for the next summary opened.
  print.mask = printMask_ = SummariesServices().SummaryPrintMask = c.Totali->PrintMask();
  print.printTotals = c.Totali->StampaTotali->isChecked();
  print.choice = c.Totali->printChoice();
  // A list of one party's documents is mailed to that party.
  const QString recipient = SummaryPrintMailRecipient(s_.list);
  // Written only when there is a recipient, so for a list without one the previous value stays as
  // it was.
  if (!recipient.isEmpty()) core::Customisation().TablePrintMailRecipient = recipient;
  // A copy, since the commission and parcel texts are added for this print and must not enter the
  // window's own totals.
  SummaryTotals totals = totals_;
  if (TFrameProvvAgenti* page = commissionFrame()) totals.commissionTotals = page->totalsText();
  totals.parcelTotal = c.Totali->TotaleColli->text();
  PrintSummaryList(s_.list, totals, s_.kind, print);
}

// Found by its type, because its position depends on the pages the summary has. The page must be
// the tab's widget itself: wrapped in a scrolling page it would not be recognised.
TFrameProvvAgenti* SummaryActions::commissionFrame() const {
  for (int i = 0; i < form_.Pagine->count(); ++i)
    if (auto* page = dynamic_cast<TFrameProvvAgenti*>(form_.Pagine->widget(i))) return page;
  return nullptr;
}

// Row numbers count from 0, so the last one printed is the row count less 1.
void SummaryActions::printAnalysis() {
  printing::PrintGridReport(*c.Totali->Analisi->model(), 29,
                            core::FormatPrintDateTag() + QStringLiteral("Analisi ") + form_.windowTitle(), 0,
                            c.Totali->Analisi->rowCount() - 1);
}

// Filled again at each opening, because captions and enabled entries depend on the row. The
// entries act on the current row; the position serves only to place the menu.
void SummaryActions::showPopup(const QPoint& at) {
  QMenu& m = *c.Popup;
  m.clear();
  const QString name = s_.list.rows.value(currentRow()).value(s_.list.columnOf(C::Name)).trimmed();
  m.addAction(u'<' + name + u'>')->setEnabled(false);
  const bool listed =
      holdsDocument() && s_.mode != SummaryMode::EInvoiceActions && s_.mode != SummaryMode::CertifiedMail;
  m.addAction(QStringLiteral("Visualizza documento"), this, [this] { viewDocument(); })->setEnabled(holdsDocument());
  m.addAction(QStringLiteral("Stampa documento"), this, [this] { printDocument(); })->setEnabled(listed);
  if (s_.mode == SummaryMode::Summary) {
    const int lastSeries = documents::SeriesCountOf(s_.kind) - 1;
    const auto seriesMenu = [&](QMenu* menu, int code, TransferOperation op) {
      // At most twelve series are offered, 0 to 11: a kind with three series gets entries 0, 1 and
      // 2. The series number is copied into the action, so each entry keeps its own.
      for (int i = 0; i <= std::min(11, lastSeries); ++i)
        menu->addAction(documents::SeriesNameOf(s_.kind, i), this, [this, code, op, i] { transfer(code, op, i); });
      menu->setEnabled(listed);
    };
    seriesMenu(m.addMenu(QStringLiteral("Duplica")), DuplicationCode(s_.kind), TransferOperation::Duplicate);
    const TransferMenus routes = OfferedTransferMenus(s_.kind, QString());
    // From kind 5 up the documents are suppliers', and the transfers go to kinds 6 and 5 instead
    // of 2 and 1.
    const bool supplier = s_.kind >= 5;
    if (routes.toOrders)
      seriesMenu(m.addMenu(QStringLiteral("Trasferisci ") + documents::GetInOrdersPhrase()), TransferCode(s_.kind, 3),
                 TransferOperation::Transfer);
    if (routes.toTransportDocuments)
      seriesMenu(m.addMenu(QStringLiteral("Trasferisci ") + documents::GetInDdtsPhrase()),
                 TransferCode(s_.kind, supplier ? 6 : 2), TransferOperation::Transfer);
    if (routes.toInvoices)
      seriesMenu(m.addMenu(QStringLiteral("Trasferisci ") + documents::GetInInvoicesPhrase()),
                 TransferCode(s_.kind, supplier ? 5 : 1), TransferOperation::Transfer);
    if (routes.partialToTransportDocuments)
      seriesMenu(m.addMenu(QStringLiteral("Trasf. Parziale nei DdT")), TransferCode(s_.kind, supplier ? 6 : 2),
                 TransferOperation::Partial);
    if (routes.partialToInvoices)
      seriesMenu(m.addMenu(QStringLiteral("Trasf. Parziale nelle Fatture")), TransferCode(s_.kind, supplier ? 5 : 1),
                 TransferOperation::Partial);
    // Kinds that post (invoices and transport documents) delete their postings with the document.
    const bool posts = s_.kind == 1 || s_.kind == 2 || s_.kind == 5 || s_.kind == 6;
    // The read-only loop at the end recognises the deletions by a caption beginning with
    // "Cancella", so a changed caption must keep that beginning.
    m.addAction(posts ? QStringLiteral("Cancella documento e aggiornamenti") : QStringLiteral("Cancella il documento"),
                this, [this] { deleteDocument(DeleteScope::WholeDocument); })
        ->setEnabled(listed);
    if (posts)
      m.addAction(QStringLiteral("Cancella solo gli aggiornamenti"), this, [this] {
         deleteDocument(DeleteScope::OnlyUpdates);
       })->setEnabled(listed);
  }
  m.addAction(s_.kind >= 5 ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"), this, [this] {
     openParty();
   })->setEnabled(listed);
  // Read only: no duplicate, transfer or deletion.
  if (readOnly_)
    for (QAction* a : m.actions())
      if (a->menu() != nullptr || a->text().startsWith(QStringLiteral("Cancella"))) a->setEnabled(false);
  // The grid reports the position in its viewport's coordinates, so the viewport has to translate
  // it for the screen.
  m.popup(form_.JvSg->viewport()->mapToGlobal(at));
}

// The year passed on is the current one by the clock, not the year of the list.
void SummaryActions::transfer(int code, TransferOperation operation, int targetSeries) {
  if (TransferRowDocument(code, operation, currentRef(), targetSeries, core::CurrentDate().year())) {
    GatherDocumentSummary(s_);
    refresh();
  }
}

// The party's name is taken from the row while the list still holds it. The documents are read
// again whatever the outcome, since the deletion gives no answer here.
void SummaryActions::deleteDocument(DeleteScope scope) {
  const QString name = s_.list.rows.value(currentRow()).value(s_.list.columnOf(C::Name)).trimmed();
  DeleteRowDocument(s_.kind, currentRef(), scope, name);
  GatherDocumentSummary(s_);
  refresh();
}

// Finds the party of the current row's document and leaves the clients' archive, or the suppliers'
// from kind 5 up, standing on it. A null result means no usable row, an unreadable document or a
// party not found; only the last shows a warning, so callers just stop.
storage::PArchivio SummaryActions::locateParty() {
  const SummaryDocumentRef ref = currentRef();
  if (ref.number <= 0 || ref.year <= 0) return nullptr;
  documents::DocumentReaders readers;
  const std::optional<documents::Document> document = ReadRowDocument(readers, s_.kind, ref);
  if (!document) return nullptr;
  storage::PArchivio archive = s_.kind >= 5 ? storage::SuppliersArchive() : storage::ClientsArchive();
  documents::LocatePartyOfDocument(archive, *document, document->head().NOMECLIFATT, false);
  if (archive->PElemtr == nullptr) {
    core::ShowWarning(u'"' + documents::DocumentPartyNameOf(document->head()) + QStringLiteral("\" non trovato"));
    return nullptr;
  }
  return archive;
}

void SummaryActions::openParty() {
  storage::PArchivio archive = locateParty();
  if (archive) masters::ShowMasterRecord(archive, archive->PElemtr, masters::MasterFormMode::Modify, false, false);
}

}  // namespace

// The form's grid, tabs and layout and the gathered list must exist before this call. The new
// object belongs to the form, so the returned reference holds as long as the form does, and the
// state must live as long too.
SummaryActionControls& AttachSummaryActions(TFormRiepil& form, DocumentSummaryState& state) {
  auto* actions = new SummaryActions(form, state);
  actions->build();
  return actions->c;
}

}  // namespace summaries
