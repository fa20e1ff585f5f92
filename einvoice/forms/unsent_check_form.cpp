// TFormContr_FE: the unsent invoices check window.
#include "einvoice/forms/unsent_check_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/custom_parameters.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/typed_date_edit.h"
#include "core/forms/window_colours_form.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "documents/document_kinds.h"
#include "documents/document_series.h"
#include "documents/grid_report_hook.h"
#include "einvoice/forms/kept_window_place.h"

namespace einvoice {

// Shows the invoices found by a check in a coloured grid and lets the user run the check again
// with other settings. The constructor sets the controls from the request and fills the grid with
// a result already computed. Check turns the controls back into a request and hands the new scan's
// result to ShowResult, which replaces the cells, then fits the widths and paints the rows, in
// that order. The reference date stays the one of the first request through every recheck.
// TakeSettings is a separate step that copies the controls into the shared customisation state, so
// a recheck alone stores nothing there.
TFormContr_FE::TFormContr_FE(const UnsentCheckRequest& request, const UnsentCheckResult& result, QWidget* parent)
    : QDialog(parent), referenceDate_(request.referenceDate) {
  setWindowTitle(QStringLiteral("Controllo Invio Fatture entro i termini"));
  KeepWindowPlace(*this, QStringLiteral("TFormContr_FE"));
  Date_Dal = new core::TypedDateEdit(request.fromDate, this);
  SpinEdit_Giorni = new QSpinBox(this);
  SpinEdit_Giorni->setRange(0, 9999);
  SpinEdit_Giorni->setValue(request.daysAgo);
  auto* mode = new QGroupBox(QStringLiteral(" controllare "), this);
  Radio_DatiSdi = new QRadioButton(QStringLiteral("dati SdI"), mode);
  Radio_InvioSdi = new QRadioButton(QStringLiteral("invio SdI"), mode);
  (request.sdiDataMode ? Radio_DatiSdi : Radio_InvioSdi)->setChecked(true);
  auto* ml = new QHBoxLayout(mode);
  ml->addWidget(Radio_InvioSdi);
  ml->addWidget(Radio_DatiSdi);
  CheckBox_Avvio = new QCheckBox(QStringLiteral("Controllare all’avvio del programma"), this);
  CheckBox_Avvio->setChecked(core::Customisation().CheckUnsentAtStart);
  CheckList_Serie = new QListWidget(this);
  CheckList_Serie->setMaximumHeight(90);
  // The sales invoices' series, whatever document the editor holds.
  const int count = documents::SeriesCountOf(documents::kSalesInvoice);
  // A row's position is its series: row i stands for the letter 'A' + i, so "AC" ticks rows 0 and
  // 2. Check and TakeSettings rely on the same order, so the list must not be sorted or filtered.
  for (int i = 0; i < count; ++i) {
    auto* item = new QListWidgetItem(documents::SeriesNameOf(documents::kSalesInvoice, i), CheckList_Serie);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(request.seriesLetters.contains(QChar('A' + i)) ? Qt::Checked : Qt::Unchecked);
  }
  // With a single series there is nothing to choose: the list is hidden, and Check takes that as
  // the sign to use series A.
  CheckList_Serie->setVisible(count > 1);
  Button_Tutti = new QPushButton(QStringLiteral("Attiva tutti"), this);
  Button_Tutti->setToolTip(QStringLiteral("Consente di attivare tutti i bollettari"));
  Button_Tutti->setVisible(count > 1);
  connect(Button_Tutti, &QPushButton::clicked, this, [this] {
    if (CheckList_Serie->count() < 2) return;
    // The flag decides, not the boxes: it starts false, so the first click ticks every series
    // whatever was ticked by hand, and the next one clears them all.
    allSeries_ = !allSeries_;
    for (int i = 0; i < CheckList_Serie->count(); ++i)
      CheckList_Serie->item(i)->setCheckState(allSeries_ ? Qt::Checked : Qt::Unchecked);
    Button_Tutti->setText(allSeries_ ? QStringLiteral("Disattiva tutti") : QStringLiteral("Attiva tutti"));
    Button_Tutti->setToolTip(allSeries_ ? QStringLiteral("Consente di disattivare tutti i bollettari")
                                        : QStringLiteral("Consente di attivare tutti i bollettari"));
  });
  Label_Conteggio = new QLabel(this);
  Label_Conteggio->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold"));
  // The rows' colours show the current one: nothing is selected.
  Grid = core::NewGrid({.titles = UnsentCheckTitles(), .selection = core::GridSelection::None}, this);
  // The name takes the room left over, so the short "/B" column keeps its own width.
  Grid->horizontalHeader()->setStretchLastSection(false);
  Grid->viewport()->installEventFilter(this);  // the name column follows the grid's width
  // A cursor move changes the colours of the row it leaves and the row it reaches only.
  connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
    // The previous row is -1 when there was no current cell; PaintRow ignores it. A move within
    // one row repaints that row once.
    PaintRow(previousRow);
    if (row != previousRow) PaintRow(row);
  });
  Button_Stampa = new QPushButton(QStringLiteral("Stampa"), this);
  connect(Button_Stampa, &QPushButton::clicked, this, [this] {
    documents::PrintGridAsReport(*Grid->model(),
                                 {48, core::FormatPrintDateTag() + windowTitle(), 0, Grid->rowCount() - 1});
  });
  const core::GridFindButtons find = core::MakeGridFindButtons(*Grid, 0, this);
  Button_Cerca = find.find;
  Button_CercaSucc = find.next;
  auto* check = new QPushButton(QStringLiteral("Controllo"), this);
  auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
  connect(check, &QPushButton::clicked, this, &TFormContr_FE::Check);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("Controlla le Fatture dal"), this));
  top->addWidget(Date_Dal);
  top->addWidget(new QLabel(QStringLiteral("fino a"), this));
  top->addWidget(SpinEdit_Giorni);
  top->addWidget(new QLabel(QStringLiteral(" giorni fa"), this));
  top->addWidget(mode);
  top->addStretch();
  top->addWidget(check);
  auto* series = new QHBoxLayout;
  series->addWidget(CheckList_Serie, 1);
  series->addWidget(Button_Tutti, 0, Qt::AlignTop);
  series->addWidget(CheckBox_Avvio, 0, Qt::AlignTop);
  auto* bottom = core::NewButtonRow({Button_Stampa, Button_Cerca, Button_CercaSucc}, {close});
  auto* v = new QVBoxLayout(this);
  v->addLayout(top);
  v->addLayout(series);
  v->addWidget(Label_Conteggio);
  v->addWidget(Grid, 1);
  v->addLayout(bottom);
  resize(980, 560);
  // Has to come after the grid and the count label exist. The layout may still change the grid's
  // width later, and the resize filter then fits the name column again.
  ShowResult(result);
  core::InvioPressesNothing(*this);
}

