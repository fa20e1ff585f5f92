// The detail summary window.
#include "summaries/forms/detail_summary_form.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/named_configurations.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "documents/long_description.h"
#include "printing/printing_services.h"
#include "summaries/detail_summary_colours.h"
#include "summaries/forms/summary_grid_tools.h"

namespace summaries {

namespace {
// Columns kept right-aligned in the data rows.
bool RightAligned(int c) {
  return c == 1 || c == 2 || c == 6 || c == 8 || c == 9 || (c >= 11 && c <= 14) || c == 19 || c >= 32;
}
bool NumericSortColumn(int c) { return c <= 2 || c == 6 || c == 8 || c == 9 || (c >= 11 && c <= 15); }
const QString kFormName = QStringLiteral("FormRiepDett");  // key of its position and column widths
constexpr int kWidthChars = 30;                            // automatic widths look at this much of a cell
}  // namespace

TFormRiepDett::TFormRiepDett() {
  setObjectName(kFormName);
  setWindowTitle(QStringLiteral("Riepilogo Dettaglio Documenti"));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  JvSg = new QTableWidget;
  JvSg->horizontalHeader()->hide();
  JvSg->verticalHeader()->hide();
  JvSg->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The active row light green and its cell green.
  JvSg->setStyleSheet(
      QStringLiteral("QTableWidget { selection-background-color: %1; selection-color: black; }"
                     "QTableWidget::item:focus { background-color: %2; color: black; }")
          .arg(core::ColourFromWindows(kActiveRowColour).name(), core::ColourFromWindows(kActiveCellColour).name()));
  JvSg->setSelectionBehavior(QAbstractItemView::SelectRows);
  JvSg->setSelectionMode(QAbstractItemView::SingleSelection);
  core::ApplyGridLook(*JvSg, false);  // the cells keep their colours
  core::InstallColumnWidthsMenu(JvSg, kFormName, [this] { fitColumns(); });
  top->addWidget(JvSg, 1);
  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel(QStringLiteral("Stampare:")));
  Stampare = new QListWidget;
  Stampare->setMaximumWidth(170);
  side->addWidget(Stampare);
  top->addLayout(side);
  layout->addLayout(top, 1);
  auto* totals = new QGridLayout;
  for (int i = 0; i < 8; ++i) {
    Totali[i] = new QLabel;
    totals->addWidget(Totali[i], i / 3, i % 3);
  }
  layout->addLayout(totals);
  NascondiRiga = new QPushButton(QStringLiteral("Nascondi riga"));
  NascondiRiga->setToolTip(QStringLiteral("Nasconde il contenuto della riga attiva"));
  CopiaSu = new QPushButton(QStringLiteral("Copia su"));
  CopiaSu->setToolTip(QStringLiteral("Salva su file gli articoli visualizzati"));
  connect(CopiaSu, &QPushButton::clicked, this, [this] { CopiaSuClick(); });
  Tools = AddSummaryGridTools(
      *layout, *this, {NascondiRiga, CopiaSu},
      {[this] { OrdinaClick(); }, [this](bool ask) { TrovaClick(ask); }, [this] { StampaClick(); }});
  resize(1300, 640);
  connect(NascondiRiga, &QPushButton::clicked, this, [this] { NascondiRigaClick(); });
  core::InvioPressesNothing(*this);
}

void TFormRiepDett::fillGrid() {
  const QList<QStringList>& rows = summary_->rows;
  JvSg->clear();
  JvSg->setColumnCount(summary_->columnCount());
  JvSg->setRowCount(std::max<int>(int(rows.size()), 2));
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < summary_->columnCount(); ++c) {
      auto* item = new QTableWidgetItem(rows[r].value(c));
      const bool right = r > 0 && RightAligned(c);
      item->setTextAlignment((right ? Qt::AlignRight : (r == 0 ? Qt::AlignHCenter : Qt::AlignLeft)) | Qt::AlignVCenter);
      if (r == 0) {
        QFont f = JvSg->font();  // the grid's, as the settings size it
        f.setBold(true);
        item->setFont(f);
      } else if (c > 0) {
        const core::GridCellColours colours = DetailCellColours(rows[r], r, c, core::SystemData().SalesGridColor);
        item->setForeground(core::ColourFromWindows(colours.text));
        item->setBackground(core::ColourFromWindows(colours.background));
      }
      JvSg->setItem(r, c, item);
    }
  fitColumnsUnlessSaved();
}

void TFormRiepDett::fitColumns() {
  // Every column to the first 30 characters of its cells (the bold titles included), without
  // stretching to the grid's width.
  constexpr int kCellPadding = 12;
  for (int c = 0; c < JvSg->columnCount(); ++c) {
    int width = 0;
    for (int r = 0; r < JvSg->rowCount(); ++r)
      if (const QTableWidgetItem* item = JvSg->item(r, c); item != nullptr && !item->text().isEmpty()) {
        const QFont font = item->data(Qt::FontRole).isValid() ? item->font() : JvSg->font();
        width = std::max(width, QFontMetrics(font).horizontalAdvance(item->text().left(kWidthChars)));
      }
    JvSg->setColumnWidth(c, width + kCellPadding);
  }
  core::EndColumnsAtEdge(*JvSg);
}

void TFormRiepDett::fitColumnsUnlessSaved() {
  core::TableColumnWidths widths(JvSg);
  if (widths.savedWidthsMarker() != 1) fitColumns();
}

void TFormRiepDett::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (positionLoaded_) return;
  position_ = core::RestoreWindowPosition(*this, kFormName);
  positionLoaded_ = true;
  // Widths saved with "Blocca e Memorizza" are read once the grid has its width.
  core::TableColumnWidths widths(JvSg);
  if (!core::LoadJvGridColumnWidths(widths, kFormName)) fitColumns();
}

