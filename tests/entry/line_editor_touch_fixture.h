#pragma once
// The line editor open on a hardware shop's invoice of five lines, with helpers to show a page,
// press a key of the touch pages by its control name and click a cell of the grid.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor.h"
#include "line_editor_fixture.h"

namespace entry_testing {

class LineEditorTouchTest : public LineEditorTest {
 protected:
  entry::TFormMfat3& openInvoice() {
    startDocument(41, 1);
    addHardwareLines();
    entry::OpenDocumentInstalmentCalculation(false);
    entry::PrepareLineEditorForCurrentDocument();
    entry::TFormMfat3& form = entry::LineEditorForm();
    form.ShowPreparedDocument();
    form.show();
    return form;
  }
  // A new invoice without lines, the editor open on it; `beforeShowing` runs once the editor is
  // prepared, before the window shows (the user's rights, say).
  entry::TFormMfat3& openEmptyInvoice(const std::function<void()>& beforeShowing = {}) {
    documents::FreeDocumentLines();
    startDocument(41, 1);
    entry::OpenDocumentInstalmentCalculation(false);
    entry::PrepareLineEditorForCurrentDocument();
    if (beforeShowing) beforeShowing();
    entry::TFormMfat3& form = entry::LineEditorForm();
    form.ShowPreparedDocument();
    form.show();
    return form;
  }
  static void showPage(entry::TFormMfat3& form, int page) { form.PageControl1->setCurrentIndex(page - 1); }
  static void press(entry::TFormMfat3& form, const char* name) {
    auto* key = form.findChild<QPushButton*>(QLatin1String(name));
    ASSERT_NE(key, nullptr) << name;
    key->click();
  }
  static void clickCell(entry::TFormMfat3& form, int field, int row) {
    const QModelIndex index = form.JvSg->model()->index(row - 1, entry::EditorColumnOf(field));
    form.JvSg->scrollTo(index);
    QTest::mouseClick(form.JvSg->viewport(), Qt::LeftButton, {}, form.JvSg->visualRect(index).center());
  }
  static int rowHeight(const entry::TFormMfat3& form) { return form.JvSg->verticalHeader()->defaultSectionSize(); }
};

}  // namespace entry_testing
