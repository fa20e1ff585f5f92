// The summary's actions beside its list.
#include "summaries/forms/summary_einvoice_actions_bar.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "core/library_routines.h"
#include "documents/current_document.h"
#include "documents/document_series.h"
#include "summaries/document_summary.h"
#include "summaries/forms/agent_commissions_summary_page.h"
#include "summaries/forms/document_summary_form.h"
#include "summaries/summaries_services.h"
#include "summaries/summaries_state.h"
#include "summaries/summary_filconad.h"

namespace summaries {

namespace summary_einvoice_actions_bar_detail {

// Builds the row of buttons that act on the e-invoices of a document summary, hooks it into the
// summary window and, in some modes, starts one action by itself. AttachEInvoiceActions places the
// bar and gives it two callbacks, one telling the current row and one showing the list again. The
// actions pass the listed rows on; when a row action or one of the two imports returns true, the
// shared DocumentSummaryState is gathered again and then shown. The state is held by reference, so
// it must outlive the bar.
QPushButton* Button(const QString& caption, QHBoxLayout* into) {
  auto* b = new QPushButton(caption);
  into->addWidget(b);
  return b;
}

bool InvoiceLike(int kind) { return kind == 1 || kind == 5; }

}  // namespace summary_einvoice_actions_bar_detail
using namespace summary_einvoice_actions_bar_detail;

// All the buttons are created whatever the mode and only then shown or hidden by kind and mode, so
// no button pointer is null and AttachEInvoiceActions can ask one of them whether it is hidden.
TFrameAzioniFE::TFrameAzioniFE(DocumentSummaryState& state, std::function<int()> currentRow,
                               std::function<void()> refresh)
    : state_(state), currentRow_(std::move(currentRow)), refresh_(std::move(refresh)) {
  setObjectName(QStringLiteral("TFrameAzioniFE"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Button_Firma = Button(QStringLiteral("Firma digitale"), layout);
  Button_Pec = Button(QStringLiteral("Invio -> pec"), layout);
  Button_Archivia = Button(QStringLiteral("Archiviazione"), layout);
  Button_Anteprima = Button(QStringLiteral("Anteprima F.E."), layout);
  Button_Commercialista = Button(QStringLiteral("Esporta x il Commercialista"), layout);
  Button_Zip = Button(QStringLiteral("Invio file archivio FE (zip)"), layout);
  Button_DatiSdI = Button(QStringLiteral("Importa Dati SdI"), layout);
  Button_ScaricaPec = Button(QStringLiteral("Scarica da pec"), layout);
  Button_Gdo = Button(QStringLiteral("Riepilogo GDO"), layout);
  layout->addStretch();
  const bool sales = !IsSupplierKind(state.kind);
  // The first letter of the filter wins over the series of the scope; the emptiness test must
  // stay, because front() may not be called on an empty string.
  const QChar series = state.filter.SeriesLetters.isEmpty() ? documents::SeriesLetterFromIndex(state.scope().series)
                                                            : state.filter.SeriesLetters.front();
  // Worked out once when the bar is built, so the tooltip and the later export use the same folder
  // name.
  exportFolderName = AccountantFolderName(sales, series, core::GetReferenceDate());
  Button_Commercialista->setToolTip(AccountantExportHint(exportFolderName));
  const bool eInvoiceMode = state.mode == SummaryMode::EInvoiceActions;
  for (QPushButton* b : {Button_Firma, Button_Pec, Button_Archivia, Button_Commercialista, Button_DatiSdI})
    b->setVisible(eInvoiceMode);
  Button_Zip->setVisible(eInvoiceMode && state.kind == 1);
  Button_Anteprima->setVisible(InvoiceLike(state.kind) &&
                               (state.mode == SummaryMode::Summary || state.mode == SummaryMode::EInvoiceActions ||
                                state.mode == SummaryMode::EInvoicePosting));
  Button_ScaricaPec->setVisible(state.mode == SummaryMode::CertifiedMail);
  Button_Gdo->setVisible(state.kind == 1 && state.mode == SummaryMode::Summary);
  connect(Button_Firma, &QPushButton::clicked, this, [this] { RowAction(EInvoiceRowAction::Sign); });
  connect(Button_Pec, &QPushButton::clicked, this, [this] { RowAction(EInvoiceRowAction::Send); });
  connect(Button_Archivia, &QPushButton::clicked, this, [this] { RowAction(EInvoiceRowAction::Archive); });
  connect(Button_Anteprima, &QPushButton::clicked, this, [this] { AnteprimaClick(); });
  connect(Button_Commercialista, &QPushButton::clicked, this, [this] { EsportaClick(true); });
  connect(Button_Zip, &QPushButton::clicked, this, [this] { EsportaClick(false); });
  connect(Button_DatiSdI, &QPushButton::clicked, this, [this] { ImportaSdiClick(); });
  connect(Button_ScaricaPec, &QPushButton::clicked, this, [this] { ScaricaPecClick(); });
  connect(Button_Gdo, &QPushButton::clicked, this,
          [this] { WriteFilconadSummaryOf(state_.scope(), state_.list.documentsInRowOrder()); });
  // Read only: the e-invoices are looked at and exported, their course never marked.
  if (SummaryIsReadOnly(state.kind, state.mode))
    for (QPushButton* b : {Button_Firma, Button_Pec, Button_Archivia, Button_DatiSdI, Button_ScaricaPec})
      b->setEnabled(false);
}

// The state must be gathered before the refresh, because the callback shows whatever the state
// holds at that moment.
void TFrameAzioniFE::regather() {
  GatherDocumentSummary(state_);
  if (refresh_) refresh_();
}

// Does nothing without a current row (-1), past the end of the list, or on a row whose document
// number is zero or less. The list is gathered again only when the action returns true.
void TFrameAzioniFE::RowAction(EInvoiceRowAction action) {
  const int row = currentRow_();
  if (row < 0 || row >= state_.list.documents.size() || state_.list.documents[row].number <= 0) return;
  if (RunEInvoiceRowAction(action, state_.kind, state_.list.documents[row])) regather();
}

void TFrameAzioniFE::AnteprimaClick() {
  // The preview gets the row counted from 1, while RowAction counts from 0: grid row 3 goes out as
  // 4, and no current row (-1) as 0.
  const int row = currentRow_() + 1;
  PreviewEInvoiceOfRow({state_.list.rows}, row, !IsSupplierKind(state_.kind),
                       state_.mode == SummaryMode::EInvoiceActions || state_.mode == SummaryMode::EInvoicePosting);
}

// Serves both export buttons, with true for the accountant and false for the zip. The state is not
// gathered again afterwards, unlike after the imports.
void TFrameAzioniFE::EsportaClick(bool accountantMode) {
  ExportListedEInvoices({state_.list.rows}, accountantMode, !IsSupplierKind(state_.kind), state_.kind,
                        exportFolderName);
}

void TFrameAzioniFE::ImportaSdiClick() {
  if (ImportSdiDataOfList(state_.scope(), {state_.list.rows})) regather();
}

void TFrameAzioniFE::ScaricaPecClick() {
  if (DownloadSdiDataOfList(state_.scope(), {state_.list.rows})) regather();
}

// The form must already be prepared on the same state. The callbacks keep references to both, so
// the form and the state have to live as long as the bar.
void AttachEInvoiceActions(TFormRiepil& form, DocumentSummaryState& state) {
  auto currentRow = [&form] { return form.JvSg->currentIndex().row(); };
  auto refresh = [&form, &state] {
    // The row is noted before prepare fills the list again, and chosen again only if it still
    // exists: with row 9 current and 9 rows left, 9 > 9 fails and no row is set.
    const int row = form.JvSg->currentIndex().row();
    form.prepare(state);
    if (row >= 0 && form.JvSg->model()->rowCount() > row) form.JvSg->setCurrentIndex(form.JvSg->model()->index(row, 1));
  };
  QWidget* documentsPage = form.Pagine->widget(0);
  auto* bar = new QHBoxLayout;
  auto* actions = new TFrameAzioniFE(state, currentRow, refresh);
  bar->addWidget(actions, 1);
  const bool readOnly = SummaryIsReadOnly(state.kind, state.mode);
  if (CommissionPostingOffered(state.kind, state.mode)) {
    auto* commissions = new TFrameCalcolaPr(state, currentRow);
    commissions->setEnabled(!readOnly);
    bar->addWidget(commissions);
  }
  // addLayout(QLayout*) belongs to box layouts, hence the cast of the page's layout.
  if (auto* pageLayout = qobject_cast<QBoxLayout*>(documentsPage->layout())) pageLayout->addLayout(bar);
  if (state.mode == SummaryMode::Summary)
    form.Pagine->addTab(new TFrameProvvAgenti(state, refresh), QStringLiteral("Provvigione Agenti"));
  // Double-click in mode 3: the row action of the main window's e-invoice command (a step of the
  // e-invoice's course: none for a read-only user).
  if (state.mode == SummaryMode::EInvoiceActions && !readOnly)
    QObject::connect(form.JvSg, &QTableView::doubleClicked, actions, [actions] {
      // The action is read at each double-click, not when the window opens. Values outside 1 to 3
      // do nothing, which also keeps the cast to the enum in range.
      const int action = SummariesServices().EInvoiceSummaryAction;
      if (action >= 1 && action <= 3) actions->RowAction(EInvoiceRowAction(action));
    });
  // isHidden() gives the choice made by setVisible in the constructor. isVisible() would be false
  // here for every button, as the window is not on screen yet.
  const AutomaticEInvoiceStep step = AutomaticEInvoiceStepOf(
      state.mode, SummariesServices().EInvoiceSummaryVariant, state.list.documentsInRowOrder().size() > 0,
      SummaryRun().options.RepeatSearch, !actions->Button_ScaricaPec->isHidden());
  // A read-only user gets an automatic start only for the export; the other steps are dropped.
  if (step == AutomaticEInvoiceStep::None || (readOnly && step != AutomaticEInvoiceStep::Export)) return;
  // Variant 3 is the zip archive, variant 1 the export for the accountant.
  const bool accountant = SummariesServices().EInvoiceSummaryVariant != 3;
  // A zero timer fires only once the event loop runs, so the step starts after this function has
  // returned and not while the window is being put together. With actions as context, the call is
  // dropped if the bar is destroyed first.
  QTimer::singleShot(0, actions, [actions, step, accountant] {
    if (step == AutomaticEInvoiceStep::Export) actions->EsportaClick(accountant);
    if (step == AutomaticEInvoiceStep::ImportSdi) actions->ImportaSdiClick();
    if (step == AutomaticEInvoiceStep::DownloadPec) actions->ScaricaPecClick();
  });
}

void InstallDocumentSummaryActions() {
  struct WithActions : DocumentSummaryWindow {
    void run(DocumentSummaryState& state) override {
      TFormRiepil form;
      // The order matters: attaching reads the prepared list to choose the automatic step, and it
      // must come before run, which takes over until the window is done.
      form.prepare(state);
      AttachEInvoiceActions(form, state);
      form.run(state);
    }
  };
  static WithActions window;  // the window, installed once for the run
  InstallDocumentSummaryWindow(&window);
}

}  // namespace summaries
