#pragma once
// The candidates of a transfer run as the list's grid, sort and print read them: column 0 "###"
// for a selected row, then each row's cells in the user's column order, read from the rows the
// window keeps, with the look of the list (rows by turns white and the sales tables' colour, the
// "Totale" column darker and maroon, an invoice not yet collected all in red).
#include <QList>
#include <QStringList>
#include <vector>

#include "core/forms/text_rows_model.h"
#include "documents/transfer_list.h"

namespace documents {

class TransferRowsModel : public core::RowsModel {
 public:
  // Over the window's rows, column order (ids from 1) and headings (by id - 1); invoices: a row
  // whose first state column is empty is drawn in red.
  TransferRowsModel(std::vector<TransferListRow>& rows, const QList<int>& order, const QStringList& headings,
                    bool invoices, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  // The look for the column order in force.
  void refreshLook();

 protected:
  int listedColumns() const override { return int(order_.size()) + 1; }
  QString text(int row, int column) const override;
  QString title(int column) const override;
  void write(int row, int column, const QString& text) override;

 private:
  std::vector<TransferListRow>& rows_;
  const QList<int>& order_;
  const QStringList& headings_;
  bool invoices_;
};

}  // namespace documents
