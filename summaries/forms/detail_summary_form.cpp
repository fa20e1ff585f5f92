// The detail summary window.
#include "summaries/forms/detail_summary_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/text_rows_model.h"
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
// Where a column's texts stand, on the screen and in the print: the row numbers, dates, units,
// mark-ups, VAT rates, discounts and additional columns centred, the figures right-aligned.
Qt::Alignment ColumnAlignment(int c) {
  // Columns in neither list stand left: 4, 5, 7, 16 to 18 and 28 to 31. The print asks this same
  // function, so a column moved here moves on paper too.
  if (c == 0 || c == 3 || c == 10 || c == 15 || (c >= 20 && c <= 27)) return Qt::AlignHCenter;
  if (c == 1 || c == 2 || c == 6 || c == 8 || c == 9 || (c >= 11 && c <= 14) || c == 19 || c >= 32)
    return Qt::AlignRight;
  return Qt::AlignLeft;
}
// Tells the sort which columns compare as numbers. It does not follow the alignment: column 15 is
// centred yet sorts as a number, while the centred 3 and 10 sort as texts.
bool NumericSortColumn(int c) { return c <= 2 || c == 6 || c == 8 || c == 9 || (c >= 11 && c <= 15); }
const QString kFormName = QStringLiteral("FormRiepDett");  // key of its position and column widths
constexpr int kWidthChars = 30;                            // automatic widths look at this much of a cell
constexpr int kSampledRows = 1000;                         // and at the first rows of a long list

// The cells' colours by the row's kind: 0 an odd row, 1 an even one, 2 a document's sum row.
core::RowsLook DetailRowsLook(const QList<QStringList>& rows, int columns) {
  // The look keeps a reference to the rows, so the list must outlive the model that uses it. The
  // sales colour is copied instead, and a changed setting shows at the next fill.
  core::RowsLook look;
  for (int c = 0; c < columns; ++c) look.alignments.push_back(ColumnAlignment(c));
  // Must cover the values kindOf can return, 0 to 2.
  look.kinds = 3;
  const int sales = core::SystemData().SalesGridColor;
  look.colours = [sales](int kind, int column) {
    if (column == 0) return core::GridCellColours{};
    QStringList cells(6);
    if (kind == 2) cells[5] = QLatin1String(kDocumentSumMark);
    return DetailCellColours(cells, kind == 1 ? 2 : 1, column, sales);
  };
  // Model rows start after the titles, so model row 0 is rows[1], an odd grid row and kind 0;
  // model row 1 is rows[2], kind 1. The sum mark is tested first and wins over the banding.
  look.kindOf = [&rows](int row) {
    const QStringList& cells = rows[row + 1];
    if (cells.value(5).contains(QLatin1String(kDocumentSumMark))) return 2;
    return row % 2 == 0 ? 0 : 1;
  };
  return look;
}
}  // namespace

TFormRiepDett::TFormRiepDett() {
  setObjectName(kFormName);
  setWindowTitle(QStringLiteral("Riepilogo Dettaglio Documenti"));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  JvSg = NewSummaryGrid();
  // The menu gets fitColumns as its way to size the columns afresh, the same one used by a fill.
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
  // Three labels to a row: label 5 goes to row 1, column 2. The order must match the texts in
  // showTotals.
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

// Puts a new model over the summary's own rows, which are not copied: hiding and sorting change
// the summary itself. Row 0 of the list holds the titles.
void TFormRiepDett::fillGrid() {
  QList<QStringList>& rows = summary_->rows;
  // The titles row must exist even for an empty summary, since prepare reads rows[0] for the names
  // of the columns.
  if (rows.isEmpty()) rows.append(QStringList());
  auto* model = new core::TextRowsModel(rows, summary_->columnCount(), -1, this);
  model->setLook(DetailRowsLook(rows, summary_->columnCount()));
  JvSg->setModel(model);
  // The old model goes only after the grid has taken the new one, as the view does not own its
  // model and would otherwise point at a deleted one.
  delete rows_;
  rows_ = model;
  core::TableColumnWidths widths(JvSg);
  // Widths the user has saved are left alone; a marker other than 1 means the columns are fitted
  // to the new texts.
  if (widths.savedWidthsMarker() != 1) fitColumns();
}

void TFormRiepDett::fitColumns() {
  // The titles count whole (the header), the cells by their first 30 characters, without
  // stretching to the grid's width beyond the columns in view.
  core::FitColumnsToSample(*JvSg, {.sampleRows = kSampledRows, .maxChars = kWidthChars});
}

void TFormRiepDett::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can be shown more than once; its place and widths are restored only the first time,
  // so a later show does not undo what the user has changed since.
  if (positionLoaded_) return;
  position_ = core::RestoreWindowPosition(*this, kFormName);
  positionLoaded_ = true;
  // Widths saved with "Blocca e Memorizza" are read once the grid has its width.
  core::LoadSavedWidthsOrFit(JvSg, kFormName, [this] { fitColumns(); });
}

void TFormRiepDett::done(int result) {
  // The position is taken before QDialog::done hides the window, and only if it was restored: a
  // window never shown would store its initial size over the kept one.
  if (positionLoaded_) core::KeepWindowPosition(*this, kFormName, position_);
  QDialog::done(result);
}

