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
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/custom_parameters_state.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/tables_dates.h"
#include "masters/analysis_categories.h"
#include "printing/printing_services.h"
#include "summaries/forms/summary_grid_tools.h"

namespace summaries {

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
    Riepilogo->setEnabled(!on);
  });
}

void TFormSc_Cat::prepare(const QList<int>& lists, const CategoryChoiceState& state) {
  for (QAbstractButton* b : Liste->buttons()) {
    Liste->removeButton(b);
    delete b;
  }
  shown_ = lists;
  for (int i = 0; i < lists.size(); ++i) {
    auto* b = new QRadioButton(masters::GetCategoryListCaption(lists[i]));
    Liste->addButton(b, i);
    lists_->addWidget(b);
  }
  if (QAbstractButton* b = Liste->button(state.CategoryListChoice))
    b->setChecked(true);
  else if (QAbstractButton* first = Liste->button(0))
    first->setChecked(true);
  Tipo->button(std::clamp(state.CategorySummaryType, 0, 3))->setChecked(true);
  Margine->setChecked(state.CategoryMarginTable);
  Riepilogo->setEnabled(!state.CategoryMarginTable);
  adjustSize();
}

void TFormSc_Cat::store(CategoryChoiceState& state) const {
  const int index = Liste->checkedId();
  state.CategoryListChoice = index;
  state.CategoryList = shown_.isEmpty() ? 6 : (index >= 0 && index < shown_.size() ? shown_[index] : 0);
  state.CategorySummaryType = std::max(0, Tipo->checkedId());
  state.CategoryMarginTable = Margine->isChecked();
}

TFormRpCatM::TFormRpCatM() {
  setWindowTitle(QStringLiteral("Riepilogo per Categoria Merceologica"));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  JvSg = core::NewGrid({.titlesShown = false});
  layout->addWidget(JvSg, 1);
  Larghezza = new QToolButton;
  Larghezza->setText(QStringLiteral("<->"));
  Larghezza->setToolTip(QStringLiteral("Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));
  Tools = AddSummaryGridTools(
      *layout, *this, {Larghezza},
      {[this] { OrdinaClick(); }, [this](bool ask) { TrovaClick(ask); }, [this] { StampaClick(); }});
  resize(900, 500);
  connect(Larghezza, &QToolButton::clicked, this, [this] {
    titlesCount_ = !titlesCount_;
    fill();
  });
  core::InvioPressesNothing(*this);
}

void TFormRpCatM::fill() {
  const QList<QStringList>& rows = table_->rows;
  const int columns = rows.isEmpty() ? 0 : int(rows[0].size());
  JvSg->clear();
  JvSg->setColumnCount(columns);
  JvSg->setRowCount(int(rows.size()));
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < columns; ++c) {
      auto* item = new QTableWidgetItem(rows[r].value(c));
      const Qt::Alignment h = r == 0 || c <= 2 ? Qt::AlignHCenter : (c >= 4 ? Qt::AlignRight : Qt::AlignLeft);
      item->setTextAlignment(h | Qt::AlignVCenter);
      JvSg->setItem(r, c, item);
    }
  if (titlesCount_) {
    JvSg->resizeColumnsToContents();
  } else {
    for (int c = 0; c < columns; ++c) {
      int width = 30;
      for (int r = 1; r < rows.size(); ++r)
        width = std::max(width, JvSg->fontMetrics().horizontalAdvance(rows[r].value(c)) + 12);
      JvSg->setColumnWidth(c, width);
    }
  }
}

void TFormRpCatM::prepare(CategoryTable& table, const QString& caption) {
  table_ = &table;
  setWindowTitle(caption);
  fill();
  JvSg->setFocus();
}

void TFormRpCatM::OrdinaClick() {
  int last = 0;
  for (int r = 1; r < table_->rows.size(); ++r)
    if (!table_->rows[r].value(1).isEmpty() || !table_->rows[r].value(2).isEmpty()) last = r;
  // The date column as dates, the name as text, the others as numbers.
  if (!SortSummaryGrid(
          *JvSg, windowTitle(), last, [](int c) { return c != 2 && c != 3; }, [](int c) { return c == 2; }))
    return;
  for (int r = 1; r < table_->rows.size(); ++r)
    for (int c = 1; c < table_->rows[r].size(); ++c) table_->rows[r][c] = JvSg->item(r, c)->text();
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
  printing::PrintGridInChosenMode(*JvSg->model(), request);
}

void InstallCategorySummaryForms() {
  struct Fresh : CategorySummaryWindows {
    bool choose(const QList<int>& lists, CategoryChoiceState& state) override {
      TFormSc_Cat form;
      form.prepare(lists, state);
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