void TFormContr_FE::Check() {
  UnsentCheckRequest q;
  q.fromDate = Date_Dal->date();
  q.daysAgo = SpinEdit_Giorni->value();
  q.sdiDataMode = Radio_DatiSdi->isChecked();
  // Taken from the opening request and not from the clock, so a window left open past midnight
  // still counts its days from the same date.
  q.referenceDate = referenceDate_;
  // Emptied first because the loop only appends; with no box ticked the request goes out with no
  // letters.
  q.seriesLetters.clear();
  // isVisibleTo asks whether the list was hidden on purpose, not whether it is on screen now.
  // Plain isVisible would be false before the window is shown and would wrongly choose series A
  // alone.
  if (CheckList_Serie->isVisibleTo(this)) {
    for (int i = 0; i < CheckList_Serie->count(); ++i)
      if (CheckList_Serie->item(i)->checkState() == Qt::Checked) q.seriesLetters += QChar('A' + i);
  } else {
    q.seriesLetters = QStringLiteral("A");
  }
  setCursor(Qt::WaitCursor);
  ShowResult(RunUnsentCheckScan(q));
  unsetCursor();
}

void TFormContr_FE::ShowResult(const UnsentCheckResult& result) {
  Grid->setRowCount(int(result.rows.size()));
  // One text colour for each of the ten columns: red for column 1, maroon for 4, navy for 6, black
  // for the others. The loop below reads ten cells from each row, so a result row must have at
  // least ten, and a new column needs an entry here too.
  const QColor colours[] = {Qt::black,          Qt::red,   Qt::black, Qt::black, QColor(0x80, 0, 0), Qt::black,
                            QColor(0, 0, 0x80), Qt::black, Qt::black, Qt::black};
  for (int r = 0; r < result.rows.size(); ++r)
    for (int c = 0; c < 10; ++c) {
      auto* item = new QTableWidgetItem(result.rows[r][c]);
      item->setForeground(colours[c]);
      if (c == 0 || c == 1 || c == 9)
        item->setTextAlignment(Qt::AlignCenter);
      else if (c == 2 || c == 4 || c == 7)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item and deletes the one it replaces, so repeated checks
      // do not pile up cells.
      Grid->setItem(r, c, item);
    }
  // Needs the new cells in place, and comes before the name column is widened, since it would
  // shrink that column back to its text.
  Grid->resizeColumnsToContents();
  FillNameColumn();
  Label_Conteggio->setText(result.label);
  // New items have no background yet, so the painting comes after they are all set.
  PaintRows();
}

