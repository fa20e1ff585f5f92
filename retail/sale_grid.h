#pragma once
// The sale's rows as the sale screen's grid holds them, without a display: the nineteen line
// fields as texts (their shown column follows the layout), the copy mark, the row flag and the
// bill-of-materials record; and the pricing state of the sale.
#include <QList>
#include <QString>
#include <array>

#include "core/state.h"

namespace retail {

enum SaleField {
  kSaleCode = 1,
  kSaleDescription,
  kSaleQuantity,
  kSaleDiscount,  // "%Sc"
  kSalePrice,
  kSaleAmount,
  kSaleVat,
  kSaleUnit,
  kSaleKind,
  kSaleCategory1,
  kSaleCategory2,
  kSaleCategory3,
  kSaleExtra1,  // additional columns 1..6 are 13..18
  kSaleCost = 19,
  kSaleCopy = 20,
  kSaleFlag = 21,
  kSaleBom = 22,
};

struct SaleRow {
  std::array<QString, 23> cells{};
  bool tablePriced = false;  // priced from a quantity table (" (Tab)")
  bool markedNew = false;    // shown "New" in column 0 while its code is not in the archive
  QString& operator[](int field) { return cells[std::size_t(field)]; }
  const QString& operator[](int field) const { return cells[std::size_t(field)]; }
  // A row holds a line when its code or description is filled.
  bool used() const;
};

struct SaleGrid {
  QList<SaleRow> rows;  // row 1 of the screen is rows[0]
  SaleRow& row(int r) { return rows[r - 1]; }
  const SaleRow& row(int r) const { return rows[r - 1]; }
  int count() const { return int(rows.size()); }
  double total() const;  // the amounts of the used rows
};

// The sale's pricing choices, kept while the screen is open.
struct SalePricingState {
  int SalePriceList = 1;        // 1..5 "Prezzo n", 6 none, 7 "Costo Ultimo"
  int AmountEditRule = 0;       // 0 none, 1 discount as chained terms, 2 price, 3 one percentage
  int CurrencyConversions = 0;  // -1 per conversion to Lire, +1 per conversion to Euro
};
SalePricingState& SalePricing();

}  // namespace retail
