// The price lists by category window.
#include "masters/forms/category_price_list_form.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/access_rights.h"
#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/read_only_window.h"
#include "core/forms/window_position_keeper.h"
#include "core/grid_utilities.h"
#include "core/help_window.h"
#include "core/tables_dates.h"
#include "documents/grid_report_hook.h"
#include "masters/analysis_categories.h"
#include "masters/forms/table_form_widgets.h"
#include "storage/archive_types.h"

namespace masters {

namespace category_price_list_form {

// Runs the window and returns nothing to the caller, because the "OK" handler stores and saves the
// prices itself. A new window is built each time, so an abandoned edit disappears with it.
class CategoryPriceListFormEditor : public CategoryPriceListEditor {
 public:
  void run(const CategoryPriceListRequest& request) override {
    TFormLixCat form;
    form.Prepare(request);
    // The position is restored before the window opens and kept after it closes, under the same
    // name both times. The loaded value is held in between because KeepWindowPosition needs it as
    // well.
    const core::LoadedWindowPosition place = core::RestoreWindowPosition(form, QStringLiteral("FormLixCat"));
    form.exec();
    core::KeepWindowPosition(form, QStringLiteral("FormLixCat"), place);
  }
};

}  // namespace category_price_list_form

TFormLixCat::TFormLixCat(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormLixCat"));
  setWindowTitle(QStringLiteral("Listino per Categorie"));
  resize(520, 600);
  QFrame* top = MakeGradientPanel(QStringLiteral("Panel2"));
  Label0 = new QLabel(QStringLiteral("Indicare per ogni categoria quale prezzo di listino applicare al cliente."));
  Label1 = new QLabel;
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(6, 6, 6, 6);
  topLayout->addWidget(Label0);
  topLayout->addWidget(Label1);

  StringGrid1 = core::NewGrid({.readOnly = false, .styled = true, .selection = core::GridSelection::OneCell});
  StringGrid1->setRowCount(kCategoryPriceEntries);
  StringGrid1->setColumnCount(3);
  StringGrid1->installEventFilter(this);
  core::InstallCellCommit(*StringGrid1);  // a typed cell is written before Enter moves on

  QFrame* bottom = MakeGradientPanel(QStringLiteral("Panel1"));
  BitBtn1 = MakePushButton(QStringLiteral("OK"));
  BitBtn3 = MakePushButton(QStringLiteral("Annulla"));
  BitBtn2 = MakePushButton(QStringLiteral("Stampa"));
  BitBtn4 = MakePushButton(QStringLiteral("Help"));
  auto* buttons = new QHBoxLayout(bottom);
  buttons->setContentsMargins(6, 6, 6, 6);
  buttons->addWidget(BitBtn4);
  buttons->addWidget(BitBtn2);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn3);

  core::StackPanels(*this, {top, StringGrid1, bottom}, StringGrid1);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn4, &QPushButton::clicked, this, [] { core::ShowHelpPage(QString()); });
  core::InvioPresses(*this, *BitBtn1);
  // The client's prices by category are the clients': shown only to a user who may not change them.
  if (!core::ModuleAllowsChange(core::GetArchiveAccessModule(storage::AClienti7))) core::MakeReadOnly(*this, {BitBtn1});
}

// The request supplies only the client's name here. The prices come from the shared
// CategoryPriceLists table, which therefore has to hold this client's values before this call.
void TFormLixCat::Prepare(const CategoryPriceListRequest& request) {
  Label1->setText(QStringLiteral("di: ") + request.clientName);
  StringGrid1->setHorizontalHeaderLabels(
      {QStringLiteral("N."), GetCategoryListCaption(kMerchandiseCategoryList), QStringLiteral("Listino")});
  const auto& entries = CategoryPriceLists().Entries;
  for (int r = 0; r < kCategoryPriceEntries; ++r) {
    // Both shared tables are read from index 1, while grid rows count from 0: row 0 shows entry 1.
    const int n = r + 1;
    SetTableCellText(*StringGrid1, r, 0, (n < 10 ? QStringLiteral(" ") : QString()) + QString::number(n));
    SetTableCellText(*StringGrid1, r, 1,
                     RemoveBracketedCode(Categories().CategoryTableItems[kMerchandiseCategoryList][std::size_t(n)]));
    // Number and category name are locked, which leaves the price list column as the only one to
    // type in. The texts are set above first, so that item() has something to return.
    for (int c : {0, 1}) StringGrid1->item(r, c)->setFlags(StringGrid1->item(r, c)->flags() & ~Qt::ItemIsEditable);
    const int value = entries[std::size_t(n)];
    // Zero means no price list chosen and is shown as a blank cell, while 3 is shown as "3".
    SetTableCellText(*StringGrid1, r, 2, value == 0 ? QString() : QString::number(value));
  }
  StringGrid1->setCurrentCell(0, 2);
}

