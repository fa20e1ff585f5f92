#pragma once
// The rows of the monthly card as its grid shows and edits them (core/forms/array_rows_model.h):
// the card's own texts, not copied, the amounts right-aligned. The colours, which follow the
// cursor, are the cell painter's.
#include <QStringList>

#include "accounts/cash_book_card.h"
#include "core/forms/array_rows_model.h"

namespace accounts {

class CardRowsModel : public core::ArrayRowsModel<kCardColumns> {
 public:
  using ArrayRowsModel::ArrayRowsModel;

 protected:
  QVariant alignment(int column) const override;
};

}  // namespace accounts
