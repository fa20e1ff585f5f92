// The analysis categories editor.
#include "masters/forms/categories_form.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/help_window.h"
#include "core/tables_dates.h"
#include "core/value_tables.h"
#include "documents/grid_report_hook.h"
#include "masters/forms/table_form_widgets.h"

namespace masters {

namespace categories_form {

// Builds a new TFormCateg on every run, so no text and no confirmed flag carry over from an
// earlier one. The grid is filled before exec because exec returns only when the window has
// closed.
class CategoriesFormEditor : public CategoryEditor {
 public:
  CategoryEditorAnswer run(const CategoryEditorRequest& request) override {
    TFormCateg form;
    form.FillCategoryGrid(request);
    form.exec();
    // The answer is read whichever button closed the window, so the caller has to look at
    // confirmed before it uses the caption or the entries.
    return form.Answer();
  }
};

}  // namespace categories_form

TFormCateg::TFormCateg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormCateg"));
  setWindowTitle(QStringLiteral("Personalizza Categorie"));
  resize(460, 560);

  Panel2 = MakeGradientPanel(QStringLiteral("Panel2"));
  Label1 = new QLabel(QStringLiteral("Nome"));
  Edit1 = new QLineEdit;
  auto* top = new QHBoxLayout(Panel2);
  top->setContentsMargins(6, 6, 6, 6);
  top->addWidget(Label1);
  top->addWidget(Edit1, 1);

  StringGrid1 = core::NewGrid({.readOnly = false, .selection = core::GridSelection::OneCell});
  StringGrid1->setRowCount(kCategoryEntries);
  StringGrid1->setColumnCount(2);
  StringGrid1->setFont(QFont(QStringLiteral("Arial"), StringGrid1->font().pointSize()));
  StringGrid1->installEventFilter(this);
  core::InstallCellCommit(*StringGrid1);  // a typed cell is written before Enter moves on
  core::ApplyGridStyle(*StringGrid1);

  Panel1 = MakeGradientPanel(QStringLiteral("Panel1"));
  BitBtn1 = MakePushButton(QStringLiteral("OK"));
  BitBtn2 = MakePushButton(QStringLiteral("Stampa"));
  Button_Inc =
      MakeToolButton(QStringLiteral("Incolla"), QStringLiteral("Incolla il contenuto degli appunti nella tabella"));
  BitBtn4_Cod = MakeToolButton(QStringLiteral("Codici"), QStringLiteral("Consente di selezionare i codici movimento"));
  BitBtn4_Cod->hide();  // the movement code is typed in brackets
  BitBtn4 = MakePushButton(QStringLiteral("Help"));
  BitBtn3 = MakePushButton(QStringLiteral("Annulla"));
  auto* buttons = new QHBoxLayout(Panel1);
  buttons->setContentsMargins(6, 6, 6, 6);
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn4, BitBtn2, Button_Inc, BitBtn4_Cod}) buttons->addWidget(w);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn3);

  core::StackPanels(*this, {Panel2, StringGrid1, Panel1}, StringGrid1);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn4, &QPushButton::clicked, this, [this] { core::ShowHelpPage(helpPage_); });
  connect(Button_Inc, &QToolButton::clicked, this, [this] { core::PasteClipboardIntoGrid(*StringGrid1, false, 1, 1); });
  // editingFinished comes on Enter or when the field loses focus, not on each key, so the column
  // heading changes once the new caption is complete.
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
  core::InvioPresses(*this, *BitBtn1);
}

