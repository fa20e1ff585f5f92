// The grid toolbox on the widgets.
#include "core/forms/grid_controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/account_items.h"
#include "core/field_lists.h"
#include "core/forms/typed_date_cells.h"
#include "core/payment_kinds.h"
#include "core/small_choosers.h"
#include "core/system_data.h"
#include "core/tables_payment.h"
#include "core/text_utils.h"

namespace core {

namespace grid_controls {

// While it lives, a change of the grid's current cell opens no cell editor (an editor would take
// the focus from the search box whose letters are still being typed).
class NoEditorOnCurrentChange {
 public:
  explicit NoEditorOnCurrentChange(QAbstractItemView& view) : view_(view), triggers_(view.editTriggers()) {
    // Only this one trigger is masked out; the grid's other ways of opening an editor stay as they
    // were.
    view_.setEditTriggers(triggers_ & ~QAbstractItemView::CurrentChanged);
  }
  // Puts back the triggers read at construction on every way out of the scope, so a change made to
  // them meanwhile is lost.
  ~NoEditorOnCurrentChange() { view_.setEditTriggers(triggers_); }
  NoEditorOnCurrentChange(const NoEditorOnCurrentChange&) = delete;
  // Not copyable: a copy's destructor would restore the triggers while the first object still
  // needs them off.
  NoEditorOnCurrentChange& operator=(const NoEditorOnCurrentChange&) = delete;

 private:
  QAbstractItemView& view_;
  QAbstractItemView::EditTriggers triggers_;
};

QStringList ItemsOf(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  return items;
}

void SetTicks(QListWidget& list, const std::vector<bool>& ticks) {
  // Stops at the shorter of the two: with 5 items and 3 ticks, the last 2 items keep the state
  // they had.
  for (int i = 0; i < list.count() && i < int(ticks.size()); ++i)
    list.item(i)->setCheckState(ticks[i] ? Qt::Checked : Qt::Unchecked);
}

std::vector<bool> TicksOf(const QListWidget& list) {
  std::vector<bool> ticks;
  ticks.reserve(std::size_t(list.count()));
  // A partially checked item counts as not ticked.
  for (int i = 0; i < list.count(); ++i) ticks.push_back(list.item(i)->checkState() == Qt::Checked);
  return ticks;
}

// Dynamic property holding the list of amount columns, numbered from 0. It is the one record both
// painters rely on: RightAlignedCell is set on those columns, and GridCellPainter looks them up
// through IsAmountColumn.
constexpr const char* kAmountColumns = "amountColumns";
constexpr const char* kOwnRowHeight = "gridOwnRowHeight";  // a grid styled by the settings: its own rows' height

class RightAlignedCell : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    // The base call fills displayAlignment from the item's own data, so the override has to come
    // after it.
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
  }
};

// The right-aligning painters of the amount columns give way to the grid's own painter.
void DropRightAlignedCells(QAbstractItemView& grid) {
  // In Qt a column's delegate wins over the grid's, so a right-aligning one left in place would
  // hide GridCellPainter. Columns with another kind of delegate keep it, and the property stays,
  // since GridCellPainter still reads it.
  for (const QVariant& column : grid.property(kAmountColumns).toList()) {
    if (dynamic_cast<RightAlignedCell*>(grid.itemDelegateForColumn(column.toInt())))
      grid.setItemDelegateForColumn(column.toInt(), nullptr);
  }
}

}  // namespace grid_controls

using namespace grid_controls;

// Turns a model index into the toolbox's numbering: rows count from 1 because 0 is the header,
// columns from 0. When the view is not a table or has no current cell, the current row and column
// keep their defaults.
GridCellPlace GridCellPlaceOf(const QModelIndex& index, const QObject* view) {
  GridCellPlace place;
  place.row = index.row() + 1;
  place.column = index.column();
  const auto* table = qobject_cast<const QTableView*>(view);
  if (table && table->currentIndex().isValid()) {
    place.currentRow = table->currentIndex().row() + 1;
    place.currentColumn = table->currentIndex().column();
  }
  return place;
}

