// Layer check fixture: warehouse sits below retail.
#include "retail/sale.h"
