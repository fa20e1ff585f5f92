// The category summary's choice and table windows.
#include "summaries/forms/category_summary_forms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/custom_parameters_state.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/grid_edge_fit.h"
#include "core/forms/invio_button.h"
#include "core/forms/text_rows_model.h"
#include "core/library_routines.h"
#include "core/system_data.h"
#include "core/tables_dates.h"
#include "masters/analysis_categories.h"
#include "printing/printing_services.h"
#include "summaries/forms/summary_grid_tools.h"

namespace summaries {

// Asks which category list to summarise and what to sum, then shows the resulting table in a grid
// that can be sorted, searched, printed and refitted. The choice window copies a
// CategoryChoiceState into its widgets in prepare and writes it back in store, which is called
// only after "OK". The table window works on the caller's CategoryTable through a pointer and a
// model, so sorting changes that table. In both windows prepare must come before exec.
TFormSc_Cat::TFormSc_Cat() {
  setWindowTitle(QStringLiteral("Seleziona"));
  auto* layout = new QVBoxLayout(this);
  Categoria = new QGroupBox(QStringLiteral(" Categoria da riepilogare "));
  lists_ = new QVBoxLayout(Categoria);
  Liste = new QButtonGroup(this);
  layout->addWidget(Categoria);
  Riepilogo = new QGroupBox(QStringLiteral(" Riepilogo ... "));
  auto* types = new QHBoxLayout(Riepilogo);
  Tipo = new QButtonGroup(this);
  // The ids follow the order of the texts, from 0 for "Importi" to 3 for "Peso", and are what
  // CategorySummaryType keeps. Reordering the texts would change the meaning of states already
  // kept.
  int id = 0;
  for (const char* text : {"Importi", "Quantità", "N. Colli", "Peso"}) {
    auto* b = new QRadioButton(QString::fromUtf8(text));
    Tipo->addButton(b, id++);
    types->addWidget(b);
  }
  layout->addWidget(Riepilogo);
  Margine = new QCheckBox(QStringLiteral("Tabella con Margine differenziato"));
  layout->addWidget(Margine);
  auto* bar = new QHBoxLayout;
  OK = new QPushButton(QStringLiteral("OK"));
  core::InvioPresses(*this, *OK);
  Annulla = new QPushButton(QStringLiteral("Annulla"));
  bar->addStretch();
  bar->addWidget(OK);
  bar->addWidget(Annulla);
  layout->addLayout(bar);
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Annulla, &QPushButton::clicked, this, &QDialog::reject);
  // The margin table always sums amounts.
  connect(Margine, &QCheckBox::toggled, this, [this](bool on) {
    if (on) Tipo->button(0)->setChecked(true);
    // Clearing the box makes the types available again but leaves "Importi" selected; the earlier
    // choice is not brought back.
    Riepilogo->setEnabled(!on);
  });
}

void TFormSc_Cat::prepare(const QList<int>& lists, const CategoryChoiceState& state) {
  // buttons() returns a copy of the list, so removing and deleting inside the loop is fine.
  // Without this a second prepare would leave the old buttons beside the new ones.
  for (QAbstractButton* b : Liste->buttons()) {
    Liste->removeButton(b);
    delete b;
  }
  // Button ids are positions in this list; store needs it to turn a position back into the list's
  // number.
  shown_ = lists;
  for (int i = 0; i < lists.size(); ++i) {
    auto* b = new QRadioButton(masters::GetCategoryListCaption(lists[i]));
    Liste->addButton(b, i);
    lists_->addWidget(b);
  }
  // The kept choice is a position, which may not exist in the lists offered now; then the first is
  // taken. With no lists at all nothing is checked.
  if (QAbstractButton* b = Liste->button(state.CategoryListChoice))
    b->setChecked(true);
  else if (QAbstractButton* first = Liste->button(0))
    first->setChecked(true);
  // The clamp keeps the id within the four buttons, as button() returns null for an unknown id and
  // would be dereferenced here.
  Tipo->button(std::clamp(state.CategorySummaryType, 0, 3))->setChecked(true);
  // Comes after the type so that the margin table prevails: with type 2 and the margin on, "N.
  // Colli" is checked first and the toggled handler then moves the choice to "Importi".
  Margine->setChecked(state.CategoryMarginTable);
  Riepilogo->setEnabled(!state.CategoryMarginTable);
  adjustSize();
}