// Works out text, font, pen and place of one cell for both paint and helpEvent, so the tool tip
// appears exactly on the cells painted with the mark. The painter's parent must be the grid, as
// the current cell and the amount columns are read from it.
GridCellPainter::DrawnCell GridCellPainter::drawnCell(const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const {
  GridCellPlace place = GridCellPlaceOf(index, parent());
  place.fixedColumns = fixedColumns;
  // A cell's own alignment (amounts, quantities) and the grid's amount columns win over the
  // painter's: figures are read right-aligned.
  const int own = index.data(Qt::TextAlignmentRole).toInt();
  // A cell without an alignment of its own gives 0 here, which sets neither flag.
  place.alignRight = alignRight || (own & Qt::AlignRight) != 0 || IsAmountColumn(parent(), index.column());
  place.centre = centre || centredColumns.contains(index.column()) || (own & Qt::AlignHCenter) != 0;
  DrawnCell cell;
  cell.text = index.data().toString();
  cell.font = option.font;
  QColor background = option.palette.base().color();
  cell.pen = option.palette.text().color();
  // The colours callback is asked only for cells past the fixed columns; the fixed ones start from
  // the palette's colours.
  if (colours && place.column >= fixedColumns) {
    const GridCellColours own = colours(place);
    background = ColourFromWindows(own.background);
    cell.pen = ColourFromWindows(own.text);
  }
  // Placed by the width it is drawn with (bold in the fixed cells); a figure too wide for the
  // cell is placed again as the mark that stands for it.
  const auto lay = [&] {
    // Reads cell.font and cell.shown afresh at each call, so it must run again after either
    // changes. A fixed cell with a figure too wide is laid out three times: in the normal font, in
    // bold, then with the mark.
    const QFontMetrics metrics(cell.font);
    cell.look =
        LookOfGridCell(place, option.rect, QSize(metrics.horizontalAdvance(cell.shown), metrics.height()), background);
  };
  cell.shown = cell.text;
  lay();
  // Whether the cell is bold is known only from a first look, and bold text is wider, so its place
  // is computed again before the width is judged.
  if (cell.look.bold) {
    cell.font.setBold(true);
    lay();
  }
  cell.shown = ShownCellText(cell.text, option.rect, cell.look.textRect);
  if (cell.shown != cell.text) lay();
  return cell;
}

void GridCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const DrawnCell cell = drawnCell(option, index);
  painter->save();
  painter->fillRect(option.rect, cell.look.background);
  painter->setFont(cell.font);
  painter->setClipRect(option.rect);
  painter->setPen(cell.pen);
  // The text rectangle already carries the alignment, so the text is drawn from its top left
  // corner. The clip set above keeps a long text out of the neighbouring cells.
  painter->drawText(cell.look.textRect, Qt::AlignLeft | Qt::AlignTop, cell.shown);
  painter->restore();
}

bool GridCellPainter::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                const QModelIndex& index) {
  if (event != nullptr && event->type() == QEvent::ToolTip && index.isValid()) {
    const DrawnCell cell = drawnCell(option, index);
    if (cell.shown != cell.text) {  // the mark's figure, whole
      QToolTip::showText(event->globalPos(), cell.text, view, option.rect);
      return true;
    }
  }
  // A cell whose text is shown whole falls back to the usual tool tip of the item, if it has one.
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QSize GridCellPainter::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  GridCellPlace place = GridCellPlaceOf(index, parent());
  place.fixedColumns = fixedColumns;
  // Only the bold flag is used, so the rectangle, the text size and the colour can be empty.
  if (LookOfGridCell(place, QRect(), QSize(), QColor()).bold) {  // the fixed cells' texts are drawn in bold
    QFont bold = option.font;
    bold.setBold(true);
    const QString text = index.data().toString();
    // The base hint measured the normal font, so just the difference is added: a text 40 pixels
    // wide that takes 46 in bold adds 6. Without it, a column fitted to its contents would be too
    // narrow for its bold text.
    size.rwidth() += QFontMetrics(bold).horizontalAdvance(text) - QFontMetrics(option.font).horizontalAdvance(text);
  }
  return size;
}

void GridCellPainter::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  // The date routine gets the first go at the editor; the ordinary write happens only when it
  // returns false, so a cell is not written twice.
  if (!SetTypedDateCellData(parent(), editor, model, index)) QStyledItemDelegate::setModelData(editor, model, index);
}

void AlignAmountColumns(QAbstractItemView& grid, const QList<int>& columns) {
  // Columns add up over repeated calls, each kept once. They are recorded before the return below
  // because GridCellPainter finds them through the property and needs no column delegate.
  QVariantList all = grid.property(kAmountColumns).toList();
  for (const int column : columns) {
    if (!all.contains(column)) all.append(column);
  }
  grid.setProperty(kAmountColumns, all);
  if (dynamic_cast<GridCellPainter*>(grid.itemDelegate())) return;
  // The view does not own its delegates, so the grid is made the parent. A column that already has
  // a delegate keeps it.
  auto* right = new RightAlignedCell(&grid);
  for (const int column : columns) {
    if (!grid.itemDelegateForColumn(column)) grid.setItemDelegateForColumn(column, right);
  }
}

