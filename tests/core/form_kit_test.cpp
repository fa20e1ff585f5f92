// The form kit: a grid set up from its declaration (Tab to the next control unless asked), amounts drawn right-aligned
// by the system's cell painter and by a plain grid, a row of buttons and rows of captions and fields.
#include "core/forms/form_kit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/forms/grid_controls.h"
#include "core/forms/header_title_width.h"
#include "support/data_folder_test.h"
#include "support/search_box_keys.h"

namespace {

class FormKitTest : public testing_support::FormsTest {
 protected:
  // The leftmost and rightmost x of the dark pixels (the text) of the grid's first cell, drawn
  // 300 pixels wide by the painter the grid uses for it.
  static std::pair<int, int> TextSpanOfFirstCell(QTableWidget& grid) {
    const QModelIndex index = grid.model()->index(0, 0);
    QAbstractItemDelegate* painter =
        grid.itemDelegateForColumn(0) ? grid.itemDelegateForColumn(0) : grid.itemDelegate();
    QImage picture(300, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
      QPainter on(&picture);
      QStyleOptionViewItem option;
      option.initFrom(&grid);
      option.rect = picture.rect();
      option.font = grid.font();
      option.state &= ~QStyle::State_HasFocus;
      painter->paint(&on, option, index);
    }
    int left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        if (qGray(picture.pixel(x, y)) >= 110) continue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    return {left, right};
  }
  static QTableWidget* AmountGrid(const core::GridSetup& setup, const QString& text) {
    QTableWidget* grid = core::NewGrid(setup);
    grid->setRowCount(1);
    grid->setColumnCount(1);
    grid->setColumnWidth(0, 300);
    grid->setItem(0, 0, new QTableWidgetItem(text));
    return grid;
  }
};

TEST_F(FormKitTest, AGridIsSetUpFromItsDeclaration) {
  std::unique_ptr<QTableWidget> list(core::NewGrid({.titles = {QStringLiteral("Data"), QStringLiteral("Importo")},
                                                    .amountColumns = {1},
                                                    .selection = core::GridSelection::OneRow}));
  EXPECT_EQ(list->columnCount(), 2);
  EXPECT_EQ(list->horizontalHeaderItem(1)->text(), QStringLiteral("Importo"));
  EXPECT_TRUE(list->verticalHeader()->isHidden());
  EXPECT_FALSE(list->horizontalHeader()->isHidden());
  EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_TRUE(core::IsAmountColumn(list.get(), 1));
  EXPECT_FALSE(core::IsAmountColumn(list.get(), 0));

  std::unique_ptr<QTableWidget> typed(core::NewGrid(
      {.readOnly = false, .rowNumbers = true, .titlesShown = false, .stretchLast = true, .styled = true}));
  EXPECT_FALSE(typed->verticalHeader()->isHidden());
  EXPECT_TRUE(typed->horizontalHeader()->isHidden());
  EXPECT_NE(typed->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_TRUE(typed->horizontalHeader()->stretchLastSection());
  EXPECT_NE(dynamic_cast<core::GridCellPainter*>(typed->itemDelegate()), nullptr);
  EXPECT_TRUE(typed->wordWrap()) << "Qt's own wrapping unless asked";
  EXPECT_FALSE(list->tabKeyNavigation()) << "Tab goes to the next control unless asked";
  EXPECT_FALSE(typed->tabKeyNavigation()) << "Tab goes to the next control unless asked";
  std::unique_ptr<QTableWidget> cells(core::NewGrid({.readOnly = false, .tab = core::GridTab::NextCell}));
  EXPECT_TRUE(cells->tabKeyNavigation());
  QTableWidget plain;  // Qt's own grid moves through its cells on Tab
  core::SetGridTab(plain, core::GridTab::NextControl);
  EXPECT_FALSE(plain.tabKeyNavigation());

  // A results list: one run of whole rows chosen at once, rows of one line 21 pixels high.
  std::unique_ptr<QTableWidget> results(
      core::NewGrid({.selection = core::GridSelection::RowRange, .rowHeight = 21, .oneLineCells = true}));
  EXPECT_EQ(results->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(results->selectionMode(), QAbstractItemView::ContiguousSelection);
  EXPECT_EQ(results->verticalHeader()->defaultSectionSize(), 21);
  EXPECT_FALSE(results->wordWrap());
}

// Tab from a cell being typed, on a grid made by the kit (no cell commit of its own): the text is
// written to the cell, then Tab goes where the grid gives it, to the next control or the next cell.
TEST_F(FormKitTest, TabFromACellBeingTypedWritesItAndGoesWhereTheGridGivesTab) {
  struct Case {
    const char* name;
    core::GridTab tab;
    bool inGrid;
    int column;
  };
  for (const Case& c : {Case{"next control", core::GridTab::NextControl, false, 0},
                        Case{"next cell", core::GridTab::NextCell, true, 1}}) {
    SCOPED_TRACE(c.name);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    QTableWidget* grid = core::NewGrid({.readOnly = false, .tab = c.tab}, &dialog);
    grid->setRowCount(2);
    grid->setColumnCount(2);
    auto* after = new QLineEdit(&dialog);
    layout->addWidget(grid);
    layout->addWidget(after);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    testing_support::ClickGridCell(*grid, 0, 0);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("Nord"));
    ASSERT_NE(QApplication::focusWidget(), grid) << "typing opened no cell editor";
    testing_support::PressWhereTheFocusIs(Qt::Key_Tab);
    EXPECT_EQ(grid->item(0, 0) ? grid->item(0, 0)->text() : QString(), QStringLiteral("Nord"));
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus == grid || (focus != nullptr && grid->isAncestorOf(focus)), c.inGrid);
    if (!c.inGrid) EXPECT_EQ(focus, after);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), c.column);
  }
}