void TFormRiepDett::showTotals() {
  const DetailTotals& t = summary_->totals;
  // The last text is always empty, so the eighth label stays hidden; any other total without a
  // text hides its label in the same way.
  const QString texts[8] = {t.quantityLabel, t.amountLabel, t.weightLabel, t.costLabel,
                            t.marginLabel,   t.markUpLabel, t.note,        QString()};
  for (int i = 0; i < 8; ++i) {
    Totali[i]->setText(texts[i]);
    Totali[i]->setVisible(!texts[i].isEmpty());
  }
}

// Needs fillGrid first, as it makes sure of the titles row read below. The summary is kept by
// pointer and must live as long as the window works on it; the request is copied, because hiding
// and sorting compute the totals again from it.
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
    // Without a saved mask, columns 4 to 6 are ticked when equal articles are grouped, otherwise 2
    // to 7. A saved mask replaces this wholly, and columns beyond its length are unticked: "NNS"
    // ticks column 2 alone.
    bool checked = grouping ? (c >= 4 && c <= 6) : (c >= 2 && c <= 7);
    if (!saved.isEmpty()) checked = c < saved.size() && saved[c] == u'S';
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
  showTotals();
  // Grid rows count the titles as row 0, so row 1 is the first line; with titles alone no cell is
  // made current.
  if (summary.rows.size() > 1) core::SetCurrentGridCell(*JvSg, 1, 1);
}

// One letter for each item, in column order, so the position in the mask is the column's number,
// as prepare reads it back.
QString TFormRiepDett::printMask() const {
  QString mask;
  for (int i = 0; i < Stampare->count(); ++i) mask += Stampare->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  return mask;
}

// Takes the current row out of the summary's rows, so totals, print and the copied list lose it
// too.
void TFormRiepDett::NascondiRigaClick() {
  const int row = core::CurrentGridRow(*JvSg);
  QList<QStringList>& rows = summary_->rows;
  if (row < 1 || row >= rows.size()) return;
  // The rows below move up and the row numbers stay in their places.
  rows_->takeRow(row - 1, [&rows, row] { rows.removeAt(row); });
  // With five lines and row 3 hidden, the old rows 4 and 5 are now at 3 and 4 and get these
  // numbers.
  for (int r = row; r < rows.size(); ++r) rows[r][0] = core::FormatIntegerBlankZero(r);
  // The numbers were written straight into the rows, without the model knowing, and the odd and
  // even bands below have swapped; the view has to read everything again.
  rows_->allRowsChanged();
  summary_->totals = ComputeDetailTotals(*summary_, request_);
  showTotals();
  // The cursor stays at the same place, now the next line. After the last of five lines is hidden,
  // min(5, 4) takes it to row 4.
  core::SetCurrentGridCell(*JvSg, std::min(row, int(rows.size()) - 1), 1);
}

void TFormRiepDett::OrdinaClick() {
  // The sort puts the rows back into the summary through the model; the totals follow.
  if (!SortSummaryGrid(*JvSg, windowTitle(), int(summary_->rows.size()) - 1, NumericSortColumn,
                       [](int) { return false; }))
    return;
  summary_->totals = ComputeDetailTotals(*summary_, request_);
  showTotals();
}

// The last argument is the number of lines, the titles not counted; "ask" comes from the find
// tools.
void TFormRiepDett::TrovaClick(bool ask) {
  FindInSummaryGrid(*JvSg, *Tools.TrovaAncora, ask, int(summary_->rows.size()) - 1);
}

void TFormRiepDett::StampaClick() {
  // A reference to the kept setting, so the ticks used for a print are the ones the next window
  // opens with.
  QString& mask = core::Customisation().DetailPrintColumns;
  mask = printMask();
  printing::GridReportRequest request;
  request.reportNumber = 17;
  // The index of the last row with the titles as row 0, matching the titled view passed to the
  // print.
  request.lastRow = int(summary_->rows.size()) - 1;
  request.title = core::FormatPrintDateTag() + windowTitle();
  request.columnMask = &mask;
  for (int c = 0; c < summary_->columnCount(); ++c) {
    if (ColumnAlignment(c) == Qt::AlignHCenter)
      request.alignments.centred.insert(c);
    else if (ColumnAlignment(c) == Qt::AlignRight)
      request.alignments.right.insert(c);
  }
  // The totals under the table: quantity, weight and amount, then cost, margin and mark-up.
  const DetailTotals& t = summary_->totals;
  const QString gap = QStringLiteral("   ");
  // The notes buffer is shared, so it is emptied before the totals are added; otherwise earlier
  // lines would be printed under the table.
  documents::ClearNotesBuffer();
  documents::AddNotesLine(QString());
  documents::AddNotesLine(t.quantityLabel + gap + t.weightLabel + gap + t.amountLabel);
  documents::AddNotesLine(t.costLabel + gap + t.marginLabel + gap + t.markUpLabel);
  request.hasEndNotes = documents::SaveNotesBuffer(u'2');
  printing::PrintGridInChosenMode(core::TitledRowsView(*rows_), request);
  // The print was given a pointer to the mask, so the ticks are set again from what it holds
  // afterwards.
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
  // The article list is written from the rows as they stand, sorted and without the hidden ones,
  // and only when the dialog confirms a name, which is read from the shared dialog state.
  if (core::ChooseFileName(request)) WriteDetailArticleList(*summary_, core::FileDialogs().ChosenFileName);
  core::NamedConfigurations().ConfirmFileOverwrite = true;
}

// Blocks until the window closes, then lets go of the summary, which belongs to the caller; the
// row commands need a new prepare before they can work again.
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