// Expects the rows and columns made by the constructor. Grid row r holds entry r + 1, and
// request.entries counts from 0, so row 0 takes its first text. A list shorter than the grid
// leaves the remaining rows blank, since value() gives an empty string past the end.
void TFormCateg::FillCategoryGrid(const CategoryEditorRequest& request) {
  helpPage_ = request.helpPage;
  Edit1->setText(request.caption);
  StringGrid1->setHorizontalHeaderLabels({QStringLiteral("N."), request.caption});
  for (int r = 0; r < kCategoryEntries; ++r) {
    const int n = r + 1;
    // Numbers below 10 get a leading space so that they have two characters like the rest: 7
    // becomes " 7" and 12 stays "12".
    SetTableCellText(*StringGrid1, r, 0, (n < 10 ? QStringLiteral(" ") : QString()) + QString::number(n));
    // The text is set first because item() returns null for a cell that has no item yet, and the
    // flags are changed through that pointer.
    StringGrid1->item(r, 0)->setFlags(StringGrid1->item(r, 0)->flags() & ~Qt::ItemIsEditable);
    SetTableCellText(*StringGrid1, r, 1, request.entries.value(r));
  }
  StringGrid1->setCurrentCell(0, 1);
}

// Blank rows are kept, so the position in the list still tells which entry a text belongs to: the
// text at index 4 is entry 5. Dropping the blanks would renumber everything after them.
CategoryEditorAnswer TFormCateg::Answer() const {
  CategoryEditorAnswer answer;
  answer.confirmed = confirmed_;
  answer.caption = Edit1->text();
  for (int r = 0; r < StringGrid1->rowCount(); ++r) answer.entries << TableCellText(*StringGrid1, r, 1);
  return answer;
}

void TFormCateg::BitBtn1Click() {
  // This is the one place that sets the flag. Closing with "Annulla" leaves it false, although
  // Answer still returns what was typed.
  confirmed_ = true;
  accept();
}

void TFormCateg::BitBtn2Click() {
  // Prints the live grid with the caption now in Edit1, so changes not yet confirmed with "OK"
  // appear on paper too.
  documents::PrintGridAsReport(*StringGrid1->model(),
                               {6, core::FormatPrintDateTag() + QStringLiteral("Tabella: ") + Edit1->text(), 0,
                                core::FindLastFilledGridRow(*StringGrid1->model(), 1, 1)});
}

// The table takes ownership of the new header item and deletes the one it replaces, so nothing has
// to be freed here.
void TFormCateg::Edit1Exit() { StringGrid1->setHorizontalHeaderItem(1, new QTableWidgetItem(Edit1->text())); }

// The number column gets 16 percent, rounded down, and the entry column gets the remainder, so the
// two always add up to the viewport width: 455 pixels give 72 and 383.
void TFormCateg::sizeColumns() {
  const int width = StringGrid1->viewport()->width();
  const int first = width * 16 / 100;
  StringGrid1->setColumnWidth(0, first);
  StringGrid1->setColumnWidth(1, width - first);
}

void TFormCateg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  sizeColumns();
}

void TFormCateg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Measured again here because the layout may settle the viewport width only when the window is
  // shown, after an earlier resize event.
  sizeColumns();
}

// Turns Enter on the grid into "complete this cell and go down". Other keys, and Enter with no
// current cell (row or column -1), go on to the base class.
bool TFormCateg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int row = StringGrid1->currentRow();
    const int column = StringGrid1->currentColumn();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && row >= 0 && column >= 0) {
      // The cell is rewritten from its own text, its number counted from 1 and the text of the
      // cell above. Row 0 has nothing above it and passes an empty string.
      SetTableCellText(*StringGrid1, row, column,
                       core::EnteredTableCell(TableCellText(*StringGrid1, row, column), row + 1,
                                              row > 0 ? TableCellText(*StringGrid1, row - 1, column) : QString()));
      // On the last row the cell is still rewritten, but the selection stays where it is.
      if (row + 1 < StringGrid1->rowCount()) StringGrid1->setCurrentCell(row + 1, column);
      // Returning true stops the key here, so the grid does not handle the same Enter a second
      // time.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void InstallCategoriesForm() {
  // Being static, the object outlives this call, so the address handed over below stays valid.
  static categories_form::CategoriesFormEditor editor;  // the window, installed once for the run
  InstallCategoryEditor(&editor);
}

}  // namespace masters