void TFormRiepDett::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (summary_ != nullptr) fitColumnsUnlessSaved();
}

void TFormRiepDett::done(int result) {
  if (positionLoaded_) core::KeepWindowPosition(*this, kFormName, position_);
  QDialog::done(result);
}

void TFormRiepDett::readGrid() {
  for (int r = 1; r < summary_->rows.size(); ++r)
    for (int c = 1; c < summary_->columnCount(); ++c)
      summary_->rows[r][c] = JvSg->item(r, c) != nullptr ? JvSg->item(r, c)->text() : QString();
  summary_->totals = ComputeDetailTotals(*summary_, request_);
  showTotals();
}

void TFormRiepDett::showTotals() {
  const DetailTotals& t = summary_->totals;
  const QString texts[8] = {t.quantityLabel, t.amountLabel, t.weightLabel, t.costLabel,
                            t.marginLabel,   t.markUpLabel, t.note,        QString()};
  for (int i = 0; i < 8; ++i) {
    Totali[i]->setText(texts[i]);
    Totali[i]->setVisible(!texts[i].isEmpty());
  }
}

void TFormRiepDett::prepare(DetailSummary& summary, const DetailRequest& request) {
  summary_ = &summary;
  request_ = request;
  fillGrid();
  Stampare->clear();
  const QString saved = core::Customisation().DetailPrintColumns;
  const bool grouping = request.detail.GroupEqualArticles;
  for (int c = 0; c < summary.columnCount(); ++c) {
    auto* item =
        new QListWidgetItem(summary.rows[0].value(c).isEmpty() ? QStringLiteral("-") : summary.rows[0][c], Stampare);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    bool checked = grouping ? (c >= 4 && c <= 6) : (c >= 2 && c <= 7);
    if (!saved.isEmpty()) checked = c < saved.size() && saved[c] == u'S';
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
  showTotals();
  if (summary.rows.size() > 1) JvSg->setCurrentCell(1, 1);
}

QString TFormRiepDett::printMask() const {
  QString mask;
  for (int i = 0; i < Stampare->count(); ++i) mask += Stampare->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  return mask;
}

void TFormRiepDett::NascondiRigaClick() {
  const int row = JvSg->currentRow();
  const int last = int(summary_->rows.size()) - 1;
  if (row < 1 || row > last) return;
  summary_->rows.removeAt(row);
  for (int r = 1; r < summary_->rows.size(); ++r) summary_->rows[r][0] = core::FormatIntegerBlankZero(r);
  fillGrid();
  summary_->totals = ComputeDetailTotals(*summary_, request_);
  showTotals();
  JvSg->setCurrentCell(std::min(row, int(summary_->rows.size()) - 1), 1);
}

void TFormRiepDett::OrdinaClick() {
  if (SortSummaryGrid(*JvSg, windowTitle(), int(summary_->rows.size()) - 1, NumericSortColumn,
                      [](int) { return false; }))
    readGrid();
}

void TFormRiepDett::TrovaClick(bool ask) {
  FindInSummaryGrid(*JvSg, *Tools.TrovaAncora, ask, int(summary_->rows.size()) - 1);
}

void TFormRiepDett::StampaClick() {
  QString& mask = core::Customisation().DetailPrintColumns;
  mask = printMask();
  printing::GridReportRequest request;
  request.reportNumber = 17;
  request.lastRow = int(summary_->rows.size()) - 1;
  request.title = core::FormatPrintDateTag() + windowTitle();
  request.columnMask = &mask;
  for (int c = 0; c < summary_->columnCount(); ++c) {
    if (c == 0 || c == 3 || c == 10 || c == 15 || (c >= 20 && c <= 27))
      request.alignments.centred.insert(c);
    else if (RightAligned(c))
      request.alignments.right.insert(c);
  }
  // The totals under the table: quantity, weight and amount, then cost, margin and mark-up.
  const DetailTotals& t = summary_->totals;
  const QString gap = QStringLiteral("   ");
  documents::ClearNotesBuffer();
  documents::AddNotesLine(QString());
  documents::AddNotesLine(t.quantityLabel + gap + t.weightLabel + gap + t.amountLabel);
  documents::AddNotesLine(t.costLabel + gap + t.marginLabel + gap + t.markUpLabel);
  request.hasEndNotes = documents::SaveNotesBuffer(u'2');
  printing::PrintGridInChosenMode(*JvSg->model(), request);
  core::SetCheckListFromMask(*Stampare, mask);
}

void TFormRiepDett::CopiaSuClick() {
  core::FileNameRequest request;
  request.title = QStringLiteral("Salvare su:");
  request.filter = QStringLiteral("Lista Articoli|*.Laa");
  request.extension = QStringLiteral("Laa");
  request.folder = core::GetDocumentCopyFolder();
  request.save = true;
  core::NamedConfigurations().ConfirmFileOverwrite = true;
  if (core::ChooseFileName(request)) WriteDetailArticleList(*summary_, core::FileDialogs().ChosenFileName);
  core::NamedConfigurations().ConfirmFileOverwrite = true;
}

void TFormRiepDett::run(DetailSummary& summary, const DetailRequest& request) {
  prepare(summary, request);
  exec();
  summary_ = nullptr;
}

void InstallDetailSummaryForm() {
  struct Fresh : DetailSummaryWindow {
    void run(DetailSummary& summary, const DetailRequest& request) override {
      TFormRiepDett form;
      form.run(summary, request);
    }
  };
  static Fresh fresh;  // installed once for the run; it makes a new window at each call
  InstallDetailSummaryWindow(&fresh);
}

}  // namespace summaries
