// TFormLeggiTab: the table list's window.
#include "core/forms/table_list_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/grid_controls.h"
#include "core/forms/invio_button.h"
#include "core/forms/window_colours_form.h"
#include "core/grid_sort.h"
#include "core/translation.h"

namespace core {

TFormLeggiTab::TFormLeggiTab(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormLeggiTab"));
  setWindowTitle(QStringLiteral(" Elenco Tabelle"));
  auto* main = new QHBoxLayout(this);
  auto* splitter = new QSplitter(this);
  main->addWidget(splitter);
  GroupBox2 = new QGroupBox(QStringLiteral(" Anteprima "), splitter);
  auto* previewLayout = new QVBoxLayout(GroupBox2);
  StringGrid1 =
      NewGrid({.titles = {QStringLiteral("Valore"), QStringLiteral("Commento")}, .stretchLast = true, .styled = true},
              GroupBox2);
  // Blank rows to fill the pane; Preview sets its own count, so these stay only while no preview
  // has been made.
  StringGrid1->setRowCount(301);
  previewLayout->addWidget(StringGrid1);
  GroupBox1 = new QGroupBox(QStringLiteral(" Elenco "), splitter);
  auto* listLayout = new QVBoxLayout(GroupBox1);
  ListBox1 = new QListWidget(GroupBox1);
  // Sorted by the list itself, so an item's row need not match its place in ListTableNames; items
  // are found by text.
  ListBox1->setSortingEnabled(true);
  ListBox1->setStyleSheet(QStringLiteral("QListWidget { background: #FFFBF0; }"));
  listLayout->addWidget(ListBox1);
  CheckBox1 = new QCheckBox(QStringLiteral("Visualizza Anteprima"), GroupBox1);
  CheckBox1->setChecked(true);
  listLayout->addWidget(CheckBox1);
  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("OK"), GroupBox1);
  JvXPButton1 = new QPushButton(QStringLiteral("Annulla"), GroupBox1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(JvXPButton1);
  listLayout->addLayout(buttons);
  splitter->setStretchFactor(0, 2);
  splitter->setStretchFactor(1, 1);
  resize(640, 420);

  // A table reached with the keys is chosen as a click chooses it: "OK" (or Invio) takes the one
  // the list highlights and the preview shows.
  const auto take = [this](QListWidgetItem* item) {
    // The item is null when the list loses its current one. A click on another row sends both
    // currentItemChanged and itemClicked; the second finds the name already taken, so the preview
    // is loaded once.
    if (item == nullptr || item->text() == selected_) return;
    selected_ = item->text();
    if (CheckBox1->isChecked()) Preview(selected_);
  };
  connect(ListBox1, &QListWidget::itemClicked, this, take);
  connect(ListBox1, &QListWidget::currentItemChanged, this, take);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    selected_ = item->text();
    accept();
  });
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
    // Tables chosen while the box was off changed only selected_, so turning it on loads the one
    // now selected. Turning it off leaves the last preview in the grid.
    if (on) Preview(selected_);
  });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(JvXPButton1, &QPushButton::clicked, this, &QDialog::reject);
  core::InvioPresses(*this, *BitBtn1);
}

void TFormLeggiTab::Prepare(const QString& title, const QString& currentName, const QString& extension) {
  PaintBackground(*this, CurrentWindowColours().window);
  // Kept before any preview is made, as Preview passes it to TablePreviewRows.
  extension_ = extension;
  ListBox1->clear();
  ListBox1->addItems(ListTableNames(extension));
  // Set after the refill, so no signal from emptying the list can replace it. A name that is not
  // listed stays selected, and OK returns it unless another table is chosen.
  selected_ = currentName;
  // A whole-text match that ignores case. If "abc" is asked for and "ABC" is listed, making that
  // item current runs take, and selected_ gets the list's spelling.
  const QList<QListWidgetItem*> current = ListBox1->findItems(currentName, Qt::MatchFixedString);
  // The current table highlighted, or none when it is not listed; set through the view, so that the
  // list taking the focus highlights (and takes) no table by itself.
  ListBox1->setCurrentIndex(ListBox1->indexFromItem(current.value(0)));
  if (CheckBox1->isChecked()) Preview(currentName);
  setWindowTitle(title);
}

// Shows a table without selecting it: selected_ is left to the callers.
void TFormLeggiTab::Preview(const QString& name) {
  GroupBox2->setTitle(TranslateText(QStringLiteral(" Anteprima: ")) + name + QLatin1Char(' '));
  const ValueTableRows rows = TablePreviewRows(name, extension_);
  // Deletes the old items first, or a shorter table would keep the tail of the longer one shown
  // before it.
  StringGrid1->clearContents();
  // Leaves 30 blank rows below the values: 12 values make 42 rows.
  StringGrid1->setRowCount(static_cast<int>(rows.size()) + 30);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    StringGrid1->setItem(r, 0, new QTableWidgetItem(rows[r].value));
    StringGrid1->setItem(r, 1, new QTableWidgetItem(rows[r].comment));
  }
  StringGrid1->resizeColumnToContents(0);
}

namespace {

// The answer is the selected name, or an empty string after Annulla; accepting with no table
// selected gives the same empty string, so a caller cannot tell the two apart.
class TableListFormDialog : public TableListDialog {
 public:
  QString run(const QString& title, const QString& currentName, const QString& extension) override {
    TFormLeggiTab form;
    form.Prepare(title, currentName, extension);
    return form.exec() == QDialog::Accepted ? form.Selected() : QString();
  }
};

}  // namespace

// The static dialog object keeps the installed pointer valid for the run; the window itself is
// built anew in each run().
void InstallTableListForm() {
  static TableListFormDialog dialog;  // the window, installed once for the run
  InstallTableListDialog(&dialog);
}

}  // namespace core
