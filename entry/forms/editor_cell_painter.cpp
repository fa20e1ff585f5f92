// The line editor's cell painting.
#include "entry/forms/editor_cell_painter.h"

#include <QLineEdit>
#include <QTableView>

#include "core/forms/grid_controls.h"
#include "core/forms/typed_date_cells.h"
#include "core/grid_utilities.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"

namespace entry {

// Prepares one cell painter for each alignment pair, as children of the view, which deletes them.
// The slot number holds the pair in two bits: bit 0 is right, bit 1 is centre, so slot 1 draws to
// the right and slot 2 centred. painterOf() computes the same number, so the two must change
// together.
EditorCellPainter::EditorCellPainter(QTableView* view, bool deadlines)
    : QStyledItemDelegate(view), view_(view), deadlines_(deadlines) {
  for (int i = 0; i < 4; ++i) {
    painters_[size_t(i)] = new core::GridCellPainter(view);
    painters_[size_t(i)]->alignRight = (i & 1) != 0;
    painters_[size_t(i)]->centre = (i & 2) != 0;
  }
}

EditorCellLook EditorCellPainter::look(const QModelIndex& index) const {
  // Rows are counted from 1 in the colour and line functions and from 0 in the model; the column
  // passes unchanged. With no current cell the cursor row below becomes -1 + 1 = 0, which matches
  // no row.
  const int row = index.row() + 1, column = index.column();
  const int stripe =
      LineEditorSetup().EditorSalesSide ? core::SystemData().SalesGridColor : core::SystemData().PurchaseGridColor;
  EditorCellLook look;
  if (deadlines_) {
    look.background = DeadlineCellColor(row, stripe);
    look.text = DeadlineFontColor(column);
    look.centre = true;
    return look;
  }
  EditorCellPlace place;
  place.currentRow = view_->currentIndex().row() + 1;
  place.column = column;
  place.row = row;
  place.documentKind = documents::Doc().CurrentDocKind;
  place.stripeColour = stripe;
  place.mayShowCosts = EditorColumns().MayShowCosts;
  place.rowState = EditorLines().cell(kRowStateColumn, row);
  place.description = EditorLines().field(kFieldDescription, row);
  look.background = EditorCellColor(place);
  look.text = EditorFontColor(column, place.mayShowCosts);
  look.right = IsEditorRightAligned(column);
  // Right alignment wins for a column that is in both sets, so a look never asks for slot 3.
  look.centre = IsEditorCentred(column) && !look.right;
  return look;
}

core::GridCellPainter& EditorCellPainter::painterOf(const EditorCellLook& l) const {
  return *painters_[size_t((l.right ? 1 : 0) + (l.centre ? 2 : 0))];
}

void EditorCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const EditorCellLook l = look(index);
  // The option is const, so the cell's colours travel in the palette of a copy.
  QStyleOptionViewItem o(option);
  o.palette.setColor(QPalette::Base, core::ColourFromWindows(l.background));
  o.palette.setColor(QPalette::Text, core::ColourFromWindows(l.text));
  painterOf(l).paint(painter, o, index);
}

// The painter that draws the cell answers for it: a figure drawn as the mark has its tip.
bool EditorCellPainter::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) {
  return painterOf(look(index)).helpEvent(event, view, option, index);
}

QWidget* EditorCellPainter::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (auto* line = qobject_cast<QLineEdit*>(editor); line && typing_) {
    const int column = index.column();
    // textEdited fires for typing, not for text set by code. The watcher is copied into the
    // connection, so one set later reaches only the editors opened after it.
    QObject::connect(line, &QLineEdit::textEdited, line,
                     [watch = typing_, column](const QString& text) { watch(column, text); });
  }
  return editor;
}

void EditorCellPainter::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  // The typed date handling is tried first; only when it returns false does the ordinary delegate
  // write the value.
  if (!core::SetTypedDateCellData(view_, editor, model, index)) QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace entry