// The name takes the grid's room left over by the other columns, at the window's every size.
void TFormContr_FE::FillNameColumn() {
  constexpr int kNameColumn = 6;  // "Nome"
  // Back to the text's width first; otherwise the earlier widening would count as used and the
  // column could never shrink with the window.
  Grid->resizeColumnToContents(kNameColumn);
  int used = 0;
  for (int c = 0; c < Grid->columnCount(); ++c) used += Grid->columnWidth(c);
  // With a viewport of 900, other columns of 600 and a name of 120, used is 720, room is 180 and
  // the name becomes 300. When the columns are already too wide, room is negative and the name
  // keeps its text's width.
  const int room = Grid->viewport()->width() - used;
  if (room > 0) Grid->setColumnWidth(kNameColumn, Grid->columnWidth(kNameColumn) + room);
}

bool TFormContr_FE::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed: it goes on to the base class, so the viewport still handles its
  // own resize.
  if (watched == Grid->viewport() && event->type() == QEvent::Resize) FillNameColumn();
  return QDialog::eventFilter(watched, event);
}

void TFormContr_FE::PaintRows() {
  for (int r = 0; r < Grid->rowCount(); ++r) PaintRow(r);
}

void TFormContr_FE::PaintRow(int row) {
  // Callers may pass -1 or a row that a shorter result has removed.
  if (row < 0 || row >= Grid->rowCount()) return;
  // The background depends on the cell's place, on the current cell and on this colour, which is
  // read at every painting, so a changed setting shows at the next repaint.
  const quint32 sales = quint32(core::SystemData().SalesGridColor);
  for (int c = 0; c < Grid->columnCount(); ++c)
    if (QTableWidgetItem* item = Grid->item(row, c))
      item->setBackground(
          core::QtWindowColour(UnsentCellBackground(row, c, Grid->currentRow(), Grid->currentColumn(), sales), *this));
}

void TFormContr_FE::TakeSettings() const {
  core::CustomisationState& c = core::Customisation();
  c.CheckUnsentAtStart = CheckBox_Avvio->isChecked();
  c.UnsentCheckDaysAgo = SpinEdit_Giorni->value();
  c.UnsentCheckSdiDataMode = Radio_DatiSdi->isChecked();
  // Stored as a count of days from 30 December 1899, so 1 January 1900 is 2. Whoever reads the
  // setting must count from the same day.
  c.UnsentCheckFromDate = int(QDate(1899, 12, 30).daysTo(Date_Dal->date()));
  // One letter per series in list order, S for ticked and N for not: three series with the first
  // and last ticked give "SNS". The list is read even when it is hidden.
  QString mask;
  for (int i = 0; i < CheckList_Serie->count(); ++i)
    mask += CheckList_Serie->item(i)->checkState() == Qt::Checked ? QLatin1Char('S') : QLatin1Char('N');
  c.UnsentCheckSeriesMask = mask;
}

}  // namespace einvoice
