#pragma once
// Layer check fixture: the till shows the receipt, and the receipt's unit reads the till back,
// so the two units include each other.
#include "retail/receipt.h"