bool IsAmountColumn(const QObject* grid, int column) {
  return grid && grid->property(kAmountColumns).toList().contains(column);
}

void ApplyGridStyle(QTableView& grid, bool bigRows) {
  // The look is applied at every call, so changed settings take effect, while the painter is
  // installed once and then kept.
  ApplyGridLook(grid, bigRows);
  if (dynamic_cast<GridCellPainter*>(grid.itemDelegate())) return;
  grid.setItemDelegate(new GridCellPainter(&grid));
  // Comes after the painter is in place, which from now on right-aligns the amount columns itself.
  DropRightAlignedCells(grid);
}

void ApplyGridLook(QTableView& grid, bool bigRows) {
  const SystemDataState& s = SystemData();
  const QString fixed = ColourFromWindows(s.FixedAreaColor).name();
  grid.horizontalHeader()->setStyleSheet(
      QStringLiteral("QHeaderView::section { background-color: %1; %2 }")
          .arg(fixed, s.GridHeadersBold ? QStringLiteral("font-weight: bold;") : QString()));
  // Stored at the first call only, before the height is changed below; a later call would
  // otherwise record a styled height as the grid's own. Its presence also tells RestyleGrids which
  // grids were styled.
  if (!grid.property(kOwnRowHeight).isValid())
    grid.setProperty(kOwnRowHeight, grid.verticalHeader()->defaultSectionSize());
  const int rowHeight = GridRowHeightOf(bigRows);
  // A height of 0 or less from the settings brings back the grid's own.
  grid.verticalHeader()->setDefaultSectionSize(rowHeight > 0 ? rowHeight : grid.property(kOwnRowHeight).toInt());
  QFont font = grid.font();
  // Big rows use the base size plus 6, so a base of 9 gives 15 points. A size of 0 or less leaves
  // the font's size alone.
  const int size = bigRows ? GridUtilities().GridBaseFontSize + 6 : GetGridFontSize();
  if (size > 0) font.setPointSize(size);
  font.setFamily(bigRows ? GridUtilities().EnlargedGridFontName : GetGridFontName(font.family()));
  grid.setFont(font);
}

void RestyleGrids(QWidget& window) {
  for (QTableView* grid : window.findChildren<QTableView*>())
    if (grid->property(kOwnRowHeight).isValid()) ApplyGridLook(*grid, false);
}

// Counts from 1, as the header is row 0; 0 means there is no current cell.
int CurrentGridRow(const QTableView& grid) { return grid.currentIndex().isValid() ? grid.currentIndex().row() + 1 : 0; }

// Takes a row from 1 and a column from 0. A row below 1 changes nothing, and a negative column
// becomes the first.
void SetCurrentGridCell(QTableView& grid, int row, int column) {
  if (!grid.model() || row < 1) return;
  grid.setCurrentIndex(grid.model()->index(row - 1, std::max(column, 0)));
}

bool GridRowCanMove(const QTableView& grid, bool down) {
  const int row = CurrentGridRow(grid);
  if (!grid.model() || row < 1) return false;
  // The last row is GridRowCount - 1: with a count of 4, row 2 can go down and row 3 cannot. Going
  // up needs row 2 or more, since row 1 would change places with the header.
  return down ? row < GridRowCount(*grid.model()) - 1 : row >= 2;
}

void MoveGridRow(QTableView& grid, bool down) {
  if (!GridRowCanMove(grid, down)) return;
  const int row = CurrentGridRow(grid);
  const int other = down ? row + 1 : row - 1;
  SwapGridRows(*grid.model(), row, other);
  // The cursor follows the moved row in the same column, so repeated calls carry the same row
  // further.
  SetCurrentGridCell(grid, other, grid.currentIndex().column());
}

void ShowGridCell(QTableView& grid, int row, int column, int percent) {
  if (row > 0) SetCurrentGridCell(grid, row, column);
  const int rowHeight = std::max(1, grid.verticalHeader()->defaultSectionSize());
  const int visible = grid.viewport()->height() / rowHeight;
  // The number of rows wanted above the current one. A view of 400 pixels with rows of 20 shows
  // 20: percent 0 gives 16, percent 50 gives 9, and row 30 then scrolls to 21. In a very low view
  // the result can be negative, and the scroll bar is left alone.
  const int position = percent <= 0 ? visible - 4 : qRound(percent * (visible - 2) / 100.0);
  const int current = CurrentGridRow(grid);
  if (position >= 0 && current >= position) grid.verticalScrollBar()->setValue(current - position);
  grid.viewport()->update();
}

