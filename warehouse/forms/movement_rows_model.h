#pragma once
// The rows of a movement list as its grid, its sort and its print read them: the search's texts
// themselves, not copied, with each column's alignment and colours made once a column and
// chosen by the row's kind, so that a row listed costs what its texts cost.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "printing/grid_report_request.h"
#include "warehouse/movement_lists.h"

namespace warehouse {

// The columns right-aligned and centred in found rows, on the screen and in both print modes.
printing::ColumnAlignments MovementColumnAlignments(MovementList list);

class MovementRowsModel : public QAbstractTableModel {
 public:
  // The grid's view: row 0 of the rows is the header, the rows after it the model's rows, each
  // drawn in its column's alignment and colours. The print's: row 0 a row like the others, texts
  // only (the print aligns by its own sets).
  enum class Titles { Header, FirstRow };
  // Over rows, which the caller keeps; rows after lastRow (when 0 or more) left out.
  MovementRowsModel(MovementList list, QList<QStringList>& rows, Titles titles = Titles::Header, int lastRow = -1,
                    QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // A sort puts its rows back through it.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // The rows replaced by another search (the grid forgets its rows between the two calls).
  void beginReplace();
  void endReplace();
  // A row (1 the first under the titles) rewritten in place, or every row (a sort).
  void rowChanged(int row);
  void allRowsChanged();

 private:
  int firstRow() const { return titles_ == Titles::Header ? 1 : 0; }
  MovementList list_;
  QList<QStringList>& rows_;
  Titles titles_;
  int lastRow_;
  int columns_;
  // Per column: its alignment, and its text and background brushes on load rows and on others.
  std::vector<QVariant> alignment_, loadText_, otherText_, loadBackground_, otherBackground_;
};

}  // namespace warehouse
