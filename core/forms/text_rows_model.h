#pragma once
// A list's rows as its grid, sort, search and print read them: the window's own texts, never
// copied into table items, with each column's alignment and each kind of row's colours made once
// a fill, so that a row listed costs what its texts cost and a list of a year shows in the time
// of the rows in view. The titles are the grid's header, so the program's rows count as
// core/grid_utilities.h counts them: row 0 the titles, row r the model's row r - 1.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "core/grid_sort.h"
#include "core/grid_utilities.h"

namespace core {

// How the rows look: each column's alignment, and the text and background colours (0x00BBGGRR)
// of each kind of row in each column, asked again at each fill (the settings' colours may have
// changed); the kind of a model row. No kinds: the grid's own colours.
struct RowsLook {
  std::vector<Qt::Alignment> alignments;  // by column; a column past its end left-aligned
  int kinds = 0;
  std::function<GridCellColours(int kind, int column)> colours;
  std::function<int(int row)> kindOf;  // none: every row of kind 0
};

class RowsModel : public QAbstractTableModel {
 public:
  explicit RowsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void setLook(RowsLook look);
  // The cells the user may type into (model rows); written runs after a cell is written (typed or
  // put back by a sort), with its model row and column.
  void setEditable(std::function<bool(int row, int column)> editable) { editable_ = std::move(editable); }
  std::function<void(int row, int column)> written;

  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The rows (or the columns) replaced: the grid forgets them between the two calls.
  void beginReplace() { beginResetModel(); }
  void endReplace();
  // A model row rewritten in place, or every row (a sort).
  void rowChanged(int row);
  void allRowsChanged();
  // The rows rewritten by the window's own work: as many as before, the grid keeps its cursor and
  // draws them again; else it takes them as new rows.
  void rowsRewritten();
  // A model row taken away by take, which removes it from the rows; count rows put at a model row
  // by put; a row moved by move to the place of another (the rows between move over).
  void takeRow(int row, const std::function<void()>& take);
  void putRows(int row, int count, const std::function<void()>& put);
  void moveRow(int from, int to, const std::function<void()>& move);

 protected:
  virtual int listedColumns() const = 0;
  virtual QString text(int row, int column) const = 0;
  virtual QString title(int column) const = 0;
  virtual void write(int row, int column, const QString& text) = 0;
  // The look's alignments and brushes for the columns listed now.
  void makeBrushes();
  // The rows listed now are those the grid knows (a model just made).
  void rowsToldNow() { toldRows_ = rowCount(); }

 private:
  RowsLook look_;
  std::function<bool(int, int)> editable_;
  int toldRows_ = -1;  // the rows the grid was last told of
  // Per column its alignment, per kind and column the text and background brushes.
  std::vector<QVariant> alignment_, text_, background_;
};

// Over a list of rows the window keeps and changes. A sort moves its rows in one step (the texts
// shared, not copied), unless the window follows each cell written.
class TextRowsModel : public RowsModel, public RowsInNewOrder {
 public:
  // rows[0] the titles, the rows after it listed (up to lastRow, a program row, when 0 or more).
  TextRowsModel(QList<QStringList>& rows, int columns, int lastRow = -1, QObject* parent = nullptr);
  // Every row listed, under titles of their own.
  TextRowsModel(QList<QStringList>& rows, QStringList titles, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  // Between beginReplace and endReplace.
  void setColumns(int count) { columns_ = count; }
  void setTitles(QStringList titles);
  const QStringList& titles() const { return titles_; }  // the titles given apart
  bool putRowsInOrder(int firstRow, const std::vector<int>& order, int firstMovedColumn) override;

 protected:
  int listedColumns() const override { return columns_; }
  QString text(int row, int column) const override;
  QString title(int column) const override;
  void write(int row, int column, const QString& text) override;

 private:
  int first() const { return titlesApart_ ? 0 : 1; }
  QList<QStringList>& rows_;
  QStringList titles_;
  bool titlesApart_ = false;
  int columns_ = 0;
  int lastRow_ = -1;
};

// A grid's model as a print reads it: row 0 its titles (the header), then its rows up to lastRow
// (a program row, when 0 or more); texts only.
class TitledRowsView : public QAbstractTableModel {
 public:
  explicit TitledRowsView(const QAbstractItemModel& source, int lastRow = -1, QObject* parent = nullptr)
      : QAbstractTableModel(parent), source_(source), lastRow_(lastRow) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const QAbstractItemModel& source_;
  int lastRow_;
};

}  // namespace core