void TFormSc_Cat::store(CategoryChoiceState& state) const {
  const int index = Liste->checkedId();
  state.CategoryListChoice = index;
  // With lists {2, 5} and the second button checked, index 1 gives list 5. When no lists were
  // offered the value is 6, and when none is checked it is 0.
  state.CategoryList = shown_.isEmpty() ? 6 : (index >= 0 && index < shown_.size() ? shown_[index] : 0);
  state.CategorySummaryType = std::max(0, Tipo->checkedId());
  state.CategoryMarginTable = Margine->isChecked();
}

namespace category_summary_forms {

constexpr int kSampledRows = 1000;

// The colours of the plain table (0x00BBGGRR): the columns from "Sommano" on navy, "Altri" red,
// the document's columns black, the entries maroon and blue by turns; rows white and the sales
// tables' colour by turns, the party's column a little darker. The margin table keeps the
// backgrounds with black texts. Kind 0 an odd row, 1 an even one.
core::RowsLook CategoryRowsLook(const QStringList& titles) {
  constexpr int kNavy = 0x800000, kRed = 0x0000FF, kMaroon = 0x000080, kBlue = 0xFF0000;
  const int others = int(titles.indexOf(QStringLiteral("Altri")));
  const int sums = int(titles.indexOf(QStringLiteral("Sommano")));
  // The plain table is recognised by its titles: "Sommano" must stand directly after "Altri". A
  // missing title gives -1 and so turns the text colours off.
  const bool plain = others > 0 && sums == others + 1;
  core::RowsLook look;
  for (int c = 0; c < titles.size(); ++c)
    look.alignments.push_back(c <= 2 ? Qt::AlignHCenter : c >= 4 ? Qt::AlignRight : Qt::AlignLeft);
  look.kinds = 2;
  const int sales = core::SystemData().SalesGridColor;
  // Captures by value because the function outlives these locals inside the look. The tests run
  // from the right-hand columns to the left, so the last one reaches only columns 4 up to "Altri":
  // 5 is maroon, 6 is blue.
  look.colours = [=](int kind, int c) {
    core::GridCellColours colours;
    if (plain && c >= sums)
      colours.text = kNavy;
    else if (plain && c == others)
      colours.text = kRed;
    else if (plain && c > 3)
      colours.text = c % 2 == 1 ? kMaroon : kBlue;
    colours.background = kind == 0 ? 0xFFFFFF : sales;
    if (c == 3) colours.background = int(core::AdjustColorBrightness(quint32(colours.background), -6));
    return colours;
  };
  look.kindOf = [](int row) { return row % 2; };
  return look;
}

}  // namespace category_summary_forms

