#pragma once
// Typing into the sale screen's grid as the cashier does: the cell's editor opened, the text
// typed (a scanner types the digits the same way) and Enter pressed in it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "retail/forms/retail_sale_form.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"

namespace retail_testing {

inline void TypeIntoSaleCell(retail::TFormVenDet& form, int row, int field, const QString& text) {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the editor closed before
  const QModelIndex index = form.Grid->model()->index(
      row - 1,
      retail::SaleColumnOfField(field, retail::RetailParams().CustomColumnOrder, retail::RetailParams().ColumnOrder));
  form.Grid->setCurrentIndex(index);
  form.Grid->edit(index);
  QLineEdit* editor = nullptr;  // the open editor, not one the view has closed and not yet deleted
  for (QLineEdit* e : form.Grid->viewport()->findChildren<QLineEdit*>())
    if (e->isVisible()) editor = e;
  ASSERT_NE(editor, nullptr);
  editor->clear();
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::sendPostedEvents();
}

// The screen's button of that caption clicked; false when there is none.
inline bool ClickSaleButton(retail::TFormVenDet& form, const QString& caption) {
  for (QPushButton* b : form.findChildren<QPushButton*>())
    if (b->text() == caption && b->isVisible()) {
      b->click();
      return true;
    }
  return false;
}

}  // namespace retail_testing
