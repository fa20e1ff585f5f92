// The line history window.
#include "entry/forms/detail_history_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/search_box.h"
#include "core/tables_dates.h"
#include "core/tables_grid.h"
#include "documents/grid_report_hook.h"
#include "entry/line_editor_columns.h"
#include "masters/forms/table_form_widgets.h"

namespace entry {

namespace detail_history_form {

// Shows the document's saved lines in a modal window and reports what the user chose to do with
// them. The form keeps the full list in all_ and the rows on show in shown_; searches filter the
// first into the second, and showRows() refills the grid from it. Closing through the replace or
// add button records an action, and run() then hands both the action and the rows on show back
// through the view and its result.
class Window : public DetailHistoryWindow {
 public:
  HistoryAction run(DetailHistoryView& view) override {
    TFormDttSto form(view);
    form.exec();
    // The rows on show go back however the window was closed, and the constructor starts from
    // view.shown, so a view passed in again reopens with the same filtered rows. The result of
    // exec() is not needed: the action stays None unless close() set it.
    view.shown = form.shownRows();
    return form.action();
  }
};

}  // namespace detail_history_form

TFormDttSto::TFormDttSto(const DetailHistoryView& view, QWidget* parent) : QDialog(parent), all_(view.rows) {
  setObjectName(QStringLiteral("FormDttSto"));
  setWindowTitle(QStringLiteral("Storico dettaglio documento"));
  resize(1300, 560);
  Edit_Cerca1 = new QLineEdit;
  Edit_Cerca1->setMaximumWidth(80);
  Edit_Cerca2 = new QLineEdit;
  JvXPButton_Ric = masters::MakePushButton(QStringLiteral("Cerca"));
  JvXPButton1 = masters::MakePushButton(QStringLiteral("Visualizza tutti i dati"));
  QList<int> figures;
  // The fields are numbered as in the line editor, so each is turned into its column in this grid
  // before it is marked as an amount.
  for (const int field :
       {kFieldQuantity, kFieldDiscount, kFieldPrice, kFieldAmount, kFieldVat, kFieldPackages, kFieldCost})
    figures << HistoryColumnOf(field);
  StringGrid1_Vis = core::NewGrid(
      {.titles = view.headings, .amountColumns = figures, .styled = true, .selection = core::GridSelection::Rows});
  Button_Sost = masters::MakePushButton(QStringLiteral("Sostituisci"));
  Button_Agg = masters::MakePushButton(QStringLiteral("Aggiungi"));
  BitBtn3 = masters::MakePushButton(QStringLiteral("Stampa"));
  BitBtn2 = masters::MakePushButton(QStringLiteral("Chiudi"));

  auto* layout = new QVBoxLayout(this);
  auto* search = new QHBoxLayout;
  search->addWidget(new QLabel(QStringLiteral("Cerca Sessione N.")));
  search->addWidget(Edit_Cerca1);
  search->addWidget(new QLabel(QStringLiteral("Cerca su tutto")));
  search->addWidget(Edit_Cerca2, 1);
  search->addWidget(JvXPButton_Ric);
  search->addWidget(JvXPButton1);
  layout->addLayout(search);
  layout->addWidget(StringGrid1_Vis, 1);
  auto* buttons = core::NewButtonRow({Button_Sost, Button_Agg}, {BitBtn3, BitBtn2});
  layout->addLayout(buttons);

  connect(JvXPButton_Ric, &QPushButton::clicked, this, [this] { JvXPButton_RicClick(); });
  for (QLineEdit* box : {Edit_Cerca1, Edit_Cerca2}) core::MakeSearchBox(*box, [this] { JvXPButton_RicClick(); });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { JvXPButton1Click(); });
  connect(StringGrid1_Vis, &QTableWidget::cellClicked, this, [this](int row, int) { StringGrid1_VisClick(row); });
  connect(Button_Sost, &QPushButton::clicked, this, [this] { close(HistoryAction::Replace); });
  connect(Button_Agg, &QPushButton::clicked, this, [this] { close(HistoryAction::Add); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // The grid is filled before the columns are fitted, since the fit measures the cells' contents.
  showRows(view.shown);
  // Few rows: shares of the grid's width once it is shown; more: the columns fitted to what they
  // hold.
  if (all_.size() >= 2) core::FitColumnsToEdge(*StringGrid1_Vis);
  core::InvioPressesNothing(*this);
}

void TFormDttSto::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs at the first show, for no rows or a single one, because the viewport has its real width
  // just then. The flag keeps a later show from undoing widths the user has dragged.
  if (all_.size() >= 2 || widthsShared_) return;
  widthsShared_ = true;
  core::BeginColumnWidths(StringGrid1_Vis->viewport()->width());
  const struct {
    int column;
    double share;
  } shares[] = {{0, 0.06},
                {1, 0.09},
                {HistoryColumnOf(kFieldCode), 0.14},
                {HistoryColumnOf(kFieldQuantity), 0.06},
                {HistoryColumnOf(kFieldDiscount), 0.05},
                {HistoryColumnOf(kFieldPrice), 0.08},
                {HistoryColumnOf(kFieldAmount), 0.09}};
  for (const auto& s : shares) StringGrid1_Vis->setColumnWidth(s.column, core::TakeColumnWidthShare(s.share));
  // The description comes last because it takes what the shares leave: they add up to 0.57, so
  // about 430 of 1000 pixels remain for it.
  StringGrid1_Vis->setColumnWidth(HistoryColumnOf(kFieldDescription), core::GetRemainingColumnWidth());
}

void TFormDttSto::showRows(const std::vector<QStringList>& rows) {
  // Kept in step with the grid, so that grid row r is shown_[r]; the click, the print and the
  // result handed to the caller rely on it.
  shown_ = rows;
  StringGrid1_Vis->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < kHistoryColumns; ++c)
      StringGrid1_Vis->setItem(r, c, new QTableWidgetItem(rows[std::size_t(r)].value(c)));
}

// The action is set before accept() ends exec(), as run() reads it right after. This overload
// hides QWidget::close(), so a call without an argument does not compile here.
void TFormDttSto::close(HistoryAction action) {
  action_ = action;
  accept();
}

void TFormDttSto::JvXPButton_RicClick() {
  // Each search starts from the full list, so a second search does not narrow the result of the
  // first.
  showRows(FilterDetailHistory(all_, Edit_Cerca1->text(), Edit_Cerca2->text()));
}

// The search boxes keep their texts, so the same search can be run again.
void TFormDttSto::JvXPButton1Click() { showRows(all_); }

void TFormDttSto::StringGrid1_VisClick(int row) {
  // Copies the session number of the clicked row into its search box, leaving the other box as it
  // is. The bounds test covers a row with no entry in shown_.
  if (row >= 0 && row < int(shown_.size())) Edit_Cerca1->setText(shown_[std::size_t(row)].value(0));
}

void TFormDttSto::BitBtn3Click() {
  // Prints the filtered rows rather than the whole history: with 12 rows on show the range runs
  // from 0 to 12.
  documents::PrintGridAsReport(*StringGrid1_Vis->model(),
                               {4, core::FormatPrintDateTag() + windowTitle(), 0, int(shown_.size())});
}

void InstallDetailHistoryForm() {
  // Static because its address is handed over and has to stay valid after this function returns;
  // it holds no data, as each run builds its own form.
  static detail_history_form::Window window;  // the window, installed once for the run
  InstallDetailHistoryWindow(&window);
}

}  // namespace entry
