// The keys and clicks of the line editor's grid.
#include "entry/forms/line_grid_keys.h"

#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>

#include "core/forms/grid_cell_commit.h"
#include "core/forms/grid_controls.h"
#include "entry/forms/line_editor_form.h"
#include "entry/forms/totals_lock_group.h"
#include "entry/header_fields.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_grid.h"
#include "entry/line_grid_articles.h"
#include "entry/line_grid_editing.h"
#include "entry/line_grid_lines.h"
#include "entry/line_grid_pages.h"

namespace entry {

namespace {

class LineGridKeys : public QObject {
 public:
  LineGridKeys(QTableView& view) : QObject(&view), view_(view) {
    // Enter, in a cell being typed or not: a typed cell is written and its editor closed first.
    core::InstallCellCommit(
        view, [this](const QKeyEvent& key) { return enter(key.modifiers().testFlag(Qt::ControlModifier)); });
    // Installed after the commit's typing-after-a-click filter so as to see a key before it: the
    // first key after a click, which that filter hands to the editor it opens, empties the cells
    // it makes stale too.
    view.installEventFilter(this);
    view.viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view_.viewport()) {
      if (event->type() == QEvent::ChildAdded) {
        // A cell editor: the cell's text as it was before the editor opened is remembered,
        // however the cursor came to it (keys, a click, the program), so that a refused value
        // puts that text back.
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType()) {
          const auto [column, row] = cursor();
          if (row >= 1 && column >= 1) TrackEditedCell(EditorLines(), column, row, CurrentLineEntryOptions());
        }
      } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto [column, row] = cursor();
        if (row >= 1) ClickGridCell(EditorLines(), column, row, CurrentLineEntryOptions());
      } else if (event->type() == QEvent::MouseButtonDblClick) {
        const auto [column, row] = cursor();
        return DoubleClickGridCell(EditorLines(), column, row, CurrentLineEntryOptions());
      }
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (watched != &view_) return false;
    if (key.key() == Qt::Key_Home && !key.modifiers().testFlag(Qt::ShiftModifier)) {
      // The row's first cell that takes typing, never the numbers of "N." (Ctrl: of the first row).
      const int row = key.modifiers().testFlag(Qt::ControlModifier) ? 0 : view_.currentIndex().row();
      if (row >= 0) view_.setCurrentIndex(view_.model()->index(row, firstTypingColumn()));
      return true;
    }
    const bool enterKey = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;  // the grid's Enter
    if (!enterKey && key.key() >= Qt::Key_0 && !key.text().isEmpty()) {
      const QModelIndex current = view_.currentIndex();
      // A key typed on "N." goes to the row's first cell that takes typing, where the view opens
      // its editor with it: a code typed there is never lost.
      if (current.isValid() && EditorLines().editable && !(current.flags() & Qt::ItemIsEditable) &&
          key.text().at(0).isPrint())
        view_.setCurrentIndex(current.siblingAtColumn(firstTypingColumn()));
      const auto [column, row] = cursor();
      // A protected document takes no typing: the first key says why.
      if (!EditorLines().editable && row >= 1 && key.text().at(0).isPrint()) ExplainProtectedDocument();
      ClearCellsForTypedKey(EditorLines(), column, row);
    }
    return false;
  }

 private:
  std::pair<int, int> cursor() const {
    const QModelIndex current = view_.currentIndex();
    return {current.column(), current.row() + 1};
  }

  // The first column shown that takes typing (the code's, or what the column order puts first).
  int firstTypingColumn() const {
    const QHeaderView& header = *view_.horizontalHeader();
    int first = -1;
    for (int visual = 0; visual < header.count(); ++visual) {
      const int column = header.logicalIndex(visual);
      if (column < 1 || view_.isColumnHidden(column)) continue;
      if (view_.model()->flags(view_.model()->index(0, column)) & Qt::ItemIsEditable) return column;
      if (first < 0) first = column;  // a protected document: none takes typing
    }
    return std::max(first, 1);
  }

  bool enter(bool ctrl) {
    const auto [column, row] = cursor();
    LineGridEditState& s = LineGridEdit();
    s.CursorColumn = column;
    s.CursorRow = row;
    if (row < 1 || !PressEnterInGrid(EditorLines(), {.ctrl = ctrl}, CurrentLineEntryOptions())) return false;
    core::SetCurrentGridCell(view_, s.CursorRow, s.CursorColumn);
    view_.setFocus();
    return true;
  }

  QTableView& view_;
};

QDate PickerDate(const TFormMfat3& form, const char* name) {
  const auto* edit = form.findChild<QLineEdit*>(QLatin1String(name));
  return edit ? QDate::fromString(edit->text().trimmed(), QStringLiteral("dd/MM/yyyy")) : QDate();
}

}  // namespace

// The groups the window fills from the header: the deadline code, the roundings and the two
// locks; the dates once their pickers hold a date.
EditorPageFields ReadEditorPageFields(const TFormMfat3& form) {
  EditorPageFields f;
  // The group shown for the kind, whether or not its page is the one in front.
  if (!form.GroupBox4->isHidden()) {
    EditorDates d{PickerDate(form, "DateTimePicker1"), {}, PickerDate(form, "DateTimePicker2")};
    if (const auto* caption = form.findChild<QLabel*>(QStringLiteral("Label_Data1")))
      d.registrationCaption = caption->text();
    if (d.registration.isValid() || d.competence.isValid()) f.dates = d;
  }
  f.deadlineCode = form.Edit1->text();
  f.deadlines = SaveDeadlineTable(DeadlineGrid());  // the page's grid shows this model
  RoundingGrid rounding;
  for (int c = 0; c < 5; ++c) {
    const QTableWidgetItem* title = form.JvSg_Arrot->horizontalHeaderItem(c);
    rounding.rows[0][c] = title ? title->text() : QString();
    for (int r = 1; r < 3; ++r) {
      const QTableWidgetItem* item = form.JvSg_Arrot->item(r - 1, c);
      rounding.rows[size_t(r)][c] = item ? item->text() : QString();
    }
  }
  rounding.totalRounding = form.Edit_ArrtoTot->text();
  f.rounding = rounding;
  f.locks = form.TotalsLock->Read();
  if (const auto* lockDeadlines = form.findChild<QCheckBox*>(QStringLiteral("CheckBox_BlocScad")))
    f.lockDeadlines = lockDeadlines->isChecked();
  return f;
}

namespace {

// Remembers which filling of the grid the window showed: its pages hold that document's fields.
// The pages' reader is installed at each showing, so a reset of the run's state between two
// showings never leaves the lines without their dates.
class ShownFilling : public QObject {
 public:
  explicit ShownFilling(TFormMfat3& form) : QObject(&form), form_(form) { form.installEventFilter(this); }
  bool current() const { return shown_ == LineGridFilling(); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      shown_ = LineGridFilling();
      InstallEditorPagesReader([this] { return current() ? ReadEditorPageFields(form_) : EditorPageFields{}; });
    }
    return false;
  }

 private:
  TFormMfat3& form_;
  int shown_ = -1;
};

}  // namespace

void InstallLineGridKeys(TFormMfat3& form) {
  new LineGridKeys(*form.JvSg);
  new ShownFilling(form);
}

}  // namespace entry
