// The keys of the line editor's pages besides the line grid.
#include "entry/forms/line_editor_page_keys.h"

#include <QAbstractItemDelegate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>

#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_grid.h"

namespace entry {

namespace {

void InstallDeadlineGridKeys(QTableView& view) {
  // A cell typed and left (Enter, Tab, a click elsewhere) once the view has written it.
  QObject::connect(view.itemDelegate(), &QAbstractItemDelegate::commitData, &view, [&view] {
    const QModelIndex cell = view.currentIndex();
    if (!cell.isValid()) return;
    core::RunAfterCellCommit(view, [cell] { TakeTypedDeadlineCell(DeadlineGrid(), cell.column(), cell.row() + 1); });
  });
  core::InstallCellCommit(view, [&view](const QKeyEvent& key) {
    if (key.modifiers().testFlag(Qt::ControlModifier) || !view.currentIndex().isValid()) return false;
    const QModelIndex cell = view.currentIndex();
    const auto [column, row] = DeadlineEnterTarget(cell.column(), cell.row() + 1, DeadlineGrid().programRowCount() - 1);
    core::SetCurrentGridCell(view, row, column);
    return true;
  });
}

}  // namespace

void InstallLineEditorPageKeys(TFormMfat3& form) {
  InstallDeadlineGridKeys(*form.JvSg_scad);
  // A rounding left is taken into the totals; queued, so that the view has closed the cell's
  // editor before the grid is filled again.
  QObject::connect(
      form.JvSg_Arrot->itemDelegate(), &QAbstractItemDelegate::closeEditor, &form, [&form] { form.RefreshRoundings(); },
      Qt::QueuedConnection);
  QObject::connect(form.Edit_ArrtoTot, &QLineEdit::editingFinished, &form, [&form] { form.RefreshRoundings(); });
}

}  // namespace entry
