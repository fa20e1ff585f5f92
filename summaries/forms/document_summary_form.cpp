// The document summary window.
#include "summaries/forms/document_summary_form.h"

#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/access_rights.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_position_keeper.h"
#include "entry/document_lines_grid.h"
#include "summaries/document_summary.h"
#include "summaries/forms/summary_tools_bar.h"
#include "summaries/summaries_state.h"
#include "summaries/summary_document_read.h"

namespace summaries {

namespace {
const QString kDocumentSummaryFormName = QStringLiteral("FormRiepil");  // key of its position file
constexpr int kLeastSummaryPaneHeight = 150;                            // of the detail pane and of the list above it
}  // namespace

TFormRiepil::TFormRiepil() {
  setWindowTitle(QStringLiteral("Riepilogo documenti"));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  Pagine = new QTabWidget;
  auto* documentsPage = new QWidget;
  auto* pageLayout = new QVBoxLayout(documentsPage);
  auto* splitter = Divisore = new QSplitter(Qt::Vertical);
  JvSg = new QTableView;
  model_ = new SummaryListModel(this);
  JvSg->setModel(model_);
  core::SetUpGrid(*JvSg, {.selection = core::GridSelection::Rows});
  core::ApplyGridLook(*JvSg, false);  // the list keeps its own painter (colours by column)
  splitter->addWidget(JvSg);
  Dettagli = new QTabWidget;
  JvSg2 = core::NewGrid({.titlesShown = false, .styled = true});
  JvSg2->setRowCount(2);
  JvSg2->setColumnCount(20);
  Dettagli->addTab(JvSg2, QStringLiteral("Dettaglio"));
  splitter->addWidget(Dettagli);
  splitter->setSizes({400, 150});
  // A taller window gives its room to the list; the detail pane keeps the height it was given.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  pageLayout->addWidget(splitter);
  Pagine->addTab(documentsPage, QStringLiteral("Documenti"));
  layout->addWidget(Pagine);
  resize(1300, 660);
  connect(JvSg->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { RefreshCurrentRow(); });
  core::InvioPressesNothing(*this);
}

void TFormRiepil::prepare(DocumentSummaryState& state) {
  state_ = &state;
  setWindowTitle(GetSummaryTitleOf(state.scope(), state.mode, state.filter.SeriesLetters.size() <= 1));
  if (SummaryIsReadOnly(state.kind, state.mode)) setWindowTitle(core::ReadOnlyTitle(windowTitle()));
  model_->setList(&state.list);
  // A list made anew (after the e-invoice commands) keeps the widths the user froze.
  if (actions_ != nullptr)
    actions_->applyWidths();
  else
    core::FitColumnsToEdge(*JvSg);
  if (model_->rowCount() > 0) JvSg->setCurrentIndex(model_->index(0, 1));
  RefreshCurrentRow();
  // Totals, register, collections, list tools and row commands.
  if (actions_ == nullptr) actions_ = &AttachSummaryActions(*this, state);
}

void TFormRiepil::RefreshCurrentRow() {
  if (state_ == nullptr) return;
  const int row = JvSg->currentIndex().row();
  const QList<SummaryDocumentRef>& refs = state_->list.documents;
  int lines = 0;
  JvSg2->clearContents();
  if (row >= 0 && row < refs.size() && refs[row].number > 0 && refs[row].year > 0) {
    // Only shown: the row's document is read as a value, the editing session's left alone.
    const SummaryDocumentRef& ref = refs[row];
    documents::DocumentReaders readers;
    if (const std::optional<documents::Document> document = ReadRowDocument(readers, state_->kind, ref)) {
      entry::FillPaintedDocumentLinesGrid(*JvSg2->model(), document->lines.first(), state_->kind);
      lines = document->lines.count();
    }
  }
  Dettagli->setTabText(0, QStringLiteral("Dettaglio - ") + QString::number(lines) +
                              (lines == 1 ? QStringLiteral(" riga") : QStringLiteral(" righe")));
  JvSg2->resizeColumnsToContents();
}

void TFormRiepil::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (positionLoaded_) return;
  position_ = core::RestoreWindowPosition(*this, kDocumentSummaryFormName);
  positionLoaded_ = true;
  layout()->activate();  // the pane's room is measured at the size just restored
  // The detail pane opens as high as the user left it, the list keeping room above it.
  const int remembered = SummariesServices().SummaryDetailHeight;
  if (remembered <= 0 || (state_ != nullptr && state_->mode == SummaryMode::VatRegister)) return;
  const QList<int> sizes = Divisore->sizes();
  const int whole = sizes.value(0) + sizes.value(1);
  // The pane shares the page with the list: the least room of each is counted on the page, the
  // window's tools below it taking the rest of its height.
  const int pane = std::clamp(remembered, kLeastSummaryPaneHeight,
                              std::max(kLeastSummaryPaneHeight, whole - kLeastSummaryPaneHeight));
  Divisore->setSizes({std::max(0, whole - pane), pane});
}

void TFormRiepil::done(int result) {
  if (positionLoaded_) {
    core::KeepWindowPosition(*this, kDocumentSummaryFormName, position_);
    if (state_ != nullptr && state_->mode != SummaryMode::VatRegister)
      SummariesServices().SummaryDetailHeight = Divisore->sizes().value(1);
  }
  QDialog::done(result);
}

void TFormRiepil::run(DocumentSummaryState& state) {
  prepare(state);
  exec();
  model_->setList(nullptr);
  state_ = nullptr;
}

void InstallDocumentSummaryForm() {
  struct Fresh : DocumentSummaryWindow {
    void run(DocumentSummaryState& state) override {
      TFormRiepil form;
      form.run(state);
    }
  };
  static Fresh fresh;  // installed once for the run; it makes a new window at each call
  InstallDocumentSummaryWindow(&fresh);
}

}  // namespace summaries
