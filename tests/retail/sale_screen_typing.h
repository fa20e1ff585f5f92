#pragma once
// Typing into the sale screen as the cashier does: the keys go to whatever holds the keyboard,
// as a keyboard's or a scanner's do, then Enter; a cell other than the current one is clicked
// first. Nothing opens a cell's editor for the test: the screen has to be ready as it is.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "retail/forms/retail_sale_form.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"

namespace retail_testing {

// The keys typed, then Enter, on the screen in front of the cashier.
inline void TypeIntoSaleScreen(retail::TFormVenDet& form, const QString& text) {
  if (!form.isActiveWindow()) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  QTest::keyClicks(static_cast<QWidget*>(nullptr), text);
  QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
  QCoreApplication::sendPostedEvents();  // the cell's text taken, as the event loop takes it after Enter
}

// The cell of that row and field clicked (unless the cursor is on it), then typed into.
inline void TypeIntoSaleCell(retail::TFormVenDet& form, int row, int field, const QString& text) {
  const QModelIndex index = form.Grid->model()->index(
      row - 1,
      retail::SaleColumnOfField(field, retail::RetailParams().CustomColumnOrder, retail::RetailParams().ColumnOrder));
  if (form.Grid->currentIndex() != index) {
    form.Grid->scrollTo(index);
    QTest::mouseClick(form.Grid->viewport(), Qt::LeftButton, {}, form.Grid->visualRect(index).center());
  }
  TypeIntoSaleScreen(form, text);
}

// The screen's button of that caption clicked with the mouse (it takes the keyboard, as a
// click does); false when there is none.
inline bool ClickSaleButton(retail::TFormVenDet& form, const QString& caption) {
  for (QPushButton* b : form.findChildren<QPushButton*>())
    if (b->text() == caption && b->isVisible()) {
      QTest::mouseClick(b, Qt::LeftButton);
      return true;
    }
  return false;
}

}  // namespace retail_testing
