#include "support/date_field_typing.h"

#include <QApplication>
#include <QLineEdit>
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
    case DateFieldEntry::ClickAt: QTest::mouseClick(&line, Qt::LeftButton, Qt::NoModifier, placeOf(typing.clickAt)); break;
    case DateFieldEntry::DoubleClickSelectAll:
      QTest::mouseDClick(&line, Qt::LeftButton, Qt::NoModifier, placeOf(1));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      break;
    case DateFieldEntry::TabIn: field.setFocus(Qt::TabFocusReason); break;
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

QString BadDateMessage(const QString& typed) {
  return QStringLiteral("Errore: Data \"") + typed + QStringLiteral("\" errata");
}

}  // namespace testing_support
