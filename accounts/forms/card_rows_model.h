#pragma once
// The rows of the monthly card as its grid shows and edits them: the card's own texts, not
// copied, the amounts right-aligned, so that a row shown costs what its texts cost. A cell typed
// is written into its row alone; the colours, which follow the cursor, are the cell painter's.
#include <QAbstractTableModel>
#include <QStringList>

#include "accounts/cash_book_card.h"

namespace accounts {

class CardRowsModel : public QAbstractTableModel {
 public:
  // Over rows, which the caller keeps.
  CardRowsModel(CardRows& rows, const QStringList& titles, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  // A card opened read-only takes no text into its cells.
  void setEditable(bool editable) { editable_ = editable; }
  // Empty rows added (a paste beyond the last row).
  bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
  // The rows replaced or moved by the caller (the grid forgets its rows between the two calls).
  void beginReplace();
  void endReplace();
  // A row rewritten in place by the caller.
  void rowChanged(int row);
  // The caller's rows about to go (its window closing): the grid shows none and takes no text.
  void forgetRows();

 private:
  CardRows* rows_;
  CardRows none_;
  QStringList titles_;
  bool editable_ = true;
};

}  // namespace accounts
