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
  // The cell's editor: the one shown (an editor closed before waits hidden for its deletion).
  QLineEdit* editor = nullptr;
  for (QLineEdit* e : form.JvSg->viewport()->findChildren<QLineEdit*>())
    if (!e->isHidden()) editor = e;
  ASSERT_NE(editor, nullptr);
  editor->clear();
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
}

}  // namespace entry_testing
