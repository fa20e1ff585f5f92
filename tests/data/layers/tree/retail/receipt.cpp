// Layer check fixture: the receipt's unit includes the till, which includes the receipt.
#include "retail/receipt.h"

#include "retail/till.h"
