/*
 * Puts a CompanyListPage on screen and turns the user's clicks and keys into calls on it. The page
 * object holds the rows, the selected row and the ask-at-start choice; the widgets are a copy
 * redrawn from it. The company buttons and the active box change the page first and then call
 * RefreshGrid, which rebuilds the cells and goes on to the active box and the column widths.
 * Filling the widgets fires their own signals, so a shared flag makes the handlers ignore changes
 * made by the code. The page is held by reference and must be loaded before the widget is built.
 */
#include "setup/forms/company_list_page_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_column_widths_form.h"
#include "core/forms/grid_controls.h"
#include "core/forms/header_title_width.h"

namespace setup {

CompanyListPageWidget::CompanyListPageWidget(CompanyListPage& page, QWidget* parent) : QWidget(parent), page_(page) {
  StringGrid1 = core::NewGrid({.titles = {QStringLiteral("N."), QStringLiteral("Descrizione"), QStringLiteral("S/N."),
                                          QStringLiteral("Cartella di Lavoro")},
                               .styled = true,
                               .selection = core::GridSelection::OneRow},
                              this);
  // Key presses come to the grid itself and resizes to its viewport, so the filter sits on both.
  StringGrid1->installEventFilter(this);
  StringGrid1->viewport()->installEventFilter(this);
  CheckBox2 = new QCheckBox(QStringLiteral("Chiedi Azienda all’avvio"), this);
  CheckBox2c = new QCheckBox(QStringLiteral("Azienda Attiva"), this);
  Label_NonAttiva = new QLabel(CompanyListPage::InactiveWarning(), this);
  Label_NonAttiva->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
  Button_InsAz = new QPushButton(QStringLiteral("Crea una nuova Azienda"), this);
  Button_ModAz = new QPushButton(QStringLiteral("Modifica dati Azienda"), this);
  Button_CancAz = new QPushButton(QStringLiteral("Cancella Azienda"), this);
  Button_CancAz->setToolTip(
      QStringLiteral("Cancella l’Azienda dall’elenco delle Aziende ma non cancella la sua Cartella di Lavoro"));
  Button_OptCol = new QPushButton(QStringLiteral("Ottimizza colonne"), this);

  auto* boxes = new QHBoxLayout;
  boxes->addWidget(CheckBox2);
  boxes->addSpacing(24);
  boxes->addWidget(CheckBox2c);
  boxes->addWidget(Label_NonAttiva);
  boxes->addStretch();
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Button_InsAz, Button_ModAz, Button_CancAz}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(Button_OptCol);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StringGrid1, 1);
  layout->addLayout(boxes);
  layout->addLayout(buttons);

  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
    // Filling the grid also moves the current cell, and without the flag that would overwrite
    // selectedRow. Row -1 means that no cell is current.
    if (refreshing_ || row < 0) return;
    page_.selectedRow = row;
    RefreshActiveBox();
  });
  // Needs no flag: a refresh ticks the box from askAtStart, so the handler writes back the same
  // value.
  connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) { page_.askAtStart = on; });
  connect(CheckBox2c, &QCheckBox::toggled, this, [this](bool on) {
    if (refreshing_) return;
    page_.SetSelectedActive(on);
    RefreshGrid();
  });
  connect(Button_InsAz, &QPushButton::clicked, this, [this] {
    page_.AddCompany();
    RefreshGrid();
  });
  connect(Button_ModAz, &QPushButton::clicked, this, [this] {
    page_.ModifyCompany();
    RefreshGrid();
  });
  connect(Button_CancAz, &QPushButton::clicked, this, [this] {
    page_.DeleteCompany();
    RefreshGrid();
  });
  connect(Button_OptCol, &QPushButton::clicked, this, [this] {
    fitted_ = true;
    LayoutColumns();
  });
  RefreshGrid();
}

void CompanyListPageWidget::RefreshGrid() {
  refreshing_ = true;
  StringGrid1->setRowCount(int(page_.rows.size()));
  for (int r = 0; r < int(page_.rows.size()); ++r) {
    const CompanyEntry& e = page_.rows[r];
    const QString cells[4] = {QString::number(r + 1), e.Name, e.activeMark(), e.Folder};
    for (int c = 0; c < 4; ++c) StringGrid1->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  StringGrid1->setCurrentCell(page_.selectedRow, 1);
  CheckBox2->setChecked(page_.askAtStart);
  refreshing_ = false;
  RefreshActiveBox();
  LayoutColumns();
}

// Raises the flag itself because the row handler calls it alone. It ends by clearing it, so
// RefreshGrid has to call it after its own guarded part.
void CompanyListPageWidget::RefreshActiveBox() {
  refreshing_ = true;
  CheckBox2c->setChecked(page_.SelectedActive());
  Label_NonAttiva->setVisible(!page_.SelectedActive());
  refreshing_ = false;
}

// In a viewport 1000 wide with short titles, N. and S/N. get 40 each and the name 920; the folder
// gets 920 too, so the columns run past the viewport. A title wider than the 4% wins, and the name
// does not drop under 80.
void CompanyListPageWidget::LayoutColumns() {
  if (fitted_) {
    core::TableColumnWidths grid(StringGrid1);
    core::AutoSizeAllGridColumns(grid);
    return;
  }
  const int width = StringGrid1->viewport()->width();
  const QHeaderView* header = StringGrid1->horizontalHeader();
  const int narrow = qMax(width * 4 / 100, core::HeaderTitleWidth(header, QStringLiteral("S/N.")));
  const int number = qMax(width * 4 / 100, core::HeaderTitleWidth(header, QStringLiteral("N.")));
  const int name = qMax(80, width - number - narrow);
  StringGrid1->setColumnWidth(0, number);
  StringGrid1->setColumnWidth(1, name);
  StringGrid1->setColumnWidth(2, narrow);
  StringGrid1->setColumnWidth(3, name);
}

void CompanyListPageWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutColumns();
}

bool CompanyListPageWidget::eventFilter(QObject* watched, QEvent* event) {
  // The widths follow the grid's own width, known only once the page is laid out.
  if (watched == StringGrid1->viewport() && event->type() == QEvent::Resize) LayoutColumns();
  // Enter moves to the next row and checks the names.
  if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      page_.CheckDuplicateCompanies();
      // On the last row the selection stays: with 3 rows, 2 + 1 < 3 is false.
      if (page_.selectedRow + 1 < int(page_.rows.size())) ++page_.selectedRow;
      RefreshGrid();
      // The key ends here, so neither the table nor the dialog around it acts on Enter.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace setup
