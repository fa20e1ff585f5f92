#pragma once
// The grid toolbox on the widgets: the system's look and cell painter for any QTableView, the
// current cell (move, show, search, paste at the cursor) and the check lists, combo boxes,
// radio groups and labels that forms fill alike. The cell and row routines without a current
// cell work on the model (core/grid_utilities.h).
#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>

#include "core/forms/widget_classes.h"
#include "core/grid_utilities.h"

class QAbstractItemView;

namespace core {

// The cell painter: fixed cells in the header colour (bold by the setting), the current cell
// light blue, the current row in the active-row colour, margins by the settings; a figure too wide
// for its cell drawn as kFigureOverflowMark, whole in the cell's tool tip (core/grid_utilities.h).
class GridCellPainter : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  // The room of the text as it is drawn: bold in the fixed cells when the headers are bold.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // A cell of a typed-date column (core/forms/typed_date_cells.h) takes its date exactly.
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  int fixedColumns = 0;
  bool alignRight = false;
  bool centre = false;
  QList<int> centredColumns;  // columns centred whatever the grid's alignment
  // A grid with colours of its own: the text and background of a cell that is not fixed
  // (0x00BBGGRR), given its place; the current cell and row keep their colours.
  std::function<GridCellColours(const GridCellPlace&)> colours;

 private:
  // A cell as it is drawn: its text, what it shows of it, where, in which font and colour.
  struct DrawnCell {
    QString text, shown;
    QFont font;
    QColor pen;
    GridCellLook look;
  };
  DrawnCell drawnCell(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

// The place of a cell of a table view: its row in the program's numbers, column, and the
// view's current cell.
GridCellPlace GridCellPlaceOf(const QModelIndex& index, const QObject* view);

// Amount columns, shown right-aligned as figures are read (also the cells the user's typing
// creates): the grid's cell painter aligns them, another grid gets a right-aligning painter for
// those columns.
void AlignAmountColumns(QAbstractItemView& grid, const QList<int>& columns);
bool IsAmountColumn(const QObject* grid, int column);

// Fixed colour, row height and font by the settings (rows 36 high and font 6 points larger with
// big rows); installs the cell painter.
void ApplyGridStyle(QTableView& grid, bool bigRows = false);
// The same without touching the grid's painter (a grid with a painter of its own). The grid's own
// row height is kept at the first call: rows the settings no longer size go back to it.
void ApplyGridLook(QTableView& grid, bool bigRows);
// A window kept for the run, opened again: its grids styled by the settings take the look the
// settings give now ("Dati di Sistema" may have changed them since it was last shown).
void RestyleGrids(QWidget& window);

// The current cell, in the program's row numbers (1 = the first row under the titles).
int CurrentGridRow(const QTableView& grid);
void SetCurrentGridCell(QTableView& grid, int row, int column);
void MoveGridRow(QTableView& grid, bool down);
// Whether MoveGridRow would move the current row that way (its up and down buttons follow it).
bool GridRowCanMove(const QTableView& grid, bool down);
void ShowGridCell(QTableView& grid, int row, int column, int percent);
void PasteClipboardIntoGrid(QTableView& grid, bool append, int firstColumn, int lastColumn);
void PasteClipboardIntoColumn(QTableView& grid);  // at the current cell
void ClearGridRangeAndGoFirst(QTableView& grid, int firstRow, int firstColumn);
// The find buttons of a grid ("Trova" asks a phrase and searches from the first row,
// "Successivo" continues and is enabled only after a hit); the grid takes the focus after each.
struct GridFindButtons {
  QPushButton* find = nullptr;
  QPushButton* next = nullptr;
};
GridFindButtons MakeGridFindButtons(QTableView& grid, int fixedColumns, QWidget* parent);
// The same over the grid a window shows at each press (one of several tables).
GridFindButtons MakeGridFindButtons(std::function<QTableView*()> grid, int fixedColumns, QWidget* parent);

// Search of the combo's text; a hit becomes the current cell (and the active search cell),
// selected without opening it for editing, so the focus and the next letters stay in the combo;
// no hit paints the combo light red.
bool FindTextInGrid(int minimumRow, int minimumColumn, int startRow, int startColumn, int& foundColumn,
                    QTableView& grid, QComboBox& combo);
// A cell a search found made current, selected without opening it for editing, so the focus and
// the next letters stay in the search box.
void SelectFoundCell(QTableView& grid, int row, int column);

// Check lists.
void SetCheckListFromMask(QListWidget& list, const QString& mask);
void SetCheckListFromMaskStrict(QListWidget& list, const QString& mask);
QString GetCheckListMask(const QListWidget& list);
void SetAllCheckListItems(QListWidget& list, bool ticked);
void InvertAllCheckListItems(QListWidget& list);

// Small controls.
bool IsCheckBoxOn(const QCheckBox& box);  // shown and ticked
// Radio buttons added to a group box (laid out one a row), numbered from the buttons' count.
void AddRadioButtons(QGroupBox& group, QButtonGroup& buttons, const QStringList& items);
// A new group box of radio buttons numbered from 0; buttons receives their QButtonGroup.
QGroupBox* NewRadioGroup(const QString& title, const QStringList& items, QButtonGroup*& buttons, QWidget* parent);
QString DescribeRadioGroup(const QGroupBox& group);
void SetLabelCaptionAndHint(QLabel& label, const QString& caption, const QString& hint);
void AddComboTextToList(QComboBox& combo);
QString JoinComboItems(const QComboBox& combo);
void FillComboFromText(QComboBox& combo, const QString& text);
QString FindComboItemContaining(const QComboBox& combo, const QString& text);
// An account list ("04  Imponibile") shows the item of the account number stored ("04" or "4");
// none, and false, when the number is blank or not listed.
bool SelectAccountInCombo(QComboBox& combo, const QString& number);
bool SelectAccountInCombo(QComboBox& combo, int number);
void FillPaymentKindCombo(QComboBox& combo);

}  // namespace core
