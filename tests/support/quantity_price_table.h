#pragma once
// A quantity price table written as the price table window saves it: from each quantity on, its
// price ("Tabella Prezzi x Quantità" of an article, or a numbered table).
#include <QString>
#include <utility>
#include <vector>

#include "masters/price_tables.h"

namespace testing_support {

// Each entry a quantity and its price, as typed; true when the table's file was written.
inline bool WriteQuantityPriceTable(int number, const std::vector<std::pair<QString, QString>>& fromQuantity) {
  masters::PriceTable t;
  masters::SetDefaultPriceTableRecord(t, QString());
  t.resize(int(fromQuantity.size()) + 1, 2);
  masters::WritePriceTableHeadings(t);
  for (int i = 0; i < int(fromQuantity.size()); ++i) {
    t.setCell(i + 1, 0, fromQuantity[std::size_t(i)].first);
    t.setCell(i + 1, 1, fromQuantity[std::size_t(i)].second);
  }
  return masters::SavePriceTable(masters::PriceTableFileName(number), t);
}

}  // namespace testing_support
