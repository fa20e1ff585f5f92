// Enter in a grid cell being typed, on a grid given to InstallCellCommit: the typed text is written
// once, the editor closed, then the cell's rules (a box they show meets no editor), then the
// grid's Enter; without an Enter of its own the key goes on to the grid as on a cell not typed.
#include "core/forms/grid_cell_commit.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/forms/invio_button.h"
#include "core/messages.h"
#include "support/data_folder_test.h"
#include "support/item_view_warnings.h"
#include "support/real_boxes.h"

namespace grid_cell_commit_test {

class GridCellCommitTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    grid.setRowCount(3);
    grid.setColumnCount(2);
    grid.show();
    grid.setCurrentCell(0, 0);
  }
  // The cell's editor opened by the first key, the rest typed into it, then Enter.
  void type(const QString& text) {
    QTest::keyClicks(&grid, text.left(1));
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
      if (!e->isHidden()) editor = e;
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
  }
  bool editorShown() const {
    for (const QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
      if (!e->isHidden()) return true;
    return false;
  }
  QTableWidget grid;
  QStringList steps;
};

TEST_F(GridCellCommitTest, TheRulesRunOnceTheEditorIsClosedThenTheGridsEnter) {
  const testing_support::ItemViewWarnings warnings;
  core::InstallCellCommit(grid, [this](const QKeyEvent&) {
    steps << QStringLiteral("enter");
    grid.setCurrentCell(grid.currentRow() + 1, 0);
    return true;
  });
  QObject::connect(&grid, &QTableWidget::cellChanged, [this](int row, int column) {
    core::RunAfterCellCommit(grid, [this, row, column] {
      steps << QStringLiteral("rules ") + grid.item(row, column)->text() +
                   (editorShown() ? QStringLiteral(" (editor open)") : QString());
      core::ShowError(QStringLiteral("Valore errato ") + grid.item(row, column)->text());
    });
  });
  for (const auto by : {testing_support::RealBoxes::By::Key, testing_support::RealBoxes::By::Mouse}) {
    testing_support::RealBoxes boxes(by, port);
    type(by == testing_support::RealBoxes::By::Key ? QStringLiteral("dodici") : QStringLiteral("tredici"));
    EXPECT_EQ(boxes.texts.size(), 1);
  }
  EXPECT_EQ(steps, (QStringList{QStringLiteral("rules dodici"), QStringLiteral("enter"),
                                QStringLiteral("rules tredici"), QStringLiteral("enter")}));
  EXPECT_EQ(grid.currentRow(), 2);
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(warnings.seen(), QString());
}

// A grid with its own Enter on the grid: the typed cell is written, then Enter reaches it as on a
// cell not typed into, once; Enter on the grid itself is left to it.
class OwnEnter : public QObject {
 public:
  QStringList* steps = nullptr;
  QTableWidget* grid = nullptr;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Return) return false;
    *steps << QStringLiteral("enter on ") + (grid->item(0, 0) ? grid->item(0, 0)->text() : QString());
    grid->setCurrentCell(grid->currentRow(), grid->currentColumn() + 1);
    return true;
  }
};

TEST_F(GridCellCommitTest, WithoutAnEnterOfItsOwnTheKeyGoesOnToTheGridOnce) {
  const testing_support::ItemViewWarnings warnings;
  OwnEnter own;
  own.steps = &steps;
  own.grid = &grid;
  grid.installEventFilter(&own);
  core::InstallCellCommit(grid);
  type(QStringLiteral("uno"));
  EXPECT_EQ(steps, QStringList{QStringLiteral("enter on uno")});
  EXPECT_EQ(grid.currentColumn(), 1);
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(steps.size(), 2);
  EXPECT_EQ(warnings.seen(), QString());
}

// A grid whose Enter moves on only from a typed cell: Enter on the grid itself leaves the cursor
// where it is and is taken there; Enter in a typed cell moves on once the cell is written.
TEST_F(GridCellCommitTest, EnterEndsTypingTellsATypedCellFromTheGridItself) {
  const testing_support::ItemViewWarnings warnings;
  QStringList activated;
  QObject::connect(&grid, &QTableWidget::activated, [&] { activated << QStringLiteral("activated"); });
  core::InstallCellCommit(grid, [this](const QKeyEvent& key) {
    if (core::EnterEndsTyping(grid)) grid.setCurrentCell(grid.currentRow() + 1, 0);
    return core::EnterStaysOnCell(key);
  });
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(grid.currentRow(), 0);
  EXPECT_EQ(activated.size(), 0) << "Enter on the grid stays there";
  EXPECT_FALSE(core::EnterEndsTyping(grid));
  ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("uno")));
  ASSERT_NE(grid.item(0, 0), nullptr);
  EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("uno"));
  EXPECT_EQ(grid.currentRow(), 1);
  EXPECT_EQ(activated.size(), 0) << "a typed cell's Enter is taken";
  EXPECT_FALSE(core::EnterEndsTyping(grid));
  EXPECT_FALSE(editorShown());
  EXPECT_EQ(warnings.seen(), QString());
}

// In a dialog whose Invio presses "OK", Invio on a grid that leaves the cursor on the cell, a cell
// typed or not, stays in the grid: the dialog is not confirmed while the user is at work there.
TEST_F(GridCellCommitTest, EnterStaysOnCellNeverConfirmsTheDialog) {
  QDialog dialog;
  auto* cells = new QTableWidget(3, 2, &dialog);
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  cells->move(0, 40);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  core::InvioPresses(dialog, *ok);
  core::InstallCellCommit(*cells, core::EnterStaysOnCell);
  dialog.show();
  dialog.activateWindow();
  QApplication::processEvents();
  QTest::mouseClick(cells->viewport(), Qt::LeftButton, Qt::NoModifier,
                    cells->visualRect(cells->model()->index(1, 1)).center());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_EQ(cells->currentRow(), 2);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_NE(cells->item(2, 1), nullptr);
  EXPECT_EQ(cells->item(2, 1)->text(), QStringLiteral("7"));
  EXPECT_TRUE(dialog.isVisible()) << "typed, then Invio twice";
  EXPECT_EQ(dialog.result(), 0);
  // Invio on the button itself still confirms.
  ok->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

// A grid whose Enter goes on across the row: the next column, after the last the first of the
// next row; the last row keeps the cursor.
TEST_F(GridCellCommitTest, MoveToNextCellGoesAcrossTheRowThenDown) {
  core::InstallCellCommit(grid, [this](const QKeyEvent&) {
    core::MoveToNextCell(grid, 2);
    return true;
  });
  ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("uno")));
  EXPECT_EQ(grid.currentRow(), 0);
  EXPECT_EQ(grid.currentColumn(), 1);
  ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("due")));
  EXPECT_EQ(grid.currentRow(), 1);
  EXPECT_EQ(grid.currentColumn(), 0);
  grid.setCurrentCell(2, 1);
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(grid.currentRow(), 2);
  EXPECT_EQ(grid.currentColumn(), 1);
}

}  // namespace grid_cell_commit_test
