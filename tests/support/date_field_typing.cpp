#include "support/date_field_typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace testing_support {

QLineEdit& DateFieldLine(QWidget& field) {
  if (auto* line = qobject_cast<QLineEdit*>(&field)) return *line;
  return *field.findChild<QLineEdit*>();
}

QString TypeIntoDateField(QWidget& field, const DateFieldTyping& typing) {
  QWidget* window = field.window();
  if (!window->isVisible()) window->show();
  window->activateWindow();
  QApplication::processEvents();
  QLineEdit& line = DateFieldLine(field);
  // A place whose click puts the cursor after `characters` characters: the middle of the run of
  // places that do.
  const auto placeOf = [&line](int characters) {
    const int y = line.height() / 2;
    int first = -1, last = -1;
    for (int x = 0; x < line.width(); ++x) {
      if (line.cursorPositionAt(QPoint(x, y)) != characters) continue;
      if (first < 0) first = x;
      last = x;
    }
    return QPoint((first + last) / 2, y);
  };
  switch (typing.entry) {
    case DateFieldEntry::ClickAt:
      QTest::mouseClick(&line, Qt::LeftButton, Qt::NoModifier, placeOf(typing.clickAt));
      break;
    case DateFieldEntry::DoubleClickSelectAll:
      QTest::mouseDClick(&line, Qt::LeftButton, Qt::NoModifier, placeOf(1));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      break;
    case DateFieldEntry::TabIn:
      if (line.hasFocus()) line.clearFocus();  // out and in again, as Tab and Maiusc+Tab
      line.setFocus(Qt::TabFocusReason);
      break;
  }
  QWidget* focused = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &field;
  QTest::keyClicks(focused, typing.keys);
  const QString shown = line.text();
  QTest::keyClick(focused, typing.leave);
  return shown;
}

void TypeOverDateField(QLineEdit& field, const QString& keys) {
  field.selectAll();
  QTest::keyClicks(&field, keys);
}

QString TypeIntoGridCell(QTableView& grid, int row, int column, GridCellEntry entry, const QString& keys,
                         Qt::Key leave) {
  QWidget* window = grid.window();
  if (!window->isVisible()) window->show();
  window->activateWindow();
  QApplication::processEvents();
  const QModelIndex cell = grid.model()->index(row, column);
  grid.scrollTo(cell);
  const QPoint place = grid.visualRect(cell).center();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, place);
  if (entry == GridCellEntry::DoubleClickThenEnd) {
    // The cell's editor opens with its whole text selected; End puts the cursor after it.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, place);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  }
  // Each key to the widget that has the focus: the grid, then the editor the first key opens.
  for (const QChar key : keys) QTest::keyClicks(QApplication::focusWidget(), QString(key));
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  const QString shown = editor != nullptr ? editor->text() : QString();
  QTest::keyClick(QApplication::focusWidget(), leave);
  return shown;
}

QString BadDateMessage(const QString& typed) {
  return QStringLiteral("Errore: Data \"") + typed + QStringLiteral("\" errata");
}

}  // namespace testing_support