// An amount is drawn against the right edge of its cell, whether the grid has the system's cell
// painter (which drew every cell left-aligned) or Qt's own, and whether the amount column or the
// cell itself says so.
TEST_F(FormKitTest, AmountsAreDrawnRightAligned) {
  struct Case {
    const char* name;
    core::GridSetup setup;
    bool cellAligned;
  };
  const Case cases[] = {
      {"painter, amount column", {.amountColumns = {0}, .styled = true}, false},
      {"painter, cell aligned", {.styled = true}, true},
      {"plain grid, amount column", {.amountColumns = {0}}, false},
      {"painter, plain text", {.styled = true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QTableWidget> grid(AmountGrid(c.setup, QStringLiteral("1 220,00")));
    if (c.cellAligned) grid->item(0, 0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const auto [left, right] = TextSpanOfFirstCell(*grid);
    ASSERT_GE(right, 0);
    const bool plainText = !c.cellAligned && c.setup.amountColumns.isEmpty();
    if (plainText)
      EXPECT_LT(left, 20);
    else
      EXPECT_GT(left, 200);
    EXPECT_LT(right, 300);
  }
}

// The style applied after the amount columns keeps them right-aligned.
TEST_F(FormKitTest, TheStyleAfterTheAmountColumnsKeepsThem) {
  std::unique_ptr<QTableWidget> grid(AmountGrid({.amountColumns = {0}}, QStringLiteral("35,00")));
  core::ApplyGridStyle(*grid);
  EXPECT_EQ(grid->itemDelegateForColumn(0), nullptr);  // the painter draws it
  const auto [left, right] = TextSpanOfFirstCell(*grid);
  ASSERT_GE(right, 0);
  EXPECT_GT(left, 200);
}

TEST_F(FormKitTest, AButtonRowAndLabelledRows) {
  QWidget window;
  auto* ok = core::NewButton(QStringLiteral("OK"), QStringLiteral("Conferma"), &window);
  auto* cancel = core::NewButton(QStringLiteral("Annulla"), {}, &window);
  auto* help = core::NewButton(QStringLiteral("Help"), {}, &window);
  EXPECT_EQ(ok->toolTip(), QStringLiteral("Conferma"));
  EXPECT_TRUE(cancel->toolTip().isEmpty());
  QHBoxLayout* row = core::NewButtonRow({help}, {ok, cancel});
  ASSERT_EQ(row->count(), 4);
  EXPECT_EQ(row->itemAt(0)->widget(), help);
  EXPECT_NE(row->itemAt(1)->spacerItem(), nullptr);
  EXPECT_EQ(row->itemAt(2)->widget(), ok);
  EXPECT_EQ(row->itemAt(3)->widget(), cancel);
  delete row;

  auto* name = new QLineEdit(&window);
  auto* town = new QLineEdit(&window);
  auto* notes = new QLineEdit(&window);
  QGridLayout* rows = core::NewLabelledRows({{QStringLiteral("Nome"), name}, {QStringLiteral("Città"), town}});
  window.setLayout(rows);
  core::AddLabelledRows(*rows, {{QStringLiteral("Note"), notes}});
  ASSERT_EQ(rows->rowCount(), 3);
  const char* const captions[] = {"Nome", "Città", "Note"};
  QLineEdit* const fields[] = {name, town, notes};
  for (int r = 0; r < 3; ++r) {
    auto* caption = qobject_cast<QLabel*>(rows->itemAtPosition(r, 0)->widget());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QString::fromUtf8(captions[r]));
    EXPECT_EQ(caption->buddy(), fields[r]);
    EXPECT_EQ(rows->itemAtPosition(r, 1)->widget(), fields[r]);
  }
  EXPECT_EQ(rows->columnStretch(1), 1);
}

}  // namespace