void PasteClipboardIntoGrid(QTableView& grid, bool append, int firstColumn, int lastColumn) {
  if (!grid.model()) return;
  PasteLinesIntoGrid(*grid.model(), ClipboardLines(), append, firstColumn, lastColumn);
}

void PasteClipboardIntoColumn(QTableView& grid) {
  if (!grid.model()) return;
  PasteLinesIntoColumnAt(*grid.model(), ClipboardLines(), CurrentGridRow(grid), grid.currentIndex().column());
}

void ClearGridRangeAndGoFirst(QTableView& grid, int firstRow, int firstColumn) {
  if (!grid.model()) return;
  ClearGridRange(*grid.model(), firstRow, firstColumn);
  // The cursor goes to the first row but keeps its column, or takes column 0 when there was no
  // current cell.
  SetCurrentGridCell(grid, 1, std::max(grid.currentIndex().column(), 0));
}

bool FindTextInGrid(int minimumRow, int minimumColumn, int startRow, int startColumn, int& foundColumn,
                    QTableView& grid, QComboBox& combo) {
  ResetGridSearchPosition();
  // Clears the red of an earlier failed search before the empty text is tested, so emptying the
  // box also removes it.
  combo.setStyleSheet(QString());
  if (combo.currentText().isEmpty() || !grid.model()) return false;
  int row = 0, column = 0;
  if (!FindTextInModel(*grid.model(), minimumRow, minimumColumn, startRow, startColumn, combo.currentText(), row,
                       column)) {
    combo.setStyleSheet(QStringLiteral("QComboBox { background-color: #FF8080; }"));
    return false;
  }
  // Written only on success; after a failed search the caller's value is unchanged.
  foundColumn = column;
  const NoEditorOnCurrentChange selectOnly(grid);  // the cell found is selected, not opened
  // A hit in row 0, the header, selects row 1, because the header cannot be the current cell.
  SetCurrentGridCell(grid, std::clamp(row, 1, GridRowCount(*grid.model()) - 1), column);
  // Read back from the grid rather than from the search result, so the shared position is the cell
  // really selected.
  GridUtilities().ActiveGridRow = CurrentGridRow(grid);
  GridUtilities().ActiveGridCol = grid.currentIndex().column();
  return true;
}

// Row and column are model numbers from 0 here, unlike SetCurrentGridCell, whose rows start at 1.
void SelectFoundCell(QTableView& grid, int row, int column) {
  if (!grid.model()) return;
  const NoEditorOnCurrentChange selectOnly(grid);
  grid.setCurrentIndex(grid.model()->index(row, column));
}

void SetCheckListFromMask(QListWidget& list, const QString& mask) { SetTicks(list, TicksFromMask(mask, list.count())); }

void SetCheckListFromMaskStrict(QListWidget& list, const QString& mask) {
  SetTicks(list, TicksFromMaskStrict(mask, list.count()));
}

QString GetCheckListMask(const QListWidget& list) { return MaskOfTicks(TicksOf(list)); }

void SetAllCheckListItems(QListWidget& list, bool ticked) { SetTicks(list, std::vector<bool>(list.count(), ticked)); }

void InvertAllCheckListItems(QListWidget& list) { SetTicks(list, InvertedTicks(TicksOf(list))); }

// isHidden rather than isVisible: a ticked box on a tab page not in front, or in a window not yet
// shown, still counts as on; one hidden explicitly does not.
bool IsCheckBoxOn(const QCheckBox& box) { return !box.isHidden() && box.isChecked(); }

void AddRadioButtons(QGroupBox& group, QButtonGroup& buttons, const QStringList& items) {
  if (!group.layout()) new QVBoxLayout(&group);
  for (const QString& item : items) {
    auto* b = new QRadioButton(item, &group);
    // The id is the number of buttons already in the group, so ids run from 0 in the order added,
    // and a second call goes on from there: after 3 buttons the next gets 3.
    buttons.addButton(b, static_cast<int>(buttons.buttons().size()));
    group.layout()->addWidget(b);
  }
}

QGroupBox* NewRadioGroup(const QString& title, const QStringList& items, QButtonGroup*& buttons, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  // The button group belongs to the box and is deleted with it; the caller's pointer is set here
  // and must not outlive the box.
  buttons = new QButtonGroup(box);
  AddRadioButtons(*box, *buttons, items);
  return box;
}

