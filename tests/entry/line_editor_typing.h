#pragma once
// Typing into the line editor's grid as the user does: the cell's editor opened, the text
// typed and Enter pressed in it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_columns.h"

namespace entry_testing {

inline void TypeIntoLineCell(entry::TFormMfat3& form, int field, int row, const QString& text) {
  QCoreApplication::sendPostedEvents();  // every event in its order: a close before the deletion
  const QModelIndex index = form.JvSg->model()->index(row - 1, entry::EditorColumnOf(field));
  form.JvSg->setCurrentIndex(index);
  form.JvSg->edit(index);
  auto* editor = form.JvSg->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->clear();
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
}

}  // namespace entry_testing
