#pragma once
// What the windows build alike, declared as data instead of written out: a grid's set-up (titles,
// no row numbers at the side, read-only, how a click selects, amount columns right-aligned, Tab to
// the next control or from cell to cell), a row of buttons and rows of captions beside their fields.
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QTableView;
class QAbstractItemView;
class QTableWidget;
class QWidget;

namespace core {

enum class GridSelection {
  Cells,    // Qt's own: cells, several at once
  Rows,     // whole rows, several at once
  OneRow,   // one whole row
  OneCell,  // one cell
  None,
  RowRange,  // whole rows, one run of them at once
};

// Where Tab goes from a grid: to the next control of the window, as from any field, or from cell
// to cell, only for a grid whose own keys act on the cell left at Tab (the "+" ditto, a cell
// normalised) or that is edited by Tab through its cells.
enum class GridTab { NextControl, NextCell };
void SetGridTab(QAbstractItemView& grid, GridTab tab);

// A grid's set-up; the defaults are a read-only list without row numbers at the side.
struct GridSetup {
  QStringList titles{};        // column titles (and as many columns); none: the grid's own
  QList<int> amountColumns{};  // right-aligned
  bool readOnly = true;        // no typing into the cells
  bool rowNumbers = false;     // the numbers of the rows at the side
  bool titlesShown = true;     // the title row
  bool stretchLast = false;    // the last column takes the room left over
  bool styled = false;         // the system's grid look and cell painter (ApplyGridStyle)
  GridSelection selection = GridSelection::Cells;
  int rowHeight = 0;          // above 0: every row so high; else the style's
  bool oneLineCells = false;  // a cell's text never wraps
  GridTab tab = GridTab::NextControl;
};
void SetUpGrid(QTableView& grid, const GridSetup& setup);
QTableWidget* NewGrid(const GridSetup& setup, QWidget* parent = nullptr);

// A push button with its caption and, when given, its hint.
QPushButton* NewButton(const QString& caption, const QString& hint = {}, QWidget* parent = nullptr);
// A row of buttons (or any widgets): those on the left, a stretch, those on the right.
QHBoxLayout* NewButtonRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right = {});

// A window filled top to bottom by its panels, with no margins nor room between them; the
// growing panel takes the height left over.
void StackPanels(QWidget& window, std::initializer_list<QWidget*> panels, const QWidget* growing);

// Rows of a caption and its field (the caption names the field as its buddy), the fields in one
// column that takes the room left over.
struct LabelledRow {
  QString caption;
  QWidget* field = nullptr;
};
QGridLayout* NewLabelledRows(std::initializer_list<LabelledRow> rows);
// The same rows added below those of a grid layout.
void AddLabelledRows(QGridLayout& layout, std::initializer_list<LabelledRow> rows);

}  // namespace core