// Returns one text per row, blanks included, so that index r always belongs to category r + 1.
// BitBtn1Click depends on this order when it passes the list on.
QStringList TFormLixCat::ListinoCells() const {
  QStringList cells;
  for (int r = 0; r < StringGrid1->rowCount(); ++r) cells << TableCellText(*StringGrid1, r, 2);
  return cells;
}

// Typed prices live only in the grid until this point, so "Annulla" leaves the shared table as it
// was. The cells have to reach the table before it is saved, or the save would write the old
// values.
void TFormLixCat::BitBtn1Click() {
  SetCategoryPriceListFromCells(ListinoCells());
  SaveCategoryPriceList();
  accept();
}

void TFormLixCat::BitBtn2Click() {
  // Label1 already begins with "di: ", so the title reads "Listino per Categorie di: " and then
  // the client's name.
  documents::PrintGridAsReport(
      *StringGrid1->model(), {0, core::FormatPrintDateTag() + QStringLiteral("Listino per Categorie ") + Label1->text(),
                              0, core::FindLastFilledGridRow(*StringGrid1->model(), 2, 2)});
}

// The outer columns take 10 and 18 percent, rounded down, and the category name takes what is
// left, so no pixel is lost: a width of 455 gives 45, 329 and 81.
void TFormLixCat::sizeColumns() {
  const int width = StringGrid1->viewport()->width();
  const int first = width * 10 / 100;
  const int last = width * 18 / 100;
  StringGrid1->setColumnWidth(0, first);
  StringGrid1->setColumnWidth(1, width - first - last);
  StringGrid1->setColumnWidth(2, last);
}

void TFormLixCat::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  sizeColumns();
}

void TFormLixCat::showEvent(QShowEvent* event) {
  // The panels are local variables of the constructor and are looked up again by object name, so
  // "Panel1" and "Panel2" must be spelled the same in both places. The colours are applied before
  // the base class handles the show event.
  ApplyShownWindowColours(*this,
                          {findChild<QFrame*>(QStringLiteral("Panel2")), findChild<QFrame*>(QStringLiteral("Panel1"))});
  QDialog::showEvent(event);
  sizeColumns();
}

// Enter works on the price column whichever column is current: pressed on the name in row 4, it
// confirms the price in row 4 and moves to the price in row 5. With no current row the key goes on
// to the base class.
bool TFormLixCat::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int row = StringGrid1->currentRow();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && row >= 0) {
      // The category number is passed counting from 1, along with the typed text and the price
      // from the row above, which is empty for the first row.
      SetTableCellText(*StringGrid1, row, 2,
                       ConfirmCategoryPriceCell(row + 1, TableCellText(*StringGrid1, row, 2),
                                                row > 0 ? TableCellText(*StringGrid1, row - 1, 2) : QString()));
      // There is no row below the last one, so the selection stays there after the price is
      // confirmed.
      if (row + 1 < StringGrid1->rowCount()) StringGrid1->setCurrentCell(row + 1, 2);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void InstallCategoryPriceListForm() {
  // The static object lives on after this function returns, as the pointer passed below requires.
  static category_price_list_form::CategoryPriceListFormEditor editor;  // the window, installed once for the run
  InstallCategoryPriceListEditor(&editor);
}

}  // namespace masters
