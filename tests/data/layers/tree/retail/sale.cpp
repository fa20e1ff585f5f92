// Layer check fixture: retail builds on the warehouse.
#include "warehouse/stock.h"
