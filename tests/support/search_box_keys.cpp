#include "support/search_box_keys.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace testing_support {

InvioInSearchBox TypeAndPressInvio(QWidget& window, QLineEdit& box, const QString& text, Qt::Key invio) {
  window.show();
  QApplication::processEvents();
  InvioInSearchBox result;
  QObject listening;  // the buttons' watch ends with it
  for (QPushButton* b : window.findChildren<QPushButton*>())
    QObject::connect(b, &QPushButton::clicked, &listening, [&result, b] { result.pressed << b->text(); });
  QTest::mouseClick(&box, Qt::LeftButton);
  QTest::keyClicks(&box, text);
  QTest::keyClick(&box, invio, invio == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
  result.stayedOpen = window.isVisible();
  return result;
}

CercaTabSearch SearchInCercaTab(QWidget& window, QTabWidget& tabs, QLineEdit& box, const QListWidget& matches,
                                const QString& text) {
  int cerca = 0;
  while (cerca < tabs.count() && tabs.tabText(cerca) != QStringLiteral("Cerca")) ++cerca;
  QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(cerca).center());
  CercaTabSearch search;
  static_cast<InvioInSearchBox&>(search) = TypeAndPressInvio(window, box, text);
  for (int i = 0; i < matches.count(); ++i) search.rows << matches.item(i)->text();
  return search;
}

}  // namespace testing_support
