// Layer check fixture: an upper subsystem and its peer.
#include "documents/totals.h"
#include "entry/entry_services.h"
#include "warehouse/stock.h"
#include "warehouse/warehouse_services.h"
