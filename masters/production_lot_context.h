#pragma once
// While a ProductionLotContext lives, lot codes are built from the document's date (an invalid
// date leaves the working date) and the lot dialog that the article entry opens puts the
// supplier's "Prefisso Lotti" (empty for none) in front; both are put back at its end.
#include <QDate>
#include <QString>

namespace masters {

struct ProductionLotState {
  QString SupplierLotPrefix;  // the supplier's "Prefisso Lotti" for the lot dialog
};
ProductionLotState& ProductionLot();

class [[nodiscard]] ProductionLotContext {
 public:
  ProductionLotContext(const QDate& documentDate, const QString& supplierPrefix);
  ~ProductionLotContext();
  ProductionLotContext(const ProductionLotContext&) = delete;
  ProductionLotContext& operator=(const ProductionLotContext&) = delete;

 private:
  double keptLotDate_;
};

}  // namespace masters
