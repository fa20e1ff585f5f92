// The lot date and the supplier's lot prefix of an article entry.
#include "masters/production_lot_context.h"

#include "core/packed_date_calendar.h"
#include "core/state.h"
#include "core/tables_state.h"

namespace masters {

ProductionLotState& ProductionLot() { return core::StateOf<ProductionLotState>(); }

ProductionLotContext::ProductionLotContext(const QDate& documentDate, const QString& supplierPrefix)
    : keptLotDate_(core::Tables().LotDate) {
  if (documentDate.isValid()) core::Tables().LotDate = core::DateTimeFromDate(documentDate);
  ProductionLot().SupplierLotPrefix = supplierPrefix;
}

ProductionLotContext::~ProductionLotContext() {
  ProductionLot().SupplierLotPrefix.clear();
  core::Tables().LotDate = keptLotDate_;
}

}  // namespace masters