TFormRpCatM::TFormRpCatM() {
  setWindowTitle(QStringLiteral("Riepilogo per Categoria Merceologica"));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  JvSg = NewSummaryGrid();
  layout->addWidget(JvSg, 1);
  Larghezza = new QToolButton;
  Larghezza->setText(QStringLiteral("<->"));
  Larghezza->setToolTip(QStringLiteral("Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));
  Tools = AddSummaryGridTools(
      *layout, *this, {Larghezza},
      {[this] { OrdinaClick(); }, [this](bool ask) { TrovaClick(ask); }, [this] { StampaClick(); }});
  resize(900, 500);
  connect(Larghezza, &QToolButton::clicked, this, [this] {
    // Each press switches between fitting with the titles measured and fitting without them.
    titlesCount_ = !titlesCount_;
    fitColumns();
  });
  core::InvioPressesNothing(*this);
}

namespace {
const QString kTableFormName = QStringLiteral("FormRpCatM");  // key of its position file
}  // namespace

void TFormRpCatM::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window can receive this event more than once; only the first restores the position, so a
  // later one does not undo a move by the user.
  if (positionLoaded_) return;
  position_ = core::RestoreWindowPosition(*this, kTableFormName);
  positionLoaded_ = true;
}

void TFormRpCatM::done(int result) {
  // Accepting, rejecting and closing the dialog all pass through here. If it was never shown, no
  // position was loaded and none is written.
  if (positionLoaded_) core::KeepWindowPosition(*this, kTableFormName, position_);
  QDialog::done(result);
}

void TFormRpCatM::fitColumns() {
  // The totals rows close the table: they are measured with the sample.
  core::FitColumnsToSample(*JvSg, {.sampleRows = category_summary_forms::kSampledRows,
                                   .titles = titlesCount_,
                                   .alsoRows = {table_->lastRow - 2, table_->lastRow - 1}});
}

void TFormRpCatM::prepare(CategoryTable& table, const QString& caption) {
  // The table is not copied: it must exist as long as this window, and the button handlers rely on
  // this pointer being set.
  table_ = &table;
  setWindowTitle(caption);
  // Row 0 supplies the titles and the column count, so an empty table is first given an empty one.
  if (table.rows.isEmpty()) table.rows.append(QStringList());
  const int columns = int(table.rows[0].size());
  rows_ = new core::TextRowsModel(table.rows, columns, -1, this);
  rows_->setLook(category_summary_forms::CategoryRowsLook(table.rows[0]));
  JvSg->setModel(rows_);
  fitColumns();
  JvSg->setFocus();
}

void TFormRpCatM::OrdinaClick() {
  // Finds the last row with text in column 1 or 2, and the sort stops there. If rows 1 to 20 have
  // such text and 21 and 22 do not, last is 20 and the final two keep their place. value() returns
  // an empty string for a row that is too short.
  int last = 0;
  for (int r = 1; r < table_->rows.size(); ++r)
    if (!table_->rows[r].value(1).isEmpty() || !table_->rows[r].value(2).isEmpty()) last = r;
  // The date column as dates, the name as text, the others as numbers; the rows go back into the
  // table through the model.
  SortSummaryGrid(
      *JvSg, windowTitle(), last, [](int c) { return c != 2 && c != 3; }, [](int c) { return c == 2; });
}

void TFormRpCatM::TrovaClick(bool ask) { FindInSummaryGrid(*JvSg, *Tools.TrovaAncora, ask, table_->lastRow); }

void TFormRpCatM::StampaClick() {
  printing::GridReportRequest request;
  request.reportNumber = 42;
  request.lastRow = table_->lastRow;
  request.title = core::FormatPrintDateTag() + windowTitle();
  request.columnMask = &core::Customisation().CategoryPrintColumns;
  // The date and the name centred, with the margin table's question columns.
  request.alignments.centred = {2, 3};
  for (int c : table_->questionColumns) request.alignments.centred.insert(c);
  printing::PrintGridInChosenMode(core::TitledRowsView(*rows_, table_->lastRow), request);
}

void InstallCategorySummaryForms() {
  struct Fresh : CategorySummaryWindows {
    bool choose(const QList<int>& lists, CategoryChoiceState& state) override {
      TFormSc_Cat form;
      form.prepare(lists, state);
      // Cancelling returns before store, so the caller's state stays as it was.
      if (form.exec() != QDialog::Accepted) return false;
      form.store(state);
      return true;
    }
    void show(CategoryTable& table, const QString& caption) override {
      TFormRpCatM form;
      form.prepare(table, caption);
      form.exec();
    }
  };
  static Fresh fresh;  // installed once for the run; it makes a new window at each call
  InstallCategorySummaryWindows(&fresh);
}

}  // namespace summaries
