#include "support/typed_grid_cells.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>
#include <QTimer>

#include "core/clock.h"
#include "support/item_view_warnings.h"
#include "support/real_boxes.h"

namespace testing_support {

namespace typed_grid_cells {

bool EditorShown(const QAbstractItemView& grid) {
  for (const QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
    if (!e->isHidden()) return true;
  return false;
}

}  // namespace typed_grid_cells

void TypeEachCellCase(const std::vector<TypedCellCase>& cases, core::UiPort& port) {
  for (const TypedCellCase& c : cases)
    for (const RealBoxes::By by : {RealBoxes::By::Key, RealBoxes::By::Mouse}) {
      SCOPED_TRACE(std::string(c.name) + (by == RealBoxes::By::Key ? ", box closed with Invio" : ", box clicked"));
      const TypedCellWindow w = c.open();
      ASSERT_NE(w.grid, nullptr);
      core::AdvanceClock(5000);  // the same box is not shown twice within 3 seconds
      const ItemViewWarnings warnings;
      QStringList boxes;
      // Whether a box was up while the grid still had a cell editor open.
      bool boxOverEditor = false;
      QTimer watch;
      QObject::connect(&watch, &QTimer::timeout, [&] {
        boxOverEditor |= QApplication::activeModalWidget() != nullptr && typed_grid_cells::EditorShown(*w.grid);
      });
      watch.start(0);
      {
        RealBoxes shown(by, port);
        const QString typed = TypeIntoGridCell(*w.grid, c.row, c.column, c.entry, c.keys, Qt::Key_Return);
        EXPECT_TRUE(typed.endsWith(c.keys)) << "the cell's editor held " << typed.toStdString();
        QCoreApplication::sendPostedEvents();  // what Qt left waiting after the key, as the event loop runs it
        boxes = shown.texts;
      }
      watch.stop();
      EXPECT_EQ(warnings.seen(), QString());
      EXPECT_EQ(boxOverEditor, c.boxOverEditor) << "a box shown with the cell's editor open";
      EXPECT_TRUE(w.grid->window()->isVisible()) << "the window closed";
      const QStringList expected = c.boxes.isEmpty() ? QStringList() : c.boxes.split(u'\n');
      ASSERT_EQ(boxes.size(), expected.size()) << boxes.join(u'\n').toStdString();
      for (int b = 0; b < boxes.size(); ++b) EXPECT_TRUE(boxes[b].contains(expected[b])) << boxes[b].toStdString();
      EXPECT_EQ(w.grid->model()->index(c.row, c.column).data().toString(), c.written);
      EXPECT_EQ(w.grid->currentIndex().row(), c.nextRow);
      EXPECT_EQ(w.grid->currentIndex().column(), c.nextColumn);
      // An editor left open is at most the one a grid opens on the cell it moved to.
      for (const QLineEdit* e : w.grid->viewport()->findChildren<QLineEdit*>())
        if (!e->isHidden()) EXPECT_EQ(w.grid->indexAt(e->geometry().center()), w.grid->currentIndex());
    }
}

}  // namespace testing_support