QString DescribeRadioGroup(const QGroupBox& group) {
  QString text = group.title();
  for (const QRadioButton* b : group.findChildren<QRadioButton*>()) {
    // Texts of three characters or fewer are left out: a group "Tipo" with "Intero" and "No" gives
    // "Tipo > Intero".
    if (b->text().size() > 3) text += QStringLiteral(" > ") + b->text();
  }
  return text;
}

void SetLabelCaptionAndHint(QLabel& label, const QString& caption, const QString& hint) {
  label.setText(caption);
  label.setToolTip(hint);
}

void AddComboTextToList(QComboBox& combo) {
  const QString text = combo.currentText();
  // MatchFixedString ignores case, so "roma" is not added beside "Roma".
  if (!IsFilled(text) || combo.findText(text, Qt::MatchFixedString) >= 0) return;
  combo.addItem(text);
}

QString JoinComboItems(const QComboBox& combo) { return JoinComboItems(ItemsOf(combo)); }

void FillComboFromText(QComboBox& combo, const QString& text) {
  combo.clear();
  combo.addItems(ComboItemsFromText(text));
}

QString FindComboItemContaining(const QComboBox& combo, const QString& text) {
  return FindItemContaining(ItemsOf(combo), text);
}

bool SelectAccountInCombo(QComboBox& combo, const QString& number) {
  // A negative index leaves the combo with nothing selected, which is what the returned false
  // reports; the earlier choice is not kept.
  combo.setCurrentIndex(AccountItemIndex(ItemsOf(combo), number));
  return combo.currentIndex() >= 0;
}

bool SelectAccountInCombo(QComboBox& combo, int number) {
  combo.setCurrentIndex(AccountItemIndex(ItemsOf(combo), number));
  return combo.currentIndex() >= 0;
}

void FillPaymentKindCombo(QComboBox& combo) {
  // Clearing the combo loses the selection, so it is kept here and put back at the end. The same
  // six entries are rebuilt in order, which makes the item's index the payment kind; -1 stays no
  // selection, even though adding to an empty combo may select its first item.
  const int selected = combo.currentIndex();
  combo.clear();
  for (int kind = 0; kind <= 5; ++kind) {
    // A name from the settings wins over the built-in one unless nothing is left of it after
    // trimming.
    const QString custom = TrimControls(GetBarField(SystemData().RegisterPaymentNames, kind));
    combo.addItem(custom.isEmpty() ? GetPaymentKindName(kind) : custom);
  }
  combo.setCurrentIndex(selected);
}

GridFindButtons MakeGridFindButtons(QTableView& grid, int fixedColumns, QWidget* parent) {
  QTableView* view = &grid;
  return MakeGridFindButtons([view] { return view; }, fixedColumns, parent);
}

// The grid is asked for at each click, so a window may change which one is searched; a null answer
// makes the click do nothing. The grid must have its model by then.
GridFindButtons MakeGridFindButtons(std::function<QTableView*()> grid, int fixedColumns, QWidget* parent) {
  GridFindButtons buttons{new QPushButton(QStringLiteral("Trova"), parent),
                          new QPushButton(QStringLiteral("Successivo"), parent)};
  buttons.find->setToolTip(QStringLiteral("Consente la ricerca di una frase all'interno della tabella"));
  buttons.next->setToolTip(QStringLiteral("Continua la ricerca della frase all'interno della tabella"));
  // Stays off until a search finds something, and goes off again when one fails.
  buttons.next->setEnabled(false);
  QPushButton* next = buttons.next;
  const auto search = [grid = std::move(grid), next, fixedColumns](bool ask) {
    QTableView* view = grid();
    if (view == nullptr) return;
    const QModelIndex current = view->currentIndex();
    // The search counts rows from 1: model row 4 goes in as 5, and 1 is taken off again when the
    // cell is selected. With no current cell it starts from row 0, column 0.
    GridSearchPlace place{
        .column = std::max(current.column(), 0), .row = current.row() + 1, .fixedColumns = fixedColumns};
    const bool found = FindPhraseInGrid(ask, *view->model(), place, 1, 0);
    view->setCurrentIndex(view->model()->index(place.row - 1, place.column));
    next->setEnabled(found);
    // The click moved the focus to the button; it goes back to the grid so the keyboard works on
    // the cell found.
    view->setFocus();
    view->viewport()->update();
  };
  // Each connection holds its own copy of the search. Only this button passes true as the search's
  // ask argument; the other passes false.
  QObject::connect(buttons.find, &QPushButton::clicked, parent, [search] { search(true); });
  QObject::connect(buttons.next, &QPushButton::clicked, parent, [search] { search(false); });
  return buttons;
}

}  // namespace core
